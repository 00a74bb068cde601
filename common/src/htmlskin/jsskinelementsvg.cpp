#include "jsskinelementsvg.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinelementimage.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skinelementsvg.h"
#include "zqstringtools.h"

#include <cmath>

JsSkinElementSvg::~JsSkinElementSvg() = default;

void JsSkinElementSvg::addImageSrc(QStringList& lines, const QByteArray& svg, char suffix)
{
    const QString letter = suffix ? QString(QLatin1Char(suffix)) : QString();
    const QString target = elementObject() + QStringLiteral("__img") + letter;
    const int maxInline = scope && scope->owner ? scope->owner->maxInlineSize : 10000;
    if (svg.size() < maxInline) {
        // A browser does not unpack a gzip data URL: compressed documents go inline unpacked.
        const QByteArray document = svg.startsWith("\x1f\x8b") ? makeUngzip(svg) : svg;
        lines << encodeAsDataURL(QStringLiteral("hs"), document, QStringLiteral("image/svg+xml"));
        lines << target + QStringLiteral(".setAttribute('src',hs);");
        return;
    }
    const bool asPng = scope && scope->owner && scope->owner->svgAsPng;
    QString name = (scope ? scope->imageFolder : QString()) + QLatin1Char('/') + uid();
    if (suffix)
        name += QStringLiteral("__") + letter;
    name += asPng ? QStringLiteral(".png") : QStringLiteral(".svg");
    SkinElementResizable* e = resizable();
    const QSize size = e ? QSize(int(std::lround(e->w())), int(std::lround(e->h()))) : QSize();
    if (scope)
        scope->addSvgImage(name, svg, size, false);
    lines << target + QStringLiteral(".setAttribute('src',basePath + '%1');").arg(encodeJson(name));
}

QStringList JsSkinElementSvg::getInitCreateCode()
{
    QStringList lines = JsSkinElementResizable::getInitCreateCode();
    auto* e = dynamic_cast<SkinElementSvg*>(element.data());
    if (!e)
        return lines;
    const QString object = elementObject();
    const QString type = elementTypeMap.value(e->elementType());
    lines << QStringLiteral("els=%1__img=document.createElement('img');").arg(object)
          << QStringLiteral("els.className='zqskin zqskin_%1';").arg(type);
    addImageSrc(lines, e->imageNormal, 0);
    lines << QStringLiteral("hs ='';") << JsSkinElementImage::pictureStyleLine(innerCSS(), false) << getImageBorderCss()
          << QStringLiteral("els.setAttribute('style', hs);");
    lines << QStringLiteral("els['ondragstart']=function() { return false; };") << QStringLiteral("el.appendChild(els);")
          << QStringLiteral("el.zqSubElement = els;");
    const struct {
        const QByteArray& svg;
        char suffix;
        const char* local;
        const char* member;
    } extra[] = {{e->imageOver, 'o', "elo", "zqSubElementOver"}, {e->imageActive, 'a', "ela", "zqSubElementActive"}};
    for (const auto& x : extra) {
        if (x.svg.isEmpty())
            continue;
        const QString local = QLatin1String(x.local);
        lines << QStringLiteral("%1=%2__img%3=document.createElement('img');").arg(local, object, QString(QLatin1Char(x.suffix)))
              << QStringLiteral("%1.className='zqskin zqskin_%2';").arg(local, type);
        addImageSrc(lines, x.svg, x.suffix);
        lines << QStringLiteral("hs ='';") << JsSkinElementImage::pictureStyleLine(innerCSS(), true)
              << QStringLiteral("%1.setAttribute('style', hs);").arg(local)
              << QStringLiteral("%1['ondragstart']=function() { return false; };").arg(local)
              << QStringLiteral("el.appendChild(%1);").arg(local)
              << QStringLiteral("el.%1 = %2;").arg(QLatin1String(x.member), local);
    }
    if (!e->altText.isEmpty())
        lines << getImageUpdateTextFunction(object, encodeJson(e->altText)) << object + QStringLiteral(".zqUpdateText();");
    return lines;
}

void JsSkinElementSvg::getEvents()
{
    auto* e = dynamic_cast<SkinElementSvg*>(element.data());
    if (!e)
        return;
    const QString img = elementObject() + QStringLiteral("__img");
    const auto show = [&img](const QString& suffix, bool visible) {
        return img + suffix + QStringLiteral(".style.visibility='%1';").arg(visible ? QStringLiteral("inherit") : QStringLiteral("hidden"));
    };
    const bool over = !e->imageOver.isEmpty();
    const bool active = !e->imageActive.isEmpty();
    if (over) {
        onMouseEnter(show(QString(), false));
        onMouseEnter(show(QStringLiteral("o"), true));
        onMouseOut(show(QString(), true));
        onMouseOut(show(QStringLiteral("o"), false));
    }
    if (active) {
        onMouseUp(show(QStringLiteral("a"), false));
        onMouseDown(show(QStringLiteral("a"), true));
        onMouseOut(show(QStringLiteral("a"), false));
        if (over) {
            // After a tap the normal picture returns; a mouse still hovers.
            onMouseUp(QStringLiteral("if (skin.player.getHasTouch()) {"));
            onMouseUp(QLatin1Char('\t') + show(QString(), true));
            onMouseUp(QStringLiteral("} else {"));
            onMouseUp(QLatin1Char('\t') + show(QStringLiteral("o"), true));
            onMouseUp(QStringLiteral("}"));
            onMouseDown(show(QStringLiteral("o"), false));
        }
    }
}
