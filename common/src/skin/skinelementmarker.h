#pragma once

#include "skinelement.h"

// A node marker showing copies of two other elements of the skin.
class SkinElementMarker : public SkinElement
{
    Q_OBJECT
public:
    explicit SkinElementMarker(QSharedPointer<Skin> skin);
    SkinElementMarker(const SkinElementMarker& other) = default;

    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    QRect selectRect(bool flag) override;
    // The clone sources' outlines placed at the marker; skipClones stops at the marker itself.
    QRect outlineRect(bool skipClones) override;
    SkinElementType elementType() const override { return ElementTypeMark; }

    QString normalCloneId;
    QString activeCloneId;
    QString nodeId;
};
