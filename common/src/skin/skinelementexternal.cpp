#include "skinelementexternal.h"

#include "skinkeywords.h"
#include "skinconfigfile/vsrconfigskinelement.h"

SkinElementExternal::SkinElementExternal(QSharedPointer<Skin> skin)
    : SkinElementRectangle(skin)
{
}

void SkinElementExternal::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElementRectangle::save(node, archive, counter);
    if (!own)
        return;
    node->writeValueInteger("unloadonhide", unloadOnHide);
    SkinKeywords::setElementType(node, ElementTypeExternal);
    node->writeValueString("url", url);
    SkinKeywords::write(node, "externalscaling", elementScalingMap, externalScaling);
    node->writeValueInteger("externalenlarge", externalEnlarge);
    node->writeValueInteger("externalclip", externalClip);
    node->writeValueInteger("externalscrollbars", externalScrollbars);
    node->writeValueInteger("externalalignment", externalAlignment);
    node->writeValueString("alttext", altText);
    node->writeValueInteger("expose", expose);
    node->writeValueString("exposedescription", exposeDescription);
    node->writeValueString("exposescaling", QStringLiteral("%1|%2").arg(exposeScalingWidth).arg(exposeScalingHeight));
    node->writeValueInteger("exposeimageformat", exposeImageFormat);
    node->writeValueInteger("exposeimagequality", exposeImageQuality);
}

void SkinElementExternal::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    SkinElementRectangle::load(node, archive);
    unloadOnHide = node->readValueInteger("unloadonhide", 1) != 0;
    url = node->readValueString("url", QString());
    expose = node->readValueInteger("expose", 0) != 0;
    exposeDescription = node->readValueString("exposedescription", QString());
    const QStringList scaling = node->readValueString("exposescaling", QStringLiteral("0|0")).split(QLatin1Char('|'));
    if (scaling.size() == 2) {
        exposeScalingWidth = scaling.at(0).toInt();
        exposeScalingHeight = scaling.at(1).toInt();
    }
    exposeImageFormat = node->readValueInteger("exposeimageformat", 0);
    exposeImageQuality = node->readValueInteger("exposeimagequality", 90);
    externalScaling = SkinKeywords::read(node, "externalscaling", elementScalingMap, QStringLiteral("none"),
                                         ElementScalingNone);
    externalEnlarge = node->readValueInteger("externalenlarge", 0) != 0;
    externalClip = node->readValueInteger("externalclip", 0) != 0;
    externalScrollbars = node->readValueInteger("externalscrollbars", 0) != 0;
    externalAlignment = node->readValueInteger("externalalignment", 0);
    altText = node->readValueString("alttext", QString());

    // Old files kept the two flags under the tags "true" and "false".
    QDomNode child = node->domNode().firstChild();
    while (!child.isNull()) {
        const QDomNode next = child.nextSibling();
        const QString tag = child.toElement().tagName();
        if (tag == QLatin1String("true") || tag == QLatin1String("false")) {
            const bool on = child.toElement().text() == QLatin1String("1");
            if (tag == QLatin1String("true"))
                externalEnlarge = on;
            else
                externalClip = on;
            node->domNode().removeChild(child);
        }
        child = next;
    }
}
