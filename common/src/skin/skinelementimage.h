#pragma once

#include "skinelementresizable.h"
#include "zqskinimage.h"

// One picture; pictures travel in the archive (or as Base64 without one).
class SkinElementImage : public SkinElementResizable
{
    Q_OBJECT
public:
    explicit SkinElementImage(QSharedPointer<Skin> skin);
    SkinElementImage(const SkinElementImage& other);
    explicit SkinElementImage(const SkinElementResizable& other);

    bool hitTest(int px, int py, bool permeableFlag, QSharedPointer<SkinElement> expanded) override;
    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    SkinElementType elementType() const override { return ElementTypeImage; }

    void loadConfigImage(ZipFile* zip, const QString& value, int index);

    bool firstFrame = false;
    int imageFormat = 0;
    int quality = 90;
    QString altText = QStringLiteral("");
    bool lazyLoading = false;
    QList<QSharedPointer<ZqSkinImage>> images;

protected:
    // Writes one picture: an archive entry named in the key, or Base64 in the key.
    void savePicture(VsrConfigSkinElement* node, ZipFile* archive, const QByteArray& key, const QString& suffix,
                     const ZqSkinImage& picture);
};
