#pragma once

#include "glpanowidget/glpanoviewerpainter.h"

// Draws flat images: the image lies in a plane seen through an orthographic
// view that pans and zooms over it; each tile under the view is one quad.
class GlPanoViewerPainterFlat : public GlPanoViewerPainter
{
public:
    explicit GlPanoViewerPainterFlat(GlPanoViewer* viewer);
    ~GlPanoViewerPainterFlat() override;

    int findMultiresLevel() override;
    void paint(QSize size) override;
    void setupShader(QSharedPointer<VsrPanorama> pano) override;

    QOpenGLShaderProgram flatProgram;
    int positionLoc = -1;
    int texcoordLoc = -1;
    int matrixLoc = -1;
};
