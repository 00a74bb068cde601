#pragma once

#include "glpanowidget/glpanoviewerpainter.h"

// Finds, per cube face, the tiles of every level the view sees and marks their
// records; it draws nothing. The viewer keeps it set up but draws cube
// panoramas with the remap painter.
class GlPanoViewerPainterCube : public GlPanoViewerPainter
{
public:
    explicit GlPanoViewerPainterCube(GlPanoViewer* viewer);

    void paint(QSize size) override;
};
