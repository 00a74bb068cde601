#include "vistreltest.h"

#include "app/mainshortcuts.h"
#include "zqglobalshortcuts/zqglobalshortcuts.h"
#include "zqsettings.h"

#include <QSet>

#include <memory>

// The project window's and the viewer's shortcut table, registered as the
// application object does it: stored bindings read first, then the table.
class TestMainShortcuts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void tableOrderAndDefaults();
    void defaults_data();
    void defaults();
    void noTwoDefaultsCollide();
    void storedBindingWinsAndRestoreReturnsTheDefault();
};

namespace {

std::unique_ptr<ZqGlobalShortcuts> startRegistry()
{
    auto registry = std::make_unique<ZqGlobalShortcuts>();
    registry->readShortcutsFromRegistry();
    registerShortcuts(registry.get());
    return registry;
}

// The binding as text: a sequence, or a single key's text.
QString binding(const ShortcutItem* item)
{
    return item->type == ShortcutItem::TypeSingleKey ? ZqGlobalShortcuts::singleKeyText(item->defaultKey)
                                                     : item->defaultKeySequence.toString(QKeySequence::PortableText);
}

} // namespace

void TestMainShortcuts::init()
{
    settings.remove("general/shortcuts");
}

void TestMainShortcuts::tableOrderAndDefaults()
{
    auto registry = startRegistry();
    QCOMPARE(registry->categories.mid(0, 3), QStringList({"Main Menu", "Viewer", "Skin Editor"}));
    // The table comes first, the skin editor's entries behind it.
    QVERIFY(registry->shortcutList.size() > 98);
    QCOMPARE(registry->shortcutList.at(0)->id, QStringLiteral("Main_NewProject"));
    QCOMPARE(registry->shortcutList.at(94)->id, QStringLiteral("Main_WindowStateDelete"));
    QCOMPARE(registry->shortcutList.at(97)->id, QStringLiteral("Viewer_TurnAround"));
    QVERIFY(registry->shortcutList.at(98)->id.startsWith("SkinEditor_"));

    const QList<ShortcutItem*> main = registry->shortcutsPerCategory("Main Menu");
    const QList<ShortcutItem*> viewer = registry->shortcutsPerCategory("Viewer");
    QCOMPARE(main.size(), 95);
    QCOMPARE(viewer.size(), 3);
    int bound = 0;
    QSet<QString> descriptions;
    for (const ShortcutItem* item : main + viewer) {
        QCOMPARE(item->scope, QStringLiteral("Main/Viewer"));
        QVERIFY2(item->id.startsWith(item->category == "Viewer" ? "Viewer_" : "Main_"), qPrintable(item->id));
        QCOMPARE(item->type, int(item->category == "Viewer" ? ShortcutItem::TypeSingleKey : ShortcutItem::TypeKeySequence));
        bound += binding(item).isEmpty() ? 0 : 1;
        // One combination at most, never a chord.
        QVERIFY(item->defaultKeySequence.count() <= 1);
        descriptions.insert(item->description);
    }
    QCOMPARE(bound, 58);
    QCOMPARE(descriptions.size(), 98);
    // Single-key entries have no sequence; their key is a bare code.
    QVERIFY(registry->shortcutKeySequence("Viewer_SetNorth").isEmpty());
    QCOMPARE(registry->shortcutKey("Viewer_SetNorth"), int(Qt::Key_N));
}

void TestMainShortcuts::defaults_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("description");
    QTest::newRow("key text") << "Main_NewProject" << "Ctrl+N" << "New Project";
    QTest::newRow("shift before alt") << "Main_TourBrowser" << "Shift+Alt+T" << "Tour Browser";
    QTest::newRow("bracket") << "Main_PreviousPano" << "Ctrl+[" << "Previous Panorama";
    QTest::newRow("alt and a digit") << "Main_WindowStateStandard" << "Alt+1" << "Window State Standard";
    QTest::newRow("plain letter") << "Main_3dModelManipulate" << "M" << "3D Model Manipulate";
    QTest::newRow("plain digit") << "Main_3dSelect" << "0" << "3D Model Select Mode";
    QTest::newRow("space") << "Main_AnimationPlayPause" << "Space" << "Play/Pause Animation";
    QTest::newRow("page up") << "Main_AnimationBegin" << "PgUp" << "Begin Animation";
    QTest::newRow("page down") << "Main_AnimationEnd" << "PgDown" << "End Animation";
    QTest::newRow("none") << "Main_NewWizard" << "" << "New Project Wizard";
    QTest::newRow("none, settings") << "Main_Settings" << "" << "Settings";
    QTest::newRow("single key") << "Viewer_Level" << "L" << "Level";
    QTest::newRow("single key, turn") << "Viewer_TurnAround" << "Z" << "Turn Around";
}

void TestMainShortcuts::defaults()
{
    QFETCH(QString, id);
    QFETCH(QString, keys);
    QFETCH(QString, description);
    auto registry = startRegistry();
    const ShortcutItem* item = registry->shortcutItem(id);
    QVERIFY(item);
    // Sequences compare as sequences: the toolkit writes modifiers in its own order.
    QCOMPARE(binding(item), item->type == ShortcutItem::TypeSingleKey ? keys : QKeySequence(keys).toString());
    QCOMPARE(item->description, description);
}

void TestMainShortcuts::noTwoDefaultsCollide()
{
    auto registry = startRegistry();
    for (ShortcutItem* item : registry->shortcutList) {
        if (item->scope != QLatin1String("Main/Viewer") || binding(item).isEmpty())
            continue;
        ShortcutItem* other = nullptr;
        const bool taken = item->type == ShortcutItem::TypeSingleKey
            ? registry->shortcutKeyTaken(item->defaultKey, item, other)
            : registry->shortcutKeySequenceTaken(item->defaultKeySequence, item, other);
        QVERIFY2(!taken, qPrintable(item->id + " collides with " + (other ? other->id : QString())));
    }
}

void TestMainShortcuts::storedBindingWinsAndRestoreReturnsTheDefault()
{
    {
        auto registry = startRegistry();
        registry->modifyShortcutKeySequence("Main_SaveProject", QKeySequence("F6"));
        registry->modifyShortcutKeySequence("Main_NewWizard", QKeySequence("Ctrl+Alt+W"));
        registry->writeShortcutsToRegistry();
    }
    auto registry = startRegistry();
    QCOMPARE(registry->shortcutKeySequence("Main_SaveProject"), QKeySequence("F6"));
    QCOMPARE(registry->shortcutKeySequence("Main_NewWizard"), QKeySequence("Ctrl+Alt+W"));
    registry->resetDefault("Main_SaveProject");
    QCOMPARE(registry->shortcutKeySequence("Main_SaveProject"), QKeySequence("Ctrl+S"));
}

VISTREL_TEST_MAIN(TestMainShortcuts)
#include "tst_mainshortcuts.moc"
