#include "vistreltest.h"

#include "zqappfolders.h"
#include "zqproject.h"
#include "zqsettings.h"
#include "zqsystemtools.h"

#include <QFile>
#include <QTemporaryDir>

class BackupProject : public ZqProject
{
    Q_OBJECT
public:
    QString content;
    bool failSave = false;
    QString projectName(bool) override { return QStringLiteral("tour"); }
    QString projectFileExtension() override { return QStringLiteral("tour"); }
    bool saveJsonAs(QString fileName) override
    {
        if (failSave)
            return false;
        QFile f(fileName);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        f.write(content.toUtf8());
        return true;
    }
    void getNimbrelProjectData(QJsonObject&) override {}
};

namespace {

const QString folderKey = QStringLiteral("general/autobackupfolder");
const QString countKey = QStringLiteral("general/autobackupcount");
const QString recordKey = QStringLiteral("general/autobackupprojects");

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Old backups named as the program names them, `age` hours old, oldest last in the list.
QStringList makeBackups(const QDir& folder, int n)
{
    QStringList names;
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < n; ++i) {
        const QDateTime when = now.addSecs(-3600 * (i + 1));
        const QString name = "project" + when.toString("-yyyy-MM-dd(hh-mm-ss)") + ".tour";
        QFile f(folder.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write fixture");
        f.write("old");
        f.flush();
        if (!f.setFileTime(when, QFileDevice::FileModificationTime))
            qFatal("cannot date fixture");
        names.append(name);
    }
    return names;
}

QStringList backupsIn(const QDir& folder)
{
    return folder.entryList({"project*.tour"}, QDir::Files, QDir::Name);
}

QStringList recordOf(int window)
{
    return settings.value(recordKey).toMap().value(QString::number(window)).toStringList();
}

} // namespace

class TestAutoBackup : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir* dir = nullptr;
    QDir folder;

private slots:
    void init()
    {
        dir = new QTemporaryDir;
        folder = QDir(dir->path());
        settings.setValue(folderKey, dir->path());
        settings.remove(countKey);
        settings.remove(recordKey);
    }

    void cleanup()
    {
        delete dir;
        dir = nullptr;
    }

    void defaultFolder()
    {
        settings.remove(folderKey);
        const QDir expected(getAppDataDirectory().filePath("LarkwoodSoftware/Autobackup"));
        QCOMPARE(ZqProject::autoBackupDir().absolutePath(), expected.absolutePath());
        QVERIFY(expected.exists());
        BackupProject p;
        p.content = "x";
        p.autobackup(1);
        QCOMPARE(QFileInfo(recordOf(1).value(1)).absolutePath(), expected.absolutePath());
        QCOMPARE(backupsIn(expected).size(), 1);
    }

    void keepsCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("existing");
        QTest::addColumn<int>("left");
        QTest::newRow("ten of ten") << 10 << 10 << 10;
        QTest::newRow("three of five") << 3 << 5 << 3;
        QTest::newRow("zero, none") << 0 << 0 << 1;
        QTest::newRow("zero, some") << -1 << 4 << 1;
        QTest::newRow("below count") << 10 << 2 << 3;
    }

    // The oldest go, the new one stays.
    void keepsCount()
    {
        QFETCH(int, count);
        QFETCH(int, existing);
        QFETCH(int, left);
        settings.setValue(countKey, count);
        const QStringList old = makeBackups(folder, existing); // newest first
        BackupProject p;
        p.content = "new";
        p.setProjectFilename("/p/tour.tour");
        p.autobackup(1);

        const QStringList after = backupsIn(folder);
        QCOMPARE(after.size(), left);
        const QString backup = recordOf(1).value(1);
        QCOMPARE(recordOf(1).value(0), QString("/p/tour.tour"));
        QCOMPARE(readFile(backup), QByteArray("new"));
        QVERIFY(after.contains(QFileInfo(backup).fileName()));
        // The survivors among the old ones are the newest.
        for (int i = 0; i < old.size(); ++i)
            QCOMPARE(after.contains(old[i]), i < left - 1);
    }

    // Two windows backing up in the same second keep two backups, and each
    // record points at its own window's project.
    void sameSecondBackupsDoNotCollide()
    {
        // Names of this second and the next are already taken, so the collision
        // happens whenever the backup is written.
        const QDateTime now = QDateTime::currentDateTime();
        for (int s = 0; s < 3; ++s) {
            QFile f(folder.filePath("project" + now.addSecs(s).toString("-yyyy-MM-dd(hh-mm-ss)") + ".tour"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("foreign");
        }
        BackupProject a, b;
        a.content = "window one";
        b.content = "window two";
        a.autobackup(1);
        b.autobackup(2);
        b.autobackup(2);

        QVERIFY(recordOf(1).value(1) != recordOf(2).value(1));
        QCOMPARE(readFile(recordOf(1).value(1)), QByteArray("window one"));
        QCOMPARE(readFile(recordOf(2).value(1)), QByteArray("window two"));
        QCOMPARE(backupsIn(folder).size(), 6);
        int foreign = 0;
        for (const QString& name : backupsIn(folder))
            foreign += readFile(folder.filePath(name)) == "foreign";
        QCOMPARE(foreign, 3);
    }

    // A backup that could not be written prunes nothing and leaves the record
    // on the last good backup.
    void failedBackupKeepsOldOnes()
    {
        settings.setValue(countKey, 2);
        const QStringList old = makeBackups(folder, 2);
        BackupProject p;
        p.content = "good";
        p.autobackup(1);
        const QString good = recordOf(1).value(1);
        QCOMPARE(backupsIn(folder).size(), 2);

        p.failSave = true;
        p.autobackup(1);
        QCOMPARE(recordOf(1).value(1), good);
        QCOMPARE(readFile(good), QByteArray("good"));
        QCOMPARE(backupsIn(folder).size(), 2);
        QVERIFY(backupsIn(folder).contains(old[0]));

        // A missing folder writes nothing and records nothing.
        settings.setValue(folderKey, folder.filePath("missing"));
        p.failSave = false;
        p.autobackup(3);
        QVERIFY(recordOf(3).isEmpty());
    }

    // A backup named by another window's record survives pruning however old;
    // a window's own earlier backup does not.
    void recordedBackupsAreNotPruned()
    {
        settings.setValue(countKey, 2);
        const QStringList old = makeBackups(folder, 4);
        const QString oldest = folder.filePath(old.last());
        settings.setValue(recordKey, QVariantMap{{"7", QStringList{"/p/other.tour", oldest}}});

        BackupProject p;
        p.content = "1";
        p.autobackup(1);
        QCOMPARE(backupsIn(folder).size(), 2);
        QVERIFY(QFile::exists(oldest));
        const QString first = recordOf(1).value(1);

        p.content = "2";
        p.autobackup(1);
        QVERIFY(QFile::exists(oldest));
        QVERIFY(!QFile::exists(first));
        QCOMPARE(readFile(recordOf(1).value(1)), QByteArray("2"));
        QCOMPARE(recordOf(7).value(1), oldest);
        QCOMPARE(backupsIn(folder).size(), 2);
    }

    // Pruning takes only names the backup writes: a user's own files in the
    // folder survive however old they are, whatever the count.
    void userFilesAreNotPruned()
    {
        settings.setValue(countKey, 1);
        const QStringList old = makeBackups(folder, 2);
        const QDateTime longAgo = QDateTime::currentDateTime().addYears(-3);
        const QStringList mine{"project.tour", "project-plan.tour", "projects 2024.tour", "Project-2024-01-02(03-04-05).tour",
                               "project-2024-01-02(03-04-05).tour.tour", "project-2024-01-02(03-04-05)-x.tour"};
        for (const QString& name : mine) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("mine");
            f.flush();
            QVERIFY(f.setFileTime(longAgo, QFileDevice::FileModificationTime));
        }
        BackupProject p;
        p.content = "new";
        p.autobackup(1);
        for (const QString& name : mine)
            QVERIFY2(QFile::exists(folder.filePath(name)), qPrintable(name));
        for (const QString& name : old)
            QVERIFY2(!QFile::exists(folder.filePath(name)), qPrintable(name));
        QCOMPARE(readFile(recordOf(1).value(1)), QByteArray("new"));
    }

    void completeSkinFilename_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("vr");
        QTest::addColumn<QString>("expected"); // {skins} and {project} stand for the folders

        QTest::newRow("bare") << "simple" << false << "{skins}/simple.zqsk";
        QTest::newRow("bare vr") << "simple" << true << "{vrskins}/simple.zqsk";
        QTest::newRow("sub folder") << "mine/dark.zqsk" << false << "{skins}/mine/dark.zqsk";
        QTest::newRow("project backslash") << "$d\\skin" << false << "{project}/skin.zqsk";
        QTest::newRow("project slash") << "$d/skin" << false << "{project}/skin.zqsk";
        QTest::newRow("absolute") << "/x/y.zqsk" << false << "/x/y.zqsk";
        QTest::newRow("absolute no suffix") << "/x/y" << false << "/x/y.zqsk";
        QTest::newRow("url") << "https://example.com/s" << false << "https://example.com/s";
    }

    void completeSkinFilename()
    {
        QFETCH(QString, name);
        QFETCH(bool, vr);
        QFETCH(QString, expected);
        BackupProject p;
        p.setProjectFilename(folder.filePath("tour.tour"));
        expected.replace("{skins}", getAppDataDirectory().filePath("LarkwoodSoftware/Skins"));
        expected.replace("{vrskins}", getAppDataDirectory().filePath("LarkwoodSoftware/VrSkins"));
        expected.replace("{project}", folder.absolutePath());
        p.completeSkinFilename(name, vr);
        QCOMPARE(name, expected);
    }

    void skinFolderSetting()
    {
        settings.setValue("general/skin/dir", folder.filePath("myskins"));
        BackupProject p;
        QString name = "a";
        p.completeSkinFilename(name, false);
        settings.remove("general/skin/dir");
        QCOMPARE(name, folder.filePath("myskins") + "/a.zqsk");
        // A folder named by the setting is not created; the default one is.
        QVERIFY(!QFileInfo::exists(folder.filePath("myskins")));
        QVERIFY(zqDefaultSkinDirectory(true).exists());
        QCOMPARE(zqDefaultSkinDirectory(true).dirName(), QString("VrSkins"));
    }
};

VISTREL_TEST_MAIN(TestAutoBackup)
#include "tst_zqautobackup.moc"
