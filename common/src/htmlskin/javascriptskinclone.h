#pragma once

#include "htmlskin/javascriptskinbase.h"

class SkinElementCloner;

// The scope of one cloner: a script class built once per item of the cloner's source.
class JavaScriptSkinCloneElement : public JavaScriptSkinBase
{
public:
    JavaScriptSkinCloneElement(JavaScriptSkinBase* parent, SkinElementCloner* cloner);
    ~JavaScriptSkinCloneElement() override;
    QStringList getCode() override;

    SkinElementCloner* cloner = nullptr;
};

// The scope of an element that node markers or map pins create as their clone.
class JavaScriptSkinCloneParent : public JavaScriptSkinBase
{
public:
    JavaScriptSkinCloneParent(JavaScriptSkinBase* parent, SkinElement* element);
    ~JavaScriptSkinCloneParent() override;
    QStringList getCode() override;
};
