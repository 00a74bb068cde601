#include "vistreltest.h"

#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramaelements/zqpanoramaelementcontrolpoint.h"
#include "panoramaelements/zqpanoramaelementfeature.h"
#include "panoramaelements/zqpanoramaelementmap.h"
#include "panoramaelements/zqpanoramaelementpatch.h"
#include "panoramaelements/zqpanoramaelementpinnedlensflare.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramaelements/zqpanoramaelementpolyhotspot.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/animation/vsrconfigpanoramaanimationclip.h"
#include "config/vsrconfigpanoramacontrolpoint.h"
#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "config/elements/vsrconfigpanoramahotspotitem.h"
#include "config/elements/vsrconfigpanoramalensflareitem.h"
#include "config/elements/vsrconfigpanoramapatchitem.h"
#include "config/elements/vsrconfigpanoramasounditem.h"
#include "zqconfigmaps.h"

#include <QDomDocument>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>

#include <functional>

using ElementSPtr = QSharedPointer<ZqPanoramaElement>;
Q_DECLARE_METATYPE(std::function<ElementSPtr()>)

namespace {

// Writes the element into a fresh configuration item of its kind and reads a
// new element of the same kind back from it; null for kinds without that form.
using ConfigTrip = std::function<ElementSPtr(const ElementSPtr&)>;

template<class Element, class Item>
ConfigTrip configTrip()
{
    return [](const ElementSPtr& element) -> ElementSPtr {
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("item"));
        doc.appendChild(root);
        Item item(root);
        element.template staticCast<Element>()->elementToCfg(&item);
        auto back = QSharedPointer<Element>::create();
        back->cfgToElement(&item);
        return back;
    };
}

QJsonObject withoutIdentity(QJsonObject json)
{
    json.remove(QStringLiteral("uid"));
    json.remove(QStringLiteral("_id"));
    return json;
}

ElementSPtr makePatch()
{
    auto patch = QSharedPointer<ZqPanoramaElementPatch>::create();
    patch->pan = 12.5;
    patch->tilt = -3.25;
    patch->fov = 45;
    patch->roll = 2;
    patch->aspectRatio = 1.5;
    patch->applyAfterLevelling = true;
    patch->locked = true;
    patch->quality = 75;
    patch->fileName = QStringLiteral("patches/sky$c.png");
    patch->itemType = PatchItemBlurCircle;
    patch->blurIntensity = 4;
    patch->maskType = PatchMaskRect;
    patch->maskTop = 0.1;
    patch->maskBottom = 0.2;
    patch->maskLeft = 0.3;
    patch->maskRight = 0.4;
    patch->feather = 0.25;
    return patch;
}

void fillHotspot(ZqPanoramaElementHotspot* hotspot)
{
    hotspot->id = QStringLiteral("Point03");
    hotspot->zqId = QStringLiteral("cloud-7");
    hotspot->skinId = QStringLiteral("ht_custom");
    hotspot->title = QStringLiteral("Kitchen $(n)");
    hotspot->description = QStringLiteral("To the kitchen");
    hotspot->url = QStringLiteral("{node4}");
    hotspot->safeUrl = QStringLiteral("node4");
    hotspot->target = QStringLiteral("$fwd");
    hotspot->linkType = HotspotLinkVideo;
    hotspot->linkSubType = HotspotLinkSubVideoYoutube;
    hotspot->addCustomProp(QStringLiteral("a"), QStringLiteral("1"));
    hotspot->addCustomProp(QStringLiteral("b"), QStringLiteral("two"));
}

ElementSPtr makePointHotspot()
{
    auto hotspot = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    fillHotspot(hotspot.data());
    hotspot->pan = -160;
    hotspot->tilt = 10;
    hotspot->autoPlace = true;
    hotspot->customImage = QStringLiteral("icons/door.png");
    hotspot->urlSafeCustomImage = QStringLiteral("door.png");
    hotspot->use3D = true;
    hotspot->fov = 20;
    hotspot->width = 200;
    hotspot->height = 100;
    hotspot->distance = 3.5;
    hotspot->distanceAuto = false;
    hotspot->position3D = ZqVector3d<double>(1.5, -2, 0.25);
    hotspot->orientation3D = ZqVector3d<double>(0, 90, 0);
    hotspot->scale3D = 2;
    return hotspot;
}

ElementSPtr makePolyHotspot()
{
    auto hotspot = QSharedPointer<ZqPanoramaElementPolyHotspot>::create();
    fillHotspot(hotspot.data());
    hotspot->linkType = HotspotLinkImage;
    hotspot->addPolyPoint(10, 5);
    hotspot->addPolyPoint(20.5, -3);
    hotspot->addPolyPoint(15, 12.25);
    hotspot->useDefaultColor = false;
    hotspot->backgroundColor = QColor(255, 0, 0, 128);
    hotspot->borderColor = QColor(0, 255, 0);
    return hotspot;
}

ElementSPtr makeMedia(SoundItemType type)
{
    auto media = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
    media->id = QStringLiteral("Media02");
    media->itemType = type;
    media->locked = true;
    media->pan = 30;
    media->tilt = -5;
    media->fileName = QStringLiteral("media/clip.mp4");
    media->urlSafeFileName = QStringLiteral("clip.mp4");
    media->altFilesAuto = false;
    media->altFiles[0] = QStringLiteral("media/clip.webm");
    media->urlSafeAltFiles[0] = QStringLiteral("clip.webm");
    media->altFiles[1] = QStringLiteral("media/clip.ogv");
    media->previewFile = QStringLiteral("media/clip.jpg");
    media->urlSafePreviewFile = QStringLiteral("clip.jpg");
    media->maskFile = QStringLiteral("media/mask.png");
    media->copyFile = false;
    media->mode = 3;
    media->clickMode = ClickModePopoutMax;
    media->popoutScaling = 80;
    media->popBackMode = PopBackKeepPlayingMuted;
    media->hidePinned = true;
    media->handCursor = true;
    media->loop = 0;
    media->panSize = 20;
    media->tiltSize = 15;
    media->fieldSize = 60;
    media->level = 0.5;
    media->ambientLevel = 0.25;
    media->vrRotX = 10;
    media->vrRotY = -20;
    media->vrRotZ = 5;
    media->vrFov = 40;
    media->vrStretch = 120;
    media->vrDimensions = QSize(640, 360);
    media->startMutedMobile = true;
    media->nodeChangeKeep = true;
    media->webContent = type == SoundItemWebElement ? QStringLiteral("<b>hi</b>") : QString();
    media->permeable = true;
    return media;
}

ElementSPtr makeLensflare()
{
    auto flare = QSharedPointer<ZqPanoramaElementPinnedLensflare>::create();
    flare->id = QStringLiteral("Lensflare01");
    flare->locked = true;
    flare->pan = 120;
    flare->tilt = 35;
    flare->alpha = 60;
    flare->blinding = 30;
    flare->color = QColor(255, 200, 100, 128);
    flare->lensflareType = LensflareWarmSun;
    return flare;
}

ElementSPtr makeMap()
{
    auto map = QSharedPointer<ZqPanoramaElementMap>::create();
    map->id = QStringLiteral("floorplan1");
    map->title = QStringLiteral("Ground floor");
    map->mapType = FloorplanItemFile;
    map->fileName = QStringLiteral("plans/ground.png");
    return map;
}

ElementSPtr makeClip()
{
    auto clip = QSharedPointer<ZqPanoramaElementClip>::create();
    clip->id = QStringLiteral("Clip01");
    clip->title = QStringLiteral("Intro");
    clip->length = 125;
    clip->loop = true;
    clip->videoPano = true;
    const auto add = [&clip](KeyframeProperty property, int time, double value, KeyframeType type, const QString& track) {
        ZqKeyframeSPtr k = clip->addNewKeyframe();
        k->keyframeProperty = property;
        k->time = time;
        k->value = value;
        k->keyframeType = type;
        if (type == KeyframeTypeBezier) {
            k->valueIn = QPointF(time - 3, value);
            k->valueOut = QPointF(time + 3, value + 1);
        }
        if (property == KeyframePropertyVariableValue)
            k->variableName = track;
        if (property == KeyframePropertyHotspotPan || property == KeyframePropertyHotspotTilt)
            k->hotspotId = track.section(QLatin1Char('|'), 0, 0);
        k->additionalTrackId = track;
    };
    add(KeyframePropertyPan, 0, 10, KeyframeTypeLinear, QString());
    add(KeyframePropertyPan, 50, 90, KeyframeTypeBezier, QString());
    add(KeyframePropertyProjection, 0, 4, KeyframeTypeHold, QString());
    add(KeyframePropertyVariableValue, 0, 1, KeyframeTypeLinear, QStringLiteral("door_open"));
    add(KeyframePropertyHotspotPan, 20, 45, KeyframeTypeLinear, QStringLiteral("Point01|pan"));
    clip->keyframes[2]->transitionTime = 5;
    clip->variableTrackTitles.insert(QStringLiteral("door_open"), QStringLiteral("Door"));
    clip->variableTrackTypes.insert(QStringLiteral("door_open"), SkinVariableNumber);
    clip->additionalTrackTitles.insert(QStringLiteral("door_open"), QStringLiteral("Door"));
    clip->additionalTrackTypes.insert(QStringLiteral("door_open"), SkinVariableNumber);
    clip->addHotspotTracks(QStringLiteral("Point01"));
    return clip;
}

ElementSPtr makeControlPoint()
{
    auto point = QSharedPointer<ZqPanoramaElementControlPoint>::create();
    point->id = QStringLiteral("cp7");
    point->pan = 44.5;
    point->tilt = -12;
    point->position3D = ZqVector3d<double>(1, 2, 3);
    point->orientation3D = ZqVector3d<double>(0.5, 0, -1);
    return point;
}

ElementSPtr makeCameraPoint()
{
    auto point = QSharedPointer<ZqPanoramaElementFeature>::create();
    point->id = QStringLiteral("node3");
    point->featureType = ZqPanoramaElementFeature::FeatureTargetCamera;
    point->position3D = ZqVector3d<double>(4, 5, 6);
    point->orientation3D = ZqVector3d<double>(0, 180, 0);
    point->fov = 75;
    point->cameraMode = CameraModeFlyOver;
    point->weight = 2.5;
    point->connections = {QStringLiteral("node1"), QStringLiteral("node2")};
    point->locked = true;
    point->rotateIntoFlightPath = true;
    return point;
}

template<class T>
ElementSPtr fresh()
{
    return QSharedPointer<T>::create();
}

} // namespace

Q_DECLARE_METATYPE(ConfigTrip)

// Element kinds: records, legacy configuration, copying and the behaviour of
// each kind that its stored form does not show.
class TestPanoramaElements : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initConfigMaps();
        initVariableConfigMaps();
        initVsrConfigMaps();
    }

    void roundTrip_data();
    void roundTrip();
    void identity();
    void copyFromRules();
    void commonKeys();
    void patchMask_data();
    void patchMask();
    void patchGeometry();
    void hotspotLinkTypes_data();
    void hotspotLinkTypes();
    void hotspotLegacyInference();
    void polyHotspotRecords();
    void pointHotspotRecords();
    void mediaRecords();
    void mediaLegacyCopyFile_data();
    void mediaLegacyCopyFile();
    void lensflareAndMapRecords();
    void clipTracksAndDuration();
    void clipLookups();
    void cameraPointRecords();
    void tooltips();
};

void TestPanoramaElements::roundTrip_data()
{
    QTest::addColumn<std::function<ElementSPtr()>>("make");
    QTest::addColumn<std::function<ElementSPtr()>>("empty");
    QTest::addColumn<ConfigTrip>("viaConfig");
    QTest::addColumn<int>("kind");

    QTest::newRow("patch") << std::function<ElementSPtr()>(makePatch) << std::function<ElementSPtr()>(fresh<ZqPanoramaElementPatch>)
                           << configTrip<ZqPanoramaElementPatch, VsrConfigPanoramaPatchItem>() << 1;
    QTest::newRow("point hotspot") << std::function<ElementSPtr()>(makePointHotspot)
                                   << std::function<ElementSPtr()>(fresh<ZqPanoramaElementPointHotspot>)
                                   << configTrip<ZqPanoramaElementPointHotspot, VsrConfigPanoramaHotspotItem>() << 2;
    QTest::newRow("polygon hotspot") << std::function<ElementSPtr()>(makePolyHotspot)
                                     << std::function<ElementSPtr()>(fresh<ZqPanoramaElementPolyHotspot>)
                                     << configTrip<ZqPanoramaElementPolyHotspot, VsrConfigPanoramaHotspotItem>() << 3;
    const struct {
        const char* name;
        SoundItemType type;
        int kind;
    } media[] = {{"sound", SoundItemAudio, 4}, {"image", SoundItemImage, 5}, {"video", SoundItemVideo, 6}, {"web", SoundItemWebElement, 8}};
    for (const auto& row : media) {
        const SoundItemType type = row.type;
        QTest::newRow(row.name) << std::function<ElementSPtr()>([type] { return makeMedia(type); })
                                << std::function<ElementSPtr()>(fresh<ZqPanoramaElementPinnedMedia>)
                                << configTrip<ZqPanoramaElementPinnedMedia, VsrConfigPanoramaSoundItem>() << row.kind;
    }
    QTest::newRow("lens flare") << std::function<ElementSPtr()>(makeLensflare)
                                << std::function<ElementSPtr()>(fresh<ZqPanoramaElementPinnedLensflare>)
                                << configTrip<ZqPanoramaElementPinnedLensflare, VsrConfigPanoramaLensflareItem>() << 9;
    // The map is only read from a floor plan, never written to one.
    QTest::newRow("map") << std::function<ElementSPtr()>(makeMap) << std::function<ElementSPtr()>(fresh<ZqPanoramaElementMap>)
                         << ConfigTrip([](const ElementSPtr& element) -> ElementSPtr {
                                QDomDocument doc;
                                QDomElement root = doc.createElement(QStringLiteral("floorplan"));
                                doc.appendChild(root);
                                VsrConfigPanoramaFloorplanItem item(root);
                                auto map = element.staticCast<ZqPanoramaElementMap>();
                                item.setId(map->id);
                                item.setTitle(map->title);
                                item.setType(map->mapType);
                                item.setFloorplanFileName(map->fileName);
                                auto back = QSharedPointer<ZqPanoramaElementMap>::create();
                                back->cfgToElement(&item);
                                return back;
                            })
                         << 10;
    QTest::newRow("clip") << std::function<ElementSPtr()>(makeClip) << std::function<ElementSPtr()>(fresh<ZqPanoramaElementClip>)
                          << configTrip<ZqPanoramaElementClip, VsrConfigPanoramaAnimationClip>() << 11;
    QTest::newRow("control point") << std::function<ElementSPtr()>(makeControlPoint)
                                   << std::function<ElementSPtr()>(fresh<ZqPanoramaElementControlPoint>)
                                   << configTrip<ZqPanoramaElementControlPoint, VsrConfigPanoramaControlPoint>() << 12;
    // Camera points have no legacy form.
    QTest::newRow("camera point") << std::function<ElementSPtr()>(makeCameraPoint)
                                  << std::function<ElementSPtr()>(fresh<ZqPanoramaElementFeature>) << ConfigTrip() << 13;
}

void TestPanoramaElements::roundTrip()
{
    QFETCH(std::function<ElementSPtr()>, make);
    QFETCH(std::function<ElementSPtr()>, empty);
    QFETCH(ConfigTrip, viaConfig);
    QFETCH(int, kind);

    const ElementSPtr element = make();
    QCOMPARE(int(element->type()), kind);
    const QJsonObject json = element->toJson(nullptr);

    // Through the record: a fresh element reads what the first wrote, and
    // writes it back identically (through text, as the project file holds it).
    const ElementSPtr read = empty();
    const QJsonObject parsed = QJsonDocument::fromJson(QJsonDocument(json).toJson()).object();
    QVERIFY(read->fromJson(parsed));
    QCOMPARE(read->toJson(nullptr), json);
    QCOMPARE(int(read->type()), kind);

    // Through the legacy configuration: the same record, less the identity
    // that the configuration does not carry back.
    if (viaConfig) {
        const ElementSPtr back = viaConfig(element);
        QCOMPARE(withoutIdentity(back->toJson(nullptr)), withoutIdentity(json));
    }
}

void TestPanoramaElements::identity()
{
    ZqPanoramaElementPatch a;
    ZqPanoramaElementPinnedLensflare b;
    QCOMPARE(b.internId, a.internId + 1);
    QCOMPARE(a.uid.size(), 38);
    QVERIFY(a.uid.startsWith(QLatin1Char('{')) && a.uid.endsWith(QLatin1Char('}')));
    QVERIFY(a.uid != b.uid);

    a.id = QStringLiteral("x");
    a.pan = 7;
    const ZqPanoramaElementPatch copy(a);
    QCOMPARE(copy.internId, a.internId);
    QCOMPARE(copy.uid, a.uid);
    QCOMPARE(copy.id, a.id);
    QCOMPARE(copy.pan, 7.0);

    // The point base alone clones a new identity at the same place.
    ZqPanoramaElementControlPoint cp;
    cp.pan = 3;
    const ZqPanoramaElementPoint& asPoint = cp;
    const ZqPanoramaElementPoint pointCopy(asPoint);
    QVERIFY(pointCopy.uid != cp.uid);
    QCOMPARE(pointCopy.pan, 3.0);

    QVERIFY(ZqPanoramaElementMap().cloneElement().isNull());
    QVERIFY(ZqPanoramaElementClip().cloneElement().isNull());
    const ElementSPtr clone = makePolyHotspot()->cloneElement();
    QCOMPARE(int(clone->type()), 3);
    // A cloned polygon gets its own vertex records.
    auto poly = makePolyHotspot().staticCast<ZqPanoramaElementPolyHotspot>();
    poly->vertices.first()->fov = 30;
    const auto polyClone = poly->cloneElement().staticCast<ZqPanoramaElementPolyHotspot>();
    QVERIFY(polyClone->vertices.first() != poly->vertices.first());
    QCOMPARE(polyClone->vertices.first()->fov, 70.0);
    QCOMPARE(polyClone->uid, poly->uid);
}

void TestPanoramaElements::copyFromRules()
{
    auto point = makePointHotspot().staticCast<ZqPanoramaElementPointHotspot>();
    auto poly = QSharedPointer<ZqPanoramaElementPolyHotspot>::create();
    poly->title = QStringLiteral("Poly");
    poly->url = QStringLiteral("https://example.org");
    poly->linkType = HotspotLinkUrl;
    poly->addCustomProp(QStringLiteral("k"), QStringLiteral("v"));
    poly->addPolyPoint(1, 2);
    QVERIFY(point->copyFrom(poly));
    QCOMPARE(point->uid, poly->uid);
    QCOMPARE(point->title, QStringLiteral("Poly"));
    QCOMPARE(point->customValues.size(), 1);
    QCOMPARE(point->pan, -160.0); // own fields stay
    QCOMPARE(point->customImage, QStringLiteral("icons/door.png"));

    auto clipA = QSharedPointer<ZqPanoramaElementClip>::create();
    auto clipB = QSharedPointer<ZqPanoramaElementClip>::create();
    clipB->title = QStringLiteral("B");
    QVERIFY(!clipA->copyFrom(clipB));
    QVERIFY(clipA->title.isEmpty());
    auto patch = makePatch();
    const QJsonObject before = patch->toJson(nullptr);
    QVERIFY(!patch->copyFrom(makeLensflare()));
    QCOMPARE(patch->toJson(nullptr), before);
    QVERIFY(!patch->copyFrom(ElementSPtr()));

    auto flare = QSharedPointer<ZqPanoramaElementPinnedLensflare>::create();
    QVERIFY(flare->copyFrom(makeLensflare()));
    QCOMPARE(flare->lensflareType, LensflareWarmSun);
    auto media = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
    QVERIFY(media->copyFrom(makeMedia(SoundItemVideo)));
    QCOMPARE(media->vrDimensions, QSize(640, 360));
}

void TestPanoramaElements::commonKeys()
{
    ZqPanoramaElementControlPoint point;
    QJsonObject json = point.toJson(nullptr);
    QVERIFY(!json.contains(QStringLiteral("_id")));
    QCOMPARE(json.value(QStringLiteral("uid")).toString(), point.uid);
    const QString ownUid = point.uid;
    QVERIFY(point.fromJson(QJsonObject{{QStringLiteral("_id"), QStringLiteral("z1")}}));
    QCOMPARE(point.uid, ownUid);
    QCOMPARE(point.toJson(nullptr).value(QStringLiteral("_id")).toString(), QStringLiteral("z1"));
    QVERIFY(point.fromJson(QJsonObject{{QStringLiteral("uid"), QStringLiteral("{u}")}}));
    QCOMPARE(point.uid, QStringLiteral("{u}"));

    const QJsonObject vector = ZqPanoramaElement::vectorToJson(ZqVector3d<double>(1.5, -2, 0));
    QCOMPARE(vector.keys(), (QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}));
    QCOMPARE(ZqPanoramaElement::vectorFromJson(QJsonObject()), ZqVector3d<double>(0, 0, 0));

    // A new patch record: defaults and no common keys.
    const QJsonObject patch = ZqPanoramaElementPatch().toJson(nullptr);
    QVERIFY(!patch.contains(QStringLiteral("uid")));
    QCOMPARE(patch.value(QStringLiteral("fov")).toDouble(), 90.0);
    QCOMPARE(patch.value(QStringLiteral("itemType")).toString(), QStringLiteral("image"));
    QCOMPARE(patch.value(QStringLiteral("mask")).toString(), QStringLiteral("none"));
    QCOMPARE(patch.value(QStringLiteral("feather")).toDouble(), 0.1);
    QCOMPARE(patch.value(QStringLiteral("lastModified")).toString(), QString());
}

void TestPanoramaElements::patchMask_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<double>>("insets");
    QTest::addColumn<QString>("written");

    const QList<double> start{0.1, 0.1, 0.1, 0.1};
    QTest::newRow("rect") << "rect|0.1|0.2|0.3|0.4" << 1 << QList<double>{0.1, 0.2, 0.3, 0.4} << "rect|0.1|0.2|0.3|0.4";
    QTest::newRow("clamped and unreadable") << "rect|1.5|-2|x|0.25" << 1 << QList<double>{1, 0, 0, 0.25} << "rect|1|0|0|0.25";
    QTest::newRow("short rect keeps insets") << "rect|0.5" << 1 << start << "rect|0.1|0.1|0.1|0.1";
    QTest::newRow("circle") << "circle|0.8" << 2 << start << "circle|0.8";
    QTest::newRow("other") << "ellipse|1" << 0 << start << "none";
}

void TestPanoramaElements::patchMask()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(QList<double>, insets);
    QFETCH(QString, written);

    ZqPanoramaElementPatch patch;
    patch.fromJson(QJsonObject{{QStringLiteral("mask"), text}});
    QCOMPARE(int(patch.maskType), type);
    QCOMPARE((QList<double>{patch.maskTop, patch.maskBottom, patch.maskLeft, patch.maskRight}), insets);
    QCOMPARE(patch.maskText(), written);
}

void TestPanoramaElements::patchGeometry()
{
    ZqPanoramaElementPatch patch;
    patch.maskType = PatchMaskRect;
    QCOMPARE(patch.maskRect(QSize(200, 100)), QRect(QPoint(10, 5), QPoint(190, 95)));
    patch.maskType = PatchMaskCircle;
    QVERIFY(patch.maskRect(QSize(200, 100)).isNull());
    QVERIFY(patch.maskRect().isEmpty());

    patch.fileName = QStringLiteral("p$c.jpg");
    patch.pan = 10.5;
    patch.tilt = -3;
    patch.expandFilename();
    QCOMPARE(patch.fileName, QStringLiteral("p_p10_5_t-3_r0_f90.jpg"));
    QCOMPARE(patch.patchSignature(), QStringLiteral("10.5_-3_0_90"));

    ZqPanoramaElementPatch straight;
    ZqVector3d<double> centre;
    straight.transformToWorld(&centre, 3);
    QVERIFY(qAbs(centre.x) < 1e-9 && qAbs(centre.y) < 1e-9 && qAbs(centre.z + 1) < 1e-9);
    straight.pan = 90;
    centre = ZqVector3d<double>();
    straight.transformToWorld(&centre, 1);
    QVERIFY(qAbs(centre.x + 1) < 1e-6 && qAbs(centre.z) < 1e-6);
    // Local and world transforms are inverse on the plane.
    straight.tilt = 20;
    straight.roll = 10;
    ZqVector3d<double> point(0.3, -0.2, 0);
    straight.transformToWorld(&point, 1);
    const QPointF local = straight.transformToLocal(point);
    const double d = 1 / std::tan(45 * M_PI / 180);
    QVERIFY(qAbs(local.x() * -d - 0.3) < 1e-5 && qAbs(local.y() * -d + 0.2) < 1e-5);
}

void TestPanoramaElements::hotspotLinkTypes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("linkType");
    QTest::addColumn<int>("subType");
    QTest::addColumn<QString>("written");

    QTest::newRow("url") << "url" << 1 << 2 << "url";
    QTest::newRow("youtube") << "video/youtube" << 6 << 4 << "video/youtube";
    QTest::newRow("video unknown") << "video/unknown" << 6 << 0 << "video/unknown";
    QTest::newRow("label is no keyword") << "Tour Node" << 0 << 2 << "unknown";
}

void TestPanoramaElements::hotspotLinkTypes()
{
    QFETCH(QString, text);
    QFETCH(int, linkType);
    QFETCH(int, subType);
    QFETCH(QString, written);

    ZqPanoramaElementPolyHotspot hotspot;
    hotspot.linkSubType = HotspotLinkSubVideoUrl;
    hotspot.fromJson(QJsonObject{{QStringLiteral("linkType"), text}, {QStringLiteral("url"), QStringLiteral("a.jpg")}});
    QCOMPARE(int(hotspot.linkType), linkType);
    QCOMPARE(int(hotspot.linkSubType), subType);
    QCOMPARE(hotspot.toJson(nullptr).value(QStringLiteral("linkType")).toString(), written);
    QCOMPARE(hotspot.safeUrl, QStringLiteral("a.jpg"));

    ZqPanoramaElementHotspot plain;
    QCOMPARE(plain.toJson(nullptr).value(QStringLiteral("linkType")).toString(), QStringLiteral("url"));
    QCOMPARE(plain.calcTargetString({}), QStringLiteral("_blank"));
    plain.linkType = HotspotLinkNode;
    QCOMPARE(plain.getSkinIdDefault(), QStringLiteral("ht_node"));
    plain.linkType = HotspotLinkVideo;
    QCOMPARE(plain.getSkinIdDefault(), QStringLiteral("ht_video"));
    plain.url = QStringLiteral("{node12}");
    QCOMPARE(plain.getTargetNodeId(), QStringLiteral("node12"));
    plain.url = QStringLiteral("{node12");
    QCOMPARE(plain.getTargetNodeId(), QStringLiteral("node1"));
    plain.url = QStringLiteral("node12");
    QCOMPARE(plain.getTargetNodeId(), QString());
}

void TestPanoramaElements::hotspotLegacyInference()
{
    const struct {
        const char* url;
        const char* skin;
        int linkType;
        int subType;
    } rows[] = {{"{node2}", "", 2, 0}, {"", "", 5, 0}, {"https://x.org", "ht_video_vimeo", 1, 3}};
    for (const auto& row : rows) {
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("hotspot"));
        doc.appendChild(root);
        VsrConfigPanoramaHotspotItem item(root);
        item.setUrl(QString::fromLatin1(row.url));
        item.setSkinId(QString::fromLatin1(row.skin));
        item.writeValueString("linktype", QStringLiteral("unknown"));
        ZqPanoramaElementPointHotspot hotspot;
        hotspot.cfgToElement(&item);
        QCOMPARE(int(hotspot.linkType), row.linkType);
        QCOMPARE(int(hotspot.linkSubType), row.subType);
        // Items without these values: defaults of the legacy form.
        QCOMPARE(hotspot.fov, 100.0);
        QVERIFY(hotspot.distanceAuto);
        QCOMPARE(hotspot.targetFov, 100.0);
    }
}

void TestPanoramaElements::polyHotspotRecords()
{
    ZqPanoramaElementPolyHotspot hotspot;
    hotspot.addPolyPoint(123.4567891, 1);
    QJsonObject json = hotspot.toJson(nullptr);
    QCOMPARE(json.value(QStringLiteral("polyString")).toString(), QStringLiteral("123.457/1"));
    QCOMPARE(json.value(QStringLiteral("borderColor")).toString(), QStringLiteral("#0000ff"));
    QVERIFY(json.value(QStringLiteral("backgroundColor")).toString().startsWith(QLatin1String("rgba(")));

    ZqPanoramaElementPolyHotspot read;
    read.fromJson(QJsonObject{{QStringLiteral("polyString"), QStringLiteral("10/5|x/3|20.5/-3|7|15/12.25")}});
    QCOMPARE(read.getPolyString(), QStringLiteral("10/5|20.5/-3|15/12.25"));
    QVERIFY(!read.useDefaultColor);
    QVERIFY(!read.borderColor.isValid());

    // A record without custom values keeps them; one with them replaces them in key order.
    ZqPanoramaElementPolyHotspot values;
    values.addCustomProp(QStringLiteral("keep"), QStringLiteral("1"));
    values.fromJson(QJsonObject());
    QCOMPARE(values.customValues.size(), 1);
    values.fromJson(QJsonObject{{QStringLiteral("customValues"),
                                 QJsonObject{{QStringLiteral("b"), QStringLiteral("2")}, {QStringLiteral("a"), 3}}}});
    QCOMPARE(values.customValues.size(), 2);
    QCOMPARE(values.customValues.at(0)->variableName, QStringLiteral("a"));
    QCOMPARE(values.customValues.at(0)->propValue, QString());
    QCOMPARE(values.getCustomPropIndex(QStringLiteral("b")), 1);
    QVERIFY(values.findCustomPropValue(QStringLiteral("B")).isNull());
}

void TestPanoramaElements::pointHotspotRecords()
{
    ZqPanoramaElementPointHotspot hotspot;
    QJsonObject json = hotspot.toJson(nullptr);
    QVERIFY(!json.contains(QStringLiteral("distance")));
    QVERIFY(!json.contains(QStringLiteral("distanceAuto")));
    QVERIFY(!json.contains(QStringLiteral("customImage")));
    QCOMPARE(json.value(QStringLiteral("scale3D")).toDouble(), 1.0);

    hotspot.fromJson(QJsonObject{{QStringLiteral("customImage"), QJsonObject{{QStringLiteral("url"), QStringLiteral("a.png")}}}});
    QCOMPARE(hotspot.fov, 0.0);
    QCOMPARE(hotspot.customImage, QStringLiteral("a.png"));
    const QJsonObject image = hotspot.toJson(nullptr).value(QStringLiteral("customImage")).toObject();
    QCOMPARE(image.keys(), (QStringList{QStringLiteral("fov"), QStringLiteral("height"), QStringLiteral("url"),
                                        QStringLiteral("use3D"), QStringLiteral("width")}));
}

void TestPanoramaElements::mediaRecords()
{
    ZqPanoramaElementPinnedMedia media;
    QCOMPARE(int(media.type()), 0);
    QCOMPARE(media.altFiles.size(), 3);
    QCOMPARE(media.corners[0].tilt, -10000.0);

    // Alternatives are compacted: a file in slot 2 comes back in slot 0.
    media.itemType = SoundItemAudio;
    media.altFiles[2] = QStringLiteral("c.ogg");
    ZqPanoramaElementPinnedMedia read;
    read.fromJson(media.toJson(nullptr));
    QCOMPARE(read.altFiles, (QStringList{QStringLiteral("c.ogg"), QString(), QString()}));

    // The visual group is read only for visual media.
    QJsonObject json{{QStringLiteral("itemType"), QStringLiteral("audio")}, {QStringLiteral("clickMode"), QStringLiteral("popout")}};
    ZqPanoramaElementPinnedMedia audio;
    audio.fromJson(json);
    QCOMPARE(int(audio.clickMode), 0);
    QCOMPARE(audio.level, 0.0);
    QVERIFY(!audio.altFilesAuto);
    json.insert(QStringLiteral("itemType"), QStringLiteral("video"));
    audio.fromJson(json);
    QCOMPARE(int(audio.clickMode), 1);

    ZqPanoramaElementPinnedMedia background;
    background.id = QStringLiteral("_background");
    background.itemType = SoundItemAudio;
    background.pan = -1;
    background.tilt = -1;
    QVERIFY(background.isBackgroundSound());
    background.tilt = 0;
    QVERIFY(!background.isBackgroundSound());

    // With no rotation the plane's centre lies in the pinned direction.
    ZqPanoramaElementPinnedMedia pinned;
    pinned.pan = 90;
    ZqVector3d<double> centre;
    pinned.transformToWorld(&centre, 50);
    QVERIFY(qAbs(qAbs(centre.x) - 1) < 1e-6 && qAbs(centre.y) < 1e-6);
}

void TestPanoramaElements::mediaLegacyCopyFile_data()
{
    QTest::addColumn<QString>("copyfile");
    QTest::addColumn<QString>("external");
    QTest::addColumn<bool>("copies");
    QTest::newRow("no keys") << QString() << QString() << true;
    QTest::newRow("not external") << "0" << "0" << true;
    QTest::newRow("referenced") << "0" << "1" << false;
}

void TestPanoramaElements::mediaLegacyCopyFile()
{
    QFETCH(QString, copyfile);
    QFETCH(QString, external);
    QFETCH(bool, copies);
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("sound"));
    doc.appendChild(root);
    VsrConfigPanoramaSoundItem item(root);
    item.setItemType(SoundItemVideo);
    if (!copyfile.isEmpty())
        item.writeValueString("copyfile", copyfile);
    if (!external.isEmpty())
        item.writeValueString("external", external);
    item.videoRect()->setDimX(0);
    ZqPanoramaElementPinnedMedia media;
    media.cfgToElement(&item);
    QCOMPARE(media.copyFile, copies);
    QVERIFY(media.external);
    QCOMPARE(media.vrDimensions.width(), 1);
}

void TestPanoramaElements::lensflareAndMapRecords()
{
    ZqPanoramaElementPinnedLensflare flare;
    QCOMPARE(flare.lensflareType, LensflareSimple);
    flare.fromJson(QJsonObject{{QStringLiteral("alpha"), 79.9}, {QStringLiteral("lensflareType"), QStringLiteral("Bright Sun")}});
    QCOMPARE(flare.alpha, 79);
    QCOMPARE(flare.lensflareType, LensflareNone);
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("lensflare"));
    doc.appendChild(root);
    VsrConfigPanoramaLensflareItem item(root);
    ZqPanoramaElementPinnedLensflare legacy;
    legacy.cfgToElement(&item);
    QCOMPARE(legacy.lensflareType, LensflareNone);
    QCOMPARE(legacy.color, QColor(Qt::white));

    ZqPanoramaElementMap map;
    QCOMPARE(map.mapType, FloorplanItemWeb);
    map.fromJson(QJsonObject{{QStringLiteral("mapType"), QStringLiteral("File")}});
    QCOMPARE(int(map.mapType), 0);
    QCOMPARE(map.toJson(nullptr).value(QStringLiteral("mapType")).toString(), QString());
    QDomElement plan = doc.createElement(QStringLiteral("floorplan"));
    VsrConfigPanoramaFloorplanItem planItem(plan);
    map.cfgToElement(&planItem);
    QCOMPARE(map.mapType, FloorplanItemFile);
}

void TestPanoramaElements::clipTracksAndDuration()
{
    const struct {
        int length;
        const char* text;
    } durations[] = {{10, "00:01"}, {0, "00:00"}, {5, "00:00.5"}, {599, "00:59.9"}, {600, "01:00"},
                     {5999, "09:59.9"}, {6000, "10:00"}, {125, "00:12.5"}, {36005, "60:00.5"}};
    ZqPanoramaElementClip clip;
    QCOMPARE(clip.getDurationString(), QStringLiteral("00:01"));
    for (const auto& row : durations) {
        clip.length = row.length;
        QCOMPARE(clip.getDurationString(), QString::fromLatin1(row.text));
    }

    // One hotspot keyframe makes both tracks of its hotspot.
    QJsonObject record{{QStringLiteral("keyframes"),
                        QJsonArray{QJsonObject{{QStringLiteral("time"), 0},
                                               {QStringLiteral("value"), 5},
                                               {QStringLiteral("keyframeType"), QStringLiteral("linear")},
                                               {QStringLiteral("keyframeProperty"), QStringLiteral("hotspotpan")},
                                               {QStringLiteral("hotspotId"), QStringLiteral("Point01")}}}},
                       {QStringLiteral("variableTracksInfo"),
                        QJsonObject{{QStringLiteral("v"), QJsonObject{{QStringLiteral("title"), QStringLiteral("V")},
                                                                      {QStringLiteral("type"), QStringLiteral("Number")}}}}}};
    clip.additionalTrackTitles.insert(QStringLiteral("Point01|pan"), QStringLiteral("Old title"));
    clip.fromJson(record);
    QCOMPARE(clip.length, 0);
    QCOMPARE(clip.hotspotTrackIds, QStringList{QStringLiteral("Point01")});
    QCOMPARE(clip.additionalTrackTitles.value(QStringLiteral("Point01|pan")), QStringLiteral("HotspotPan"));
    QCOMPARE(clip.additionalTrackTypes.value(QStringLiteral("Point01|tilt")), SkinVariableHotspot);
    QCOMPARE(clip.variableTrackTypes.value(QStringLiteral("v")), SkinVariableText);
    clip.addHotspotTracks(QStringLiteral("Point01"));
    QCOMPARE(clip.hotspotTrackIds.size(), 1);
    clip.removeHotspotTracks(QStringLiteral("Point02"));
    QCOMPARE(clip.additionalTrackTitles.size(), 3);
    clip.removeHotspotTracks(QStringLiteral("Point01"));
    QCOMPARE(clip.additionalTrackTitles.keys(), QStringList{QStringLiteral("v")});
    QCOMPARE(clip.keyframes.size(), 1);

    // Only hotspot tracks: nothing written about variable tracks.
    ZqPanoramaElementClip hotspotsOnly;
    hotspotsOnly.addHotspotTracks(QStringLiteral("P"));
    QVERIFY(!hotspotsOnly.toJson(nullptr).contains(QStringLiteral("variableTracksInfo")));

    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("clip"));
    doc.appendChild(root);
    VsrConfigPanoramaAnimationClip config(root);
    ZqPanoramaElementClip legacy;
    legacy.cfgToElement(&config);
    QCOMPARE(legacy.length, 100);
    QCOMPARE(legacy.title, QStringLiteral("Clip01"));
}

void TestPanoramaElements::clipLookups()
{
    auto clip = makeClip().staticCast<ZqPanoramaElementClip>();
    QCOMPARE(clip->findKeyframe(KeyframePropertyPan, 50, QStringLiteral("whatever")), clip->keyframes.at(1));
    QVERIFY(clip->findKeyframe(KeyframePropertyVariableValue, 0, QString()).isNull());
    QCOMPARE(clip->findKeyframe(KeyframePropertyVariableValue, 0, QStringLiteral("door_open")), clip->keyframes.at(3));

    ZqKeyframe probe = *clip->keyframes.at(1);
    probe.value = 90.05; // within a thousandth
    QCOMPARE(clip->findKeyframeExact(&probe, QString()), clip->keyframes.at(1));
    probe.valueOut.ry() += 1;
    QVERIFY(clip->findKeyframeExact(&probe, QString()).isNull());
    ZqKeyframe zero = *clip->keyframes.at(0);
    zero.value = 0;
    clip->keyframes.at(0)->value = 1e-9;
    QVERIFY(clip->findKeyframeExact(&zero, QString()).isNull());
}

void TestPanoramaElements::cameraPointRecords()
{
    ZqPanoramaElementFeature point;
    QJsonObject json = point.toJson(nullptr);
    QCOMPARE(json.value(QStringLiteral("featuretype")).toString(), QStringLiteral("waypoint"));
    QCOMPARE(json.value(QStringLiteral("cameraMode")).toString(), QStringLiteral("panorama"));

    point.fromJson(QJsonObject{{QStringLiteral("featuretype"), QStringLiteral("Node")},
                               {QStringLiteral("targetnodeid"), QStringLiteral("legacy")}});
    QCOMPARE(point.featureType, ZqPanoramaElementFeature::FeatureWaypoint);
    QCOMPARE(point.id, QStringLiteral("legacy"));
    QCOMPARE(point.fov, 100.0);
    QCOMPARE(point.weight, 1.0);
    point.fromJson(QJsonObject{{QStringLiteral("featuretype"), QStringLiteral("node")},
                               {QStringLiteral("targetnodeid"), QStringLiteral("legacy")},
                               {QStringLiteral("id"), QStringLiteral("own")}});
    QCOMPARE(point.featureType, ZqPanoramaElementFeature::FeatureNode);
    QCOMPARE(point.id, QStringLiteral("own"));

    point.setCameraMode(QStringLiteral("  Over "));
    QCOMPARE(point.cameraMode, CameraModeFlyOver);
    point.setCameraMode(QStringLiteral("sideways"));
    QCOMPARE(point.cameraMode, CameraModeFlyOver);
    point.cameraMode = CameraMode3D(5);
    QCOMPARE(point.cameraModeStr(), QStringLiteral("unknown"));

    ZqPanoramaElementControlPoint control;
    control.id = QStringLiteral("keep");
    control.fromJson(QJsonObject());
    QCOMPARE(control.id, QStringLiteral("keep"));
}

void TestPanoramaElements::tooltips()
{
    const auto texts = [](QFrame* frame) {
        QStringList list;
        for (QLabel* label : frame->findChildren<QLabel*>()) {
            if (!label->isHidden() || label->text().isEmpty())
                list << label->text();
        }
        delete frame;
        return list;
    };
    auto clip = QSharedPointer<ZqPanoramaElementClip>::create();
    clip->title = QStringLiteral("Tour");
    clip->length = 125;
    const QStringList clipRows = texts(clip->getTooltipWidget({}));
    QVERIFY(clipRows.contains(QStringLiteral("Tour")) && clipRows.contains(QStringLiteral("00:12.5")));
    clip->flyIn = true;
    QVERIFY(texts(clip->getTooltipWidget({})).contains(QStringLiteral("Fly In")));

    auto media = makeMedia(SoundItemAudio).staticCast<ZqPanoramaElementPinnedMedia>();
    media->mode = 0;
    const QStringList mediaRows = texts(media->getTooltipWidget({}));
    QVERIFY(mediaRows.contains(QStringLiteral("Mode:")));
    QVERIFY(!mediaRows.contains(QStringLiteral("Click Mode:")));

    auto map = QSharedPointer<ZqPanoramaElementMap>::create();
    map->mapType = FloorplanItemNone;
    QVERIFY(texts(map->getTooltipWidget({})).contains(QStringLiteral("Floor Plan")));

    auto patch = makePatch().staticCast<ZqPanoramaElementPatch>();
    patch->itemType = PatchItemImage;
    QVERIFY(texts(patch->getTooltipWidget({})).contains(QStringLiteral("sky$c.png")));
    QFrame* frame = makePolyHotspot()->getTooltipWidget({});
    QVERIFY(frame->windowFlags().testFlag(Qt::ToolTip));
    QVERIFY(!frame->parent());
    delete frame;
}

VISTREL_TEST_MAIN(TestPanoramaElements)
#include "tst_panoramaelements.moc"
