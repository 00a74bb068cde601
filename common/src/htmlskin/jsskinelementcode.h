#pragma once

#include "htmlskin/jsskinelementresizable.h"

// A code element: the author's script runs once per scope instance after every
// element of the scope exists, with the element's custom property values at hand
// in me._<id>.zqproperties and its div in el.
class JsSkinElementCode : public JsSkinElementResizable
{
public:
    using JsSkinElementResizable::JsSkinElementResizable;
    ~JsSkinElementCode() override;

    QStringList getInitCreateCode() override;
    QMap<QString, QString> getCssProperties() override;
    // The property object and the script; hands the element's embedded files to
    // the output as a side effect.
    QStringList getLateInitCode() override;
};
