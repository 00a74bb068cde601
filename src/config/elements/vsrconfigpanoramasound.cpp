#include "config/elements/vsrconfigpanoramasound.h"

#include "config/vsrconfighelpers.h"

VsrConfigPanoramaSound::VsrConfigPanoramaSound(QDomNode node) : ZqConfigNode(node)
{
    VsrConfig::readChildNodes(this, QStringLiteral("sound"), soundList);
    VsrConfig::readChildNodes(this, QStringLiteral("lensflare"), lensflareList);
}

VsrConfigPanoramaSound::~VsrConfigPanoramaSound()
{
    qDeleteAll(soundList);
    qDeleteAll(lensflareList);
}

VsrConfigPanoramaSoundItem* VsrConfigPanoramaSound::addNewSound()
{
    return VsrConfig::appendNewChild(this, QStringLiteral("sound"), soundList, this);
}

VsrConfigPanoramaLensflareItem* VsrConfigPanoramaSound::addNewLensflare()
{
    return VsrConfig::appendNewChild(this, QStringLiteral("lensflare"), lensflareList, this);
}

void VsrConfigPanoramaSound::removeSound(VsrConfigPanoramaSoundItem* item)
{
    VsrConfig::removeChild(this, soundList, item, this);
}

void VsrConfigPanoramaSound::removeLensflare(VsrConfigPanoramaLensflareItem* item)
{
    VsrConfig::removeChild(this, lensflareList, item, this);
}

void VsrConfigPanoramaSound::removeAllSounds()
{
    while (!soundList.isEmpty())
        removeSound(soundList.first());
}

void VsrConfigPanoramaSound::removeAllLensflares()
{
    while (!lensflareList.isEmpty())
        removeLensflare(lensflareList.first());
}
