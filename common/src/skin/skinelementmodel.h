#pragma once

#include "skinelement.h"
#include "zqvector3d.h"

#include <QVariantMap>

class SkinLocalFile;

// A 3D model: a simple shape or an embedded model file.
class SkinElementModel : public SkinElement
{
    Q_OBJECT
public:
    explicit SkinElementModel(QSharedPointer<Skin> skin);
    // The copy starts without a model file.
    SkinElementModel(const SkinElementModel& other);
    ~SkinElementModel() override;

    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    QRect selectRect(bool flag) override;
    SkinElementType elementType() const override { return ElementTypeModel; }

    ElementModelType modelType = ElementModelType(0);
    QVariantMap modelProps;
    ZqVector3d<double> position3d;
    ZqVector3d<double> rotation3d;
    ZqVector3d<double> scale3d;
    SkinLocalFile* modelFile = nullptr;
};
