#pragma once

#include "htmlskin/jsskinelementresizable.h"

// External content (a web page or picture by address) shown in the element.
class JsSkinElementExternal : public JsSkinElementRectangle
{
public:
    using JsSkinElementRectangle::JsSkinElementRectangle;
    ~JsSkinElementExternal() override;

    QStringList getInitCreateCode() override;
};
