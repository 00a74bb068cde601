// Adding nodes from files, video frames and folders; project files.
#include "zqpanoprojectcontroller.h"

#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "panoramaelements/zqpanoramaelementhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "panoremap/vsrpanorama.h"
#include "undocommands/addnodeundocommands.h"
#include "undocommands/floorplanundocommands.h"
#include "zqapplication/zqconsolemessage.h"
#include "zqmessagebox/zqmessagebox.h"
#include "zqsettings.h"

#include <QCollator>
#include <QFileDialog>
#include <QStandardPaths>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const QStringList videoSuffixes = {QStringLiteral("mov"), QStringLiteral("mp4"), QStringLiteral("m4v"),
                                   QStringLiteral("mpg"), QStringLiteral("mpeg"), QStringLiteral("webm"),
                                   QStringLiteral("avi")};

// The frame size of a QuickTime or MP4 file from the first video track header;
// invalid for other files or when it cannot be read.
QSize readVideoSize(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("mov") && suffix != QLatin1String("mp4") && suffix != QLatin1String("m4v"))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Boxes: 32-bit size, 4-char type; size 1 means a 64-bit size follows.
    std::function<QSize(qint64, qint64)> walk = [&](qint64 from, qint64 to) -> QSize {
        qint64 pos = from;
        while (pos + 8 <= to) {
            file.seek(pos);
            const QByteArray head = file.read(16);
            if (head.size() < 8)
                return {};
            quint64 size = qFromBigEndian<quint32>(head.constData());
            const QByteArray type = head.mid(4, 4);
            qint64 header = 8;
            if (size == 1 && head.size() >= 16) {
                size = qFromBigEndian<quint64>(head.constData() + 8);
                header = 16;
            } else if (size == 0) {
                size = quint64(to - pos);
            }
            if (size < quint64(header) || pos + qint64(size) > to)
                return {};
            if (type == "moov" || type == "trak") {
                const QSize found = walk(pos + header, pos + qint64(size));
                if (found.isValid())
                    return found;
            } else if (type == "tkhd" && size >= quint64(header + 84)) {
                file.seek(pos + header);
                const QByteArray body = file.read(qint64(size) - header);
                const int offset = body.at(0) == 1 ? 88 : 76;
                if (body.size() >= offset + 8) {
                    const int w = int(qFromBigEndian<quint32>(body.constData() + offset) >> 16);
                    const int h = int(qFromBigEndian<quint32>(body.constData() + offset + 4) >> 16);
                    if (w > 0 && h > 0)
                        return QSize(w, h);
                }
            }
            pos += qint64(size);
        }
        return {};
    };
    return walk(0, file.size());
}

QStringList imageSuffixes()
{
    return {QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("tif"),
            QStringLiteral("tiff"), QStringLiteral("exr"),  QStringLiteral("hdr"), QStringLiteral("webp"),
            QStringLiteral("psd"),  QStringLiteral("psb"),  QStringLiteral("kro"), QStringLiteral("dng"),
            QStringLiteral("jxl"),  QStringLiteral("heic"), QStringLiteral("avif")};
}

// Files of the folder with one of the suffixes, in the platform's name order.
QStringList listFolder(const QString& folder, const QStringList& suffixes)
{
    QStringList files;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files);
    for (const QFileInfo& info : entries) {
        if (suffixes.contains(info.suffix().toLower()))
            files.append(info.absoluteFilePath());
    }
    QCollator collator;
    std::sort(files.begin(), files.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return files;
}

} // namespace

void ZqPanoProjectController::slotAddNode(ZqPanoramaNodeSPtr newNode, QString filename, QString videoFilename,
                                          Projection videoType, QString modelFilename, bool replaceInput)
{
    const QString text = replaceInput ? tr("Replace Node") : !newNode ? tr("Add empty Node") : tr("Add Node");
    push(new AddNodeUndoCommand(project_, newNode, filename, videoFilename, videoType, modelFilename, replaceInput),
         text);
}

ZqPanoramaNodeSPtr ZqPanoProjectController::addNodes(const QStringList& files, ZqProgressPtr progress)
{
    if (progress) {
        progress->start();
        progress->setMaximum(int(files.size()));
        progress->setLabel(tr("Creating Nodes"));
    }
    slotBeginUndoMacro(tr("Adding Nodes"));
    project_->reserveNodeSpace(project_->nodeCount() + int(files.size()) + 5);
    QStringList takenFaces;
    ZqPanoramaNodeSPtr result;
    const QStringList modelSuffixes = ZqPanoInput::modelFileExtensions(true);
    for (int i = 0; i < files.size(); ++i) {
        QString fileName = files.at(i);
        if (takenFaces.contains(fileName))
            continue;
        QString videoFileName;
        Projection projection = Projection(1);
        QString modelFileName;
        const QString suffix = QFileInfo(fileName).suffix().toLower();
        if (videoSuffixes.contains(suffix))
            checkVideoPano(fileName, videoFileName, projection);
        if (modelSuffixes.contains(suffix)) {
            modelFileName = fileName;
            fileName.clear();
        }
        if (progress)
            progress->setValue(i);
        slotAddNode({}, fileName, videoFileName, projection, modelFileName, false);
        const ZqPanoramaNodeSPtr node = project_->node(project_->nodeCount() - 1);
        if (!node)
            continue;
        if (i == 0)
            project_->setCurrentNode(node);
        if (node->panorama() && node->panorama()->panoType() == PanoTypeCubic) {
            const QStringList faces = node->cubefaceCheck(fileName, true);
            if (faces.size() > 5) {
                for (const QString& face : faces)
                    takenFaces.append(project_->getAbsoluteFilename(face, true));
            }
        }
        result = node;
    }
    slotEndUndoMacro();
    if (progress)
        progress->stop();
    project_->emitTagsUpdated();
    return result;
}

void ZqPanoProjectController::checkVideoPano(QString& fileName, QString& videoFileName, Projection& projection)
{
    const QString video = fileName;
    fileName = getPanoFromVideoPano(video, 0);
    videoFileName = video;
    const QSize size = readVideoSize(video);
    if (size.isValid() && qFuzzyCompare(double(size.width()) / size.height(), 1.5))
        projection = Projection(14);
}

QString ZqPanoProjectController::getPanoFrameFilename(const QString& videoFile)
{
    const QFileInfo info(videoFile);
    const QString base = info.fileName().section(QLatin1Char('.'), 0, 0);
    const QDir dir = info.absoluteDir();
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("%1-%2.tif").arg(base).arg(n, 2, 10, QLatin1Char('0'));
        if (!dir.exists(name))
            return dir.absoluteFilePath(name);
    }
}

QString ZqPanoProjectController::ffmpegTimestamp(double positionMs)
{
    const qint64 ms = qint64(positionMs);
    return QStringLiteral("%1:%2.%3")
        .arg(ms / 60000, 2, 10, QLatin1Char('0'))
        .arg((ms / 1000) % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

QStringList ZqPanoProjectController::ffmpegFrameArguments(const QString& videoFile, double positionMs,
                                                          const QString& frameFile)
{
    QStringList arguments = {QStringLiteral("-i"), videoFile, QStringLiteral("-f"), QStringLiteral("image2"),
                             QStringLiteral("-pix_fmt"), QStringLiteral("rgb24")};
    if (positionMs > 0)
        arguments << QStringLiteral("-ss") << ffmpegTimestamp(positionMs);
    arguments << frameFile;
    return arguments;
}

QString ZqPanoProjectController::getPanoFromVideoPano(const QString& videoFile, double positionMs)
{
    const QString frameFile = getPanoFrameFilename(videoFile);
    if (ffmpegExecutable.isEmpty() || !QFileInfo::exists(ffmpegExecutable)) {
        warn(tr("Warning"), tr("FFmpeg must be installed and its executable specified in Vistrels settings in order "
                               "to extract frames from a video."));
    } else if (!zqHasWidgetApplication()) {
        // The command line waits for ffmpeg without a dialog.
        ffmpegProcess->start(ffmpegExecutable, ffmpegFrameArguments(videoFile, positionMs, frameFile),
                             QIODevice::ReadWrite);
        const bool finished = ffmpegProcess->waitForFinished(-1);
        if (finished && ffmpegProcess->exitStatus() == QProcess::NormalExit && QFileInfo::exists(frameFile))
            return frameFile;
    } else {
        ffmpegDialog = new QDialog;
        ffmpegDialog->setWindowTitle(tr("Extract frame from video"));
        ffmpegDialog->setModal(true);
        auto* layout = new QVBoxLayout(ffmpegDialog);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addWidget(new QLabel(tr("Extracting frame..."), ffmpegDialog));
        auto* cancel = new QPushButton(tr("Cancel"), ffmpegDialog);
        connect(cancel, &QPushButton::clicked, ffmpegDialog.data(), &QDialog::reject);
        layout->addWidget(cancel);
        ffmpegProcess->start(ffmpegExecutable, ffmpegFrameArguments(videoFile, positionMs, frameFile),
                             QIODevice::ReadWrite);
        const int result = ffmpegDialog->exec();
        // A cancelled extraction must not write the frame after the placeholder.
        if (ffmpegProcess->state() != QProcess::NotRunning) {
            ffmpegProcess->kill();
            ffmpegProcess->waitForFinished(3000);
        }
        delete ffmpegDialog.data();
        ffmpegDialog.clear();
        if (result == QDialog::Accepted && QFileInfo::exists(frameFile))
            return frameFile;
    }
    QImage image(4000, 2000, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QFont font = painter.font();
        font.setPixelSize(60);
        painter.setFont(font);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setPen(Qt::black);
        const int w = image.width();
        const int h = image.height();
        const QString text = tr("Please provide a poster frame!");
        painter.translate(w / 8, 0);
        for (int k = 0; k < 4; ++k)
            painter.drawText(QRect(50 + k * w / 4, h / 2 - 80, w / 4 - 100, 160),
                             Qt::AlignCenter | Qt::TextWordWrap, text);
        painter.translate(-w / 4, 0);
        painter.drawText(QRect(50, h / 2 - 80, w / 4 - 100, 160), Qt::AlignCenter | Qt::TextWordWrap, text);
    }
    return image.save(frameFile) ? frameFile : QString();
}

void ZqPanoProjectController::addNodesFromFolder(const QString& folder, ZqProgressPtr progress)
{
    ZqSettings().setValue(QStringLiteral("general/lastpath"), QDir(folder).absolutePath());
    const QStringList files = listFolder(folder, imageSuffixes() + videoSuffixes + ZqPanoInput::modelFileExtensions(true));
    if (progress) {
        progress->start();
        if (files.size() >= 2) {
            progress->setMaximum(int(files.size()));
            progress->setLabel(tr("Adding Nodes"));
        }
    }
    addNodes(files, progress);
}

int ZqPanoProjectController::mistikaIndex(const QString& name)
{
    const qsizetype first = name.indexOf(QLatin1Char('.'));
    const qsizetype second = first < 0 ? -1 : name.indexOf(QLatin1Char('.'), first + 1);
    if (second < 0)
        return -1;
    return name.mid(first + 1, second - first - 1).toInt();
}

QStringList ZqPanoProjectController::getImagesFromFolder(const QString& folder)
{
    QStringList files = listFolder(folder, imageSuffixes() << QStringLiteral("mov"));
    // Numbered frame sequences ("shot.0.tif", "shot.10.tif") go in frame order.
    if (!files.isEmpty() && files.first().contains(QLatin1String(".0.")))
        std::sort(files.begin(), files.end(),
                  [](const QString& a, const QString& b) { return mistikaIndex(a) < mistikaIndex(b); });
    return files;
}

// Project files

void ZqPanoProjectController::addProjectFile(ZqProgressPtr progress, const QString& fileName)
{
    auto source = QSharedPointer<VsrPanoramaProject>::create();
    if (progress) {
        progress->setLabel(tr("Loading project"));
        progress->start();
    }
    if (!source->load(fileName, progress, QString())) {
        warn(tr("Error"), tr("Error loading project '%1'!").arg(QFileInfo(fileName).fileName()), true);
        if (progress)
            progress->stop();
        return;
    }
    slotBeginUndoMacro(tr("Import Project"));
    slotIgnoreConnectionUpdates(true);
    std::map<QString, QString> ids;
    QHash<QString, ZqPanoramaNodeSPtr> originals;
    for (int i = 0; i < source->nodeCount(); ++i) {
        const ZqPanoramaNodeSPtr node = source->node(i);
        source->makeFilenamesAbsoluteOrRelative(node, true);
        source->writePanoramaElements();
        const QString oldId = node->id();
        undoStack_->push(new AddCloneNodeUndoCommand(project_, node));
        const ZqPanoramaNodeSPtr copy = project_->node(project_->nodeCount() - 1);
        ids[oldId] = copy->id();
        originals.insert(copy->id(), node);
        project_->makeFilenamesAbsoluteOrRelative(copy, false);
    }
    const auto plans = source->floorplans()->floorplans();
    for (VsrConfigPanoramaFloorplanItem* item : plans)
        undoStack_->push(new AddCloneMapUndoCommand(project_, item));
    for (const auto& [oldId, newId] : ids) {
        const ZqPanoramaNodeSPtr copy = project_->findNode(newId);
        if (!copy)
            continue;
        const auto elements = copy->elements;
        for (const ZqPanoramaElementSPtr& element : elements) {
            const auto hotspot = element.dynamicCast<ZqPanoramaElementHotspot>();
            if (!hotspot || hotspot->linkType != HotspotLinkType(2))
                continue;
            const ZqPanoramaElementSPtr before = hotspot->cloneElement();
            const auto found = ids.find(hotspot->url.mid(1, hotspot->url.size() - 2));
            const QString url = QStringLiteral("{%1}").arg(found == ids.end() ? QString() : found->second);
            hotspot->setUrl(url, nullptr);
            slotModifyPanoramaElement(copy, QString(), before, hotspot, PanoramaElementProperty(38));
            // A redo of the import clones the source node afresh, with new
            // element objects that the change above cannot find: the source
            // carries the new target too.
            for (const auto& original : originals.value(newId)->panoramaElementsType<ZqPanoramaElementHotspot>()) {
                if (original->type() == hotspot->type() && original->id == hotspot->id)
                    original->setUrl(url, nullptr);
            }
        }
    }
    slotIgnoreConnectionUpdates(false);
    slotEndUndoMacro();
    if (!plans.isEmpty())
        project_->emitFloorplanUndoRedo();
    if (progress)
        progress->stop();
}

bool ZqPanoProjectController::saveProjectFile(const QString& fileName)
{
    const qint64 counter = project_->previewChangeCount.load();
    const bool saved = project_->save(fileName, {});
    if (saved) {
        undoStack_->setClean();
        project_->savedPreviewChangeCount.store(counter);
    }
    return saved;
}

bool ZqPanoProjectController::saveFile()
{
    if (!project_->projectFilename().isEmpty() && !project_->needsSaveAs) {
        if (!saveProjectFile(QString()))
            return false;
        addRecentFile(project_->projectFilename());
        return true;
    }
    if (project_->legacyFormat)
        ZqMessageBox::showMessage(tr("The project file format changed with Vistrel 8.\n\nIf you overwrite this "
                                     "project, it cannot be opened with versions prior to Vistrel 8."),
                                  QStringLiteral("project8legacy"));
    const bool saved = saveAsFile();
    if (saved)
        project_->legacyFormat = false;
    return saved;
}

bool ZqPanoProjectController::saveAsFile()
{
    project_->needsSaveAs = false;
    const QString fileName = getSaveAsFilename(tr("Save Vistrel project file"));
    if (fileName.isEmpty() || !saveProjectFile(fileName))
        return false;
    addRecentFile(fileName);
    return true;
}

QString ZqPanoProjectController::getSaveAsFilename(const QString& caption)
{
    QString start = project_->projectFilename();
    if (start.isEmpty() && !project_->imagePath(true).isEmpty())
        start = QDir(project_->imagePath(true)).filePath(project_->projectName(false) + QStringLiteral(".vsrt"));
    if (start.isEmpty())
        start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Nobody to ask on the command line: as if the dialog were cancelled.
    if (!zqHasWidgetApplication())
        return {};
    QString name = QFileDialog::getSaveFileName(dialogParent, caption, start, tr("Vistrel project file (*.vsrt)"));
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".vsrt");
    return name;
}

void ZqPanoProjectController::addRecentFile(QString fileName)
{
    if (QFileInfo::exists(fileName))
        fileName = QFileInfo(fileName).absoluteFilePath();
    ZqSettings settings;
    QStringList list = settings.value(QStringLiteral("general/recentfiles")).toStringList();
    if (fileName.startsWith(QLatin1String(":/")))
        return;
    if (list.contains(fileName)) {
        list.move(list.indexOf(fileName), 0);
    } else {
        if (!fileName.isEmpty())
            list.prepend(fileName);
        while (list.size() > 20)
            list.removeLast();
    }
    settings.setValue(QStringLiteral("general/recentfiles"), list);
    settings.sync();
    emit signalRecentFilesChanged();
}
