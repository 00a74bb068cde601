#pragma once

#include "zqconfignode.h"
#include "config/elements/vsrconfigpanoramalensflareitem.h"
#include "config/elements/vsrconfigpanoramasounditem.h"

#include <QList>

// Pinned media and lens flares of a node, and its legacy background sound.
class VsrConfigPanoramaSound : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString backgroundFile READ backgroundFile WRITE setBackgroundFile)
    Q_PROPERTY(float backgroundLevel READ backgroundLevel WRITE setBackgroundLevel)
    Q_PROPERTY(bool backgroundExternal READ backgroundExternal WRITE setBackgroundExternal)
public:
    explicit VsrConfigPanoramaSound(QDomNode node = QDomNode());
    ~VsrConfigPanoramaSound() override;

    const QList<VsrConfigPanoramaSoundItem*>& sounds() const { return soundList; }
    const QList<VsrConfigPanoramaLensflareItem*>& lensflares() const { return lensflareList; }

    VsrConfigPanoramaSoundItem* addNewSound();
    VsrConfigPanoramaLensflareItem* addNewLensflare();
    // Items leave the document and the list but live until this node is destroyed.
    void removeSound(VsrConfigPanoramaSoundItem* item);
    void removeLensflare(VsrConfigPanoramaLensflareItem* item);
    void removeAllSounds();
    void removeAllLensflares();

    QString backgroundFile() { return readValueString("backgroundfile", QString()); }
    void setBackgroundFile(const QString& value) { writeValueString("backgroundfile", value); }
    float backgroundLevel() { return float(readValueFloat("backgroundlevel", 1)); }
    void setBackgroundLevel(float value) { writeValueFloat("backgroundlevel", value); }
    bool backgroundExternal() { return readValueInteger("backgroundexternal", 0) != 0; }
    void setBackgroundExternal(bool value) { writeValueInteger("backgroundexternal", value ? 1 : 0); }

private:
    QList<VsrConfigPanoramaSoundItem*> soundList;
    QList<VsrConfigPanoramaLensflareItem*> lensflareList;
};
