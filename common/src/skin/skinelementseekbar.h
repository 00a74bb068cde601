#pragma once

#include "skinelementrectangle.h"

// A progress and seek bar of a media element.
class SkinElementSeekbar : public SkinElementRectangle
{
    Q_OBJECT
public:
    explicit SkinElementSeekbar(QSharedPointer<Skin> skin);
    SkinElementSeekbar(const SkinElementSeekbar& other) = default;

    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    SkinElementType elementType() const override { return ElementTypeSeekbar; }

    QColor downloadProgressColor = QColor(192, 192, 192);
    QColor playbackProgressColor = QColor(128, 128, 128);
    bool playheadEnabled = true;
    QColor playheadColor = QColor(255, 0, 0);
    int playheadSize = 0;
    QString mediaElement;
};
