#pragma once

#include "htmlskin/jsskinelement.h"
#include "skin/skinelementmap.h"

#include <QPoint>
#include <QSharedPointer>

class SkinElementMap;

// The map element: a Leaflet or Google web map, a tiled floor plan or a simple
// floor plan image, with one marker per placed node and the radar beam. All it
// writes runs later in the browser against the player and the map library.
class JsSkinElementMap : public JsSkinElement
{
public:
    using JsSkinElement::JsSkinElement;
    ~JsSkinElementMap() override;

    QStringList getInitCode() override;
    QStringList getLateInitCode() override;
    void getEvents() override;
    QStringList getTargetActionCode(QString scriptTarget, QSharedPointer<SkinElementAction> action,
                                    QStringList& extra) override;

    SkinElementMap* map() const;
    // Leaflet unless a web map element asks for the Google library.
    bool isGoogle() const;
    bool isSimpleFloorplan() const;

    // Tile layers of several named base layers; provider 5 is Mapbox, 99 custom, other Google.
    QStringList getGoogleMultiLayersCode(const QString& urlKey, const QString& namesKey, const QString& maxZoomKey,
                                         int provider) const;
    QStringList getLeafletMutliLayersCode(const QString& urlKey, const QString& namesKey, const QString& maxZoomKey,
                                          int provider) const;
    static QString getMapboxDefaultLayerUrl(const QString& style);
    static QString getMapboxCustomLayerUrl(const QString& path);
    static QStringList getReturnReplacedUrlStringCode();
    static QString getLeafletMapboxDefaultLayerCode(const QString& style);
    static QString getLeafletMapboxCustomLayerCode(const QString& path);
    void getFilterAndSortIdsCode(QStringList& lines) const;
    void appendSimpleFloorplanFunctions(QStringList& lines, QSharedPointer<SkinElement> markerTemplate);

private:
    struct Overlay {
        QString image;
        double north = 0, south = 0, east = 0, west = 0;
    };
    Overlay floorplanOverlay() const;
    QString obj() const { return elementObject(); }
    QString imagePath(const QString& file) const;
    QStringList radarCode() const;
    QStringList tileAvailableCode() const;
    QStringList setLayerCode() const;
    QStringList initMapCode(const Overlay& overlay) const;
    QStringList initMapHead() const;
    QStringList leafletWebBranch(const Overlay& overlay) const;
    QStringList leafletFloorplanBranch() const;
    QStringList googleBody(const Overlay& overlay) const;
    QStringList clearCode() const;
    QStringList centerFitCode() const;
    QStringList initMarkersCode();
    QStringList changeMapCode() const;
    QStringList floorplanBoundsCode() const;
    static QStringList function(const QString& head, const QStringList& body);
    // The skin element the markers are instances of; null for default markers.
    QSharedPointer<SkinElement> markerTemplate() const;
    // Pixels from a template's top left corner to its anchor point.
    static QPoint anchorOffsets(const QSharedPointer<SkinElement>& markerTemplate);
    // Lets every marker instance run the template's code of each player event.
    void forwardTemplateEvents(const QSharedPointer<SkinElement>& markerTemplate);
};
