#include "panoremap/vsrpanorama.h"

#include <QDebug>

namespace {
// Cell orientations as (turn, mirror) of the image core's copies.
constexpr bool U = false;
struct Orientation
{
    bool turn;
    bool mirror;
};
constexpr Orientation upright{U, U};
constexpr Orientation turned{true, false};
constexpr Orientation mirrored{false, true};
constexpr Orientation flipped{true, true};

struct Layout
{
    int columns;
    int rows;
    int cells[6][2];
    Orientation orientation[6];
};

const Layout hCross{4, 3, {{1, 1}, {2, 1}, {3, 1}, {0, 1}, {1, 0}, {1, 2}},
                    {upright, upright, upright, upright, upright, upright}};
const Layout vCross{3, 4, {{1, 1}, {2, 1}, {1, 3}, {0, 1}, {1, 0}, {1, 2}},
                    {upright, upright, turned, upright, upright, upright}};
const Layout hTee{4, 3, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 0}, {0, 2}},
                  {upright, upright, upright, upright, upright, upright}};
const Layout vTee{3, 4, {{1, 0}, {2, 0}, {1, 2}, {0, 0}, {1, 3}, {1, 1}},
                  {upright, upright, turned, upright, upright, upright}};
const Layout hStrip{6, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
                    {upright, upright, upright, upright, upright, upright}};
const Layout vStrip{1, 6, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}},
                    {upright, upright, upright, upright, upright, upright}};
const Layout stripVr{6, 1, {{5, 0}, {0, 0}, {4, 0}, {1, 0}, {2, 0}, {3, 0}},
                     {mirrored, mirrored, mirrored, mirrored, flipped, flipped}};

// The source is not checked by the image core's copy: a cell reaching outside
// the source is read through a sub-image, whose outside part stays transparent.
void copyCell(const QSharedPointer<ZqImage>& face, const QSharedPointer<ZqImage>& source, int x, int y, int s,
              Orientation o)
{
    if (!face || !source || s <= 0)
        return;
    if (x >= 0 && y >= 0 && x + s <= source->width() && y + s <= source->height()) {
        face->copyNewFrom(source, x, y, s, s, o.turn, o.mirror);
    } else {
        QSharedPointer<ZqImage> cell = source->getSubImage(x, y, unsigned(s), unsigned(s), ZqColor(0, 0, 0, 0));
        face->copyNewFrom(cell, 0, 0, s, s, o.turn, o.mirror);
    }
}

// Faces of one set: slots `first` to `first + 5`; cells offset by (ox, oy) face units.
void decodeLayout(QSharedPointer<ZqImage>* faces, int first, const QSharedPointer<ZqImage>& source,
                  const Layout& layout, int s, int ox, int oy)
{
    for (int k = 0; k < 6; ++k)
        copyCell(faces[first + k], source, (layout.cells[k][0] + ox) * s, (layout.cells[k][1] + oy) * s, s,
                 layout.orientation[k]);
}

void encodeLayout(QSharedPointer<ZqImage>* faces, int first, const QSharedPointer<ZqImage>& target,
                  const Layout& layout, int s, int ox, int oy)
{
    for (int k = 0; k < 6; ++k)
        target->insertImage((layout.cells[k][0] + ox) * s, (layout.cells[k][1] + oy) * s, faces[first + k],
                            layout.orientation[k].turn, layout.orientation[k].mirror);
}

bool initTarget(const QSharedPointer<ZqImage>& target, int width, int height, ZqImageFormat format)
{
    if (!target)
        return false;
    target->init(width, height, format, ZqColor(0, 0, 0, 0));
    return target->width() > 0 && target->height() > 0;
}

ZqColor toColor(const QColor& c)
{
    return ZqColor(float(c.redF()), float(c.greenF()), float(c.blueF()), float(c.alphaF()));
}
} // namespace

void VsrPanorama::decodeCube(ThumbnailType type, QSharedPointer<ZqImage> source)
{
    if (!source)
        return;
    switch (type) {
    case ThumbHorizontalCross: decodeHCross(source); break;
    case ThumbVerticalCross: decodeVCross(source); break;
    case ThumbHorizontalStrip:
    case ThumbStereoHorizontalStrip: decodeHStrip(source, stereoPairInOrder); break;
    case ThumbVerticalStrip:
    case ThumbStereoVerticalStrip: decodeVStrip(source, stereoPairInOrder); break;
    case ThumbVideoStrip:
    case Thumb3x2Strip: decode3x2(source, 0); break;
    case ThumbHorizontalTee: decodeHTee(source); break;
    case ThumbVerticalTee: decodeVTee(source); break;
    case ThumbCubeFaces: decode3x2(source, 10); break;
    case ThumbStripVr:
    case ThumbStereoStripVr: decodeStripVR(source, stereoPairInOrder); break;
    default: qCritical() << "Unsupported cube face type"; break;
    }
    for (auto& face : cubeFaces) {
        if (face && face->width() > 0 && face->height() > 0) {
            face->copyImageProfileData(source);
            face->copyMetaData(source);
        }
    }
}

void VsrPanorama::encodeCube(QSharedPointer<ZqImage> target, ThumbnailType type, QColor background)
{
    if (!target)
        return;
    switch (type) {
    case ThumbHorizontalCross: encodeHCross(target, background); break;
    case ThumbVerticalCross: encodeVCross(target, background); break;
    case ThumbVerticalStrip: encodeVStrip(target, stereoPairInOrder); break;
    case ThumbVideoStrip:
    case Thumb3x2Strip: encode3x2(target, 0); break;
    case ThumbHorizontalTee: encodeHTee(target, background); break;
    case ThumbVerticalTee: encodeVTee(target, background); break;
    case ThumbCubeFaces: encode3x2(target, 10); break;
    case ThumbStripVr:
    case ThumbStereoStripVr: encodeStripVR(target, stereoPairInOrder); break;
    default: encodeHStrip(target, stereoPairInOrder); break;
    }
    target->copyImageProfileData(cubeFaces[0]);
}

void VsrPanorama::decodeHCross(QSharedPointer<ZqImage> source)
{
    decodeLayout(cubeFaces, 0, source, hCross, source->width() / 4, 0, 0);
}

void VsrPanorama::decodeVCross(QSharedPointer<ZqImage> source)
{
    decodeLayout(cubeFaces, 0, source, vCross, source->width() / 3, 0, 0);
}

void VsrPanorama::decodeHTee(QSharedPointer<ZqImage> source)
{
    decodeLayout(cubeFaces, 0, source, hTee, source->width() / 4, 0, 0);
}

void VsrPanorama::decodeVTee(QSharedPointer<ZqImage> source)
{
    decodeLayout(cubeFaces, 0, source, vTee, source->width() / 3, 0, 0);
}

void VsrPanorama::decodeHStrip(QSharedPointer<ZqImage> source, bool pairInOrder)
{
    const int w = source->width();
    const int h = source->height();
    const int firstSet = pairInOrder ? 0 : 6;
    const int secondSet = pairInOrder ? 6 : 0;
    if (w >= 12 * h) {
        decodeLayout(cubeFaces, firstSet, source, hStrip, h, 0, 0);
        decodeLayout(cubeFaces, secondSet, source, hStrip, h, 6, 0);
        stereo = true;
    } else if (2 * w == 6 * h) {
        decodeLayout(cubeFaces, firstSet, source, hStrip, h / 2, 0, 0);
        decodeLayout(cubeFaces, secondSet, source, hStrip, h / 2, 0, 1);
        stereo = true;
    } else {
        decodeLayout(cubeFaces, 0, source, hStrip, h, 0, 0);
        stereo = false;
    }
}

void VsrPanorama::decodeVStrip(QSharedPointer<ZqImage> source, bool pairInOrder)
{
    const int w = source->width();
    const int h = source->height();
    const int firstSet = pairInOrder ? 0 : 6;
    const int secondSet = pairInOrder ? 6 : 0;
    if (h == 12 * w) {
        decodeLayout(cubeFaces, firstSet, source, vStrip, w, 0, 0);
        decodeLayout(cubeFaces, secondSet, source, vStrip, w, 0, 6);
        stereo = true;
    } else if (6 * w == 2 * h) {
        decodeLayout(cubeFaces, firstSet, source, vStrip, w / 2, 0, 0);
        decodeLayout(cubeFaces, secondSet, source, vStrip, w / 2, 1, 0);
        stereo = true;
    } else {
        decodeLayout(cubeFaces, 0, source, vStrip, w, 0, 0);
    }
}

void VsrPanorama::decodeStripVR(QSharedPointer<ZqImage> source, bool pairInOrder)
{
    const int s = source->height();
    if (source->width() >= 12 * s) {
        decodeLayout(cubeFaces, pairInOrder ? 0 : 6, source, stripVr, s, 0, 0);
        decodeLayout(cubeFaces, pairInOrder ? 6 : 0, source, stripVr, s, 6, 0);
        stereo = true;
    } else {
        decodeLayout(cubeFaces, 0, source, stripVr, s, 0, 0);
        stereo = false;
    }
}

void VsrPanorama::decode3x2(QSharedPointer<ZqImage> source, int gap)
{
    const int s = (source->width() - 2 * gap) / 3;
    const int d = s + gap;
    for (int k = 0; k < 6; ++k)
        copyCell(cubeFaces[k], source, (k % 3) * d, (k / 3) * d, s, upright);
}

void VsrPanorama::encodeHCross(QSharedPointer<ZqImage> target, QColor background)
{
    const int s = cubeFaces[0]->width();
    if (!initTarget(target, 4 * s, 3 * s, cubeFaces[0]->format))
        return;
    target->fill(toColor(background));
    encodeLayout(cubeFaces, 0, target, hCross, s, 0, 0);
}

void VsrPanorama::encodeVCross(QSharedPointer<ZqImage> target, QColor background)
{
    const int s = cubeFaces[0]->width();
    if (!initTarget(target, 3 * s, 4 * s, cubeFaces[0]->format))
        return;
    target->fill(toColor(background));
    encodeLayout(cubeFaces, 0, target, vCross, s, 0, 0);
}

void VsrPanorama::encodeHTee(QSharedPointer<ZqImage> target, QColor background)
{
    const int s = cubeFaces[0]->width();
    if (!initTarget(target, 4 * s, 3 * s, cubeFaces[0]->format))
        return;
    target->fill(toColor(background));
    encodeLayout(cubeFaces, 0, target, hTee, s, 0, 0);
}

void VsrPanorama::encodeVTee(QSharedPointer<ZqImage> target, QColor background)
{
    const int s = cubeFaces[0]->width();
    if (!initTarget(target, 3 * s, 4 * s, cubeFaces[0]->format))
        return;
    target->fill(toColor(background));
    encodeLayout(cubeFaces, 0, target, vTee, s, 0, 0);
}

void VsrPanorama::encodeHStrip(QSharedPointer<ZqImage> target, bool pairInOrder)
{
    const int s = cubeFaces[0]->width();
    if (!initTarget(target, (stereo ? 12 : 6) * s, s, cubeFaces[0]->format))
        return;
    if (stereo) {
        encodeLayout(cubeFaces, pairInOrder ? 0 : 6, target, hStrip, s, 0, 0);
        encodeLayout(cubeFaces, pairInOrder ? 6 : 0, target, hStrip, s, 6, 0);
    } else {
        encodeLayout(cubeFaces, 0, target, hStrip, s, 0, 0);
    }
}

void VsrPanorama::encodeVStrip(QSharedPointer<ZqImage> target, bool pairInOrder)
{
    const int s = cubeFaces[0]->width();
    if (!initTarget(target, (stereo ? 2 : 1) * s, 6 * s, cubeFaces[0]->format))
        return;
    if (stereo) {
        encodeLayout(cubeFaces, pairInOrder ? 0 : 6, target, vStrip, s, 0, 0);
        encodeLayout(cubeFaces, pairInOrder ? 6 : 0, target, vStrip, s, 1, 0);
    } else {
        encodeLayout(cubeFaces, 0, target, vStrip, s, 0, 0);
    }
}

void VsrPanorama::encodeStripVR(QSharedPointer<ZqImage> target, bool pairInOrder)
{
    const int s = cubeFaces[0]->width();
    if (!initTarget(target, (stereo ? 12 : 6) * s, s, cubeFaces[0]->format))
        return;
    if (stereo) {
        encodeLayout(cubeFaces, pairInOrder ? 0 : 6, target, stripVr, s, 0, 0);
        encodeLayout(cubeFaces, pairInOrder ? 6 : 0, target, stripVr, s, 6, 0);
    } else {
        encodeLayout(cubeFaces, 0, target, stripVr, s, 0, 0);
    }
}

void VsrPanorama::encode3x2(QSharedPointer<ZqImage> target, int gap)
{
    const int s = cubeFaces[0]->width();
    if (s <= 0 || !initTarget(target, 3 * s + 2 * gap, 2 * s + gap, cubeFaces[0]->format))
        return;
    if (gap != 0)
        target->fill(ZqColor(0, 0, 0, 0));
    const int d = s + gap;
    for (int k = 0; k < 6; ++k)
        target->insertImage((k % 3) * d, (k / 3) * d, cubeFaces[k], false, false);
}

void VsrPanorama::splitStereo(QSharedPointer<ZqImage> source, bool pairInOrder, int width, int height, int secondX,
                              int secondY)
{
    QSharedPointer<ZqImage> halves[2];
    for (int i = 0; i < 2; ++i) {
        QSharedPointer<ZqImage> half = newImage();
        half->init(width, height, source->format, ZqColor(0, 0, 0, 0));
        half->copyImageProfileData(source);
        half->copyMetaData(source);
        half->fileName = source->fileName;
        if (i == 0)
            half->insertImage(0, 0, source, false, false);
        else
            half->insertImage(secondX, secondY, source, false, false);
        half->buildPyramid(QSharedPointer<ZqProgress>());
        half->loadState = source->loadState;
        halves[i] = half;
    }
    image = pairInOrder ? halves[0] : halves[1];
    image2 = pairInOrder ? halves[1] : halves[0];
}

void VsrPanorama::decodeStereoEqui(QSharedPointer<ZqImage> source, bool pairInOrder)
{
    if (!source)
        return;
    const int w = source->width();
    const int h = source->height();
    if (w == h && w > 0) {
        const int q = w / 2;
        splitStereo(source, pairInOrder, 2 * q, q, 0, -q);
    } else if (w == 4 * h && w > 0) {
        const int q = w / 4;
        splitStereo(source, pairInOrder, 2 * q, q, -2 * q, 0);
    } else {
        splitStereo(source, pairInOrder, 0, 0, 0, 0);
    }
}

void VsrPanorama::decodeStereoVr180(QSharedPointer<ZqImage> source, bool pairInOrder)
{
    if (!source)
        return;
    const int half = source->width() / 2;
    splitStereo(source, pairInOrder, half, source->height(), -half, 0);
}

void VsrPanorama::encodeStereoEqui(QSharedPointer<ZqImage> target, bool pairInOrder)
{
    if (!target)
        return;
    const int w = image->width();
    target->init(w, w, image->format, ZqColor(0, 0, 0, 0));
    target->copyImageProfileData(image);
    target->copyMetaData(image);
    target->insertImage(0, 0, pairInOrder ? image : image2, false, false);
    target->insertImage(0, w / 2, pairInOrder ? image2 : image, false, false);
    target->buildPyramid(QSharedPointer<ZqProgress>());
    target->loadState = image->loadState;
}
