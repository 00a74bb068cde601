// Floor plans and web maps in the tour description, and every node's
// position on the floor plans it is placed on.
#include "zqxmlpanorama/zqxmlpanorama.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>

#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/keywords/vsrelementmaps.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmuserdata.h"
#include "panoramanode/zqpanoramanode.h"
#include "zqstringtools.h"
#include "zqxmlpanorama/zqxmlnumbers.h"

namespace {
// The provider the player uses: a Google map with a valid style of its own
// on one layer is a custom-style map, and a custom-style map without one is
// a plain Google map.
MapProvider effectiveProvider(VsrConfigPanoramaFloorplanItem& item)
{
    const MapProvider stored = item.mapProvider();
    const QString style = item.googleCustomStyleCode();
    const bool oneLayer = item.useMultiLayer() == 0;
    if (stored == MapProviderGoogleMap && !style.isEmpty() && validJsonString(style) && oneLayer)
        return MapProviderGoogleCustomStyle;
    if (stored == MapProviderGoogleCustomStyle && (style.isEmpty() || !oneLayer))
        return MapProviderGoogleMap;
    return stored;
}

void addWebMapAttributes(QDomElement& e, VsrConfigPanoramaFloorplanItem& item)
{
    const MapProvider stored = item.mapProvider();
    e.setAttribute(QStringLiteral("mapprovider"), vsrKeyword(mapProviderMap, effectiveProvider(item)));
    e.setAttribute(QStringLiteral("googlecustomstylecode"), item.googleCustomStyleCode());
    const bool google = stored == MapProviderGoogleMap || stored == MapProviderGoogleCustomStyle;
    e.setAttribute(QStringLiteral("mapstyle"), vsrKeyword(google ? googleMapStyleMap : mapStyleMap, item.mapStyle()));
    const bool multiLayer = item.useMultiLayer() != 0;
    if (!multiLayer && !item.mapUrlTemplate().isEmpty()) {
        e.setAttribute(QStringLiteral("mapurltemplate"), item.mapUrlTemplate());
        e.setAttribute(QStringLiteral("mapmaxzoom"), item.mapMaxZoom());
    }
    if (multiLayer && !item.mapLayers().isEmpty()) {
        QStringList names;
        QStringList templates;
        QStringList zooms;
        int number = 1;
        for (VsrConfigPanoramaMapLayer* layer : item.mapLayers()) {
            QString name = layer->name();
            if (name.isEmpty())
                name = QStringLiteral("%1 %2").arg(QCoreApplication::translate("Custom Maps", "Layer")).arg(number);
            names << name;
            templates << layer->templateOrStyle();
            zooms << QString::number(layer->maxZoom());
            ++number;
        }
        const QString joinedNames = names.join('|');
        const QString joinedTemplates = templates.join('|');
        if (stored == MapProviderCustom) {
            e.setAttribute(QStringLiteral("customlayernames"), joinedNames);
            e.setAttribute(QStringLiteral("customlayerurltemplates"), joinedTemplates);
            e.setAttribute(QStringLiteral("customlayermaxzooms"), zooms.join('|'));
        } else if (stored == MapProviderMapbox) {
            e.setAttribute(QStringLiteral("mapboxlayernames"), joinedNames);
            e.setAttribute(QStringLiteral("mapboxlayerstyleurls"), joinedTemplates);
        } else {
            e.setAttribute(QStringLiteral("googlelayernames"), joinedNames);
            e.setAttribute(QStringLiteral("googlelayerstyles"), joinedTemplates);
        }
    }
    if (!item.mapKey().isEmpty()) {
        e.setAttribute(QStringLiteral("mapkey"), item.mapKey());
        e.setAttribute(QStringLiteral("styleurl"), item.styleUrl());
    }
    bool valid = false;
    item.getMapLimitsValidated(valid);
    if (valid)
        e.setAttribute(QStringLiteral("maplimits"), item.mapLimits());
}

void addFloorplanAttributes(QDomElement& e, VsrConfigPanoramaFloorplanItem& item)
{
    e.setAttribute(QStringLiteral("width"), item.imageWidth);
    e.setAttribute(QStringLiteral("height"), item.imageHeight);
    e.setAttribute(QStringLiteral("zoomlevels"), item.zoomLevels);
    const int format = item.floorplanOutputFormat();
    e.setAttribute(QStringLiteral("tileformat"), format != 0 ? QStringLiteral("png") : QStringLiteral("jpg"));
    e.setAttribute(QStringLiteral("crispedges"), format == 1 && item.floorplanOutputCrispEdges() ? "1" : "0");
    const QColor c = item.floorplanOutputBackgroundColor();
    e.setAttribute(QStringLiteral("bgcolor"), QStringLiteral("rgba(%1, %2, %3, %4)")
                                                  .arg(c.red())
                                                  .arg(c.green())
                                                  .arg(c.blue())
                                                  .arg(QString::number(double(float(c.alphaF())), 'g', QLocale::FloatingPointShortest)));
    e.setAttribute(QStringLiteral("transparent"), c.alpha() == 0 ? "1" : "0");
    e.setAttribute(QStringLiteral("floorplannorth"), xmlG6(item.floorplanNorth()));
}

// Map units per floor-plan pixel: the image fits a square of E pixels (a
// power of two, at least 512) that spans 2.8125 units. Kept on the item.
double floorplanCoordinateScale(VsrConfigPanoramaFloorplanItem& item)
{
    if (item.cachedMapScale > -1)
        return item.cachedMapScale;
    qint64 extent = 512;
    while (extent < item.imageWidth || extent < item.imageHeight)
        extent *= 2;
    item.cachedMapScale = 2.8125 / double(extent);
    return item.cachedMapScale;
}
} // namespace

void ZqXmlPanorama::addFloorplansXml(QDomElement parent)
{
    const auto p = project();
    if (!p || !p->floorplans())
        return;
    int index = 0;
    for (VsrConfigPanoramaFloorplanItem* item : p->floorplans()->floorplans()) {
        if (!item)
            continue;
        QDomElement e = document.createElement(QStringLiteral("map"));
        parent.appendChild(e);
        e.setAttribute(QStringLiteral("id"), item->id());
        e.setAttribute(QStringLiteral("index"), index++);
        e.setAttribute(QStringLiteral("title"), item->title());
        const int type = item->type();
        e.setAttribute(QStringLiteral("type"), QString::fromLatin1(vsrKeyword(floorplanItemTypeMap, FloorplanItemType(type))));
        if (type == 2)
            addWebMapAttributes(e, *item);
        else
            addFloorplanAttributes(e, *item);
    }
}

void ZqXmlPanorama::addFloorplanCoordsXml(QSharedPointer<ZqPanoramaNode> node, QDomElement userdata)
{
    const auto p = project();
    if (!p || !node || !node->userdata())
        return;
    const auto& positions = node->userdata()->floorplanCoordinates;
    for (auto it = positions.constBegin(); it != positions.constEnd(); ++it) {
        VsrConfigPanoramaFloorplanItem* item = p->findFloorplan(it.key());
        if (!item) {
            qDebug().noquote() << "Floorplan missing: " + it.key();
            continue;
        }
        // An image that was not tiled (a web map) has no pixel frame to place the node in.
        if (item->imageWidth <= 0 || item->imageHeight <= 0 || !it.value())
            continue;
        const double s = floorplanCoordinateScale(*item);
        const double x = it.value()->x;
        const double y = it.value()->y;
        QDomElement e = document.createElement(QStringLiteral("mapcoords"));
        userdata.appendChild(e);
        e.setAttribute(QStringLiteral("mapid"), it.key());
        e.setAttribute(QStringLiteral("x"), xmlG6(x * s));
        e.setAttribute(QStringLiteral("y"), xmlG6(-y * s));
        e.setAttribute(QStringLiteral("x_floorplan_percent"), xmlG6(x / item->imageWidth * 100.0));
        e.setAttribute(QStringLiteral("y_floorplan_percent"), xmlG6(y / item->imageHeight * 100.0));
    }
}
