// The ffmpeg runs of the animation export: frame extraction of video panoramas
// and movie encoding, under a modal log dialog or headless.
#include "animationexport/zqanimationexport.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

void ZqAnimationExport::ffmpegDialogInit(QString title)
{
    if (m_logDialog)
        m_logDialog->deleteLater();
    m_logDialog = new QDialog(m_parentWidget);
    auto* layout = new QVBoxLayout(m_logDialog);
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(title, m_logDialog));
    row->addStretch();
    m_statusLabel = new QLabel(tr("...running..."), m_logDialog);
    row->addWidget(m_statusLabel);
    layout->addLayout(row);
    m_logProgressBar = new QProgressBar(m_logDialog);
    m_logProgressBar->setRange(0, 100);
    m_logProgressBar->setOrientation(Qt::Horizontal);
    m_logProgressBar->setValue(0);
    layout->addWidget(m_logProgressBar);
    m_logView = new QTextEdit(m_logDialog);
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::Monospace, QFont::PreferDevice);
    m_logView->setFont(font);
    layout->addWidget(m_logView);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, m_logDialog);
    connect(buttons, &QDialogButtonBox::rejected, this, &ZqAnimationExport::ffmpegCancelled);
    layout->addWidget(buttons);
    m_logDialog->setModal(true);
    if (const QList<QScreen*> screens = QGuiApplication::screens(); !screens.isEmpty()) {
        const QRect g = screens.first()->geometry();
        m_logDialog->move((g.left() + g.right()) / 2 - 150, (g.top() + g.bottom()) / 2 - 200);
    }
}

ZqAnimationExport::FfmpegOutcome ZqAnimationExport::runFfmpeg(const QString& title, const QStringList& arguments,
                                                              QSharedPointer<ZqProgress> progress)
{
    m_ffmpegOutcome = FfmpegDone;
    m_ffmpegExitCode = -1;
    m_ffmpegExitedNormally = false;
    m_ffmpegMessage.clear();
    m_ffmpegPending.clear();
    const bool withDialog = m_parentWidget && qobject_cast<QApplication*>(QCoreApplication::instance());
    if (withDialog) {
        ffmpegDialogInit(title);
    } else {
        // Headless: no dialog of ours is left over from an earlier run.
        delete m_logDialog;
        m_statusLabel = nullptr;
        m_logView = nullptr;
        m_logProgressBar = nullptr;
        qInfo().noquote() << title << m_ffmpegPath << arguments.join(QLatin1Char(' '));
        if (progress)
            progress->setLabel(title);
    }
    m_process->start(m_ffmpegPath, arguments, QIODevice::ReadWrite);
    if (withDialog) {
        const int answer = m_logDialog->exec();
        if (m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
        m_logDialog->deleteLater();
        if (answer == QDialog::Accepted)
            return FfmpegDone;
        return m_ffmpegOutcome == FfmpegFailed ? FfmpegFailed : FfmpegCancelled;
    }
    while (m_process->state() != QProcess::NotRunning) {
        m_process->waitForFinished(50);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (progress && progress->canceled() && m_process->state() != QProcess::NotRunning) {
            m_ffmpegOutcome = FfmpegCancelled;
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    if (m_ffmpegOutcome == FfmpegDone && !(m_ffmpegExitedNormally && m_ffmpegExitCode == 0))
        m_ffmpegOutcome = FfmpegFailed;
    return m_ffmpegOutcome;
}

void ZqAnimationExport::parseFfmpegOutput(const QString& text)
{
    const auto timecodeAfter = [&text](const QString& marker) {
        return timecodeToMilliseconds(text.mid(text.indexOf(marker) + marker.size(), 11));
    };
    if (text.contains(QStringLiteral("Duration: "))) {
        m_ffmpegDuration = timecodeAfter(QStringLiteral("Duration: "));
        if (!m_currentVideoNode.isEmpty())
            m_durations.insert(m_currentVideoNode, m_ffmpegDuration);
    }
    if (text.contains(QStringLiteral(" time=")) && m_ffmpegDuration > 0) {
        const int t = timecodeAfter(QStringLiteral(" time="));
        const int percent = int(float(t) / float(m_ffmpegDuration) * 100.0f);
        if (m_logProgressBar)
            m_logProgressBar->setValue(percent);
    }
    if (text.contains(QStringLiteral(" fps,")) && !m_currentVideoNode.isEmpty()) {
        QString before = text.left(text.indexOf(QStringLiteral(" fps,")));
        before = before.mid(before.lastIndexOf(QLatin1Char(',')) + 1).trimmed();
        m_frameRates.insert(m_currentVideoNode, before.toDouble());
    }
}

void ZqAnimationExport::ffmpegOutput()
{
    // The pipe hands output over in pieces that may end inside a line, and a
    // duration or time code cut in two would be misread: only whole lines (ended
    // by a line feed, or by the carriage return of a progress line) are read.
    m_ffmpegPending += m_process->readAllStandardOutput();
    const qsizetype end = std::max(m_ffmpegPending.lastIndexOf('\n'), m_ffmpegPending.lastIndexOf('\r'));
    if (end < 0 && m_process->state() != QProcess::NotRunning)
        return;
    const qsizetype take = end < 0 || m_process->state() == QProcess::NotRunning ? m_ffmpegPending.size() : end + 1;
    const QString text = QString::fromUtf8(m_ffmpegPending.left(take));
    m_ffmpegPending.remove(0, take);
    if (text.isEmpty())
        return;
    parseFfmpegOutput(text);
    if (m_logView && m_logDialog) {
        m_logView->append(text);
        m_logDialog->raise();
    } else {
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
            qInfo().noquote() << "ffmpeg:" << line;
    }
}

void ZqAnimationExport::ffmpegError(QProcess::ProcessError error)
{
    if (m_ffmpegOutcome == FfmpegCancelled)
        return;
    m_ffmpegOutcome = FfmpegFailed;
    switch (error) {
    case QProcess::FailedToStart:
        m_ffmpegMessage = tr("FFmpeg failed to start!\nEither the FFmpeg executable file is missing, or you may have "
                             "insufficient permissions to invoke the program.");
        break;
    case QProcess::Crashed: m_ffmpegMessage = tr("FFmpeg has crashed!"); break;
    default: m_ffmpegMessage = tr("An unknown error occurred!"); break;
    }
    if (m_logDialog && m_statusLabel && m_logView) {
        m_statusLabel->setText(tr("Error!"));
        m_statusLabel->setStyleSheet(QStringLiteral("QLabel {color: red;}"));
        m_logView->setPlainText(m_ffmpegMessage);
        m_logDialog->raise();
    } else {
        qWarning().noquote() << m_ffmpegMessage;
    }
    if (m_process->state() != QProcess::NotRunning)
        m_process->terminate();
}

void ZqAnimationExport::ffmpegFinished(int exitCode, QProcess::ExitStatus status)
{
    // What is left of the output, also an unfinished last line.
    ffmpegOutput();
    m_ffmpegExitCode = exitCode;
    m_ffmpegExitedNormally = status == QProcess::NormalExit;
    if (m_ffmpegOutcome == FfmpegCancelled)
        return;
    // Only a normal exit with code 0 counts: anything else may have left the
    // frames or the movie incomplete.
    if (m_ffmpegExitedNormally && exitCode == 0 && m_ffmpegOutcome != FfmpegFailed) {
        if (m_logDialog)
            m_logDialog->accept();
        return;
    }
    m_ffmpegOutcome = FfmpegFailed;
    if (m_ffmpegMessage.isEmpty())
        m_ffmpegMessage = tr("FFmpeg failed with exit code %1.").arg(exitCode);
    if (m_logDialog && m_statusLabel) {
        m_statusLabel->setText(tr("Failed!"));
        m_statusLabel->setStyleSheet(QStringLiteral("QLabel {color: red;}"));
    } else {
        qWarning().noquote() << m_ffmpegMessage;
    }
}

void ZqAnimationExport::ffmpegCancelled()
{
    if (m_ffmpegOutcome != FfmpegFailed)
        m_ffmpegOutcome = FfmpegCancelled;
    if (m_process->state() != QProcess::NotRunning)
        m_process->kill();
    if (m_logDialog)
        m_logDialog->reject();
}
