#include "vistreltest.h"

#include "tst_vsrconfigutil.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/vsrconfigpanorama.h"
#include "config/output/vsrconfigpanoramaoutputanimation.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "config/output/vsrconfigpanoramaoutputthumb.h"

#include <QDomDocument>

class TestVsrConfigPanorama : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void emptyPanoramaGainsChildrenInOrder();
    void completePanoramaSurvivesRoundTrip();
    void collectionsReadOnlyDirectChildren();
    void animationsClipsAndControlPoints();
    void hotspotAccessByIndex();
    void malformedDocumentGivesDefaults();
    void wrongValueTypesGiveDefaults();
    void detachedRootKeepsValues();
};

using namespace VsrConfigTest;

namespace {

// Element names, sorted attributes and non-blank texts, independent of indentation.
void canonical(const QDomNode& node, QString& out, int depth)
{
    for (QDomNode n = node.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement()) {
            const QDomElement e = n.toElement();
            QStringList attributes;
            const QDomNamedNodeMap map = e.attributes();
            for (int i = 0; i < map.count(); ++i)
                attributes << map.item(i).nodeName() + "=" + map.item(i).nodeValue();
            attributes.sort();
            out += QString(depth * 2, ' ') + "<" + e.tagName() + (attributes.isEmpty() ? "" : " " + attributes.join(' '))
                   + ">\n";
            canonical(n, out, depth + 1);
        } else if (n.isText() && !n.nodeValue().trimmed().isEmpty()) {
            out += QString(depth * 2, ' ') + "\"" + n.nodeValue() + "\"\n";
        }
    }
}

QString canonicalXml(const QString& xml)
{
    QDomDocument doc;
    if (!doc.setContent(xml))
        return QStringLiteral("unparsable");
    QString out;
    canonical(doc, out, 0);
    return out;
}

// Fills every kind of child of a root through the node interfaces.
void fillPanorama(VsrConfigPanorama& root)
{
    root.setId("node7");
    root.setNimbrelId("nb-7");

    VsrConfigPanoramaProjectSettings* settings = root.projectSettings();
    settings->setLanguage("de-CH");
    settings->setTranslationsNames({{"de", "Deutsch"}, {"fr", "Français"}});
    settings->setMutedTags("a|b");
    settings->setTagSymbols({{"a", QVariant(3)}});
    settings->setFovMode(FovModeMax);
    settings->userdata()->setTitle("Project <title> & more");
    settings->userdata()->setTags("x|y");
    settings->getBackgroundSound()->setFilename("music.mp3");
    settings->mapGrid()->setSpacing(25);
    settings->mapGrid()->anchor()->setXString("12.5");
    settings->floorplanGrid()->setColor(QColor(10, 20, 30, 40));
    VsrConfigPanoramaControlPointData* cpd = settings->pAddNewControlPointData();
    cpd->setId("cp1");
    cpd->setSymbol("star");

    VsrConfigPanoramaInput* input = root.input();
    input->setFilename("pano.jpg");
    input->setFilenames(3, "left.jpg");
    input->setVideoType(ProjectionEqui);
    input->setLevelTimestamp(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC));
    input->setAltVideo(1, "alt.webm");
    input->addUrlSafeAltVideo("alt_safe.webm");
    VsrConfigPanoramaPatchItem* patch = input->patch()->addNewItem();
    patch->setItemType(PatchItemBlurCircle);
    patch->setFov(45.5f);

    VsrConfigPanoramaViewingparameter* view = root.viewingParameter();
    view->setProjection(ProjectionStereo);
    view->setCameraMode3d(CameraModeWalk);
    view->setCameraPosition3d(ZqVector3dD(1, 2, 3));
    view->pan()->setStart(42);
    view->fov()->setFovMinUnit(FovMinUnitDegrees);
    view->flyInStart()->setTilt(-80);

    VsrConfigPanoramaUserdata* ud = root.userdata();
    ud->setAuthor("Ann");
    ud->setCaptureDateTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC));
    ud->customProps()->addNewCustomPropValue()->setPropValue("v1");
    VsrConfigPanoramaFloorplanCoordinates* fc = ud->pAddNewFloorplanCoordinates();
    fc->setFloorplanId("fp1");
    fc->setX(120);

    root.streetview()->setPhotoId("photo");
    root.streetview()->setPlaceIds({"p1", "p2"});

    root.floorplans()->setGoogleApiKey("key");

    VsrConfigPanoramaHotspotItem* hs = root.hotspots()->addNewHotspot();
    hs->setId("spot1");
    hs->setItemType(HotspotItemPoly);
    hs->setLinkType(HotspotLinkVideo);
    hs->setLinkSubType(HotspotLinkSubVideoYoutube);
    hs->position()->setPan(10);
    hs->polygon()->setPolyString("10/20|30/40|50/-5");
    hs->polygon()->addVertex(1, 2);
    root.hotspots()->addNewHotspot()->setId("spot2");

    VsrConfigPanoramaOutput* output = root.output();
    output->setGoogleAccountId("acc");

    root.streetviewProject()->addNewLevel("up", "1F", 1);
    root.nimbrelProject()->setAccountId("me");

    VsrConfigPanoramaSoundItem* sound = root.sounds()->addNewSound();
    sound->setId("snd");
    sound->setClickMode(ClickModePopoutMax);
    sound->addAltFile("a.ogg");
    sound->videoRect()->setDimX(640);
    VsrConfigPanoramaLensflareItem* flare = root.sounds()->addNewLensflare();
    flare->setLensflareType(LensflareWarmSun);
    flare->position()->setTilt(12);

    VsrConfigPanoramaAnimation* animation = root.pAddNewAnimation("Tour");
    animation->addNewSequenceElement("node7", "Intro", TransitionMesh);
    VsrConfigPanoramaAnimationClip* clip = root.pAddNewClip("Intro", AnimationTypeSimple);
    clip->setAdditionalTrackTypes({{"spot1|pan", "3"}});
    VsrConfigPanoramaAnimationKeyframe* key = clip->addNewKeyframe();
    key->setTime(50);
    key->setKeyframeType(KeyframeTypeBezier);
    key->valueIn()->setValue(1.5);
    VsrConfigPanoramaControlPoint* cp = root.addNewControlPoint();
    cp->setId("cp1");
    cp->setOrientation3d(ZqVector3dD(0, 90, 0));
}

} // namespace

void TestVsrConfigPanorama::initTestCase()
{
    initConfigMaps();
    initVsrConfigMaps();
}

void TestVsrConfigPanorama::emptyPanoramaGainsChildrenInOrder()
{
    QDomDocument doc;
    const QDomElement e = parse(doc, "<panorama/>");
    VsrConfigPanorama root(e);
    QCOMPARE(childTags(e), QStringList({"projectsettings", "input", "viewingparameter", "userdata", "streetview",
                                        "floorplans", "hotspots", "output", "streetviewproject", "nimbrelproject",
                                        "sounds"}));
    QCOMPARE(childTags(e.firstChildElement("viewingparameter")),
             QStringList({"pan", "tilt", "fov", "cameraOrientation3d", "flyinstart"}));
    QCOMPARE(childTags(e.firstChildElement("projectsettings")), QStringList({"userdata", "mapgrid", "floorplangrid"}));
    QCOMPARE(root.input()->parent(), &root);
    QCOMPARE(root.sounds()->objectName(), QString("sounds"));
    QVERIFY(root.animations().isEmpty());
    QVERIFY(root.clips().isEmpty());
    QVERIFY(root.controlPoints().isEmpty());

    // Another root over the same element adds nothing more.
    const QString once = doc.toString();
    VsrConfigPanorama again(e);
    QCOMPARE(doc.toString(), once);
}

void TestVsrConfigPanorama::completePanoramaSurvivesRoundTrip()
{
    QDomDocument doc;
    const QDomElement e = parse(doc, "<rizedividuzoz><panorama/></rizedividuzoz>").firstChildElement("panorama");
    {
        VsrConfigPanorama root(e);
        fillPanorama(root);
        auto* html = new VsrConfigPanoramaOutputHtmlCss(root.output()->findAddNode("htmlcss"));
        html->setSkinFile("skin.ggsk");
        html->addNewMenuLink()->setText("Home");
        html->addNewLevelTile()->setWidth(2048);
        root.output()->outputs.append(html);
        auto* thumb = new VsrConfigPanoramaOutputThumb(root.output()->findAddNode("thumb"));
        thumb->setThumbnailType(ThumbVerticalCross);
        root.output()->outputs.append(thumb);
        auto* anim = new VsrConfigPanoramaOutputAnimation(root.output()->findAddNode("animation"));
        anim->transition()->setTransitionType(TransitionIrisRound);
        root.output()->outputs.append(anim);
    }
    const QString written = doc.toString(1);

    QDomDocument reread;
    QVERIFY(reread.setContent(written));
    VsrConfigPanorama root(reread.documentElement().firstChildElement("panorama"));
    QCOMPARE(canonicalXml(reread.toString(1)), canonicalXml(written));

    // The values come back through the typed interfaces.
    QCOMPARE(root.id(), QString("node7"));
    QCOMPARE(root.projectSettings()->fovMode(), FovModeMax);
    QCOMPARE(root.projectSettings()->userdata()->title(), QString("Project <title> & more"));
    QCOMPARE(root.projectSettings()->tagSymbols().value("a"), QVariant(3));
    QCOMPARE(root.projectSettings()->translationsNames().value("fr").toString(), QString("Français"));
    QCOMPARE(root.projectSettings()->getBackgroundSound()->filename(), QString("music.mp3"));
    QCOMPARE(root.projectSettings()->floorplanGrid()->color(), QColor(10, 20, 30, 40));
    QCOMPARE(root.projectSettings()->mapGrid()->anchor()->xString(), QString("12.5"));
    QCOMPARE(root.projectSettings()->controlPointsData().size(), 1);
    QCOMPARE(root.input()->filenames(3), QString("left.jpg"));
    QCOMPARE(root.input()->getAltVideo(0), QString());
    QCOMPARE(root.input()->getAltVideo(1), QString("alt.webm"));
    QCOMPARE(root.input()->patch()->items().size(), 1);
    QCOMPARE(root.input()->patch()->items().first()->itemType(), PatchItemBlurCircle);
    QCOMPARE(root.viewingParameter()->projection(), ProjectionStereo);
    QCOMPARE(root.viewingParameter()->cameraMode3d(), CameraModeWalk);
    QCOMPARE(root.viewingParameter()->pan()->start(), 42.0);
    QCOMPARE(root.viewingParameter()->fov()->fovMinUnit(), FovMinUnitDegrees);
    QCOMPARE(root.userdata()->captureDateTime(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC));
    QCOMPARE(root.userdata()->customProps()->customPropValues().size(), 1);
    QCOMPARE(root.userdata()->floorplanCoordinates().first()->x(), 120);
    QCOMPARE(root.streetview()->placeIds(), QStringList({"p1", "p2"}));
    QCOMPARE(root.hotspotCount(), 2);
    QCOMPARE(root.hotspot(0)->skinIdDefault(), QString("ht_video_youtube"));
    QCOMPARE(root.hotspot(0)->polygon()->getSize(), 3);
    QCOMPARE(root.hotspot(0)->polygon()->getVertexTilt(2), -5.0);
    QCOMPARE(root.hotspot(1)->objectName(), QString("hs1"));
    QCOMPARE(root.output()->outputs.size(), 3);
    QCOMPARE(root.output()->outputs.at(0)->type(), QString("html5"));
    auto* html = qobject_cast<VsrConfigPanoramaOutputHtmlCss*>(root.output()->outputs.at(0));
    QVERIFY(html);
    QCOMPARE(html->menuLinks().size(), 1);
    QCOMPARE(html->tileLevels().first()->width(), 2048);
    auto* thumb = qobject_cast<VsrConfigPanoramaOutputThumb*>(root.output()->outputs.at(1));
    QCOMPARE(thumb->thumbnailType(), ThumbVerticalCross);
    auto* anim = qobject_cast<VsrConfigPanoramaOutputAnimation*>(root.output()->outputs.at(2));
    QCOMPARE(anim->transition()->transitionType(), TransitionIrisRound);
    QCOMPARE(root.streetviewProject()->levels().size(), 1);
    QCOMPARE(root.sounds()->sounds().first()->clickMode(), ClickModePopoutMax);
    QCOMPARE(root.sounds()->sounds().first()->getAltFile(0), QString("a.ogg"));
    QCOMPARE(root.sounds()->lensflares().first()->lensflareType(), LensflareWarmSun);
    QCOMPARE(root.animations().size(), 1);
    QCOMPARE(root.animations().first()->findSequenceElements("node7", "Intro"), QList<int>({0}));
    QCOMPARE(root.animations().first()->sequenceElements().first()->transitionType(), TransitionMesh);
    QCOMPARE(root.pFindClip("Intro")->animationType(), AnimationTypeSimple);
    QVERIFY(root.pHasClipWithHotspotTracks("spot1"));
    QCOMPARE(root.pFindClip("Intro")->keyframes().first()->valueIn()->value(), 1.5);
    QCOMPARE(root.findControlPoint("cp1")->orientation3d().y, 90.0);
}

void TestVsrConfigPanorama::collectionsReadOnlyDirectChildren()
{
    QDomDocument doc;
    VsrConfigPanorama root(parse(doc,
        "<panorama><hotspots><hotspot><id>first</id></hotspot></hotspots>"
        "<hotspots><hotspot><id>ignored</id></hotspot></hotspots>"
        "<animation><title>A</title><clip><title>nested</title></clip></animation>"
        "<clip><title>c1</title></clip><Clip><title>cased</title></Clip>"
        "<controlpoint><id>p</id></controlpoint></panorama>"));
    QCOMPARE(root.hotspotCount(), 1);
    QCOMPARE(root.hotspot(0)->id(), QString("first"));
    QCOMPARE(root.clips().size(), 1);
    QCOMPARE(root.clips().first()->title(), QString("c1"));
    QCOMPARE(root.animations().first()->clips().first()->title(), QString("nested"));
    QVERIFY(!root.pFindClip("nested"));
    QCOMPARE(root.controlPoints().size(), 1);
}

void TestVsrConfigPanorama::animationsClipsAndControlPoints()
{
    QDomDocument doc;
    const QDomElement e = parse(doc,
        "<panorama><clip><title>same</title><length>1</length></clip><clip><title>same</title></clip>"
        "<clip><title>t</title><additionaltracktypes><value id=\"spot1|pan\">1</value></additionaltracktypes></clip>"
        "<controlpoint><id>x</id><pan>1</pan></controlpoint><controlpoint><id>x</id><pan>2</pan></controlpoint>"
        "</panorama>");
    VsrConfigPanorama root(e);

    VsrConfigPanoramaAnimation* added = root.pFindAnimation("Walk");
    QCOMPARE(e.lastChildElement().tagName(), QString("animation"));
    QCOMPARE(e.lastChildElement().firstChildElement("title").text(), QString("Walk"));
    QCOMPARE(root.pFindAnimation("Walk"), added);
    QCOMPARE(root.animations().size(), 1);
    QVERIFY(root.pFindAnimation("walk") != added);

    const QString before = doc.toString();
    QVERIFY(!root.pFindClip("missing"));
    QCOMPARE(doc.toString(), before);
    QCOMPARE(root.pFindClip("same")->length(), 1);
    // Type 1 is a number track, not a hotspot track.
    QVERIFY(!root.pHasClipWithHotspotTracks("spot1"));

    QCOMPARE(root.findControlPoint("x")->pan(), 2.0);
    QVERIFY(!root.findControlPoint("X"));

    VsrConfigPanoramaControlPoint* old = root.controlPoints().first();
    root.removeAllControlPoints();
    root.addNewControlPoint();
    root.addNewControlPoint();
    QCOMPARE(root.controlPoints().size(), 2);
    QStringList tags = childTags(e);
    QCOMPARE(tags.count("controlpoint"), 2);
    QCOMPARE(tags.mid(tags.size() - 2), QStringList({"controlpoint", "controlpoint"}));
    QVERIFY(!e.lastChildElement().hasChildNodes());
    QCOMPARE(old->parent(), &root); // removed, still alive until the root goes

    VsrConfigPanoramaAnimationClip* clip = root.pAddNewClip("new", AnimationTypeSimple);
    root.pRemoveClip(clip);
    QVERIFY(!root.pFindClip("new"));
    root.pRemoveAllAnimations();
    QVERIFY(e.firstChildElement("animation").isNull());
}

void TestVsrConfigPanorama::hotspotAccessByIndex()
{
    QDomDocument doc;
    VsrConfigPanorama root(parse(doc, "<panorama><hotspots><hotspot/><hotspot/></hotspots></panorama>"));
    QVERIFY(!root.hotspot(-1));
    QVERIFY(!root.hotspot(root.hotspotCount()));
    QVERIFY(root.hotspot(1));
    int count = 0;
    QVERIFY(QMetaObject::invokeMethod(&root, "hotspotCount", Q_RETURN_ARG(int, count)));
    QCOMPARE(count, 2);
}

void TestVsrConfigPanorama::malformedDocumentGivesDefaults()
{
    QDomDocument doc;
    QString error;
    QVERIFY(!doc.setContent(QString("<rizedividuzoz><panorama><id>x</panorama><hotspots>"), &error));
    QVERIFY(!error.isEmpty());
    // Whatever the parser kept can be wrapped without harm.
    {
        VsrConfigPanorama partial(doc.documentElement().firstChildElement("panorama"));
        QCOMPARE(partial.viewingParameter()->fov()->maximum(), 140.0);
        QVERIFY(!partial.hotspot(0));
    }
    // A rejected document leaves the loader a null element: the tree is
    // detached and reads the defaults.
    VsrConfigPanorama root{QDomElement()};
    QVERIFY(root.isDetached());
    QCOMPARE(root.id(), QString());
    QCOMPARE(root.viewingParameter()->fov()->maximum(), 140.0);
    QCOMPARE(root.hotspotCount(), 0);
    QVERIFY(!root.hotspot(0));
    QVERIFY(root.output()->outputs.isEmpty());
}

void TestVsrConfigPanorama::wrongValueTypesGiveDefaults()
{
    QDomDocument doc;
    VsrConfigPanorama root(parse(doc,
        "<panorama><viewingparameter><projection>Rectilinear</projection><cameraMode3d>ORBIT</cameraMode3d>"
        "<scaletofit>yes</scaletofit><pan><max>abc</max></pan><fov><minunit>Degrees</minunit></fov>"
        "<defaultviewtimestamp>yesterday</defaultviewtimestamp><cameraPosition3d>1,x</cameraPosition3d>"
        "</viewingparameter><input><width>wide</width><type>Auto</type><videoendaction>42</videoendaction></input>"
        "<sounds><sound><type>Audio</type><level>loud</level></sound></sounds>"
        "<userdata><altitude></altitude><floorplancoordinates><x>1.5</x></floorplancoordinates></userdata>"
        "<hotspots><hotspot><polygon><polystring>abc|1/</polystring></polygon><linktype>Video</linktype></hotspot>"
        "</hotspots></panorama>"));
    VsrConfigPanoramaViewingparameter* view = root.viewingParameter();
    QCOMPARE(view->projection(), ProjectionRectilinear); // no keyword: fallback
    QCOMPARE(view->cameraMode3d(), CameraModeOrbit);
    QVERIFY(!view->scaleToFit());
    QCOMPARE(view->pan()->maximum(), 0.0);
    QCOMPARE(view->fov()->fovMinUnit(), FovMinUnitPixels);
    QVERIFY(!view->defaultViewTimestamp().isValid());
    QCOMPARE(view->cameraPosition3d().x, 0.0);
    QCOMPARE(root.input()->width(), 0);
    QCOMPARE(root.input()->type(), InputTypeAuto);
    QCOMPARE(root.input()->videoEndAction(), VideoEndLoop);
    QCOMPARE(root.sounds()->sounds().first()->itemType(), SoundItemUnknown);
    QCOMPARE(root.sounds()->sounds().first()->level(), 0.0);
    QCOMPARE(root.userdata()->altitude(), -10000.0);
    QCOMPARE(root.userdata()->floorplanCoordinates().first()->x(), 0);
    QCOMPARE(root.hotspot(0)->polygon()->getSize(), 0);
    QCOMPARE(root.hotspot(0)->linkType(), HotspotLinkUnknown);
}

void TestVsrConfigPanorama::detachedRootKeepsValues()
{
    VsrConfigPanorama root;
    QVERIFY(root.isDetached());
    QVERIFY(root.userdata()->isDetached());
    root.setId("master");
    root.viewingParameter()->setProjection(ProjectionFisheye);
    VsrConfigPanoramaControlPoint* cp = root.addNewControlPoint();
    QVERIFY(cp->isDetached());
    cp->setId("c");
    QCOMPARE(root.findControlPoint("c"), cp);
    QCOMPARE(root.pFindAnimation("A")->title(), QString("A"));
    QCOMPARE(root.id(), QString("master"));
    QCOMPARE(root.viewingParameter()->projection(), ProjectionFisheye);
}

VISTREL_TEST_MAIN(TestVsrConfigPanorama)
#include "tst_vsrconfigpanorama.moc"
