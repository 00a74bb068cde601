// The command line run as a user runs it: the built program with a template
// and generated images, project files, the output list, the log file, and its
// exit codes and messages on standard error.

#include "app/commandlinetools.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutputhtml.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/vsrpanoramaproject.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "vistreltest.h"
#include "zqsettings.h"

#include <QDomDocument>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace {

struct Run {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

Run runProgram(const QStringList& arguments, const QString& workingDir = QString())
{
    QProcess process;
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(QStringLiteral(VISTREL_PROGRAM), arguments);
    Run run;
    if (!process.waitForStarted() || !process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    // A crash is no exit code at all.
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

QJsonObject htmlItem(const QString& filename, bool pageEnabled = true)
{
    VsrConfigPanoramaOutputHtmlCss item{QDomNode()};
    item.setFilename(filename);
    item.writeValueInteger("outputtilesize", 256);
    if (item.html()) {
        item.html()->writeValueInteger("enabled", pageEnabled ? 1 : 0);
        item.html()->setTemplateValues(QVariantMap{{"htmltitle", "$(upt)"}, {"parseanchor", true}, {"jsxml", false},
                                                   {"fitcover", false}, {"cachebust", true}});
    }
    QJsonObject json = item.toJson();
    json.insert(QStringLiteral("type"), QStringLiteral("html5"));
    return json;
}

// A project file with the given output items and no nodes.
QString writeProject(const QString& path, const QJsonArray& outputs)
{
    {
        auto project = QSharedPointer<VsrPanoramaProject>::create();
        if (!project->saveJsonAs(path))
            return QString();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    object.insert(QStringLiteral("outputs"), outputs);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(QJsonDocument(object).toJson());
    return path;
}

QJsonObject readJson(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// One request written as it stands (no client tidies its path); the status code and the body.
QPair<int, QByteArray> rawGet(const QUrl& server, const QByteArray& path)
{
    QTcpSocket socket;
    socket.connectToHost(server.host(), quint16(server.port()));
    if (!socket.waitForConnected(5000))
        return {-1, {}};
    socket.write("GET " + path + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    while (socket.waitForReadyRead(5000) || socket.bytesAvailable())
        answer += socket.readAll();
    answer += socket.readAll();
    const qsizetype end = answer.indexOf("\r\n\r\n");
    const QList<QByteArray> status = answer.left(answer.indexOf("\r\n")).split(' ');
    return {status.size() > 1 ? status.at(1).toInt() : -1, end < 0 ? QByteArray() : answer.mid(end + 4)};
}

// Starts the windowed program with the arguments and waits for its line on
// standard output or standard error that matches; the line, or empty.
QString startAndWaitFor(QProcess& process, const QStringList& arguments, const QString& workingDir,
                        const QRegularExpression& line)
{
    process.setWorkingDirectory(workingDir);
    process.start(QStringLiteral(VISTREL_PROGRAM), arguments);
    if (!process.waitForStarted())
        return QString();
    QByteArray seen;
    QDeadlineTimer deadline(120000);
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        process.waitForReadyRead(200);
        seen += process.readAllStandardOutput() + process.readAllStandardError();
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(seen));
        if (match.hasMatch())
            return match.captured(0);
    }
    return QString();
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void version_data();
    void version();
    void tourFromImagesIsLinkedSavedAndExported();
    void projectFileRunsItsOutputsAndLists();
    void outputListLines();
    void debugOptionWritesLogFile();
    void failures_data();
    void failures();
    void linkingWithoutGpsWarnsOnStandardError();
    void windowedExportMode();
    void cancelledRunIsExitCodeTwo();
    void tourProjectNames();
    void servesAFolderOverHttp();
    void servingAMissingFolderSaysSo();

private:
    QStringList gpsImages(int count, bool withGps = true);

    QScopedPointer<QTemporaryDir> templates;
    QScopedPointer<QTemporaryDir> dir;
    QString templatePath;
};

void TestCommandLine::initTestCase()
{
    initConfigMaps();
    initVsrConfigMaps();
    // The page templates the HTML5 output writes its page with.
    templates.reset(new QTemporaryDir);
    const QString folder = templates->path();
    QDir().mkpath(folder + "/html5");
    for (const char* name : {"normal.zqt", "zqpkg.zqt"}) {
        QVERIFY(QFile::copy(QStringLiteral(":/resources/Vistrel/HtmlTemplates/html5/") + name, folder + "/html5/" + name));
        QFile(folder + "/html5/" + name).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    ZqSettings().setValue("general/html/dir8", folder);
    ZqSettings().sync();
}

void TestCommandLine::init()
{
    dir.reset(new QTemporaryDir);
    templatePath = writeProject(dir->filePath("template.vsrt"), {htmlItem(dir->filePath("out/pano.xml"))});
    QVERIFY(!templatePath.isEmpty());
}

// Equirectangular images three metres apart in a row, each with its position in the EXIF.
QStringList TestCommandLine::gpsImages(int count, bool withGps)
{
    QStringList files;
    const QString exiftool = VistrelTest::findTool("exiftool");
    // One exiftool run tags every image, a command per image; it fails when any of them fails.
    QStringList tagging;
    for (int i = 0; i < count; ++i) {
        QImage image(256, 128, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 70 % 360, 200, 200));
        const QString file = dir->filePath(QStringLiteral("images/pano%1.jpg").arg(i));
        QDir().mkpath(dir->filePath("images"));
        if (!image.save(file, "JPEG"))
            return {};
        if (withGps) {
            if (exiftool.isEmpty())
                return {};
            if (!tagging.isEmpty())
                tagging << "-execute";
            tagging << QStringList{"-q", "-overwrite_original", "-GPSLatitude=47.0", "-GPSLatitudeRef=N",
                                   QStringLiteral("-GPSLongitude=%1").arg(15.0 + i * 0.00004, 0, 'f', 6),
                                   "-GPSLongitudeRef=E", file};
        }
        files << file;
    }
    if (!tagging.isEmpty() && VistrelTest::runTool(exiftool, tagging) != 0)
        return {};
    return files;
}

void TestCommandLine::version_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("alone") << QStringList{"-V"};
    QTest::newRow("with --cli and a missing file") << QStringList{"--cli", "missing.vsrt", "-V"};
}

void TestCommandLine::version()
{
    QFETCH(QStringList, arguments);
    const Run run = runProgram(arguments);
    QCOMPARE(run.code, 0);
    QVERIFY2(QRegularExpression("^Vistrel 8\\.0\\.11/22849 [A-Z][a-z]{2} [ \\d]\\d \\d{4}, \\d\\d:\\d\\d:\\d\\d\\n$")
                 .match(QString::fromUtf8(run.out))
                 .hasMatch(),
             run.out.constData());
    QVERIFY(run.err.isEmpty());
}

void TestCommandLine::tourFromImagesIsLinkedSavedAndExported()
{
    const QStringList images = gpsImages(3);
    if (images.isEmpty())
        QSKIP("exiftool is not installed");
    const Run run = runProgram(QStringList{"--cli", "--createtour", "--autolink", "--createprojectfile", "-t", templatePath}
                               + images);
    QVERIFY2(run.code == 0, run.err.constData());
    QVERIFY2(run.err.isEmpty(), run.err.constData());

    const QJsonObject project = readJson(dir->filePath("images/tour.vsrt"));
    const QJsonArray nodes = project.value("nodes").toArray();
    QCOMPARE(nodes.size(), 3);
    // A spanning tree of three nodes is two links, a hotspot at each end.
    QCOMPARE(QJsonDocument(project).toJson(QJsonDocument::Compact).count("\"url\":\"{node"), 4);
    QVERIFY(QFile::exists(dir->filePath("out/pano.xml")));
    QVERIFY(QFile::exists(dir->filePath("out/index.html")));
    QFile description(dir->filePath("out/pano.xml"));
    QVERIFY(description.open(QIODevice::ReadOnly));
    QCOMPARE(description.readAll().count("<panorama "), 3);
}

void TestCommandLine::projectFileRunsItsOutputsAndLists()
{
    const QStringList images = gpsImages(2, false);
    QVERIFY(!images.isEmpty());
    QCOMPARE(runProgram(QStringList{"--cli", "--createtour", "--createprojectfile", "-t", templatePath} + images).code, 0);
    const QString project = dir->filePath("images/tour.vsrt");
    QVERIFY(QFile::exists(project));
    QVERIFY(QDir(dir->filePath("out")).removeRecursively());

    // The bits that build a tour do nothing to a project file.
    const Run run = runProgram({"--cli", "--autolink", project});
    QVERIFY2(run.code == 0, run.err.constData());
    QVERIFY(QFile::exists(dir->filePath("out/pano.xml")));
    QVERIFY(QFile::exists(dir->filePath("out/index.html")));

    const Run list = runProgram({"--cli", "--OutputList", project});
    QCOMPARE(list.code, 0);
    QCOMPARE(QString::fromUtf8(list.out), dir->filePath("out/index.html") + "\n");
}

void TestCommandLine::outputListLines()
{
    const QString project = writeProject(dir->filePath("list.vsrt"),
                                         {htmlItem("out/tour"), htmlItem("out/tour", false), htmlItem("tour"),
                                          htmlItem(QString())});
    const Run run = runProgram({"--cli", "--outputlist", project});
    QCOMPARE(run.code, 0);
    QCOMPARE(QString::fromUtf8(run.out), QString("out/index.html\nout/tour\nindex.html\nindex.html\n"));
}

void TestCommandLine::debugOptionWritesLogFile()
{
    const QString project = writeProject(dir->filePath("empty.vsrt"), {});
    const Run run = runProgram({"--cli", "before.vsrt", "--DeBuG", project}, dir->path());
    QCOMPARE(run.code, 1);
    QFile log(dir->filePath("vistrel.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QVERIFY2(text.contains("Debug: arg  \"" + project.toUtf8() + "\"\n"), text.constData());
    QVERIFY2(text.contains("Debug: Export All:  \""), text.constData());
    // Messages before the option are not in the file.
    QVERIFY(!text.contains("before.vsrt\"\nDebug: arg"));
    QVERIFY(!text.contains("arg  \"before.vsrt\""));
}

void TestCommandLine::failures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing project") << "missing project" << 1 << "not found";
    QTest::newRow("damaged project") << "damaged project" << 1 << "cannot be loaded";
    QTest::newRow("missing template") << "missing template" << 1 << "not found";
    QTest::newRow("unloadable images") << "unloadable images" << 1 << "cannot be loaded";
    QTest::newRow("output cannot be written") << "output error" << 1 << "Cannot";
    QTest::newRow("unknown option ignored") << "unknown option" << 0 << "";
    QTest::newRow("tour without template") << "no template" << 0 << "";
}

void TestCommandLine::failures()
{
    QFETCH(QString, kind);
    QFETCH(int, code);
    QFETCH(QString, message);
    QStringList arguments{"--cli"};
    const QStringList images = gpsImages(2, false);
    QVERIFY(!images.isEmpty());
    if (kind == "missing project") {
        arguments << dir->filePath("nothing.vsrt");
    } else if (kind == "damaged project") {
        QFile file(dir->filePath("damaged.vsrt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"nodes\": [ {\"id\": ");
        file.close();
        arguments << file.fileName();
    } else if (kind == "missing template") {
        arguments << "--createtour" << "-t" << dir->filePath("none.vsrt") << images;
    } else if (kind == "unloadable images") {
        for (const QString& image : images) {
            QFile file(image);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("not an image");
        }
        arguments << "--createtour" << "--createprojectfile" << "-t" << templatePath << images;
    } else if (kind == "output error") {
        // The output folder's place is taken by a file.
        QFile blocker(dir->filePath("out"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        arguments << "--createtour" << "-t" << templatePath << images;
    } else if (kind == "unknown option") {
        arguments << "--frobnicate" << "-q" << "--createtour" << "-t" << templatePath << images;
    } else if (kind == "no template") {
        arguments << "--createtour" << images;
    }
    const Run run = runProgram(arguments);
    QVERIFY2(run.code == code, run.err.constData());
    if (message.isEmpty())
        QVERIFY2(run.err.isEmpty(), run.err.constData());
    else
        QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
    if (kind == "unloadable images")
        QVERIFY(!QFile::exists(dir->filePath("images/tour.vsrt")));
}

void TestCommandLine::linkingWithoutGpsWarnsOnStandardError()
{
    const QStringList images = gpsImages(3, false);
    QVERIFY(!images.isEmpty());
    const Run run = runProgram(QStringList{"--cli", "--createtour", "--autolink", "-t", templatePath} + images);
    QCOMPARE(run.code, 0);
    QVERIFY2(run.err.contains("Your tour nodes need GPS data for automatic linking to work!"), run.err.constData());
    QVERIFY(QFile::exists(dir->filePath("out/pano.xml")));
}

// "-x" runs the same export inside the windowed start-up and ends without an
// event loop; "--nosanitize" keeps the test's offscreen platform for it.
void TestCommandLine::windowedExportMode()
{
    const QStringList images = gpsImages(2, false);
    QVERIFY(!images.isEmpty());
    QCOMPARE(runProgram(QStringList{"--cli", "--createtour", "--createprojectfile", "-t", templatePath} + images).code, 0);
    QVERIFY(QDir(dir->filePath("out")).removeRecursively());
    const QString project = dir->filePath("images/tour.vsrt");
    const Run run = runProgram({"--nosanitize", "--nows", "-x", "--nogui", project});
    QVERIFY2(run.code == 0, run.err.constData());
    QVERIFY(QFile::exists(dir->filePath("out/index.html")));
    const Run missing = runProgram({"--nosanitize", "--nows", "-x", "--nogui", dir->filePath("none.vsrt"), project});
    QCOMPARE(missing.code, 1);
    QVERIFY(missing.err.contains("not found"));
}

void TestCommandLine::cancelledRunIsExitCodeTwo()
{
    const QStringList images = gpsImages(2, false);
    QVERIFY(!images.isEmpty());
    auto progress = QSharedPointer<ZqProgress>::create();
    progress->setCanceled(true);
    const int result = exportAll(templatePath, progress, images, ExportCreateTour, nullptr);
    QCOMPARE(result, int(ExportResultCanceled));
    QCOMPARE(exportExitCode(result), 2);
    QVERIFY(!QFile::exists(dir->filePath("out/pano.xml")));
    QCOMPARE(exportExitCode(0), 0);
    QCOMPARE(exportExitCode(ExportResultProjectFailed), 1);
}

void TestCommandLine::tourProjectNames()
{
    const QString folder = dir->filePath("names");
    QDir().mkpath(folder);
    QCOMPARE(tourProjectFilename({folder + "/a.b.jpg"}), folder + "/a.b.vsrt");
    QCOMPARE(tourProjectFilename({folder + "/x.jpg", folder + "/y.jpg"}), folder + "/tour.vsrt");
    for (const char* name : {"tour.vsrt", "tour_1.vsrt"}) {
        QFile file(folder + "/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(tourProjectFilename({folder + "/x.jpg", folder + "/y.jpg"}), folder + "/tour_2.vsrt");
}

// The windowed program serves a folder given with "-s" on the loopback address;
// nothing outside the folder can be reached through it.
void TestCommandLine::servesAFolderOverHttp()
{
    const QString site = dir->filePath("site");
    QVERIFY(QDir().mkpath(site + "/sub") && QDir().mkpath(dir->filePath("site2")));
    const QList<QPair<QString, QByteArray>> files{{site + "/index.html", "<html><body>tour</body></html>"},
                                                  {site + "/sub/a.txt", "inside"},
                                                  {dir->filePath("secret.txt"), "outside"},
                                                  {dir->filePath("site2/secret.txt"), "sibling"}};
    for (const auto& [path, content] : files) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QProcess process;
    // The folder is given relative to the working directory.
    const QString line = startAndWaitFor(process, {"--nosanitize", "--nows", "-s", "site"}, dir->path(),
                                         QRegularExpression("Serving .* at (http://\\S+)"));
    auto stop = qScopeGuard([&] {
        process.kill();
        process.waitForFinished();
    });
    QVERIFY2(!line.isEmpty(), process.readAllStandardError().constData());
    const QUrl address(line.section(" at ", -1));
    QCOMPARE(address.host(), QString("127.0.0.1"));
    const QByteArray prefix = address.path().toUtf8(); // "/PREFIX/"
    QCOMPARE(prefix.size(), 10);

    const struct {
        QByteArray path;
        int status;
        QByteArray body; // contained in the answer's body
    } requests[] = {
        {prefix + "index.html", 200, "<body>tour</body>"},
        {prefix + "sub/a.txt", 200, "inside"},
        {prefix, 200, "index.html"},
        {prefix + "sub", 200, "a.txt"},
        {prefix + "missing.txt", 404, "File not found"},
        {prefix + "../secret.txt", 403, "403 Not Allowed"},
        {prefix + "%2e%2e/secret.txt", 403, "403 Not Allowed"},
        {prefix + "sub/../../secret.txt", 403, "403 Not Allowed"},
        {prefix + "../site2/secret.txt", 403, "403 Not Allowed"},
        {prefix + "/etc/passwd", 403, "403 Not Allowed"},
        {"/nosuchpx/index.html", 403, "unknown prefix 'nosuchpx'"},
        {"/", 200, prefix},
        {"/toplevel", 404, ""},
    };
    for (const auto& request : requests) {
        const auto [status, body] = rawGet(address, request.path);
        QVERIFY2(status == request.status, request.path + " gave " + QByteArray::number(status));
        QVERIFY2(body.contains(request.body), request.path + ": " + body);
        QVERIFY2(!body.contains("outside") && !body.contains("sibling"), request.path.constData());
    }
}

void TestCommandLine::servingAMissingFolderSaysSo()
{
    QProcess process;
    const QString line = startAndWaitFor(process, {"--nosanitize", "--nows", "-s", "nothere"}, dir->path(),
                                         QRegularExpression("Cannot serve 'nothere'[^\\n]*"));
    process.kill();
    process.waitForFinished();
    QVERIFY(!line.isEmpty());
}

VISTREL_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
