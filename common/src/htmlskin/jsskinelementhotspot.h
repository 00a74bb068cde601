#pragma once

#include "htmlskin/jsskinelement.h"

// The root of a hotspot template: tells its elements the node its hotspot leads to.
class JsSkinElementHotspot : public JsSkinElement
{
public:
    using JsSkinElement::JsSkinElement;
    ~JsSkinElementHotspot() override;

    QStringList getNodeIdCode() override;
};
