#pragma once
// Helpers of the HTML5 output tests: pictures made by the test, file times, and the
// shipped page templates where the export looks for them.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtTest>

namespace Html5TestTools {

// A picture with some structure in it, different for each seed.
inline QString writePicture(const QString& file, int width, int height, int seed = 1)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x + seed * 40) % 256, (y * 3) % 256, (x ^ y) % 256));
    return image.save(file) ? file : QString();
}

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
