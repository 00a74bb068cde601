#include "animationexport/zqanimationexport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <cmath>

#include "animationexport/zqanimationoutputclip.h"
#include "config/output/vsrconfigpanoramaoutputanimation.h"
#include "datamodel/zqdmanimations.h"
#include "datamodel/zqdmanimationsequence.h"
#include "datamodel/zqdmfile.h"
#include "datamodel/zqpanoinput.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "panoremap/zqvideopanorama.h"
#include "zqsettings.h"

namespace {
const QString flyInPrefix = QStringLiteral("__FlyIn");
} // namespace

int timecodeToMilliseconds(const QString& timecode)
{
    // hh:mm:ss.xx with hundredths; a shorter fraction counts as written.
    const QStringList parts = timecode.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 3)
        return 0;
    bool okHours = false, okMinutes = false, okSeconds = false;
    const int hours = parts[0].toInt(&okHours);
    const int minutes = parts[1].toInt(&okMinutes);
    const double seconds = parts[2].toDouble(&okSeconds);
    if (!okHours || !okMinutes || !okSeconds || hours < 0 || minutes < 0 || seconds < 0)
        return 0;
    return int(std::llround((double(hours) * 3600.0 + double(minutes) * 60.0 + seconds) * 1000.0));
}

ZqAnimationExport::ZqAnimationExport(QSharedPointer<VsrPanoramaProject> project,
                                     QSharedPointer<ZqDMAnimationSequence> sequence,
                                     VsrConfigPanoramaOutputAnimation* outputItem)
    : m_project(project), m_sequence(std::move(sequence)), m_outputItem(outputItem)
{
    initAnimationClips();
    const int rate = m_outputItem ? m_outputItem->framerate() : 24;
    const double frames = std::trunc(double(m_totalLength) / 10.0 * double(rate));
    m_frameCount = frames >= 0.0 && frames <= double(INT_MAX) ? int(frames) : 0;
    m_ffmpegPath = settings.value(QStringLiteral("ffmpeg/executable")).toString();
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    connect(m_process, &QProcess::errorOccurred, this, &ZqAnimationExport::ffmpegError);
    connect(m_process, &QProcess::finished, this, &ZqAnimationExport::ffmpegFinished);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &ZqAnimationExport::ffmpegOutput);
}

ZqAnimationExport::~ZqAnimationExport()
{
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(3000);
    }
    qDeleteAll(m_clips);
}

void ZqAnimationExport::initAnimationClips()
{
    qDeleteAll(m_clips);
    m_clips.clear();
    m_clipChoices.clear();
    m_totalLength = 0;
    const QSharedPointer<VsrPanoramaProject> project = m_project.toStrongRef();
    if (!project || !m_sequence)
        return;
    // Steps that show something: fly-in clips are played by the tour, not
    // rendered, and a step whose node or clip has gone is left out.
    struct Step
    {
        QString nodeId;
        QString title;
        QSharedPointer<ZqPanoramaElementClip> clip;
    };
    QList<Step> steps;
    for (const auto& step : m_sequence->sequenceElements) {
        if (!step || step->pTitle.startsWith(flyInPrefix))
            continue;
        const ZqPanoramaNodeSPtr node = project->findNode(step->nodeId);
        const QSharedPointer<ZqPanoramaElementClip> clip = node ? node->findAnimationClip(step->pTitle) : nullptr;
        if (!clip) {
            qWarning().noquote() << "Animation: the step" << step->nodeId << step->pTitle << "has no clip; skipped";
            continue;
        }
        steps.append({step->nodeId, step->pTitle, clip});
    }
    for (int i = 0; i < steps.size(); ++i) {
        // No transition within a node, nor after the last clip.
        const bool noTransition = i + 1 >= steps.size() || steps[i + 1].nodeId == steps[i].nodeId;
        m_clips.append(new ZqAnimationOutputClip(steps[i].nodeId, steps[i].clip, m_outputItem, noTransition));
        const std::pair<QString, QString> choice(steps[i].nodeId, steps[i].title);
        if (!m_clipChoices.contains(choice))
            m_clipChoices.append(choice);
    }
    int position = 0;
    for (int i = 0; i < m_clips.size(); ++i) {
        const double nextFov =
            i + 1 < m_clips.size() ? ZqAnimationOutputClip::firstValue(m_clips[i + 1]->fovKeyframes, 70.0) : 70.0;
        m_clips[i]->calculateDurations(position, nextFov);
        position += m_clips[i]->end - m_clips[i]->start;
    }
    m_totalLength = position;
}

int ZqAnimationExport::renderAnimation(QSharedPointer<VsrPanoramaProject> project,
                                       VsrConfigPanoramaOutputAnimation* outputItem,
                                       QSharedPointer<ZqProgress> progress, QStringList* errors)
{
    if (!project || !outputItem)
        return ResultAborted;
    // The sequence the item names ("Animation01" unless the user chose another).
    const QSharedPointer<ZqDMAnimationSequence> sequence =
        project->projectAnimations()->findAnimation(outputItem->animation());
    ZqAnimationExport run(project, sequence, outputItem);
    const int result = run.renderAnimation(nullptr, progress, 0, -1, QString(), QString());
    if (errors)
        errors->append(run.errors());
    return result;
}

bool ZqAnimationExport::isVideoNode(const QString& nodeId)
{
    const QSharedPointer<VsrPanoramaProject> project = m_project.toStrongRef();
    const ZqPanoramaNodeSPtr node = project ? project->findNode(nodeId) : nullptr;
    return node && node->input() && node->input()->videoFile && !node->input()->videoFile->rawName.isEmpty();
}

QStringList ZqAnimationExport::videosToExtract(int firstFrame, int lastFrame)
{
    QStringList nodes;
    if (m_selectedClip) {
        if (isVideoNode(m_selectedClip->nodeId))
            nodes.append(m_selectedClip->nodeId);
        return nodes;
    }
    const double rate = m_outputItem->framerate();
    const double t0 = 10.0 / rate * firstFrame;
    const double t1 = 10.0 / rate * lastFrame;
    bool includeFollowing = false;
    for (ZqAnimationOutputClip* clip : std::as_const(m_clips)) {
        if (includeFollowing && isVideoNode(clip->nodeId))
            nodes.append(clip->nodeId);
        if (t0 > clip->end || clip->start > t1)
            continue;
        if (!clip->noTransition && clip->zoomOutStart != 0 && clip->zoomOutStart <= t1 && t0 <= clip->zoomOutEnd)
            includeFollowing = true;
        if (isVideoNode(clip->nodeId))
            nodes.append(clip->nodeId);
    }
    nodes.removeDuplicates();
    return nodes;
}

QStringList ZqAnimationExport::nodesToRender(int firstFrame, int lastFrame)
{
    if (m_selectedClip)
        return {m_selectedClip->nodeId};
    const double rate = m_outputItem->framerate();
    const double t0 = 10.0 / rate * firstFrame;
    const double t1 = 10.0 / rate * lastFrame;
    QStringList nodes;
    for (int i = 0; i < m_clips.size(); ++i) {
        ZqAnimationOutputClip* clip = m_clips[i];
        if (t0 > clip->end || clip->start > t1)
            continue;
        nodes.append(clip->nodeId);
        // A transition or zoom-out shows the next clip's node too.
        if (!clip->noTransition && i + 1 < m_clips.size())
            nodes.append(m_clips[i + 1]->nodeId);
    }
    nodes.removeDuplicates();
    return nodes;
}

QString ZqAnimationExport::expandedFileName(bool withClip)
{
    const QSharedPointer<VsrPanoramaProject> project = m_project.toStrongRef();
    QString name = project ? project->expandFilename(m_outputItem->filename(), true) : m_outputItem->filename();
    if (withClip && m_selectedClip) {
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        const int slash = name.lastIndexOf(QLatin1Char('/'));
        // A name without an extension takes the clip part at its end.
        const int at = dot > slash ? dot : name.size();
        name.insert(at, QLatin1Char('-') + m_selectedClip->nodeId + QLatin1Char('-') + m_selectedClip->name);
    }
    return name;
}

QString ZqAnimationExport::frameFileName(int frame)
{
    QString name = expandedFileName(true);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    const int at = dot > slash ? dot : name.size();
    name.insert(at, QStringLiteral("-%1").arg(frame, 6, 10, QLatin1Char('0')));
    return name;
}

QStringList ZqAnimationExport::movieArguments(const QString& inputPattern, const QString& movieName)
{
    QStringList arguments{QStringLiteral("-y"), QStringLiteral("-r"), QString::number(m_outputItem->framerate()),
                          QStringLiteral("-i"), inputPattern, QStringLiteral("-c:v"), QStringLiteral("libx264")};
    switch (m_outputItem->videoQuality()) {
    case VideoQualityNormal: arguments << QStringLiteral("-crf") << QStringLiteral("23"); break;
    case VideoQualityHigh: arguments << QStringLiteral("-crf") << QStringLiteral("18"); break;
    case VideoQualityLossless: arguments << QStringLiteral("-crf") << QStringLiteral("0"); break;
    default: break;
    }
    arguments << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << movieName;
    return arguments;
}

void ZqAnimationExport::reportError(QSharedPointer<ZqProgress> progress, const QString& message)
{
    m_errors.append(message);
    if (progress)
        progress->reportError(message);
    else
        qWarning().noquote() << "Animation:" << message;
}

int ZqAnimationExport::renderAnimation(QWidget* parent, QSharedPointer<ZqProgress> progress, int firstFrame,
                                       int lastFrame, QString clipTitle, QString nodeId)
{
    const QSharedPointer<VsrPanoramaProject> project = m_project.toStrongRef();
    if (!project || !m_outputItem)
        return ResultAborted;
    m_parentWidget = parent;
    m_writtenFrames.clear();
    m_firstWrittenFrame = -1;
    m_movieFile.clear();
    if (lastFrame == -1)
        lastFrame = m_frameCount;

    if (!clipTitle.isEmpty()) {
        ZqAnimationOutputClip* found = nullptr;
        for (ZqAnimationOutputClip* clip : std::as_const(m_clips)) {
            if (clip->clip && clip->clip->title == clipTitle && clip->nodeId == nodeId) {
                found = clip;
                break;
            }
        }
        if (!found)
            return ResultAborted;
        m_selectedClip = found;
        const double frames = std::floor(double(m_outputItem->framerate()) * found->length / 10.0 + 0.5);
        if (!std::isfinite(frames) || frames < 0.0 || frames > double(INT_MAX))
            return ResultAborted;
        lastFrame = int(frames) - 1;
    }

    const QStringList videos = videosToExtract(firstFrame, lastFrame);
    if (!videos.isEmpty()) {
        QDir temp(QDir::tempPath());
        temp.mkpath(QStringLiteral("zqsw_animoutput_frames"));
        const QDir frames(temp.filePath(QStringLiteral("zqsw_animoutput_frames")));
        for (const QString& videoNode : videos) {
            m_currentVideoNode = videoNode;
            m_frameRates.insert(videoNode, -1.0);
            m_durations.insert(videoNode, -1);
            const ZqPanoramaNodeSPtr node = project->findNode(videoNode);
            if (!node)
                continue;
            frames.mkpath(videoNode);
            const QString pattern = QDir(frames.filePath(videoNode)).absolutePath() + QStringLiteral("/frame-%6d.bmp");
            const QStringList arguments{QStringLiteral("-y"),
                                        QStringLiteral("-i"),
                                        node->expandFilename(node->input()->videoFile->rawName, true),
                                        QStringLiteral("-f"),
                                        QStringLiteral("image2"),
                                        QStringLiteral("-pix_fmt"),
                                        QStringLiteral("rgb24"),
                                        pattern};
            if (runFfmpeg(tr("Extract animation frames:"), arguments, progress) != FfmpegDone)
                return ResultAborted;
        }
    }

    // The frames are drawn from the node images: a node still loading is waited
    // for, and one that cannot be loaded stops the run with a message instead of
    // failing every frame of it.
    for (const QString& id : nodesToRender(firstFrame, lastFrame)) {
        const ZqPanoramaNodeSPtr node = project->findNode(id);
        if (!node || node->waitForImageLoaded(progress))
            continue;
        if (progress && progress->canceled())
            return ResultAborted;
        reportError(progress, tr("Cannot load the image '%1' of node '%2'")
                                  .arg(node->imageFilename(true), node->displayName(50)));
        return ResultImageMissing;
    }

    QSharedPointer<ZqProgress> frameProgress;
    if (progress) {
        if (parent) {
            parent->show();
            parent->raise();
        }
        progress->setMaximum(lastFrame - firstFrame);
        progress->start();
        frameProgress = progress->getSubProgress();
    }
    for (int i = 0; i <= lastFrame - firstFrame; ++i) {
        if (progress)
            progress->setLabel(tr("Frame %1 of %2").arg(i + 1).arg(lastFrame - firstFrame + 1));
        const int result = renderAnimationFrame(frameProgress, firstFrame + i);
        if (progress) {
            progress->step();
            if (progress->canceled())
                return ResultAborted;
        }
        if (result != 0)
            return result;
    }

    if (!m_outputItem->generateMovie())
        return ResultOk;
    // A movie was asked for: without ffmpeg that is a failure of the run, not a silent skip.
    if (m_ffmpegPath.isEmpty() || !QFileInfo(m_ffmpegPath).isFile()) {
        reportError(progress, tr("FFmpeg failed to start!\nThe FFmpeg executable is not set in the preferences or "
                                 "does not exist: '%1'. The frames were kept.")
                                  .arg(m_ffmpegPath));
        return ResultFfmpegMissing;
    }
    if (m_writtenFrames.isEmpty()) {
        reportError(progress, tr("No frames were rendered, so no movie was made."));
        return ResultEncodingFailed;
    }

    QString inputPattern = expandedFileName(true);
    {
        const int dot = inputPattern.lastIndexOf(QLatin1Char('.'));
        const int slash = inputPattern.lastIndexOf(QLatin1Char('/'));
        inputPattern.insert(dot > slash ? dot : inputPattern.size(), QStringLiteral("-%06d"));
    }
    QString movieName = expandedFileName(false);
    {
        const int dot = movieName.lastIndexOf(QLatin1Char('.'));
        if (dot > 0 && dot > movieName.lastIndexOf(QLatin1Char('/')))
            movieName.truncate(dot);
        if (m_selectedClip)
            movieName += QLatin1Char('-') + m_selectedClip->nodeId + QLatin1Char('-') + m_selectedClip->name;
    }
    // ffmpeg writes to a partial name first, so that a failed or cancelled
    // encoding never leaves a truncated movie under the movie's own name.
    const QString partialName = movieName + QStringLiteral(".partial.mp4");
    movieName += QStringLiteral(".mp4");
    QFile::remove(partialName);
    QStringList arguments = movieArguments(inputPattern, partialName);
    // ffmpeg counts image sequences from 0..4 unless told: start at the first frame written.
    const int input = int(arguments.indexOf(QStringLiteral("-i")));
    arguments.insert(input, QStringLiteral("-start_number"));
    arguments.insert(input + 1, QString::number(m_firstWrittenFrame));
    const FfmpegOutcome outcome = runFfmpeg(tr("Generate Movie:"), arguments, progress);
    if (outcome != FfmpegDone || QFileInfo(partialName).size() <= 0) {
        QFile::remove(partialName);
        if (outcome == FfmpegCancelled)
            return ResultAborted;
        reportError(progress, m_ffmpegMessage.isEmpty()
                                  ? tr("FFmpeg could not encode the movie '%1'. The frames were kept.").arg(movieName)
                                  : m_ffmpegMessage);
        return ResultEncodingFailed;
    }
    QFile::remove(movieName);
    if (!QFile::rename(partialName, movieName)) {
        QFile::remove(partialName);
        reportError(progress, tr("Cannot write the movie '%1'. The frames were kept.").arg(movieName));
        return ResultEncodingFailed;
    }
    m_movieFile = movieName;
    // Only the frames this run wrote, by name: other files of the folder stay
    // whatever their names look like.
    if (m_outputItem->deleteFrames())
        for (const QString& frame : std::as_const(m_writtenFrames))
            QFile::remove(frame);
    return ResultOk;
}
