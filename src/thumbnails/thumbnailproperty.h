#pragma once
// Image layouts written and recognised by the system: single projections and
// arrangements of the six cube faces in one image.

#include "config/keywords/vsrinputmaps.h"

#include <QList>
#include <QString>

enum ThumbnailType : int {
    ThumbUnknown = 0,
    ThumbAngular = 1,
    ThumbFisheye = 2,
    ThumbStereographic = 3,
    ThumbSphere = 4,
    ThumbMirrorball = 5,
    ThumbRectilinear = 6,
    ThumbEquirectangular = 7,
    ThumbHorizontalCross = 8,
    ThumbVerticalCross = 9,
    ThumbHorizontalStrip = 10,
    ThumbVerticalStrip = 11,
    ThumbVideoStrip = 12,
    Thumb3x2Strip = 13,
    ThumbHorizontalTee = 14,
    ThumbVerticalTee = 15,
    ThumbCylinder = 16,
    ThumbFlat = 17,
    ThumbMercator = 18,
    ThumbCubeFaces = 19,
    ThumbQuickTime = 20,
    ThumbStripVr = 21,
    ThumbStereoEquirectangular = 22,
    ThumbStereoHorizontalStrip = 23,
    ThumbStereoVerticalStrip = 24,
    ThumbStereoStripVr = 25,
    ThumbVr180 = 26,
    ThumbStereoVr180 = 27,
};

// One layout with the keyword stored for it; a plain value.
struct ThumbnailProperty
{
    ThumbnailType type = ThumbUnknown;
    Projection projection = ProjectionUnknown;
    QString name = QStringLiteral("unknown");
    int facesAcross = 0;  // 0 for a single projection
    int facesDown = 0;
    double maxFov = -1;  // -1: the layout takes no field of view
    bool stereo = false;
};

// Ordered: a type may have several records (old spellings are still read);
// lookups by type take the first.
extern QList<ThumbnailProperty> thumbTypes;

void addThumbType(ThumbnailType type, const QString& name, Projection projection, int facesAcross,
                  int facesDown, double maxFov, bool stereo);

// First record of the type, or null when the type has none.
const ThumbnailProperty* findThumbType(ThumbnailType type);
// Copy of the first record of the type; the default record when it has none.
ThumbnailProperty thumbProperties(ThumbnailType type);
Projection thumbToProjection(ThumbnailType type);
// Fixed projection of the older types (1 to 21), independent of the table.
Projection convertThumbnailTypeProjection(ThumbnailType type);

// The other side of an image of the type, 0 when the type fixes no aspect ratio.
int getThumbnailHeight(ThumbnailType type, int width);
int getThumbnailWidth(ThumbnailType type, int height);
// Width of one cube face in an image of the given width.
int getThumbnailTileWidth(ThumbnailType type, int width);

QString getThumbnailString(ThumbnailType type);

// Type of a stored keyword: the first record with exactly that name; an empty
// keyword means the rectilinear default view, any other unknown one 0.
ThumbnailType thumbTypeFromKeyword(const QString& keyword);
