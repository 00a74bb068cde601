#pragma once

#include "skinconfigfile/skinconfigmaps.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class VsrConfigSkinExternalizedColor;

// A colour that each output may replace: every sub-colour names a colour
// category and the ids of the elements whose colour of that category follows it.
class SkinExternalizedColor
{
public:
    using SubColor = QPair<QColor, QPair<SkinColorCategory, QStringList>>;

    void save(VsrConfigSkinExternalizedColor* node) const;
    void load(VsrConfigSkinExternalizedColor* node);

    QString title;
    bool withAlpha = false;
    QList<SubColor> subColors;
};
