#include "vistreltest.h"

#include "tst_vsrconfigutil.h"
#include "config/floorplans/vsrconfigpanoramastreetview.h"
#include "config/floorplans/vsrconfigpanoramastreetviewproject.h"

#include <QDomDocument>

class TestVsrConfigStreetview : public QObject
{
    Q_OBJECT
private slots:
    void emptyStreetviewReadsDefaults();
    void valuesSurviveTheDocument();
    void levelsInDocumentOrder();
    void addAndRemoveLevels();
};

using namespace VsrConfigTest;

void TestVsrConfigStreetview::emptyStreetviewReadsDefaults()
{
    QDomDocument doc;
    VsrConfigPanoramaStreetview sv(parse(doc, "<streetview/>"));
    QCOMPARE(sv.photoId(), QString());
    QCOMPARE(sv.placeIds(), QStringList());
    QCOMPARE(sv.externalLinks(), QStringList());
    QCOMPARE(sv.panOffset(), 0.0);
    QCOMPARE(sv.uploadTimestamp().toMSecsSinceEpoch(), 0);
    QVERIFY(!doc.documentElement().hasChildNodes());
}

void TestVsrConfigStreetview::valuesSurviveTheDocument()
{
    QDomDocument doc;
    parse(doc, "<streetview/>");
    const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);
    {
        VsrConfigPanoramaStreetview sv(doc.documentElement());
        sv.setPhotoId("CAoSLEFG");
        sv.setPlaceIds({"p1", "p2"});
        sv.setExternalLinks({"x"});
        sv.setUploadTimestamp(when);
        sv.setPanOffset(-12.5);
    }
    QDomDocument again;
    QVERIFY(again.setContent(doc.toString()));
    VsrConfigPanoramaStreetview sv(again.documentElement());
    QCOMPARE(sv.photoId(), QString("CAoSLEFG"));
    QCOMPARE(sv.placeIds(), QStringList({"p1", "p2"}));
    QCOMPARE(sv.externalLinks(), QStringList({"x"}));
    QCOMPARE(sv.uploadTimestamp(), when);
    QCOMPARE(sv.panOffset(), -12.5);
}

void TestVsrConfigStreetview::levelsInDocumentOrder()
{
    QDomDocument doc;
    VsrConfigPanoramaStreetviewProject project(parse(doc,
        "<streetviewproject><level><tag>a</tag></level><!-- note --><level><tag>b</tag></level>"
        "<Level><tag>x</tag></Level><level><tag>c</tag><levelindex>-1</levelindex></level></streetviewproject>"));
    QCOMPARE(project.levels().size(), 3);
    QCOMPARE(project.levels().at(0)->tag(), QString("a"));
    QCOMPARE(project.levels().at(1)->tag(), QString("b"));
    QCOMPARE(project.levels().at(2)->tag(), QString("c"));
    QCOMPARE(project.levels().at(2)->levelIndex(), -1.0);
    QCOMPARE(project.levels().at(0)->levelIndex(), 0.0);
}

void TestVsrConfigStreetview::addAndRemoveLevels()
{
    QDomDocument doc;
    const QDomElement root = parse(doc, "<streetviewproject><other/><level><tag>old</tag></level></streetviewproject>");
    {
        VsrConfigPanoramaStreetviewProject project(root);
        VsrConfigPanoramaStreetviewLevel* level = project.addNewLevel("upstairs", "1F", 1);
        QCOMPARE(level->parent(), &project);
        QCOMPARE(childTags(root), QStringList({"other", "level", "level"}));
        const QDomElement added = root.lastChildElement();
        QCOMPARE(added.firstChildElement("tag").text(), QString("upstairs"));
        QCOMPARE(added.firstChildElement("title").text(), QString("1F"));
        QCOMPARE(added.firstChildElement("levelindex").text(), QString("1"));

        project.removeAllLevels();
        QVERIFY(project.levels().isEmpty());
        QCOMPARE(childTags(root), QStringList({"other"}));
    }
    VsrConfigPanoramaStreetviewProject again(root);
    QVERIFY(again.levels().isEmpty());

    // Detached: the levels live in memory only.
    VsrConfigPanoramaStreetviewProject detached;
    VsrConfigPanoramaStreetviewLevel* level = detached.addNewLevel("t", "G", 0);
    QVERIFY(level->isDetached());
    QCOMPARE(level->title(), QString("G"));
}

VISTREL_TEST_MAIN(TestVsrConfigStreetview)
#include "tst_vsrconfigstreetview.moc"
