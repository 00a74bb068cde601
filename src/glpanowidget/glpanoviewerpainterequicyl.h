#pragma once

#include "glpanowidget/glpanoviewerpainter.h"
#include "glpanowidget/zqfrustrum3d.h"

// Draws equirectangular, VR180 and cylindrical panoramas in the rectilinear
// display: every tile is a triangle grid on the unit sphere or cylinder seen
// through a perspective matrix; the fragment shader finds each pixel's pan and
// tilt and discards what lies outside the tile. From depth 2 on, tiles the
// view frustum does not see are dropped with all their descendants.
class GlPanoViewerPainterEquiCyl : public GlPanoViewerPainter
{
public:
    explicit GlPanoViewerPainterEquiCyl(GlPanoViewer* viewer);
    ~GlPanoViewerPainterEquiCyl() override;

    void paint(QSize size) override;
    void setupShader(QSharedPointer<VsrPanorama> pano) override;

    QByteArray getVertexShaderSrc() const;
    QByteArray getFragmentShaderSrc(bool cylinder) const;
    void addTonemapCode(QList<QString>& lines) const;
    void updateShader(QSharedPointer<VsrPanorama> pano);
    QOpenGLShaderProgram* getShader();
    ZqFrustrum3d<double> getFrustum() const;
    void setupVertexGrid(ZqImageTileLevel* level, unsigned column, unsigned row, int cells, double margin);
    QRectF getPanTiltRect(ZqImageTileLevel* level, unsigned column, unsigned row) const;
    void addGridTriangles(int cells);
    void paintTile(ZqImageTileLevel* level, unsigned column, unsigned row, QSharedPointer<ZqImageTileGl> record);
    void paintVideo();
    bool checkVisible(ZqImageTileLevel* level, unsigned column, unsigned row, double margin);

    int vertexFloatCount = 0;
    int indexCount = 0;
    unsigned gridIndices[1536];
    float gridVertices[867];
    ZqFrustrum3d<double> frustum;
    double hfov = 360;
    int tileTextureLoc = 0, texOffsetLoc = 0, texScaleLoc = 0, tonemapLoc = 0;
    QOpenGLShaderProgram cylinderProgram;
    QOpenGLShaderProgram sphereProgram;

private:
    void setTextureUniforms(QRectF rect, QVector2D scale, QVector2D offset);
};
