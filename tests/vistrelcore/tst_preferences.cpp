// The preferences as a user edits them: every preference is set through its
// page's widget, stored with OK, and read back by a new dialog built from the
// settings as the next run builds it. Modal boxes are answered by a driver.

#include "app/additionaldirslist.h"
#include "app/dialogsettings.h"
#include "app/mainshortcuts.h"
#include "modaldialogdriver.h"
#include "vistreltest.h"
#include "zqglobalshortcuts/zqglobalshortcuts.h"
#include "zqproject.h"
#include "zqsettings.h"
#include "zqshortcutssettings/shortcutssettingswidget.h"
#include "zqtiledimage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

// The value a widget shows, in the form the table gives it.
QVariant shown(QWidget* widget)
{
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        return box->isChecked();
    if (auto* radio = qobject_cast<QRadioButton*>(widget))
        return radio->isChecked();
    if (auto* spin = qobject_cast<QSpinBox*>(widget))
        return spin->value();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentData();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->property("path");
    return QVariant();
}

void setShown(QWidget* widget, const QVariant& value)
{
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        box->setChecked(value.toBool());
    else if (auto* radio = qobject_cast<QRadioButton*>(widget))
        radio->setChecked(value.toBool());
    else if (auto* spin = qobject_cast<QSpinBox*>(widget))
        spin->setValue(value.toInt());
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(value.toString());
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setCurrentIndex(combo->findData(value));
}

// The settings file read as the next run reads it.
QVariant storedInNextRun(const QString& key)
{
    ZqSettings().sync();
    QSettings nextRun(ZqSettings::store()->fileName(), QSettings::IniFormat);
    return nextRun.value(ZqSettings::storedKey(key));
}

void clearStore()
{
    for (const QString& key : ZqSettings().allKeys())
        ZqSettings().remove(key);
}

} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void pagesInOrder();
    void preferenceSurvivesRestart_data();
    void preferenceSurvivesRestart();
    void untouchedOkStoresDefaults();
    void restartMessages_data();
    void restartMessages();
    void backupFolderFromChooser();
    void additionalFolders();
    void previewSizes();
    void shortcutsPageStoredOnOkOnly();
    void resetWarnings();
    void betaBoxHiddenActions_data();
    void betaBoxHiddenActions();

private:
    QTemporaryDir dir;
};

void TestPreferences::init()
{
    clearStore();
}

void TestPreferences::pagesInOrder()
{
    ZqGlobalShortcuts registry;
    registry.readShortcutsFromRegistry();
    registerShortcuts(&registry);
    DialogSettings dialog(nullptr, &registry);
    QStringList titles;
    for (int i = 0; i < dialog.pages()->count(); ++i)
        titles << dialog.pages()->tabText(i);
    QCOMPARE(titles, QStringList({"General", "Files", "Web Server", "Images", "Image Metadata", "FFmpeg", "Skin Editor",
                                  "Keyboard Shortcuts", "Advanced"}));
    auto* shortcutsPage = dialog.pages()->widget(7)->findChild<ShortcutsSettingsWidget*>();
    QVERIFY(shortcutsPage);
    QCOMPARE(shortcutsPage->categoryTable->item(0, 0)->text(), QString("Main Menu"));
    QCOMPARE(shortcutsPage->categoryTable->item(1, 0)->text(), QString("Viewer"));
    QCOMPARE(dialog.windowTitle(), QString("Preferences"));
    // Each page as a user sees it, when pictures are asked for.
    const QString folder = qEnvironmentVariable("VISTREL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    dialog.resize(760, 560);
    dialog.show();
    for (int i = 0; i < dialog.pages()->count(); ++i) {
        dialog.pages()->setCurrentIndex(i);
        QTest::qWait(50);
        dialog.grab().save(QStringLiteral("%1/preferences-%2.png").arg(folder).arg(i + 1));
    }
}

void TestPreferences::preferenceSurvivesRestart_data()
{
    QTest::addColumn<QString>("widget");  // object name of the widget set
    QTest::addColumn<QVariant>("value");  // what the user sets, and sees again after the restart
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");

    auto same = [](const char* key, const QVariant& value) {
        QTest::newRow(key) << QString(key) << value << QString(key) << value;
    };
    // General
    same("general/language", "en");
    same("general/units", 1);
    QTest::newRow("theme light") << "lighttheme" << QVariant(true) << "general/darktheme" << QVariant(false);
    QTest::newRow("theme system") << "general/systemtheme" << QVariant(true) << "general/systemtheme" << QVariant(true);
    same("general/welcomescreen", false);
    same("versioncheck/enabled", false);
    same("versioncheck/enabledbeta", true);
    same("general/autobackupinterval", 0);
    same("general/autobackupcount", 42);
    same("general/quitlastwindow", false);
    // Files
    for (const char* key : {"general/skin/dir", "general/skin/vrdir", "general/skin/componentsdir", "general/html/dir8",
                            "general/outputtemplatedir8"})
        QTest::newRow(key) << QString(key) << QVariant(QString("/tmp/prefs/") + key) << QString(key)
                           << QVariant(QString("/tmp/prefs/") + key);
    same("tempfiles", "/tmp/prefs/cache/zqimage_temp.XXXXXXXXX");
    same("patch/defaultname", "$(d)/mine/$(n)");
    same("general/outputfolder", "site");
    same("general/outputfile", "tour");
    // Web Server
    same("webserver/enabled", false);
    same("webserver/localonly", false);
    same("webserver/dev_error_overlay", false);
    same("webserver/startonload", true);
    same("webserver/port", 8080);
    same("webserver/enablessl", true);
    same("webserver/portssl", 8443);
    // Images
    same("image/filter", 14);
    same("image/antialiasing", false);
    same("general/memory", 1234);
    same("general/autoreload", false);
    same("general/compresstiff", true);
    same("general/striptiff", true);
    same("streetview/maxwidth", 8000);
    same("streetview/requestlimit", 10);
    same("floorplaneditor/defaultmap", "googlemaps/satellite");
    // Image Metadata: every box, each ticked by default
    for (const char* key : {"title", "description", "artist", "datetime", "copyright", "gps", "theta"})
        same(qPrintable(QString("zqimage/exif/read%1").arg(key)), false);
    for (const char* key : {"title", "description", "artist", "datetime", "copyright", "source", "gps", "googlepano", "tags"})
        same(qPrintable(QString("zqimage/xmp/read%1").arg(key)), false);
    // FFmpeg
    same("ffmpeg/executable", "/opt/ff/bin/ffmpeg");
    // Skin Editor
    same("skineditor/rememberpropertiesopen", true);
    // Advanced: two boxes show the negation of their key
    QTest::newRow("replace on drop") << "input/addnewnodeondrop" << QVariant(true) << "input/addnewnodeondrop" << QVariant(false);
    QTest::newRow("confirm overwrite") << "ignoremessage/outputoverwrite" << QVariant(false)
                                       << "ignoremessage/outputoverwrite" << QVariant(true);
    same("export/openaftercreate", false);
    same("output/forceprojectfile", false);
    same("general/usepioutput", true);
    same("general/usepiconvert", false);
    same("output/cacheremapcube", true);
    same("patch/openeditor", false);
    same("toolbar/smallicons", true);
    same("tourbrowser/shownodeid", true);
    same("tourbrowser/filterhotspots", false);
    same("tourbrowser/maplabels", true);
    same("general/nativedialogs", false);
    same("viewer/invertwheel", true);
    same("general/google_api_key", "AIza-test");
}

void TestPreferences::preferenceSurvivesRestart()
{
    QFETCH(QString, widget);
    QFETCH(QVariant, value);
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    ModalDialogDriver boxes; // restart messages are cancelled, which is their OK
    {
        DialogSettings dialog;
        auto* control = dialog.findChild<QWidget*>(widget);
        QVERIFY2(control, qPrintable(widget));
        setShown(control, value);
        QCOMPARE(shown(control).toString(), value.toString());
        dialog.saveAndClose();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(storedInNextRun(key).toString(), stored.toString());

    DialogSettings next;
    QVariant expected = value;
    // The cache field shows this run's swap file name, made from the stored template.
    if (key == "tempfiles")
        expected = ZqTiledImage::tempFileTemplateWithPid(value.toString());
    QCOMPARE(shown(next.findChild<QWidget*>(widget)).toString(), expected.toString());
}

void TestPreferences::untouchedOkStoresDefaults()
{
    ModalDialogDriver boxes;
    {
        DialogSettings dialog;
        QCOMPARE(dialog.findChild<QSpinBox*>("general/autobackupinterval")->text(), QString("5min"));
        QCOMPARE(dialog.findChild<QLineEdit*>("patch/defaultname")->text(), QString("$(d)/patches/$(n)_patch"));
        QCOMPARE(dialog.findChild<QTableWidget*>("skineditor/skinpreviewsizes_new")->rowCount(), 4);
        QVERIFY(!dialog.findChild<QCheckBox*>("input/addnewnodeondrop")->isChecked());
        QVERIFY(dialog.findChild<QCheckBox*>("ignoremessage/outputoverwrite")->isChecked());
        dialog.saveAndClose();
    }
    QVERIFY(boxes.seen.isEmpty());
    // Written as shown ...
    QCOMPARE(storedInNextRun("input/addnewnodeondrop").toString(), QString("true"));
    QCOMPARE(storedInNextRun("ignoremessage/outputoverwrite").toString(), QString("false"));
    QCOMPARE(storedInNextRun("general/autobackupcount").toString(), QString("10"));
    QCOMPARE(storedInNextRun("zqimage/xmp/readtags").toString(), QString("true"));
    QCOMPARE(storedInNextRun("image/filter").toString(), QString("12"));
    // ... except the keys whose default is kept by leaving them out.
    for (const char* key : {"general/language", "general/darktheme", "general/systemtheme", "general/memory",
                            "streetview/maxwidth", "streetview/requestlimit", "general/skin/dir", "tempfiles"})
        QVERIFY2(!storedInNextRun(key).isValid(), key);
}

void TestPreferences::restartMessages_data()
{
    QTest::addColumn<QStringList>("widgets"); // checked or chosen by the user
    QTest::addColumn<QStringList>("messages");
    const QString language = "You need to restart the application to enable the selected language.";
    const QString theme = "You need to restart the application to enable the selected theme.";
    const QString icons = "You need to restart the application to see the changed icon size.";
    QTest::newRow("nothing changed") << QStringList{"general/darktheme"} << QStringList{};
    QTest::newRow("theme") << QStringList{"lighttheme"} << QStringList{theme};
    QTest::newRow("icons") << QStringList{"toolbar/smallicons"} << QStringList{icons};
    QTest::newRow("all three, in order") << QStringList{"toolbar/smallicons", "general/systemtheme", "general/language"}
                                         << QStringList{language, theme, icons};
}

void TestPreferences::restartMessages()
{
    QFETCH(QStringList, widgets);
    QFETCH(QStringList, messages);
    ModalDialogDriver boxes;
    DialogSettings dialog;
    for (const QString& name : widgets) {
        if (auto* combo = dialog.findChild<QComboBox*>(name))
            combo->setCurrentIndex(combo->findData("en"));
        else
            setShown(dialog.findChild<QWidget*>(name), true);
    }
    dialog.saveAndClose();
    QCOMPARE(boxes.seen, messages);
}

void TestPreferences::backupFolderFromChooser()
{
    ZqSettings().setValue("general/nativedialogs", false);
    const QString folder = dir.filePath("backups");
    QVERIFY(QDir().mkpath(folder));
    ModalDialogDriver chooser;
    chooser.custom([folder](QWidget* widget) {
        auto* files = qobject_cast<QFileDialog*>(widget);
        if (!files) {
            static_cast<QDialog*>(widget)->reject();
            QFAIL("no file dialog");
        }
        files->setDirectory(folder);
        files->selectFile(folder);
        static_cast<QDialog*>(files)->accept(); // the file dialog's own accept takes the selection
    });
    {
        DialogSettings dialog;
        auto* label = dialog.findChild<QLabel*>("general/autobackupfolder");
        QCOMPARE(label->property("path").toString(), ZqProject::autoBackupDir().absolutePath());
        // The open button beside the folder label.
        auto* open = label->parentWidget()->findChild<QPushButton*>();
        QVERIFY(open);
        open->click();
        QCOMPARE(QDir(label->property("path").toString()), QDir(folder));
        dialog.saveAndClose();
    }
    QCOMPARE(QDir(storedInNextRun("general/autobackupfolder").toString()), QDir(folder));
    DialogSettings next;
    QVERIFY(next.findChild<QLabel*>("general/autobackupfolder")->text().contains(QDir::toNativeSeparators(folder)));
}

void TestPreferences::additionalFolders()
{
    const QString a = dir.filePath("skinsA");
    const QString b = dir.filePath("skinsB");
    QVERIFY(QDir().mkpath(a) && QDir().mkpath(b));
    QFile file(dir.filePath("plain.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    auto dropOn = [](AdditionalDirsList* list, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(5, 5), Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &drop);
        return true;
    };
    ModalDialogDriver editor;
    bool fileRefused = false;
    // First editor: the drop is taken, then OK; second: changed, then Cancel.
    editor.custom([&](QWidget* widget) {
        auto done = qScopeGuard([widget] { static_cast<QDialog*>(widget)->accept(); });
        auto* list = widget->findChild<AdditionalDirsList*>();
        fileRefused = !dropOn(list, {QUrl::fromLocalFile(file.fileName()), QUrl::fromLocalFile(a)});
        dropOn(list, {QUrl::fromLocalFile(a), QUrl::fromLocalFile(file.fileName()), QUrl::fromLocalFile(b)});
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QString("skinsA"));
        const QString folder = qEnvironmentVariable("VISTREL_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            widget->grab().save(folder + "/preferences-folders.png");
    });
    editor.custom([](QWidget* widget) {
        auto done = qScopeGuard([widget] { static_cast<QDialog*>(widget)->reject(); });
        auto* list = widget->findChild<AdditionalDirsList*>();
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->count(), 1);
    });
    {
        DialogSettings dialog;
        dialog.additionalSkinsButton->click();
        QVERIFY(fileRefused);
        QCOMPARE(dialog.additionalSkinDirs, QStringList({a, b}));
        dialog.additionalSkinsButton->click();
        QCOMPARE(dialog.additionalSkinDirs, QStringList({a, b}));
        QVERIFY(dialog.additionalVrSkinDirs.isEmpty());
        dialog.saveAndClose();
    }
    QCOMPARE(storedInNextRun("general/skin/additionaldirs").toStringList(), QStringList({a, b}));
    DialogSettings next;
    QCOMPARE(next.additionalSkinDirs, QStringList({a, b}));
    // Cancel in the preferences after an edit stores nothing.
    editor.custom([&](QWidget* widget) {
        dropOn(widget->findChild<AdditionalDirsList*>(), {QUrl::fromLocalFile(a)});
        static_cast<QDialog*>(widget)->accept();
    });
    next.additionalVrSkinsButton->click();
    QCOMPARE(next.additionalVrSkinDirs, QStringList{a});
    next.reject();
    QVERIFY(!storedInNextRun("general/skin/additionalvrdirs").toStringList().contains(a));
}

void TestPreferences::previewSizes()
{
    ModalDialogDriver boxes;
    boxes.custom([](QWidget* widget) {
        auto done = qScopeGuard([widget] { static_cast<QDialog*>(widget)->accept(); });
        widget->findChild<QLineEdit*>("description")->setText("Wall | Screen");
        widget->findChild<QSpinBox*>("width")->setValue(1920);
        widget->findChild<QSpinBox*>("height")->setValue(1080);
    });
    boxes.press(QMessageBox::Yes); // delete the first standard size
    {
        DialogSettings dialog;
        auto* table = dialog.findChild<QTableWidget*>("skineditor/skinpreviewsizes_new");
        dialog.addPreviewSize();
        QCOMPARE(table->rowCount(), 5);
        table->selectRow(0);
        QVERIFY(dialog.previewSizeDeleteButton->isEnabled());
        dialog.deletePreviewSizes();
        QCOMPARE(table->rowCount(), 4);
        dialog.saveAndClose();
    }
    const QStringList stored = storedInNextRun("skineditor/skinpreviewsizes_new").toStringList();
    QCOMPARE(stored.size(), 4);
    QCOMPARE(stored.first(), QString("iPhone Landscape (480px)|468x202"));
    QCOMPARE(stored.last(), QString("Wall  Screen|1920x1080"));
    DialogSettings next;
    auto* table = next.findChild<QTableWidget*>("skineditor/skinpreviewsizes_new");
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->item(3, 0)->text(), QString("Wall  Screen"));
    QCOMPARE(table->item(3, 1)->text(), QString("1920x1080"));

    // Entries that do not split in two are dropped; an empty list stays empty once stored.
    ZqSettings().setValue("skineditor/skinpreviewsizes_new", QStringList{"no bar", "a|b|c"});
    DialogSettings broken;
    QCOMPARE(broken.findChild<QTableWidget*>("skineditor/skinpreviewsizes_new")->rowCount(), 0);
    broken.saveAndClose();
    QVERIFY(ZqSettings().value("skineditor/skinpreviewsizes_new").toStringList().isEmpty());
}

void TestPreferences::shortcutsPageStoredOnOkOnly()
{
    ZqGlobalShortcuts registry;
    registry.readShortcutsFromRegistry();
    registry.addShortcutKeySequence("Main_SaveProject", QKeySequence("Ctrl+S"), "Save Project", "Main Menu", "Main/Viewer");
    {
        DialogSettings dialog(nullptr, &registry);
        registry.modifyShortcutKeySequence("Main_SaveProject", QKeySequence("F6"));
        dialog.reject();
    }
    QCOMPARE(registry.shortcutKeySequence("Main_SaveProject"), QKeySequence("Ctrl+S"));
    QVERIFY(!storedInNextRun("general/shortcuts").isValid());
    {
        DialogSettings dialog(nullptr, &registry);
        registry.modifyShortcutKeySequence("Main_SaveProject", QKeySequence("F6"));
        dialog.saveAndClose();
    }
    ZqGlobalShortcuts nextRun;
    nextRun.readShortcutsFromRegistry();
    nextRun.addShortcutKeySequence("Main_SaveProject", QKeySequence("Ctrl+S"), "Save Project", "Main Menu", "Main/Viewer");
    QCOMPARE(nextRun.shortcutKeySequence("Main_SaveProject"), QKeySequence("F6"));
}

void TestPreferences::resetWarnings()
{
    ZqSettings().setValue("ignoremessage/outputoverwrite", true);
    ZqSettings().setValue("ignoremessage/somethingelse", true);
    DialogSettings dialog;
    auto* confirm = dialog.findChild<QCheckBox*>("ignoremessage/outputoverwrite");
    QVERIFY(!confirm->isChecked());
    QPushButton* reset = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == "Reset Warnings")
            reset = button;
    QVERIFY(reset);
    reset->click();
    // At once, whatever the dialog's end.
    QVERIFY(!ZqSettings().contains("ignoremessage/somethingelse"));
    QVERIFY(!ZqSettings().contains("ignoremessage/outputoverwrite"));
    dialog.reject();
    QVERIFY(!storedInNextRun("ignoremessage/somethingelse").isValid());
}

void TestPreferences::betaBoxHiddenActions_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("asked");  // the prompts, in order
    QTest::addColumn<QString>("feed");       // the feed key afterwards
    QTest::newRow("no key held") << int(Qt::NoModifier) << QStringList{} << "kept";
    QTest::newRow("shift: empty feed removes the key") << int(Qt::ShiftModifier) << QStringList{"URL:"} << "";
    QTest::newRow("shift and alt: feed first, then the split")
        << int(Qt::ShiftModifier | Qt::AltModifier)
        << QStringList{"URL:", "Store Application settings per version?"} << "";
}

void TestPreferences::betaBoxHiddenActions()
{
    QFETCH(int, modifiers);
    QFETCH(QStringList, asked);
    QFETCH(QString, feed);
    ZqSettings().setValue("versioncheck/url_v8", "kept");
    ModalDialogDriver prompts;
    prompts.enter(QString());
    prompts.press(QMessageBox::No);
    DialogSettings dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* beta = dialog.findChild<QCheckBox*>("versioncheck/enabledbeta");
    // Held keys reach the application through the window, as a user's do.
    const auto held = Qt::KeyboardModifiers(modifiers);
    if (held & Qt::ShiftModifier)
        QTest::keyPress(dialog.windowHandle(), Qt::Key_Shift, held);
    if (held & Qt::AltModifier)
        QTest::keyPress(dialog.windowHandle(), Qt::Key_Alt, held);
    QCOMPARE(QGuiApplication::keyboardModifiers(), held);
    beta->setChecked(true);
    beta->setChecked(false); // unticking asks nothing
    QTest::keyRelease(dialog.windowHandle(), Qt::Key_Shift, Qt::NoModifier);
    QCOMPARE(prompts.seen, asked);
    QCOMPARE(ZqSettings().value("versioncheck/url_v8").toString(), feed);
    if (held & Qt::AltModifier)
        QCOMPARE(ZqSettings().value("settingsfile/includeversion").toBool(), false);
    dialog.reject();
}

VISTREL_TEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
