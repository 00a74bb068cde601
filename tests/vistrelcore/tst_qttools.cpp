#include "vistreltest.h"

#include "qttools/qttools.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& time = QDateTime())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.flush(); // written before the time is set, or the write would renew it
    if (time.isValid())
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestQtTools : public QObject
{
    Q_OBJECT
private slots:
    void compileDateIsTheBuildDay();
    void copyLeavesCurrentFilesAlone_data();
    void copyLeavesCurrentFilesAlone();
    void copyFromTheResourcesIsIdempotent();
    void probeCopiesOnlyIntoEmptyFolders();
    void copyIgnoresLinksBackUp();
    void layouts();
};

void TestQtTools::compileDateIsTheBuildDay()
{
    const QDate date = zqCompileDate();
    QVERIFY(date.isValid());
    QVERIFY(date <= QDate::currentDate());
    QVERIFY(date.daysTo(QDate::currentDate()) < 366);
    QCOMPARE(zqCompileDateTime().date(), date);
    QVERIFY(zqCompileDateTime().time().isValid());
}

void TestQtTools::copyLeavesCurrentFilesAlone_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("targetAgeSeconds"); // relative to the source
    QTest::addColumn<bool>("replaced");

    QTest::newRow("same size, newer") << QByteArray("BBBB") << 60 << false;
    QTest::newRow("same size, same time") << QByteArray("BBBB") << 0 << false;
    QTest::newRow("same size, older") << QByteArray("BBBB") << -60 << true;
    QTest::newRow("other size, newer") << QByteArray("BB") << 60 << true;
}

void TestQtTools::copyLeavesCurrentFilesAlone()
{
    QFETCH(QByteArray, target);
    QFETCH(int, targetAgeSeconds);
    QFETCH(bool, replaced);
    QTemporaryDir root;
    const QDateTime sourceTime = QDateTime::currentDateTime().addDays(-1);
    writeFile(root.filePath("src/sub/a.txt"), "AAAA", sourceTime);
    writeFile(root.filePath("src/b.txt"), "b");
    writeFile(root.filePath("dst/sub/a.txt"), target, sourceTime.addSecs(targetAgeSeconds));
    QFile::setPermissions(root.filePath("dst/sub/a.txt"), QFileDevice::ReadOwner);
    writeFile(root.filePath("dst/qt_temp.XY1234"), "left over");
    copyDirectory(QDir(root.filePath("src")), QDir(root.filePath("dst")));
    QCOMPARE(readFile(root.filePath("dst/sub/a.txt")), replaced ? QByteArray("AAAA") : target);
    QCOMPARE(readFile(root.filePath("dst/b.txt")), QByteArray("b"));
    QVERIFY(!QFile::exists(root.filePath("dst/qt_temp.XY1234")));
}

void TestQtTools::copyFromTheResourcesIsIdempotent()
{
    QTemporaryDir root;
    const QString target = root.filePath("images");
    copyDirectory(QDir(":/images"), QDir(target));
    const QString copied = target + "/rowhandle.png";
    QVERIFY(QFile::exists(copied));
    QFile(copied).setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime);
    const QDateTime before = QFileInfo(copied).lastModified();
    copyDirectory(QDir(":/images"), QDir(target));
    QCOMPARE(QFileInfo(copied).lastModified(), before);
}

void TestQtTools::probeCopiesOnlyIntoEmptyFolders()
{
    QTemporaryDir root;
    writeFile(root.filePath("src/skin.zqsk"), "skin");
    writeFile(root.filePath("hidden/.keep"), "");
    writeFile(root.filePath("used/mine.zqsk"), "mine");
    probeCopyDirectory(QDir(root.filePath("src")), QDir(root.filePath("missing")), false);
    probeCopyDirectory(QDir(root.filePath("src")), QDir(root.filePath("hidden")), false);
    probeCopyDirectory(QDir(root.filePath("src")), QDir(root.filePath("used")), false);
    QVERIFY(QFile::exists(root.filePath("missing/skin.zqsk")));
    QVERIFY(QFile::exists(root.filePath("hidden/skin.zqsk")));
    QVERIFY(!QFile::exists(root.filePath("used/skin.zqsk")));
    probeCopyDirectory(QDir(root.filePath("src")), QDir(root.filePath("used")), true);
    QVERIFY(QFile::exists(root.filePath("used/skin.zqsk")));
}

void TestQtTools::copyIgnoresLinksBackUp()
{
    QTemporaryDir root;
    writeFile(root.filePath("src/a/file.txt"), "x");
    QVERIFY(QFile::link(root.filePath("src"), root.filePath("src/a/loop")));
    copyDirectory(QDir(root.filePath("src")), QDir(root.filePath("dst")));
    QCOMPARE(readFile(root.filePath("dst/a/file.txt")), QByteArray("x"));
    QVERIFY(!QFileInfo::exists(root.filePath("dst/a/loop/a")));
}

void TestQtTools::layouts()
{
    QWidget window;
    auto* outer = new QVBoxLayout(&window);
    auto* label = new QLabel("label");
    auto* inner = new QHBoxLayout;
    auto* button = new QPushButton("button");
    outer->addWidget(label);
    inner->addWidget(button);
    outer->addLayout(inner);
    window.show();

    setEnabledLayout(outer, false);
    QVERIFY(!label->isEnabled());
    QVERIFY(!button->isEnabled());
    setEnabledLayout(outer, true);
    QVERIFY(button->isEnabled());

    QPointer<QLabel> kept = label;
    clearLayout(outer, false);
    QCOMPARE(outer->count(), 0);
    QVERIFY(kept);
    QVERIFY(kept->isHidden());
    QVERIFY(button->isHidden());
    outer->addWidget(label);
    label->show();
    QVERIFY(label->isVisible());
    clearLayout(outer, true);
    QVERIFY(kept); // widgets are closed, never deleted here
    QCOMPARE(outer->count(), 0);
}

VISTREL_TEST_MAIN(TestQtTools)
#include "tst_qttools.moc"
