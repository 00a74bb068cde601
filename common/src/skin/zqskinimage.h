#pragma once

#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QStringList>

// One picture of a skin: the encoded bytes as they came in (written back
// unchanged) beside the decoded image that the editor draws.
class ZqSkinImage
{
public:
    ZqSkinImage() = default;
    ZqSkinImage(const ZqSkinImage&) = default;
    ZqSkinImage& operator=(const ZqSkinImage&) = default;

    void clone(const ZqSkinImage* other);
    // The name (entry or path) gives the format by its suffix; without one the
    // first bytes do. Formats we do not keep are re-encoded as PNG on output.
    void setRawImage(const QByteArray& data, const QString& fileName);
    // aspect -1 keeps the whole picture; otherwise it is cut from the top left.
    void setImage(const QImage& image, double aspect);
    bool loadImage(const QString& path);
    QByteArray binData() const;
    QImage qImage() const { return image; }
    QString format() const { return formatName; }
    QString mime() const;

    static QStringList supportedFormats();
    static QStringList supportedInputFormats();

    QByteArray rawData;
    QString formatName = QStringLiteral("png");
    QImage image;
    QString sourceFile;
};

Q_DECLARE_METATYPE(ZqSkinImage)
Q_DECLARE_METATYPE(ZqSkinImage*)

// Renders SVG data into a transparent image, centred with its aspect ratio kept;
// an invalid size takes twice the document's own size. At most 1024 on a side.
QImage svgToImage(const QByteArray& svg, QSize size);
