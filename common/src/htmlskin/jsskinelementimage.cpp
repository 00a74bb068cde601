#include "jsskinelementimage.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skinelementimage.h"
#include "zqstringtools.h"

JsSkinElementImage::~JsSkinElementImage() = default;

SkinElementImage* JsSkinElementImage::imageElement() const
{
    return dynamic_cast<SkinElementImage*>(element.data());
}

QSize JsSkinElementImage::getImageSize()
{
    SkinElementResizable* e = resizable();
    return e ? QSize(int(e->w()), int(e->h())) : QSize();
}

QString JsSkinElementImage::imageBaseName() const
{
    return (scope ? scope->imageFolder : QString()) + QLatin1Char('/') + uid();
}

void JsSkinElementImage::getImageCode(const QString& baseName, QStringList& lines, int index)
{
    SkinElementImage* e = imageElement();
    if (!e || index < 0 || index >= e->images.size() || !e->images.at(index)) {
        // No such picture: an empty source rather than a broken script.
        lines << QStringLiteral("hs='';");
        return;
    }
    QString name = baseName;
    QByteArray bytes;
    QString mime;
    getImageData(name, e->imageFormat, e->quality, *e->images.at(index), bytes, mime);
    const int maxInline = scope && scope->owner ? scope->owner->maxInlineSize : 10000;
    if (bytes.size() < maxInline) {
        lines << encodeAsDataURL(QStringLiteral("hs"), bytes, mime);
        return;
    }
    if (scope)
        scope->addImage(name, bytes, false);
    lines << QStringLiteral("hs=basePath + '%1';").arg(encodeJson(name));
}

QStringList JsSkinElementImage::getInitCreateCode()
{
    QStringList lines = JsSkinElementResizable::getInitCreateCode();
    SkinElementImage* e = imageElement();
    if (!e)
        return lines;
    lines << QStringLiteral("els=%1__img=document.createElement('img');").arg(elementObject());
    lines << QStringLiteral("els.className='zqskin zqskin_%1';").arg(elementTypeMap.value(e->elementType()));
    if (e->lazyLoading)
        lines << QStringLiteral("els.loading = 'lazy';");
    getImageCode(imageBaseName(), lines, 0);
    lines << QStringLiteral("els.setAttribute('src',hs);") << QStringLiteral("els.zqNormalSrc=hs;");
    appendImageTail(lines, true);
    return lines;
}

QString JsSkinElementImage::pictureStyleLine(QString innerCss, bool hidden)
{
    if (!innerCss.isEmpty() && !innerCss.endsWith(QLatin1Char(';')))
        innerCss += QLatin1Char(';');
    return QStringLiteral("hs += 'position: absolute;top: 0px;left: 0px;width: 100%;height: 100%;-webkit-user-drag:none;"
                          "pointer-events:none;%1%2';")
        .arg(hidden ? QStringLiteral("visibility:hidden;") : QString(), innerCss);
}

void JsSkinElementImage::appendImageTail(QStringList& lines, bool watched)
{
    SkinElementImage* e = imageElement();
    if (!e)
        return;
    const QString className = QStringLiteral("els.className='zqskin zqskin_%1';").arg(elementTypeMap.value(e->elementType()));
    lines << QStringLiteral("hs ='';") << pictureStyleLine(innerCSS(), false);
    lines << getImageBorderCss();
    lines << QStringLiteral("els.setAttribute('style', hs);") << className;
    lines << QStringLiteral("els['ondragstart']=function() { return false; };");
    if (watched)
        lines << QStringLiteral("player.checkLoaded.push(els);");
    lines << QStringLiteral("el.appendChild(els);") << QStringLiteral("el.zqSubElement = els;");
    if (!e->altText.isEmpty())
        lines << getImageUpdateTextFunction(elementObject(), encodeJson(e->altText))
              << elementObject() + QStringLiteral(".zqUpdateText();");
}
