#pragma once

#include <QByteArray>
#include <QString>

class ZqImage;
struct _Xmp;

// The XMP coder of one metadata record: reads the panorama description
// (GPano), GPS data and descriptive texts of a packet into the image's
// metadata and writes them back, merged into a packet or into a new one.
class ZqImageXmp
{
public:
    // The first instance initialises the XMP toolkit for the process.
    ZqImageXmp();
    virtual ~ZqImageXmp();

    // Reads the packet into the image's metadata record; false when the toolkit
    // reports an error (fields taken before it keep their new values).
    virtual bool decode(const QByteArray& packet, ZqImage* image);
    // The record's fields written into base (a new packet when base is empty);
    // empty when the toolkit reports an error.
    virtual QByteArray encode(const QByteArray& base, ZqImage* image);

    // "48,30.5N", "48,30,30S" or "48/1 30/1 3000/100" to signed degrees.
    static double decodeGps(const QString& text, bool* ok);
    // "1234/10" or "12.5" to a number.
    static double decodeFract(const QString& text, bool* ok);
    // Signed degrees to "48,30.500000N".
    static QString formatGps(double degrees, bool latitude);

    // Writers on a parsed packet. Each leaves an absent property absent when
    // the text is empty.
    static void setPropertyValue(_Xmp* xmp, const char* ns, const char* name, const QString& value);
    static void setLangArrayValue(_Xmp* xmp, const char* ns, const char* name, const QString& value);
    static void setArrayValue(_Xmp* xmp, const char* ns, const char* name, const QString& value, quint32 form);
    static void removePropertyValue(_Xmp* xmp, const char* ns, const char* name);
};
