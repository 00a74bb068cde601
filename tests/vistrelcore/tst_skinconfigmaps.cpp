#include "vistreltest.h"

#include "skinconfigfile/skinconfigmaps.h"

#include <QTranslator>

#include <functional>

namespace {

// A keyword table seen through plain integers, so that one test walks them all.
struct KeywordTable
{
    QList<int> values;
    std::function<QString(int)> keyword;
    std::function<int(const QString&)> value;
};

template<typename E>
KeywordTable wrap(const QMap<E, QString>& table)
{
    KeywordTable t;
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        t.values << int(it.key());
    t.keyword = [&table](int v) { return table.value(E(v)); };
    // The variable enumerations cannot hold -1, so a miss is told by the keyword.
    t.value = [&table](const QString& k) {
        const E found = keyForKeyword(table, k, table.firstKey());
        return table.value(found) == k ? int(found) : -1;
    };
    return t;
}

QMap<QString, KeywordTable> keywordTables()
{
    QMap<QString, KeywordTable> t;
#define TABLE(name) t.insert(QStringLiteral(#name), wrap(name))
    TABLE(elementTypeMap);
    TABLE(elementUnitMap);
    TABLE(elementScrollbarMap);
    TABLE(elementScalingMap);
    TABLE(elementDirectionMap);
    TABLE(elementTimerTypeMap);
    TABLE(elementTimerRepeatMap);
    TABLE(elementTextWeightMap);
    TABLE(elementCursorMap);
    TABLE(elementVideoTypeMap);
    TABLE(elementClonerSourceMap);
    TABLE(elementMapPinOrderMap);
    TABLE(elementNodeImageViewMap);
    TABLE(elementLottieHoverActionMap);
    TABLE(elementCodeTypeMap);
    TABLE(actionSourceMap);
    TABLE(modifierTypeMap);
    TABLE(modifierSourceMap);
    TABLE(logicPropertyMap);
    TABLE(logicTriggerMap);
    TABLE(logicComparisonMap);
    TABLE(logicOperatorMap);
    TABLE(variableTypeMap);
    TABLE(variablePropertyTypeMap);
    TABLE(variableLimitsMap);
    TABLE(externalFileTypeMap);
    TABLE(skinColorCategoryMap);
    TABLE(timingFunctionMap);
    TABLE(operatingSystemMap);
    TABLE(browserMap);
    TABLE(browserThemeMap);
    TABLE(elementModelTypeMap);
    TABLE(elementModelPropMap);
    TABLE(modelPropTypeMap);
    TABLE(mapGoogleDefaultMap);
    TABLE(mapApiMap);
#undef TABLE
    KeywordTable actions;
    for (auto it = actionTypeMap.cbegin(); it != actionTypeMap.cend(); ++it)
        actions.values << int(it.key());
    actions.keyword = [](int v) { return actionTypeKeyword(SkinElementActionType(v)); };
    actions.value = [](const QString& k) { return int(actionTypeFromKeyword(k, SkinElementActionType(-1))); };
    t.insert(QStringLiteral("actionTypeMap"), actions);
    return t;
}

// Marks every text it translates, so a refill shows which rows follow the language.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char*, const char* source, const char*, int) const override
    {
        return QStringLiteral("<%1>").arg(QString::fromUtf8(source));
    }
    bool isEmpty() const override { return false; }
};

} // namespace

class TestSkinConfigMaps : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initConfigMaps(); }

    void keywordsRoundTrip_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rows");
        const QList<QPair<const char*, int>> counts = {
            {"elementTypeMap", 24}, {"elementUnitMap", 6}, {"elementScrollbarMap", 3},
            {"elementScalingMap", 6}, {"elementDirectionMap", 4}, {"elementTimerTypeMap", 4},
            {"elementTimerRepeatMap", 2}, {"elementTextWeightMap", 14}, {"elementCursorMap", 4},
            {"elementVideoTypeMap", 4}, {"elementClonerSourceMap", 6}, {"elementMapPinOrderMap", 5},
            {"elementNodeImageViewMap", 3}, {"elementLottieHoverActionMap", 4}, {"elementCodeTypeMap", 2},
            {"actionTypeMap", 115}, {"actionSourceMap", 29}, {"modifierTypeMap", 6},
            {"modifierSourceMap", 12}, {"logicPropertyMap", 20}, {"logicTriggerMap", 71},
            {"logicComparisonMap", 11}, {"logicOperatorMap", 2}, {"variableTypeMap", 4},
            {"variablePropertyTypeMap", 4}, {"variableLimitsMap", 6}, {"externalFileTypeMap", 2},
            {"skinColorCategoryMap", 35}, {"timingFunctionMap", 6}, {"operatingSystemMap", 8},
            {"browserMap", 7}, {"browserThemeMap", 2}, {"elementModelTypeMap", 5},
            {"elementModelPropMap", 6}, {"modelPropTypeMap", 3}, {"mapGoogleDefaultMap", 4},
            {"mapApiMap", 3},
        };
        QCOMPARE(counts.size(), keywordTables().size());
        for (const auto& c : counts)
            QTest::newRow(c.first) << QString::fromLatin1(c.first) << c.second;
    }

    void keywordsRoundTrip()
    {
        QFETCH(QString, table);
        QFETCH(int, rows);
        const QMap<QString, KeywordTable> all = keywordTables();
        QVERIFY(all.contains(table));
        const KeywordTable& t = all[table];
        QCOMPARE(t.values.size(), rows);
        for (int v : t.values) {
            const QString keyword = t.keyword(v);
            QVERIFY2(!keyword.isEmpty(), qPrintable(QString::number(v)));
            QCOMPARE(keyword, keyword.toLower());
            QCOMPARE(t.value(keyword), v);
            if (keyword != keyword.toUpper())
                QCOMPARE(t.value(keyword.toUpper()), -1); // exact comparison only
        }
        QCOMPARE(t.value(QString()), -1);
    }

    void lookupRules()
    {
        QCOMPARE(elementTypeMap.value(SkinElementType(1)), QString());
        QCOMPARE(keyForKeyword(elementTypeMap, QString(), ElementTypeNone), ElementTypeNone);
        QCOMPARE(keyForKeyword(elementTypeMap, QString("Image"), ElementTypeNone), ElementTypeNone);
        QCOMPARE(keyForKeyword(elementTypeMap, QString("image"), ElementTypeNone), ElementTypeImage);
        QCOMPARE(keyForKeyword(elementTextWeightMap, QString("400"), ElementTextWeightNormal), SkinElementTextWeight(7));

        QCOMPARE(actionTypeFromKeyword("tooglefullscreen", ActionTypeNone), SkinElementActionType(13));
        QCOMPARE(actionTypeFromKeyword("togglefullscreen", ActionTypeNone), SkinElementActionType(13));
        QCOMPARE(actionTypeKeyword(SkinElementActionType(13)), QString("togglefullscreen"));
        QCOMPARE(actionTypeFromKeyword("togglevisible", ActionTypeNone), SkinElementActionType(43));
        QCOMPARE(actionTypeKeyword(SkinElementActionType(43)), QString("tooglevisible"));
        QCOMPARE(actionTypeKeyword(SkinElementActionType(41)), QString("stepforward"));
        QCOMPARE(actionTypeName.value(SkinElementActionType(41)), QString());
        QCOMPARE(actionTypeKeyword(SkinElementActionType(1014)), QString("moveyfov"));
        QCOMPARE(keyForKeyword(actionSourceMap, QString("mouseup"), ActionSourceNone), ActionSourceNone);
        QCOMPARE(keyForKeyword(modifierTypeMap, QString("none"), SkinElementModifierType(0)), SkinElementModifierType(0));
        QCOMPARE(modifierTypeMap.value(SkinElementModifierType(0)), QString());
        QCOMPARE(keyForKeyword(timingFunctionMap, QString("ease-in"), SkinElementTimingFunction(3)), SkinElementTimingFunction(3));
        QCOMPARE(timingFunctionCss.value(TimingFunctionStep), QString("step-end"));
        QCOMPARE(keyForKeyword(mapApiMap, QString("autoapi"), MapApiGoogle), MapApiAuto);
        QCOMPARE(keyForKeyword(mapApiMap, QString("bing"), MapApiAuto), MapApiAuto);
        QCOMPARE(operatingSystemName.value(OperatingSystem(8)), QString());
        QCOMPARE(logicComparisonString.value(LogicComparisonNotequal), QString("!="));
        QCOMPARE(playerEventMap.value(PlayerEvent(10)), playerEventMap.value(PlayerEvent(22)));
        QCOMPARE(videoTypeSkinId.value(ElementVideoTypeYouTube), QString("ht_video_youtube"));

        QCOMPARE(tagColorMap.value("unknown"), QString());
        QCOMPARE(tagColorName.value("unknown"), QString());
        QCOMPARE(tagColorOrder.values(), QStringList({"nocolor", "orange", "lightblue", "lightgreen", "yellow",
                                                      "pink", "khaki", "darkblue", "violet"}));
        for (const QString& tag : tagColorOrder)
            QVERIFY2(QColor(tagColorMap.value(tag)).isValid(), qPrintable(tag));
        QCOMPARE(elementWarningName.value(SkinElementWarning(2)), elementWarningName.value(SkinElementWarning(3)));
        QCOMPARE(variableWarningName.keys(), QList<SkinElementWarning>({ElementWarningInvalidLogicVariable}));

        QCOMPARE(mapKeyCode.value(Qt::Key_F5, Qt::Key_F5), 116);
        QCOMPARE(mapKeyCode.value(Qt::Key_A, Qt::Key_A), int(Qt::Key_A));
        QCOMPARE(mapKeyCode.value(Qt::Key_Minus, Qt::Key_Minus), 109);
        QVERIFY(!mapKeyCode.contains(Qt::Key_CapsLock));
        QCOMPARE(mapKeyText.value(Qt::Key_Escape), QString("Escape"));
        QCOMPARE(mapKeyText.value(Qt::Key_F12), QString("F12"));
        QVERIFY(!mapKeyText.contains(Qt::Key_Comma));

        QCOMPARE(elementModelTypeProps.value(ElementModelTypeSphere),
                 QList<ElementModelProp>({ElementModelPropRadius, ElementModelPropColor}));
        QCOMPARE(elementModelTypeProps.value(ElementModelTypeFile),
                 QList<ElementModelProp>({ElementModelPropModelFile, ElementModelPropColor}));
        QCOMPARE(elementModelPropType.value(ElementModelPropColor), ModelPropTypeColor);
        QCOMPARE(variableOperationName.value(VariableOperationMin), QString("Min(") + QChar(0x2227) + ")");
    }

    // Labels follow the installed translators; keywords and fixed texts never move.
    void refillOnLanguageChange()
    {
        const QMap<QString, KeywordTable> tables = keywordTables();
        QMap<QString, QStringList> keywordsBefore;
        for (auto it = tables.cbegin(); it != tables.cend(); ++it)
            for (int v : it.value().values)
                keywordsBefore[it.key()] << it.value().keyword(v);
        const auto playerEvents = playerEventMap;
        const auto css = timingFunctionCss;
        QCOMPARE(elementCursorName.value(ElementCursorPointer), QString("Hand"));

        MarkingTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        initConfigMaps();
        QCOMPARE(elementCursorName.value(ElementCursorPointer), QString("<Hand>"));
        QCOMPARE(elementModelTypeName.value(ElementModelTypeFile), QString("<Model File>"));
        QCOMPARE(operatingSystemName.value(OperatingSystemLinux), QString("<Linux>"));
        QCOMPARE(tagColorName.value("orange"), QString("<Orange>"));
        QCOMPARE(logicComparisonName.value(LogicComparisonGreater), QString("<>>"));
        QCOMPARE(logicComparisonName.value(LogicComparisonNotequal), QString(QChar(0x2260)));
        QCOMPARE(mapApiName.value(MapApiGoogle), QString("Google"));
        QCOMPARE(mapGoogleDefaultName.value(MapGoogleDefaultRoadmap), QString("Google Roadmap"));
        QCOMPARE(variableOperationName.value(VariableOperationMin), QString("<Min(") + QChar(0x2227) + ")>");
        QCOMPARE(actionTypeName.size(), 98); // 100 types, 41 and 42 without a label
        for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
            QStringList now;
            for (int v : it.value().values)
                now << it.value().keyword(v);
            QCOMPARE(now, keywordsBefore[it.key()]);
        }
        QCOMPARE(playerEventMap, playerEvents);
        QCOMPARE(timingFunctionCss, css);

        QVERIFY(QCoreApplication::removeTranslator(&translator));
        initConfigMaps();
        QCOMPARE(elementCursorName.value(ElementCursorPointer), QString("Hand"));
        QCOMPARE(actionTypeKeyword(SkinElementActionType(43)), QString("tooglevisible"));
        QCOMPARE(actionTypeMap.value(SkinElementActionType(43)).size(), 2);
    }
};

VISTREL_TEST_MAIN(TestSkinConfigMaps)
#include "tst_skinconfigmaps.moc"
