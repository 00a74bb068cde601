#pragma once

// Decoders of the compressions that image files share (TIFF strips and tiles,
// Photoshop channel rows), written for parallel use on raw bytes read outside
// the codec libraries. Every decoder stops at its output limit.

#include <QByteArray>

// PackBits: decodes sourceLength bytes into at most destinationLength bytes;
// returns the number of bytes written.
int unpack(unsigned char* source, unsigned char* destination, int sourceLength, int destinationLength);

// TIFF LZW (most significant bit first, early code-width change); writes at
// most limit bytes and returns the number written.
int decode_lzw(const QByteArray& data, unsigned char* out, int limit);

// One zlib inflation of a whole buffer; the number of bytes produced.
unsigned long decompressZlib(const char* src, unsigned long srcLength, char* dst, unsigned long dstLength);
