#include "skinelementseekbar.h"

#include "skinkeywords.h"
#include "skinconfigfile/vsrconfigskinelement.h"

SkinElementSeekbar::SkinElementSeekbar(QSharedPointer<Skin> skin)
    : SkinElementRectangle(skin)
{
    borderRadius = 3;
    handCursor = true;
    cursor = ElementCursorPointer;
}

void SkinElementSeekbar::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElementRectangle::save(node, archive, counter);
    if (!own)
        return;
    SkinKeywords::setElementType(node, ElementTypeSeekbar);
    node->writeValueColor("downloadprogresscolor", downloadProgressColor);
    node->writeValueColor("playbackprogresscolor", playbackProgressColor);
    node->writeValueInteger("playheadenabled", playheadEnabled);
    node->writeValueColor("playheadcolor", playheadColor);
    node->writeValueInteger("playheadsize", playheadSize);
    node->writeValueString("mediaelement", mediaElement);
}

void SkinElementSeekbar::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    SkinElementRectangle::load(node, archive);
    downloadProgressColor = node->readValueColor("downloadprogresscolor", QColor(0, 0, 0));
    playbackProgressColor = node->readValueColor("playbackprogresscolor", QColor(15, 15, 15));
    playheadEnabled = node->readValueInteger("playheadenabled", 1) != 0;
    playheadColor = node->readValueColor("playheadcolor", QColor(0, 0, 0));
    playheadSize = node->readValueInteger("playheadsize", 0);
    mediaElement = node->readValueString("mediaelement", QString());
}
