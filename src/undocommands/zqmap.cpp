#include "zqmap.h"

#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "config/floorplans/vsrconfigpanoramamaplayer.h"

ZqMap::~ZqMap()
{
    clearLayers();
}

void ZqMap::clearLayers()
{
    qDeleteAll(layers);
    layers.clear();
}

void ZqMap::readFromConfig(VsrConfigPanoramaFloorplanItem* item)
{
    id = item->id();
    title = item->title();
    north = item->floorplanNorth();
    fileName = item->floorplanFileName();
    latitude = item->floorplanLatitude();
    longitude = item->floorplanLongitude();
    anchorNodes = item->floorplanAnchorNodes();
    scale = item->floorplanScale();
    outputFormat = item->floorplanOutputFormat();
    outputQuality = item->floorplanOutputQuality();
    outputCrispEdges = item->floorplanOutputCrispEdges();
    outputBackgroundColor = item->floorplanOutputBackgroundColor();
    mapProvider = item->mapProvider();
    mapStyle = item->mapStyle();
    mapUrlTemplate = item->mapUrlTemplate();
    mapMaxZoom = item->mapMaxZoom();
    useMultiLayer = item->useMultiLayer() != 0;
    readMultiLayersFromConfig(item);
    mapKey = item->mapKey();
    styleUrl = item->styleUrl();
    googleCustomStyleCode = item->googleCustomStyleCode();
    tags = item->floorplanTags().split(QLatin1Char('|'));
    mapLimits = item->mapLimits();
}

void ZqMap::readMultiLayersFromConfig(VsrConfigPanoramaFloorplanItem* item)
{
    clearLayers();
    if (!item)
        return;
    for (VsrConfigPanoramaMapLayer* node : item->mapLayers()) {
        if (!node)
            continue;
        auto* layer = new ZqMultiMapLayer;
        layer->name = node->name();
        layer->templateOrStyle = node->templateOrStyle();
        layer->maxZoom = node->readValueInteger("maxzoom", 18);
        layers.append(layer);
    }
}

void ZqMap::writeMultiLayersToConfig(VsrConfigPanoramaFloorplanItem* item)
{
    if (!item)
        return;
    item->removeAllMapLayers();
    for (const ZqMultiMapLayer* layer : std::as_const(layers)) {
        if (!layer)
            continue;
        VsrConfigPanoramaMapLayer* node = item->addNewMapLayer();
        if (!node)
            continue;
        node->setName(layer->name);
        node->setTemplateOrStyle(layer->templateOrStyle);
        node->writeValueInteger("maxzoom", layer->maxZoom);
    }
}
