#include "config/output/vsrconfigpanoramaoutputanimation.h"

#include "config/vsrconfighelpers.h"

VsrConfigPanoramaOutputAnimation::VsrConfigPanoramaOutputAnimation(QDomNode node) : VsrConfigPanoramaOutputItem(node)
{
    transitionNode = VsrConfig::makeChildNode<VsrConfigPanoramaOutputTransition>(this, "transition");
}

QJsonObject VsrConfigPanoramaOutputAnimation::toJson()
{
    QJsonObject json = ZqConfigNode::toJson();
    json.remove(QStringLiteral("quality"));
    json.remove(QStringLiteral("progressiveJpeg"));
    json.insert(QStringLiteral("transition"), transitionNode->toJson());
    json.insert(QStringLiteral("imageProperties"), imageProperties().toJson());
    return json;
}

void VsrConfigPanoramaOutputAnimation::fromJson(QJsonObject json)
{
    ZqConfigNode::fromJson(json);
    transitionNode->fromJson(json.value(QStringLiteral("transition")).toObject());
    imageProperties().fromJson(json.value(QStringLiteral("imageProperties")).toObject());
}
