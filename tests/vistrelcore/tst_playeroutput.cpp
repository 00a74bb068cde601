// Tours for the player's browser tests, written by the HTML5 output itself with its page
// template: three nodes (equirectangular, cylindrical, flat) whose pictures are a known
// function of the view direction, linked by hotspots, as tiles, as hashed tiles and as
// plain cube faces, with a generated skin, with autorotation and a fly-in; and the remap
// engine's rendering of the views the browser test compares.
#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqprojectsettings.h"
#include "datamodel/zqviewingparameters.h"
#include "htmlpanorama/html5outputrun.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramaelements/zqpanoramaelementpolyhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoremap/vsrpanorama.h"
#include "remap/zqremapparameter.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementhotspot.h"
#include "skin/skinelementrectangle.h"
#include "skin/skinelementtext.h"
#include "skin/skinvariable.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "html5testtools.h"
#include "skintesttools.h"
#include "vistreltest.h"
#include "zqimage.h"
#include "zqsettings.h"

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

// The pictures are large: the sines and cosines of a column or a row are worked out once
// (the same values as per pixel), and pixels go straight into the rows. Stored without
// compression, which leaves the pixels as they are and saves the packing.
QString savePicture(const QImage& image, const QString& file)
{
    return image.save(file, nullptr, 100) ? file : QString();
}

QRgb* row(QImage& image, int y)
{
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

struct Angle {
    double sine, cosine;
};

std::vector<Angle> angles(int n, const std::function<double(int)>& angle)
{
    std::vector<Angle> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out[size_t(i)] = {std::sin(angle(i)), std::cos(angle(i))};
    return out;
}

// A picture whose columns are longitudes lambda and rows latitudes phi: each pixel the
// point (sin lambda cos phi, sin phi, -cos lambda cos phi) of the sphere.
QString writeSpherical(const QString& file, int w, int h, const std::function<double(int)>& lambda,
                       const std::function<double(int)>& phi)
{
    QImage image(w, h, QImage::Format_RGB32);
    const std::vector<Angle> columns = angles(w, lambda);
    const std::vector<Angle> rows = angles(h, phi);
    for (int y = 0; y < h; ++y) {
        const Angle p = rows[size_t(y)];
        QRgb* line = row(image, y);
        for (int x = 0; x < w; ++x) {
            const Angle l = columns[size_t(x)];
            line[x] = colourOf({l.sine * p.cosine, p.sine, -l.cosine * p.cosine});
        }
    }
    return savePicture(image, file);
}

QString writeEquirectangular(const QString& file, int w, int h)
{
    return writeSpherical(
        file, w, h, [w](int x) { return (x + 0.5) / w * 2 * M_PI - M_PI; },
        [h](int y) { return M_PI / 2 - (y + 0.5) / h * M_PI; });
}

// A full turn around, the rows spaced as on a cylinder.
QString writeCylinder(const QString& file, int w, int h)
{
    const double focal = w / (2 * M_PI);
    return writeSpherical(
        file, w, h, [w](int x) { return (x + 0.5) / w * 2 * M_PI - M_PI; },
        [h, focal](int y) { return std::atan((h / 2.0 - (y + 0.5)) / focal); });
}

// A rectilinear picture looking at pan 0, tilt 0 with the given horizontal field of view.
QString writeFlat(const QString& file, int w, int h, double hfov)
{
    QImage image(w, h, QImage::Format_RGB32);
    const double t = std::tan(hfov * M_PI / 360);
    for (int y = 0; y < h; ++y) {
        const double cy = (1 - 2 * (y + 0.5) / h) * t * h / w;
        QRgb* line = row(image, y);
        for (int x = 0; x < w; ++x)
            line[x] = colourOf({(2 * (x + 0.5) / w - 1) * t, cy, -1});
    }
    return savePicture(image, file);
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

QSharedPointer<ZqPanoramaElementPointHotspot> addLink(const QSharedPointer<ZqPanoramaNode>& node, const QString& id,
                                                       const QString& target, double pan, double tilt,
                                                       const QString& title, const QString& view = {})
{
    auto link = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    link->id = id;
    link->linkType = HotspotLinkNode;
    link->url = QLatin1Char('{') + target + QLatin1Char('}');
    link->target = view;
    link->title = title;
    link->pan = pan;
    link->tilt = tilt;
    link->nodeId = node->id();
    node->elements.append(link);
    return link;
}

void setStartView(const QSharedPointer<ZqPanoramaNode>& node, double pan, double tilt, double fov)
{
    node->viewingParameters()->defaultPan = pan;
    node->viewingParameters()->defaultTilt = tilt;
    node->viewingParameters()->defaultFov = fov;
}

// A skin as its author makes one: the node's title, a list of the nodes filled when the
// tour is loaded, hotspot templates whose markers open the link with the hotspot's view,
// a variable kept in the player state and an exposed one that is not.
bool writeSkin(const QString& file)
{
    const QSharedPointer<Skin> skin = newSkin();
    auto title = addTo<SkinElementText>(skin->rootElement, QStringLiteral("title"));
    title->text = QStringLiteral("$(ut) ($(node))");
    title->cssClasses = QStringLiteral("skin_title");
    title->width = 200;
    title->height = 22;
    title->m_dx = 10;
    title->m_dy = 10;
    auto nodes = addTo<SkinElementCloner>(skin->rootElement, QStringLiteral("nodes"));
    nodes->clonerSource = ElementClonerSourceNodes;
    nodes->width = 60;
    nodes->height = 22;
    nodes->m_dx = 10;
    nodes->m_dy = 40;
    auto entry = addTo<SkinElementText>(nodes, QStringLiteral("entry"));
    entry->text = QStringLiteral("$(cnode)");
    entry->cssClasses = QStringLiteral("skin_entry");
    entry->width = 56;
    entry->height = 20;
    // The plane template lies on the panorama, 500 units away; the other keeps its pixels.
    for (const bool plane : {true, false}) {
        auto hotspot = addTo<SkinElementHotspot>(skin->rootElement, plane ? QStringLiteral("ht_plane") : QStringLiteral("ht_node"));
        hotspot->distort = plane;
        hotspot->cssClasses = QStringLiteral("skin_hotspot");
        hotspot->distortDistance = 500;
        auto marker = addTo<SkinElementRectangle>(hotspot, QStringLiteral("marker"));
        marker->m_dx = -14;
        marker->m_dy = -14;
        marker->width = 28;
        marker->height = 28;
        marker->borderRadius = plane ? 0 : 14;
        marker->backgroundColor = plane ? QColor(30, 30, 220) : QColor(220, 30, 30);
        marker->handCursor = true;
        marker->cssClasses = QStringLiteral("skin_marker");
        auto open = QSharedPointer<SkinElementAction>::create(marker);
        open->actionSource = ActionSourceClick;
        open->actionType = ActionTypeGotonext;
        open->actionValue = QStringLiteral("$(hu)");
        open->actionValue2 = QStringLiteral("$(ht)");
        marker->actions << open;
        auto label = addTo<SkinElementText>(hotspot, QStringLiteral("label"));
        label->text = QStringLiteral("$(hs)");
        label->m_dx = -50;
        label->m_dy = 16;
        label->width = 100;
        label->height = 20;
    }
    auto* kept = new SkinVariable;
    kept->name = QStringLiteral("visits");
    kept->type = SkinVariableNumber;
    kept->initValue = QStringLiteral("0");
    skin->variables << kept;
    auto* exposed = new SkinVariable;
    exposed->name = QStringLiteral("night");
    exposed->type = SkinVariableBoolean;
    exposed->initValue = QStringLiteral("false");
    exposed->expose = true;
    skin->variables << exposed;
    return skin->save(file, false) == 0;
}

// The outputs the browser tests ask for by name, each a row of outputFixture.
struct OutputRow {
    const char* name;
    std::function<void(VsrConfigPanoramaOutputHtmlCss&)> configure;
    bool skin = false;
};

const QList<OutputRow>& outputRows()
{
    static const QList<OutputRow> rows = {
        {"tiles", [](VsrConfigPanoramaOutputHtmlCss& o) { o.writeValueInteger("outputtilesize", 256); }},
        {"hashed",
         [](VsrConfigPanoramaOutputHtmlCss& o) {
             o.writeValueInteger("outputtilesize", 256);
             o.setLevelTileFilename(QStringLiteral("tiles/%k.jpg"));
         }},
        {"faces", [](VsrConfigPanoramaOutputHtmlCss& o) { o.writeValueInteger("leveltileenabled", 0); }},
        // A cross dissolve of a second between nodes; the about entry may be hidden; the
        // context menu offers the projections.
        {"tour",
         [](VsrConfigPanoramaOutputHtmlCss& o) {
             o.writeValueInteger("outputtilesize", 256);
             o.transition()->setTransitionType(TransitionCrossDissolve);
             o.transition()->setTransitionTime(1);
             o.setHideAboutBox(true);
             o.setProjectionsContext(true);
         },
         true},
        // Half a degree a frame after three seconds without input, back to the horizon at
        // once; the tour starts with a fly-in; a thrown view does not drift.
        {"rotating",
         [](VsrConfigPanoramaOutputHtmlCss& o) {
             o.writeValueInteger("outputtilesize", 256);
             o.setMassSimulation(false);
             o.autorotate()->writeValueInteger("enabled", 1);
             o.autorotate()->writeValueFloat("speed", 0.5);
             o.autorotate()->writeValueFloat("delay", 3);
             o.autorotate()->writeValueFloat("returntohorizon", 10);
             o.autorotate()->writeValueInteger("noderandom", 0);
             o.flyInTransition()->writeValueInteger("enabled", 1);
             o.flyInTransition()->writeValueFloat("speed", 2);
         }},
    };
    return rows;
}

} // namespace

class TestPlayerOutput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initVsrConfigMaps();
        initConfigMaps();
    }
    void outputFixture_data();
    void outputFixture();
    void viewsFixture();

private:
    // The folder the browser test asks for the tours in; empty skips.
    static QString target() { return qEnvironmentVariable("VISTREL_PLAYER_OUTPUT_DIR"); }
    void buildProject();

    QScopedPointer<QTemporaryDir> sources;
    QSharedPointer<VsrPanoramaProject> project;
};

void TestPlayerOutput::buildProject()
{
    if (project)
        return;
    sources.reset(new QTemporaryDir);
    project = QSharedPointer<VsrPanoramaProject>::create();
    project->setProjectFilename(sources->filePath("tour.vsrt"));
    project->projectSettings()->uuid = QUuid(QStringLiteral("{0b7d2a51-0000-4000-8000-00000000feed}"));
    // Fields of view are vertical on both sides of the comparison.
    project->projectSettings()->fovMode = FovModeVertical;
    // Cube faces of 512 pixels: three levels of 256-pixel tiles.
    const auto equi = project->addNode(QStringLiteral("equi"));
    equi->input()->inputType = InputTypeEquirectangular;
    equi->input()->inputFile->rawName = writeEquirectangular(sources->filePath("equi.png"), 2048, 1024);
    setStartView(equi, 0, 0, 70);
    const auto cyl = project->addNode(QStringLiteral("cyl"));
    cyl->input()->inputType = InputTypeCylindrical;
    cyl->input()->hfov = 360;
    cyl->input()->inputFile->rawName = writeCylinder(sources->filePath("cyl.png"), 1024, 300);
    setStartView(cyl, 30, 0, 50);
    const auto flat = project->addNode(QStringLiteral("flat"));
    flat->input()->inputType = InputTypeFlat;
    flat->input()->hfov = 90;
    flat->input()->inputFile->rawName = writeFlat(sources->filePath("flat.png"), 800, 600, 90);
    setStartView(flat, 0, 0, 60);
    // Titles with a German catalogue beside the project: the tour carries both languages.
    equi->userdata()->setTitle(QStringLiteral("Sphere"));
    cyl->userdata()->setTitle(QStringLiteral("Drum"));
    const QString catalogues = sources->filePath(QStringLiteral("translations"));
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
    // Links: to the drum at its start view, to the picture at a view of its own, and back.
    addLink(equi, QStringLiteral("toCylinder"), QStringLiteral("cyl"), 30, 0, QStringLiteral("To the drum"));
    addLink(equi, QStringLiteral("toFlat"), QStringLiteral("flat"), -40, -10, QStringLiteral("To the picture"),
            QStringLiteral("12/6/40"))
        ->skinId = QStringLiteral("ht_plane");
    // A door that opens the drum keeping the view.
    auto door = QSharedPointer<ZqPanoramaElementPolyHotspot>::create();
    door->id = QStringLiteral("door");
    door->linkType = HotspotLinkNode;
    door->url = QStringLiteral("{cyl}");
    door->target = QStringLiteral("$stay");
    door->title = QStringLiteral("Door");
    const double corners[][2] = {{-25, -5}, {-15, -5}, {-15, 5}, {-25, 5}};
    for (const auto& corner : corners)
        door->addPolyPoint(corner[0], corner[1]);
    door->nodeId = equi->id();
    equi->elements.append(door);
    addLink(cyl, QStringLiteral("toSphere"), QStringLiteral("equi"), 10, -10, QStringLiteral("To the sphere"));
    for (const auto& node : project->allNodes())
        QVERIFY(node->loadImage(QSharedPointer<ZqProgress>::create()));
}

void TestPlayerOutput::outputFixture_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < outputRows().size(); ++i)
        QTest::newRow(outputRows().at(i).name) << i;
}

void TestPlayerOutput::outputFixture()
{
    if (target().isEmpty())
        QSKIP("the player's browser tests ask for these tours");
    QFETCH(int, row);
    buildProject();
    QVERIFY(project);
    const OutputRow& r = outputRows().at(row);
    const QString folder = target() + QLatin1Char('/') + QLatin1String(r.name);
    const QString templates = sources->filePath(QStringLiteral("templates"));
    Html5TestTools::installTemplates(templates);
    ZqSettings().setValue("general/html/dir8", templates);
    QDomDocument config;
    QDomElement item = config.createElement(QStringLiteral("htmlcss"));
    config.appendChild(item);
    VsrConfigPanoramaOutputHtmlCss output(item);
    output.setFilename(folder + "/pano.xml");
    output.writeValueInteger("quality", 95);
    output.html()->setTemplateValues(QVariantMap{{"htmltitle", "$(upt)"}, {"parseanchor", true}, {"jsxml", false},
                                                 {"fitcover", false}, {"cachebust", true}});
    if (r.skin) {
        const QString skinFile = sources->filePath(QStringLiteral("tour.zqsk"));
        QVERIFY(writeSkin(skinFile));
        output.setSkinFile(skinFile);
    }
    r.configure(output);
    QStringList errors;
    QCOMPARE(runHtml5Output(project, &output, nullptr, QString(), &errors), 0);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
}

// The remap engine's side of every drawing comparison.
void TestPlayerOutput::viewsFixture()
{
    if (target().isEmpty())
        QSKIP("the player's browser tests ask for these views");
    buildProject();
    QVERIFY(project);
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
        QVERIFY(p.destination[0]->toQImage().save(target() + "/" + file));
        list.append(QJsonObject{{"node", v.node}, {"pan", v.pan}, {"tilt", v.tilt}, {"fov", v.fov},
                                {"projection", int(v.projection)}, {"file", file}});
    }
    QFile file(target() + "/views.json");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{"width", viewSize.width()}, {"height", viewSize.height()}, {"views", list}})
                   .toJson());
}

VISTREL_TEST_MAIN(TestPlayerOutput)
#include "tst_playeroutput.moc"
