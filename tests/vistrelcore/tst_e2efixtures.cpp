// For the browser test of the command-line road: the remap engine's rendering of
// views of a project the command line wrote, for the browser to compare its canvas with.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/zqdmfile.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/vsrpanoramaproject.h"
#include "html5testtools.h"
#include "htmlpanorama/html5outputrun.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoremap/vsrpanorama.h"
#include "remap/zqremapparameter.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "vistreltest.h"
#include "zqimage.h"
#include "zqsettings.h"

#include <QDomDocument>
#include <QTemporaryDir>

class TestE2eFixtures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initConfigMaps();
        initVsrConfigMaps();
    }
    void remapViews();
    void builtInSkinTours();
};

// Renders each view of VISTREL_E2E_VIEWS ({width, height, views: [{node, pan, tilt,
// fov, file}]}, node by its index in the project) of the project VISTREL_E2E_PROJECT
// into the file named beside the views file.
void TestE2eFixtures::remapViews()
{
    const QString viewsPath = qEnvironmentVariable("VISTREL_E2E_VIEWS");
    if (viewsPath.isEmpty())
        QSKIP("the road's browser test asks for these renders");
    QFile viewsFile(viewsPath);
    QVERIFY(viewsFile.open(QIODevice::ReadOnly));
    const QJsonObject spec = QJsonDocument::fromJson(viewsFile.readAll()).object();
    auto project = QSharedPointer<VsrPanoramaProject>::create();
    QVERIFY(project->load(qEnvironmentVariable("VISTREL_E2E_PROJECT"), ZqProgressPtr(), QString()));
    // The project's own loaders start on the nodes at once: a load beside theirs races them.
    project->waitForImagesLoaded(ZqProgressPtr());
    const QDir folder = QFileInfo(viewsPath).absoluteDir();
    for (const QJsonValue& value : spec.value("views").toArray()) {
        const QJsonObject v = value.toObject();
        const auto node = project->node(v.value("node").toInt());
        QVERIFY(node);
        QVERIFY(node->loadImage(QSharedPointer<ZqProgress>::create()));
        ZqRemapParameter p;
        p.projection = ProjectionRectilinear;
        p.fovMode = FovModeVertical;
        p.fov = float(v.value("fov").toDouble());
        p.pan = float(v.value("pan").toDouble());
        p.tilt = float(v.value("tilt").toDouble());
        p.destination[0] = QSharedPointer<ZqImage>::create();
        p.destination[0]->init(spec.value("width").toInt(), spec.value("height").toInt(), ZqImageFormat8,
                               ZqColor(0, 0, 0, 1));
        QCOMPARE(node->panorama()->remapPanoramaNew({}, p), 0);
        QVERIFY(p.destination[0]->toQImage().save(folder.filePath(v.value("file").toString())));
    }
}

// Writes, for each built-in skin but "Clean", a tour made with it into
// VISTREL_E2E_SKINS_DIR/<skin name>/: three nodes a few metres apart with GPS
// positions, linked by node hotspots, and the project's first web map, whose tiles
// come from VISTREL_E2E_TILES (the browser test's tile server).
void TestE2eFixtures::builtInSkinTours()
{
    const QString target = qEnvironmentVariable("VISTREL_E2E_SKINS_DIR");
    if (target.isEmpty())
        QSKIP("the skins' browser test asks for these tours");
    QTemporaryDir dir;
    const QString templates = dir.filePath("templates");
    Html5TestTools::installTemplates(templates);
    ZqSettings().setValue("general/html/dir8", templates);
    const QStringList skins = QDir(":/resources/skins").entryList({"*.zqsk"}, QDir::Files, QDir::Name);
    QVERIFY(skins.size() >= 8);
    for (const QString& skinName : skins) {
        const QString name = QFileInfo(skinName).completeBaseName();
        if (name == QLatin1String("Clean"))
            continue;
        const QString skinFile = dir.filePath(skinName);
        QVERIFY(QFile::copy(":/resources/skins/" + skinName, skinFile));
        auto project = QSharedPointer<VsrPanoramaProject>::create();
        project->setProjectFilename(dir.filePath(name + ".vsrt"));
        project->setMasterNode(ZqPanoramaNodeSPtr::create(project.data(), QStringLiteral("master")));
        const QStringList titles{"Hall", "Kitchen", "Garden"};
        for (int i = 0; i < titles.size(); ++i) {
            const auto node = project->addNode(QStringLiteral("node%1").arg(i + 1));
            const QString picture = dir.filePath(QStringLiteral("%1_pano%2.png").arg(name).arg(i + 1));
            node->input()->inputFile->rawName = Html5TestTools::writePicture(picture, 512, 256, i + 1);
            node->userdata()->setTitle(titles[i]);
            node->userdata()->setLatitude(48.2 + 0.0004 * i);
            node->userdata()->setLongitude(16.37 + 0.0006 * i);
            QVERIFY(node->loadImage(QSharedPointer<ZqProgress>::create()));
        }
        for (int i = 0; i < titles.size(); ++i) {
            auto hotspot = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
            hotspot->id = QStringLiteral("link%1").arg(i + 1);
            hotspot->linkType = HotspotLinkNode;
            hotspot->url = QStringLiteral("{node%1}").arg((i + 1) % titles.size() + 1);
            hotspot->pan = 30;
            project->node(i)->elements.append(hotspot);
        }
        VsrConfigPanoramaFloorplanItem* map = project->floorplans()->addNewFloorplan();
        map->setId(QStringLiteral("Map01"));
        map->setTitle(QStringLiteral("Site"));
        map->setType(2);
        map->setMapProvider(MapProviderCustom);
        map->setMapUrlTemplate(qEnvironmentVariable("VISTREL_E2E_TILES") + QStringLiteral("/{z}/{x}/{y}.png"));
        map->setMapMaxZoom(18);

        QDomDocument configDocument;
        QDomElement item = configDocument.createElement(QStringLiteral("htmlcss"));
        configDocument.appendChild(item);
        VsrConfigPanoramaOutputHtmlCss output(item);
        output.setFilename(target + "/" + name + "/pano.xml");
        output.setSkinFile(skinFile);
        QStringList errors;
        QCOMPARE(runHtml5Output(project, &output, nullptr, QString(), &errors), 0);
        QVERIFY2(errors.isEmpty(), qPrintable(name + ": " + errors.join('\n')));
    }
}

VISTREL_TEST_MAIN(TestE2eFixtures)
#include "tst_e2efixtures.moc"
