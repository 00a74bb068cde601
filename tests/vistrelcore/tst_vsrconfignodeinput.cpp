#include "vistreltest.h"

#include "tst_vsrconfigutil.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/vsrconfigpanoramainput.h"
#include "config/elements/vsrconfigpanoramasound.h"
#include "config/vsrconfigpanoramaviewingparameter.h"

using namespace VsrConfigTest;

// The per-node parts of the tree: view, input with patches, pinned media.
class TestVsrConfigNodeInput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void emptyViewReadsDefaults();
    void viewKeywords_data();
    void viewKeywords();
    void maxFovPerProjection();
    void inputValuesAndFaces();
    void alternativeVideos();
    void inputLabels();
    void patches();
    void mediaItems();
    void nodeChangeKeep_data();
    void nodeChangeKeep();
    void lensflares();
};

void TestVsrConfigNodeInput::initTestCase()
{
    initVsrConfigMaps();
}

void TestVsrConfigNodeInput::emptyViewReadsDefaults()
{
    QDomDocument doc;
    const QDomElement e = parse(doc, "<viewingparameter/>");
    VsrConfigPanoramaViewingparameter view(e);
    QCOMPARE(childTags(e), QStringList({"pan", "tilt", "fov", "cameraOrientation3d", "flyinstart"}));
    for (const QString& tag : childTags(e))
        QVERIFY(!e.firstChildElement(tag).hasChildNodes());
    QCOMPARE(view.pan()->minimum(), 0.0);
    QCOMPARE(view.pan()->maximum(), 360.0);
    QCOMPARE(view.pan()->start(), 0.0);
    QCOMPARE(view.tilt()->minimum(), -90.0);
    QCOMPARE(view.tilt()->maximum(), 90.0);
    QCOMPARE(view.fov()->minimum(), 5.0);
    QCOMPARE(view.fov()->maximum(), 140.0);
    QCOMPARE(view.fov()->start(), 100.0);
    QCOMPARE(view.fov()->minimumPixels(), 2.0);
    QCOMPARE(view.fov()->fovMinUnit(), FovMinUnitPixels);
    QCOMPARE(view.fov()->maxFovStereographic(), 330.0);
    QCOMPARE(view.fov()->maxFovFisheye(), 360.0);
    QCOMPARE(view.projection(), ProjectionRectilinear);
    QCOMPARE(view.flyInProjection(), ProjectionStereo);
    QCOMPARE(view.flyInStart()->pan(), 0.0);
    QCOMPARE(view.flyInStart()->tilt(), -90.0);
    QCOMPARE(view.flyInStart()->fov(), 170.0);
    QCOMPARE(view.cameraOrientation3d()->fov(), 100.0);
    QCOMPARE(view.cameraMode3d(), CameraModeOrbit);
    QVERIFY(view.scaleToFit());
    QCOMPARE(view.defaultViewTimestamp().toMSecsSinceEpoch(), 0);
    QCOMPARE(view.fov()->objectName(), QString("fov"));

    // The limits keep their defaults through a rebuild of the children.
    view.updateCfgChilds();
    QCOMPARE(view.tilt()->minimum(), -90.0);
    QCOMPARE(childTags(e).size(), 5);
}

void TestVsrConfigNodeInput::viewKeywords_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("fly-in stereo") << "flyinprojection" << "stereo" << 9;
    QTest::newRow("fly-in long name") << "flyinprojection" << "stereographic" << 9;
    QTest::newRow("fly-in fisheye") << "flyinprojection" << "fisheye" << 12;
    QTest::newRow("fly-in case") << "flyinprojection" << "Fisheye" << 9;
    QTest::newRow("projection cylinder") << "projection" << "cylinder" << 8;
    QTest::newRow("projection empty") << "projection" << "" << 4;
    QTest::newRow("camera tolerant") << "cameraMode3d" << " Over " << 17;
    QTest::newRow("camera unknown") << "cameraMode3d" << "drone" << 16;
    QTest::newRow("unit degrees") << "minunit" << "degrees" << 0;
    QTest::newRow("unit case") << "minunit" << "Degrees" << 1;
}

void TestVsrConfigNodeInput::viewKeywords()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(int, value);
    QDomDocument doc;
    VsrConfigPanoramaViewingparameter view(parse(doc, "<viewingparameter/>"));
    if (key == "minunit") {
        view.fov()->writeValueString(key.toLatin1(), text);
        QCOMPARE(int(view.fov()->fovMinUnit()), value);
        return;
    }
    view.writeValueString(key.toLatin1(), text);
    int read = view.cameraMode3d();
    if (key == "projection")
        read = view.projection();
    else if (key == "flyinprojection")
        read = view.flyInProjection();
    QCOMPARE(read, value);
}

void TestVsrConfigNodeInput::maxFovPerProjection()
{
    QDomDocument doc;
    VsrConfigPanoramaViewingparameter view(parse(doc, "<viewingparameter><pan><max>abc</max></pan></viewingparameter>"));
    QCOMPARE(view.fov()->getMaxFovProjection(ProjectionStereo), 330.0);
    QCOMPARE(view.fov()->getMaxFovProjection(ProjectionFisheye), 360.0);
    QCOMPARE(view.fov()->getMaxFovProjection(ProjectionRectilinear), 140.0);
    view.fov()->setMaximum(120);
    QCOMPARE(view.fov()->getMaxFovProjection(ProjectionEqui), 120.0);
    QCOMPARE(view.pan()->maximum(), 0.0);

    view.setProjection(ProjectionStereo);
    view.setProjection(100); // no keyword: stored empty, read as rectilinear
    QCOMPARE(view.readValueString("projection", "x"), QString());
    QCOMPARE(view.projection(), ProjectionRectilinear);
}

void TestVsrConfigNodeInput::inputValuesAndFaces()
{
    QDomDocument doc;
    const QDomElement e = parse(doc, "<input><filenameleft>l.jpg</filenameleft><videoendaction>opennode</videoendaction>"
                                     "<videotype>equirectangular</videotype></input>");
    VsrConfigPanoramaInput input(e);
    QCOMPARE(input.filenames(3), QString("l.jpg"));
    QCOMPARE(input.type(), InputTypeAuto);
    QCOMPARE(input.videoEndAction(), VideoEndOpenNode);
    QCOMPARE(input.videoType(), ProjectionEqui);
    QVERIFY(input.stereoLR());
    QCOMPARE(input.hFov(), 360.0);
    QCOMPARE(input.patch()->objectName(), QString("patch"));

    input.setVideoType(ProjectionEqui);
    QCOMPARE(input.readValueString("videotype", QString()), QString("equi"));
    input.setFilenames(0, "f.jpg");
    QCOMPARE(input.filenameFront(), QString("f.jpg"));

    // Faces outside 0 to 5 are refused, read empty and store nothing.
    const QString before = doc.toString();
    QTest::ignoreMessage(QtWarningMsg, "Illegal cubeface!");
    QCOMPARE(input.filenames(6), QString());
    QTest::ignoreMessage(QtWarningMsg, "Illegal cubeface!");
    input.setFilenames(-1, "x.jpg");
    QCOMPARE(doc.toString(), before);
}

void TestVsrConfigNodeInput::alternativeVideos()
{
    QDomDocument doc;
    const QDomElement e = parse(doc, "<input><altvideo><filename>a</filename></altvideo>"
                                     "<urlsafealtvideo><filename>s</filename></urlsafealtvideo>"
                                     "<altvideo><filename>b</filename></altvideo></input>");
    VsrConfigPanoramaInput input(e);
    QCOMPARE(input.altVideos().size(), 2);
    QCOMPARE(input.getAltVideo(1), QString("b"));
    QCOMPARE(input.getUrlSafeAltVideo(0), QString("s"));
    QCOMPARE(input.getAltVideo(5), QString());

    input.setAltVideo(3, "d");
    QCOMPARE(input.altVideos().size(), 4);
    QCOMPARE(input.getAltVideo(2), QString());
    QCOMPARE(input.getAltVideo(3), QString("d"));
    QCOMPARE(childTags(e).count("altvideo"), 4);

    input.removeAltVideo(-1);
    input.removeAltVideo(4);
    QCOMPARE(input.altVideos().size(), 4);
    input.removeAltVideo(0);
    QCOMPARE(input.getAltVideo(0), QString("b"));
    QCOMPARE(childTags(e).count("altvideo"), 3);

    input.updateCfgChilds();
    QCOMPARE(input.altVideos().size(), 3);
    QCOMPARE(input.urlSafeAltVideos().size(), 1);

    VsrConfigPanoramaInput empty;
    QCOMPARE(empty.getUrlSafeAltVideo(0), QString());
    empty.setAltVideo(2, "x");
    QCOMPARE(empty.getAltVideo(2), QString("x"));
}

void TestVsrConfigNodeInput::inputLabels()
{
    QCOMPARE(VsrConfigPanoramaInput::getTypeString(InputTypeCubefaces), QString("Cube Faces"));
    QCOMPARE(VsrConfigPanoramaInput::getTypeString(InputTypeEquirectangularPartial), QString());
    QCOMPARE(VsrConfigPanoramaInput::getTypeString(InputType(-1)), QString());
    QCOMPARE(VsrConfigPanoramaInput::getVideoEndActionString(VideoEndOpenNode), QString("Open Node"));
    QCOMPARE(VsrConfigPanoramaInput::getVideoEndActionString(VideoEndAction(3)), QString());
}

void TestVsrConfigNodeInput::patches()
{
    QDomDocument doc;
    const QDomElement e = parse(doc, "<patch><imagepatch><type>Sphere</type></imagepatch><patch/>"
                                     "<ImagePatch/><imagepatch><type>sphere</type></imagepatch></patch>");
    VsrConfigPanoramaPatch list(e);
    QCOMPARE(list.items().size(), 2);
    QCOMPARE(list.items().at(0)->itemType(), PatchItemImage);
    QCOMPARE(list.items().at(1)->itemType(), PatchItemSphere);

    VsrConfigPanoramaPatchItem* item = list.addNewItem();
    QVERIFY(!item->domNode().hasChildNodes());
    QCOMPARE(item->fov(), 90.0f);
    QCOMPARE(item->quality(), 90);
    QCOMPARE(item->mask(), QString("none"));
    QVERIFY(item->locked());
    QCOMPARE(item->blurIntensity(), 10);
    QCOMPARE(item->aspectRatio(), 1.0f);
    QVERIFY(!item->applyAfterLevelling());
    QCOMPARE(item->lastModified().toMSecsSinceEpoch(), 0);
    item->setItemType(PatchItemBlurNadir);
    QCOMPARE(item->itemType(), PatchItemBlurNadir);
    item->setItemType(99);
    QCOMPARE(item->readValueString("type", "x"), QString());
    QCOMPARE(item->itemType(), PatchItemImage);

    VsrConfigPanoramaPatchItem* first = list.items().at(0);
    VsrConfigPanoramaPatchItem* third = list.items().at(2);
    list.removeItem(list.items().at(1));
    QCOMPARE(list.items(), QList<VsrConfigPanoramaPatchItem*>({first, third}));
    QCOMPARE(childTags(e), QStringList({"imagepatch", "patch", "ImagePatch", "imagepatch"}));
    QCOMPARE(QDomNode(e.lastChildElement()), third->domNode());
    list.removeAllItems();
    QVERIFY(e.firstChildElement("imagepatch").isNull());
}

void TestVsrConfigNodeInput::mediaItems()
{
    QDomDocument doc;
    const QDomElement e = parse(doc, "<sounds><sound><type>Audio</type><clickmode>popoutsize</clickmode></sound>"
                                     "<lensflare/><sound><type>audio</type><altfile><filename>1</filename></altfile>"
                                     "<urlsafealtfile><filename>s</filename></urlsafealtfile>"
                                     "<altfile><filename>2</filename></altfile></sound></sounds>");
    VsrConfigPanoramaSound sound(e);
    QCOMPARE(sound.sounds().size(), 2);
    QCOMPARE(sound.lensflares().size(), 1);
    QCOMPARE(sound.sounds().at(0)->itemType(), SoundItemUnknown);
    QCOMPARE(sound.sounds().at(0)->clickMode(), ClickModeNone);
    VsrConfigPanoramaSoundItem* second = sound.sounds().at(1);
    QCOMPARE(second->itemType(), SoundItemAudio);
    QCOMPARE(second->altFiles().size(), 2);
    QCOMPARE(second->getAltFile(1), QString("2"));
    QCOMPARE(second->getUrlSafeAltFile(0), QString("s"));
    QCOMPARE(second->getAltFile(-1), QString());

    VsrConfigPanoramaSoundItem* item = sound.addNewSound();
    QCOMPARE(childTags(item->domNode()), QStringList({"position", "videorect"}));
    QCOMPARE(item->itemType(), SoundItemUnknown);
    QCOMPARE(item->popoutScaling(), 100);
    QVERIFY(item->external());
    QVERIFY(item->copyfile());
    QCOMPARE(item->loop(), 1);
    QCOMPARE(item->fieldSize(), 90.0);
    QCOMPARE(item->level(), 1.0);
    QCOMPARE(item->nodeChangeKeep(), -1);
    QCOMPARE(item->videoRect()->stretch(), 100.0f);
    QCOMPARE(item->getAltFile(0), QString());
    item->addAltFile("x1");
    item->addAltFile("");
    item->addUrlSafeAltFile("y");
    QCOMPARE(childTags(item->domNode()), QStringList({"position", "videorect", "altfile", "altfile", "urlsafealtfile"}));
    item->removeAllAltFiles();
    QCOMPARE(childTags(item->domNode()), QStringList({"position", "videorect"}));
    QVERIFY(item->altFiles().isEmpty());

    sound.removeSound(sound.sounds().first());
    QCOMPARE(sound.sounds().size(), 2);
    QCOMPARE(childTags(e).count("sound"), 2);
    sound.removeAllLensflares();
    QVERIFY(e.firstChildElement("lensflare").isNull());
    QCOMPARE(sound.backgroundLevel(), 1.0f);
}

void TestVsrConfigNodeInput::nodeChangeKeep_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("keep");
    QTest::newRow("background") << "<id>_background</id>" << 1;
    QTest::newRow("other case") << "<id>_Background</id>" << -1;
    QTest::newRow("background stored 0") << "<id>_background</id><nodechangekeep>0</nodechangekeep>" << 0;
    QTest::newRow("media stored 0") << "<id>m</id><nodechangekeep>0</nodechangekeep>" << 0;
}

void TestVsrConfigNodeInput::nodeChangeKeep()
{
    QFETCH(QString, xml);
    QFETCH(int, keep);
    QDomDocument doc;
    VsrConfigPanoramaSoundItem item(parse(doc, "<sound>" + xml + "</sound>"));
    QCOMPARE(item.nodeChangeKeep(), keep);
}

void TestVsrConfigNodeInput::lensflares()
{
    VsrConfigPanoramaSound detached;
    VsrConfigPanoramaLensflareItem* flare = detached.addNewLensflare();
    QVERIFY(flare->isDetached());
    QCOMPARE(flare->alpha(), 80);
    QCOMPARE(flare->blinding(), 50);
    QCOMPARE(flare->lensflareType(), LensflareNone);
    QCOMPARE(flare->color(), QColor(Qt::white));
    QVERIFY(!flare->locked());
    flare->setLensflareType(LensflareGeneric3);
    QCOMPARE(flare->lensflareType(), LensflareGeneric3);
    flare->setLensflareType(77); // detached: the empty text is kept
    QCOMPARE(flare->readValueString("lensflaretype", "x"), QString());

    QDomDocument doc;
    VsrConfigPanoramaSound sound(parse(doc, "<sounds/>"));
    QCOMPARE(childTags(sound.addNewLensflare()->domNode()), QStringList({"position"}));
}

VISTREL_TEST_MAIN(TestVsrConfigNodeInput)
#include "tst_vsrconfignodeinput.moc"
