#pragma once

// Small tools on Qt images: tone changes, quarter turns and pixel copies of
// 32-bit images, border growth, placeholder cube faces, key masks, encoders and
// pixmaps for high-resolution screens. The pixel functions treat each pixel as
// the word 0xAARRGGBB; images in other formats are converted to 32 bits first,
// and copies and fills are clipped to the target.

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <array>

class QWidget;

// The fixed 256-colour palette, R, G, B per entry.
extern const std::array<std::array<int, 3>, 256> MacPalette;

// Translated cube face names: Front, Right, Back, Left, Up, Down (context "Cubeface").
extern QString cubefaceName[6];
// Fills cubefaceName in the current interface language.
void initCubefaceNames();

void convertToGrayscale(QImage* image);
void convertToSepia(QImage* image);
QImage convertToMac(QImage image);
QImage imageRot90(QImage image);
QImage imageRot180(QImage image);
QImage imageRot270(QImage image);
void insertImage(QImage& target, int x, int y, QImage source);
// Placeholder cube face 0..5, 1024 x 1024; a null image for other numbers.
QImage getHolodeck(int face);
void fillRectangle(QImage& image, int x, int y, int width, int height, unsigned value);
QImage imageGrowBorder(QImage image, int border);
QByteArray imageToBase64(QImage image);
QImage imageFromBase64(QByteArray text);
QByteArray getImageQtPNG(QImage image);
// getImageJpeg and getImagePNG of a QImage encode through the image library's
// writers and are declared with them in zqimageimagetools.h.
// Empty when no image plug-in writes WebP.
QByteArray getImageWebP(QImage image, int quality);
QImage highKeyMask(QImage image);
QImage lowKeyMask(QImage image);
void fadeImage(QImage* image, float factor);
void lighterImage(QImage* image, int factor);
QPixmap zqHiDPIPixmap(QWidget* widget, QString file, QSize size, bool keepAspectRatio);
QPixmap zqHiDPIPixmap(QWidget* widget, QImage image, QSize size, bool keepAspectRatio);
