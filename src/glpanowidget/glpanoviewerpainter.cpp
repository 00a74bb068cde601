#include "glpanowidget/glpanoviewerpainter.h"

#include <QOpenGLContext>

#include <cmath>

#include "glpanowidget/glpanoviewer.h"

namespace {
constexpr int maxRecordsPerFace = 500;
}

GlPanoViewerPainter::GlPanoViewerPainter(GlPanoViewer* viewer_) : viewer(viewer_)
{
    for (QList<QPoint>*& stack : tileStacks)
        stack = new QList<QPoint>();
    nextTiles = new QList<QPoint>();
}

GlPanoViewerPainter::~GlPanoViewerPainter()
{
    for (QList<QPoint>* stack : tileStacks)
        delete stack;
    delete nextTiles;
}

void GlPanoViewerPainter::paint(QSize size)
{
    viewportSize = size;
    gl = viewer->gl;
    const QSharedPointer<VsrPanorama> pano = viewer->panorama.toStrongRef();
    panorama = pano;
    panoType = pano ? pano->panoType() : PanoTypeUnknown;
}

void GlPanoViewerPainter::setupShader(QSharedPointer<VsrPanorama> pano)
{
    panorama = pano;
    panoType = pano ? pano->panoType() : PanoTypeUnknown;
}

bool GlPanoViewerPainter::contextIsES() const
{
    return viewer->context() && viewer->context()->isOpenGLES();
}

void GlPanoViewerPainter::initSingleShader(QOpenGLShaderProgram* program, const QString& vertexSource,
                                           const QString& fragmentSource)
{
    GlPanoViewer::initSingleShader(program, vertexSource, fragmentSource);
}

QSharedPointer<ZqTiledImage> GlPanoViewerPainter::faceImage(int face) const
{
    const QSharedPointer<VsrPanorama> pano = panorama.toStrongRef();
    if (!pano || face < 0 || face > 5)
        return {};
    if (pano->panoType() == PanoTypeCubic)
        return pano->cubeFaces[face].objectCast<ZqTiledImage>();
    return face == 0 ? pano->image.objectCast<ZqTiledImage>() : QSharedPointer<ZqTiledImage>();
}

int GlPanoViewerPainter::findMultiresLevel()
{
    // Twice the focal length: the widths compared against it cover half a turn
    // (equirectangular) or 90 degrees (cube face) only at that scale, and a
    // level half as fine shows visibly blurred at the view centre.
    double f = 2.0 * viewportSize.height() / (2.0 * std::tan(viewer->vFov() * M_PI / 360.0));
    if (viewer->useDevicePixelRatio)
        f *= viewer->devicePixelRatioF();
    f *= std::pow(2.0, viewer->levelBias);
    return findMultiresLevelFromWidth(f);
}

int GlPanoViewerPainter::findMultiresLevelFromWidth(double f)
{
    const QSharedPointer<VsrPanorama> pano = panorama.toStrongRef();
    if (!pano)
        return 0;
    double target = f;
    switch (pano->panoType()) {
    case PanoTypeCubic:
        break;
    case PanoTypeEquirectangular:
    case PanoTypeVr180:
        target = M_PI * f;
        break;
    case PanoTypeCylindrical:
        if (pano->hfov > 0)
            target = 360.0 / pano->hfov * M_PI * f;
        break;
    default:
        return 0;
    }
    const QSharedPointer<ZqTiledImage> image = faceImage(0);
    if (!image)
        return 0;
    int i = 0;
    while (image->levelCount() >= i + 2 && image->level(i + 1)->width > target)
        ++i;
    return i;
}

void GlPanoViewerPainter::resetTileStack()
{
    nextTiles->clear();
    for (QList<QPoint>* stack : tileStacks) {
        stack->clear();
        stack->append(QPoint(0, 0));
    }
}

void GlPanoViewerPainter::addNextLevelTiles(QSharedPointer<ZqTiledImage> image, int level, int column, int row)
{
    if (!image || level < 1)
        return;
    const ZqImageTileLevel* finer = image->level(level - 1);
    if (!finer)
        return;
    const bool right = unsigned(2 * column + 1) < finer->widthTiles;
    const bool down = unsigned(2 * row + 1) < finer->heightTiles;
    nextTiles->append(QPoint(2 * column, 2 * row));
    if (right)
        nextTiles->append(QPoint(2 * column + 1, 2 * row));
    if (down)
        nextTiles->append(QPoint(2 * column, 2 * row + 1));
    if (right && down)
        nextTiles->append(QPoint(2 * column + 1, 2 * row + 1));
}

QSharedPointer<ZqImageTileGl> GlPanoViewerPainter::loadGlTile(ZqImageTileLevel* level, unsigned column, unsigned row,
                                                              int depth, QSharedPointer<ZqTiledImage> image, int face)
{
    if (!level || !image || face < 0 || face > 5)
        return {};
    const int index = int(level->firstTile + column + row * level->widthTiles);
    QHash<int, QSharedPointer<ZqImageTileGl>>& records = viewer->tileImages[face].tiles;
    QSharedPointer<ZqImageTileGl> record = records.value(index);
    if (!record) {
        if (records.size() >= maxRecordsPerFace)
            return {};
        const QSharedPointer<ZqImageTile> tile = image->getTileSPtr(index);
        if (!tile)
            return {};
        record = QSharedPointer<ZqImageTileGl>::create(tile);
        records.insert(index, record);
        if (depth == 0)
            record->baseLevel = true;
    }
    record->wanted = true;
    record->visible = true;
    return record;
}

void GlPanoViewerPainter::resetGlTileVisibility()
{
    for (ZqTileImageGl& set : viewer->tileImages) {
        QMutexLocker locker(&set.mutex);
        for (const QSharedPointer<ZqImageTileGl>& record : std::as_const(set.tiles))
            record->visible = false;
    }
}

QRectF GlPanoViewerPainter::getTextureRect(ZqImageTileLevel* level, unsigned column, unsigned row) const
{
    if (!level) {
        const double t = panoType == PanoTypeVr180 ? 1.0 : 0.5;
        return QRectF(0, t, 1, -t);
    }
    const double W = level->width;
    const double H = level->height;
    const double x0 = column * 512.0;
    const double y0 = row * 512.0;
    return QRectF(x0 / W, y0 / W, (std::min(W, x0 + 512.0) - x0) / W, (std::min(H, y0 + 512.0) - y0) / W);
}

QRectF GlPanoViewerPainter::getNormlizedRect(ZqImageTileLevel* level, unsigned column, unsigned row, double s) const
{
    const QRectF r = getTextureRect(level, column, row);
    const double g = level ? double(level->width) / level->height : (panoType == PanoTypeVr180 ? 1.0 : 2.0);
    return QRectF(2 * s * (r.x() - 0.5), 2 * s * (r.y() - 0.5 / g), 2 * s * r.width(), 2 * s * r.height());
}

void GlPanoViewerPainter::bindGLTexture(GLuint texture)
{
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}
