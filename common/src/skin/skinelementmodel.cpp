#include "skinelementmodel.h"

#include "skinkeywords.h"
#include "skinlocalfile.h"
#include "skinconfigfile/vsrconfigskinelement.h"

SkinElementModel::SkinElementModel(QSharedPointer<Skin> skin)
    : SkinElement(skin)
    , modelProps(VsrConfigSkinElement::modelPropsInit(ElementModelType(0)))
    , scale3d(1, 1, 1)
{
}

SkinElementModel::SkinElementModel(const SkinElementModel& other)
    : SkinElement(other)
    , modelType(other.modelType)
    , modelProps(other.modelProps)
    , position3d(other.position3d)
    , rotation3d(other.rotation3d)
    , scale3d(other.scale3d)
{
}

SkinElementModel::~SkinElementModel()
{
    delete modelFile;
}

QRect SkinElementModel::selectRect(bool)
{
    return QRect(int(x() - 10.0f), int(y() - 10.0f), 20, 20);
}

void SkinElementModel::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElement::save(node, archive, counter);
    if (!own)
        return;
    SkinKeywords::setElementType(node, ElementTypeModel);
    SkinKeywords::write(node, "modeltype", elementModelTypeMap, modelType);
    node->writeValueMap("modelprops", modelProps);
    node->writeValueVector("position3d", position3d);
    node->writeValueVector("rotation3d", rotation3d);
    node->writeValueVector("scale3d", scale3d);
    if (modelFile)
        modelFile->save(node->addLocalFile(), archive);
}

void SkinElementModel::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    SkinElement::load(node, archive);
    modelType = SkinKeywords::read(node, "modeltype", elementModelTypeMap, QStringLiteral("box"), ElementModelType(0));
    modelProps = node->readValueMap("modelprops");
    position3d = node->readValueVector("position3d", ZqVector3d<double>(0, 0, 0));
    rotation3d = node->readValueVector("rotation3d", ZqVector3d<double>(0, 0, 0));
    scale3d = node->readValueVector("scale3d", ZqVector3d<double>(0, 0, 0));
    delete modelFile;
    modelFile = nullptr;
    if (!node->localFiles.isEmpty()) {
        modelFile = new SkinLocalFile;
        modelFile->load(node->localFiles.first(), archive);
    }
}
