#pragma once

#include "skinelementabstractrectangle.h"

// A box with rounded corners; the base of text, external, map, PDF and seek bar elements.
class SkinElementRectangle : public SkinElementAbstractRectangle
{
    Q_OBJECT
public:
    explicit SkinElementRectangle(QSharedPointer<Skin> skin);
    SkinElementRectangle(const SkinElementRectangle& other) = default;

    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    void setBorderRadiusSplitValueList(const QList<int>& values) { borderRadiusSplitValues = values; }

    int borderRadius = 0;
    bool splitBorderRadius = false;
    QList<int> borderRadiusSplitValues{-1, -1, -1, -1};
};
