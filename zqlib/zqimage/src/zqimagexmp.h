#pragma once

#include <QByteArray>

class ZqImage;

// The XMP coder of one metadata record. The packet parser and writer come with
// the image format readers; until then no packet is understood.
class ZqImageXmp
{
public:
    ZqImageXmp();
    virtual ~ZqImageXmp();

    // Reads the packet into the image's metadata record; false when it cannot be parsed.
    virtual bool decode(const QByteArray& packet, ZqImage* image);
    // The record's fields written into base (a new packet when base is empty).
    virtual QByteArray encode(const QByteArray& base, ZqImage* image);
};
