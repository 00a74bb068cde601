#include "zqimagetools.h"

#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <utility>

namespace {
constexpr std::array<std::array<int, 3>, 256> makeMacPalette()
{
    std::array<std::array<int, 3>, 256> palette{};
    constexpr int levels[6] = {255, 204, 153, 102, 51, 0};
    constexpr int ramp[10] = {238, 221, 187, 170, 136, 119, 85, 68, 34, 17};
    int n = 0;
    for (int r : levels)
        for (int g : levels)
            for (int b : levels)
                if (r || g || b)
                    palette[n++] = {r, g, b};
    for (int i = 0; i < 10; ++i) {
        palette[215 + i] = {ramp[i], 0, 0};
        palette[225 + i] = {0, ramp[i], 0};
        palette[235 + i] = {0, 0, ramp[i]};
        palette[245 + i] = {ramp[i], ramp[i], ramp[i]};
    }
    palette[255] = {0, 0, 0};
    return palette;
}

bool is32Bit(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
}

// The pixel functions read words straight from memory: other formats would be
// read past their end.
void make32Bit(QImage* image)
{
    if (!image->isNull() && !is32Bit(*image))
        *image = image->convertToFormat(image->hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QRgb* words(QImage& image, int y)
{
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

const QRgb* words(const QImage& image, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

template<class F>
void forEachWord(QImage* image, F change)
{
    make32Bit(image);
    for (int y = 0; y < image->height(); ++y) {
        QRgb* row = words(*image, y);
        for (int x = 0; x < image->width(); ++x)
            row[x] = change(row[x]);
    }
}

// The weighted sum of a pixel (weights add up to 255).
unsigned toneSum(QRgb p)
{
    return 80u * qRed(p) + 160u * qGreen(p) + 15u * qBlue(p);
}

template<class F>
QImage mapWords(QImage image, F change)
{
    make32Bit(&image);
    QImage result(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* in = words(std::as_const(image), y);
        QRgb* out = words(result, y);
        for (int x = 0; x < image.width(); ++x)
            out[x] = change(in[x]);
    }
    return result;
}

// Source pixel (x, y) of the w x h image goes to to(x, y, w, h) of the turned one,
// whose sides are swapped for a quarter turn.
template<class F>
QImage turned(QImage image, bool quarter, F to)
{
    image = image.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    QImage result(quarter ? h : w, quarter ? w : h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const QRgb* in = words(std::as_const(image), y);
        for (int x = 0; x < w; ++x) {
            const QPoint p = to(x, y, w, h);
            words(result, p.y())[p.x()] = in[x];
        }
    }
    return result;
}

QByteArray saveToBytes(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    if (image.width() == 0)
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QPixmap scaledForScreen(QWidget* widget, const QPixmap& pixmap, QSize size, bool keepAspectRatio)
{
    double ratio = 1.0;
    if (widget)
        ratio = widget->devicePixelRatioF();
    else if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        ratio = qApp->devicePixelRatio();
    if (pixmap.isNull())
        return pixmap;
    const QSize target(int(size.width() * ratio), int(size.height() * ratio));
    QPixmap result = pixmap.scaled(target, keepAspectRatio ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation);
    result.setDevicePixelRatio(ratio);
    return result;
}
} // namespace

const std::array<std::array<int, 3>, 256> MacPalette = makeMacPalette();

QString cubefaceName[6] = {QStringLiteral("Front"), QStringLiteral("Right"), QStringLiteral("Back"),
                           QStringLiteral("Left"),  QStringLiteral("Up"),    QStringLiteral("Down")};

void initCubefaceNames()
{
    static const char* const names[6] = {QT_TRANSLATE_NOOP("Cubeface", "Front"), QT_TRANSLATE_NOOP("Cubeface", "Right"),
                                         QT_TRANSLATE_NOOP("Cubeface", "Back"),  QT_TRANSLATE_NOOP("Cubeface", "Left"),
                                         QT_TRANSLATE_NOOP("Cubeface", "Up"),    QT_TRANSLATE_NOOP("Cubeface", "Down")};
    for (int i = 0; i < 6; ++i)
        cubefaceName[i] = QCoreApplication::translate("Cubeface", names[i]);
}

void convertToGrayscale(QImage* image)
{
    forEachWord(image, [](QRgb p) {
        const int g = int(toneSum(p) >> 8);
        return qRgba(g, g, g, qAlpha(p));
    });
}

void convertToSepia(QImage* image)
{
    forEachWord(image, [](QRgb p) {
        const unsigned s = toneSum(p);
        const int g = int(s >> 8);
        return qRgba(g, (7 * g) / 10, int(s >> 10), 255);
    });
}

QImage convertToMac(QImage image)
{
    if (image.isNull())
        return {};
    QList<QRgb> table;
    table.reserve(256);
    for (const auto& c : MacPalette)
        table.append(qRgba(c[0], c[1], c[2], 255));
    return image.convertToFormat(QImage::Format_Indexed8, table);
}

QImage imageRot90(QImage image)
{
    return turned(std::move(image), true, [](int x, int y, int w, int) { return QPoint(y, w - 1 - x); });
}

QImage imageRot270(QImage image)
{
    return turned(std::move(image), true, [](int x, int y, int, int h) { return QPoint(h - 1 - y, x); });
}

QImage imageRot180(QImage image)
{
    return turned(std::move(image), false, [](int x, int y, int w, int h) { return QPoint(w - 1 - x, h - 1 - y); });
}

void insertImage(QImage& target, int x, int y, QImage source)
{
    make32Bit(&target);
    source = source.convertToFormat(QImage::Format_RGB32);
    // Clipped: a source reaching past the target would be written beyond its memory.
    const int x0 = qMax(0, x);
    const int y0 = qMax(0, y);
    const int x1 = qMin(target.width(), x + source.width());
    const int y1 = qMin(target.height(), y + source.height());
    if (x1 <= x0 || y1 <= y0)
        return;
    for (int ty = y0; ty < y1; ++ty)
        memcpy(words(target, ty) + x0, words(std::as_const(source), ty - y) + (x0 - x), size_t(x1 - x0) * 4);
}

void fillRectangle(QImage& image, int x, int y, int width, int height, unsigned value)
{
    if (width <= 0 || height <= 0)
        return;
    make32Bit(&image);
    const int x0 = qMax(0, x);
    const int y0 = qMax(0, y);
    const int x1 = qMin(image.width(), x + width);
    const int y1 = qMin(image.height(), y + height);
    for (int ty = y0; ty < y1; ++ty) {
        QRgb* row = words(image, ty);
        for (int tx = x0; tx < x1; ++tx)
            row[tx] = value;
    }
}

QImage imageGrowBorder(QImage image, int border)
{
    make32Bit(&image);
    const int b = qMax(0, border);
    const int w = image.width();
    const int h = image.height();
    if (w == 0 || h == 0)
        return image;
    QImage result(w + 2 * b, h + 2 * b, image.format());
    insertImage(result, b, b, image);
    for (int y = 0; y < h; ++y) {
        for (int i = 0; i < b; ++i) {
            result.setPixel(i, b + y, image.pixel(0, y));
            result.setPixel(b + w + i, b + y, image.pixel(w - 1, y));
        }
    }
    for (int x = 0; x < w; ++x) {
        for (int i = 0; i < b; ++i) {
            result.setPixel(b + x, i, image.pixel(x, 0));
            result.setPixel(b + x, b + h + i, image.pixel(x, h - 1));
        }
    }
    const QRgb corners[4] = {image.pixel(0, 0), image.pixel(w - 1, 0), image.pixel(0, h - 1),
                             image.pixel(w - 1, h - 1)};
    for (int j = 0; j < b; ++j) {
        for (int i = 0; i < b; ++i) {
            result.setPixel(i, j, corners[0]);
            result.setPixel(b + w + i, j, corners[1]);
            result.setPixel(i, b + h + j, corners[2]);
            result.setPixel(b + w + i, b + h + j, corners[3]);
        }
    }
    return result;
}

QImage getHolodeck(int face)
{
    if (face < 0 || face > 5)
        return {};
    QImage image(1024, 1024, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QColor colors[6] = {QColor("#712F2F"), QColor("#245C24"), QColor("#484478"),
                              QColor(Qt::darkCyan), QColor(Qt::darkYellow), QColor("#4C4C4C")};
    float h = 0, s = 0, l = 0, a = 0;
    colors[face].getHslF(&h, &s, &l, &a);
    image.fill(QColor::fromHslF(h, 0.5f * s, 0.3f * l, a));
    for (int i = 0; i <= 18; ++i) {
        const float t = float(2.0 * i / 18.0 - 1.0);
        const int p = int(std::floor((std::tan(t * M_PI / 4) + 1) * 511.5 + 0.5));
        QPen pen(i % 2 == 0 ? QColor::fromHslF(h, s, 0.6f * l, a) : QColor::fromHslF(h, s, l, a));
        pen.setWidth(1);
        painter.setPen(pen);
        painter.drawLine(0, p, 1024, p);
        painter.drawLine(p, 0, p, 1024);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSize(70);
    font.setWeight(QFont::Thin);
    painter.setFont(font);
    painter.setPen(QColor(160, 160, 160));
    painter.drawText(QRect(0, 0, 1024, 1024), Qt::AlignCenter, cubefaceName[face]);
    painter.end();
    return image;
}

QByteArray imageToBase64(QImage image)
{
    return saveToBytes(image, "PNG", -1).toBase64();
}

QImage imageFromBase64(QByteArray text)
{
    return QImage::fromData(QByteArray::fromBase64(text));
}

QByteArray getImageQtPNG(QImage image)
{
    return saveToBytes(image, "PNG", -1);
}

QByteArray getImageWebP(QImage image, int quality)
{
    return saveToBytes(image, "WEBP", quality);
}

QImage highKeyMask(QImage image)
{
    return mapWords(image, [](QRgb p) -> QRgb {
        const int r = qRed(p), g = qGreen(p), b = qBlue(p);
        if (r < 0xF0 || g < 0xF0 || b < 0xF0)
            return 0xFF000000u;
        if (r == 255 && g == 255 && b == 255)
            return p;
        return qRgba(128 + (17 * (r % 16)) / 2, (17 * (g % 16)) / 2, (17 * (b % 16)) / 2, 0);
    });
}

QImage lowKeyMask(QImage image)
{
    return mapWords(image, [](QRgb p) -> QRgb {
        const int r = qRed(p), g = qGreen(p), b = qBlue(p);
        if (r >= 0x10 || g >= 0x10 || b >= 0x10)
            return 0x00FFFFFFu;
        if (r == 0 && g == 0 && b == 0)
            return p;
        return qRgba(128 + (17 * r) / 2, (17 * g) / 2, (17 * b) / 2, 0);
    });
}

void fadeImage(QImage* image, float factor)
{
    forEachWord(image, [factor](QRgb p) {
        return (p & 0x00FFFFFFu) | (QRgb(qBound(0, int(qAlpha(p) * factor), 255)) << 24);
    });
}

void lighterImage(QImage* image, int factor)
{
    for (int x = 0; x < image->width(); ++x)
        for (int y = 0; y < image->height(); ++y)
            image->setPixelColor(x, y, image->pixelColor(x, y).lighter(factor));
}

QPixmap zqHiDPIPixmap(QWidget* widget, QString file, QSize size, bool keepAspectRatio)
{
    return scaledForScreen(widget, QPixmap(file), size, keepAspectRatio);
}

QPixmap zqHiDPIPixmap(QWidget* widget, QImage image, QSize size, bool keepAspectRatio)
{
    QPixmap pixmap;
    pixmap.convertFromImage(image);
    return scaledForScreen(widget, pixmap, size, keepAspectRatio);
}
