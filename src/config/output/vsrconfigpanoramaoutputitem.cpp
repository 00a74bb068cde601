#include "config/output/vsrconfigpanoramaoutputitem.h"

#include "config/vsrconfighelpers.h"

namespace {

// The face numbering of the renderers, which is not the order of the properties.
QByteArray faceKey(int face)
{
    static const char* const keys[] = {"front", "right", "back", "left", "top", "bottom"};
    return face >= 0 && face < 6 ? QByteArray(keys[face]) : QByteArray();
}

} // namespace

VsrConfigPanoramaOutputItem::VsrConfigPanoramaOutputItem(QDomNode node) : ZqConfigNode(node)
{
    VsrConfigPanoramaOutputItem::createCfgChilds();
}

VsrConfigPanoramaOutputItem::~VsrConfigPanoramaOutputItem()
{
    VsrConfigPanoramaOutputItem::deleteCfgChilds();
}

void VsrConfigPanoramaOutputItem::deleteCfgChilds()
{
    delete htmlNode;
    htmlNode = nullptr;
    delete faceQualityNode_;
    faceQualityNode_ = nullptr;
}

void VsrConfigPanoramaOutputItem::createCfgChilds()
{
    htmlNode = VsrConfig::makeChildNode<VsrConfigPanoramaOutputHtml>(this, "html");
    faceQualityNode_ = VsrConfig::makeChildNode<VsrConfigQualtiyFace>(this, "facequality");
}

int VsrConfigPanoramaOutputItem::faceQuality(int face, bool raw)
{
    const QByteArray key = faceKey(face);
    const int value = key.isEmpty() ? 0 : faceQualityNode_->readValueInteger(key, 0);
    return value == 0 && !raw ? quality() : value;
}

void VsrConfigPanoramaOutputItem::setFaceQuality(int face, int value)
{
    const QByteArray key = faceKey(face);
    if (!key.isEmpty())
        faceQualityNode_->writeValueInteger(key, value);
}
