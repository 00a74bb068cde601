#include "vistreltest.h"

#include "skinconfigfile/skinconfigmaps.h"
#include "config/keywords/vsrconfigmaps.h"
#include "datamodel/vsrpanoramaproject.h"
#include "panoramanode/zqpanoramanode.h"
#include "datamodel/zqprojectsettings.h"

#include <QJsonArray>
#include <QJsonDocument>

// The project settings record: JSON, tag registry, copies and background sound.
class TestZqProjectSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void jsonRoundTrip();
    void defaultsForMissingAndWrongTypes();
    void uuid();
    void tags();
    void keywords_data();
    void keywords();
    void backgroundSound();
    void startNodeFromProject();
    void copiesShareEntries();
    void customPropertyIndex();
};

namespace {

QJsonObject parseObject(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

void TestZqProjectSettings::initTestCase()
{
    initConfigMaps();
    initVsrConfigMaps();
}

void TestZqProjectSettings::jsonRoundTrip()
{
    const QJsonObject json = parseObject(R"({
        "uuid":"{0b5d7a3c-1111-2222-3333-444455556666}",
        "title":"T","description":"D","author":"A","copyright":"C","comment":"Co","publishUrl":"https://p",
        "customPreview":{"rawName":"prev.jpg","safeName":"prev.jpg"},"startnode":"node3","useAltitude":true,
        "googleApiKey":"k","fovMode":"horizontal",
        "translation":{"language":"de","hotspotMedia":false,"pinnedMedia":true,"path":"tr",
                       "names":{"fr":"Francais"},"enabled":{"fr":true},"available":{"fr":1}},
        "tags":{"Hall":{"color":"orange","muted":true},"Lab":{"symbol":"L","autoTagExportName":"Labs"}},
        "nimbrel":{"accountId":"acc","projectId":"pid","inNimbrel":true},
        "streetview":{"levels":[{"tag":"g","title":"Ground","index":1.5}],"accountId":"sv","placeIdCache":"c"},
        "backgroundSound":{"mediaId":"_background","uid":"{0b5d7a3c-aaaa-2222-3333-444455556666}","locked":false,
                           "pan":-1,"tilt":-1,"itemType":"audio","fileName":"music.mp3","urlSafeFileName":"music.mp3",
                           "mode":1,"nodeChangeKeep":true,"panSize":10,"tiltSize":10,"fieldSize":90,"ambientLevel":0,
                           "level":1,"startMutedMobile":false,"loop":0,"copyFile":true,"altFilesAuto":true,
                           "previewFile":"","urlSafePreviewFile":"","maskFile":"","webContent":"","permeable":false},
        "floorplanGrid":{"visible":true,"spacing":5,"angle":10,"color":"#00ff00","anchor":{"x":1,"y":2}},
        "mapGrid":{"visible":false,"spacing":1,"angle":0,"color":"#000000","anchor":{"x":0,"y":0}},
        "customProperties":{"floor":{"description":"Floor","defaultValue":"0","type":"number",
                            "propertyType":"userdata","index":0,"ui":"none"}},
        "controlPointData":{"cp1":{"symbol":"S","description":"door"}},
        "loadAllImages":false,"unloadImages":true,"outputProfile":"p3"})");
    ZqProjectSettings settings;
    settings.fromJson(json);
    // The background sound is written as a whole pinned media record; the
    // keys it was read from come back unchanged.
    QJsonObject written = settings.toJson();
    const QJsonObject sound = written.take("backgroundSound").toObject();
    for (const QString& key : json.value("backgroundSound").toObject().keys())
        QCOMPARE(sound.value(key), json.value("backgroundSound").toObject().value(key));
    QJsonObject expected = json;
    expected.remove("backgroundSound");
    QCOMPARE(written, expected);
    QCOMPARE(settings.streetView.levels.first()->index, 1.5);
    QCOMPARE(settings.outputProfile, OutputProfileP3);
    QCOMPARE(settings.fovMode, FovModeHorizontal);
}

void TestZqProjectSettings::defaultsForMissingAndWrongTypes()
{
    ZqProjectSettings settings;
    settings.fromJson(parseObject(R"({"title":5,"translation":[],"tags":"x","streetview":{"levels":[3]},
        "customProperties":7,"loadAllImages":"no","outputProfile":"P3","fovMode":"nope"})"));
    QVERIFY(settings.title.isEmpty());
    QVERIFY(settings.translation.hotspotMedia);
    QVERIFY(settings.translation.pinnedMedia);
    QCOMPARE(settings.translation.path, QStringLiteral("translations"));
    QVERIFY(!settings.translation.language.isEmpty());
    QVERIFY(!settings.translation.language.contains('_'));
    QVERIFY(settings.tagData().isEmpty());
    QCOMPARE(settings.streetView.levels.size(), 1);
    QCOMPARE(settings.streetView.levels.first()->index, 0.0);
    QVERIFY(settings.customProperties.isEmpty());
    QVERIFY(settings.loadAllImages);
    QCOMPARE(settings.outputProfile, OutputProfileSrgb);
    QCOMPARE(settings.fovMode, FovModeDiagonal);
    QVERIFY(!settings.hasBackgroundSound());
    QCOMPARE(settings.mapGrid.spacing, 1.0);
}

void TestZqProjectSettings::uuid()
{
    ZqProjectSettings settings;
    QVERIFY(!settings.toJson().contains("uuid"));
    settings.fromJson(QJsonObject());
    QVERIFY(!settings.uuid.isNull());
    const QUuid first = settings.uuid;
    settings.fromJson(parseObject(R"({"uuid":"not an id"})"));
    QVERIFY(!settings.uuid.isNull());
    QVERIFY(settings.uuid != first);
    const QJsonObject written = settings.toJson();
    ZqProjectSettings back;
    back.fromJson(written);
    QCOMPARE(back.uuid, settings.uuid);
    QVERIFY(written.value("uuid").toString().startsWith('{'));
}

void TestZqProjectSettings::tags()
{
    ZqProjectSettings settings;
    QVERIFY(!settings.toJson().contains("tags"));
    settings.getTagData("plain");
    QCOMPARE(settings.toJson().value("tags").toObject(), QJsonObject());
    QVERIFY(settings.tagColors().isEmpty());
    settings.getTagData("odd")->color = "NoColor";
    QVERIFY(settings.toJson().value("tags").toObject().contains("odd"));

    settings.setMutedTags({"a", "b"});
    settings.setMutedTags({"b"});
    QCOMPARE(settings.mutedTags(), (QList<QString>{"a", "b"}));
    settings.setTagColors(QVariantMap{{"a", "orange"}, {"c", ""}});
    settings.setTagSymbols(QVariantMap{{"a", "S"}});
    settings.setExportAutoTags(QVariantMap{{"b", "Bs"}});
    QCOMPARE(settings.tagColors(), (QVariantMap{{"a", "orange"}, {"c", ""}, {"odd", "NoColor"}}));
    QCOMPARE(settings.tagSymbols(), (QVariantMap{{"a", "S"}}));
    QCOMPARE(settings.exportAutoTags(), (QVariantMap{{"b", "Bs"}}));
}

void TestZqProjectSettings::keywords_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("fov nax") << "fovMode" << "nax" << int(FovModeMax);
    QTest::newRow("fov unknown") << "fovMode" << "sideways" << int(FovModeDiagonal);
    QTest::newRow("profile keep") << "outputProfile" << "keep" << int(OutputProfileKeep);
    QTest::newRow("profile case") << "outputProfile" << "P3" << int(OutputProfileSrgb);
}

void TestZqProjectSettings::keywords()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(int, value);
    ZqProjectSettings settings;
    settings.fromJson(QJsonObject{{key, text}});
    QCOMPARE(key == "fovMode" ? int(settings.fovMode) : int(settings.outputProfile), value);
}

void TestZqProjectSettings::backgroundSound()
{
    ZqProjectSettings settings;
    settings.addBackgroundSound();
    QVERIFY(!settings.toJson().contains("backgroundSound"));
    settings.getBackgroundSound()->fileName = "a.mp3";
    const QJsonObject json = settings.toJson();
    QVERIFY(json.contains("backgroundSound"));

    ZqProjectSettings back;
    back.fromJson(json);
    QCOMPARE(back.getBackgroundSound()->id, QStringLiteral("_background"));
    QCOMPARE(back.getBackgroundSound()->fileName, QStringLiteral("a.mp3"));

    ZqProjectSettings none;
    none.fromJson(QJsonObject());
    QVERIFY(!none.hasBackgroundSound());
    QCOMPARE(none.getBackgroundSound()->id, QStringLiteral("_background"));
    none.deleteBackgroundSound();
    QVERIFY(!none.hasBackgroundSound());
}

void TestZqProjectSettings::startNodeFromProject()
{
    VsrPanoramaProject project;
    ZqProjectSettings settings(&project);
    settings.startnode = "old";
    QCOMPARE(settings.toJson().value("startnode"), QJsonValue("old"));
    project.setStartNode(project.addNode("node7"));
    settings.toJson();
    QCOMPARE(settings.startnode, QStringLiteral("node7"));
}

void TestZqProjectSettings::copiesShareEntries()
{
    ZqProjectSettings a;
    a.getTagData("x")->color = "orange";
    a.customPreview->rawName = "p.jpg";
    a.getBackgroundSound();
    ZqProjectSettings b(a);
    b.getTagData("x")->color = "pink";
    QCOMPARE(a.getTagData("x")->color, QStringLiteral("pink"));
    b.getTagData("y");
    QVERIFY(!a.tagData().contains("y"));
    b.customPreview->rawName = "q.jpg";
    QCOMPARE(a.customPreview->rawName, QStringLiteral("p.jpg"));
    QCOMPARE(b.backgroundSound, a.backgroundSound);

    ZqProjectSettings c;
    c = a;
    QCOMPARE(c.getTagData("x"), a.getTagData("x"));
    QVERIFY(c.customPreview != a.customPreview);
}

void TestZqProjectSettings::customPropertyIndex()
{
    ZqProjectSettings settings;
    settings.fromJson(parseObject(R"({"customProperties":{"a":{"type":"text"},"b":{"type":"number"},"c":{"index":2}}})"));
    QCOMPARE(settings.customProperties.size(), 3);
    QCOMPARE(settings.customPropertyIndex.value(-1), QStringLiteral("b"));
    QCOMPARE(settings.customPropertyIndex.value(2), QStringLiteral("c"));
    QCOMPARE(settings.customPropertyIndex.size(), 2);
    QCOMPARE(settings.customProperties.value("a")->type, SkinVariableText);
}

VISTREL_TEST_MAIN(TestZqProjectSettings)
#include "tst_zqprojectsettings.moc"
