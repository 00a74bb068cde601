#pragma once

#include "htmlskin/jsskinelementresizable.h"

// A Lottie animation played by the lottie-web library that the page loads; the
// animation document is written as a file beside the script.
class JsSkinElementLottie : public JsSkinElementResizable
{
public:
    using JsSkinElementResizable::JsSkinElementResizable;
    ~JsSkinElementLottie() override;

    QStringList getInitCreateCode() override;
    QMap<QString, QString> getCssProperties() override;
    // The hover behaviour, set up once every element of the scope exists.
    QStringList getLateInitCode() override;
    void getEvents() override;
};
