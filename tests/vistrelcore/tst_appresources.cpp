// Built-in content installed into the user's folders, and the swap file and
// free-space messages of the temporary space.

#include "app/appresources.h"
#include "htmltemplate/htmltemplate.h"
#include "skin/skin.h"
#include "vistreltest.h"
#include "zqimagetools.h"
#include "zqsettings.h"
#include "zqtiledimagemanager.h"

#include <QTemporaryDir>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Message {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

} // namespace

class TestAppResources : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void firstStartInstallsEverything();
    void sameBuildCopiesOnlyIntoEmptiedFolders();
    void newBuildUpdatesAndKeepsUserFiles();
    void lowSpaceWarning_data();
    void lowSpaceWarning();
    void corruptSwapFileShownOnce();
    void imageCacheMessages();
    void feedAndHelpAddresses();

private:
    QString skins() const { return Skin::defaultSkinDirectory(false).absolutePath(); }
    QString vrSkins() const { return Skin::defaultSkinDirectory(true).absolutePath(); }
    QString components() const
    {
        return Skin::defaultSkinComponentsDirectory().absoluteFilePath(AppResources::builtinComponentsFolderName());
    }
    QString templates() const { return HtmlTemplate::defaultDirectory(QString()).absolutePath(); }
    QString libraries() const { return HtmlTemplate::defaultDirectory("3rdparty").absolutePath(); }

    QTemporaryDir content;
};

// A small set of built-in content of each kind stands in for the shipped one.
void TestAppResources::initTestCase()
{
    const QString root = content.path();
    writeFile(root + "/skins/simple.zqsk", "skin");
    writeFile(root + "/vrskins/ring.zqsk", "vr skin");
    writeFile(root + "/skincomponents/Buttons/close.zqskc", "component");
    writeFile(root + "/Vistrel/HtmlTemplates/html5/normal.zqt", "template");
    writeFile(root + "/3rdparty/leaflet/leaflet.js", "library");
    AppResources::contentRoot = root;
}

void TestAppResources::firstStartInstallsEverything()
{
    ZqSettings().remove("install/version");
    AppResources::installSkinsTemplates();
    QCOMPARE(readFile(skins() + "/simple.zqsk"), QByteArray("skin"));
    QCOMPARE(readFile(vrSkins() + "/ring.zqsk"), QByteArray("vr skin"));
    QCOMPARE(readFile(components() + "/Buttons/close.zqskc"), QByteArray("component"));
    QCOMPARE(readFile(templates() + "/html5/normal.zqt"), QByteArray("template"));
    QCOMPARE(readFile(libraries() + "/leaflet/leaflet.js"), QByteArray("library"));
    QCOMPARE(ZqSettings().value("install/version").toString(), QString("22849"));
    QVERIFY(components().endsWith("/Built-in_Vistrel8"));
}

void TestAppResources::sameBuildCopiesOnlyIntoEmptiedFolders()
{
    AppResources::installSkinsTemplates();
    // An edited built-in skin stays as the user left it.
    writeFile(skins() + "/simple.zqsk", "mine");
    writeFile(templates() + "/html5/normal.zqt", "my template");
    AppResources::installSkinsTemplates();
    QCOMPARE(readFile(skins() + "/simple.zqsk"), QByteArray("mine"));
    QCOMPARE(readFile(templates() + "/html5/normal.zqt"), QByteArray("my template"));

    // Only files count for skins: a folder left behind does not stop the copy.
    QVERIFY(QFile::remove(skins() + "/simple.zqsk"));
    QDir().mkpath(skins() + "/kept");
    QVERIFY(QDir(components() + "/Buttons").removeRecursively());
    QVERIFY(QDir(libraries()).removeRecursively());
    AppResources::installSkinsTemplates();
    QCOMPARE(readFile(skins() + "/simple.zqsk"), QByteArray("skin"));
    QCOMPARE(readFile(components() + "/Buttons/close.zqskc"), QByteArray("component"));
    QCOMPARE(readFile(libraries() + "/leaflet/leaflet.js"), QByteArray("library"));
}

void TestAppResources::newBuildUpdatesAndKeepsUserFiles()
{
    AppResources::installSkinsTemplates();
    writeFile(vrSkins() + "/own.zqsk", "user's own");
    writeFile(skins() + "/simple.zqsk", "edited, longer than the built-in one");
    const QDateTime untouched = QFileInfo(vrSkins() + "/ring.zqsk").lastModified();
    QTest::qWait(1100);
    ZqSettings().setValue("install/version", "22000");
    AppResources::installSkinsTemplates();
    QCOMPARE(readFile(skins() + "/simple.zqsk"), QByteArray("skin"));
    QCOMPARE(readFile(vrSkins() + "/own.zqsk"), QByteArray("user's own"));
    // An unchanged file is not written again.
    QCOMPARE(QFileInfo(vrSkins() + "/ring.zqsk").lastModified(), untouched);
    QCOMPARE(ZqSettings().value("install/version").toString(), QString("22849"));
}

void TestAppResources::lowSpaceWarning_data()
{
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("available");
    QTest::addColumn<bool>("warned");
    QTest::newRow("just below 10^9 bytes") << true << qint64(999999999) << true;
    QTest::newRow("10^9 bytes") << true << qint64(1000000000) << false;
    QTest::newRow("nothing left") << true << qint64(0) << true;
    QTest::newRow("volume not ready") << false << qint64(0) << false;
}

void TestAppResources::lowSpaceWarning()
{
    QFETCH(bool, valid);
    QFETCH(qint64, available);
    QFETCH(bool, warned);
    TempSpaceCheck check;
    QList<Message> shown;
    check.showMessage = [&](QMessageBox::Icon icon, const QString& title, const QString& text) {
        shown.append({icon, title, text});
    };
    QString probed;
    check.volumeProbe = [&](const QString& folder, qint64* bytes) {
        probed = folder;
        *bytes = available;
        return valid;
    };
    check.check();
    check.check();
    QCOMPARE(shown.size(), warned ? 1 : 0);
    QCOMPARE(probed, QFileInfo(tiledImageManager->swapFileName).absolutePath());
    if (warned) {
        QCOMPARE(shown.first().icon, QMessageBox::Warning);
        QCOMPARE(shown.first().title, QString("Memory low"));
        QCOMPARE(shown.first().text, QString("Swap space for the temporary file '%1' is low.\nPlease free some space.")
                                         .arg(tiledImageManager->swapFileName));
    }
}

void TestAppResources::corruptSwapFileShownOnce()
{
    TempSpaceCheck check;
    QList<Message> shown;
    check.showMessage = [&](QMessageBox::Icon icon, const QString& title, const QString& text) {
        shown.append({icon, title, text});
    };
    check.volumeProbe = [](const QString&, qint64*) { return false; };
    check.check();
    QVERIFY(shown.isEmpty());
    tiledImageManager->swapError = true;
    check.check();
    check.check();
    tiledImageManager->swapError = false;
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().icon, QMessageBox::Critical);
    QCOMPARE(shown.first().title, QString("Swap file corrupted"));
    QVERIFY(shown.first().text.startsWith("The temporary file '"));
    QVERIFY(shown.first().text.endsWith("Save your project and restart the application."));
}

void TestAppResources::imageCacheMessages()
{
    QList<Message> shown;
    TempSpaceCheck check;
    check.showMessage = [&](QMessageBox::Icon, const QString& title, const QString& text) {
        shown.append({QMessageBox::Critical, title, text});
    };
    // A custom cache folder that cannot be written: the default swap file stands in.
    tiledImageManager->clearGlobalTempFile();
    ZqSettings().setValue("tempfiles", "/proc/nowhere/zqimage_temp.XXXXXXXXX");
    check.startupCheck();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().title, QString("Image Cache"));
    QVERIFY(shown.first().text.startsWith("The custom image cache file could not be created!"));
    QVERIFY(tiledImageManager->swapFile && tiledImageManager->swapFile->isOpen());

    // Neither the custom nor the default place can hold a swap file.
    tiledImageManager->clearGlobalTempFile();
    tiledImageManager->fallbackSwapFile = false;
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/proc");
    shown.clear();
    check.startupCheck();
    qputenv("TMPDIR", tmp);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().text.startsWith("The image cache file '"), qPrintable(shown.first().text));
    QVERIFY(shown.first().text.contains("' cannot be created!"));

    // A usable place says nothing.
    ZqSettings().remove("tempfiles");
    tiledImageManager->clearGlobalTempFile();
    tiledImageManager->fallbackSwapFile = false;
    shown.clear();
    check.startupCheck();
    QVERIFY(shown.isEmpty());
}

void TestAppResources::feedAndHelpAddresses()
{
    QCOMPARE(AppResources::appcastUrl(false, false), QString("/appcast/vistrel/8/stable"));
    QCOMPARE(AppResources::appcastUrl(true, false), QString("/appcast/vistrel/8/beta"));
    QVERIFY(QRegularExpression("^/appcast/vistrel/alpha_[a-z0-9]{7}$").match(AppResources::appcastUrl(true, true)).hasMatch());
    QVERIFY(!AppResources::helpUrl("reference/placeholders", QString()).toString().contains('#'));
    QVERIFY(AppResources::helpUrl("reference/placeholders", "top").toString().endsWith("/wiki/reference/placeholders#top"));
    i18nInitializeStrings();
    QCOMPARE(cubefaceName[0], QString("Front"));
    QCOMPARE(cubefaceName[5], QString("Down"));
    QCOMPARE(currentLanguageName, QString("English"));
}

VISTREL_TEST_MAIN(TestAppResources)
#include "tst_appresources.moc"
