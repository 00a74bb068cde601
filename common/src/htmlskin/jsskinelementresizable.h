#pragma once

#include "htmlskin/jsskinelement.h"

#include <QByteArray>

class ZqSkinImage;
class SkinElementResizable;

// Elements with a size of their own: width and height in pixels, percent or raw
// CSS, clipping of children and the corner radii of their image.
class JsSkinElementResizable : public JsSkinElement
{
public:
    using JsSkinElement::JsSkinElement;
    ~JsSkinElementResizable() override;

    QMap<QString, QString> getCssProperties() override;
    QString getWidthCSSFormatted() override;
    QString getHeightCSSFormatted() override;
    QStringList getImageBorderCss() const;
    SkinElementResizable* resizable() const;
};

// A plain container: optionally filling the safe area of the device, and holding
// presses back from the panorama unless permeable.
class JsSkinElementContainer : public JsSkinElementResizable
{
public:
    using JsSkinElementResizable::JsSkinElementResizable;
    ~JsSkinElementContainer() override;

    QMap<QString, QString> getCssProperties() override;
    QStringList getInitCreateCode() override;
};

// Background, borders per side and, for rectangles, corner radii.
class JsSkinElementAbstractRectangle : public JsSkinElementResizable
{
public:
    using JsSkinElementResizable::JsSkinElementResizable;
    ~JsSkinElementAbstractRectangle() override;

    QMap<QString, QString> getCssProperties() override;
    int getBorder() const override;
    virtual QMap<QString, QString> getRectangleCssProperties();
    QStringList getRectCss();
};

class JsSkinElementRectangle : public JsSkinElementAbstractRectangle
{
public:
    using JsSkinElementAbstractRectangle::JsSkinElementAbstractRectangle;
    ~JsSkinElementRectangle() override;

    QMap<QString, QString> getRectangleCssProperties() override;
};

// A scroll area: its children live in a content layer of their own.
class JsSkinElementScrollarea : public JsSkinElementAbstractRectangle
{
public:
    using JsSkinElementAbstractRectangle::JsSkinElementAbstractRectangle;
    ~JsSkinElementScrollarea() override;

    QStringList getInitCreateCode() override;
    QMap<QString, QString> getCssProperties() override;
    QStringList getLoadedCode() override;
    // Measures the content and lays out the bars whenever the element is laid out.
    void getEvents() override;
    // Placement and size of the content layer that holds the children.
    QMap<QString, QString> getContentCssProperties();
    // The decaying scroll after a bar's handle or the content is let go.
    void addInertiaXCode(QStringList& lines);
    void addInertiaYCode(QStringList& lines);
    // Dragging the content layer itself, with the inertia after release.
    void addContentDragCode(QStringList& lines);

private:
    // One bar: track, handle and their drag, paging and wheel handlers.
    void addBarCode(QStringList& lines, bool vertical);
    QStringList sizeUpdateCode();
};
