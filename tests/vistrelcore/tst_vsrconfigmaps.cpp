#include "vistreltest.h"

#include "config/keywords/vsrconfigmaps.h"

#include <QTranslator>

#include <climits>
#include <functional>

namespace {

// Every table seen as text keyed by text, so that one data-driven test walks them all.
using TextTable = QMap<QString, QString>;

struct TableView
{
    std::function<TextTable()> content;
    // Reverse lookup on the table itself; empty for tables keyed by text.
    std::function<int(const QString&, int)> lookup;
    bool translated = false;
};

template <typename Key, typename Text>
TableView view(const QMap<Key, Text>& table, bool translated)
{
    TableView v;
    v.translated = translated;
    v.content = [&table] {
        TextTable out;
        for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
            QString key;
            if constexpr (std::is_same_v<Key, QString>)
                key = it.key();
            else
                key = QString::number(int(it.key()));
            if constexpr (std::is_same_v<Text, QByteArray>)
                out.insert(key, QString::fromUtf8(it.value()));
            else
                out.insert(key, it.value());
        }
        return out;
    };
    if constexpr (!std::is_same_v<Key, QString>) {
        v.lookup = [&table](const QString& text, int defaultValue) {
            if constexpr (std::is_same_v<Text, QByteArray>)
                return int(vsrValue(table, text.toUtf8(), Key(defaultValue)));
            else
                return int(vsrValue(table, text, Key(defaultValue)));
        };
    }
    return v;
}

TableView thumbnailNames()
{
    TableView v;
    v.translated = true;
    v.content = [] {
        TextTable out;
        for (int type = -2; type <= 40; ++type) {
            const QString name = getThumbnailString(ThumbnailType(type));
            if (!name.isEmpty())
                out.insert(QString::number(type), name);
        }
        return out;
    };
    return v;
}

#define KEYWORDS(table) {QStringLiteral(#table), view(table, false)}
#define LABELS(table) {QStringLiteral(#table), view(table, true)}

const QHash<QString, TableView>& tables()
{
    static const QHash<QString, TableView> all = {
        KEYWORDS(inputTypeMap),
        KEYWORDS(inputModelTypeMap),
        LABELS(inputModelTypeName),
        KEYWORDS(panoTypeMap),
        KEYWORDS(videoEndActionMap),
        KEYWORDS(projectionMap),
        LABELS(projectionName),
        KEYWORDS(vrHandTrackingMap),
        LABELS(vrHandTrackingName),
        KEYWORDS(cameraModeMap),
        LABELS(cameraModeName),
        KEYWORDS(videoQualityMap),
        LABELS(videoQualityName),
        KEYWORDS(outputProfileMap),
        KEYWORDS(fovModeMap),
        LABELS(fovModeName),
        KEYWORDS(fovMinUnitMap),
        LABELS(fovMinUnitName),
        KEYWORDS(patchItemTypeMap),
        LABELS(patchItemTypeName),
        KEYWORDS(patchMaskTypeMap),
        LABELS(patchMaskTypeName),
        KEYWORDS(floorplanItemTypeMap),
        KEYWORDS(hotspotItemTypeMap),
        LABELS(hotspotItemTypeName),
        KEYWORDS(hotspotItemTargetTypeMap),
        LABELS(hotspotItemTargetTypeName),
        KEYWORDS(hotspotLinkTypeMap),
        KEYWORDS(hotspotLinkTypeTemplateName),
        LABELS(hotspotLinkTypeName),
        KEYWORDS(hotspotLinkSubTypeMap),
        KEYWORDS(soundItemTypeMap),
        LABELS(soundItemTypeName),
        LABELS(soundTypeName),
        KEYWORDS(clickModeMap),
        LABELS(clickModeName),
        KEYWORDS(popBackModeMap),
        LABELS(popBackModeName),
        KEYWORDS(polygonModeMap),
        LABELS(polygonModeName),
        KEYWORDS(lensflareTypeMap),
        LABELS(lensflareTypeName),
        KEYWORDS(transitionTypeMap),
        LABELS(transitionTypeName),
        KEYWORDS(transitionEffectsMap),
        LABELS(transitionEffectsName),
        KEYWORDS(transitionDelayMap),
        LABELS(transitionDelayName),
        KEYWORDS(keyframePropertyMap),
        LABELS(keyframePropertyName),
        KEYWORDS(keyframeTypeMap),
        LABELS(keyframeTypeName),
        KEYWORDS(animationTypeMap),
        LABELS(animationTypeName),
        KEYWORDS(mapProviderMap),
        LABELS(mapProviderName),
        KEYWORDS(mapStyleMap),
        KEYWORDS(mapStyleName),
        KEYWORDS(googleMapStyleMap),
        KEYWORDS(googleMapStyleName),
        LABELS(defaultMapTitles),
        KEYWORDS(placeholderMap),
        LABELS(placeholderNameMap),
        LABELS(autoTagName),
        LABELS(userDataFieldName),
        {QStringLiteral("getThumbnailString"), thumbnailNames()},
    };
    return all;
}

TextTable parsePairs(const QStringList& pairs)
{
    TextTable out;
    for (const QString& pair : pairs) {
        const qsizetype split = pair.indexOf(QLatin1Char('='));
        out.insert(pair.left(split), pair.mid(split + 1));
    }
    return out;
}

// Marks every text with the context it was asked for in; a disambiguation or a
// plural number shows up in the mark too, as the tables must pass neither.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        QString mark = QString::fromUtf8(context);
        if (disambiguation || n != -1)
            mark += QStringLiteral("|extra");
        return QStringLiteral("[%1]%2").arg(mark, QString::fromUtf8(sourceText));
    }
};

// Installs the translator and refills the tables for the lifetime of the scope.
class TranslatedTables
{
public:
    TranslatedTables()
    {
        QCoreApplication::installTranslator(&m_translator);
        initVsrConfigMaps();
    }
    ~TranslatedTables()
    {
        QCoreApplication::removeTranslator(&m_translator);
        initVsrConfigMaps();
    }

private:
    MarkingTranslator m_translator;
};

constexpr int kMissing = 12345;

} // namespace

class TestVsrConfigMaps : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initVsrConfigMaps(); }

    // Whole content of every keyword table; each keyword leads back to its
    // value, and only the exact text does.
    void keywordTables_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("inputTypeMap") << QStringLiteral("inputTypeMap")
            << QStringList{"0=unknown", "1=auto", "2=equirectangular", "3=quicktime", "4=cylindrical", "5=flat",
                           "6=cubefaces", "7=strip", "8=stripvr", "9=cross", "10=tee",
                           "11=vr180", "12=equirectangularpartial"};
        QTest::newRow("inputModelTypeMap") << QStringLiteral("inputModelTypeMap")
            << QStringList{"0=unknown", "1=auto", "2=glb", "3=splat", "4=3dtiles"};
        QTest::newRow("projectionMap") << QStringLiteral("projectionMap")
            << QStringList{"-1=keep", "0=unknown", "1=equi", "2=cube", "3=cubevstrip", "4=rectilinear",
                           "5=mirrorball", "6=ortho", "7=angular", "8=cylinder", "9=stereo",
                           "10=flat", "11=mercator", "12=fisheye", "13=cubemap", "14=video3x2",
                           "15=vr180", "16=vr180stereo", "17=equistereo"};
        QTest::newRow("vrHandTrackingMap") << QStringLiteral("vrHandTrackingMap")
            << QStringList{"0=none", "1=nohands", "2=simple", "3=realistic"};
        QTest::newRow("cameraModeMap") << QStringLiteral("cameraModeMap")
            << QStringList{"-1=keep", "0=panorama", "1=walk", "2=fly", "16=orbit", "17=flyover"};
        QTest::newRow("fovModeMap") << QStringLiteral("fovModeMap")
            << QStringList{"0=vertical", "1=horizontal", "2=diagonal", "3=nax"};
        QTest::newRow("patchItemTypeMap") << QStringLiteral("patchItemTypeMap")
            << QStringList{"0=image", "1=mirrorball", "2=sphere", "3=angular", "4=blursquare", "5=blurcircle",
                           "6=blurnadir"};
        QTest::newRow("soundItemTypeMap") << QStringLiteral("soundItemTypeMap")
            << QStringList{"0=audio", "1=video", "2=image", "3=webelement", "4=unknown"};
        QTest::newRow("clickModeMap") << QStringLiteral("clickModeMap")
            << QStringList{"0=none", "1=popout", "2=playstop", "4=popoutnormal", "5=popoutmax", "6=popouthor",
                           "7=popoutvert"};
        QTest::newRow("polygonModeMap") << QStringLiteral("polygonModeMap")
            << QStringList{"-1=disabled", "0=hidden", "1=visible", "2=showone", "3=showall", "4=showid",
                           "5=hideid", "6=toggleid"};
        QTest::newRow("lensflareTypeMap") << QStringLiteral("lensflareTypeMap")
            << QStringList{"0=nolensflare", "1=simplelensflare", "2=colorfullensflare", "3=brightsun",
                           "4=warmsun", "5=coolsun", "6=goldenspotlight", "7=bluespotlight",
                           "8=redspotlight", "9=genericlensflare1", "10=genericlensflare2",
                           "11=genericlensflare3"};
        QTest::newRow("transitionTypeMap") << QStringLiteral("transitionTypeMap")
            << QStringList{"0=cut", "1=crossdissolve", "2=diptocolor", "3=irisround", "4=irisrectangular",
                           "5=wipeleftright", "6=wiperightleft", "7=wipetopbottom",
                           "8=wipebottomtop", "9=wiperandom", "10=irisroundcenter",
                           "11=irisrectangularcenter", "12=mesh", "13=model"};
        QTest::newRow("transitionEffectsMap") << QStringLiteral("transitionEffectsMap")
            << QStringList{"0=0", "1=1", "2=2", "3=3", "4=4", "5=5", "6=6", "7=7"};
        QTest::newRow("keyframePropertyMap") << QStringLiteral("keyframePropertyMap")
            << QStringList{"-1=unknown", "0=pan", "1=tilt", "2=fov", "3=projection", "4=additional",
                           "5=variablevalue", "6=hotspotpan", "7=hotspottilt"};
        QTest::newRow("mapProviderMap") << QStringLiteral("mapProviderMap")
            << QStringList{"0=default", "1=googlemap", "2=openstreetmap", "3=mapquest", "4=arcgis", "5=mapbox",
                           "6=googlecustomstyle", "99=custom"};
        QTest::newRow("hotspotLinkTypeMap") << QStringLiteral("hotspotLinkTypeMap")
            << QStringList{"0=unknown", "1=url", "2=node", "3=detail", "4=image", "5=info", "6=video", "7=pdf",
                           "8=proxy"};
        QTest::newRow("hotspotLinkTypeTemplateName") << QStringLiteral("hotspotLinkTypeTemplateName")
            << QStringList{"0=", "1=ht_url", "2=ht_node", "3=ht_detail", "4=ht_image", "5=ht_info",
                           "6=ht_video", "7=ht_pdf"};
        QTest::newRow("mapStyleMap") << QStringLiteral("mapStyleMap")
            << QStringList{"0=streets", "1=outdoors", "2=satellite", "3=hybrid"};
        QTest::newRow("mapStyleName") << QStringLiteral("mapStyleName")
            << QStringList{"0=Streets", "1=Terrain", "2=Satellite", "3=Hybrid"};
        QTest::newRow("googleMapStyleMap") << QStringLiteral("googleMapStyleMap")
            << QStringList{"0=roadmap", "1=terrain", "2=satellite", "3=hybrid"};
        QTest::newRow("googleMapStyleName") << QStringLiteral("googleMapStyleName")
            << QStringList{"0=Map", "1=Terrain", "2=Satellite", "3=Hybrid"};
        QTest::newRow("panoTypeMap") << QStringLiteral("panoTypeMap")
            << QStringList{"0=unknown", "1=equirectangular", "2=cubic", "3=cylindrical", "4=flat", "5=vr180"};
        QTest::newRow("videoEndActionMap") << QStringLiteral("videoEndActionMap")
            << QStringList{"0=loop", "1=stop", "2=exit", "100=opennode"};
        QTest::newRow("videoQualityMap") << QStringLiteral("videoQualityMap")
            << QStringList{"0=normal", "1=high", "2=lossless"};
        QTest::newRow("outputProfileMap") << QStringLiteral("outputProfileMap")
            << QStringList{"0=srgb", "1=p3", "-1=keep"};
        QTest::newRow("fovMinUnitMap") << QStringLiteral("fovMinUnitMap")
            << QStringList{"0=degrees", "1=pixels"};
        QTest::newRow("patchMaskTypeMap") << QStringLiteral("patchMaskTypeMap")
            << QStringList{"0=none", "1=rect", "2=circle"};
        QTest::newRow("floorplanItemTypeMap") << QStringLiteral("floorplanItemTypeMap")
            << QStringList{"1=file", "2=web"};
        QTest::newRow("hotspotItemTypeMap") << QStringLiteral("hotspotItemTypeMap")
            << QStringList{"0=area", "1=point", "2=poly"};
        QTest::newRow("hotspotItemTargetTypeMap") << QStringLiteral("hotspotItemTargetTypeMap")
            << QStringList{"0=url", "1=panorama"};
        QTest::newRow("hotspotLinkSubTypeMap") << QStringLiteral("hotspotLinkSubTypeMap")
            << QStringList{"0=unknown", "1=videofile", "2=videourl", "3=videovimeo", "4=videoyoutube"};
        QTest::newRow("popBackModeMap") << QStringLiteral("popBackModeMap")
            << QStringList{"0=stop", "1=keepplaying", "2=keepplayingmuted"};
        QTest::newRow("transitionDelayMap") << QStringLiteral("transitionDelayMap")
            << QStringList{"0=none", "1=previewtrack", "2=videopano"};
        QTest::newRow("keyframeTypeMap") << QStringLiteral("keyframeTypeMap")
            << QStringList{"0=linear", "1=bezier", "2=continuousbezier", "3=hold"};
        QTest::newRow("animationTypeMap") << QStringLiteral("animationTypeMap")
            << QStringList{"0=keyframe", "1=simple"};
        QTest::newRow("placeholderMap") << QStringLiteral("placeholderMap")
            << QStringList{"0=b", "1=t", "2=B", "3=T", "4=p", "5=ap", "6=an", "7=at", "8=af", "9=ahf", "10=avf",
                           "11=adf", "12=ar", "13=ao", "14=hs", "15=hd", "16=hu", "17=ht",
                           "18=hap", "19=hat", "20=hDm", "21=hDk", "22=hDf", "23=hDmi", "24=hDy",
                           "25=hc", "26=hid", "27=hSid", "28=ut", "29=ud", "30=ua", "31=ue",
                           "32=ur", "33=uc", "34=us", "35=ui", "36=uo", "37=lat", "38=lng",
                           "39=alt", "40=altf", "41=hdg", "42=svl", "43=upt", "44=upd", "45=upa",
                           "46=upe", "47=upc", "48=ups", "49=upi", "50=upo", "51=unode",
                           "52=ucnode", "53=node", "54=un", "55=next", "56=prev", "57=back",
                           "58=start", "59=ctag", "60=ctitle", "61=cnodecount", "62=cdesc"};    }

    void keywordTables()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, expected);
        const TableView view = tables().value(table);
        QVERIFY(view.content && view.lookup);
        const TextTable want = parsePairs(expected);
        QCOMPARE(view.content(), want);

        for (auto it = want.constBegin(); it != want.constEnd(); ++it) {
            const QString& keyword = it.value();
            QCOMPARE(view.lookup(keyword, kMissing), it.key().toInt());
            if (keyword.isEmpty())
                continue;
            QCOMPARE(view.lookup(QLatin1Char(' ') + keyword, kMissing), kMissing);
            QCOMPARE(view.lookup(keyword + QLatin1Char('\n'), kMissing), kMissing);
            const QString upper = keyword.toUpper();
            if (upper != keyword && !want.values().contains(upper))
                QCOMPARE(view.lookup(upper, kMissing), kMissing);
        }
        QCOMPARE(view.lookup(QStringLiteral("nosuchkeyword"), kMissing), kMissing);
    }

    // English source texts when no translator is installed; the translation in
    // the table's own context once one is and the tables are filled again.
    void labelTables_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("inputModelTypeName") << QStringLiteral("inputModelTypeName")
            << QStringLiteral("Input Model Type")
            << QStringList{"0=Unknown", "1=Auto", "2=3D Mesh (glTF/GLB)", "3=Gaussian Splat", "4=3D Tiles"};
        QTest::newRow("projectionName") << QStringLiteral("projectionName")
            << QStringLiteral("Projection")
            << QStringList{"-1=Keep Current", "0=Unknown", "1=Equirectangular", "2=Cube Faces",
                           "3=Cube Faces Vertical Strip", "4=Rectilinear", "5=Mirror Ball",
                           "6=Orthographic", "7=Angular Map", "8=Cylinder", "9=Stereographic",
                           "10=Flat", "11=Mercator", "12=Fisheye", "13=Cube Map", "14=Video 3x2",
                           "15=VR180", "16=VR180 stereo", "17=Equirectangular Stereo"};
        QTest::newRow("vrHandTrackingName") << QStringLiteral("vrHandTrackingName")
            << QStringLiteral("VR Hand Tracking")
            << QStringList{"0=None", "1=No Hands", "2=Simple Hands", "3=Realistic Hands"};
        QTest::newRow("cameraModeName") << QStringLiteral("cameraModeName")
            << QStringLiteral("CameraMode")
            << QStringList{"-1=Keep Current", "0=Panorama", "1=Walk", "2=Fly", "16=Orbit", "17=Fly Over"};
        QTest::newRow("fovModeName") << QStringLiteral("fovModeName")
            << QStringLiteral("fovMode")
            << QStringList{"0=Vertical", "1=Horizontal", "2=Diagonal", "3=Max"};
        QTest::newRow("patchItemTypeName") << QStringLiteral("patchItemTypeName")
            << QStringLiteral("PatchItemType")
            << QStringList{"0=Image", "1=Mirror Ball", "2=Sphere", "3=Angular Map", "4=Blurred Square",
                           "5=Blurred Circle", "6=Blurred Cover"};
        QTest::newRow("soundItemTypeName") << QStringLiteral("soundItemTypeName")
            << QStringLiteral("SoundItemType")
            << QStringList{"0=Audio", "1=Video", "2=Image", "3=Web Element", "4=Unknown"};
        QTest::newRow("clickModeName") << QStringLiteral("clickModeName")
            << QStringLiteral("ClickMode")
            << QStringList{"0=None", "1=Pop Out Fit", "2=Play/Pause", "4=Pop Out Original", "5=Pop Out Max",
                           "6=Pop Out Horizontal", "7=Pop Out Vertical"};
        QTest::newRow("polygonModeName") << QStringLiteral("polygonModeName")
            << QStringLiteral("PolygonViewMode")
            << QStringList{"-1=Disabled", "0=Always Hidden", "1=Always Visible", "2=Show Current", "3=Show All",
                           "4=Show One", "5=Hide One", "6=Toggle One"};
        QTest::newRow("lensflareTypeName") << QStringLiteral("lensflareTypeName")
            << QStringLiteral("LensflareType")
            << QStringList{"0=No Lens Flare", "1=Simple Lens Flare", "2=Colorful Lens Flare", "3=Bright Sun",
                           "4=Warm Sun", "5=Cool Sun", "6=Golden Spotlight", "7=Blue Spotlight",
                           "8=Red Spotlight", "9=Generic Lens Flare 1",
                           "10=Generic Lens Flare 2", "11=Generic Lens Flare 3"};
        QTest::newRow("transitionTypeName") << QStringLiteral("transitionTypeName")
            << QStringLiteral("transition")
            << QStringList{"0=Cut", "1=Cross Dissolve", "2=Dip to Color", "3=Iris Round from Click Position",
                           "4=Iris Rectangular from Click Position", "5=Wipe from Left",
                           "6=Wipe from Right", "7=Wipe from Top", "8=Wipe from Bottom",
                           "9=Wipe Random", "10=Iris Round from Center",
                           "11=Iris Rectangular from Center", "12=Morph", "13=Model"};
        QTest::newRow("transitionEffectsName") << QStringLiteral("transitionEffectsName")
            << QStringLiteral("transitionEffects")
            << QStringList{"0=None", "2=Zoom In", "3=Zoom Out", "4=Fly In", "5=Fly Out", "6=Zoom In to Center",
                           "7=Zoom In to Pan"};
        QTest::newRow("keyframePropertyName") << QStringLiteral("keyframePropertyName")
            << QStringLiteral("KeyframeProperty")
            << QStringList{"-1=Unknown", "0=Pan", "1=Tilt", "2=FoV", "3=Projection", "4=Additional",
                           "5=Variable Value", "6=Hotspot Pan", "7=Hotspot Tilt"};
        QTest::newRow("mapProviderName") << QStringLiteral("mapProviderName")
            << QStringLiteral("MapProvider")
            << QStringList{"0=Default", "1=Google Maps", "2=OpenStreetMap", "3=MapQuest", "4=ArcGIS",
                           "5=Mapbox", "6=Google Custom Style Map", "99=Custom"};
        QTest::newRow("hotspotLinkTypeName") << QStringLiteral("hotspotLinkTypeName")
            << QStringLiteral("HotspotLinkType")
            << QStringList{"0=Unknown", "1=URL", "2=Tour Node", "3=Detail", "4=Image", "5=Info", "6=Video",
                           "7=PDF", "8=Skin Proxy"};
        QTest::newRow("videoQualityName") << QStringLiteral("videoQualityName")
            << QStringLiteral("videoquality")
            << QStringList{"0=Normal", "1=High", "2=Lossless"};
        QTest::newRow("fovMinUnitName") << QStringLiteral("fovMinUnitName")
            << QStringLiteral("FovMinUnit")
            << QStringList{"0=Degrees", "1=Pixels"};
        QTest::newRow("patchMaskTypeName") << QStringLiteral("patchMaskTypeName")
            << QStringLiteral("PatchMaskType")
            << QStringList{"0=None", "1=Rectangle", "2=Circle"};
        QTest::newRow("hotspotItemTypeName") << QStringLiteral("hotspotItemTypeName")
            << QStringLiteral("HotspotItemType")
            << QStringList{"0=Area", "1=Point", "2=Poly"};
        QTest::newRow("hotspotItemTargetTypeName") << QStringLiteral("hotspotItemTargetTypeName")
            << QStringLiteral("HotspotItemTargetType")
            << QStringList{"0=URL", "1=Panorama"};
        QTest::newRow("popBackModeName") << QStringLiteral("popBackModeName")
            << QStringLiteral("PopBackMode")
            << QStringList{"0=Stop", "1=Keep playing", "2=Keep playing muted"};
        QTest::newRow("transitionDelayName") << QStringLiteral("transitionDelayName")
            << QStringLiteral("transitionDelay")
            << QStringList{"0=Do Not Wait", "1=Wait for Preview Track", "2=Wait for Video Panorama"};
        QTest::newRow("keyframeTypeName") << QStringLiteral("keyframeTypeName")
            << QStringLiteral("KeyframeType")
            << QStringList{"0=Linear", "1=Bezier", "2=Continuous Bezier", "3=Hold"};
        QTest::newRow("animationTypeName") << QStringLiteral("animationTypeName")
            << QStringLiteral("AnimationType")
            << QStringList{"0=Keyframe", "1=Simple"};
        QTest::newRow("soundTypeName") << QStringLiteral("soundTypeName")
            << QStringLiteral("SoundType")
            << QStringList{"1=Static", "2=Surround", "3=Directional Rectangular", "4=Effect Rectangular",
                           "5=Directional Circular", "6=Effect Circular"};
        QTest::newRow("defaultMapTitles") << QStringLiteral("defaultMapTitles")
            << QStringLiteral("Default Map")
            << QStringList{"World Map=World Map", "World Map Topo=World Map Topo",
                           "World Map Satellite=World Map Satellite",
                           "World Map Hybrid=World Map Hybrid"};
        QTest::newRow("autoTagName") << QStringLiteral("autoTagName")
            << QStringLiteral("AutoTag")
            << QStringList{"#noTitle=No Title", "#duplTitle=Duplicate Title", "#noInputImage=No Input Image",
                           "#noInLinks=No Incoming", "#noOutLinks=No Outgoing", "#hasGps=GPS",
                           "#hasInputVideo=Input Video", "#hasSounds=Sounds",
                           "#hasImages=Pinned Images", "#hasVideos=Pinned Videos",
                           "#hasPatches=Patches", "#hasPointHS=Point Hotspots",
                           "#hasPolyHS=Polygon Hotspots", "#panoEqui=Equirectangular",
                           "#panoCubic=Cube Faces", "#panoCyl=Cylinder", "#panoFlat=Flat",
                           "#panoVR180=VR180", "#streetviewLink=Street View Link",
                           "#streetviewUploaded=Street View Uploaded", "#animation=Animation",
                           "#3dModel=3D Model", "#3dMesh=3D Mesh", "#3dSplat=Gaussian Splat",
                           "#has3dCamera=3D Camera"};
        QTest::newRow("userDataFieldName") << QStringLiteral("userDataFieldName")
            << QStringLiteral("User Data Field")
            << QStringList{"0=User Data Title", "1=User Data Description", "2=User Data Author",
                           "3=User Data Date && Time", "4=User Data Copyright",
                           "5=User Data Source", "6=User Data Information",
                           "7=User Data Comment", "8=User Data Latitude",
                           "9=User Data Longitude", "10=User Data Latitude/Longitude",
                           "11=User Data Altitude", "14=User Data Custom Node ID",
                           "15=User Data Capture Date && Time"};
        QTest::newRow("placeholderNameMap") << QStringLiteral("placeholderNameMap")
            << QStringLiteral("Placeholder")
            << QStringList{"b=bytes loaded", "t=bytes total", "B=kilo bytes loaded", "T=kilo bytes total",
                           "p=percentage loaded", "ap=current pan angle",
                           "an=current pan angle with north", "at=current tilt angle",
                           "af=current field of view", "ahf=current horizontal field of view",
                           "avf=current vertical field of view",
                           "adf=current diagonal field of view", "ar=current roll",
                           "ao=current projection", "hs=hotspot title", "hd=hotspot description",
                           "hu=hotspot URL", "ht=hotspot target", "hap=hotspot pan",
                           "hat=hotspot tilt", "hDm=hotspot distance meters",
                           "hDk=hotspot distance kilometers", "hDf=hotspot distance feet",
                           "hDmi=hotspot distance miles", "hDy=hotspot distance yards",
                           "hc=hotspot custom image url", "hid=hotspot id",
                           "hSid=hotspot skin id", "r=player base path", "ut=user data title",
                           "ud=user data description", "ua=user data author",
                           "ue=user data date/time", "ur=user data capture date/time",
                           "uc=user data copyright", "us=user data source",
                           "ui=user data information", "uo=user data comment",
                           "lat=user data latitude", "lng=user data longitude",
                           "alt=user data altitude meters", "altf=user data altitude feet",
                           "hdg=user data heading", "svl=street view link",
                           "upt=user data project title", "upd=user data project description",
                           "upa=user data project author", "upe=user data project date/time",
                           "upc=user data project copyright", "ups=user data project source",
                           "upi=user data project information", "upo=user data project comment",
                           "unode=node id", "ucnode=custom node id", "node=node id",
                           "un=custom node id", "next=next node id", "prev=previous node id",
                           "back=history back node id", "start=start node id",
                           "ctag=cloner tag/id", "ctitle=cloner title",
                           "cnodecount=cloner node count", "cdesc=cloner description"};
        QTest::newRow("getThumbnailString") << QStringLiteral("getThumbnailString")
            << QStringLiteral("ThumbnailType")
            << QStringList{"0=Unknown", "1=Angular Map", "2=Fisheye", "3=Stereographic", "4=Sphere",
                           "5=Mirror Ball", "6=Rectilinear (default view)", "7=Equirectangular",
                           "8=Horizontal Cross", "9=Vertical Cross", "10=Horizontal Strip",
                           "11=Vertical Strip", "12=3x2 (video)", "13=3x2 (no overlap)",
                           "14=Horizontal Tee", "15=Vertical Tee", "16=Cylinder", "17=Flat",
                           "18=Mercator", "19=Cube Faces", "20=QuickTime", "21=Horizontal Strip (VR)",
                           "22=Stereo Equirectangular (Top/Bottom)", "23=Stereo Horizontal Strip",
                           "24=Stereo Vertical Strip", "25=Stereo Horizontal Strip (VR)", "26=VR 180",
                           "27=VR 180 Stereo"};    }

    void labelTables()
    {
        QFETCH(QString, table);
        QFETCH(QString, context);
        QFETCH(QStringList, expected);
        const TableView view = tables().value(table);
        QVERIFY(view.content);
        QVERIFY(view.translated);
        const TextTable sources = parsePairs(expected);
        QCOMPARE(view.content(), sources);

        TextTable marked;
        for (auto it = sources.constBegin(); it != sources.constEnd(); ++it)
            marked.insert(it.key(), QStringLiteral("[%1]%2").arg(context, it.value()));
        TextTable translated;
        {
            TranslatedTables language;
            translated = view.content();
        }
        QCOMPARE(translated, marked);
        QCOMPARE(view.content(), sources);
    }

    // Keywords, template names and the fixed map style names are the same in
    // every language.
    void keywordsIgnoreLanguage()
    {
        QHash<QString, TextTable> before;
        for (auto it = tables().constBegin(); it != tables().constEnd(); ++it) {
            if (!it.value().translated)
                before.insert(it.key(), it.value().content());
        }
        QVERIFY(before.size() > 30);
        TranslatedTables language;
        for (auto it = before.constBegin(); it != before.constEnd(); ++it)
            QCOMPARE(tables().value(it.key()).content(), it.value());
    }

    void reverseLookupEdges_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("nax") << "fovModeMap" << "nax" << 3;
        QTest::newRow("max") << "fovModeMap" << "max" << kMissing;
        QTest::newRow("Max") << "fovModeMap" << "Max" << kMissing;
        QTest::newRow("capital") << "inputTypeMap" << "Equirectangular" << kMissing;
        QTest::newRow("leading blank") << "inputTypeMap" << " equirectangular" << kMissing;
        QTest::newRow("empty") << "inputTypeMap" << "" << kMissing;
        QTest::newRow("number of a gap") << "clickModeMap" << "3" << kMissing;
        QTest::newRow("digit keyword") << "transitionEffectsMap" << "1" << 1;
        QTest::newRow("negative value") << "keyframePropertyMap" << "unknown" << -1;
        QTest::newRow("disabled") << "polygonModeMap" << "disabled" << -1;
        QTest::newRow("after a gap") << "mapProviderMap" << "custom" << 99;
        QTest::newRow("empty keyword entry") << "hotspotLinkTypeTemplateName" << "" << 0;
        QTest::newRow("gap has no keyword") << "videoEndActionMap" << "" << kMissing;
        QTest::newRow("case of codes") << "placeholderMap" << "B" << 2;
    }

    void reverseLookupEdges()
    {
        QFETCH(QString, table);
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(tables().value(table).lookup(text, kMissing), expected);
    }

    void keywordOfMissingValue()
    {
        QCOMPARE(vsrKeyword(videoEndActionMap, VideoEndOpenNode), QStringLiteral("opennode"));
        QVERIFY(vsrKeyword(videoEndActionMap, VideoEndAction(3)).isEmpty());
        QVERIFY(vsrKeyword(floorplanItemTypeMap, FloorplanItemNone).isEmpty());
        QVERIFY(vsrKeyword(cameraModeName, CameraMode3D(3)).isEmpty());
        QVERIFY(vsrKeyword(hotspotLinkTypeTemplateName, HotspotLinkProxy).isEmpty());
        QVERIFY(vsrKeyword(soundTypeName, 0).isEmpty());
        QVERIFY(vsrKeyword(userDataFieldName, UserDataField(12)).isEmpty());
        QCOMPARE(vsrKeyword(inputTypeMap, InputType(99), QStringLiteral("auto")), QStringLiteral("auto"));
        QCOMPARE(vsrKeyword(inputTypeMap, InputTypeTee, QStringLiteral("auto")), QStringLiteral("tee"));
        QCOMPARE(vsrKeyword(clickModeMap, ClickMode(3), QByteArray("none")), QByteArray("none"));
    }

    void parseCameraMode3d_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("over, blanks, capital") << " Over " << int(CameraModeFlyOver);
        QTest::newRow("FLYOVER") << "FLYOVER" << int(CameraModeFlyOver);
        QTest::newRow("Orbit") << "Orbit" << int(CameraModeOrbit);
        QTest::newRow("keep") << "keep" << int(CameraModeKeep);
        QTest::newRow("tab and newline") << "\tfly\n" << int(CameraModeFly);
        QTest::newRow("empty") << "" << int(CameraModeWalk);
        QTest::newRow("ends in over") << "takeover" << int(CameraModeWalk);
        QTest::newRow("inner blank") << "fly over" << int(CameraModeWalk);
    }

    void parseCameraMode3d()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(int(::parseCameraMode3d(text.toUtf8(), CameraModeWalk)), expected);
        QCOMPARE(int(::parseCameraMode3d(text, CameraModeWalk)), expected);
    }

    void cubeFaceSequences()
    {
        const QList<QStringList> expected = {
            {"_0", "_1", "_2", "_3", "_4", "_5"},          {"_1", "_2", "_3", "_4", "_5", "_6"},
            {"00", "01", "02", "03", "04", "05"},          {"11", "22", "33", "44", "55", "66"},
            {"front", "right", "back", "left", "top", "bottom"},
            {"front", "right", "back", "left", "up", "down"}, {"f", "r", "b", "l", "u", "d"},
            {"ft", "rt", "bk", "lf", "up", "dn"}};
        QCOMPARE(::cubeFaceSequences, expected);
        // Stored settings name a scheme by its last face name.
        QSet<QString> last;
        for (const QStringList& sequence : std::as_const(::cubeFaceSequences))
            last.insert(sequence.last());
        QCOMPARE(last.size(), ::cubeFaceSequences.size());
    }

    // A language change fills the tables again; the ordered lists must not grow.
    void refillKeepsListsSingle()
    {
        initVsrConfigMaps();
        initVsrConfigMaps();
        QCOMPARE(::cubeFaceSequences.size(), 8);
        QCOMPARE(thumbTypes.size(), 28);
        QCOMPARE(hotspotsPlaceholderList.size(), 15);
        QCOMPARE(nodePlaceholderList.size(), 5);
        QCOMPARE(placeholderMap.size(), 63);
        QCOMPARE(placeholderNameMap.size(), 64);
        QCOMPARE(autoTagName.size(), 25);
    }

    void placeholderLists_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("loading") << loadingPlaceholderList << QStringList{"b", "t", "B", "T", "p"};
        QTest::newRow("position") << positionPlaceholderList << QStringList{"ap", "an", "at", "af", "ar", "ao"};
        QTest::newRow("hotspots") << hotspotsPlaceholderList
                                  << QStringList{"hs",  "hd",  "hu",  "ht", "hap", "hat",  "hDm", "hDk",
                                                 "hDf", "hDmi", "hDy", "hc", "hid", "hSid", "r"};
        QTest::newRow("userdata") << userdataPlaceholderList
                                  << QStringList{"ut",  "ud",  "ua",  "ue",   "ur",  "uc",  "us",    "ui", "uo",
                                                 "lat", "lng", "alt", "altf", "hdg", "svl", "unode", "ucnode"};
        QTest::newRow("project userdata") << projectUserdataPlaceholderList
                                          << QStringList{"upt", "upd", "upa", "upc", "upo"};
        QTest::newRow("node") << nodePlaceholderList << QStringList{"ucnode", "node", "next", "prev", "back"};
        QTest::newRow("table cloner") << tableClonerPlaceholderList
                                      << QStringList{"ctag", "ctitle", "cdesc", "cnodecount"};
        QTest::newRow("hotspots cloner") << hotspotsClonerPlaceholderList << QStringList{"ctag", "ctitle", "cdesc"};
        QTest::newRow("translations cloner") << translationsClonerPlaceholderList << QStringList{"ctag", "ctitle"};
        QTest::newRow("floorplans cloner") << floorplansClonerPlaceholderList << QStringList{"ctag", "ctitle"};
        QTest::newRow("states cloner") << statesClonerPlaceholderList << QStringList{};
    }

    // Menus label each entry from the code's label, so every listed code has one.
    void placeholderLists()
    {
        QFETCH(QStringList, list);
        QFETCH(QStringList, expected);
        QCOMPARE(list, expected);
        for (const QString& code : std::as_const(list))
            QVERIFY2(!vsrKeyword(placeholderNameMap, code).isEmpty(), qPrintable(code));
    }

    void autoTagOrder()
    {
        const QStringList tags = autoTagName.keys();
        QCOMPARE(tags.first(), QStringLiteral("#3dMesh"));
        QCOMPARE(tags.last(), QStringLiteral("#streetviewUploaded"));
        QCOMPARE(tags.at(5), QStringLiteral("#has3dCamera"));
    }

    void thumbTypesTable()
    {
        struct Row
        {
            int type;
            const char* name;
            int projection;
            int across;
            int down;
            double maxFov;
            bool stereo;
        };
        const Row expected[] = {
            {1, "angular", 7, 0, 0, -1, false},        {4, "ortho", 6, 0, 0, -1, false},
            {4, "sphere", 6, 0, 0, -1, false},         {5, "mirrorball", 5, 0, 0, -1, false},
            {2, "fisheye", 12, 0, 0, 360, false},      {3, "stereographic", 9, 0, 0, 359, false},
            {6, "rectilinear", 4, 0, 0, 179, false},   {6, "rectlinear", 4, 0, 0, 179, false},
            {7, "equirectangular", 1, 0, 0, -1, false}, {9, "vcross", 2, 3, 4, -1, false},
            {8, "hcross", 2, 4, 3, -1, false},         {11, "vstrip", 3, 1, 6, -1, false},
            {10, "hstrip", 2, 6, 1, -1, false},        {21, "stripvr", 2, 6, 1, -1, false},
            {12, "videostrip", 2, 3, 2, -1, false},    {13, "3x2strip", 2, 3, 2, -1, false},
            {15, "vtee", 2, 3, 4, -1, false},          {14, "htee", 2, 4, 3, -1, false},
            {16, "cylinder", 8, 0, 0, 360, false},     {18, "mercator", 11, 0, 0, -1, false},
            {18, "mecator", 11, 0, 0, -1, false},      {19, "cubeface", 2, 3, 2, -1, false},
            {22, "stereoequi", 17, 0, 0, -1, true},    {23, "stereohstrip", 2, 12, 1, -1, true},
            {24, nullptr, 2, 1, 12, -1, true},         {25, "stereostripvr", 2, 12, 1, -1, true},
            {26, "vr180", 15, 0, 0, -1, false},        {27, "stereovr180", 16, 0, 0, -1, true},
        };
        QCOMPARE(thumbTypes.size(), qsizetype(std::size(expected)));
        QSet<QString> names;
        for (qsizetype i = 0; i < thumbTypes.size(); ++i) {
            const ThumbnailProperty& p = thumbTypes.at(i);
            const Row& want = expected[i];
            const QByteArray where = "record " + QByteArray::number(i);
            QVERIFY2(p.type == want.type, where);
            if (want.name)
                QVERIFY2(p.name == QLatin1String(want.name), where);
            QVERIFY2(p.projection == want.projection, where);
            QVERIFY2(p.facesAcross == want.across && p.facesDown == want.down, where);
            QVERIFY2(p.maxFov == want.maxFov && p.stereo == want.stereo, where);
            names.insert(p.name);
        }
        // The stereo vertical strip has a lower-case keyword of its own.
        const QString stereoVStrip = thumbTypes.at(24).name;
        QVERIFY(!stereoVStrip.isEmpty());
        QCOMPARE(stereoVStrip, stereoVStrip.toLower());
        QCOMPARE(names.size(), thumbTypes.size());
    }

    void thumbLookups()
    {
        const ThumbnailProperty none = thumbProperties(ThumbQuickTime);
        QCOMPARE(none.type, ThumbUnknown);
        QCOMPARE(none.name, QStringLiteral("unknown"));
        QCOMPARE(none.facesAcross, 0);
        QCOMPARE(none.facesDown, 0);
        QCOMPARE(none.maxFov, -1.0);
        QVERIFY(!none.stereo);
        QVERIFY(!findThumbType(ThumbFlat));
        QVERIFY(!findThumbType(ThumbUnknown));

        // First record of a type wins.
        QCOMPARE(thumbProperties(ThumbSphere).name, QStringLiteral("ortho"));
        QCOMPARE(thumbProperties(ThumbRectilinear).name, QStringLiteral("rectilinear"));
        QCOMPARE(thumbProperties(ThumbMercator).name, QStringLiteral("mercator"));
        QVERIFY(thumbProperties(ThumbStereoVerticalStrip).stereo);

        QCOMPARE(thumbToProjection(ThumbVerticalStrip), ProjectionCubeVStrip);
        QCOMPARE(convertThumbnailTypeProjection(ThumbVerticalStrip), ProjectionCube);
        QCOMPARE(thumbToProjection(ThumbStereoEquirectangular), ProjectionEquiStereo);
        QCOMPARE(convertThumbnailTypeProjection(ThumbStereoEquirectangular), ProjectionUnknown);
        QCOMPARE(thumbToProjection(ThumbFlat), ProjectionUnknown);
        // The fixed table agrees with the records for the older types but one.
        for (int type = 1; type <= 21; ++type) {
            if (type == ThumbVerticalStrip || !findThumbType(ThumbnailType(type)))
                continue;
            QCOMPARE(convertThumbnailTypeProjection(ThumbnailType(type)), thumbToProjection(ThumbnailType(type)));
        }
        QCOMPARE(convertThumbnailTypeProjection(ThumbQuickTime), ProjectionUnknown);
        QCOMPARE(convertThumbnailTypeProjection(ThumbnailType(-1)), ProjectionUnknown);

        QVERIFY(getThumbnailString(ThumbnailType(28)).isEmpty());
        QVERIFY(getThumbnailString(ThumbnailType(-1)).isEmpty());
    }

    void thumbTypeFromKeyword_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << "" << 6;
        QTest::newRow("sphere") << "sphere" << 4;
        QTest::newRow("ortho") << "ortho" << 4;
        QTest::newRow("rectlinear") << "rectlinear" << 6;
        QTest::newRow("mecator") << "mecator" << 18;
        QTest::newRow("stereohstrip") << "stereohstrip" << 23;
        QTest::newRow("Ortho") << "Ortho" << 0;
        QTest::newRow("flat") << "flat" << 0;
        QTest::newRow("blank") << " " << 0;
    }

    void thumbTypeFromKeyword()
    {
        QFETCH(QString, keyword);
        QFETCH(int, expected);
        QCOMPARE(int(::thumbTypeFromKeyword(keyword)), expected);
    }

    // Every type with a record is written as a keyword that reads back as itself.
    void thumbKeywordRoundTrip()
    {
        int withRecord = 0;
        for (int type = -1; type <= 30; ++type) {
            const ThumbnailProperty* record = findThumbType(ThumbnailType(type));
            if (!record)
                continue;
            ++withRecord;
            QCOMPARE(int(::thumbTypeFromKeyword(record->name)), type);
        }
        QCOMPARE(withRecord, 25);
    }

    void thumbnailSizes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("tile");
        const int rows[][4] = {
            {-1, 0, 0, 0},          {0, 0, 0, 1001},        {1, 1001, 1001, 1001},  {2, 0, 0, 1001},
            {3, 0, 0, 1001},        {4, 1001, 1001, 1001},  {5, 1001, 1001, 1001},  {6, 0, 0, 1001},
            {7, 500, 2002, 1001},   {8, 750, 1334, 250},    {9, 1334, 750, 333},    {10, 166, 6006, 166},
            {11, 6006, 166, 1001},  {12, 666, 1501, 333},   {13, 666, 1501, 333},   {14, 750, 1334, 250},
            {15, 1334, 750, 333},   {16, 0, 0, 1001},       {17, 0, 0, 1001},       {18, 0, 0, 1001},
            {19, 1001, 1001, 1001}, {20, 0, 0, 1001},       {21, 166, 6006, 166},   {22, 1001, 1001, 1001},
            {23, 83, 12012, 83},    {24, 12012, 83, 1001},  {25, 83, 12012, 83},    {26, 500, 2002, 1001},
            {27, 1001, 1001, 1001}, {28, 0, 0, 0},          {100, 0, 0, 0},
        };
        for (const auto& row : rows)
            QTest::addRow("type %d", row[0]) << row[0] << 1001 << row[1] << row[2] << row[3];
        QTest::newRow("vcross 1000") << 9 << 1000 << 1333 << 750 << 333;
        QTest::newRow("3x2 1000") << 12 << 1000 << 666 << 1500 << 333;
        QTest::newRow("tile of 0") << 0 << 1000 << 0 << 0 << 1000;
    }

    void thumbnailSizes()
    {
        QFETCH(int, type);
        QFETCH(int, side);
        QFETCH(int, height);
        QFETCH(int, width);
        QFETCH(int, tile);
        QCOMPARE(getThumbnailHeight(ThumbnailType(type), side), height);
        QCOMPARE(getThumbnailWidth(ThumbnailType(type), side), width);
        QCOMPARE(getThumbnailTileWidth(ThumbnailType(type), side), tile);
    }

    // A side too large for the type's ratio gives the largest size, not a wrapped one.
    void thumbnailSizesSaturate()
    {
        QCOMPARE(getThumbnailHeight(ThumbStereoVerticalStrip, INT_MAX), INT_MAX);
        QCOMPARE(getThumbnailWidth(ThumbHorizontalStrip, INT_MAX / 2), INT_MAX);
        QCOMPARE(getThumbnailHeight(ThumbVerticalCross, INT_MAX), INT_MAX);
        QCOMPARE(getThumbnailHeight(ThumbHorizontalCross, INT_MAX), int((qint64(INT_MAX) * 3) / 4));
    }
};

VISTREL_TEST_MAIN(TestVsrConfigMaps)
#include "tst_vsrconfigmaps.moc"
