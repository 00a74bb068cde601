#include "thumbnails/thumbnailproperty.h"

#include "config/keywords/vsrconfigmaps_p.h"

#include <algorithm>
#include <iterator>
#include <limits>

QList<ThumbnailProperty> thumbTypes;

void addThumbType(ThumbnailType type, const QString& name, Projection projection, int facesAcross,
                  int facesDown, double maxFov, bool stereo)
{
    thumbTypes.append(ThumbnailProperty{type, projection, name, facesAcross, facesDown, maxFov, stereo});
}

void fillVsrThumbnailTypes()
{
    thumbTypes.clear();
    addThumbType(ThumbAngular, QStringLiteral("angular"), ProjectionAngular, 0, 0, -1, false);
    addThumbType(ThumbSphere, QStringLiteral("ortho"), ProjectionOrtho, 0, 0, -1, false);
    addThumbType(ThumbSphere, QStringLiteral("sphere"), ProjectionOrtho, 0, 0, -1, false);
    addThumbType(ThumbMirrorball, QStringLiteral("mirrorball"), ProjectionMirrorball, 0, 0, -1, false);
    addThumbType(ThumbFisheye, QStringLiteral("fisheye"), ProjectionFisheye, 0, 0, 360, false);
    addThumbType(ThumbStereographic, QStringLiteral("stereographic"), ProjectionStereo, 0, 0, 359, false);
    addThumbType(ThumbRectilinear, QStringLiteral("rectilinear"), ProjectionRectilinear, 0, 0, 179, false);
    addThumbType(ThumbRectilinear, QStringLiteral("rectlinear"), ProjectionRectilinear, 0, 0, 179, false);
    addThumbType(ThumbEquirectangular, QStringLiteral("equirectangular"), ProjectionEqui, 0, 0, -1, false);
    addThumbType(ThumbVerticalCross, QStringLiteral("vcross"), ProjectionCube, 3, 4, -1, false);
    addThumbType(ThumbHorizontalCross, QStringLiteral("hcross"), ProjectionCube, 4, 3, -1, false);
    addThumbType(ThumbVerticalStrip, QStringLiteral("vstrip"), ProjectionCubeVStrip, 1, 6, -1, false);
    addThumbType(ThumbHorizontalStrip, QStringLiteral("hstrip"), ProjectionCube, 6, 1, -1, false);
    addThumbType(ThumbStripVr, QStringLiteral("stripvr"), ProjectionCube, 6, 1, -1, false);
    addThumbType(ThumbVideoStrip, QStringLiteral("videostrip"), ProjectionCube, 3, 2, -1, false);
    addThumbType(Thumb3x2Strip, QStringLiteral("3x2strip"), ProjectionCube, 3, 2, -1, false);
    addThumbType(ThumbVerticalTee, QStringLiteral("vtee"), ProjectionCube, 3, 4, -1, false);
    addThumbType(ThumbHorizontalTee, QStringLiteral("htee"), ProjectionCube, 4, 3, -1, false);
    addThumbType(ThumbCylinder, QStringLiteral("cylinder"), ProjectionCylinder, 0, 0, 360, false);
    addThumbType(ThumbMercator, QStringLiteral("mercator"), ProjectionMercator, 0, 0, -1, false);
    addThumbType(ThumbMercator, QStringLiteral("mecator"), ProjectionMercator, 0, 0, -1, false);
    addThumbType(ThumbCubeFaces, QStringLiteral("cubeface"), ProjectionCube, 3, 2, -1, false);
    addThumbType(ThumbStereoEquirectangular, QStringLiteral("stereoequi"), ProjectionEquiStereo, 0, 0, -1, true);
    addThumbType(ThumbStereoHorizontalStrip, QStringLiteral("stereohstrip"), ProjectionCube, 12, 1, -1, true);
    addThumbType(ThumbStereoVerticalStrip, QStringLiteral("stereovstrip"), ProjectionCube, 1, 12, -1, true);
    addThumbType(ThumbStereoStripVr, QStringLiteral("stereostripvr"), ProjectionCube, 12, 1, -1, true);
    addThumbType(ThumbVr180, QStringLiteral("vr180"), ProjectionVr180, 0, 0, -1, false);
    addThumbType(ThumbStereoVr180, QStringLiteral("stereovr180"), ProjectionVr180Stereo, 0, 0, -1, true);
}

const ThumbnailProperty* findThumbType(ThumbnailType type)
{
    const auto& table = thumbTypes;
    const auto it = std::find_if(table.cbegin(), table.cend(),
                                 [type](const ThumbnailProperty& p) { return p.type == type; });
    return it == table.cend() ? nullptr : &*it;
}

ThumbnailProperty thumbProperties(ThumbnailType type)
{
    const ThumbnailProperty* found = findThumbType(type);
    return found ? *found : ThumbnailProperty();
}

Projection thumbToProjection(ThumbnailType type)
{
    const ThumbnailProperty* found = findThumbType(type);
    return found ? found->projection : ProjectionUnknown;
}

Projection convertThumbnailTypeProjection(ThumbnailType type)
{
    static const Projection projections[] = {
        ProjectionUnknown,     // 0
        ProjectionAngular,     // 1
        ProjectionFisheye,     // 2
        ProjectionStereo,      // 3
        ProjectionOrtho,       // 4
        ProjectionMirrorball,  // 5
        ProjectionRectilinear, // 6
        ProjectionEqui,        // 7
        ProjectionCube,        // 8
        ProjectionCube,        // 9
        ProjectionCube,        // 10
        ProjectionCube,        // 11
        ProjectionCube,        // 12
        ProjectionCube,        // 13
        ProjectionCube,        // 14
        ProjectionCube,        // 15
        ProjectionCylinder,    // 16
        ProjectionUnknown,     // 17
        ProjectionMercator,    // 18
        ProjectionCube,        // 19
        ProjectionUnknown,     // 20
        ProjectionCube,        // 21
    };
    const int index = type;
    if (index < 1 || index >= int(std::size(projections)))
        return ProjectionUnknown;
    return projections[index];
}

namespace {

// Height to width of an image of a type, 0/0 when the type fixes none. The 3x2
// layouts divide before they multiply, as stored sizes were made that way.
struct AspectRatio
{
    qint64 height = 0;
    qint64 width = 0;
    bool divideFirst = false;
};

AspectRatio aspectRatio(ThumbnailType type)
{
    switch (type) {
    case ThumbAngular:
    case ThumbSphere:
    case ThumbMirrorball:
    case ThumbCubeFaces:
    case ThumbStereoEquirectangular:
    case ThumbStereoVr180:
        return {1, 1};
    case ThumbEquirectangular:
    case ThumbVr180:
        return {1, 2};
    case ThumbHorizontalCross:
    case ThumbHorizontalTee:
        return {3, 4};
    case ThumbVerticalCross:
    case ThumbVerticalTee:
        return {4, 3};
    case ThumbHorizontalStrip:
    case ThumbStripVr:
        return {1, 6};
    case ThumbVerticalStrip:
        return {6, 1};
    case ThumbVideoStrip:
    case Thumb3x2Strip:
        return {2, 3, true};
    case ThumbStereoHorizontalStrip:
    case ThumbStereoStripVr:
        return {1, 12};
    case ThumbStereoVerticalStrip:
        return {12, 1};
    default:
        return {};
    }
}

// Sides are worked out in 64 bits and clamped, so that a huge side gives the
// largest size instead of a wrapped one.
int clampSide(qint64 side)
{
    return int(std::clamp<qint64>(side, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

int getThumbnailHeight(ThumbnailType type, int width)
{
    const AspectRatio ratio = aspectRatio(type);
    if (ratio.width == 0)
        return 0;
    if (ratio.divideFirst)
        return clampSide((width / ratio.width) * ratio.height);
    return clampSide((qint64(width) * ratio.height) / ratio.width);
}

int getThumbnailWidth(ThumbnailType type, int height)
{
    const AspectRatio ratio = aspectRatio(type);
    if (ratio.height == 0)
        return 0;
    return clampSide((qint64(height) * ratio.width) / ratio.height);
}

int getThumbnailTileWidth(ThumbnailType type, int width)
{
    switch (type) {
    case ThumbHorizontalCross:
    case ThumbHorizontalTee:
        return width / 4;
    case ThumbVerticalCross:
    case ThumbVerticalTee:
    case ThumbVideoStrip:
    case Thumb3x2Strip:
        return width / 3;
    case ThumbHorizontalStrip:
    case ThumbStripVr:
        return width / 6;
    case ThumbStereoHorizontalStrip:
    case ThumbStereoStripVr:
        return width / 12;
    default:
        return type >= ThumbUnknown && type <= ThumbStereoVr180 ? width : 0;
    }
}

QString getThumbnailString(ThumbnailType type)
{
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("ThumbnailType", "Unknown"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Angular Map"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Fisheye"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Stereographic"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Sphere"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Mirror Ball"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Rectilinear (default view)"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Equirectangular"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Horizontal Cross"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Vertical Cross"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Horizontal Strip"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Vertical Strip"),
        QT_TRANSLATE_NOOP("ThumbnailType", "3x2 (video)"),
        QT_TRANSLATE_NOOP("ThumbnailType", "3x2 (no overlap)"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Horizontal Tee"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Vertical Tee"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Cylinder"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Flat"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Mercator"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Cube Faces"),
        QT_TRANSLATE_NOOP("ThumbnailType", "QuickTime"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Horizontal Strip (VR)"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Stereo Equirectangular (Top/Bottom)"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Stereo Horizontal Strip"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Stereo Vertical Strip"),
        QT_TRANSLATE_NOOP("ThumbnailType", "Stereo Horizontal Strip (VR)"),
        QT_TRANSLATE_NOOP("ThumbnailType", "VR 180"),
        QT_TRANSLATE_NOOP("ThumbnailType", "VR 180 Stereo"),
    };
    const int index = type;
    if (index < 0 || index >= int(std::size(names)))
        return QString();
    return QCoreApplication::translate("ThumbnailType", names[index]);
}

ThumbnailType thumbTypeFromKeyword(const QString& keyword)
{
    for (const ThumbnailProperty& p : std::as_const(thumbTypes)) {
        if (p.name == keyword)
            return p.type;
    }
    return keyword.isEmpty() ? ThumbRectilinear : ThumbUnknown;
}
