#include "vistreltest.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace VistrelTest {

void isolateEnvironment()
{
    // Deliberately leaked: the folder must outlive static destructors that may
    // still flush settings, and is removed by the process exit handler below.
    static QTemporaryDir* root = new QTemporaryDir(QDir::tempPath() + "/vistrel-test-XXXXXX");
    const QString base = root->path();
    const char* names[][2] = {
        {"HOME", "/home"},
        {"XDG_CONFIG_HOME", "/config"},
        {"XDG_DATA_HOME", "/data"},
        {"XDG_CACHE_HOME", "/cache"},
        {"XDG_RUNTIME_DIR", "/runtime"},
        {"TMPDIR", "/tmp"},
    };
    for (const auto& entry : names) {
        const QString path = base + entry[1];
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(entry[0], path.toLocal8Bit());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::atexit([] { delete root; });
}

QString findTool(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

int runTool(const QString& program, const QStringList& arguments, QByteArray* out, QByteArray* err,
            int timeoutMs)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return -1;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (out)
        *out = process.readAllStandardOutput();
    if (err)
        *err = process.readAllStandardError();
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

QString dataDir()
{
    const QString fromEnv = qEnvironmentVariable("VISTREL_TEST_DATA");
    return fromEnv.isEmpty() ? QStringLiteral(VISTREL_TEST_DATA_DIR) : fromEnv;
}

} // namespace VistrelTest
