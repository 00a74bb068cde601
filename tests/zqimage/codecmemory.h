#pragma once
// Writing and reading an image through one codec in memory, the step around every
// round trip of the format tests.

#include <QBuffer>
#include <QByteArray>
#include <QString>

class ZqImage;

namespace CodecMemory {

// The bytes a new Codec(image, arguments...) writes; empty when the save fails, with
// the codec's error text in `error` when one is given.
template <class Codec, class... Arguments>
QByteArray encode(ZqImage* image, QString* error, Arguments... arguments)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Codec writer(image, arguments...);
    const bool ok = writer.save(&buffer, nullptr);
    if (error)
        *error = writer.errorString();
    return ok ? bytes : QByteArray();
}

// Reads `bytes` into the image with a new Codec(image, arguments...).
template <class Codec, class... Arguments>
bool decode(QByteArray bytes, ZqImage* image, QString* error, Arguments... arguments)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Codec reader(image, arguments...);
    const bool ok = reader.load(&buffer, nullptr);
    if (error)
        *error = reader.errorString();
    return ok;
}

} // namespace CodecMemory
