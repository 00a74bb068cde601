#pragma once

#include "skinconfigfile/skinconfigmaps.h"

#include <QByteArray>
#include <QColor>
#include <QList>

// One exposed paint of an SVG element for an output: every paint of the
// category (fill, stroke, stop, flood or lighting colour) whose colour is
// `from` becomes `to`, alpha written as the paint's opacity.
struct SvgPaintChange
{
    SkinColorCategory category = ColorCategorySvgfill;
    QColor from;
    QColor to;
};

// Rewrites the matching paints of an SVG document: presentation attributes,
// style attributes and the text of style elements, with the black fill that
// SVG gives a shape without paint. A document that does not parse, or in
// which nothing matches, comes back unchanged.
QByteArray recolourSvgPaints(const QByteArray& markup, const QList<SvgPaintChange>& changes);
