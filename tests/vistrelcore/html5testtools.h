#pragma once
// Helpers of the HTML5 output tests: pictures made by the test and their
// comparison, file times, and the shipped page templates where the export
// looks for them.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace Html5TestTools {

// A picture with some structure in it, different for each seed.
inline QString writePicture(const QString& file, int width, int height, int seed = 1)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb((x + seed * 40) % 256, (y * 3) % 256, (x ^ y) % 256);
    }
    return image.save(file) ? file : QString();
}

// A picture that changes slowly everywhere: hue around the horizon, brightness
// from top to bottom, so that any part of it compares well at a small size.
inline QString writeSmoothPicture(const QString& file, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double a = 2.0 * M_PI * x / width;
            row[x] = qRgb(int(128 + 127 * std::cos(a)), int(128 + 127 * std::sin(a)), 255 * y / height);
        }
    }
    return image.save(file) ? file : QString();
}

// Mean difference of the channels of two pictures, both scaled to `size`.
inline double meanDifference(const QImage& a, const QImage& b, QSize size = QSize(16, 16))
{
    if (a.isNull() || b.isNull())
        return 255.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage y = b.convertToFormat(QImage::Format_RGB32).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int j = 0; j < size.height(); ++j)
        for (int i = 0; i < size.width(); ++i) {
            const QRgb p = x.pixel(i, j);
            const QRgb q = y.pixel(i, j);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * size.width() * size.height());
}

// Pictures made once per test program and copied where each test wants them:
// making and compressing the large ones costs far more than a copy.
class PictureCache
{
public:
    // `make` writes the picture to the path it is given and returns it, or an
    // empty text; `key` names what it makes. The copy, or empty.
    QString copy(const QString& file, const QString& key, const std::function<QString(const QString&)>& make)
    {
        if (!folder)
            folder = std::make_unique<QTemporaryDir>();
        const QString made = folder->filePath(key + "." + QFileInfo(file).suffix());
        if (!QFile::exists(made) && make(made).isEmpty())
            return QString();
        return QFile::copy(made, file) ? file : QString();
    }

    // Html5TestTools::writePicture, made once.
    QString picture(const QString& file, int width, int height, int seed = 1)
    {
        return copy(file, QStringLiteral("%1x%2_%3").arg(width).arg(height).arg(seed),
                    [&](const QString& made) { return writePicture(made, width, height, seed); });
    }

private:
    std::unique_ptr<QTemporaryDir> folder;
};

inline QDateTime modified(const QString& file)
{
    return QFileInfo(file).lastModified();
}

// Copies the shipped templates where the export looks for them.
inline void installTemplates(const QString& folder)
{
    QDir().mkpath(folder + "/html5");
    for (const char* name : {"normal.zqt", "zqpkg.zqt"}) {
        QFile::remove(folder + "/html5/" + name);
        QVERIFY(QFile::copy(QStringLiteral(":/resources/Vistrel/HtmlTemplates/html5/") + name,
                            folder + "/html5/" + name));
        QFile(folder + "/html5/" + name).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

} // namespace Html5TestTools
