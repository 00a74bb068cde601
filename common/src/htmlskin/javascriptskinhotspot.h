#pragma once

#include "htmlskin/javascriptskinbase.h"

class SkinElementHotspot;

// The scope of one hotspot template: a script class built once per player hotspot.
class JavaScriptSkinHotspot : public JavaScriptSkinBase
{
public:
    JavaScriptSkinHotspot(JavaScriptSkinBase* parent, SkinElementHotspot* hotspot);
    ~JavaScriptSkinHotspot() override;
    QStringList getCode() override;

    SkinElementHotspot* hotspot = nullptr;
};
