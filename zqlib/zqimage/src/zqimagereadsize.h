#pragma once

#include <QString>

class ZqImage;

// The message for a file whose size initImage refused: an image without a size
// could not be made at all, a sized one has another size or channel width
// (otherSize, worded by the format).
QString imageSizeRefusal(ZqImage* image, int width, int height, const QString& otherSize);
