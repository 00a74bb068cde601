#include "vsrconfigskinsound.h"

VsrConfigSkinSound::VsrConfigSkinSound(QDomNode node)
    : ZqConfigNode(node)
{
}

VsrConfigSkinSound::~VsrConfigSkinSound()
{
}

QString VsrConfigSkinSound::id()
{
    return readValueString("id", QString());
}

void VsrConfigSkinSound::setId(const QString& value)
{
    writeValueString("id", value);
}

QString VsrConfigSkinSound::filename()
{
    return readValueString("filename", QString());
}

void VsrConfigSkinSound::setFilename(const QString& value)
{
    writeValueString("filename", value);
}

int VsrConfigSkinSound::loop()
{
    return readValueInteger("loop", 1);
}

void VsrConfigSkinSound::setLoop(int value)
{
    writeValueInteger("loop", value);
}

int VsrConfigSkinSound::frame()
{
    return readValueInteger("frame", 3000);
}

void VsrConfigSkinSound::setFrame(int value)
{
    writeValueInteger("frame", value);
}

double VsrConfigSkinSound::level()
{
    return readValueFloat("level", 1);
}

void VsrConfigSkinSound::setLevel(double value)
{
    writeValueFloat("level", value);
}
