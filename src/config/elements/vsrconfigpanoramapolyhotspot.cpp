#include "config/elements/vsrconfigpanoramapolyhotspot.h"

#include "config/vsrconfighelpers.h"

#include <QLocale>

QList<QSharedPointer<ZqPanTiltFov>> getPolyVerticesFromString(const QString& text)
{
    QList<QSharedPointer<ZqPanTiltFov>> vertices;
    const QStringList pieces = text.split(QLatin1Char('|'));
    for (const QString& piece : pieces) {
        const QStringList parts = piece.split(QLatin1Char('/'));
        if (parts.size() != 2)
            continue;
        bool panOk = false;
        bool tiltOk = false;
        const double pan = parts.at(0).trimmed().toDouble(&panOk);
        const double tilt = parts.at(1).trimmed().toDouble(&tiltOk);
        if (panOk && tiltOk)
            vertices.append(QSharedPointer<ZqPanTiltFov>::create(pan, tilt, 70));
    }
    return vertices;
}

QString getPolyStringFromVertices(const QList<QSharedPointer<ZqPanTiltFov>>& vertices)
{
    QStringList pieces;
    for (const QSharedPointer<ZqPanTiltFov>& v : vertices)
        pieces << QStringLiteral("%1/%2").arg(QString::number(v->pan, 'g', 6), QString::number(v->tilt, 'g', 6));
    return pieces.join(QLatin1Char('|'));
}

VsrConfigPanoramaPolyHotspot::VsrConfigPanoramaPolyHotspot(QDomNode node) : ZqConfigNode(node)
{
    VsrConfig::readChildNodes(this, QStringLiteral("vertex"), vertexList);
}

VsrConfigPanoramaPolyHotspot::~VsrConfigPanoramaPolyHotspot()
{
    qDeleteAll(vertexList);
}

void VsrConfigPanoramaPolyHotspot::addVertex(double pan, double tilt)
{
    VsrConfigPanoramaPosition* vertex = VsrConfig::appendNewChild(this, QStringLiteral("vertex"), vertexList, this);
    vertex->setPan(pan);
    vertex->setTilt(tilt);
}

const ZqPanTiltFov* VsrConfigPanoramaPolyHotspot::cachedVertex(int index)
{
    if (cache.isEmpty())
        cache = getPolyVerticesFromString(polyString());
    return index >= 0 && index < cache.size() ? cache.at(index).data() : nullptr;
}

int VsrConfigPanoramaPolyHotspot::getSize()
{
    if (polyString().isEmpty())
        return int(vertexList.size());
    cachedVertex(0);
    return int(cache.size());
}

double VsrConfigPanoramaPolyHotspot::getVertexPan(int index)
{
    if (!polyString().isEmpty()) {
        const ZqPanTiltFov* v = cachedVertex(index);
        return v ? v->pan : 0;
    }
    return index >= 0 && index < vertexList.size() ? vertexList.at(index)->readValueFloat("pan", 0) : 0;
}

double VsrConfigPanoramaPolyHotspot::getVertexTilt(int index)
{
    if (!polyString().isEmpty()) {
        const ZqPanTiltFov* v = cachedVertex(index);
        return v ? v->tilt : 0;
    }
    return index >= 0 && index < vertexList.size() ? vertexList.at(index)->readValueFloat("tilt", 0) : 0;
}
