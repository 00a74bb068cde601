#include "config/vsrconfigpanoramainput.h"

#include "config/vsrconfighelpers.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace {

const QString altVideoTag = QStringLiteral("altvideo");
const QString urlSafeAltVideoTag = QStringLiteral("urlsafealtvideo");

} // namespace

VsrConfigPanoramaInput::VsrConfigPanoramaInput(QDomNode node) : ZqConfigNode(node)
{
    VsrConfigPanoramaInput::createCfgChilds();
}

VsrConfigPanoramaInput::~VsrConfigPanoramaInput()
{
    VsrConfigPanoramaInput::deleteCfgChilds();
}

void VsrConfigPanoramaInput::deleteCfgChilds()
{
    delete patchNode;
    patchNode = nullptr;
    qDeleteAll(altVideoList);
    altVideoList.clear();
    qDeleteAll(urlSafeAltVideoList);
    urlSafeAltVideoList.clear();
}

void VsrConfigPanoramaInput::createCfgChilds()
{
    patchNode = VsrConfig::makeChildNode<VsrConfigPanoramaPatch>(this, "patch");
    VsrConfig::readChildNodes(this, altVideoTag, altVideoList);
    VsrConfig::readChildNodes(this, urlSafeAltVideoTag, urlSafeAltVideoList);
}

QByteArray VsrConfigPanoramaInput::faceKey(int face) const
{
    static const char* const keys[] = {"filenamefront", "filenameright", "filenameback",
                                       "filenameleft",  "filenametop",   "filenamebottom"};
    if (face < 0 || face > 5) {
        qWarning("Illegal cubeface!");
        return QByteArray();
    }
    return QByteArray(keys[face]);
}

QString VsrConfigPanoramaInput::filenames(int face)
{
    const QByteArray key = faceKey(face);
    return key.isEmpty() ? QString() : readValueString(key, QString());
}

void VsrConfigPanoramaInput::setFilenames(int face, const QString& name)
{
    const QByteArray key = faceKey(face);
    if (!key.isEmpty())
        writeValueString(key, name);
}

void VsrConfigPanoramaInput::addAltFile(QList<VsrConfigPanoramaAltFile*>& list, const QString& tag,
                                        const QString& name)
{
    VsrConfig::appendNewChild(this, tag, list, this)->setFilename(name);
}

void VsrConfigPanoramaInput::setAltFile(QList<VsrConfigPanoramaAltFile*>& list, const QString& tag, int index,
                                        const QString& name)
{
    if (index < 0)
        return;
    while (index >= list.size())
        addAltFile(list, tag, QString());
    list.at(index)->setFilename(name);
}

void VsrConfigPanoramaInput::removeAltFile(QList<VsrConfigPanoramaAltFile*>& list, int index)
{
    if (index >= 0 && index < list.size())
        VsrConfig::removeChild(this, list, list.at(index), this);
}

void VsrConfigPanoramaInput::addAltVideo(const QString& name)
{
    addAltFile(altVideoList, altVideoTag, name);
}

void VsrConfigPanoramaInput::setAltVideo(int index, const QString& name)
{
    setAltFile(altVideoList, altVideoTag, index, name);
}

QString VsrConfigPanoramaInput::getAltVideo(int index) const
{
    return VsrConfigPanoramaAltFile::filenameAt(altVideoList, index);
}

void VsrConfigPanoramaInput::removeAltVideo(int index)
{
    removeAltFile(altVideoList, index);
}

void VsrConfigPanoramaInput::addUrlSafeAltVideo(const QString& name)
{
    addAltFile(urlSafeAltVideoList, urlSafeAltVideoTag, name);
}

void VsrConfigPanoramaInput::setUrlSafeAltVideo(int index, const QString& name)
{
    setAltFile(urlSafeAltVideoList, urlSafeAltVideoTag, index, name);
}

QString VsrConfigPanoramaInput::getUrlSafeAltVideo(int index) const
{
    return VsrConfigPanoramaAltFile::filenameAt(urlSafeAltVideoList, index);
}

void VsrConfigPanoramaInput::removeUrlSafeAltVideo(int index)
{
    removeAltFile(urlSafeAltVideoList, index);
}

QString VsrConfigPanoramaInput::getTypeString(InputType type)
{
    static const char* const labels[] = {
        QT_TRANSLATE_NOOP("InputType", "Unknown"),     QT_TRANSLATE_NOOP("InputType", "Auto"),
        QT_TRANSLATE_NOOP("InputType", "Equirectangular"), QT_TRANSLATE_NOOP("InputType", "QuickTime"),
        QT_TRANSLATE_NOOP("InputType", "Cylindrical"), QT_TRANSLATE_NOOP("InputType", "Flat"),
        QT_TRANSLATE_NOOP("InputType", "Cube Faces"),  QT_TRANSLATE_NOOP("InputType", "Strip"),
        QT_TRANSLATE_NOOP("InputType", "Strip VR"),    QT_TRANSLATE_NOOP("InputType", "Cross"),
        QT_TRANSLATE_NOOP("InputType", "Tee"),         QT_TRANSLATE_NOOP("InputType", "VR180"),
    };
    if (type < 0 || type >= int(std::size(labels)))
        return QString();
    return QCoreApplication::translate("InputType", labels[type]);
}

QString VsrConfigPanoramaInput::getVideoEndActionString(VideoEndAction action)
{
    switch (action) {
    case VideoEndLoop:
        return QCoreApplication::translate("VideoEndAction", "Loop");
    case VideoEndStop:
        return QCoreApplication::translate("VideoEndAction", "Stop");
    case VideoEndExit:
        return QCoreApplication::translate("VideoEndAction", "Exit");
    case VideoEndOpenNode:
        return QCoreApplication::translate("VideoEndAction", "Open Node");
    }
    return QString();
}
