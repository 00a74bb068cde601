#pragma once

#include "htmlskin/jsskinelementresizable.h"

#include <QSize>

class SkinElementImage;

// An image element: an img inside the element's div whose picture travels inline
// as a data URL when small and as a file beside the script otherwise.
class JsSkinElementImage : public JsSkinElementResizable
{
public:
    using JsSkinElementResizable::JsSkinElementResizable;
    ~JsSkinElementImage() override;

    QStringList getInitCreateCode() override;
    // The pixel size of the element's picture.
    virtual QSize getImageSize();
    // Lines that leave the source of picture number index in "hs", registering the
    // file when it is too large to inline; baseName has no extension.
    void getImageCode(const QString& baseName, QStringList& lines, int index);
    SkinElementImage* imageElement() const;
    // The style line of a picture child filling its element, out of pointer events,
    // with the element's inner CSS; hidden for pictures shown on demand.
    static QString pictureStyleLine(QString innerCss, bool hidden);

protected:
    // The img child's style, drag guard, attachment and alternative text, shared
    // with the node image; watched marks the img for the player's loading check.
    void appendImageTail(QStringList& lines, bool watched);
    // The image folder of the scope, a slash and the element's uid.
    QString imageBaseName() const;
};
