#pragma once

#include <QSharedPointer>

#include "glpanowidget/glpanoviewerpainter.h"
#include "remap/mrxremap.h"

class MrxRemapActionRotate;

// Draws any display projection, projection blends, cube panoramas and video
// frames: the remap chain (display projection, rotation, source projection)
// becomes a fragment shader that maps every screen pixel into the source,
// while the same chain run backwards on the CPU places a coarse grid over the
// screen area each tile covers.
class GlPanoViewerPainterRemap : public GlPanoViewerPainter
{
public:
    explicit GlPanoViewerPainterRemap(GlPanoViewer* viewer);
    ~GlPanoViewerPainterRemap() override;

    int findMultiresLevel() override;
    void paint(QSize size) override;
    void setupShader(QSharedPointer<VsrPanorama> pano) override;

    void setupRemapStack(MrxRemap& remap, QSharedPointer<VsrPanorama> pano);
    void updateRemapShader(QSharedPointer<VsrPanorama> pano, int face);
    void setupVertexGrid(ZqImageTileLevel* level, unsigned column, unsigned row, int cells, int face, double expansion);
    void addGridTriangles(int cells);
    void setupScreenVertices();
    void paintTile(ZqImageTileLevel* level, unsigned column, unsigned row, QSharedPointer<ZqImageTileGl> record);
    void paintVideo();
    void setupCubeMap(QSharedPointer<VsrPanorama> pano);
    void paintCubemap();
    void setBlend(float blend);
    // Fragment shader text of the last set-up; for tests and diagnostics.
    QByteArray fragmentSource;

    double imageAspect = 0.5;
    int vPositionLoc = 0xffff;
    unsigned gridIndices[1536];
    float gridVertices[579];
    int indexCount = 0;
    int vertexFloatCount = 0;
    QSharedPointer<QOpenGLShaderProgram> remapProgram;
    QSharedPointer<QOpenGLShaderProgram> cubeProgram;
    MrxRemapActionRotate* rotateAction = nullptr;
    MrxRemapAction* projectionAction = nullptr;
    MrxRemap remap;
};
