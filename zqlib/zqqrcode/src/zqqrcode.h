#pragma once

#include <QImage>
#include <QString>

// QR code of a text (error correction level medium), as an image or as text.
class ZqQrCode
{
public:
    // One pixel per module, 1-bit (index 0 black, 1 white), with a light border
    // of two modules; callers scale it. Null when the text is too long to encode.
    static QImage getTextImage(const QString& text);
    // Rows of dark and light block characters, each row ending in a line feed.
    static QString getTextUnicode(const QString& text);
};
