#include "vistreltest.h"

#include "tst_vsrconfigutil.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/vsrconfigpanoramaprojectsettings.h"

#include <QLocale>

using namespace VsrConfigTest;

class TestVsrConfigProjectSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void emptySettingsGainChildren();
    void lastGridElementWins();
    void backgroundSoundOnDemand();
    void controlPointData();
    void fovMode_data();
    void fovMode();
    void valuesAndJson();
};

void TestVsrConfigProjectSettings::initTestCase()
{
    initVsrConfigMaps();
}

void TestVsrConfigProjectSettings::emptySettingsGainChildren()
{
    QDomDocument doc;
    const QDomElement e = parse(doc, "<projectsettings/>");
    VsrConfigPanoramaProjectSettings settings(e);
    QCOMPARE(childTags(e), QStringList({"userdata", "mapgrid", "floorplangrid"}));
    QCOMPARE(childTags(e.firstChildElement("mapgrid")), QStringList({"anchor"}));
    QCOMPARE(childTags(e.firstChildElement("floorplangrid")), QStringList({"anchor"}));
    QCOMPARE(settings.mapGrid()->anchor()->xString(), QString("0"));
    QCOMPARE(settings.mapGrid()->anchor()->yString(), QString("0"));
    QCOMPARE(settings.mapGrid()->spacing(), 10.0);
    QCOMPARE(settings.mapGrid()->color(), QColor(Qt::black));
    QVERIFY(!settings.mapGrid()->visible());
    QCOMPARE(settings.language(), QLocale::system().name().replace('_', '-'));
    QCOMPARE(settings.translationsPath(), QString("translations"));
    QVERIFY(settings.translateHotspotMedia());
    QCOMPARE(settings.userdata()->objectName(), QString("userdata"));

    // Other letter case is not recognised: the right element is added beside it.
    QDomDocument cased;
    const QDomElement c = parse(cased, "<projectsettings><MapGrid/></projectsettings>");
    VsrConfigPanoramaProjectSettings other(c);
    QCOMPARE(childTags(c).count("mapgrid"), 1);
    QCOMPARE(childTags(c).count("MapGrid"), 1);
}

void TestVsrConfigProjectSettings::lastGridElementWins()
{
    QDomDocument doc;
    VsrConfigPanoramaProjectSettings settings(parse(doc, "<projectsettings><mapgrid><spacing>1</spacing></mapgrid>"
                                                         "<mapgrid><spacing>2</spacing></mapgrid></projectsettings>"));
    QCOMPARE(settings.mapGrid()->spacing(), 2.0);
    settings.updateCfgChilds();
    QCOMPARE(settings.mapGrid()->spacing(), 2.0);
    QCOMPARE(childTags(doc.documentElement()).count("mapgrid"), 2);
}

void TestVsrConfigProjectSettings::backgroundSoundOnDemand()
{
    QDomDocument doc;
    const QDomElement e = parse(doc, "<projectsettings/>");
    VsrConfigPanoramaProjectSettings settings(e);
    QVERIFY(e.firstChildElement("backgroundsound").isNull());
    VsrConfigPanoramaSoundItem* sound = settings.getBackgroundSound();
    QVERIFY(sound);
    QCOMPARE(settings.getBackgroundSound(), sound);
    QCOMPARE(childTags(e).count("backgroundsound"), 1);
    settings.deleteBackgroundSound();
    QVERIFY(e.firstChildElement("backgroundsound").isNull());
    settings.deleteBackgroundSound();

    QDomDocument stored;
    VsrConfigPanoramaProjectSettings withSound(
        parse(stored, "<projectsettings><backgroundsound><filename>m.mp3</filename></backgroundsound></projectsettings>"));
    QCOMPARE(withSound.getBackgroundSound()->filename(), QString("m.mp3"));
}

void TestVsrConfigProjectSettings::controlPointData()
{
    QDomDocument doc;
    const QDomElement e = parse(doc, "<projectsettings><controlpointdata><id>a</id></controlpointdata><x/>"
                                     "</projectsettings>");
    VsrConfigPanoramaProjectSettings settings(e);
    QCOMPARE(settings.controlPointsData().size(), 1);
    settings.pRemoveAllControlPointsData();
    settings.pAddNewControlPointData();
    settings.pAddNewControlPointData()->setId("b");
    const QStringList tags = childTags(e);
    QCOMPARE(tags.count("controlpointdata"), 2);
    QCOMPARE(tags.mid(tags.size() - 2), QStringList({"controlpointdata", "controlpointdata"}));
    QVERIFY(!e.lastChildElement().previousSiblingElement().hasChildNodes());
    QCOMPARE(settings.controlPointsData().last()->id(), QString("b"));
}

void TestVsrConfigProjectSettings::fovMode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::newRow("max") << "<fovmode>nax</fovmode>" << 3;
    QTest::newRow("absent") << "" << 2;
    QTest::newRow("capital") << "<fovmode>Horizontal</fovmode>" << 2;
}

void TestVsrConfigProjectSettings::fovMode()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QDomDocument doc;
    VsrConfigPanoramaProjectSettings settings(parse(doc, "<projectsettings>" + text + "</projectsettings>"));
    QCOMPARE(int(settings.fovMode()), mode);
}

void TestVsrConfigProjectSettings::valuesAndJson()
{
    VsrConfigPanoramaProjectSettings settings;
    settings.settranslationsEnabled({{"de", "1"}});
    settings.setTagSymbols({{"tag", QVariant(QStringList{"a", "b"})}});
    settings.userdata()->setTitle("T");
    settings.setFovMode(FovModeHorizontal);
    const QJsonObject json = settings.toJson();
    QCOMPARE(json.value("userdata").toObject().value("title").toString(), QString("T"));
    QCOMPARE(json.value("fovMode").toInt(), 1);

    VsrConfigPanoramaProjectSettings back;
    back.fromJson(json);
    QCOMPARE(back.userdata()->title(), QString("T"));
    QCOMPARE(back.fovMode(), FovModeHorizontal);
    QCOMPARE(back.translationsEnabled().value("de").toString(), QString("1"));

    QDomDocument doc;
    const QDomElement e = parse(doc, "<projectsettings/>");
    VsrConfigPanoramaProjectSettings stored(e);
    stored.setTagSymbols({{"tag", QVariant(QStringList{"a", "b"})}});
    VsrConfigPanoramaProjectSettings reread(e);
    QCOMPARE(reread.tagSymbols().value("tag").toStringList(), QStringList({"a", "b"}));
}

VISTREL_TEST_MAIN(TestVsrConfigProjectSettings)
#include "tst_vsrconfigprojectsettings.moc"
