#include "jsskinelementexternal.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinhelpers.h"
#include "htmlskin/skintext.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementexternal.h"
#include "zqstringtools.h"

#include <QBuffer>
#include <QImage>

JsSkinElementExternal::~JsSkinElementExternal() = default;

static SkinElementExternal* externalOf(const QSharedPointer<SkinElement>& element)
{
    return dynamic_cast<SkinElementExternal*>(element.data());
}

static const QString customGuard = QStringLiteral("if ((hotspot) && (hotspot.customimage)) {");

QMap<QString, QString> JsSkinElementExternal::getCssProperties()
{
    QMap<QString, QString> css = JsSkinElementRectangle::getCssProperties();
    const SkinElementExternal* e = externalOf(element);
    if (e && e->externalClip)
        css.insert(QStringLiteral("overflow"), e->externalScrollbars ? QStringLiteral("auto") : QStringLiteral("hidden"));
    return css;
}

QString JsSkinElementExternal::exposeImage()
{
    const SkinElementExternal* e = externalOf(element);
    QImage image(e->url);
    if (image.isNull() || !scope || !scope->owner)
        return {};
    if (e->exposeScalingWidth > 0 || e->exposeScalingHeight > 0) {
        const int w = e->exposeScalingWidth > 0 ? e->exposeScalingWidth : image.width();
        const int h = e->exposeScalingHeight > 0 ? e->exposeScalingHeight : image.height();
        const double aspect = double(image.width()) / image.height();
        const int newWidth = std::min(w, int(h * aspect));
        const int newHeight = int(newWidth / aspect);
        image = image.scaled(std::max(newWidth, 1), std::max(newHeight, 1), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // PNG, JPEG or WebP; an original file has no stored bytes here and is written as PNG.
    const char* format = e->exposeImageFormat == 1 ? "jpg" : e->exposeImageFormat == 3 ? "webp" : "png";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, e->exposeImageFormat == 1 || e->exposeImageFormat == 3 ? e->exposeImageQuality : -1))
        return {};
    const QString name = scope->owner->imageFolder + QLatin1Char('/') + uid() + QLatin1Char('.') + QLatin1String(format);
    scope->addImage(name, bytes, false);
    return name;
}

QStringList JsSkinElementExternal::sourceLines(const QString& evaluated)
{
    const SkinElementExternal* e = externalOf(element);
    const QString url = e->url;
    // A hidden element that unloads on hide keeps its source until it is first shown.
    const QString load = !e->visible && e->unloadOnHide ? QString() : QStringLiteral("el.zqUpdateImage();");
    if (url == QLatin1String("_custom")) {
        return withObject({customGuard, QStringLiteral("\tel.zqText = hotspot.customimage;"), QStringLiteral("\tel.zqText_untranslated = hotspot.customimage;"),
                QStringLiteral("\tels.setAttribute('src', hotspot.customimage);"),
                QStringLiteral("\tels.style.width = hotspot.customimagewidth + 'px';"),
                QStringLiteral("\tels.style.height = hotspot.customimageheight + 'px';"),
                QStringLiteral("\tme.zqUse3d = hotspot.use3D;"), QStringLiteral("\tme.zq3dDistance = hotspot.distance3D;"),
                QStringLiteral("\tel.zqUpdateText = function() {"),
                QStringLiteral("\t\t%1.zqSubElement.setAttribute('alt', player._(%1.zqAltText));"),
                QStringLiteral("\t\tif (hotspot.changeLanguage__) hotspot.changeLanguage__();"),
                QStringLiteral("\t\tif (hotspot.customimage && hotspot.customimage != %1.zqText) {"),
                QStringLiteral("\t\t\t%1.zqText = hotspot.customimage;"), QStringLiteral("\t\t\t%1.zqText_untranslated = hotspot.customimage;"),
                QStringLiteral("\t\t\t%1.zqSubElement.setAttribute('src', hotspot.customimage);"),
                QStringLiteral("\t\t\t%1.zqSubElement.style.width = hotspot.customimagewidth + 'px';"),
                QStringLiteral("\t\t\t%1.zqSubElement.style.height = hotspot.customimageheight + 'px';"),
                QStringLiteral("\t\t\t%1.zqUpdatePosition();"), QStringLiteral("\t\t}"), QStringLiteral("\t};"), QStringLiteral("}")},
                          elementObject());
    }
    const QString me = elementObject();
    // Project texts are appended after the element object is filled in, so nothing in
    // them is taken for a placeholder.
    if (url.contains(QLatin1Char('$')))
        return {QStringLiteral("el.zqUpdateImagePlaceholder = function() {"),
                QStringLiteral("\tif (") + me + QStringLiteral(".zqText != ") + evaluated + QStringLiteral(") {"),
                QStringLiteral("\t\t") + me + QStringLiteral(".zqText = ") + evaluated + QLatin1Char(';'),
                QStringLiteral("\t\t") + me + QStringLiteral(".zqUpdateImage();"), QStringLiteral("\t}"), QStringLiteral("};")};
    // An exposed picture that cannot be read (an address the output configuration
    // gave, for one) is shown from its address.
    if (const QString name = e->expose ? exposeImage() : QString(); !name.isEmpty()) {
        const QString quoted = QLatin1Char('"') + encodeJson(name) + QLatin1Char('"');
        return {QStringLiteral("el.zqText = el.zqText_untranslated = basePath + %2;").replace(QLatin1String("%2"), quoted), load};
    }
    const QString base = url.contains(QLatin1Char(':')) || url.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("basePath + ");
    return {QStringLiteral("el.zqText = el.zqText_untranslated = ") + base + evaluated + QLatin1Char(';'), load};
}

QStringList JsSkinElementExternal::getInitCreateCode()
{
    QStringList lines = JsSkinElementRectangle::getInitCreateCode();
    SkinElementExternal* e = externalOf(element);
    if (!e)
        return lines;
    const QString me = elementObject();
    SkinText text(e->url);
    if (scope)
        scope->fullEvaluationString(&text, false);
    const bool placeholder = e->url.contains(QLatin1Char('$'));
    QStringList code{QStringLiteral("els=%1__img=document.createElement('img');"), QStringLiteral("els.className='zqskin zqskin_external';"),
                     QStringLiteral("hs ='';"), QStringLiteral("hs += 'position: absolute;-webkit-user-drag:none;pointer-events:none;';")};
    code << getImageBorderCss()
         << QStringLiteral("els.setAttribute('style', hs);") << QStringLiteral("els.onload=function() {%1.zqUpdatePosition();}")
         << QStringLiteral("el.appendChild(els);") << QStringLiteral("el.zqSubElement = els;") << QStringLiteral("hs ='';")
         << QStringLiteral("el.zqAltText=\"") + encodeJson(e->altText) + QStringLiteral("\";")
         << QStringLiteral("el.zqScrollbars=%2;").replace(QLatin1String("%2"), e->externalScrollbars ? QStringLiteral("true") : QStringLiteral("false"))
         << QStringLiteral("el.zqUpdateText = function() {") << QStringLiteral("\t%1.zqSubElement.setAttribute('alt', player._(%1.zqAltText));")
         << (placeholder ? QStringLiteral("\t%1.zqUpdateImagePlaceholder();") : QStringLiteral("\t%1.zqUpdateImageTranslation();"))
         << QStringLiteral("}") << QStringLiteral("el.zqSetImage = function(img) {") << QStringLiteral("\t%1.zqText_untranslated = img;")
         << QStringLiteral("\t%1.zqUpdateImageTranslation();") << QStringLiteral("}") << QStringLiteral("el.zqUpdateImage = function() {")
         << QStringLiteral("\t%1__img.style.width = '0px';") << QStringLiteral("\t%1__img.style.height = '0px';")
         << QStringLiteral("\t%1__img.src = '';") << QStringLiteral("\t%1__img.src = %1.zqText;") << QStringLiteral("}")
         << QStringLiteral("el.zqUpdateImageTranslation = function() {")
         << QStringLiteral("\tif (%1.zqText != player._(%1.zqText_untranslated)) {")
         << QStringLiteral("\t\t%1.zqText = player._(%1.zqText_untranslated);") << QStringLiteral("\t\t%1.zqUpdateImage();")
         << QStringLiteral("\t}") << QStringLiteral("}");
    code << placeholderListeners(scope, text.events, QStringLiteral("%1.zqUpdateImagePlaceholder();"));
    lines << withObject(code, me) << sourceLines(text.evaluated);
    lines << QStringLiteral("els['ondragstart']=function() { return false; };");
    if (e->url.size() > 3)
        lines << QStringLiteral("player.checkLoaded.push(els);");
    lines << QStringLiteral("el.zqUpdateText();");
    return lines;
}

QStringList JsSkinElementExternal::getLateInitCode()
{
    SkinElementExternal* e = externalOf(element);
    if (!e || e->url != QLatin1String("_custom"))
        return {};
    const QString me = elementObject();
    QStringList lines{customGuard, QStringLiteral("\t%1.style.width = hotspot.customimagewidth + 'px';").arg(me),
                      QStringLiteral("\t%1.style.height = hotspot.customimageheight + 'px';").arg(me)};
    const QString sign = QStringLiteral("' + (d < 0 ? ' - ' : ' + ') + Math.abs(d) + '");
    if (e->anchor % 3 == 1)
        lines << QStringLiteral("\tlet d = %1;").arg(jsNumber(e->dx()))
              << QStringLiteral("\t%1.style.left = 'calc(50% - ' + (hotspot.customimagewidth / 2 + %2) + 'px%3%4)';")
                     .arg(me)
                     .arg(e->borderWidthHorCombined() / 2)
                     .arg(sign, e->xUnitStr());
    if (e->anchor / 3 == 1)
        lines << (e->anchor % 3 == 1 ? QStringLiteral("\td = %1;") : QStringLiteral("\tlet d = %1;")).arg(jsNumber(e->dy()))
              << QStringLiteral("\t%1.style.top = 'calc(50% - ' + (hotspot.customimageheight / 2 + %2) + 'px%3%4)';")
                     .arg(me)
                     .arg(e->borderWidthVertCombined() / 2)
                     .arg(sign, e->yUnitStr());
    lines << QStringLiteral("}");
    return lines;
}

void JsSkinElementExternal::getEvents()
{
    JsSkinElementRectangle::getEvents();
    SkinElementExternal* e = externalOf(element);
    if (!e)
        return;
    const bool custom = e->url == QLatin1String("_custom");
    QStringList lines{QStringLiteral("var parentWidth = %1.clientWidth;"), QStringLiteral("var parentHeight = %1.clientHeight;"),
                      QStringLiteral("var img = %1__img;"), QStringLiteral("var aspectRatioDiv = %1.clientWidth / %1.clientHeight;"),
                      QStringLiteral("var aspectRatioImg = img.naturalWidth / img.naturalHeight;")};
    if (e->externalEnlarge)
        lines << QStringLiteral("if (img.naturalWidth < parentWidth) parentWidth = img.naturalWidth;")
              << QStringLiteral("if (img.naturalHeight < parentHeight) parentHeight = img.naturalHeight;");
    lines << QStringLiteral("var currentWidth,currentHeight;");
    const QStringList byWidth{QStringLiteral("currentWidth = parentWidth;"),
                              QStringLiteral("currentHeight = Math.round(parentWidth / aspectRatioImg);"),
                              QStringLiteral("img.style.width = parentWidth + 'px';"), QStringLiteral("img.style.height = '';")};
    const QStringList byHeight{QStringLiteral("currentHeight = parentHeight;"),
                               QStringLiteral("currentWidth = Math.round(parentHeight * aspectRatioImg);"),
                               QStringLiteral("img.style.width = '';"), QStringLiteral("img.style.height = parentHeight + 'px';")};
    switch (e->externalScaling) {
    case ElementScalingMin:
        lines << QStringLiteral("if (aspectRatioDiv > aspectRatioImg) {") << srcIntend(byHeight, 1) << QStringLiteral("} else {")
              << srcIntend(byWidth, 1) << QStringLiteral("}");
        break;
    case ElementScalingMax:
        lines << QStringLiteral("if (aspectRatioDiv > aspectRatioImg) {") << srcIntend(byWidth, 1) << QStringLiteral("} else {")
              << srcIntend(byHeight, 1) << QStringLiteral("}");
        break;
    case ElementScalingHorizontal: lines << byWidth; break;
    case ElementScalingVertical: lines << byHeight; break;
    case ElementScalingFill:
        lines << QStringLiteral("currentWidth = parentWidth;") << QStringLiteral("currentHeight = parentHeight;")
              << QStringLiteral("img.style.width = parentWidth + 'px';") << QStringLiteral("img.style.height = parentHeight + 'px';");
        break;
    default:
        if (custom)
            lines << customGuard << QStringLiteral("\tcurrentWidth = hotspot.customimagewidth;")
                  << QStringLiteral("\tcurrentHeight = hotspot.customimageheight;") << QStringLiteral("}");
        else
            lines << QStringLiteral("currentWidth = img.naturalWidth;") << QStringLiteral("currentHeight = img.naturalHeight;")
                  << QStringLiteral("img.style.width = img.naturalWidth + 'px';")
                  << QStringLiteral("img.style.height = img.naturalHeight + 'px';");
        break;
    }
    const int column = e->externalAlignment % 3;
    const int row = e->externalAlignment / 3;
    lines << QStringLiteral("if (!%1.zqScrollbars || currentWidth < %1.clientWidth) {");
    if (column == 1)
        lines << QStringLiteral("\timg.style.right = '';") << QStringLiteral("\timg.style.left = '50%';")
              << QStringLiteral("\timg.style.marginLeft = '-' + currentWidth/2 + 'px';");
    else if (column == 2)
        lines << QStringLiteral("\timg.style.left = '';") << QStringLiteral("\timg.style.right = '0px';");
    else
        lines << QStringLiteral("\timg.style.right = '';") << QStringLiteral("\timg.style.left = '0px';");
    lines << QStringLiteral("} else {") << QStringLiteral("\timg.style.right = '';") << QStringLiteral("\timg.style.left = '0px';")
          << QStringLiteral("\timg.style.marginLeft = '0px';");
    if (column == 1)
        lines << QStringLiteral("\t%1.scrollLeft = currentWidth / 2 - %1.clientWidth / 2;");
    else if (column == 2)
        lines << QStringLiteral("\t%1.scrollLeft = currentWidth;");
    lines << QStringLiteral("}") << QStringLiteral("if (!%1.zqScrollbars || currentHeight < %1.clientHeight) {");
    if (row == 1)
        lines << QStringLiteral("\timg.style.bottom = '';") << QStringLiteral("\timg.style.top = '50%';")
              << QStringLiteral("\timg.style.marginTop = '-' + currentHeight/2 + 'px';");
    else if (row == 2)
        lines << QStringLiteral("\timg.style.top = '';") << QStringLiteral("\timg.style.bottom = '0px';");
    else
        lines << QStringLiteral("\timg.style.bottom = '';") << QStringLiteral("\timg.style.top = '0px';");
    lines << QStringLiteral("} else {") << QStringLiteral("\timg.style.bottom = '';") << QStringLiteral("\timg.style.top = '0px';")
          << QStringLiteral("\timg.style.marginTop = '0px';");
    if (row == 1)
        lines << QStringLiteral("\t%1.scrollTop = currentHeight / 2 - %1.clientHeight / 2;");
    else if (row == 2)
        lines << QStringLiteral("\t%1.scrollTop = currentHeight;");
    lines << QStringLiteral("}");
    onUpdateSize(withObject(lines, elementObject()));
}

bool JsSkinElementExternal::getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                                   QStringList& preamble, QStringList& body)
{
    Q_UNUSED(preamble);
    const QString value = action->evaluatedValue.isEmpty() ? QStringLiteral("''") : action->evaluatedValue;
    if (strToInt(action->evaluatedValue2) != 0)
        body << QStringLiteral("%1.zqAltText = %2;").arg(target, value) << QStringLiteral("%1.zqUpdateText();").arg(target);
    else if (isAbsPath(value))
        body << QStringLiteral("%1.zqSetImage(%2);").arg(target, value);
    else
        body << QStringLiteral("%1.zqSetImage(basePath + %2);").arg(target, value);
    return true;
}
