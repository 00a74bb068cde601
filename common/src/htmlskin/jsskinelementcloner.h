#pragma once

#include "htmlskin/jsskinelementresizable.h"

// A cloner: one instance of its class per item of its source.
class JsSkinElementCloner : public JsSkinElementResizable
{
public:
    using JsSkinElementResizable::JsSkinElementResizable;
    ~JsSkinElementCloner() override;

    QStringList getInitCreateCode() override;
    QStringList getLateInitCode() override;
    QStringList getLoadedCode() override;
};
