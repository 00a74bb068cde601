#include "vistreltest.h"

#include "tst_vsrconfigutil.h"
#include "config/vsrconfigpanoramauserdata.h"

#include <QDomDocument>

class TestVsrConfigUserdata : public QObject
{
    Q_OBJECT
private slots:
    void tagTexts_data();
    void tagTexts();
    void addAndRemoveTags_data();
    void addAndRemoveTags();
    void clearKeepsPositionAndAltitude();
    void titleIsCachedAtConstruction();
    void floorplanCoordinatesFollowTheNode();
    void detachedNodeKeepsValues();
};

using namespace VsrConfigTest;

void TestVsrConfigUserdata::tagTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("stored");
    QTest::newRow("empties and duplicates") << "b|a||b|" << QStringList{"b", "a"} << "b|a";
    QTest::newRow("case counts") << "a|A" << QStringList{"a", "A"} << "a|A";
    QTest::newRow("blanks are kept") << " x|x" << QStringList{" x", "x"} << " x|x";
    QTest::newRow("empty") << "" << QStringList{} << "";
}

void TestVsrConfigUserdata::tagTexts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, tags);
    QFETCH(QString, stored);
    QDomDocument doc;
    const QDomElement e = parse(doc, "<userdata><tags>old</tags></userdata>");
    VsrConfigPanoramaUserdata ud(e);
    ud.setTags(text);
    QCOMPARE(ud.tagList(), tags);
    QCOMPARE(ud.tags(), stored);
    QCOMPARE(e.firstChildElement("tags").text(), stored);
}

void TestVsrConfigUserdata::addAndRemoveTags_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("stored");
    // Start: a|x|y
    QTest::newRow("add cleans blanks") << "add" << "Living Room" << "a|x|y|LivingRoom";
    QTest::newRow("add keeps - = _") << "add" << "a-b=c_d" << "a|x|y|a-b=c_d";
    QTest::newRow("add punctuation only") << "add" << "!?. ," << "a|x|y";
    QTest::newRow("add present") << "add" << "x" << "a|x|y";
    QTest::newRow("remove") << "remove" << "x" << "a|y";
    QTest::newRow("remove other case") << "remove" << "X" << "a|x|y";
}

void TestVsrConfigUserdata::addAndRemoveTags()
{
    QFETCH(QString, op);
    QFETCH(QString, tag);
    QFETCH(QString, stored);
    QDomDocument doc;
    // The stored text differs from the list on purpose: an operation that
    // changes nothing must not write.
    const QDomElement e = parse(doc, "<userdata><tags>a|x|y||</tags></userdata>");
    VsrConfigPanoramaUserdata ud(e);
    if (op == "add")
        ud.addTag(tag);
    else
        ud.removeTag(tag);
    QCOMPARE(ud.tagList().join('|'), stored);
    const bool changed = stored != "a|x|y";
    QCOMPARE(e.firstChildElement("tags").text(), changed ? stored : QString("a|x|y||"));
    QVERIFY(ud.hasTag("a"));
    QVERIFY(!ud.hasTag("A"));
}

void TestVsrConfigUserdata::clearKeepsPositionAndAltitude()
{
    QDomDocument doc;
    VsrConfigPanoramaUserdata ud(parse(doc, "<userdata><title>T</title><author>A</author><tags>a|b</tags>"
                                            "<altitude>12.5</altitude><heading>90</heading>"
                                            "<capturedatetime>2020-01-02T03:04:05</capturedatetime>"
                                            "<customnodeid>n1</customnodeid><latitude>47.1</latitude></userdata>"));
    QVERIFY(ud.captureDateTime().isValid());
    ud.pAddNewFloorplanCoordinates()->setX(5);
    ud.clear();
    QCOMPARE(ud.title(), QString());
    QCOMPARE(ud.author(), QString());
    QCOMPARE(ud.tags(), QString());
    QVERIFY(ud.tagList().isEmpty());
    QVERIFY(!ud.captureDateTime().isValid());
    QCOMPARE(ud.customNodeId(), QString());
    QCOMPARE(ud.latitude(), QString());
    QCOMPARE(ud.altitude(), 12.5);
    QCOMPARE(ud.heading(), 90.0);
    QCOMPARE(ud.floorplanCoordinates().size(), 1);

    QDomDocument empty;
    VsrConfigPanoramaUserdata fresh(parse(empty, "<userdata/>"));
    QCOMPARE(fresh.altitude(), -10000.0);
    QVERIFY(!fresh.captureDateTime().isValid());
    QCOMPARE(fresh.customProps()->domNode().nodeName(), QString("customprops"));
}

void TestVsrConfigUserdata::titleIsCachedAtConstruction()
{
    QDomDocument doc;
    VsrConfigPanoramaUserdata ud(parse(doc, "<userdata><title>First</title></userdata>"));
    ud.writeValueString("title", "Behind its back");
    QCOMPARE(ud.title(), QString("First"));
    ud.setTitle("Second");
    QCOMPARE(ud.title(), QString("Second"));
    QCOMPARE(ud.readValueString("title", QString()), QString("Second"));
}

void TestVsrConfigUserdata::floorplanCoordinatesFollowTheNode()
{
    QDomDocument doc;
    const QDomElement e = parse(doc, "<userdata><floorplancoordinates><floorplanid>f1</floorplanid><x>3</x>"
                                     "<autoplace>1</autoplace></floorplancoordinates><other/>"
                                     "<floorplancoordinates><floorplanid>f2</floorplanid></floorplancoordinates>"
                                     "</userdata>");
    {
        VsrConfigPanoramaUserdata ud(e);
        QCOMPARE(ud.floorplanCoordinates().size(), 2);
        QCOMPARE(ud.floorplanCoordinates().at(0)->floorplanId(), QString("f1"));
        QCOMPARE(ud.floorplanCoordinates().at(0)->x(), 3);
        QVERIFY(ud.floorplanCoordinates().at(0)->autoPlace());
        QCOMPARE(ud.floorplanCoordinates().at(1)->floorplanId(), QString("f2"));
        QVERIFY(!ud.floorplanCoordinates().at(1)->autoPlace());
        VsrConfigPanoramaFloorplanCoordinates* added = ud.pAddNewFloorplanCoordinates();
        QCOMPARE(added->y(), 0);
        QCOMPARE(e.lastChildElement().tagName(), QString("floorplancoordinates"));
    }
    // Destroying the node leaves the document as it is.
    int count = 0;
    for (QDomElement c = e.firstChildElement("floorplancoordinates"); !c.isNull();
         c = c.nextSiblingElement("floorplancoordinates"))
        ++count;
    QCOMPARE(count, 3);

    VsrConfigPanoramaUserdata again(e);
    again.pRemoveAllFloorplanCoordinates();
    QVERIFY(again.floorplanCoordinates().isEmpty());
    QVERIFY(e.firstChildElement("floorplancoordinates").isNull());
    QVERIFY(!e.firstChildElement("other").isNull());
}

void TestVsrConfigUserdata::detachedNodeKeepsValues()
{
    VsrConfigPanoramaUserdata ud;
    QVERIFY(ud.isDetached());
    QVERIFY(ud.customProps()->isDetached());
    ud.setTags("p|q");
    ud.addTag("r");
    ud.setUseAltitude(true);
    QCOMPARE(ud.tags(), QString("p|q|r"));
    QVERIFY(ud.useAltitude());
    QVERIFY(ud.pAddNewFloorplanCoordinates()->isDetached());
    const QJsonObject json = ud.toJson();
    QCOMPARE(json.value("tags").toString(), QString("p|q|r"));
    QCOMPARE(json.value("altitude").toDouble(), -10000.0);
}

VISTREL_TEST_MAIN(TestVsrConfigUserdata)
#include "tst_vsrconfiguserdata.moc"
