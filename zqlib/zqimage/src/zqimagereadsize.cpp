#include "zqimagereadsize.h"

#include <QCoreApplication>

#include "zqimage.h"

QString imageSizeRefusal(ZqImage* image, int width, int height, const QString& otherSize)
{
    if (image->width() != 0)
        return otherSize;
    return QCoreApplication::translate(
               "ZqImageReaderWriter",
               "An image of %L1 × %L2 pixels cannot be made: it is too large or there is not enough memory.")
        .arg(width)
        .arg(height);
}
