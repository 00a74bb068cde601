#include "zqskinimage.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QXmlStreamReader>

void ZqSkinImage::clone(const ZqSkinImage* other)
{
    if (other)
        *this = *other;
}

static QString formatFromSignature(const QByteArray& data)
{
    static const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    if (data.startsWith(png))
        return QStringLiteral("png");
    if (data.size() >= 12 && data.startsWith("RIFF") && data.mid(8, 4) == "WEBP")
        return QStringLiteral("webp");
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return QStringLiteral("gif");
    if (data.size() >= 2 && quint8(data[0]) == 0xFF && quint8(data[1]) == 0xD8)
        return QStringLiteral("jpg");
    return QStringLiteral("png");
}

void ZqSkinImage::setRawImage(const QByteArray& data, const QString& fileName)
{
    image = QImage::fromData(data);
    rawData = data;
    if (!fileName.isEmpty())
        formatName = QFileInfo(fileName).suffix().toLower();
    else
        formatName = formatFromSignature(data);
    if (!supportedFormats().contains(formatName)) {
        formatName = QStringLiteral("png");
        rawData.clear();
    }
}

void ZqSkinImage::setImage(const QImage& picture, double aspect)
{
    if (aspect == -1) {
        image = picture;
    } else {
        const int w = picture.width();
        const int h = picture.height();
        int keptW = w;
        int keptH = h;
        if (h > 0 && double(w) / h > aspect)
            keptW = int(aspect * h);
        else if (aspect != 0)
            keptH = int(w / aspect);
        image = picture.copy(0, 0, keptW, keptH);
    }
    formatName = QStringLiteral("png");
    rawData.clear();
}

bool ZqSkinImage::loadImage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    setRawImage(file.readAll(), path);
    return true;
}

QByteArray ZqSkinImage::binData() const
{
    if (!rawData.isEmpty())
        return rawData;
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", -1);
    return bytes;
}

QString ZqSkinImage::mime() const
{
    if (formatName == QLatin1String("jpg"))
        return QStringLiteral("image/jpeg");
    if (formatName == QLatin1String("gif"))
        return QStringLiteral("image/gif");
    if (formatName == QLatin1String("png"))
        return QStringLiteral("image/png");
    if (formatName == QLatin1String("webp"))
        return QStringLiteral("image/webp");
    return QStringLiteral("image/") + formatName;
}

QStringList ZqSkinImage::supportedFormats()
{
    return {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("gif"), QStringLiteral("webp"),
            QStringLiteral("jxl")};
}

QStringList ZqSkinImage::supportedInputFormats()
{
    return {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
            QStringLiteral("webp"), QStringLiteral("jxl"), QStringLiteral("tif"), QStringLiteral("tiff")};
}

// The view box of an SVG document; its width and height when it declares none.
static QRectF svgViewBox(const QByteArray& svg, const QSize& defaultSize)
{
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            const QStringList parts =
                xml.attributes().value(QLatin1String("viewBox")).toString().simplified().replace(QLatin1Char(','), QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.size() == 4)
                return QRectF(parts.at(0).toDouble(), parts.at(1).toDouble(), parts.at(2).toDouble(), parts.at(3).toDouble());
            break;
        }
    }
    return QRectF(QPointF(0, 0), QSizeF(defaultSize));
}

QImage svgToImage(const QByteArray& svg, QSize size)
{
    if (svg.isNull())
        return QImage();
    QByteArray data = svg;
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "svg");
    const QSize defaultSize = reader.size();
    if (size.width() <= 0 || size.height() <= 0)
        size = defaultSize * 2;
    if (size.width() > 1024 || size.height() > 1024)
        size = size.scaled(1024, 1024, Qt::KeepAspectRatio);
    if (size.width() <= 0 || size.height() <= 0)
        return QImage();
    QImage result(size, QImage::Format_ARGB32);
    result.fill(0);
    const int W = result.width();
    const int H = result.height();
    const QRectF box = svgViewBox(svg, defaultSize);
    const double a = box.height() != 0 ? box.width() / box.height() : 0;
    const double t = double(W) / H;
    QRect target(0, 0, W, H);
    if (!qFuzzyCompare(a, t) && a > 0) {
        if (t > a)
            target = QRect(0, 0, int(a * H), H);
        else
            target = QRect(0, 0, W, int(W / a));
        target.translate((W - target.width()) / 2, (H - target.height()) / 2);
    }
    if (defaultSize.isValid() && !target.isEmpty()) {
        reader.setScaledSize(target.size());
        const QImage picture = reader.read();
        if (!picture.isNull()) {
            QPainter painter(&result);
            painter.drawImage(target.topLeft(), picture);
        }
    }
    return result;
}
