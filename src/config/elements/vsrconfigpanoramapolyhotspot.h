#pragma once

#include "zqconfignode.h"
#include "config/vsrconfigpanoramaposition.h"
#include "zqpantiltfov.h"

#include <QColor>
#include <QList>
#include <QSharedPointer>

// The polygon of a hotspot with its colours. The polygon text is the polygon;
// the older "vertex" children count only while the text is empty.
class VsrConfigPanoramaPolyHotspot : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString polyString READ polyString WRITE setPolyString)
    Q_PROPERTY(bool useDefaultColor READ useDefaultColor WRITE setUseDefaultColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
public:
    explicit VsrConfigPanoramaPolyHotspot(QDomNode node = QDomNode());
    ~VsrConfigPanoramaPolyHotspot() override;

    // Parsed polygon text, filled by the first vertex query; callers that
    // change the text refill or empty it.
    QList<QSharedPointer<ZqPanTiltFov>>& vertexCache() { return cache; }
    const QList<VsrConfigPanoramaPosition*>& vertexNodes() const { return vertexList; }

    // Appends a "vertex" child; it counts only while the polygon text is empty.
    void addVertex(double pan, double tilt);
    int getSize();
    // 0 for an index outside the polygon.
    double getVertexPan(int index);
    double getVertexTilt(int index);

    QString polyString() { return readValueString("polystring", QString()); }
    void setPolyString(const QString& value) { writeValueString("polystring", value); }
    bool useDefaultColor() { return readValueInteger("usedefaultcolor", 1) != 0; }
    void setUseDefaultColor(bool value) { writeValueInteger("usedefaultcolor", value ? 1 : 0); }
    QColor backgroundColor() { return readValueColor("backgroundcolor", QColor(0, 0, 255, 64)); }
    void setBackgroundColor(const QColor& value) { writeValueColor("backgroundcolor", value); }
    QColor borderColor() { return readValueColor("bordercolor", QColor(0, 0, 255, 255)); }
    void setBorderColor(const QColor& value) { writeValueColor("bordercolor", value); }

private:
    const ZqPanTiltFov* cachedVertex(int index);

    QList<QSharedPointer<ZqPanTiltFov>> cache;
    QList<VsrConfigPanoramaPosition*> vertexList;
};

// The polygon text: "pan/tilt" per vertex, joined by "|", numbers with 6
// significant digits. Pieces that are not two numbers are dropped; every
// vertex read has field of view 70.
QList<QSharedPointer<ZqPanTiltFov>> getPolyVerticesFromString(const QString& text);
QString getPolyStringFromVertices(const QList<QSharedPointer<ZqPanTiltFov>>& vertices);
