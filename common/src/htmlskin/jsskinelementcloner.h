#pragma once

#include "htmlskin/jsskinelement.h"

// A cloner: one instance of its class per item of its source.
class JsSkinElementCloner : public JsSkinElement
{
public:
    using JsSkinElement::JsSkinElement;
    ~JsSkinElementCloner() override;

    QStringList getInitCode() override;
    QStringList getLateInitCode() override;
    QStringList getLoadedCode() override;
};
