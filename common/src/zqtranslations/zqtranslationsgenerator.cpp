#include "zqtranslationsgenerator.h"

#include "config/keywords/vsrelementmaps.h"
#include "config/keywords/vsrplaceholders.h"
#include "config/output/vsrconfigpanoramaoutput.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "config/output/vsrconfigpanoramaoutputmenulink.h"
#include "datamodel/zqdmcustomproperty.h"
#include "datamodel/zqdmcustompropvalues.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqkeyframe.h"
#include "datamodel/zqprojectsettings.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramaelements/zqpanoramaelementmap.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramaelements/zqpanoramaelementpolyhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "skin/skin.h"
#include "skin/skinvariable.h"
#include "zqproject.h"
#include "zqsystemtools.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QTextStream>
#include <QUrl>
#include <QVBoxLayout>

QByteArray escapePo(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        default:
            // A single quote stays as it is: gettext's tools reject "\'".
            out += c;
        }
    }
    return out.toUtf8();
}

QString descapePo(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        // A backslash at the very end is kept.
        if (i + 1 >= text.size()) {
            out += c;
            break;
        }
        const QChar next = text.at(++i);
        switch (next.unicode()) {
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        default:
            out += next;
        }
    }
    return out;
}

ZqTranslationsGenerator::ZqTranslationsGenerator(QObject* parent) : QObject(parent) {}

bool ZqTranslationsGenerator::potEntryReplacePlaceholders(QString& text)
{
    if (!text.isEmpty()) {
        int n = 1;
        qsizetype p = 0;
        while (true) {
            const qsizetype start = text.indexOf(QLatin1String("$("), p);
            if (start < 0)
                break;
            const qsizetype end = text.indexOf(QLatin1Char(')'), start);
            if (end < 0)
                break;
            const QString placeholder = text.mid(start, end - start + 1);
            text.replace(placeholder, QStringLiteral("%%1").arg(n));
            ++n;
            p = start;
        }
    }
    return text == QLatin1String("%1");
}

void ZqTranslationsGenerator::writePotEntry(const QString& reference, const QString& text)
{
    if (text.isEmpty())
        return;
    QString prepared = text;
    if (potEntryReplacePlaceholders(prepared))
        return;
    prepared = project ? project->processTextField(prepared) : ZqProject::processTextFieldStatic(prepared, nullptr);
    const qsizetype index = msgids.indexOf(prepared);
    if (index < 0) {
        msgids.append(prepared);
        references.append(reference);
        return;
    }
    if (!references.at(index).split(QLatin1Char('|')).contains(reference))
        references[index] += QLatin1Char('|') + reference;
}

void ZqTranslationsGenerator::writePotHeader(QTextStream& stream, const QString& sourceLanguage)
{
    // Without a declared character set gettext's tools take catalogues for
    // ASCII and drop every other letter of the translators' texts.
    stream << "#, fuzzy\n"
           << "msgid \"\"\n"
           << "msgstr \"\"\n"
           << "\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    if (!sourceLanguage.isNull())
        stream << "\"X-Source-Language: " << QString::fromUtf8(escapePo(sourceLanguage)) << "\"\n";
    stream << "\n";
}

void ZqTranslationsGenerator::writePotFile(QTextStream& stream)
{
    for (qsizetype i = 0; i < msgids.size(); ++i) {
        if (msgids.at(i).isEmpty())
            continue;
        for (const QString& reference : references.value(i).split(QLatin1Char('|')))
            stream << "#. " << reference << "\n";
        stream << "msgid \"" << QString::fromUtf8(escapePo(msgids.at(i))) << "\"\n"
               << "msgstr \"\"\n\n";
    }
}

bool ZqTranslationsGenerator::finishTemplate(QFile& file, const QString& sourceLanguage, bool withHeader,
                                             const QString& emptyMessage)
{
    if (msgids.isEmpty()) {
        file.close();
        QMessageBox::information(nullptr, tr("Information"), emptyMessage);
        return false;
    }
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    // A template without source language still declares its character set.
    writePotHeader(stream, withHeader ? (sourceLanguage.isNull() ? QString(QLatin1String("")) : sourceLanguage) : QString());
    writePotFile(stream);
    stream.flush();
    file.close();
    return true;
}

void ZqTranslationsGenerator::showSuccessDialog(const QString& templatePath)
{
    QDialog dialog;
    dialog.setWindowTitle(tr("Translations"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    const QStringList texts = {
        tr("Translations template successfully created. Click <a href='%1'>here</a> to show file in folder.")
            .arg(templatePath.toHtmlEscaped()),
        tr("Use <a href='https://poedit.net'>Poedit</a> to create translations from templates."),
        tr("In our <a href='guide|translation'>documentation</a> you find instructions on how to create a "
           "multi-lingual project."),
    };
    for (const QString& text : texts) {
        auto* label = new QLabel(text, &dialog);
        label->setTextFormat(Qt::RichText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                       | Qt::LinksAccessibleByKeyboard);
        connect(label, &QLabel::linkActivated, this, &ZqTranslationsGenerator::openTranslationsLinks);
        layout->addWidget(label);
    }
    layout->addSpacing(10);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.exec();
}

void ZqTranslationsGenerator::openTranslationsLinks(const QString& link)
{
    if (link.startsWith(QLatin1String("http"))) {
        QDesktopServices::openUrl(QUrl(link));
    } else if (link.contains(QLatin1Char('|'))) {
        const QStringList parts = link.split(QLatin1Char('|'));
        // The application object opens the documentation page.
        if (parts.size() == 2)
            QMetaObject::invokeMethod(QCoreApplication::instance(), "openHelp", Q_ARG(QString, parts.at(0)),
                                      Q_ARG(QString, parts.at(1)));
    } else {
        showInFinder(nullptr, link);
    }
}

QString ZqTranslationsGenerator::skinTranslationsFolder(const QString& skinFile)
{
    const QFileInfo info(skinFile);
    const QString base = info.fileName().section(QLatin1Char('.'), 0, 0);
    return info.absoluteDir().filePath(base + QLatin1String("_translations"));
}

QString ZqTranslationsGenerator::getHsUrlText(HotspotLinkType type, HotspotLinkSubType subType)
{
    switch (type) {
    case HotspotLinkUrl:
        return tr("URL");
    case HotspotLinkImage:
        return tr("Image File");
    case HotspotLinkVideo:
        switch (subType) {
        case HotspotLinkSubVideoFile:
            return tr("Video File");
        case HotspotLinkSubVideoUrl:
            return tr("Video URL");
        case HotspotLinkSubVideoVimeo:
            return tr("Vimeo ID");
        case HotspotLinkSubVideoYoutube:
            return tr("YouTube ID");
        default:
            return QString();
        }
    case HotspotLinkPdf:
        return tr("PDF File");
    default:
        return QString();
    }
}

void ZqTranslationsGenerator::writePotProjectUserdata()
{
    auto* tour = qobject_cast<VsrPanoramaProject*>(project.data());
    if (!tour)
        return;
    const ZqProjectSettings* settings = tour->projectSettings();
    writePotEntry(tr("Project User Data Title"), settings->title);
    writePotEntry(tr("Project User Data Description"), settings->description);
    writePotEntry(tr("Project User Data Author"), settings->author);
    writePotEntry(tr("Project User Data Copyright"), settings->copyright);
    writePotEntry(tr("Project User Data Comment"), settings->comment);
    const auto sound = tour->getBackgroundSound();
    if (includeMediaFiles && sound) {
        writePotEntry(tr("Project Background Sound / %1").arg(tr("File")), sound->fileName);
        for (qsizetype i = 0; i < sound->altFiles.size(); ++i) {
            if (!sound->altFiles.at(i).isEmpty())
                writePotEntry(tr("Project Background Sound / %1").arg(tr("Alt File %1").arg(i + 1)),
                              sound->altFiles.at(i));
        }
    }
}

void ZqTranslationsGenerator::writePotNodeUserdata(QSharedPointer<ZqPanoramaNode> node)
{
    auto* tour = qobject_cast<VsrPanoramaProject*>(project.data());
    if (!tour || !node)
        return;
    const QString prefix = node == tour->masterNode() ? tr("Master Node") : tr("Node: %1").arg(node->id());
    static const UserDataField fields[] = {UserDataTitle,     UserDataDescription, UserDataAuthor,
                                           UserDataDateTime,  UserDataCopyright,   UserDataSource,
                                           UserDataInformation, UserDataComment,   UserDataCustomNodeId};
    for (UserDataField field : fields) {
        const QString raw = node->getRawUserdata(field);
        if (!raw.isEmpty())
            writePotEntry(tr("%1 / %2").arg(prefix, userDataFieldName.value(field)), node->processTextField(raw));
    }
    const auto values = node->userdata()->customValues;
    if (!values)
        return;
    for (const auto& value : values->values()) {
        const auto declaration = tour->findCustomProperty(value->variableName);
        if (declaration && declaration->type == SkinVariableText && !value->propValue.isEmpty())
            writePotEntry(tr("%1 / Custom Property Value (%2)").arg(prefix, value->variableName),
                          node->processTextField(value->propValue));
    }
}

void ZqTranslationsGenerator::generateProjectTranslations(QSharedPointer<VsrPanoramaProject> tour)
{
    if (!tour)
        return;
    project = tour;
    includeHotspotFiles = tour->projectSettings()->translation.hotspotMedia;
    includeMediaFiles = tour->projectSettings()->translation.pinnedMedia;
    msgids.clear();
    references.clear();

    if (tour->projectFilename().isEmpty()) {
        QMessageBox::warning(nullptr, tr("Warning"), tr("You have to save the project first."));
        return;
    }
    const QString folder = tour->expandFilename(tour->projectSettings()->translation.path, true);
    if (folder.isEmpty()) {
        QMessageBox::warning(nullptr, tr("Warning"),
                             tr("You have to specify a folder to store the project translation files first."));
        return;
    }
    if (!QDir(folder).exists()) {
        QDir().mkpath(folder);
        emit tour->translationsFolderCreated(folder);
    }
    const QString base = QFileInfo(tour->projectFilename()).fileName().section(QLatin1Char('.'), 0, 0);
    const QString templatePath = QDir(folder).absoluteFilePath(base + QLatin1String(".pot"));
    QFile file(templatePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        QMessageBox::warning(nullptr, tr("Warning"), tr("Error writing to project translations template file."));
        return;
    }

    QList<ZqPanoramaNodeSPtr> nodes = tour->getNodeList();
    const ZqPanoramaNodeSPtr master = tour->masterNode();
    if (master)
        nodes.append(master);

    writePotProjectUserdata();
    if (master) {
        writePotNodeUserdata(master);
        for (const auto& element : std::as_const(master->elements)) {
            const auto map = element.dynamicCast<ZqPanoramaElementMap>();
            if (map && map->mapType == FloorplanItemFile && !map->title.isEmpty())
                writePotEntry(tr("Floor Plan: %1 / Title").arg(map->id), map->title);
        }
    }

    for (const ZqPanoramaNodeSPtr& node : std::as_const(nodes)) {
        writePotNodeUserdata(node);
        const QString nodeId = node->id();
        QMap<QString, ZqPanoramaElementSPtr> byId;
        for (const auto& element : std::as_const(node->elements)) {
            const auto media = element.dynamicCast<ZqPanoramaElementPinnedMedia>();
            if (element.dynamicCast<ZqPanoramaElementPointHotspot>() || element.dynamicCast<ZqPanoramaElementPolyHotspot>()
                || (media && media->itemType >= SoundItemAudio && media->itemType <= SoundItemWebElement))
                byId.insert(element->id, element);
        }
        for (auto it = byId.cbegin(); it != byId.cend(); ++it) {
            const QString id = it.key();
            if (const auto point = it.value().dynamicCast<ZqPanoramaElementPointHotspot>()) {
                const QString ref = tr("Node: %1 / Point Hotspot: %2 / %3");
                writePotEntry(ref.arg(nodeId, id, tr("Title")), point->title);
                writePotEntry(ref.arg(nodeId, id, tr("Description")), point->description);
                if (includeHotspotFiles) {
                    writePotEntry(ref.arg(nodeId, id, tr("Custom Image")), point->customImage);
                    const QString label = getHsUrlText(point->linkType, point->linkSubType);
                    if (!point->url.isEmpty() && !label.isEmpty())
                        writePotEntry(ref.arg(nodeId, id, label), point->url);
                }
            } else if (const auto poly = it.value().dynamicCast<ZqPanoramaElementPolyHotspot>()) {
                const QString ref = tr("Node: %1 / Poly Hotspot: %2 / %3");
                writePotEntry(ref.arg(nodeId, id, tr("Title")), poly->title);
                writePotEntry(ref.arg(nodeId, id, tr("Description")), poly->description);
                if (includeHotspotFiles && poly->linkType == HotspotLinkUrl && !poly->url.isEmpty())
                    writePotEntry(ref.arg(nodeId, id, tr("URL")), poly->url);
            }
            if (const auto hotspot = it.value().dynamicCast<ZqPanoramaElementHotspot>()) {
                for (const auto& value : std::as_const(hotspot->customValues)) {
                    const auto declaration = tour->findCustomProperty(value->variableName);
                    if (declaration && declaration->type == SkinVariableText && !value->propValue.isEmpty())
                        writePotEntry(tr("Node: %1 / Hotspot: %2 / Custom Property Value (%3)")
                                          .arg(nodeId, id, value->variableName),
                                      node->processTextField(value->propValue));
                }
            }
            const auto media = it.value().dynamicCast<ZqPanoramaElementPinnedMedia>();
            if (!media || !includeMediaFiles)
                continue;
            if (!media->fileName.isEmpty()) {
                QString ref;
                switch (media->itemType) {
                case SoundItemImage:
                    ref = tr("Node: %1 / Pinned Image Element: %2 / %3").arg(nodeId, id);
                    break;
                case SoundItemVideo:
                    ref = tr("Node: %1 / Pinned Video Element: %2 / %3").arg(nodeId, id);
                    break;
                case SoundItemAudio:
                    ref = media->id == QLatin1String("_background")
                        ? tr("Node: %1 / Background Sound / %2").arg(nodeId)
                        : tr("Node: %1 / Pinned Sound Element: %2 / %3").arg(nodeId, id);
                    break;
                default:
                    break;
                }
                if (!ref.isEmpty()) {
                    writePotEntry(ref.arg(tr("File")), media->fileName);
                    for (qsizetype i = 0; i < media->altFiles.size(); ++i) {
                        if (!media->altFiles.at(i).isEmpty())
                            writePotEntry(ref.arg(tr("Alt File %1").arg(i + 1)), media->altFiles.at(i));
                    }
                    if (media->itemType == SoundItemVideo)
                        writePotEntry(ref.arg(tr("Preview File")), media->previewFile);
                }
            }
            writePotEntry(tr("Node: %1 / Pinned Web Element: %2 / %3").arg(nodeId, id, tr("Code")), media->webContent);
        }
        for (const auto& clip : node->panoramaElementsType<ZqPanoramaElementClip>()) {
            for (auto track = clip->additionalTrackTitles.cbegin(); track != clip->additionalTrackTitles.cend();
                 ++track) {
                const auto type = clip->additionalTrackTypes.constFind(track.key());
                if (type != clip->additionalTrackTypes.cend() && type.value() != SkinVariableText)
                    continue;
                for (const auto& keyframe : std::as_const(clip->keyframes)) {
                    if (keyframe->additionalTrackId == track.key() && !keyframe->valueString.isEmpty())
                        writePotEntry(tr("Node: %1 / Animation Clip: %2 / Additional Track Variable: %3 / "
                                         "Keyframe Value")
                                          .arg(nodeId, clip->title, track.key()),
                                      keyframe->valueString);
                }
            }
        }
    }

    if (VsrConfigPanoramaOutput* outputs = tour->output()) {
        for (VsrConfigPanoramaOutputItem* item : std::as_const(outputs->outputs)) {
            auto* html = qobject_cast<VsrConfigPanoramaOutputHtmlCss*>(item);
            if (!html)
                continue;
            auto model = QSharedPointer<Skin>::create(tour);
            model->skinWPtr = model;
            generateSkinConfigTranslations(html, model, false);
            generateSkinConfigTranslations(html, model, true);
            for (VsrConfigPanoramaOutputMenuLink* link : html->menuLinks()) {
                if (link && !link->text().isEmpty())
                    writePotEntry(tr("Context Menu Link"), link->text());
            }
            // The player's own menu entries, as it shows them in English.
            const QString menuEntry = tr("Context Menu Default Entry");
            if (html->readValueInteger("projectionscontext", 0) != 0) {
                writePotEntry(menuEntry, QStringLiteral("Rectilinear Projection"));
                writePotEntry(menuEntry, QStringLiteral("Stereographic Projection"));
                writePotEntry(menuEntry, QStringLiteral("Fisheye Projection"));
            }
            if (html->readValueInteger("vrcontext", 1) != 0)
                writePotEntry(menuEntry, QStringLiteral("Enter VR"));
            if (html->readValueInteger("fullscreencontext", 1) != 0) {
                writePotEntry(menuEntry, QStringLiteral("Enter Fullscreen"));
                writePotEntry(menuEntry, QStringLiteral("Exit Fullscreen"));
            }
        }
    }

    const QString language = tour->projectSettings()->translation.language;
    if (finishTemplate(file, language, true,
                       tr("The project does not contain any translatable texts, therefore no translation template "
                          "was created.")))
        showSuccessDialog(templatePath);
}

void ZqTranslationsGenerator::generateSkinConfigTranslations(VsrConfigPanoramaOutputHtmlCss* output,
                                                             QSharedPointer<Skin> model, bool vr)
{
    auto* tour = qobject_cast<VsrPanoramaProject*>(project.data());
    if (!output || !model || !tour)
        return;
    QString skinFile = vr ? output->vrSkinFile() : output->skinFile();
    tour->completeSkinFilename(skinFile, vr);
    if (model->load(skinFile, false) != 0)
        return;
    const QVariantMap configured = output->skinConfiguration();
    for (auto it = configured.cbegin(); it != configured.cend(); ++it) {
        const SkinVariable* variable = model->findVariable(it.key());
        if (variable && variable->type == SkinVariableText)
            writePotEntry(tr("Skin Variable: %1 / Skin Configuration Value").arg(it.key()), it.value().toString());
    }
    const QVariantMap tables = output->skinTablesConfiguration();
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        const QString reference = tr("Skin Table Cloner: %1 / Skin Configuration Table Entry").arg(it.key());
        for (const QString& row : it.value().toString().split(QLatin1Char('\\'))) {
            const QStringList fields = row.split(QLatin1Char('|'));
            if (fields.size() < 2 || fields.at(1).isEmpty())
                continue;
            writePotEntry(reference, fields.at(1));
            if (fields.size() == 3)
                writePotEntry(reference, fields.at(2));
        }
    }
}

void ZqTranslationsGenerator::generateSkinTranslations(QSharedPointer<Skin> skin)
{
    if (!skin)
        return;
    if (skin->fileName.isEmpty()) {
        QMessageBox::warning(nullptr, tr("Warning"), tr("You have to save the skin first."));
        return;
    }
    const QString folder = skinTranslationsFolder(skin->fileName);
    if (!QDir(folder).exists())
        QFileInfo(skin->fileName).absoluteDir().mkdir(QFileInfo(folder).fileName());
    const QString base = QFileInfo(skin->fileName).fileName().section(QLatin1Char('.'), 0, 0);
    const QString templatePath = QDir(folder).absoluteFilePath(base + QLatin1String(".pot"));
    QFile file(templatePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        QMessageBox::warning(nullptr, tr("Warning"), tr("Error writing to skin translations template file."));
        return;
    }
    msgids.clear();
    references.clear();
    writeSkinTexts(skin.data());
    const QString language = skin->language.simplified();
    if (finishTemplate(file, skin->language, !language.isEmpty(),
                       tr("The skin does not contain any translatable texts, therefore no translation template was "
                          "created.")))
        showSuccessDialog(templatePath);
}
