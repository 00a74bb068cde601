#pragma once

#include "config/output/vsrconfigpanoramaoutputitem.h"
#include "thumbnails/thumbnailproperty.h"

#include <QColor>

// The image transformation output: one re-projected image per node.
class VsrConfigPanoramaOutputThumb : public VsrConfigPanoramaOutputItem
{
    Q_OBJECT
    Q_PROPERTY(int width READ width WRITE setWidth)
    Q_PROPERTY(int height READ height WRITE setHeight)
    Q_PROPERTY(bool defaultView READ defaultView WRITE setDefaultView)
    Q_PROPERTY(bool defaultViewPan READ defaultViewPan WRITE setDefaultViewPan)
    Q_PROPERTY(bool defaultViewTilt READ defaultViewTilt WRITE setDefaultViewTilt)
    Q_PROPERTY(bool defaultViewFov READ defaultViewFov WRITE setDefaultViewFov)
    Q_PROPERTY(double pan READ pan WRITE setPan)
    Q_PROPERTY(double tilt READ tilt WRITE setTilt)
    Q_PROPERTY(double roll READ roll WRITE setRoll)
    Q_PROPERTY(double fov READ fov WRITE setFov)
    Q_PROPERTY(QString cubeFaceNaming READ cubeFaceNaming WRITE setCubeFaceNaming)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(bool noOversampling READ noOversampling WRITE setNoOversampling)
    Q_PROPERTY(bool cropViewingLimits READ cropViewingLimits WRITE setCropViewingLimits)
public:
    explicit VsrConfigPanoramaOutputThumb(QDomNode node = QDomNode());

    QJsonObject toJson() override;
    void fromJson(QJsonObject json) override;
    QString type() override { return QStringLiteral("transform"); }

    // The output image type, stored by keyword under "type".
    ThumbnailType thumbnailType();
    // A type without keyword stores nothing.
    void setThumbnailType(ThumbnailType type);
    // The face grid of a type; 0 by 0 for a type without record.
    static void thumbCubeTiles(ThumbnailType type, int& facesAcross, int& facesDown);

    int width() { return readValueInteger("width", 0); }
    void setWidth(int value) { writeValueInteger("width", value); }
    int height() { return readValueInteger("height", 0); }
    void setHeight(int value) { writeValueInteger("height", value); }
    bool defaultView() { return readValueInteger("defaultview", 1) != 0; }
    void setDefaultView(bool value) { writeValueInteger("defaultview", value ? 1 : 0); }
    bool defaultViewPan() { return readValueInteger("defaultviewpan", 0) != 0; }
    void setDefaultViewPan(bool value) { writeValueInteger("defaultviewpan", value ? 1 : 0); }
    bool defaultViewTilt() { return readValueInteger("defaultviewtilt", 0) != 0; }
    void setDefaultViewTilt(bool value) { writeValueInteger("defaultviewtilt", value ? 1 : 0); }
    bool defaultViewFov() { return readValueInteger("defaultviewfov", 0) != 0; }
    void setDefaultViewFov(bool value) { writeValueInteger("defaultviewfov", value ? 1 : 0); }
    double pan() { return readValueFloat("pan", 0); }
    void setPan(double value) { writeValueFloat("pan", value); }
    double tilt() { return readValueFloat("tilt", 0); }
    void setTilt(double value) { writeValueFloat("tilt", value); }
    double roll() { return readValueFloat("roll", 0); }
    void setRoll(double value) { writeValueFloat("roll", value); }
    double fov() { return readValueFloat("fov", 75); }
    void setFov(double value) { writeValueFloat("fov", value); }
    QString cubeFaceNaming() { return readValueString("cubefacenaming", QStringLiteral("_5")); }
    void setCubeFaceNaming(const QString& value) { writeValueString("cubefacenaming", value); }
    QColor backgroundColor() { return readValueColor("backgroundColor", QColor(0, 0, 0, 0)); }
    void setBackgroundColor(const QColor& value) { writeValueColor("backgroundColor", value); }
    bool noOversampling() { return readValueInteger("nooversampling", 0) != 0; }
    void setNoOversampling(bool value) { writeValueInteger("nooversampling", value ? 1 : 0); }
    bool cropViewingLimits() { return readValueInteger("cropviewinglimits", 0) != 0; }
    void setCropViewingLimits(bool value) { writeValueInteger("cropviewinglimits", value ? 1 : 0); }
};
