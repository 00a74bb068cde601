#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"

#include "config/vsrconfighelpers.h"

#include <QJsonArray>

namespace {

// Groups of the JSON form: prefix and the name of a member named as the prefix itself.
const struct
{
    const char* prefix;
    const char* wholeName;
} jsonGroups[] = {{"preview", "mode"}, {"level", "_"}, {"skin", "_"}, {"vrSkin", "_"}, {"window", "_"}};

template<class T>
QJsonArray nodesToJson(const QList<T*>& list)
{
    QJsonArray array;
    for (T* n : list)
        array.append(n->toJson());
    return array;
}

template<class T>
void nodesFromJson(const QJsonValue& value, QList<T*>& list, QObject* parent)
{
    const QJsonArray array = value.toArray();
    for (const QJsonValue& v : array) {
        T* n = new T(QDomNode());
        n->setParent(parent);
        n->fromJson(v.toObject());
        list.append(n);
    }
}

} // namespace

VsrConfigPanoramaOutputHtmlCss::VsrConfigPanoramaOutputHtmlCss(QDomNode node) : VsrConfigPanoramaOutputPlayer(node)
{
    VsrConfigPanoramaOutputHtmlCss::createCfgChilds();
}

VsrConfigPanoramaOutputHtmlCss::~VsrConfigPanoramaOutputHtmlCss()
{
    VsrConfigPanoramaOutputHtmlCss::deleteCfgChilds();
}

void VsrConfigPanoramaOutputHtmlCss::deleteCfgChilds()
{
    delete autorotateNode;
    autorotateNode = nullptr;
    delete webvrNode;
    webvrNode = nullptr;
    delete soundsTransitionNode;
    soundsTransitionNode = nullptr;
    delete flyInTransitionNode;
    flyInTransitionNode = nullptr;
    delete hotspotTextNode;
    hotspotTextNode = nullptr;
    qDeleteAll(resizeList);
    resizeList.clear();
}

void VsrConfigPanoramaOutputHtmlCss::createCfgChilds()
{
    autorotateNode = VsrConfig::makeChildNode<VsrConfigPanoramaOutputHtmlCssAutorotate>(this, "autorotate");
    soundsTransitionNode = VsrConfig::makeChildNode<VsrConfigPanoramaOutputSoundsTransition>(this, "soundstransition");
    flyInTransitionNode = VsrConfig::makeChildNode<VsrConfigPanoramaOutputFlyInTransition>(this, "flyintransition");
    hotspotTextNode = VsrConfig::makeChildNode<VsrConfigPanoramaOutputHotspotText>(this, "hotspottext");
    if (!hotspotStyleNode)
        hotspotStyleNode = VsrConfig::makeChildNode<VsrConfigPanoramaOutputHotspotStyle>(this, "hotspotstyle");
    webvrNode = VsrConfig::makeChildNode<VsrConfigPanoramaOutputHtmlCssWebVR>(this, "webvr");
    VsrConfig::readChildNodes(this, QStringLiteral("resize"), resizeList);
}

VsrConfigPanoramaOutputHtmlCssResizeItem* VsrConfigPanoramaOutputHtmlCss::addNewResizeItem()
{
    return VsrConfig::appendNewChild(this, QStringLiteral("resize"), resizeList, this);
}

void VsrConfigPanoramaOutputHtmlCss::removeResizeItem(VsrConfigPanoramaOutputHtmlCssResizeItem* item)
{
    VsrConfig::removeChild(this, resizeList, item, this);
}

void VsrConfigPanoramaOutputHtmlCss::clearResizeItems()
{
    while (!resizeList.isEmpty())
        removeResizeItem(resizeList.first());
}

void VsrConfigPanoramaOutputHtmlCss::removeEmptyResizeItems()
{
    for (qsizetype i = resizeList.size() - 1; i >= 0; --i) {
        if (resizeList.at(i)->tileSize() == 0)
            removeResizeItem(resizeList.at(i));
    }
}

QJsonObject VsrConfigPanoramaOutputHtmlCss::toJson()
{
    QJsonObject json = ZqConfigNode::toJson();
    for (const auto& group : jsonGroups)
        packJsonObject(json, QLatin1String(group.prefix), QLatin1String(group.wholeName));
    json.insert(QStringLiteral("faceQuality"), faceQualityNode()->toJson());
    json.insert(QStringLiteral("menuLinks"), nodesToJson(menuLinkList));
    json.insert(QStringLiteral("tileLevels"), nodesToJson(tileLevelList));
    return json;
}

void VsrConfigPanoramaOutputHtmlCss::fromJson(QJsonObject json)
{
    for (const auto& group : jsonGroups)
        unpackJsonObject(json, QLatin1String(group.prefix), QLatin1String(group.wholeName));
    faceQualityNode()->fromJson(json.value(QStringLiteral("faceQuality")).toObject());
    nodesFromJson(json.value(QStringLiteral("menuLinks")), menuLinkList, this);
    nodesFromJson(json.value(QStringLiteral("tileLevels")), tileLevelList, this);
    ZqConfigNode::fromJson(json);
    if (json.value(QStringLiteral("outputTileSize")).toInt() == 0)
        setOutputTileSize(1024);
}
