#include "vistreltest.h"

#include "zqsystemtools.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <linux/capability.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Runs removeDirRecursively(path) in a child process that holds no capability, so that
// folder permissions bind it even when the tests run as root. The child keeps its user,
// and with it the way into the private test folders. -1 when the child failed to run.
int removeWithoutPrivileges(const QString& path)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
        if (syscall(SYS_capset, &header, none) != 0)
            _exit(2);
        _exit(removeDirRecursively(path) ? 1 : 0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return -1;
    return WEXITSTATUS(status);
}
} // namespace

class TestSystemTools : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: getCpuCount keeps the answer of its first call.
    void figures()
    {
        // It counts the processors this process may run on, not those of the machine:
        // pinned to all but one of them, the count is one less.
        cpu_set_t allowed;
        QCOMPARE(sched_getaffinity(0, sizeof allowed, &allowed), 0);
        cpu_set_t pinned = allowed;
        if (CPU_COUNT(&allowed) > 1) {
            int last = CPU_SETSIZE - 1;
            while (!CPU_ISSET(last, &pinned))
                --last;
            CPU_CLR(last, &pinned);
        }
        QCOMPARE(sched_setaffinity(0, sizeof pinned, &pinned), 0);
        const int count = getCpuCount();
        QCOMPARE(sched_setaffinity(0, sizeof allowed, &allowed), 0);
        QCOMPARE(count, CPU_COUNT(&pinned));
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
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("locked/inner"));
        QVERIFY(QDir(root.path()).mkpath("open/inner"));
        QVERIFY(QFile::setPermissions(root.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner));
        // Such a child removes what its permissions allow, and stops where they do not.
        QCOMPARE(removeWithoutPrivileges(root.filePath("open")), 1);
        QVERIFY(!QFileInfo::exists(root.filePath("open")));
        QCOMPARE(removeWithoutPrivileges(root.filePath("locked")), 0);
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
