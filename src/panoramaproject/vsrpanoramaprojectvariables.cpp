// Project variables, the project folder and name, and the conversion of stored
// file names between absolute and relative form.
#include "vsrpanoramaproject.h"

#include "panoramaelements/zqpanoramaelementmap.h"
#include "panoramaelements/zqpanoramaelementpatch.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "config/vsrconfigpanorama.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/output/vsrconfigpanoramaoutput.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "zqappfolders.h"
#include "zqlocation.h"
#include "datamodel/zqdmfile.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString userdataLetters = QStringLiteral("tdaecsion");

QString userdataField(const ZqDMUserdata& u, QChar letter)
{
    switch (letter.unicode()) {
    case 't': return u.title();
    case 'd': return u.description;
    case 'a': return u.author;
    case 'e': return u.dateTime;
    case 'c': return u.copyright;
    case 's': return u.source;
    case 'i': return u.information;
    case 'o': return u.comment;
    case 'n': return u.customNodeId;
    default: return QString();
    }
}

QString settingsField(const ZqProjectSettings& s, QChar letter)
{
    switch (letter.unicode()) {
    case 't': return s.title;
    case 'd': return s.description;
    case 'a': return s.author;
    case 'c': return s.copyright;
    case 'o': return s.comment;
    default: return QString();
    }
}

// The position as the location texts give it, empty without a position.
QString locationText(const ZqDMUserdata& u, bool latitude)
{
    if (!u.hasGps())
        return QString();
    const ZqLocation location(u.latitude, u.longitude);
    return latitude ? location.latitudeStr() : location.longitudeStr();
}

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

bool isHtmlOutput(VsrConfigPanoramaOutputItem* item)
{
    return qobject_cast<VsrConfigPanoramaOutputHtmlCss*>(item) != nullptr;
}

} // namespace

QString VsrPanoramaProject::expandVariables(QString text)
{
    const ZqPanoramaNodeSPtr start = startNode();
    if (start) {
        text.replace(QLatin1String("$n"), start->uqNodeName());
        text.replace(QLatin1String("$y"), start->id());
    }
    if (masterNode_) {
        if (text.contains(QLatin1String("$up"))) {
            for (QChar letter : userdataLetters)
                text.replace(QLatin1String("$up") + letter, getVariableValue(QLatin1String("up") + letter));
        }
        if (text.contains(QLatin1String("$u"))) {
            for (QChar letter : userdataLetters)
                text.replace(QLatin1String("$u") + letter, getVariableValue(QLatin1String("u") + letter));
        }
        if (start) {
            for (QChar letter : userdataLetters)
                text.replace(QLatin1String("$uf") + letter, start->getVariableValue(QLatin1String("u") + letter));
        }
    }
    return ZqProject::expandVariables(text);
}

QString VsrPanoramaProject::getVariableValue(const QString& name)
{
    if (name == QLatin1String("i"))
        return imagePath(false);
    if (name == QLatin1String("t"))
        return QLocale::system().toString(dateTime(), QLocale::ShortFormat);
    const ZqPanoramaNodeSPtr start = startNode();
    if (start && name == QLatin1String("n"))
        return start->uqNodeName();
    if (start && name == QLatin1String("y"))
        return start->id();
    if (!masterNode_ || !masterNode_->userdata())
        return ZqProject::getVariableValue(name);

    QSharedPointer<ZqDMUserdata> u = masterNode_->userdata();
    if (name.startsWith(QLatin1Char('u'))) {
        QString rest = name.mid(1);
        if (rest.startsWith(QLatin1Char('p')))
            return rest.size() == 2 ? settingsField(*settings_, rest.at(1)) : QString();
        if (rest.startsWith(QLatin1Char('f')) && start) {
            rest = rest.mid(1);
            u = start->userdata();
        }
        if (rest.size() == 1 && userdataLetters.contains(rest.at(0)))
            return userdataField(*u, rest.at(0));
    }
    if (name.startsWith(QLatin1Char('l'))) {
        if (name == QLatin1String("lat"))
            return locationText(*u, true);
        if (name == QLatin1String("lng"))
            return locationText(*u, false);
    } else if (name == QLatin1String("alt")) {
        return QString::number(u->altitude, 'f', 0);
    }
    return ZqProject::getVariableValue(name);
}

QString VsrPanoramaProject::basePath(bool useImageFolder)
{
    if (!m_projectFilename.isEmpty())
        return withSlash(QDir::cleanPath(QFileInfo(m_projectFilename).absolutePath()));
    if (useImageFolder) {
        const QString images = imagePath(false);
        if (!images.isEmpty())
            return withSlash(images);
    }
    return QString();
}

void VsrPanoramaProject::setBasePath(QString)
{
    // The project folder always follows the project file name.
}

QString VsrPanoramaProject::imagePath(bool absolute)
{
    if (const ZqPanoramaNodeSPtr start = startNode())
        return start->imagePath(absolute);
    if (const ZqPanoramaNodeSPtr current = currentNode())
        return current->imagePath(absolute);
    return QString();
}

QString VsrPanoramaProject::projectName(bool full)
{
    if (!m_projectFilename.isEmpty())
        return QFileInfo(m_projectFilename).baseName();
    if (nodeList.size() == 1)
        return nodeList.first()->nodeName(full);
    if (nodeList.isEmpty())
        return QStringLiteral("unknown");
    if (const ZqPanoramaNodeSPtr start = startNode()) {
        const QString file = start->is3dModel() ? start->modelFilename(false) : start->imageFilename(false);
        const QDir folder = QFileInfo(file).absoluteDir();
        if (!folder.dirName().isEmpty())
            return full ? folder.absolutePath() : folder.dirName();
    }
    return nodeList.first()->nodeName(full);
}

void VsrPanoramaProject::setProjectFilename(QString fileName)
{
    ZqProject::setProjectFilename(fileName);
    emit panoramaProjectFilenameChanged();
}

QString VsrPanoramaProject::getAbsRel(const QString& name, bool absolute)
{
    const QString folder = QFileInfo(name).path();
    if (folder.contains(QLatin1Char('$')) || folder.contains(QLatin1String("://")))
        return name;
    return absolute ? getAbsoluteFilename(name, true) : getRelativeFilename(name);
}

void VsrPanoramaProject::makeFilenamesAbsoluteOrRelative(ZqPanoramaNodeSPtr node, bool absolute)
{
    if (!node)
        return;
    const auto convert = [&](const QString& name) { return getAbsRel(name, absolute); };
    const auto convertFile = [&](const QSharedPointer<ZqDMFile>& file) {
        if (file && !file->rawName.isEmpty())
            file->rawName = convert(file->rawName);
    };

    const bool master = node == masterNode_;
    if (!(master && isTour())) {
        const QSharedPointer<ZqPanoInput> input = node->input();
        if (input->inputType == InputTypeCubefaces) {
            for (QString& face : input->cubeFaceFiles)
                face = convert(face);
        } else if (input->inputFile) {
            input->inputFile->rawName = convert(input->inputFile->rawName);
        }
        convertFile(input->modelFile);
        convertFile(input->modelPreviewFile);
        convertFile(input->modelMobileFile);
        convertFile(input->videoFile);
        for (const QSharedPointer<ZqDMFile>& alt : std::as_const(input->altVideoFiles))
            convertFile(alt);
    }

    // Only the names change; their URL-safe names stay.
    const auto convertMedia = [&](ZqPanoramaElementPinnedMedia& media) {
        for (QString* name : {&media.fileName, &media.previewFile, &media.maskFile}) {
            if (!name->isEmpty())
                *name = convert(*name);
        }
        for (QString& alt : media.altFiles) {
            if (!alt.isEmpty())
                alt = convert(alt);
        }
    };
    for (const ZqPanoramaElementSPtr& element : std::as_const(node->elements)) {
        if (const auto patch = element.dynamicCast<ZqPanoramaElementPatch>()) {
            if (patch->itemType == PatchItemImage && !patch->fileName.isEmpty())
                patch->fileName = convert(patch->fileName);
        } else if (const auto hotspot = element.dynamicCast<ZqPanoramaElementPointHotspot>()) {
            const bool fileLink = hotspot->linkType == HotspotLinkImage || hotspot->linkType == HotspotLinkPdf
                                  || (hotspot->linkType == HotspotLinkVideo
                                      && hotspot->linkSubType == HotspotLinkSubVideoFile);
            if (!hotspot->url.isEmpty() && fileLink)
                hotspot->url = convert(hotspot->url);
            if (!hotspot->customImage.isEmpty())
                hotspot->setCustomImage(convert(hotspot->customImage), this);
        } else if (const auto media = element.dynamicCast<ZqPanoramaElementPinnedMedia>()) {
            convertMedia(*media);
        } else if (const auto map = element.dynamicCast<ZqPanoramaElementMap>()) {
            if (!map->fileName.isEmpty())
                map->fileName = convert(map->fileName);
        }
    }

    if (VsrConfigPanoramaOutput* outputs = output()) {
        for (VsrConfigPanoramaOutputItem* item : std::as_const(outputs->outputs)) {
            if (!isHtmlOutput(item))
                continue;
            auto* html = static_cast<VsrConfigPanoramaOutputHtmlCss*>(item);
            makeSkinFilenameAbsoluteOrRelative(html, absolute, false);
            makeSkinFilenameAbsoluteOrRelative(html, absolute, true);
            QStringList assets = html->assets();
            if (!assets.isEmpty()) {
                for (QString& asset : assets)
                    asset = convert(asset);
                html->setAssets(assets);
            }
        }
    }

    if (master) {
        convertFile(settings_->customPreview);
        if (settings_->backgroundSound)
            convertMedia(*settings_->backgroundSound);
        if (VsrConfigPanoramaFloorplans* list = floorplans()) {
            for (VsrConfigPanoramaFloorplanItem* item : list->floorplans()) {
                if (!item->floorplanFileName().isEmpty())
                    item->setFloorplanFileName(convert(item->floorplanFileName()));
            }
        }
    }
}

void VsrPanoramaProject::makeSkinFilenameAbsoluteOrRelative(VsrConfigPanoramaOutputHtmlCss* item, bool absolute,
                                                            bool vr)
{
    if (!item)
        return;
    QString name = vr ? item->vrSkinFile() : item->skinFile();
    if (name.isEmpty())
        return;
    completeSkinFilename(name, vr);
    if (!absolute) {
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        name.remove(zqDefaultSkinDirectory(vr).absolutePath() + QLatin1Char('/'));
        const QString base = basePath(true);
        if (!base.isEmpty()) {
            name.replace(base, QStringLiteral("$d/"));
            name.replace(QLatin1String("//"), QLatin1String("/"));
        }
    }
    if (vr)
        item->setVrSkinFile(name);
    else
        item->setSkinFile(name);
}

void VsrPanoramaProject::completeSkinFilename(QString& name, bool vr)
{
    name.replace(QLatin1String("$d\\"), QLatin1String("$d/"));
    if (const ZqPanoramaNodeSPtr current = currentNode())
        name = current->expandVariables(name);
    if (QDir::isRelativePath(name))
        name = zqDefaultSkinDirectory(vr).absolutePath() + QLatin1Char('/') + name;
    if (QFileInfo(name).suffix().isEmpty())
        name += QLatin1String(".zqsk");
}
