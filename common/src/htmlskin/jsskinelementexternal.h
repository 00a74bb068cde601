#pragma once

#include "htmlskin/jsskinelement.h"

// External content (a web page or picture by address) shown in the element.
class JsSkinElementExternal : public JsSkinElement
{
public:
    using JsSkinElement::JsSkinElement;
    ~JsSkinElementExternal() override;

    QStringList getInitCode() override;
};
