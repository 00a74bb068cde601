#pragma once
// Placeholders of tour texts ("$(code)", replaced by the tour player), the
// lists that group them for the placeholder menus, and the labels of the
// automatic node tags and of the user data fields.

#include <QMap>
#include <QString>
#include <QStringList>

#include "zqconfigmaps.h"

enum Placeholder : int {
    PlaceholderBytesLoaded = 0,
    PlaceholderBytesTotal = 1,
    PlaceholderKiloBytesLoaded = 2,
    PlaceholderKiloBytesTotal = 3,
    PlaceholderPercentLoaded = 4,
    PlaceholderPan = 5,
    PlaceholderPanNorth = 6,
    PlaceholderTilt = 7,
    PlaceholderFov = 8,
    PlaceholderHorizontalFov = 9,
    PlaceholderVerticalFov = 10,
    PlaceholderDiagonalFov = 11,
    PlaceholderRoll = 12,
    PlaceholderProjection = 13,
    PlaceholderHotspotTitle = 14,
    PlaceholderHotspotDescription = 15,
    PlaceholderHotspotUrl = 16,
    PlaceholderHotspotTarget = 17,
    PlaceholderHotspotPan = 18,
    PlaceholderHotspotTilt = 19,
    PlaceholderHotspotDistanceMeters = 20,
    PlaceholderHotspotDistanceKilometers = 21,
    PlaceholderHotspotDistanceFeet = 22,
    PlaceholderHotspotDistanceMiles = 23,
    PlaceholderHotspotDistanceYards = 24,
    PlaceholderHotspotCustomImage = 25,
    PlaceholderHotspotId = 26,
    PlaceholderHotspotSkinId = 27,
    PlaceholderUserTitle = 28,
    PlaceholderUserDescription = 29,
    PlaceholderUserAuthor = 30,
    PlaceholderUserDateTime = 31,
    PlaceholderUserCaptureDateTime = 32,
    PlaceholderUserCopyright = 33,
    PlaceholderUserSource = 34,
    PlaceholderUserInformation = 35,
    PlaceholderUserComment = 36,
    PlaceholderLatitude = 37,
    PlaceholderLongitude = 38,
    PlaceholderAltitudeMeters = 39,
    PlaceholderAltitudeFeet = 40,
    PlaceholderHeading = 41,
    PlaceholderStreetViewLink = 42,
    PlaceholderProjectTitle = 43,
    PlaceholderProjectDescription = 44,
    PlaceholderProjectAuthor = 45,
    PlaceholderProjectDateTime = 46,
    PlaceholderProjectCopyright = 47,
    PlaceholderProjectSource = 48,
    PlaceholderProjectInformation = 49,
    PlaceholderProjectComment = 50,
    PlaceholderNodeId = 51,
    PlaceholderCustomNodeId = 52,
    PlaceholderNodeIdShort = 53,
    PlaceholderCustomNodeIdShort = 54,
    PlaceholderNextNode = 55,
    PlaceholderPreviousNode = 56,
    PlaceholderBackNode = 57,
    PlaceholderStartNode = 58,
    PlaceholderClonerTag = 59,
    PlaceholderClonerTitle = 60,
    PlaceholderClonerNodeCount = 61,
    PlaceholderClonerDescription = 62,
};

// User data fields of a node, as the node answers them as text.
enum UserDataField : int {
    UserDataTitle = 0,
    UserDataDescription = 1,
    UserDataAuthor = 2,
    UserDataDateTime = 3,
    UserDataCopyright = 4,
    UserDataSource = 5,
    UserDataInformation = 6,
    UserDataComment = 7,
    UserDataLatitude = 8,
    UserDataLongitude = 9,
    UserDataLatLng = 10,
    UserDataAltitude = 11,
    UserDataCustomNodeId = 14,
    UserDataCaptureDateTime = 15,
    UserDataTags = 16,
};

// placeholderMap (keyed by int), placeholderNameMap (keyed by code; "r" has a
// label but no value) and the loading, position, hotspots, user data, hotspots
// cloner, translations cloner and states cloner lists live in the foundation
// library; the lists below only here.
extern QStringList projectUserdataPlaceholderList;
extern QStringList nodePlaceholderList;
extern QStringList tableClonerPlaceholderList;
extern QStringList floorplansClonerPlaceholderList;

// Automatic tag ("#...") to its label, in tag order.
extern QMap<QString, QString> autoTagName;
extern QMap<UserDataField, QString> userDataFieldName;
