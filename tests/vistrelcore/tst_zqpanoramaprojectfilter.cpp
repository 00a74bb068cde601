#include "vistreltest.h"

#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "panoramaproject/zqloadthreadwork.h"
#include "panoramaproject/zqpanoramaprojectfilter.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "config/keywords/vsrconfigmaps.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "zqsettings.h"

#include <QSignalSpy>

// The tour filter: texts with scopes and inversions, tags, distance.
class TestZqPanoramaProjectFilter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void setters();
    void filterNodes_data();
    void filterNodes();
    void distanceFromCurrentNode();
};

namespace {

// Three nodes: "Main Hall" tagged Hall in hall.jpg, "Garden" tagged x, "Pool".
void fill(VsrPanoramaProject& project)
{
    const QStringList titles{"Main Hall", "Garden", "Pool"};
    const QList<QStringList> tags{{"Hall"}, {"x"}, {}};
    const QStringList files{"/images/hall.jpg", "/images/green.jpg", "/images/water.jpg"};
    for (int i = 0; i < 3; ++i) {
        const ZqPanoramaNodeSPtr node = project.addNode(QString());
        node->userdata()->setTitle(titles.at(i));
        node->userdata()->tags = tags.at(i);
        node->input()->inputFile->rawName = files.at(i);
    }
}

QStringList passing(VsrPanoramaProject& project)
{
    QStringList titles;
    for (const ZqPanoramaNodeSPtr& node : project.filter()->getFilteredNodes())
        titles.append(node->userdata()->title());
    return titles;
}

} // namespace

void TestZqPanoramaProjectFilter::initTestCase()
{
    initConfigMaps();
    initVsrConfigMaps();
}

void TestZqPanoramaProjectFilter::setters()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    fill(project);
    ZqPanoramaProjectFilter* filter = project.filter();
    QSignalSpy changed(filter, &ZqPanoramaProjectFilter::filterChanged);
    QSignalSpy cleared(filter, &ZqPanoramaProjectFilter::filterCleared);
    QCOMPARE(filter->filteredNodesCount(), 3);
    filter->addFilterText("hall");
    filter->addFilterText("hall");
    QCOMPARE(changed.count(), 1);
    filter->removeFilterText("other");
    QCOMPARE(changed.count(), 1);
    filter->setTextScope(ZqPanoramaProjectFilter::Filename, "hall");
    filter->invertFilterText("hall");
    filter->removeFilterText("hall");
    QVERIFY(filter->textScopes.isEmpty());
    QVERIFY(filter->invertedTexts.isEmpty());

    filter->setFilterTags({"c"});
    filter->invertFilterTag("c");
    filter->invertFilterTag("a");
    filter->setFilterTags({"a", "b"});
    QCOMPARE(filter->invertedTags, QStringList{"a"});

    filter->setLiveFilterText("live");
    filter->clearFilter();
    QCOMPARE(cleared.count(), 1);
    QVERIFY(!filter->isEmpty()); // the live text stays
    filter->setLiveFilterText(QString());
    QVERIFY(filter->isEmpty());

    // The cached count follows the node list.
    filter->addFilterText("Pool");
    QCOMPARE(filter->filteredNodesCount(), 1);
    project.addNode(QString(), false)->userdata()->setTitle("Pool house");
    QCOMPARE(filter->filteredNodesCount(), 1);
    emit project.nodelistChanged();
    QCOMPARE(filter->filteredNodesCount(), 2);
}

void TestZqPanoramaProjectFilter::filterNodes_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("invertedTexts");
    QTest::addColumn<bool>("filenameScope");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QStringList>("invertedTags");
    QTest::addColumn<QString>("live");
    QTest::addColumn<QStringList>("expected");
    const QStringList all{"Main Hall", "Garden", "Pool"};
    QTest::newRow("no parts") << QStringList() << QStringList() << false << QStringList() << QStringList()
                              << QString() << all;
    QTest::newRow("text any case") << QStringList{"hall"} << QStringList() << false << QStringList() << QStringList()
                                   << QString() << QStringList{"Main Hall"};
    QTest::newRow("inverted text") << QStringList{"hall"} << QStringList{"hall"} << false << QStringList()
                                   << QStringList() << QString() << QStringList{"Garden", "Pool"};
    QTest::newRow("file name scope") << QStringList{"green"} << QStringList() << true << QStringList()
                                     << QStringList() << QString() << QStringList{"Garden"};
    QTest::newRow("tag exact case") << QStringList() << QStringList() << false << QStringList{"hall"}
                                    << QStringList() << QString() << QStringList();
    QTest::newRow("tag") << QStringList() << QStringList() << false << QStringList{"Hall"} << QStringList()
                         << QString() << QStringList{"Main Hall"};
    QTest::newRow("tag not had") << QStringList() << QStringList() << false << QStringList{"x"}
                                 << QStringList{"x"} << QString() << QStringList{"Main Hall", "Pool"};
    QTest::newRow("live text") << QStringList() << QStringList() << false << QStringList() << QStringList()
                               << QStringLiteral("OO") << QStringList{"Pool"};
    QTest::newRow("live text ignores file names") << QStringList() << QStringList() << false << QStringList()
                                                  << QStringList() << QStringLiteral("water") << QStringList();
}

void TestZqPanoramaProjectFilter::filterNodes()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, invertedTexts);
    QFETCH(bool, filenameScope);
    QFETCH(QStringList, tags);
    QFETCH(QStringList, invertedTags);
    QFETCH(QString, live);
    QFETCH(QStringList, expected);
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    fill(project);
    ZqPanoramaProjectFilter* filter = project.filter();
    for (const QString& text : texts) {
        filter->addFilterText(text);
        if (filenameScope)
            filter->setTextScope(ZqPanoramaProjectFilter::Filename, text);
    }
    for (const QString& text : invertedTexts)
        filter->invertFilterText(text);
    filter->setFilterTags(tags);
    for (const QString& tag : invertedTags)
        filter->invertFilterTag(tag);
    filter->setLiveFilterText(live);
    QCOMPARE(passing(project), expected);
    QCOMPARE(filter->filteredNodesCount(), int(expected.size()));
}

void TestZqPanoramaProjectFilter::distanceFromCurrentNode()
{
    settings.setValue("general/units", 0);
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    fill(project);
    // About 0.4 km and 0.6 km north of the first node.
    project.node(0)->userdata()->setLatLonStr("47.0", "8.0");
    project.node(1)->userdata()->setLatLonStr("47.0036", "8.0");
    project.node(2)->userdata()->setLatLonStr("47.0054", "8.0");
    ZqPanoramaProjectFilter* filter = project.filter();
    filter->setFilterDistance("0.5");
    QCOMPARE(passing(project).size(), 3); // no current node: the part passes
    project.setCurrentNode(0);
    QCOMPARE(passing(project), (QStringList{"Main Hall", "Garden"}));
    filter->invertFilterDistance();
    QCOMPARE(passing(project), (QStringList{"Main Hall", "Pool"}));
    filter->invertFilterDistance();
    filter->setLiveFilterDistance("0.1");
    QCOMPARE(passing(project), QStringList{"Main Hall"});
    filter->setLiveFilterDistance(QString());
    settings.setValue("general/units", 1); // miles: 0.5 mi is about 0.8 km
    QCOMPARE(passing(project).size(), 3);
    settings.setValue("general/units", 0);
}

VISTREL_TEST_MAIN(TestZqPanoramaProjectFilter)
#include "tst_zqpanoramaprojectfilter.moc"
