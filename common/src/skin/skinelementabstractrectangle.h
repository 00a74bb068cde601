#pragma once

#include "skinelementresizable.h"

// A resizable box with a border and a background.
class SkinElementAbstractRectangle : public SkinElementResizable
{
    Q_OBJECT
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor)
public:
    explicit SkinElementAbstractRectangle(QSharedPointer<Skin> skin);
    SkinElementAbstractRectangle(const SkinElementAbstractRectangle& other);

    int borderWidth() const override { return m_borderWidth; }
    int borderWidthLeft() const override { return splitBorderWidth ? borderWidthSplitValues.value(3) : m_borderWidth; }
    int borderWidthRight() const override { return splitBorderWidth ? borderWidthSplitValues.value(1) : m_borderWidth; }
    int borderWidthTop() const override { return splitBorderWidth ? borderWidthSplitValues.value(0) : m_borderWidth; }
    int borderWidthBottom() const override { return splitBorderWidth ? borderWidthSplitValues.value(2) : m_borderWidth; }
    int borderWidthHorCombined() const override;
    int borderWidthVertCombined() const override;
    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    QRect selectRect(bool flag) override;
    SkinElementType elementType() const override { return ElementTypeRectangle; }

    bool borderTransparent() const;
    void setBorderWidthSplitValueList(const QList<int>& values) { borderWidthSplitValues = values; }
    void setBorderColorSplitValueList(const QList<QColor>& values) { borderColorSplitValues = values; }

    int m_borderWidth = 1;
    bool splitBorderWidth = false;
    QList<int> borderWidthSplitValues{-1, -1, -1, -1};
    QColor borderColor = QColor(0, 0, 0);
    bool splitBorderColor = false;
    QList<QColor> borderColorSplitValues{QColor(), QColor(), QColor(), QColor()};
    QColor backgroundColor = QColor(255, 255, 255);
    bool backgroundEnabled = true;
};
