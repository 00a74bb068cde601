#pragma once

#include <QList>
#include <QMap>
#include <QDialog>
#include <QPointer>
#include <QProcess>
#include <QSharedPointer>
#include <QStringList>
#include <QWeakPointer>

#include <utility>

#include "config/keywords/vsrinputmaps.h"
#include "zqprogress.h"

class QDialog;
class QImage;
class QLabel;
class QPainter;
class QProgressBar;
class QTextEdit;
class QWidget;
class VsrConfigPanoramaOutputAnimation;
class VsrPanoramaProject;
class ZqAnimationOutputClip;
class ZqDMAnimationSequence;
class ZqTiledImage;
class ZqVideoPanorama;

// The run object of one video animation output: lays an animation sequence out
// on a timeline of clips, renders the frames of a range or of one clip into
// numbered image files and has ffmpeg encode them into an MP4 movie. Lives for
// one output action; everything runs on the calling (GUI) thread.
class ZqAnimationExport : public QObject
{
    Q_OBJECT
public:
    // Result codes of the render run beyond those of the frames.
    enum Result {
        ResultOk = 0,
        // Project gone, clip not found, video extraction not completed, cancelled.
        ResultAborted = 1,
        // A movie was asked for but the ffmpeg executable is not set or missing.
        ResultFfmpegMissing = 20,
        // ffmpeg did not start, crashed, failed or left no movie.
        ResultEncodingFailed = 21,
        // A node image of the frames cannot be loaded.
        ResultImageMissing = 1003,
        // Frame results.
        ResultOutsideClip = -1,
        ResultBlendFailed = -6,
        ResultWriteFailed = -7,
        ResultRemapFailed = -100,
        ResultImageFailed = -101,
        ResultScaleFailed = -102,
        ResultTargetFailed = 1001,
    };

    ZqAnimationExport(QSharedPointer<VsrPanoramaProject> project, QSharedPointer<ZqDMAnimationSequence> sequence,
                      VsrConfigPanoramaOutputAnimation* outputItem);
    ~ZqAnimationExport() override;

    // Renders the whole animation sequence the item names of the project for an
    // output runner, without a user interface: ffmpeg's output goes to the log.
    // Messages of the run are appended to `errors` when it is given.
    static int renderAnimation(QSharedPointer<VsrPanoramaProject> project, VsrConfigPanoramaOutputAnimation* outputItem,
                               QSharedPointer<ZqProgress> progress, QStringList* errors = nullptr);

    // Renders frames firstFrame..lastFrame (-1: up to the frame count); a
    // non-empty clipTitle renders only that clip of node nodeId, its frames
    // counted from the clip's start. With a parent widget the ffmpeg runs are
    // shown in a modal log dialog; without one they run headless.
    int renderAnimation(QWidget* parent, QSharedPointer<ZqProgress> progress, int firstFrame, int lastFrame,
                        QString clipTitle, QString nodeId);

    void initAnimationClips();

    int renderAnimationFrame(QSharedPointer<ZqProgress> progress, int frame);
    int renderAnimationFrameForTime(QSharedPointer<ZqProgress> progress, double time,
                                    QSharedPointer<ZqTiledImage> target);
    int exportAnimationFrameFile(QSharedPointer<ZqProgress> progress, int frame, QSharedPointer<ZqTiledImage> image);
    int generateAnimationFrame(QSharedPointer<ZqProgress> progress, QString nodeId, int width, int height, double pan,
                               double tilt, double fov, Projection projection, Projection secondProjection,
                               double blend, double time, QSharedPointer<ZqTiledImage> target);

    void renderTransition(ZqAnimationOutputClip* clip, QSharedPointer<ZqTiledImage> top,
                          QSharedPointer<ZqTiledImage> base, double progress, QSharedPointer<ZqTiledImage> target);
    void renderTransitionCrossDissolve(double progress, QPainter* painter, QImage* top);
    void renderTransitionDipToColor(double progress, QPainter* painter, QImage* top);
    void renderTransitionIrisRound(double progress, QPainter* painter, QImage* top);
    void renderTransitionIrisRectangular(double progress, QPainter* painter, QImage* top);
    void renderTransitionWipeLeftRight(double progress, QPainter* painter, QImage* top);
    void renderTransitionWipeRightLeft(double progress, QPainter* painter, QImage* top);
    void renderTransitionWipeTopBottom(double progress, QPainter* painter, QImage* top);
    void renderTransitionWipeBottomTop(double progress, QPainter* painter, QImage* top);

    void ffmpegDialogInit(QString title);
    // Reads one block of ffmpeg's output: duration, progress and frame rate.
    void parseFfmpegOutput(const QString& text);

    // File name of a frame: the expanded output name with the clip part (for a
    // selected clip) and the six-digit frame number before the extension.
    QString frameFileName(int frame);
    // The ffmpeg arguments of the movie step, in order.
    QStringList movieArguments(const QString& inputPattern, const QString& movieName);

    int frameCount() const { return m_frameCount; }
    int totalLength() const { return m_totalLength; }
    const QList<ZqAnimationOutputClip*>& clips() const { return m_clips; }
    ZqAnimationOutputClip* selectedClip() const { return m_selectedClip; }
    const QList<std::pair<QString, QString>>& clipChoices() const { return m_clipChoices; }
    QMap<QString, double>& frameRates() { return m_frameRates; }
    QMap<QString, int>& durations() { return m_durations; }
    int ffmpegDuration() const { return m_ffmpegDuration; }
    // The frame files the last run wrote, in order.
    const QStringList& writtenFrames() const { return m_writtenFrames; }
    // The movie of the last run, empty when none was made.
    QString movieFile() const { return m_movieFile; }
    // Messages of the runs so far.
    const QStringList& errors() const { return m_errors; }
    QDialog* logDialog() const { return m_logDialog; }
    QProgressBar* logProgressBar() const { return m_logProgressBar; }

public slots:
    void ffmpegOutput();
    void ffmpegError(QProcess::ProcessError error);
    void ffmpegFinished(int exitCode, QProcess::ExitStatus status);
    void ffmpegCancelled();

private:
    // How one ffmpeg run ended.
    enum FfmpegOutcome { FfmpegDone, FfmpegFailed, FfmpegCancelled };

    // Runs ffmpeg with the arguments, in the log dialog when there is a parent
    // widget, else headless with the progress object's cancel flag.
    FfmpegOutcome runFfmpeg(const QString& title, const QStringList& arguments, QSharedPointer<ZqProgress> progress);
    void reportError(QSharedPointer<ZqProgress> progress, const QString& message);
    // The output's expanded file name, with the clip part of a selected clip
    // inserted before the extension.
    QString expandedFileName(bool withClip);
    QStringList videosToExtract(int firstFrame, int lastFrame);
    // Nodes whose views the frames of the range show.
    QStringList nodesToRender(int firstFrame, int lastFrame);
    bool isVideoNode(const QString& nodeId);
    // Draws the view of a clip's track values at clip time u.
    int renderClipView(QSharedPointer<ZqProgress> progress, ZqAnimationOutputClip* clip, double u,
                       QSharedPointer<ZqTiledImage> target);

    int m_frameCount = 0;
    QList<std::pair<QString, QString>> m_clipChoices;
    QWeakPointer<VsrPanoramaProject> m_project;
    QSharedPointer<ZqDMAnimationSequence> m_sequence;
    VsrConfigPanoramaOutputAnimation* m_outputItem = nullptr;
    QPointer<QWidget> m_parentWidget;
    int m_totalLength = 0;
    QProcess* m_process = nullptr;
    QString m_ffmpegPath;
    QPointer<QDialog> m_logDialog;
    QLabel* m_statusLabel = nullptr;
    QTextEdit* m_logView = nullptr;
    QProgressBar* m_logProgressBar = nullptr;
    int m_ffmpegDuration = 0;
    QSharedPointer<ZqVideoPanorama> m_videoPlayer;
    QList<ZqAnimationOutputClip*> m_clips;
    ZqAnimationOutputClip* m_selectedClip = nullptr;
    QMap<QString, double> m_frameRates;
    QMap<QString, int> m_durations;
    QString m_currentVideoNode;

    // State of the current ffmpeg run.
    FfmpegOutcome m_ffmpegOutcome = FfmpegDone;
    int m_ffmpegExitCode = 0;
    bool m_ffmpegExitedNormally = false;
    QString m_ffmpegMessage;
    // Output of the running ffmpeg after its last complete line.
    QByteArray m_ffmpegPending;

    QStringList m_writtenFrames;
    int m_firstWrittenFrame = -1;
    QString m_movieFile;
    QStringList m_errors;
};

// Milliseconds of an ffmpeg time code "hh:mm:ss.xx"; 0 when it does not parse.
int timecodeToMilliseconds(const QString& timecode);
