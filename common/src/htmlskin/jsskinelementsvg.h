#pragma once

#include "htmlskin/jsskinelementresizable.h"

#include <QByteArray>

// An SVG element: one img per document (normal, over, active), inlined when small
// and written beside the script otherwise, switched by the pointer hooks.
class JsSkinElementSvg : public JsSkinElementResizable
{
public:
    using JsSkinElementResizable::JsSkinElementResizable;
    ~JsSkinElementSvg() override;

    QStringList getInitCreateCode() override;
    void getEvents() override;
    // Lines that set the src of the img with the suffix (0, 'o' or 'a').
    void addImageSrc(QStringList& lines, const QByteArray& svg, char suffix);
};
