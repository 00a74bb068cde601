#include "config/elements/vsrconfigpanoramasounditem.h"

#include "config/vsrconfighelpers.h"

namespace {

const QString altFileTag = QStringLiteral("altfile");
const QString urlSafeAltFileTag = QStringLiteral("urlsafealtfile");

} // namespace

VsrConfigPanoramaSoundItem::VsrConfigPanoramaSoundItem(QDomNode node) : ZqConfigNode(node)
{
    VsrConfigPanoramaSoundItem::createCfgChilds();
}

VsrConfigPanoramaSoundItem::~VsrConfigPanoramaSoundItem()
{
    VsrConfigPanoramaSoundItem::deleteCfgChilds();
}

void VsrConfigPanoramaSoundItem::deleteCfgChilds()
{
    delete positionNode;
    positionNode = nullptr;
    delete videoRectNode;
    videoRectNode = nullptr;
    qDeleteAll(altFileList);
    altFileList.clear();
    qDeleteAll(urlSafeAltFileList);
    urlSafeAltFileList.clear();
}

void VsrConfigPanoramaSoundItem::createCfgChilds()
{
    positionNode = VsrConfig::makeChildNode<VsrConfigPanoramaPosition>(this, "position");
    videoRectNode = VsrConfig::makeChildNode<VsrConfigPanoramaSoundItemVideoRect>(this, "videorect");
    VsrConfig::readChildNodes(this, altFileTag, altFileList);
    VsrConfig::readChildNodes(this, urlSafeAltFileTag, urlSafeAltFileList);
}

void VsrConfigPanoramaSoundItem::addAltFile(const QString& name)
{
    VsrConfig::appendNewChild(this, altFileTag, altFileList, this)->setFilename(name);
}

void VsrConfigPanoramaSoundItem::addUrlSafeAltFile(const QString& name)
{
    VsrConfig::appendNewChild(this, urlSafeAltFileTag, urlSafeAltFileList, this)->setFilename(name);
}

QString VsrConfigPanoramaSoundItem::getAltFile(int index) const
{
    return VsrConfigPanoramaAltFile::filenameAt(altFileList, index);
}

QString VsrConfigPanoramaSoundItem::getUrlSafeAltFile(int index) const
{
    return VsrConfigPanoramaAltFile::filenameAt(urlSafeAltFileList, index);
}

void VsrConfigPanoramaSoundItem::removeAllAltFiles()
{
    while (!altFileList.isEmpty())
        VsrConfig::deleteChild(this, altFileList, altFileList.first());
    while (!urlSafeAltFileList.isEmpty())
        VsrConfig::deleteChild(this, urlSafeAltFileList, urlSafeAltFileList.first());
}
