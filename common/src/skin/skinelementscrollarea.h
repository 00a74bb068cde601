#pragma once

#include "skinelementabstractrectangle.h"

// A bordered box whose children lie on a scrolled content plane.
class SkinElementScrollarea : public SkinElementAbstractRectangle
{
    Q_OBJECT
public:
    explicit SkinElementScrollarea(QSharedPointer<Skin> skin);
    SkinElementScrollarea(const SkinElementScrollarea& other) = default;

    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    SkinElementType elementType() const override { return ElementTypeScrollarea; }

    float getAutoMinX() const;
    float getAutoMinY() const;
    float getAutoMaxX() const;
    float getAutoMaxY() const;
    float getAutoWidth() const { return getAutoMaxX() - getAutoMinX(); }
    float getAutoHeight() const { return getAutoMaxY() - getAutoMinY(); }

    float innerWidth = 0;
    float innerHeight = 0;
    QString innerWidthCss;
    QString innerHeightCss;
    SkinElementUnit innerWidthUnit = ElementUnitAuto;
    SkinElementUnit innerHeightUnit = ElementUnitAuto;
    int alignment = 0;
    SkinElementScrollbar horScrollbar = ElementScrollbarAuto;
    SkinElementScrollbar vertScrollbar = ElementScrollbarAuto;
    QColor scrollbarForeground = QColor(Qt::lightGray);
    QColor scrollbarBackground = QColor(Qt::darkGray);
    QColor scrollbarsCorner = QColor(Qt::white);
    int scrollbarsWidth = 15;

private:
    // Descendants measured for the automatic extent; nested scroll areas are not entered.
    QList<SkinElement*> measuredDescendants() const;
};
