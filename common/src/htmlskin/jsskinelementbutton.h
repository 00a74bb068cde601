#pragma once

#include "htmlskin/jsskinelementimage.h"

// A button: an image element whose img switches to the over picture while the
// pointer is on it and to the active picture while it is pressed.
class JsSkinElementButton : public JsSkinElementImage
{
public:
    using JsSkinElementImage::JsSkinElementImage;
    ~JsSkinElementButton() override;

    QStringList getInitCreateCode() override;
    void getEvents() override;

private:
    bool hasPicture(int index) const;
};
