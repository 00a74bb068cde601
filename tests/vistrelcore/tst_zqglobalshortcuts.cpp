#include "vistreltest.h"

#include "commonshortcuts/commonshortcuts.h"
#include "zqglobalshortcuts/zqglobalshortcuts.h"
#include "zqsettings.h"

#include <memory>

// The registry and the skin editor's table, as the application sets them up:
// stored overrides read first, then the tables registered.
class TestZqGlobalShortcuts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void skinEditorTableDefaults();
    void conflicts_data();
    void conflicts();
    void changesSurviveARestart_data();
    void changesSurviveARestart();
    void resetDropsOverridesOfRegisteredIdsOnly();
    void cancelRestoresStoredBindingsOnly();
    void unknownIdsAreHarmless();
};

namespace {

const QString kMain = QStringLiteral("Main/Viewer");
const QString kSkin = QStringLiteral("SkinEditor");

// A registry with a few main-window items and the whole skin editor table.
std::unique_ptr<ZqGlobalShortcuts> startRegistry()
{
    auto registry = std::make_unique<ZqGlobalShortcuts>();
    registry->readShortcutsFromRegistry();
    registry->addShortcutKeySequence("Main_NewProject", QKeySequence("Ctrl+N"), "New Project", "Main Menu", kMain);
    registry->addShortcutKeySequence("Main_Level", QKeySequence(), "Level", "Main Menu", kMain);
    registry->addShortcutKey("Viewer_SetNorth", Qt::Key_N, "Set North", "Viewer", kMain);
    registry->addShortcutKey("Viewer_Level", Qt::Key_L, "Level", "Viewer", kMain);
    registerCommonShortcuts(registry.get());
    return registry;
}

} // namespace

void TestZqGlobalShortcuts::init()
{
    settings.remove("general/shortcuts");
}

void TestZqGlobalShortcuts::skinEditorTableDefaults()
{
    auto registry = startRegistry();
    QCOMPARE(registry->categories, QStringList({"Main Menu", "Viewer", "Skin Editor"}));
    const QList<ShortcutItem*> skin = registry->shortcutsPerCategory("Skin Editor");
    QCOMPARE(skin.size(), 97);
    QCOMPARE(skin.first()->id, QStringLiteral("SkinEditor_NewFile"));
    QCOMPARE(skin.last()->id, QStringLiteral("SkinEditor_Sound"));
    int bound = 0;
    for (const ShortcutItem* item : skin) {
        QCOMPARE(item->scope, kSkin);
        QCOMPARE(item->type, int(ShortcutItem::TypeKeySequence));
        QCOMPARE(item->keySequence, item->defaultKeySequence);
        bound += item->defaultKeySequence.isEmpty() ? 0 : 1;
    }
    QCOMPARE(bound, 50);
    QCOMPARE(registry->shortcutKeySequence("SkinEditor_SaveAsFile"), QKeySequence("Ctrl+Shift+S"));
    QCOMPARE(registry->shortcutKeySequence("SkinEditor_ZoomIn"), QKeySequence("Ctrl++"));
    QCOMPARE(registry->shortcutKeySequence("SkinEditor_ToggleTree"), QKeySequence("Alt+Shift+Tab"));
    QVERIFY(registry->shortcutKeySequence("SkinEditor_AlignTop").isEmpty());
    QCOMPARE(registry->shortcutItem("SkinEditor_ElementModel")->description, QStringLiteral("Element 3D Model"));
    QVERIFY(registry->shortcutsPerCategory("No Such Category").isEmpty());
    QVERIFY(registry->registryShortcuts.isEmpty());
}

void TestZqGlobalShortcuts::conflicts_data()
{
    QTest::addColumn<QString>("itemId");
    QTest::addColumn<QString>("binding");
    QTest::addColumn<QString>("conflictId"); // empty: no conflict

    // The two skin editor rows that share Ctrl+R name each other.
    QTest::newRow("shared default, first") << "SkinEditor_ElementRectangle" << "Ctrl+R" << "SkinEditor_ElementScrollArea";
    QTest::newRow("shared default, second") << "SkinEditor_ElementScrollArea" << "Ctrl+R" << "SkinEditor_ElementRectangle";
    QTest::newRow("other scope never conflicts") << "SkinEditor_AlignTop" << "Ctrl+N" << "SkinEditor_NewFile";
    QTest::newRow("main scope sees its own") << "Main_Level" << "Ctrl+N" << "Main_NewProject";
    QTest::newRow("not against itself") << "Main_NewProject" << "Ctrl+N" << "";
    QTest::newRow("sequence equal to a single key") << "Main_Level" << "L" << "Viewer_Level";
    QTest::newRow("single key in the other scope") << "SkinEditor_AlignTop" << "L" << "";
    QTest::newRow("empty sequence is never taken") << "SkinEditor_AlignTop" << "" << "";
    QTest::newRow("free binding") << "SkinEditor_AlignTop" << "Ctrl+Alt+Shift+9" << "";
}

void TestZqGlobalShortcuts::conflicts()
{
    QFETCH(QString, itemId);
    QFETCH(QString, binding);
    QFETCH(QString, conflictId);
    auto registry = startRegistry();
    ShortcutItem* item = registry->shortcutItem(itemId);
    QVERIFY(item);
    ShortcutItem* other = nullptr;
    const bool taken = registry->shortcutKeySequenceTaken(QKeySequence(binding), item, other);
    QCOMPARE(taken, !conflictId.isEmpty());
    QCOMPARE(other ? other->id : QString(), conflictId);
    // The single-key test compares the key's character with the same texts.
    if (binding.size() == 1) {
        other = nullptr;
        QCOMPARE(registry->shortcutKeyTaken(binding.at(0).unicode(), item, other), !conflictId.isEmpty());
    }
}

void TestZqGlobalShortcuts::changesSurviveARestart_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QVariant>("binding"); // int: single key, QKeySequence: sequence

    QTest::newRow("rebound sequence") << "SkinEditor_ElementSvg" << QVariant::fromValue(QKeySequence("Ctrl+Shift+K"));
    QTest::newRow("cleared sequence stays unbound") << "SkinEditor_ElementSvg" << QVariant::fromValue(QKeySequence());
    QTest::newRow("bound to its own default") << "SkinEditor_NewFile" << QVariant::fromValue(QKeySequence("Ctrl+N"));
    QTest::newRow("single key") << "Viewer_SetNorth" << QVariant(int(Qt::Key_K));
}

void TestZqGlobalShortcuts::changesSurviveARestart()
{
    QFETCH(QString, id);
    QFETCH(QVariant, binding);
    {
        auto registry = startRegistry();
        if (binding.typeId() == QMetaType::Int)
            registry->modifyShortcutKey(id, binding.toInt());
        else
            registry->modifyShortcutKeySequence(id, binding.value<QKeySequence>());
        // An override is kept even when it equals the default.
        QVERIFY(registry->registryShortcuts.contains(id));
    } // the registry writes its overrides when it goes

    auto registry = startRegistry();
    if (binding.typeId() == QMetaType::Int)
        QCOMPARE(registry->shortcutKey(id), binding.toInt());
    else
        QCOMPARE(registry->shortcutKeySequence(id), binding.value<QKeySequence>());
    QCOMPARE(registry->registryShortcuts.keys(), QStringList{id});

    registry->resetDefault(id);
    QVERIFY(registry->registryShortcuts.isEmpty());
    const ShortcutItem* item = registry->shortcutItem(id);
    QCOMPARE(item->keySequence, item->defaultKeySequence);
    QCOMPARE(item->key, item->defaultKey);
}

void TestZqGlobalShortcuts::resetDropsOverridesOfRegisteredIdsOnly()
{
    // An override written by another version, for an id no table registers.
    settings.setValue("general/shortcuts", QVariantMap{{"Main_Retired", QVariant::fromValue(QKeySequence("F9"))}});
    auto registry = startRegistry();
    registry->modifyShortcutKeySequence("SkinEditor_Find", QKeySequence("F3"));
    registry->modifyShortcutKey("Viewer_Level", Qt::Key_V);
    registry->resetDefaults();
    QCOMPARE(registry->shortcutKeySequence("SkinEditor_Find"), QKeySequence("Ctrl+F"));
    QCOMPARE(registry->shortcutKey("Viewer_Level"), int(Qt::Key_L));
    registry->writeShortcutsToRegistry();
    const QVariantMap stored = settings.value("general/shortcuts").toMap();
    QCOMPARE(stored.keys(), QStringList{"Main_Retired"});
    QVariant kept = stored.value("Main_Retired");
    QVERIFY(kept.convert(QMetaType(QMetaType::QKeySequence)));
    QCOMPARE(kept.value<QKeySequence>(), QKeySequence("F9"));
}

void TestZqGlobalShortcuts::cancelRestoresStoredBindingsOnly()
{
    auto registry = startRegistry();
    registry->modifyShortcutKeySequence("SkinEditor_Find", QKeySequence("F3"));
    registry->writeShortcutsToRegistry(); // the preferences were confirmed once
    registry->modifyShortcutKeySequence("SkinEditor_Find", QKeySequence("F4"));
    registry->modifyShortcutKeySequence("SkinEditor_Help", QKeySequence("F1"));
    registry->updateShortcutsFromRegistry(); // then cancelled
    QCOMPARE(registry->shortcutKeySequence("SkinEditor_Find"), QKeySequence("F3"));
    // Changed but never stored: keeps its binding, loses its override.
    QCOMPARE(registry->shortcutKeySequence("SkinEditor_Help"), QKeySequence("F1"));
    QCOMPARE(registry->registryShortcuts.keys(), QStringList{"SkinEditor_Find"});
}

void TestZqGlobalShortcuts::unknownIdsAreHarmless()
{
    auto registry = startRegistry();
    QCOMPARE(registry->shortcutKey("Nope"), 0);
    QVERIFY(registry->shortcutKeySequence("Nope").isEmpty());
    QVERIFY(registry->shortcutKeySequence("Viewer_Level").isEmpty()); // a single-key item has no sequence
    QVERIFY(!registry->shortcutItem("Nope"));
    registry->modifyShortcutKey("Nope", Qt::Key_A);
    registry->modifyShortcutKeySequence("Nope", QKeySequence("F2"));
    registry->resetDefault("Nope");
    QVERIFY(registry->registryShortcuts.isEmpty());
    ShortcutItem* other = nullptr;
    QVERIFY(!registry->shortcutTaken("Ctrl+N", nullptr, other));
    ZqGlobalShortcuts empty;
    ShortcutItem lonely;
    QVERIFY(!empty.shortcutTaken("Ctrl+N", &lonely, other));
    QVERIFY(!other);
}

VISTREL_TEST_MAIN(TestZqGlobalShortcuts)
#include "tst_zqglobalshortcuts.moc"
