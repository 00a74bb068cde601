#pragma once

// The image tools for images of the image library; the Qt image forms are in
// zqimagetools.h of the foundation library.

#include "zqimage.h"
#include "zqimagetools.h"

#include <QPoint>

QImage convertToMac(ZqImage image);
// Surrounds the source by `border` pixels of repeated edge pixels at offset +
// border. Without a target the result is a new image of the grown size in the
// source's channel width (the offset must then be (0, 0)); a given target must
// hold the grown area. Null when the source is null or empty or the grown area
// does not fit the target.
QSharedPointer<ZqImage> imageGrowBorder(QSharedPointer<ZqImage> source, QSharedPointer<ZqImage> target, int border,
                                        QPoint offset);
QByteArray getImageWebP(QSharedPointer<ZqImage> image, int quality);
// JPEG bytes through the image library's JPEG writer (the image's own save
// options may override the quality); empty for a null or empty image or a failure.
QByteArray getImageJpeg(QSharedPointer<ZqImage> image, int quality);
// PNG bytes through the image library's PNG writer; empty for a null or empty image.
QByteArray getImagePNG(QSharedPointer<ZqImage> image);
// The same for a Qt image, taken as 8-bit; JPEG lays transparency over black.
QByteArray getImageJpeg(QImage image, int quality);
QByteArray getImagePNG(QImage image);
