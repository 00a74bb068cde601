#include "zqprocessdialog.h"

#include "zqsystemtools.h"

#include <QEventLoop>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

ZqProcessDialog::ZqProcessDialog(QWidget* parent)
    : QDialog(parent)
    , m_process(new QProcess(this))
    , m_log(new QPlainTextEdit(this))
    , m_abort(new QPushButton(tr("Abort"), this))
{
    setWindowTitle(tr("External Process"));
    m_log->setReadOnly(true);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    m_log->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_log);
    layout->addWidget(m_abort);
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    connect(m_process, &QProcess::readyRead, this, [this]() {
        const QString text = QString::fromLocal8Bit(m_process->readAll());
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            addMessage(line.trimmed());
    });
    connect(m_abort, &QPushButton::clicked, this, [this]() {
        if (m_process->state() != QProcess::NotRunning)
            m_process->kill();
    });
}

ZqProcessDialog::~ZqProcessDialog()
{
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(3000);
    }
}

QDir ZqProcessDialog::scriptDirectory()
{
    QDir dir = getAppDataDirectory();
    for (const char* level : {"LarkwoodSoftware", "Vistrel8", "scripts"}) {
        if (!dir.cd(QString::fromLatin1(level)))
            return QDir(QString());
    }
    return dir;
}

void ZqProcessDialog::addMessage(const QString& line)
{
    m_log->appendPlainText(line);
    m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
}

QString ZqProcessDialog::log() const
{
    return m_log->toPlainText();
}

int ZqProcessDialog::waitForFinished()
{
    if (m_process->state() == QProcess::Starting)
        m_process->waitForStarted(30000);
    if (m_process->state() == QProcess::NotRunning && m_process->error() == QProcess::FailedToStart)
        return -1;
    QEventLoop loop;
    connect(m_process, &QProcess::finished, &loop, &QEventLoop::quit);
    connect(m_process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    if (m_process->state() != QProcess::NotRunning)
        loop.exec();
    if (m_process->state() != QProcess::NotRunning)
        m_process->waitForFinished(-1);
    if (m_process->exitStatus() == QProcess::CrashExit || m_process->error() == QProcess::FailedToStart)
        return -1;
    return m_process->exitCode();
}
