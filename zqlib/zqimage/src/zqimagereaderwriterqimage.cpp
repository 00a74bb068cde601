#include "zqimagereaderwriterqimage.h"

#include <QColorSpace>
#include <QIODevice>
#include <QImage>

ZqImageReaderWriterQImage::ZqImageReaderWriterQImage(ZqImage* image, const QString& format)
    : ZqImageReaderWriter(image), format(format)
{
}

ZqImageReaderWriterQImage::~ZqImageReaderWriterQImage() = default;

QString ZqImageReaderWriterQImage::formatName()
{
    return QStringLiteral("QImage");
}

bool ZqImageReaderWriterQImage::load(QIODevice* device, QSharedPointer<ZqProgress>)
{
    if (!device || !image)
        return false;
    QImage decoded;
    if (!decoded.loadFromData(device->readAll()))
        return false;
    image->fromQImage(decoded, ZqImageFormat8);
    return true;
}

bool ZqImageReaderWriterQImage::save(QIODevice* device, QSharedPointer<ZqProgress>)
{
    if (!device || !image)
        return false;
    QImage q = image->toQImage();
    if (!image->profileData.isEmpty())
        q.setColorSpace(QColorSpace::fromIccProfile(image->profileData));
    bool ok = false;
    int quality = image->saveProperties.map.value(QStringLiteral("quality")).toInt(&ok);
    if (!ok)
        quality = -1;
    return q.save(device, format.toUtf8().constData(), quality);
}
