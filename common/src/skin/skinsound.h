#pragma once

#include <QByteArray>
#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

class Skin;
class VsrConfigSkinSound;
class ZipFile;

// A sound of the skin; its bytes travel in the archive as "snd_<n>.mp3".
class SkinSound
{
public:
    explicit SkinSound(QSharedPointer<Skin> skin);
    virtual ~SkinSound();

    void save(VsrConfigSkinSound* node, ZipFile* archive, int* counter) const;
    void load(VsrConfigSkinSound* node, ZipFile* archive);

    QString id;
    float level = 1.0f;
    int frame = 0;
    int loop = 0;
    // Weak: the skin owns its sounds, and a strong link back would keep both alive forever.
    QWeakPointer<Skin> skin;
    QByteArray data;
};
