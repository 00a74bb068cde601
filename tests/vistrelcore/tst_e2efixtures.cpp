// For the browser test of the command-line road: the remap engine's rendering of
// views of a project the command line wrote, for the browser to compare its canvas with.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "config/keywords/vsrconfigmaps.h"
#include "datamodel/vsrpanoramaproject.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoremap/vsrpanorama.h"
#include "remap/zqremapparameter.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "vistreltest.h"
#include "zqimage.h"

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

VISTREL_TEST_MAIN(TestE2eFixtures)
#include "tst_e2efixtures.moc"
