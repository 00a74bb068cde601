// Tours for the player's browser tests, written by the HTML5 output itself. The browser
// test makes the source files and names their folder; the tour goes to the target folder.
#include <QDomDocument>
#include <QTemporaryDir>

#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmfile.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"
#include "htmlpanorama/zqhtmlpanorama.h"
#include "panoramanode/zqpanoramanode.h"
#include "vistreltest.h"

class TestPlayerMediaFixtures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initVsrConfigMaps(); }
    void modelFixture();
};

// Model nodes, one per source file: "red.glb" (its textures re-encoded on the way, as the
// output does by default), "green.glb" (copied as it is), "cloud.splat", the tileset
// "tiles/tileset.json" and "gone.glb", which does not exist.
void TestPlayerMediaFixtures::modelFixture()
{
    const QString target = qEnvironmentVariable("VISTREL_PLAYER_OUTPUT_DIR");
    const QString sources = qEnvironmentVariable("VISTREL_PLAYER_SOURCE_DIR");
    if (target.isEmpty() || sources.isEmpty())
        QSKIP("the player's browser test asks for this tour");
    QTemporaryDir work;
    auto project = QSharedPointer<VsrPanoramaProject>::create();
    project->setProjectFilename(work.filePath("tour.vsrt"));
    const struct {
        const char* id;
        const char* file;
        bool optimize;
    } models[] = {
        {"red", "red.glb", true},       {"green", "green.glb", false},         {"splat", "cloud.splat", false},
        {"tiles", "tiles/tileset.json", false}, {"gone", "gone.glb", false},
    };
    for (const auto& m : models) {
        const auto node = project->addNode(QString::fromLatin1(m.id));
        node->input()->inputType = InputTypeUnknown;
        node->input()->modelFile->rawName = sources + "/" + QLatin1String(m.file);
        node->input()->optimizeEnable = m.optimize;
    }
    QDomDocument config;
    QDomElement item = config.createElement(QStringLiteral("htmlcss"));
    config.appendChild(item);
    VsrConfigPanoramaOutputHtmlCss output(item);
    output.setFilename(target + "/pano.xml");
    QVariantMap variables;
    ZqHtmlPanorama run(project, &output, &variables);
    QCOMPARE(run.createOutput(QSharedPointer<ZqProgress>::create()), 0);
    // The missing model is the only complaint.
    const QStringList errors = run.errors();
    QVERIFY2(errors.size() == 1 && errors.first().contains(QStringLiteral("gone.glb")), qPrintable(errors.join('\n')));
}

VISTREL_TEST_MAIN(TestPlayerMediaFixtures)
#include "tst_playermediafixtures.moc"
