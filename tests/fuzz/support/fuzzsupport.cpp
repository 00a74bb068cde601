#include "fuzzsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QTemporaryDir* privateDir = nullptr;

void dropMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Readers log every damaged input; only fatal messages are worth the time.
    if (type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(message));
        abort();
    }
}

} // namespace

namespace FuzzSupport {

void init()
{
    if (privateDir)
        return;
    // Keep the run away from the user's settings and temporary files.
    static QTemporaryDir root(QDir::tempPath() + "/vistrel-fuzz-XXXXXX");
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "TMPDIR"}) {
        const QString path = root.path() + "/" + QString::fromLatin1(name).toLower();
        QDir().mkpath(path);
        qputenv(name, path.toLocal8Bit());
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropMessages);
    static int argc = 1;
    static char name[] = "vistrel-fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    privateDir = &root;
}

QString folder()
{
    init();
    return privateDir->path();
}

QString writeInput(const uint8_t* data, size_t size, const QString& suffix)
{
    const QString path = folder() + "/input." + suffix;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        abort();
    if (file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        abort();
    return path;
}

} // namespace FuzzSupport
