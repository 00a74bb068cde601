#include "vistreltest.h"

#include "zqsystemtools.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

class TestSystemTools : public QObject
{
    Q_OBJECT
private slots:
    void figures()
    {
        QVERIFY(getCpuCount() >= 1);
        QCOMPARE(getCpuCount(), getCpuCount());
        QVERIFY(getTotalSystemMemory() > quint64(64) * 1024 * 1024);
        QVERIFY(settingsPath().endsWith('/'));
        QVERIFY(getAppDataDirectory().absolutePath().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    }

    void sleep()
    {
        QElapsedTimer t;
        t.start();
        zqSleep(0);
        zqSleep(-5);
        QVERIFY(t.elapsed() < 50);
        zqSleep(120);
        QVERIFY(t.elapsed() >= 115);
    }

    void removeDir()
    {
        QVERIFY(!removeDirRecursively(QDir::tempPath() + "/does-not-exist-here"));

        QTemporaryDir outside;
        QFile keep(outside.filePath("keep.txt"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write("keep");
        keep.close();

        QTemporaryDir root;
        root.setAutoRemove(false);
        const QString tree = root.path();
        QVERIFY(QDir(tree).mkpath("a/b/.hidden"));
        QFile f(tree + "/a/b/file.bin");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(QFile::link(outside.path(), tree + "/a/linkdir"));
        QVERIFY(QFile::link(keep.fileName(), tree + "/a/linkfile"));
        QVERIFY(removeDirRecursively(tree));
        QVERIFY(!QFileInfo::exists(tree));
        QVERIFY(QFileInfo::exists(keep.fileName())); // links removed, targets untouched
    }

    void removeDirStopsAtFailure()
    {
        if (geteuid() == 0)
            QSKIP("root may remove entries of read-only folders");
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("locked/inner"));
        QFile::setPermissions(root.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY(!removeDirRecursively(root.path() + "/locked"));
        QVERIFY(QFileInfo::exists(root.filePath("locked/inner")));
        QFile::setPermissions(root.filePath("locked"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void neutralPlatformAnswers()
    {
        const QUrl plain = QUrl::fromLocalFile("/tmp/some file.jpg");
        QCOMPARE(resolveMacFileUrl(plain), plain);
        QVERIFY(readMacFileTags(plain).isEmpty());
        QVERIFY(!readMacFileColor(plain).isValid());
    }
};

VISTREL_TEST_MAIN(TestSystemTools)
#include "tst_zqsystemtools.moc"
