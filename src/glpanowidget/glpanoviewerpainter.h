#pragma once

#include <QList>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QPoint>
#include <QRectF>
#include <QSharedPointer>
#include <QSize>
#include <QWeakPointer>

#include "glpanowidget/zqimagetilegl.h"
#include "panoremap/vsrpanorama.h"

class GlPanoViewer;

// Draws the panorama of one frame for the viewer that owns it. The base picks
// the pyramid level for the view, walks the tile pyramid from its single
// coarsest tile down (children only of kept tiles) and turns tiles into GL
// records. Used on the GUI thread with the viewer's context current.
class GlPanoViewerPainter
{
public:
    explicit GlPanoViewerPainter(GlPanoViewer* viewer);
    GlPanoViewerPainter(const GlPanoViewerPainter&) = delete;
    GlPanoViewerPainter& operator=(const GlPanoViewerPainter&) = delete;
    virtual ~GlPanoViewerPainter();

    virtual int findMultiresLevel();
    virtual void paint(QSize size);
    virtual void setupShader(QSharedPointer<VsrPanorama> pano);

    void initSingleShader(QOpenGLShaderProgram* program, const QString& vertexSource, const QString& fragmentSource);
    int findMultiresLevelFromWidth(double width);
    void resetTileStack();
    void addNextLevelTiles(QSharedPointer<ZqTiledImage> image, int level, int column, int row);
    // Pre: the caller holds the mutex of the face's record set.
    QSharedPointer<ZqImageTileGl> loadGlTile(ZqImageTileLevel* level, unsigned column, unsigned row, int depth,
                                             QSharedPointer<ZqTiledImage> image, int face);
    void resetGlTileVisibility();
    QRectF getTextureRect(ZqImageTileLevel* level, unsigned column, unsigned row) const;
    QRectF getNormlizedRect(ZqImageTileLevel* level, unsigned column, unsigned row, double scale) const;
    void bindGLTexture(GLuint texture);
    // Main image, or cube face `face`, as a tiled image.
    QSharedPointer<ZqTiledImage> faceImage(int face) const;
    // Shader sources begin with the header of the context's GL flavour.
    bool contextIsES() const;

    int tilesDrawn = 0;
    QWeakPointer<VsrPanorama> panorama;
    QOpenGLFunctions* gl = nullptr;
    GlPanoViewer* viewer;
    int panoType = PanoTypeUnknown;
    QSize viewportSize{-1, -1};
    QList<QPoint>* tileStacks[6];
    QList<QPoint>* nextTiles;
};
