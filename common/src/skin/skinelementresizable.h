#pragma once

#include "skinelement.h"

// Base of every element kind with a size of its own.
class SkinElementResizable : public SkinElement
{
    Q_OBJECT
public:
    explicit SkinElementResizable(QSharedPointer<Skin> skin);
    SkinElementResizable(const SkinElementResizable& other);

    float w() const override;
    float h() const override;
    float wInPercent() const override;
    float hInPercent() const override;
    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    SkinElementType elementType() const override { return ElementTypeResizeable; }

    // Sizes of 5 or less are refused unless forced.
    void setW(float value, bool force);
    void setH(float value, bool force);
    void setWInPixel(int px);
    void setHInPixel(int px);
    void setRect(QRectF r);

    float width = 100;
    QString widthCSS;
    SkinElementUnit wUnit = ElementUnitPixels;
    bool useWidthCSS = false;
    float height = 20;
    QString heightCSS;
    SkinElementUnit hUnit = ElementUnitPixels;
    bool useHeightCSS = false;
    int imageBorderRadius = 0;
    bool splitImageBorderRadius = false;
    QList<int> imageBorderRadiusSplitValues{-1, -1, -1, -1};
    bool mask = false;
};
