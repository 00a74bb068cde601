#include "skinsound.h"

#include "skin.h"
#include "skinconfigfile/vsrconfigskinsound.h"
#include "zipfile/zipfile.h"

SkinSound::SkinSound(QSharedPointer<Skin> owner)
    : skin(owner)
{
}

SkinSound::~SkinSound() = default;

void SkinSound::save(VsrConfigSkinSound* node, ZipFile* archive, int* counter) const
{
    node->writeValueString("id", id);
    node->writeValueFloat("level", level);
    node->writeValueInteger("loop", loop);
    node->writeValueInteger("frame", frame);
    const QString entry = QStringLiteral("snd_%1.mp3").arg(*counter);
    node->writeValueString("filename", entry);
    if (archive)
        archive->addFile(data, entry);
}

void SkinSound::load(VsrConfigSkinSound* node, ZipFile* archive)
{
    id = node->readValueString("id", QString());
    level = float(node->readValueFloat("level", 1.0));
    loop = node->readValueInteger("loop", 1);
    frame = node->readValueInteger("frame", 3000);
    if (archive)
        data = archive->getFileData(node->readValueString("filename", QString()));
}
