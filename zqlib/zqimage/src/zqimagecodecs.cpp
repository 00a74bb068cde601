#include "zqimagecodecs.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>

int unpack(unsigned char* source, unsigned char* destination, int sourceLength, int destinationLength)
{
    if (sourceLength <= 0 || destinationLength <= 0)
        return 0;
    int in = 0;
    int out = 0;
    while (in < sourceLength && out < destinationLength) {
        const int header = static_cast<signed char>(source[in++]);
        if (header >= 0) {
            const int n = std::min({header + 1, sourceLength - in, destinationLength - out});
            std::memcpy(destination + out, source + in, size_t(n));
            in += header + 1;
            out += n;
        } else if (header != -128) {
            if (in >= sourceLength)
                break;
            const int n = std::min(1 - header, destinationLength - out);
            std::memset(destination + out, source[in++], size_t(n));
            out += n;
        }
    }
    return out;
}

namespace {
struct LzwEntry
{
    qint32 prefix;
    qint32 length;
    qint32 at; // where the output already holds all but the last byte of the string
    quint8 first;
    quint8 last;
};
} // namespace

int decode_lzw(const QByteArray& data, unsigned char* out, int limit)
{
    LzwEntry table[4096];
    for (int i = 0; i < 256; ++i)
        table[i] = {-1, 1, 0, quint8(i), quint8(i)};
    int nextCode = 258;
    int previous = -1;
    int previousAt = 0;
    // Set when the table ran full and started over without a clear code: codes are then
    // redefined while others still lead to them, so strings are followed code by code.
    bool reused = false;
    int width = 9;
    int written = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(data.constData());
    const qint64 totalBits = qint64(data.size()) * 8;
    qint64 bitPos = 0;
    for (;;) {
        // A code that would reach the last bit of the input is not used.
        if (bitPos + width >= totalBits)
            break;
        // Most significant bit first; a code of up to 12 bits spans at most three bytes.
        const qint64 at = bitPos >> 3;
        quint32 window = quint32(in[at]) << 16;
        if (at + 1 < data.size())
            window |= quint32(in[at + 1]) << 8;
        if (at + 2 < data.size())
            window |= quint32(in[at + 2]);
        const int code = int((window >> (24 - int(bitPos & 7) - width)) & ((1u << width) - 1));
        bitPos += width;
        if (code == 256) {
            nextCode = 258;
            previous = -1;
            width = 9;
            reused = false;
            continue;
        }
        if (code == 257 || code > nextCode)
            break;
        if (previous >= 0) {
            const int n = nextCode;
            if (n >= 4096)
                break;
            LzwEntry& e = table[n];
            e.prefix = previous;
            e.length = table[previous].length + 1;
            e.at = previousAt;
            e.first = table[previous].first;
            e.last = code == n ? table[previous].first : table[code].first;
            if (n + 2 >= (1 << width)) {
                if (width < 12) {
                    ++width;
                    nextCode = n + 1;
                } else {
                    nextCode = 258;
                    width = 9;
                    reused = true;
                }
            } else {
                nextCode = n + 1;
            }
        } else if (code >= 258) {
            // No string can be defined before the first code after a clear.
            break;
        }
        const int length = table[code].length;
        if (qint64(written) + length > limit)
            break;
        if (code < 256) {
            out[written] = quint8(code);
        } else if (!reused) {
            // The string is the previous code's string as written earlier, plus its last byte.
            const LzwEntry& e = table[code];
            std::memcpy(out + written, out + e.at, size_t(length - 1));
            out[written + length - 1] = e.last;
        } else {
            int c = code;
            for (int i = length - 1; i >= 0 && c >= 0; --i) {
                out[written + i] = table[c].last;
                c = table[c].prefix;
            }
        }
        previousAt = written;
        written += length;
        previous = code;
    }
    return written;
}

unsigned long decompressZlib(const char* src, unsigned long srcLength, char* dst, unsigned long dstLength)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    if (inflateInit(&stream) != Z_OK)
        return 0;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(src));
    stream.avail_in = uInt(std::min<unsigned long>(srcLength, UINT_MAX));
    stream.next_out = reinterpret_cast<Bytef*>(dst);
    stream.avail_out = uInt(std::min<unsigned long>(dstLength, UINT_MAX));
    inflate(&stream, Z_FINISH);
    const unsigned long produced = stream.total_out;
    inflateEnd(&stream);
    return produced;
}
