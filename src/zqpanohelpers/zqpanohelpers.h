#pragma once
// Units, direction angles between nodes and floor-plan points, GPS positions
// on geo-referenced floor plans, coordinate texts and a few small helpers.
// Direction angles follow the pan convention: 0 north (up on an image),
// counter-clockwise positive, -180 to 180.

#include <QPoint>
#include <QPointF>
#include <QRegularExpression>
#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

#include "zqlocation.h"

class QComboBox;
class QImage;
class QRegularExpressionValidator;
class VsrConfigPanoramaFloorplanItem;
class VsrPanoramaProject;
class ZqDMFloorplanCoordinates;
class ZqPanoramaNode;

double metersToFeet(double meters);
double feetToMeters(double feet);
double kilometersToMiles(double kilometers);
double metersToYards(double meters);

// From the first node's GPS position to the second's.
double getAngleBetweenNodes(QSharedPointer<ZqPanoramaNode> from, QSharedPointer<ZqPanoramaNode> to);
// 0 when either node is gone.
double getAngleBetweenNodes(QWeakPointer<ZqPanoramaNode> from, QWeakPointer<ZqPanoramaNode> to);
// Degrees above the horizon; 0 when either altitude is missing.
double getElevationAngleBetweenNodes(QSharedPointer<ZqPanoramaNode> from, QSharedPointer<ZqPanoramaNode> to);
// On an image whose y grows downwards.
double getAngleBetweenPoints(QPoint a, QPoint b);
double getAngleBetweenPoints(QPointF a, QPointF b);
double getFloorplanAngleBetweenNodes(QSharedPointer<ZqDMFloorplanCoordinates> from,
                                     QSharedPointer<ZqDMFloorplanCoordinates> to, double north);

// Latitude -1000 when the floor plan has no geo position or no measurable image.
ZqLocation gpsFromFloorplanPos(double x, double y, VsrConfigPanoramaFloorplanItem* floorplan,
                               QSharedPointer<VsrPanoramaProject> project);
// (-1, -1) on failure.
QPointF gpsToFloorplanPos(double latitude, double longitude, VsrConfigPanoramaFloorplanItem* floorplan,
                          QSharedPointer<VsrPanoramaProject> project);

int pointDistSq(QPoint a, QPoint b);
bool almostEqual(double a, double b, double epsilon);

QRegularExpression getLatitudeRegExp();
QRegularExpression getLongitudeRegExp();
// New validators without parent; the caller owns them.
QRegularExpressionValidator* getLatitudeValidator();
QRegularExpressionValidator* getLongitudeValidator();
// Decimal degrees from degrees, minutes, seconds and a hemisphere letter.
double evaluateLatitudeString(const QString& text, bool& ok);
double evaluateLongitudeString(const QString& text, bool& ok);

// The auto-place target as drawn on floor plans and in the viewer: grey on the
// first image, white on the second.
void paintAutoPlaceTarget(QImage& image, QImage& highlightImage, bool bothWays);
// The configured maps, a separator and the four Google map kinds.
void addDefaultMapItems(QComboBox* box);
bool ffMpegAvailable();
