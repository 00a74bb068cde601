#include "vistreltest.h"

#include "commonshortcuts/commonshortcuts.h"
#include "modaldialogdriver.h"
#include "zqglobalshortcuts/zqglobalshortcuts.h"
#include "zqsettings.h"
#include "zqshortcutssettings/shortcutsinglekeyedit.h"
#include "zqshortcutssettings/shortcutssettingswidget.h"

#include <QKeySequenceEdit>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

// The keyboard shortcut page over a registry of two scopes, driven as a user does.
class TestShortcutsSettingsWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void listsOneCategoryAtATime();
    void sequenceEdits_data();
    void sequenceEdits();
    void singleKeyEdits_data();
    void singleKeyEdits();
    void restoreDefaultChecksConflicts();
    void restoreDefaultsResetsEveryCategory();
    void savedFileLoadsBackTheSameOverrides();
    void screenshot();

private:
    void makePage();
    int rowOf(const QString& id) const;
    void showCategory(const QString& category);

    std::unique_ptr<ZqGlobalShortcuts> registry;
    std::unique_ptr<ShortcutsSettingsWidget> page;
};

void TestShortcutsSettingsWidget::init()
{
    page.reset();
    registry.reset(); // writes its overrides as it goes, so before the settings are cleared
    settings.remove("general/shortcuts");
    registry = std::make_unique<ZqGlobalShortcuts>();
    registry->readShortcutsFromRegistry();
    registry->addShortcutKeySequence("Main_NewProject", QKeySequence("Ctrl+N"), "New Project", "Main Menu",
                                     "Main/Viewer");
    registry->addShortcutKeySequence("Main_Find", QKeySequence("Ctrl+F"), "Find", "Main Menu", "Main/Viewer");
    registry->addShortcutKeySequence("Main_Quit", QKeySequence("Ctrl+Q"), "Quit", "Main Menu", "Main/Viewer");
    registry->addShortcutKey("Viewer_SetNorth", Qt::Key_N, "Set North", "Viewer", "Main/Viewer");
    registry->addShortcutKey("Viewer_Level", Qt::Key_L, "Level", "Viewer", "Main/Viewer");
    registerCommonShortcuts(registry.get());
    makePage();
}

void TestShortcutsSettingsWidget::makePage()
{
    page = std::make_unique<ShortcutsSettingsWidget>(nullptr, registry.get());
    page->resize(640, 480);
    page->show();
}

int TestShortcutsSettingsWidget::rowOf(const QString& id) const
{
    for (int row = 0; row < page->shortcutTable->rowCount(); ++row)
        if (page->shortcutTable->item(row, 1)->data(Qt::WhatsThisRole).toString() == id)
            return row;
    return -1;
}

void TestShortcutsSettingsWidget::showCategory(const QString& category)
{
    const auto found = page->categoryTable->findItems(category, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    page->categoryTable->setCurrentItem(found.first());
}

void TestShortcutsSettingsWidget::listsOneCategoryAtATime()
{
    QCOMPARE(page->categoryTable->horizontalHeaderItem(0)->text(), QStringLiteral("Category"));
    QCOMPARE(page->categoryTable->rowCount(), 3);
    QCOMPARE(page->shortcutTable->rowCount(), 3);
    QCOMPARE(page->shortcutTable->item(0, 0)->text(), QStringLiteral("New Project"));
    QCOMPARE(page->shortcutTable->item(0, 1)->text(), QKeySequence("Ctrl+N").toString(QKeySequence::NativeText));
    showCategory("Viewer");
    QCOMPARE(page->shortcutTable->rowCount(), 2);
    QCOMPARE(page->shortcutTable->item(1, 1)->text(), QStringLiteral("L"));
    showCategory("Skin Editor");
    QCOMPARE(page->shortcutTable->rowCount(), 97);
    QCOMPARE(page->shortcutTable->item(rowOf("SkinEditor_AlignTop"), 1)->text(), QString());
}

void TestShortcutsSettingsWidget::sequenceEdits_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QKeySequence>("typed");
    QTest::addColumn<QKeySequence>("expected");
    QTest::addColumn<QString>("warning");

    QTest::newRow("free binding") << "SkinEditor_AlignTop" << QKeySequence("Ctrl+Alt+Y") << QKeySequence("Ctrl+Alt+Y")
                                  << "";
    QTest::newRow("taken in the same scope") << "SkinEditor_AlignTop" << QKeySequence("Ctrl+R") << QKeySequence()
                                             << "This shortcut is already taken by another action (Skin "
                                                "Editor/Element Rectangle).";
    QTest::newRow("other scope's binding is free") << "SkinEditor_AlignTop" << QKeySequence("Ctrl+Q")
                                                   << QKeySequence("Ctrl+Q") << "";
    QTest::newRow("Backspace removes") << "SkinEditor_NewFile" << QKeySequence(Qt::Key_Backspace) << QKeySequence()
                                       << "";
    QTest::newRow("Delete removes") << "SkinEditor_NewFile" << QKeySequence(Qt::Key_Delete) << QKeySequence() << "";
    QTest::newRow("Ctrl+Backspace is a binding")
        << "SkinEditor_NewFile" << QKeySequence(Qt::CTRL | Qt::Key_Backspace)
        << QKeySequence(Qt::CTRL | Qt::Key_Backspace) << "";
}

void TestShortcutsSettingsWidget::sequenceEdits()
{
    QFETCH(QString, id);
    QFETCH(QKeySequence, typed);
    QFETCH(QKeySequence, expected);
    QFETCH(QString, warning);
    showCategory("Skin Editor");
    const int row = rowOf(id);
    const QKeySequence before = registry->shortcutKeySequence(id);
    page->shortcutTable->setCurrentCell(row, 1);
    page->editShortcut(row, 1);
    QVERIFY(page->sequenceEdit);
    QCOMPARE(page->sequenceEdit->keySequence(), before);
    page->sequenceEdit->setKeySequence(typed);
    ModalDialogDriver driver;
    driver.press(QMessageBox::Ok);
    emit page->sequenceEdit->editingFinished();
    QTRY_VERIFY(!page->sequenceEdit);
    if (warning.isEmpty()) {
        QVERIFY(driver.seen.isEmpty());
        QCOMPARE(registry->shortcutKeySequence(id), expected);
        QCOMPARE(page->shortcutTable->item(row, 1)->text(), expected.toString(QKeySequence::NativeText));
        // Removing stores the unbound action as an override.
        QVERIFY(registry->registryShortcuts.contains(id));
    } else {
        QCOMPARE(driver.seen, QStringList{warning});
        QCOMPARE(registry->shortcutKeySequence(id), before);
        QVERIFY(registry->registryShortcuts.isEmpty());
    }
}

void TestShortcutsSettingsWidget::singleKeyEdits_data()
{
    QTest::addColumn<QList<int>>("keys"); // key codes, a negative one with Shift held
    QTest::addColumn<bool>("clearText");
    QTest::addColumn<int>("expectedKey");
    QTest::addColumn<QString>("warning");

    QTest::newRow("plain key") << QList<int>{Qt::Key_A} << false << int(Qt::Key_A) << "";
    QTest::newRow("no key pressed") << QList<int>{} << false << int(Qt::Key_N) << "";
    QTest::newRow("with a modifier")
        << QList<int>{-int(Qt::Key_A)} << false << int(Qt::Key_N)
        << "Only single keys without modifiers are allowed for this shortcut.";
    QTest::newRow("emptied") << QList<int>{Qt::Key_B} << true << int(Qt::Key_N) << "This shortcut cannot be empty.";
    QTest::newRow("taken by the other viewer key")
        << QList<int>{Qt::Key_L} << false << int(Qt::Key_N)
        << "This shortcut is already taken by another action (Viewer/Level).";
    QTest::newRow("Return is a key too") << QList<int>{Qt::Key_Return} << false << int(Qt::Key_Return) << "";
}

void TestShortcutsSettingsWidget::singleKeyEdits()
{
    QFETCH(QList<int>, keys);
    QFETCH(bool, clearText);
    QFETCH(int, expectedKey);
    QFETCH(QString, warning);
    showCategory("Viewer");
    const int row = rowOf("Viewer_SetNorth");
    page->shortcutTable->setCurrentCell(row, 1);
    page->editShortcut(row, 1);
    ShortcutSingleKeyEdit* editor = page->singleKeyEdit;
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("N"));
    QCOMPARE(editor->selectedText(), QStringLiteral("N"));
    ModalDialogDriver driver;
    driver.press(QMessageBox::Ok);
    for (int key : keys) {
        QTest::keyClick(editor, Qt::Key(std::abs(key)), key < 0 ? Qt::ShiftModifier : Qt::NoModifier);
        if (key < 0)
            QTRY_COMPARE(driver.seen.size(), 1);
    }
    if (clearText)
        editor->clear();
    if (keys.isEmpty() || keys.last() != Qt::Key_Return)
        emit editor->editingFinished();
    QTRY_VERIFY(!page->singleKeyEdit);
    QTRY_COMPARE(driver.seen, warning.isEmpty() ? QStringList() : QStringList{warning});
    QCOMPARE(registry->shortcutKey("Viewer_SetNorth"), expectedKey);
    if (expectedKey != Qt::Key_N)
        QCOMPARE(page->shortcutTable->item(row, 1)->text(), ZqGlobalShortcuts::singleKeyText(expectedKey));
}

void TestShortcutsSettingsWidget::restoreDefaultChecksConflicts()
{
    registry->modifyShortcutKeySequence("SkinEditor_Find", QKeySequence("F3"));
    registry->modifyShortcutKeySequence("SkinEditor_Help", QKeySequence("Ctrl+F"));
    ModalDialogDriver driver;
    driver.press(QMessageBox::Ok);
    page->resetShortcut("SkinEditor_Find");
    QTRY_COMPARE(driver.seen,
                 QStringList{"The default shortcut is already taken by another action (Skin Editor/Help)."});
    QCOMPARE(registry->shortcutKeySequence("SkinEditor_Find"), QKeySequence("F3"));
    // Main_Find holds Ctrl+F in the other scope, which does not block.
    registry->modifyShortcutKeySequence("SkinEditor_Help", QKeySequence());
    page->resetShortcut("SkinEditor_Find");
    QCOMPARE(registry->shortcutKeySequence("SkinEditor_Find"), QKeySequence("Ctrl+F"));
    QVERIFY(!registry->registryShortcuts.contains("SkinEditor_Find"));
    QCOMPARE(driver.seen.size(), 1);
}

void TestShortcutsSettingsWidget::restoreDefaultsResetsEveryCategory()
{
    registry->modifyShortcutKey("Viewer_Level", Qt::Key_V);
    registry->modifyShortcutKeySequence("SkinEditor_Find", QKeySequence("F3"));
    page->restoreDefaultsButton->click();
    QCOMPARE(registry->shortcutKey("Viewer_Level"), int(Qt::Key_L));
    QCOMPARE(registry->shortcutKeySequence("SkinEditor_Find"), QKeySequence("Ctrl+F"));
    QVERIFY(registry->registryShortcuts.isEmpty());
}

void TestShortcutsSettingsWidget::savedFileLoadsBackTheSameOverrides()
{
    const QString file = QDir::temp().filePath("shortcuts.ini");
    registry->modifyShortcutKey("Viewer_Level", Qt::Key_V);
    registry->modifyShortcutKeySequence("SkinEditor_Find", QKeySequence("Ctrl+Shift+F3"));
    registry->modifyShortcutKeySequence("SkinEditor_NewFile", QKeySequence());
    const QVariantMap saved = registry->registryShortcuts;
    page->saveShortcutsToFile(file);
    QVERIFY(QFile::exists(file));

    page->resetShortcuts();
    registry->writeShortcutsToRegistry();
    registry->modifyShortcutKeySequence("SkinEditor_Help", QKeySequence("F1"));
    page->loadShortcutsFromFile(file);
    QCOMPARE(registry->shortcutKey("Viewer_Level"), int(Qt::Key_V));
    QCOMPARE(registry->shortcutKeySequence("SkinEditor_Find"), QKeySequence("Ctrl+Shift+F3"));
    QVERIFY(registry->shortcutKeySequence("SkinEditor_NewFile").isEmpty());
    // Not in the file: keeps its binding until the next start.
    QCOMPARE(registry->shortcutKeySequence("SkinEditor_Help"), QKeySequence("F1"));
    QCOMPARE(registry->registryShortcuts.keys(), saved.keys());

    // A file without the key drops every stored override.
    const QString empty = QDir::temp().filePath("empty.ini");
    QFile(empty).open(QIODevice::WriteOnly);
    page->loadShortcutsFromFile(empty);
    QVERIFY(registry->registryShortcuts.isEmpty());
    QVERIFY(settings.value("general/shortcuts").toMap().isEmpty());
}

void TestShortcutsSettingsWidget::screenshot()
{
    const QString folder = qEnvironmentVariable("VISTREL_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("VISTREL_SCREENSHOTS names no folder");
    showCategory("Skin Editor");
    page->resize(720, 520);
    QVERIFY(page->grab().save(folder + "/shortcut-page.png"));
}

VISTREL_TEST_MAIN(TestShortcutsSettingsWidget)
#include "tst_shortcutssettingswidget.moc"
