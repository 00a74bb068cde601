// Tours for the player's browser tests, written by the HTML5 output itself: three
// nodes (equirectangular, cylindrical, flat) whose pictures are a known function of
// the view direction, as tiles, as hashed tiles and as plain cube faces; beside each
// output, the remap engine's rendering of the views the browser test looks at.
#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cmath>
#include <tuple>

#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqprojectsettings.h"
#include "htmlpanorama/zqhtmlpanorama.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoremap/vsrpanorama.h"
#include "remap/zqremapparameter.h"
#include "vistreltest.h"
#include "zqimage.h"

namespace {

struct Direction {
    double x, y, z;
};

// The same colour per direction as the player tests' hand-made tours: waves along pan
// and tilt, steep enough that a view a degree off differs clearly.
QRgb colourOf(Direction d)
{
    const double pan = std::atan2(-d.x, -d.z);
    const double tilt = std::atan2(d.y, std::hypot(d.x, d.z));
    return qRgb(int(std::lround(128 + 100 * std::sin(pan * 8))), int(std::lround(128 + 100 * std::sin(tilt * 8))),
                int(std::lround(128 + 100 * std::cos(pan * 3 + tilt * 5))));
}

Direction sphere(double lambda, double phi)
{
    return {std::sin(lambda) * std::cos(phi), std::sin(phi), -std::cos(lambda) * std::cos(phi)};
}

QString writeEquirectangular(const QString& file, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, colourOf(sphere((x + 0.5) / w * 2 * M_PI - M_PI, M_PI / 2 - (y + 0.5) / h * M_PI)));
    return image.save(file) ? file : QString();
}

// A full turn around, the rows spaced as on a cylinder.
QString writeCylinder(const QString& file, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    const double focal = w / (2 * M_PI);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, colourOf(sphere((x + 0.5) / w * 2 * M_PI - M_PI, std::atan((h / 2.0 - (y + 0.5)) / focal))));
    return image.save(file) ? file : QString();
}

// A rectilinear picture looking at pan 0, tilt 0 with the given horizontal field of view.
QString writeFlat(const QString& file, int w, int h, double hfov)
{
    QImage image(w, h, QImage::Format_RGB32);
    const double t = std::tan(hfov * M_PI / 360);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double cx = (2 * (x + 0.5) / w - 1) * t;
            const double cy = (1 - 2 * (y + 0.5) / h) * t * h / w;
            image.setPixel(x, y, colourOf({cx, cy, -1}));
        }
    return image.save(file) ? file : QString();
}

struct View {
    const char* node;
    double pan, tilt, fov;
    Projection projection = ProjectionRectilinear;
};

// Views the browser test compares: straight ahead, off to the sides, near the zenith
// (the top cube face), on the cylinder and inside the flat picture.
const View views[] = {
    {"equi", 0, 0, 70},   {"equi", 100, 20, 60}, {"equi", -135, -40, 90}, {"equi", 45, 75, 70},
    {"cyl", 30, 10, 60},  {"cyl", 200, -15, 50}, {"flat", 0, 0, 50},      {"flat", 12, 6, 40},
    {"equi", 20, -50, 150, ProjectionStereo},     {"equi", -60, 10, 200, ProjectionFisheye},
};

const QSize viewSize(400, 300);

} // namespace

class TestPlayerOutput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initVsrConfigMaps(); }
    void outputFixture();
};

void TestPlayerOutput::outputFixture()
{
    const QString target = qEnvironmentVariable("VISTREL_PLAYER_OUTPUT_DIR");
    if (target.isEmpty())
        QSKIP("the player's browser test asks for these tours");
    QTemporaryDir sources;
    auto project = QSharedPointer<VsrPanoramaProject>::create();
    project->setProjectFilename(sources.filePath("tour.vsrt"));
    project->projectSettings()->uuid = QUuid(QStringLiteral("{0b7d2a51-0000-4000-8000-00000000feed}"));
    // Fields of view are vertical on both sides of the comparison.
    project->projectSettings()->fovMode = FovModeVertical;
    const auto equi = project->addNode(QStringLiteral("equi"));
    equi->input()->inputType = InputTypeEquirectangular;
    equi->input()->inputFile->rawName = writeEquirectangular(sources.filePath("equi.png"), 1024, 512);
    const auto cyl = project->addNode(QStringLiteral("cyl"));
    cyl->input()->inputType = InputTypeCylindrical;
    cyl->input()->hfov = 360;
    cyl->input()->inputFile->rawName = writeCylinder(sources.filePath("cyl.png"), 1024, 300);
    const auto flat = project->addNode(QStringLiteral("flat"));
    flat->input()->inputType = InputTypeFlat;
    flat->input()->hfov = 90;
    flat->input()->inputFile->rawName = writeFlat(sources.filePath("flat.png"), 800, 600, 90);
    // Titles with a German catalogue beside the project: the tour carries both languages.
    equi->userdata()->setTitle(QStringLiteral("Sphere"));
    cyl->userdata()->setTitle(QStringLiteral("Drum"));
    const QString catalogues = sources.filePath(QStringLiteral("translations"));
    QVERIFY(QDir().mkpath(catalogues));
    // The template lists the texts, the catalogue translates them.
    for (const auto& [name, kugel, trommel] : {std::tuple{"tour.pot", "", ""}, std::tuple{"de.po", "Kugel", "Trommel"}}) {
        QFile file(catalogues + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("msgid \"\"\nmsgstr \"%1\"\n\nmsgid \"Sphere\"\nmsgstr \"%2\"\n\n"
                                  "msgid \"Drum\"\nmsgstr \"%3\"\n")
                       .arg(QLatin1String(*kugel ? "Language: de\\n" : ""), QLatin1String(kugel), QLatin1String(trommel))
                       .toUtf8());
    }
    project->projectSettings()->translation.path = catalogues;
    // A link from the sphere to the cylinder, drawn by the player's own marker (no skin).
    auto link = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    link->id = QStringLiteral("toCylinder");
    link->linkType = HotspotLinkNode;
    link->url = QStringLiteral("{cyl}");
    link->pan = 30;
    link->tilt = 0;
    link->nodeId = QStringLiteral("equi");
    equi->elements.append(link);
    for (const auto& node : project->allNodes())
        QVERIFY(node->loadImage(QSharedPointer<ZqProgress>::create()));

    // The remap engine's side of every comparison.
    QJsonArray list;
    int index = 0;
    for (const View& v : views) {
        const auto node = project->findNode(QString::fromLatin1(v.node));
        QVERIFY(node);
        ZqRemapParameter p;
        p.projection = v.projection;
        p.fovMode = FovModeVertical;
        p.fov = float(v.fov);
        p.pan = float(v.pan);
        p.tilt = float(v.tilt);
        p.destination[0] = QSharedPointer<ZqImage>::create();
        p.destination[0]->init(viewSize.width(), viewSize.height(), ZqImageFormat8, ZqColor(0, 0, 0, 1));
        QCOMPARE(node->panorama()->remapPanoramaNew({}, p), 0);
        const QString file = QStringLiteral("remap_%1.png").arg(index++);
        QVERIFY(p.destination[0]->toQImage().save(target + "/" + file));
        list.append(QJsonObject{{"node", v.node}, {"pan", v.pan}, {"tilt", v.tilt}, {"fov", v.fov},
                                {"projection", int(v.projection)}, {"file", file}});
    }

    // Three outputs of the same tour.
    const QList<std::pair<QString, std::function<void(VsrConfigPanoramaOutputHtmlCss&)>>> outputs = {
        {"tiles", [](VsrConfigPanoramaOutputHtmlCss& o) { o.writeValueInteger("outputtilesize", 256); }},
        {"hashed",
         [](VsrConfigPanoramaOutputHtmlCss& o) {
             o.writeValueInteger("outputtilesize", 256);
             o.setLevelTileFilename(QStringLiteral("tiles/%k.jpg"));
         }},
        {"faces", [](VsrConfigPanoramaOutputHtmlCss& o) { o.writeValueInteger("leveltileenabled", 0); }},
    };
    for (const auto& [name, configure] : outputs) {
        QDomDocument config;
        QDomElement item = config.createElement(QStringLiteral("htmlcss"));
        config.appendChild(item);
        VsrConfigPanoramaOutputHtmlCss output(item);
        output.setFilename(target + "/" + name + "/pano.xml");
        output.writeValueInteger("quality", 95);
        configure(output);
        QVariantMap variables;
        ZqHtmlPanorama run(project, &output, &variables);
        QCOMPARE(run.createOutput(QSharedPointer<ZqProgress>::create()), 0);
        QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
    }
    QFile file(target + "/views.json");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{"width", viewSize.width()}, {"height", viewSize.height()}, {"views", list}})
                   .toJson());
}

VISTREL_TEST_MAIN(TestPlayerOutput)
#include "tst_playeroutput.moc"
