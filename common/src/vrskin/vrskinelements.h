#pragma once

#include "vrskin/vrskinelement.h"

class SkinText;

// The generator of the VR element kind that fits the element, tested subclass first.
QSharedPointer<JsSkinElement> vrElementGenerator(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element, bool preview);

// Elements with a size: placed, scaled and sized from their layout. Its own kind
// (and any kind without geometry) is an empty group.
class VrSkinElementResizable : public VrSkinElement
{
public:
    using VrSkinElement::VrSkinElement;
    QStringList getInitCreateCode() override;
    // Placement, size and corner records, then the common creation code.
    QStringList getResizableInitCreateCode();
    QStringList addCreateGeometryInitCode();
    QStringList getImageGeometryCreateCode();
    QStringList getRoundedRectGeometryCreateCode();
    static QStringList getRoundedRectInnerShape(const QString& shapeName);
    // A textured mesh whose createGeometry builds the plane or rounded shape.
    QStringList texturedMeshCode(const QString& textureExpression);
};

class VrSkinElementContainer : public VrSkinElementResizable
{
public:
    using VrSkinElementResizable::VrSkinElementResizable;
};

class VrSkinElementAbstractRectangle : public VrSkinElementResizable
{
public:
    using VrSkinElementResizable::VrSkinElementResizable;
};

// A coloured mesh with background and border colours and their alphas.
class VrSkinElementRectangle : public VrSkinElementAbstractRectangle
{
public:
    using VrSkinElementAbstractRectangle::VrSkinElementAbstractRectangle;
    QStringList getInitCreateCode() override;

protected:
    bool ownOpacitySetter() const override { return true; }
    // textured: the text variant, always a mesh, fading its text texture too.
    QStringList rectangleCode(bool textured);
    QStringList getRectBorderCreateCode();
};

// HTML painted through the player's rasteriser into a canvas texture on the rectangle:
// padding, ellipsis and wrapping by the text div's styles, automatic size by rebuilding
// the geometry, and a paged scroll bar when the text is taller than the element.
class VrSkinElementText : public VrSkinElementRectangle
{
public:
    using VrSkinElementRectangle::VrSkinElementRectangle;
    QStringList getInitCreateCode() override;
    void getEvents() override;
    bool getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                                QStringList& body) override;
    // zqUpdateText on prefix's userData: evaluates the text and lays it out again when it changed.
    static QStringList updateTextFunction(const QString& prefix, const SkinText& value);

private:
    QStringList scrollBarCode();
    QSharedPointer<SkinText> text;
};

class VrSkinElementImage : public VrSkinElementResizable
{
public:
    using VrSkinElementResizable::VrSkinElementResizable;
    QStringList getInitCreateCode() override;
    bool generateImages(QSharedPointer<ZqProgress> progress) override;

protected:
    QString imageName(const QString& suffix) const;
    // A textured mesh with normal, over and active materials switched by the pointer.
    QStringList getImageTextureLines();
    bool hasState(int index) const;
};

class VrSkinElementButton : public VrSkinElementImage
{
public:
    using VrSkinElementImage::VrSkinElementImage;
    QStringList getInitCreateCode() override;

protected:
    bool ownOpacitySetter() const override { return true; }
};

class VrSkinElementSvg : public VrSkinElementImage
{
public:
    using VrSkinElementImage::VrSkinElementImage;
    QStringList getInitCreateCode() override;
    bool generateImages(QSharedPointer<ZqProgress> progress) override;

protected:
    bool ownOpacitySetter() const override { return true; }
};

// The image of the node the element stands for: the current node, a cloner's or a marker's.
class VrSkinElementNodeImage : public VrSkinElementImage
{
public:
    using VrSkinElementImage::VrSkinElementImage;
    QStringList getInitCreateCode() override;
    QStringList getNodeIdCode() override;
    QStringList getIsActiveCode() override;
    bool generateImages(QSharedPointer<ZqProgress>) override { return true; }
};

// Builds one instance of its cloner class per node or table row, on a grid of rows and
// columns; single rows and columns show one page of items at a time.
class VrSkinElementCloner : public VrSkinElementResizable
{
public:
    using VrSkinElementResizable::VrSkinElementResizable;
    QStringList getInitCreateCode() override;
    void getEvents() override;
    // A value is a comma-separated tag list, the cloner's new filter.
    bool getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                                QStringList& body) override;

private:
    // zqUpdate(filter): lays the instances out on the grid the direction and repeat give.
    QStringList updateFunctionCode();
};

// A node marker: its normal and active appearances follow the current node.
class VrSkinElementMarker : public VrSkinElement
{
public:
    using VrSkinElement::VrSkinElement;
    QStringList getInitCreateCode() override;
    QStringList getLateInitCode() override;
    QStringList getIsActiveCode() override;
    QStringList getNodeIdCode() override;

protected:
    bool ownOpacitySetter() const override { return true; }
};

class VrSkinElementHotspot : public VrSkinElement
{
public:
    using VrSkinElement::VrSkinElement;
    QStringList getInitCreateCode() override;
    QStringList getNodeIdCode() override;

protected:
    bool ownOpacitySetter() const override { return true; }
};

// An invisible element whose active state follows elapsed time.
class VrSkinElementTimer : public VrSkinElement
{
public:
    using VrSkinElement::VrSkinElement;
    QStringList getInitCreateCode() override;
    QStringList getLoadedCode() override;
    QStringList getIsActiveCode() override;
    void getActivationEvents() override {}
    bool getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                                QStringList& body) override;

protected:
    bool ownOpacitySetter() const override { return true; }
};

// A mesh of a simple geometry, or a model file loaded by the player, placed by its own 3D transform.
class VrSkinElementModel : public VrSkinElement
{
public:
    using VrSkinElement::VrSkinElement;
    QStringList getInitCreateCode() override;
    QStringList getLateInitCode() override;

private:
    // Where the output writes the model file, relative to the skin.
    QString modelFileName() const;
};

// The author's script, run at late initialisation with its exposed properties.
class VrSkinElementCode : public VrSkinElementResizable
{
public:
    using VrSkinElementResizable::VrSkinElementResizable;
    QStringList getInitCreateCode() override;
    QStringList getLateInitCode() override;
};

// A plane whose material becomes a video texture once a source is given.
class VrSkinElementVideo : public VrSkinElementResizable
{
public:
    using VrSkinElementResizable::VrSkinElementResizable;
    QStringList getInitCreateCode() override;
    QStringList getIsActiveCode() override;
    void getEvents() override;
    void getActivationEvents() override {}
    bool getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                                QStringList& body) override;

private:
    bool streamed() const;
    QString source;
};

// A picture loaded from an address (or a placeholder expression) onto a textured plane.
class VrSkinElementExternal : public VrSkinElementRectangle
{
public:
    using VrSkinElementRectangle::VrSkinElementRectangle;
    QStringList getInitCreateCode() override;
    bool getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                                QStringList& body) override;
};

// Kinds VR shows as an empty placeholder group of their size.
class VrSkinElementPlaceholder : public VrSkinElementResizable
{
public:
    using VrSkinElementResizable::VrSkinElementResizable;
};
