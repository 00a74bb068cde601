#include "config/keywords/vsrplaceholders.h"

#include "config/keywords/vsrconfigmaps_p.h"

QStringList projectUserdataPlaceholderList;
QStringList nodePlaceholderList;
QStringList tableClonerPlaceholderList;
QStringList floorplansClonerPlaceholderList;
QMap<QString, QString> autoTagName;
QMap<UserDataField, QString> userDataFieldName;

namespace {

// Marks the one code that the player knows without a Placeholder value.
constexpr int kNoPlaceholder = -1;

void fillPlaceholderTables()
{
    // The labels are keyed by code, so that "r" has one without a value.
    const VsrVocabularyRow<int> rows[] = {
        {PlaceholderBytesLoaded, "b", QT_TRANSLATE_NOOP("Placeholder", "bytes loaded")},
        {PlaceholderBytesTotal, "t", QT_TRANSLATE_NOOP("Placeholder", "bytes total")},
        {PlaceholderKiloBytesLoaded, "B", QT_TRANSLATE_NOOP("Placeholder", "kilo bytes loaded")},
        {PlaceholderKiloBytesTotal, "T", QT_TRANSLATE_NOOP("Placeholder", "kilo bytes total")},
        {PlaceholderPercentLoaded, "p", QT_TRANSLATE_NOOP("Placeholder", "percentage loaded")},
        {PlaceholderPan, "ap", QT_TRANSLATE_NOOP("Placeholder", "current pan angle")},
        {PlaceholderPanNorth, "an", QT_TRANSLATE_NOOP("Placeholder", "current pan angle with north")},
        {PlaceholderTilt, "at", QT_TRANSLATE_NOOP("Placeholder", "current tilt angle")},
        {PlaceholderFov, "af", QT_TRANSLATE_NOOP("Placeholder", "current field of view")},
        {PlaceholderHorizontalFov, "ahf", QT_TRANSLATE_NOOP("Placeholder", "current horizontal field of view")},
        {PlaceholderVerticalFov, "avf", QT_TRANSLATE_NOOP("Placeholder", "current vertical field of view")},
        {PlaceholderDiagonalFov, "adf", QT_TRANSLATE_NOOP("Placeholder", "current diagonal field of view")},
        {PlaceholderRoll, "ar", QT_TRANSLATE_NOOP("Placeholder", "current roll")},
        {PlaceholderProjection, "ao", QT_TRANSLATE_NOOP("Placeholder", "current projection")},
        {PlaceholderHotspotTitle, "hs", QT_TRANSLATE_NOOP("Placeholder", "hotspot title")},
        {PlaceholderHotspotDescription, "hd", QT_TRANSLATE_NOOP("Placeholder", "hotspot description")},
        {PlaceholderHotspotUrl, "hu", QT_TRANSLATE_NOOP("Placeholder", "hotspot URL")},
        {PlaceholderHotspotTarget, "ht", QT_TRANSLATE_NOOP("Placeholder", "hotspot target")},
        {PlaceholderHotspotPan, "hap", QT_TRANSLATE_NOOP("Placeholder", "hotspot pan")},
        {PlaceholderHotspotTilt, "hat", QT_TRANSLATE_NOOP("Placeholder", "hotspot tilt")},
        {PlaceholderHotspotDistanceMeters, "hDm", QT_TRANSLATE_NOOP("Placeholder", "hotspot distance meters")},
        {PlaceholderHotspotDistanceKilometers, "hDk", QT_TRANSLATE_NOOP("Placeholder", "hotspot distance kilometers")},
        {PlaceholderHotspotDistanceFeet, "hDf", QT_TRANSLATE_NOOP("Placeholder", "hotspot distance feet")},
        {PlaceholderHotspotDistanceMiles, "hDmi", QT_TRANSLATE_NOOP("Placeholder", "hotspot distance miles")},
        {PlaceholderHotspotDistanceYards, "hDy", QT_TRANSLATE_NOOP("Placeholder", "hotspot distance yards")},
        {PlaceholderHotspotCustomImage, "hc", QT_TRANSLATE_NOOP("Placeholder", "hotspot custom image url")},
        {PlaceholderHotspotId, "hid", QT_TRANSLATE_NOOP("Placeholder", "hotspot id")},
        {PlaceholderHotspotSkinId, "hSid", QT_TRANSLATE_NOOP("Placeholder", "hotspot skin id")},
        {kNoPlaceholder, "r", QT_TRANSLATE_NOOP("Placeholder", "player base path")},
        {PlaceholderUserTitle, "ut", QT_TRANSLATE_NOOP("Placeholder", "user data title")},
        {PlaceholderUserDescription, "ud", QT_TRANSLATE_NOOP("Placeholder", "user data description")},
        {PlaceholderUserAuthor, "ua", QT_TRANSLATE_NOOP("Placeholder", "user data author")},
        {PlaceholderUserDateTime, "ue", QT_TRANSLATE_NOOP("Placeholder", "user data date/time")},
        {PlaceholderUserCaptureDateTime, "ur", QT_TRANSLATE_NOOP("Placeholder", "user data capture date/time")},
        {PlaceholderUserCopyright, "uc", QT_TRANSLATE_NOOP("Placeholder", "user data copyright")},
        {PlaceholderUserSource, "us", QT_TRANSLATE_NOOP("Placeholder", "user data source")},
        {PlaceholderUserInformation, "ui", QT_TRANSLATE_NOOP("Placeholder", "user data information")},
        {PlaceholderUserComment, "uo", QT_TRANSLATE_NOOP("Placeholder", "user data comment")},
        {PlaceholderLatitude, "lat", QT_TRANSLATE_NOOP("Placeholder", "user data latitude")},
        {PlaceholderLongitude, "lng", QT_TRANSLATE_NOOP("Placeholder", "user data longitude")},
        {PlaceholderAltitudeMeters, "alt", QT_TRANSLATE_NOOP("Placeholder", "user data altitude meters")},
        {PlaceholderAltitudeFeet, "altf", QT_TRANSLATE_NOOP("Placeholder", "user data altitude feet")},
        {PlaceholderHeading, "hdg", QT_TRANSLATE_NOOP("Placeholder", "user data heading")},
        {PlaceholderStreetViewLink, "svl", QT_TRANSLATE_NOOP("Placeholder", "street view link")},
        {PlaceholderProjectTitle, "upt", QT_TRANSLATE_NOOP("Placeholder", "user data project title")},
        {PlaceholderProjectDescription, "upd", QT_TRANSLATE_NOOP("Placeholder", "user data project description")},
        {PlaceholderProjectAuthor, "upa", QT_TRANSLATE_NOOP("Placeholder", "user data project author")},
        {PlaceholderProjectDateTime, "upe", QT_TRANSLATE_NOOP("Placeholder", "user data project date/time")},
        {PlaceholderProjectCopyright, "upc", QT_TRANSLATE_NOOP("Placeholder", "user data project copyright")},
        {PlaceholderProjectSource, "ups", QT_TRANSLATE_NOOP("Placeholder", "user data project source")},
        {PlaceholderProjectInformation, "upi", QT_TRANSLATE_NOOP("Placeholder", "user data project information")},
        {PlaceholderProjectComment, "upo", QT_TRANSLATE_NOOP("Placeholder", "user data project comment")},
        {PlaceholderNodeId, "unode", QT_TRANSLATE_NOOP("Placeholder", "node id")},
        {PlaceholderCustomNodeId, "ucnode", QT_TRANSLATE_NOOP("Placeholder", "custom node id")},
        {PlaceholderNodeIdShort, "node", QT_TRANSLATE_NOOP("Placeholder", "node id")},
        {PlaceholderCustomNodeIdShort, "un", QT_TRANSLATE_NOOP("Placeholder", "custom node id")},
        {PlaceholderNextNode, "next", QT_TRANSLATE_NOOP("Placeholder", "next node id")},
        {PlaceholderPreviousNode, "prev", QT_TRANSLATE_NOOP("Placeholder", "previous node id")},
        {PlaceholderBackNode, "back", QT_TRANSLATE_NOOP("Placeholder", "history back node id")},
        {PlaceholderStartNode, "start", QT_TRANSLATE_NOOP("Placeholder", "start node id")},
        {PlaceholderClonerTag, "ctag", QT_TRANSLATE_NOOP("Placeholder", "cloner tag/id")},
        {PlaceholderClonerTitle, "ctitle", QT_TRANSLATE_NOOP("Placeholder", "cloner title")},
        {PlaceholderClonerNodeCount, "cnodecount", QT_TRANSLATE_NOOP("Placeholder", "cloner node count")},
        {PlaceholderClonerDescription, "cdesc", QT_TRANSLATE_NOOP("Placeholder", "cloner description")},
    };
    for (const auto& row : rows) {
        const QString code = QString::fromUtf8(row.keyword);
        if (row.value != kNoPlaceholder)
            placeholderMap.insert(row.value, code);
        placeholderNameMap.insert(code, QCoreApplication::translate("Placeholder", row.label));
    }
}

void fillPlaceholderLists()
{
    // Rebuilt, not appended, so that a refill on a language change keeps one copy.
    loadingPlaceholderList = {"b", "t", "B", "T", "p"};
    positionPlaceholderList = {"ap", "an", "at", "af", "ar", "ao"};
    hotspotsPlaceholderList = {"hs",  "hd",  "hu",  "ht",  "hap", "hat", "hDm", "hDk",
                               "hDf", "hDmi", "hDy", "hc", "hid", "hSid", "r"};
    userdataPlaceholderList = {"ut", "ud",  "ua",   "ue",  "ur",  "uc",    "us",    "ui", "uo",
                               "lat", "lng", "alt", "altf", "hdg", "svl", "unode", "ucnode"};
    projectUserdataPlaceholderList = {"upt", "upd", "upa", "upc", "upo"};
    nodePlaceholderList = {"ucnode", "node", "next", "prev", "back"};
    tableClonerPlaceholderList = {"ctag", "ctitle", "cdesc", "cnodecount"};
    hotspotsClonerPlaceholderList = {"ctag", "ctitle", "cdesc"};
    translationsClonerPlaceholderList = {"ctag", "ctitle"};
    floorplansClonerPlaceholderList = {"ctag", "ctitle"};
    statesClonerPlaceholderList.clear();
}

} // namespace

void fillVsrPlaceholders()
{
    vsrFillLabels(autoTagName, "AutoTag",
                  {{QStringLiteral("#noTitle"), QT_TRANSLATE_NOOP("AutoTag", "No Title")},
                   {QStringLiteral("#duplTitle"), QT_TRANSLATE_NOOP("AutoTag", "Duplicate Title")},
                   {QStringLiteral("#noInputImage"), QT_TRANSLATE_NOOP("AutoTag", "No Input Image")},
                   {QStringLiteral("#noInLinks"), QT_TRANSLATE_NOOP("AutoTag", "No Incoming")},
                   {QStringLiteral("#noOutLinks"), QT_TRANSLATE_NOOP("AutoTag", "No Outgoing")},
                   {QStringLiteral("#hasGps"), QT_TRANSLATE_NOOP("AutoTag", "GPS")},
                   {QStringLiteral("#hasInputVideo"), QT_TRANSLATE_NOOP("AutoTag", "Input Video")},
                   {QStringLiteral("#hasSounds"), QT_TRANSLATE_NOOP("AutoTag", "Sounds")},
                   {QStringLiteral("#hasImages"), QT_TRANSLATE_NOOP("AutoTag", "Pinned Images")},
                   {QStringLiteral("#hasVideos"), QT_TRANSLATE_NOOP("AutoTag", "Pinned Videos")},
                   {QStringLiteral("#hasPatches"), QT_TRANSLATE_NOOP("AutoTag", "Patches")},
                   {QStringLiteral("#hasPointHS"), QT_TRANSLATE_NOOP("AutoTag", "Point Hotspots")},
                   {QStringLiteral("#hasPolyHS"), QT_TRANSLATE_NOOP("AutoTag", "Polygon Hotspots")},
                   {QStringLiteral("#panoEqui"), QT_TRANSLATE_NOOP("AutoTag", "Equirectangular")},
                   {QStringLiteral("#panoCubic"), QT_TRANSLATE_NOOP("AutoTag", "Cube Faces")},
                   {QStringLiteral("#panoCyl"), QT_TRANSLATE_NOOP("AutoTag", "Cylinder")},
                   {QStringLiteral("#panoFlat"), QT_TRANSLATE_NOOP("AutoTag", "Flat")},
                   {QStringLiteral("#panoVR180"), QT_TRANSLATE_NOOP("AutoTag", "VR180")},
                   {QStringLiteral("#streetviewLink"), QT_TRANSLATE_NOOP("AutoTag", "Street View Link")},
                   {QStringLiteral("#streetviewUploaded"), QT_TRANSLATE_NOOP("AutoTag", "Street View Uploaded")},
                   {QStringLiteral("#animation"), QT_TRANSLATE_NOOP("AutoTag", "Animation")},
                   {QStringLiteral("#3dModel"), QT_TRANSLATE_NOOP("AutoTag", "3D Model")},
                   {QStringLiteral("#3dMesh"), QT_TRANSLATE_NOOP("AutoTag", "3D Mesh")},
                   {QStringLiteral("#3dSplat"), QT_TRANSLATE_NOOP("AutoTag", "Gaussian Splat")},
                   {QStringLiteral("#has3dCamera"), QT_TRANSLATE_NOOP("AutoTag", "3D Camera")}});

    vsrFillLabels(userDataFieldName, "User Data Field",
                  {{UserDataTitle, QT_TRANSLATE_NOOP("User Data Field", "User Data Title")},
                   {UserDataDescription, QT_TRANSLATE_NOOP("User Data Field", "User Data Description")},
                   {UserDataAuthor, QT_TRANSLATE_NOOP("User Data Field", "User Data Author")},
                   {UserDataDateTime, QT_TRANSLATE_NOOP("User Data Field", "User Data Date && Time")},
                   {UserDataCopyright, QT_TRANSLATE_NOOP("User Data Field", "User Data Copyright")},
                   {UserDataSource, QT_TRANSLATE_NOOP("User Data Field", "User Data Source")},
                   {UserDataInformation, QT_TRANSLATE_NOOP("User Data Field", "User Data Information")},
                   {UserDataComment, QT_TRANSLATE_NOOP("User Data Field", "User Data Comment")},
                   {UserDataCustomNodeId, QT_TRANSLATE_NOOP("User Data Field", "User Data Custom Node ID")},
                   {UserDataLatitude, QT_TRANSLATE_NOOP("User Data Field", "User Data Latitude")},
                   {UserDataLongitude, QT_TRANSLATE_NOOP("User Data Field", "User Data Longitude")},
                   {UserDataLatLng, QT_TRANSLATE_NOOP("User Data Field", "User Data Latitude/Longitude")},
                   {UserDataAltitude, QT_TRANSLATE_NOOP("User Data Field", "User Data Altitude")},
                   {UserDataCaptureDateTime,
                    QT_TRANSLATE_NOOP("User Data Field", "User Data Capture Date && Time")}});

    fillPlaceholderTables();
    fillPlaceholderLists();
}
