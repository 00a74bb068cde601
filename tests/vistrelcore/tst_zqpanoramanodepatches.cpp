// Patches of a node: cut out of the node image, laid back in at load, patch
// sizes, blurred kinds, exported layers, change detection and the external
// generation script.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqpanoinput.h"
#include "panoramaelements/zqpanoramaelementpatch.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramanode/zqprocessdialog.h"
#include "vistreltest.h"
#include "config/keywords/vsrconfigmaps.h"
#include "zqprogress.h"

namespace {
// Left half blue, right half green; a red band along the horizon.
QImage panoramaPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qAbs(y - height / 2) < 4 ? qRgb(255, 0, 0)
                                                         : (x < width / 2 ? qRgb(0, 0, 255) : qRgb(0, 255, 0)));
    return image;
}

QSharedPointer<ZqPanoramaElementPatch> patchAt(double pan, double tilt, double fov, const QString& file)
{
    auto patch = QSharedPointer<ZqPanoramaElementPatch>::create();
    patch->pan = pan;
    patch->tilt = tilt;
    patch->fov = fov;
    patch->aspectRatio = 1;
    patch->fileName = file;
    patch->lastModified = QDateTime::currentDateTimeUtc();
    return patch;
}
} // namespace

class TestZqPanoramaNodePatches : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void patchSizes_data();
    void patchSizes();
    void cutAndLayBack();
    void blurredKinds_data();
    void blurredKinds();
    void flatPanoramaIgnoresPatches();
    void exportLayer();
    void patchCountWithMaster();
    void scriptRunsWithArgumentList();
    void scriptMissing_data();
    void scriptMissing();

private:
    QSharedPointer<ZqPanoramaNode> loadedNode(VsrPanoramaProject& project, const QString& name, int width);
    QDir scriptFolder() const;
    QTemporaryDir dir;
};

void TestZqPanoramaNodePatches::initTestCase()
{
    initVsrConfigMaps();
    QVERIFY(panoramaPicture(256, 128).save(dir.filePath("pano.png")));
}

QSharedPointer<ZqPanoramaNode> TestZqPanoramaNodePatches::loadedNode(VsrPanoramaProject& project, const QString& name,
                                                                     int width)
{
    const QString file = dir.filePath(name);
    if (!QFile::exists(file))
        panoramaPicture(width, width / 2).save(file);
    const auto node = project.addNode(QString());
    node->input()->inputFile->rawName = file;
    node->loadImage(QSharedPointer<ZqProgress>());
    return node;
}

QDir TestZqPanoramaNodePatches::scriptFolder() const
{
    QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    folder.mkpath("LarkwoodSoftware/Vistrel8/scripts");
    folder.cd("LarkwoodSoftware/Vistrel8/scripts");
    return folder;
}

void TestZqPanoramaNodePatches::patchSizes_data()
{
    QTest::addColumn<int>("panoType");
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("fov");
    QTest::addColumn<double>("perRadian");
    QTest::addColumn<QSize>("size");
    QTest::newRow("equi 90 degrees") << 1 << 6283 << 90.0 << 999.97 << QSize(2048, 2048);
    QTest::newRow("flat") << 4 << 6283 << 90.0 << 0.0 << QSize(0, 0);
    QTest::newRow("zero fov") << 1 << 6283 << 0.0 << 999.97 << QSize(0, 0);
    QTest::newRow("vr180") << 5 << 3142 << 60.0 << 1000.13 << QSize(1216, 1216);
}

void TestZqPanoramaNodePatches::patchSizes()
{
    QFETCH(int, panoType);
    QFETCH(int, width);
    QFETCH(double, fov);
    QFETCH(double, perRadian);
    QFETCH(QSize, size);
    ZqPanoramaNode node;
    node.panorama()->setPanoType(PanoType(panoType));
    node.panorama()->image->imageWidth = width;
    QVERIFY(qAbs(node.getPixelPerAngle() - perRadian) < 0.01);
    QCOMPARE(node.getDefaultPatchSize(patchAt(0, 0, fov, QString())), size);
}

void TestZqPanoramaNodePatches::cutAndLayBack()
{
    VsrPanoramaProject project;
    const auto node = loadedNode(project, "pano.png", 256);
    QVERIFY(node->panorama()->isComplete());
    // Looking at pan 0 the view straddles the blue and green halves with the red horizon.
    const auto patch = patchAt(0, 0, 60, dir.filePath("cut_$c.png"));
    QVERIFY(node->extractPatch(patch, QSharedPointer<ZqProgress>()));
    QVERIFY(!patch->fileName.contains("$c"));
    QImage cut(patch->fileName);
    QCOMPARE(cut.size(), QSize(64, 64));
    QCOMPARE(QColor(cut.pixel(32, 32)).red(), 255);
    QCOMPARE(QColor(cut.pixel(10, 10)).blue(), 255);
    QCOMPARE(QColor(cut.pixel(54, 10)).green(), 255);
    QVERIFY(node->fileTimes.contains(patch->fileName));

    // Edit the cut (all yellow) and lay it back in with the next load.
    cut.fill(QColor(255, 255, 0));
    QVERIFY(cut.save(patch->fileName));
    node->elements.append(patch);
    node->patchesModified();
    QVERIFY(node->filesModified());
    QVERIFY(node->loadImage(QSharedPointer<ZqProgress>()));
    QVERIFY(!node->filesModified());
    QVERIFY(node->panorama()->modified);
    const QImage laid = node->panorama()->image->toQImage();
    QCOMPARE(laid.pixelColor(128, 64), QColor(255, 255, 0));
    QCOMPARE(laid.pixelColor(100, 10).blue(), 255);  // beside the patch: untouched
    QCOMPARE(laid.pixelColor(5, 64).red(), 255);     // far away on the horizon: untouched
    QVERIFY(node->fileTimes.contains(patch->fileName));
    QCOMPARE(node->inputFileTime, QFileInfo(patch->fileName).lastModified());
}

void TestZqPanoramaNodePatches::blurredKinds_data()
{
    QTest::addColumn<int>("itemType");
    QTest::newRow("blur square") << int(PatchItemBlurSquare);
    QTest::newRow("blur circle") << int(PatchItemBlurCircle);
    QTest::newRow("mirror ball") << int(PatchItemMirrorball);
}

void TestZqPanoramaNodePatches::blurredKinds()
{
    QFETCH(int, itemType);
    VsrPanoramaProject project;
    const auto node = loadedNode(project, "pano.png", 256);
    auto patch = patchAt(90, 0, 40, QString());
    patch->itemType = PatchItemType(itemType);
    auto image = QSharedPointer<ZqImage>(VsrPanorama::newImage());
    auto second = QSharedPointer<ZqImage>(VsrPanorama::newImage());
    node->preparePatchImage(image, second, patch, QSharedPointer<ZqProgress>());
    QCOMPARE(image->width(), 64);
    QVERIFY(node->fileTimes.contains("$" + patch->patchSignature()));
    if (itemType == PatchItemBlurSquare) {
        // The red horizon is smeared into its neighbourhood, and stays red in its middle.
        const QImage picture = image->toQImage();
        QCOMPARE(picture.pixelColor(32, 32).red(), 255);
        int partial = 0;
        for (int y = 0; y < 64; ++y) {
            const int red = picture.pixelColor(32, y).red();
            if (red > 10 && red < 245)
                ++partial;
        }
        QVERIFY2(partial >= 6, qPrintable(QString::number(partial)));
    }
    if (itemType == PatchItemBlurCircle)
        QCOMPARE(qAlpha(image->toQImage().pixel(0, 0)), 0);
    node->elements.append(patch);
    QVERIFY(node->applyPatches(QSharedPointer<ZqProgress>()));
}

void TestZqPanoramaNodePatches::flatPanoramaIgnoresPatches()
{
    VsrPanoramaProject project;
    const auto node = project.addNode(QString());
    node->input()->inputType = InputTypeFlat;
    node->input()->inputFile->rawName = dir.filePath("pano.png");
    QVERIFY(node->loadImage(QSharedPointer<ZqProgress>()));
    const auto patch = patchAt(0, 0, 60, dir.filePath("missing.png"));
    QVERIFY(node->insertPatch(patch, QSharedPointer<ZqProgress>()));
    QVERIFY(!node->panorama()->modified);
    // A flat picture has no layer to export: told, not passed off as exported.
    const auto progress = QSharedPointer<ZqProgress>::create();
    QVERIFY(!node->exportPatch(patch, dir.filePath("flatlayer.png"), progress));
    QVERIFY(!QFile::exists(dir.filePath("flatlayer.png")));
    QVERIFY(progress->lastError().contains("flatlayer.png"));
}

void TestZqPanoramaNodePatches::exportLayer()
{
    VsrPanoramaProject project;
    const auto node = loadedNode(project, "pano.png", 256);
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(dir.filePath("redpatch.png")));
    const auto patch = patchAt(0, 0, 60, dir.filePath("redpatch.png"));
    const QString layerFile = dir.filePath("layer.png");
    QVERIFY(node->exportPatch(patch, layerFile, QSharedPointer<ZqProgress>()));
    const QImage layer(layerFile);
    QCOMPARE(layer.size(), QSize(256, 128));
    QCOMPARE(layer.pixelColor(128, 64), QColor(Qt::red));
    QCOMPARE(qAlpha(layer.pixel(10, 10)), 0);
    // A layer that cannot be written (its folder would be a file) is reported, not passed off as exported.
    QVERIFY(!node->exportPatch(patch, dir.filePath("redpatch.png/layer.png"), QSharedPointer<ZqProgress>()));

    // Nor is a patch whose image cannot be prepared (its file is gone): no file, and the reason.
    const auto progress = QSharedPointer<ZqProgress>::create();
    patch->id = "Patch07";
    patch->fileName = dir.filePath("gone.png");
    const QString missingLayer = dir.filePath("missinglayer.png");
    QVERIFY(!node->exportPatch(patch, missingLayer, progress));
    QVERIFY(!QFile::exists(missingLayer));
    QVERIFY2(progress->lastError().contains("Patch07"), qPrintable(progress->lastError()));

    // Nor a node whose panorama is not loaded.
    const auto empty = project.addNode(QString());
    QVERIFY(!empty->exportPatch(patchAt(0, 0, 60, dir.filePath("redpatch.png")), missingLayer, progress));
    QVERIFY(!QFile::exists(missingLayer));
}

void TestZqPanoramaNodePatches::patchCountWithMaster()
{
    VsrPanoramaProject project;
    auto master = QSharedPointer<ZqPanoramaNode>::create(&project, "master");
    project.setMasterNode(master);
    master->elements.append(patchAt(0, 0, 10, QString()));
    const auto node = project.addNode("node1");
    node->elements.append(patchAt(0, 0, 10, QString()));
    node->elements.append(patchAt(10, 0, 10, QString()));
    QCOMPARE(node->getPatchCount(), 3);
    QCOMPARE(master->getPatchCount(), 1);
}

void TestZqPanoramaNodePatches::scriptRunsWithArgumentList()
{
    const QDir folder = scriptFolder();
    // The script records its arguments and writes the input picture as the patch.
    QFile script(folder.filePath("generate.py"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/usr/bin/python3\n"
                 "import shutil, sys\n"
                 "open('args.txt', 'w').write('\\n'.join(sys.argv[1:]))\n"
                 "shutil.copy('img.png', sys.argv[1])\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    VsrPanoramaProject project;
    const auto node = project.addNode("node1");
    const auto patch = patchAt(0, 0, 60, dir.filePath("generated.png"));
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    QImage mask(32, 32, QImage::Format_RGB32);
    mask.fill(Qt::white);
    // Shell characters stay part of the prompt: nothing is run through a shell.
    const QString prompt = "a hall; touch pwned $(touch pwned2) 'quoted'";
    const QJsonObject options{{"prompt", prompt}, {"negativePrompt", "blur"}};
    QVERIFY(node->generateScriptPatch(patch, picture, mask, options));
    QFile args(folder.filePath("args.txt"));
    QVERIFY(args.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(args.readAll()).split('\n'),
             QStringList({dir.filePath("generated.png"), prompt, "blur"}));
    QVERIFY(!QFile::exists(folder.filePath("pwned")));
    QVERIFY(!QFile::exists(folder.filePath("pwned2")));
    QCOMPARE(QImage(dir.filePath("generated.png")).pixelColor(3, 3), QColor(Qt::magenta));
    QVERIFY(QFile::exists(folder.filePath("mask.png")));

    // A negative prompt without a prompt is not passed.
    QVERIFY(node->generateScriptPatch(patch, picture, mask, QJsonObject{{"negativePrompt", "blur"}}));
    args.close();
    QVERIFY(args.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(args.readAll()), dir.filePath("generated.png"));

    // A failing script keeps its dialog open for the user, and the call still succeeds.
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/usr/bin/python3\nimport sys\nprint('no model')\nsys.exit(3)\n");
    script.close();
    bool dialogShown = false;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, [&dialogShown]() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogShown = true;
            modal->close();
        }
    });
    closer.start();
    QVERIFY(node->generateScriptPatch(patch, picture, mask, options));
    QVERIFY(dialogShown);
}

void TestZqPanoramaNodePatches::scriptMissing_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("message");
    QTest::newRow("no script") << QString() << "The patch generation script '%1' was not found.";
    QTest::newRow("no interpreter") << "#!/nonexistent/python9\nprint(1)\n"
                                    << "The patch generation script '%1' could not be started: ";
}

void TestZqPanoramaNodePatches::scriptMissing()
{
    QFETCH(QString, script);
    QFETCH(QString, message);
    const QDir folder = scriptFolder();
    const QString program = folder.filePath("generate.py");
    QFile::remove(program);
    if (!script.isEmpty()) {
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QImage before(16, 16, QImage::Format_RGB32);
    before.fill(Qt::cyan);
    const QString patchFile = dir.filePath("keep.png");
    QVERIFY(before.save(patchFile));
    const QDateTime time = QFileInfo(patchFile).lastModified();

    VsrPanoramaProject project;
    const auto node = project.addNode("node1");
    const auto patch = patchAt(0, 0, 60, patchFile);
    node->elements.append(patch);
    auto progress = QSharedPointer<ZqProgress>::create();
    QVERIFY(!node->generateScriptPatch(patch, QImage(8, 8, QImage::Format_RGB32), QImage(8, 8, QImage::Format_RGB32),
                                       QJsonObject{{"prompt", "x"}}, progress));
    QVERIFY2(progress->lastError().startsWith(message.arg(program)), qPrintable(progress->lastError()));
    QCOMPARE(QFileInfo(patchFile).lastModified(), time);
    QCOMPARE(QImage(patchFile).pixelColor(1, 1), QColor(Qt::cyan));
    QCOMPARE(node->elements.size(), 1);
    QVERIFY(!node->patchesModifiedTime.isValid());

    // Without a progress to report to, the message stands in a modal dialog.
    QString shown;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, [&shown]() {
        if (auto* modal = qobject_cast<ZqProcessDialog*>(QApplication::activeModalWidget())) {
            shown = modal->log();
            modal->close();
        }
    });
    closer.start();
    QVERIFY(!node->generateScriptPatch(patch, QImage(8, 8, QImage::Format_RGB32), QImage(8, 8, QImage::Format_RGB32),
                                       QJsonObject{{"prompt", "x"}}));
    closer.stop();
    QVERIFY2(shown.contains(message.arg(program)), qPrintable(shown));
    QCOMPARE(QImage(patchFile).pixelColor(1, 1), QColor(Qt::cyan));

    // Without the script folder nothing is written or started.
    QDir(folder).removeRecursively();
    QVERIFY(!node->generateScriptPatch(patch, QImage(8, 8, QImage::Format_RGB32), QImage(8, 8, QImage::Format_RGB32),
                                       QJsonObject(), progress));
}

VISTREL_TEST_MAIN(TestZqPanoramaNodePatches)
#include "tst_zqpanoramanodepatches.moc"
