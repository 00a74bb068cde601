#pragma once

#include "config/keywords/vsrinputmaps.h"
#include "zqpanoramaelement.h"

#include <QMap>
#include <QStringList>

// A camera station in the node's 3D scene, connected to other camera points.
class ZqPanoramaElementFeature : public ZqPanoramaElement
{
    Q_OBJECT
public:
    enum ZqFeatureType : int {
        FeatureNode = 0,
        FeatureWaypoint = 1,
        FeatureClusterPoint = 2,
        FeatureTargetCamera = 3,
    };

    ZqPanoramaElementFeature() = default;
    ZqPanoramaElementFeature(const ZqPanoramaElementFeature& other);
    ZqPanoramaElementFeature& operator=(const ZqPanoramaElementFeature& other);

    PanoramaElementType type() const override { return ElementTypeCameraPoint; }
    QSharedPointer<ZqPanoramaElement> cloneElement() const override;
    using ZqPanoramaElement::toJson;
    QJsonObject toJson(ZqPanoramaNode* node) const override;
    bool fromJson(const QJsonObject& json) override;

    QString getFeatureTypeStr() const;
    QString getFeatureTypeName() const;
    // "unknown" for a mode outside the table.
    QString cameraModeStr() const;
    // An unmatched keyword leaves the mode unchanged.
    void setCameraMode(const QString& text);

    static const QMap<ZqFeatureType, QString> featureTypeString;
    static const QMap<ZqFeatureType, QString> featureTypeName;

    ZqVector3d<double> position3D;
    ZqVector3d<double> orientation3D;
    double fov = 100;
    CameraMode3D cameraMode = CameraModePanorama;
    double weight = 1;
    ZqFeatureType featureType = FeatureWaypoint;
    QStringList connections;
    bool locked = false;
    bool rotateIntoFlightPath = false;
};
