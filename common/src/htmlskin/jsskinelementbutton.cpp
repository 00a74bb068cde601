#include "jsskinelementbutton.h"

#include "skin/skinelementimage.h"

JsSkinElementButton::~JsSkinElementButton() = default;

bool JsSkinElementButton::hasPicture(int index) const
{
    SkinElementImage* e = imageElement();
    return e && index < e->images.size() && e->images.at(index) && !e->images.at(index)->qImage().isNull();
}

QStringList JsSkinElementButton::getInitCreateCode()
{
    QStringList lines = JsSkinElementImage::getInitCreateCode();
    const QString img = elementObject() + QStringLiteral("__img");
    if (hasPicture(1)) {
        getImageCode(imageBaseName() + QStringLiteral("__o"), lines, 1);
        lines << img + QStringLiteral(".zqOverSrc=hs;");
    }
    if (hasPicture(2)) {
        getImageCode(imageBaseName() + QStringLiteral("__a"), lines, 2);
        lines << img + QStringLiteral(".zqDownSrc=hs;");
    }
    return lines;
}

void JsSkinElementButton::getEvents()
{
    const bool over = hasPicture(1);
    const bool down = hasPicture(2);
    const QString img = elementObject() + QStringLiteral("__img");
    const QString toNormal = img + QStringLiteral(".src=") + img + QStringLiteral(".zqNormalSrc;");
    const QString toOver = img + QStringLiteral(".src=") + img + QStringLiteral(".zqOverSrc;");
    if (over) {
        onMouseEnter(toOver);
        onMouseOut(toNormal);
    }
    if (down) {
        onMouseDown(img + QStringLiteral(".src=") + img + QStringLiteral(".zqDownSrc;"));
        if (!over) {
            onMouseUp(toNormal);
        } else {
            // A tap leaves no pointer over the button; a mouse still is.
            onMouseUp(QStringLiteral("if (skin.player.getHasTouch()) {"));
            onMouseUp(QLatin1Char('\t') + toNormal);
            onMouseUp(QStringLiteral("} else {"));
            onMouseUp(QLatin1Char('\t') + toOver);
            onMouseUp(QStringLiteral("}"));
        }
    }
}
