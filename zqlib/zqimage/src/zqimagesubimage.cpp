// Cut-outs of an image.
#include "zqimage.h"

#include <cstring>

QSharedPointer<ZqImage> ZqImage::getSubImage(int x, int y, unsigned w, unsigned h, ZqColor fill)
{
    const int sw = width();
    const int sh = height();
    qint64 copyW = w;
    if (unsigned(x) + w > unsigned(sw))
        copyW = qint64(sw) - x;
    qint64 copyH = h;
    if (unsigned(y) + h > unsigned(sh))
        copyH = qint64(sh) - y;
    const qint64 dx = std::max(0, -x);
    const qint64 dy = std::max(0, -y);
    const int sx = std::max(0, x);
    const int sy = std::max(0, y);
    qint64 n = dx < qint64(w) ? copyW + std::min(x, 0) : 0;
    qint64 m = dy < qint64(h) ? copyH + std::min(y, 0) : 0;
    // Never past the source nor the result.
    n = std::min({n, qint64(sw) - sx, qint64(w) - dx});
    m = std::min({m, qint64(sh) - sy, qint64(h) - dy});

    QSharedPointer<ZqImage> result = createSameKind(this);
    // init tells whether the result holds pixels: a tiled result hands out no
    // address before its tile is locked, so data(0, 0) cannot tell.
    const bool allocated = result->init(int(w), int(h), format, fill);
    result->profileData = profileData;
    if (n <= 0 || m <= 0 || !allocated)
        return result;
    const size_t pixelBytes = 4u * size_t(format);
    for (qint64 r = 0; r < m; ++r) {
        const int srow = int(sy + r);
        const int drow = int(dy + r);
        lockRow(srow);
        result->lockRow(drow);
        int scol = sx;
        int dcol = int(dx);
        qint64 left = n;
        while (left > 0) {
            const int run = int(std::min<qint64>({512 - (scol & 511), 512 - (dcol & 511), left}));
            const uchar* s = data(unsigned(scol), unsigned(srow), false);
            uchar* d = result->data(unsigned(dcol), unsigned(drow), true);
            if (s && d)
                std::memcpy(d, s, size_t(run) * pixelBytes);
            scol += run;
            dcol += run;
            left -= run;
        }
        result->unlockRow(drow);
        unlockRow(srow);
    }
    return result;
}
