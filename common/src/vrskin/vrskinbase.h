#pragma once

#include "htmlskin/javascriptskinbase.h"

class SkinElementCloner;
class SkinElementHotspot;
class VrSkinElement;

// A code scope of the VR skin script: the elements that exist once (the main scope)
// or, in the subclasses, a class per hotspot template, cloner or clone parent. Its
// walk attaches each element's three.js object to its parent's.
class VrSkinBase : public JavaScriptSkinBase
{
public:
    explicit VrSkinBase(JavaScriptSkin* owner);
    ~VrSkinBase() override;

    QStringList getCode() override;
    void getJavaScript(QSharedPointer<SkinElement> element, QSharedPointer<SkinElement> top, bool isTop, int order) override;
    void getModifier(QSharedPointer<SkinElement> element) override;
    VrSkinElement* getVrElement(QSharedPointer<SkinElement> element);
    QStringList setElementVisibilityLines(const QString& target, bool visible) const;
    QStringList setElementAlphaLines(QSharedPointer<SkinElement> element, double alpha, QString target) const;

protected:
    // "_init", "_lateinit", then one function per event key of the code map.
    QStringList classBody(bool inlineChangeNode);
    void attachTo(JavaScriptSkinBase* parent, SkinElement* element);
};

class VrSkinHotspot : public VrSkinBase
{
public:
    VrSkinHotspot(JavaScriptSkinBase* parent, SkinElementHotspot* hotspot);
    ~VrSkinHotspot() override;
    QStringList getCode() override;

    SkinElementHotspot* hotspot = nullptr;
};

class VrSkinCloneElement : public VrSkinBase
{
public:
    VrSkinCloneElement(JavaScriptSkinBase* parent, SkinElementCloner* cloner);
    ~VrSkinCloneElement() override;
    QStringList getCode() override;

    SkinElementCloner* cloner = nullptr;
};

class VrSkinCloneParent : public VrSkinBase
{
public:
    VrSkinCloneParent(JavaScriptSkinBase* parent, SkinElement* element);
    ~VrSkinCloneParent() override;
    QStringList getCode() override;
};
