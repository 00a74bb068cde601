#include "glpanowidget/glpanoviewerpaintercube.h"

#include <cmath>

#include "glpanowidget/glpanoviewer.h"
#include "glpanowidget/zqfrustrum3d.h"
#include "remap/steps/mrxremapaction.h"

namespace {
// The frustum's rotation formulas applied to one corner.
void turn(ZqClipPoint<double>& p, int axis, double degrees)
{
    const double r = degrees * M_PI / 180.0;
    const double s = std::sin(r);
    const double c = std::cos(r);
    const double x = p.x, y = p.y, z = p.z;
    if (axis == 0) {
        p.y = c * y + s * z;
        p.z = -s * y + c * z;
    } else if (axis == 1) {
        p.x = c * x - s * z;
        p.z = s * x + c * z;
    } else {
        p.x = c * x + s * y;
        p.y = -s * x + c * y;
    }
}
} // namespace

GlPanoViewerPainterCube::GlPanoViewerPainterCube(GlPanoViewer* viewer) : GlPanoViewerPainter(viewer) {}

void GlPanoViewerPainterCube::paint(QSize size)
{
    GlPanoViewerPainter::paint(size);
    const QSharedPointer<VsrPanorama> pano = panorama.toStrongRef();
    if (!pano)
        return;
    const int chosen = findMultiresLevel();
    const bool flat = panoType == PanoTypeFlat;
    const double pan = flat ? viewer->view.pan : normAngle(viewer->view.pan);
    for (int face = 0; face < 6; ++face) {
        const QSharedPointer<ZqTiledImage> image = faceImage(face);
        if (!image || image->width() == 0 || image->height() == 0)
            continue;
        ZqTileImageGl& set = viewer->tileImages[face];
        QMutexLocker locker(&set.mutex);
        for (const QSharedPointer<ZqImageTileGl>& record : std::as_const(set.tiles))
            record->visible = false;
        ZqPolygon3d<double> square = {{-1, -1, 1, 1, 1}, {-1, 1, 1, 1, 0}, {1, 1, 1, 0, 0}, {1, -1, 1, 0, 1}};
        for (ZqClipPoint<double>& p : square) {
            if (face <= 3)
                turn(p, 1, 90.0 * face);
            else
                turn(p, 0, face == 4 ? 90 : -90);
            turn(p, 2, -viewer->levelingRoll);
            turn(p, 0, viewer->levelingPitch);
            turn(p, 1, pan);
            turn(p, 0, -viewer->view.tilt);
            turn(p, 2, -viewer->view.roll);
        }
        ZqFrustrum3d<double> frustum;
        frustum.setCamValues(viewer->vFov(), size.width(), size.height(), 0.000001, 10);
        frustum.clip(square);
        if (square.isEmpty())
            continue;
        double uMin = 1, vMin = 1, uMax = 0, vMax = 0;
        for (const ZqClipPoint<double>& p : std::as_const(square)) {
            uMin = std::min(uMin, p.u);
            uMax = std::max(uMax, p.u);
            vMin = std::min(vMin, p.v);
            vMax = std::max(vMax, p.v);
        }
        const int n = image->levelCount();
        for (int L = n - 1; L >= chosen; --L) {
            ZqImageTileLevel* level = image->level(L);
            const int r0 = int(std::floor(vMin * level->height / 512));
            const int r1 = int(std::ceil(vMax * level->height / 512)) - 1;
            const int c0 = int(std::floor(uMin * level->width / 512));
            const int c1 = int(std::ceil(uMax * level->width / 512)) - 1;
            for (int r = r0; r <= r1; ++r) {
                for (int c = c0; c <= c1; ++c) {
                    const int index = int(level->firstTile) + c + r * int(level->widthTiles);
                    QSharedPointer<ZqImageTileGl> record = set.tiles.value(index);
                    if (!record) {
                        const QSharedPointer<ZqImageTile> tile = image->getTileSPtr(index);
                        if (!tile)
                            continue;
                        record = QSharedPointer<ZqImageTileGl>::create(tile);
                        set.tiles.insert(index, record);
                        record->baseLevel = L == n - 1;
                    }
                    record->wanted = true;
                    record->visible = true;
                    if (record->texture && record->uploaded && gl)
                        bindGLTexture(record->texture);
                }
            }
        }
        viewer->checkGLErrors();
    }
    for (int face = 0; face < 6; ++face)
        viewer->releaseUnusedTextures(face, faceImage(face));
}
