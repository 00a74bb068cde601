#pragma once

#include "zqconfignode.h"
#include "config/keywords/vsranimationmaps.h"
#include "config/floorplans/vsrconfigpanoramamaplayer.h"

#include <QColor>
#include <QDateTime>
#include <QList>

// One map of the project: a floor plan image or a web map, with its georeference,
// tile output settings, provider, style, view limits and layers.
class VsrConfigPanoramaFloorplanItem : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId)
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(int type READ type WRITE setType)
    Q_PROPERTY(QString floorplanFileName READ floorplanFileName WRITE setFloorplanFileName)
    Q_PROPERTY(double floorplanNorth READ floorplanNorth WRITE setFloorplanNorth)
    Q_PROPERTY(QString floorplanLatitude READ floorplanLatitude WRITE setFloorplanLatitude)
    Q_PROPERTY(QString floorplanLongitude READ floorplanLongitude WRITE setFloorplanLongitude)
    Q_PROPERTY(int floorplanAnchorNodes READ floorplanAnchorNodes WRITE setFloorplanAnchorNodes)
    Q_PROPERTY(double floorplanScale READ floorplanScale WRITE setFloorplanScale)
    Q_PROPERTY(int floorplanOutputQuality READ floorplanOutputQuality WRITE setFloorplanOutputQuality)
    Q_PROPERTY(bool floorplanOutputCrispEdges READ floorplanOutputCrispEdges WRITE setFloorplanOutputCrispEdges)
    Q_PROPERTY(int floorplanOutputFormat READ floorplanOutputFormat WRITE setFloorplanOutputFormat)
    Q_PROPERTY(QColor floorplanOutputBackgroundColor READ floorplanOutputBackgroundColor WRITE setFloorplanOutputBackgroundColor)
    Q_PROPERTY(QString floorplanTags READ floorplanTags WRITE setFloorplanTags)
    Q_PROPERTY(QString mapUrlTemplate READ mapUrlTemplate WRITE setMapUrlTemplate)
    Q_PROPERTY(int mapMaxZoom READ mapMaxZoom WRITE setMapMaxZoom)
    Q_PROPERTY(int useMultiLayer READ useMultiLayer WRITE setUseMultiLayer)
    Q_PROPERTY(QString mapKey READ mapKey WRITE setMapKey)
    Q_PROPERTY(QString styleUrl READ styleUrl WRITE setStyleUrl)
    Q_PROPERTY(QString googleCustomStyleCode READ googleCustomStyleCode WRITE setGoogleCustomStyleCode)
    Q_PROPERTY(QString mapLimits READ mapLimits WRITE setMapLimits)
    Q_PROPERTY(QDateTime lastModified READ lastModified WRITE setLastModified)
public:
    explicit VsrConfigPanoramaFloorplanItem(QDomNode node = QDomNode());
    ~VsrConfigPanoramaFloorplanItem() override;

    QJsonObject toJson() override;
    void fromJson(QJsonObject json) override;

    // Stored as "file" (1) or "web" (2); any other stored text reads as 0.
    int type();
    void setType(int value);
    // Values outside their tables store nothing.
    MapProvider mapProvider();
    void setMapProvider(MapProvider provider);
    MapStyle mapStyle();
    void setMapStyle(MapStyle style);

    // The template, style URL or Google style in use: the stored one of a
    // single-layer map, else the layer chosen in the editor or the first layer.
    QString getUrlTemplate();
    QString getStyleUrl();
    QString getGoogleStyle();
    QString getUrlTemplateOrStyle();
    // Latitude, longitude, latitude, longitude; `ok` only when all four are
    // numbers within their bounds. On failure the values accepted so far.
    QList<double> getMapLimitsValidated(bool& ok);

    const QList<VsrConfigPanoramaMapLayer*>& mapLayers() const { return layerList; }
    VsrConfigPanoramaMapLayer* addNewMapLayer();
    void removeMapLayer(VsrConfigPanoramaMapLayer* layer);
    void removeAllMapLayers();

    // Editor and output state, neither stored nor written to JSON.
    QString selectedUrlTemplate;
    QString selectedStyleUrl;
    QString selectedGoogleStyle;
    int zoomLevels = 1;
    int imageWidth = 0;
    int imageHeight = 0;
    // -1 until the output computes it from the image size.
    double cachedMapScale = -1;

    QString id() { return readValueString("id", QString()); }
    void setId(const QString& value) { writeValueString("id", value); }
    QString title() { return readValueString("floorplantitle", QString()); }
    void setTitle(const QString& value) { writeValueString("floorplantitle", value); }
    QString floorplanFileName() { return readValueString("floorplanfilename", QString()); }
    void setFloorplanFileName(const QString& value) { writeValueString("floorplanfilename", value); }
    double floorplanNorth() { return readValueFloat("floorplannorth", 0); }
    void setFloorplanNorth(double value) { writeValueFloat("floorplannorth", value); }
    QString floorplanLatitude() { return readValueString("floorplanlatitude", QString()); }
    void setFloorplanLatitude(const QString& value) { writeValueString("floorplanlatitude", value); }
    QString floorplanLongitude() { return readValueString("floorplanlongitude", QString()); }
    void setFloorplanLongitude(const QString& value) { writeValueString("floorplanlongitude", value); }
    int floorplanAnchorNodes() { return readValueInteger("floorplananchornodes", -1); }
    void setFloorplanAnchorNodes(int value) { writeValueInteger("floorplananchornodes", value); }
    double floorplanScale() { return readValueFloat("floorplanscale", 0); }
    void setFloorplanScale(double value) { writeValueFloat("floorplanscale", value); }
    int floorplanOutputQuality() { return readValueInteger("floorplanoutputquality", 90); }
    void setFloorplanOutputQuality(int value) { writeValueInteger("floorplanoutputquality", value); }
    bool floorplanOutputCrispEdges() { return readValueInteger("floorplanoutputcrispedges", 0) != 0; }
    void setFloorplanOutputCrispEdges(bool value) { writeValueInteger("floorplanoutputcrispedges", value ? 1 : 0); }
    int floorplanOutputFormat() { return readValueInteger("floorplanoutputformat", 0); }
    void setFloorplanOutputFormat(int value) { writeValueInteger("floorplanoutputformat", value); }
    QColor floorplanOutputBackgroundColor() { return readValueColor("floorplanoutputbackgroundcolor", QColor(Qt::white)); }
    void setFloorplanOutputBackgroundColor(const QColor& value) { writeValueColor("floorplanoutputbackgroundcolor", value); }
    QString floorplanTags() { return readValueString("floorplantags", QString()); }
    void setFloorplanTags(const QString& value) { writeValueString("floorplantags", value); }
    QString mapUrlTemplate() { return readValueString("mapurltemplate", QStringLiteral("https://{s}.tile.openstreetmap.org/{z}/{x}/{y}.png")); }
    void setMapUrlTemplate(const QString& value) { writeValueString("mapurltemplate", value); }
    int mapMaxZoom() { return readValueInteger("mapmaxzoom", 18); }
    void setMapMaxZoom(int value) { writeValueInteger("mapmaxzoom", value); }
    int useMultiLayer() { return readValueInteger("useMultiLayer", 0); }
    void setUseMultiLayer(int value) { writeValueInteger("useMultiLayer", value); }
    QString mapKey() { return readValueString("mapkey", QString()); }
    void setMapKey(const QString& value) { writeValueString("mapkey", value); }
    QString styleUrl() { return readValueString("styleurl", QString()); }
    void setStyleUrl(const QString& value) { writeValueString("styleurl", value); }
    QString googleCustomStyleCode() { return readValueString("googlecustomstylecode", QString()); }
    void setGoogleCustomStyleCode(const QString& value) { writeValueString("googlecustomstylecode", value); }
    QString mapLimits() { return readValueString("maplimits", QStringLiteral("|||")); }
    void setMapLimits(const QString& value) { writeValueString("maplimits", value); }
    QDateTime lastModified() { return readValueDateTime("lastmodified", QDateTime::fromMSecsSinceEpoch(0)); }
    void setLastModified(const QDateTime& value) { writeValueDateTime("lastmodified", value); }

private:
    QList<VsrConfigPanoramaMapLayer*> layerList;
};
