#include "zqpanohelpers.h"

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmfloorplancoordinates.h"
#include "panoramanode/zqpanoramanode.h"
#include "platform/zqappconfig.h"
#include "config/keywords/vsranimationmaps.h"
#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "zqimage.h"
#include "zqsettings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QRegularExpressionValidator>

#include <cmath>

namespace {
constexpr double degToRad = M_PI / 180.0;

double wrap180(double angle)
{
    while (angle < -180)
        angle += 360;
    while (angle > 180)
        angle -= 360;
    return angle;
}

// Size of the floor-plan image, measured once and cached on the item.
bool floorplanSize(VsrConfigPanoramaFloorplanItem* floorplan, const QSharedPointer<VsrPanoramaProject>& project,
                   int& width, int& height)
{
    if (!floorplan)
        return false;
    if (floorplan->imageWidth <= 0) {
        QString file = floorplan->floorplanFileName();
        if (project)
            file = project->expandFilename(file, true);
        const QSize size = ZqImage::getImageSize(file);
        if (size.width() >= 0 && size.height() >= 0) {
            floorplan->imageWidth = size.width();
            floorplan->imageHeight = size.height();
        }
    }
    width = floorplan->imageWidth;
    height = floorplan->imageHeight;
    return width > 0 && !floorplan->floorplanLatitude().isEmpty() && !floorplan->floorplanLongitude().isEmpty();
}

double floorplanScale(VsrConfigPanoramaFloorplanItem* floorplan)
{
    const double scale = floorplan->floorplanScale();
    return scale == 0 ? 100.0 : scale;
}

double evaluateCoordinate(const QString& text, bool& ok, const QRegularExpression& expression, QChar negative)
{
    const QRegularExpressionMatch match = expression.match(text);
    ok = match.hasMatch();
    if (!ok)
        return 0;
    double value = 0;
    double factor = 1;
    for (int group = 1; group <= 4; ++group) {
        QString part = match.captured(group).trimmed();
        if (part.compare(QString(negative), Qt::CaseInsensitive) == 0 && part.size() == 1) {
            value = -value;
            break;
        }
        if (part.endsWith(QLatin1Char('d')) || part.endsWith(QChar(0x00B0)) || part.endsWith(QLatin1Char(':')))
            part.chop(1);
        if (part.endsWith(QLatin1Char('m')) || part.endsWith(QLatin1Char('\''))) {
            part.chop(1);
            factor = 1.0 / 60.0;
        }
        if (part.endsWith(QLatin1Char('s')) || part.endsWith(QLatin1Char('"'))) {
            part.chop(1);
            factor = 1.0 / 3600.0;
        }
        value += part.toDouble() * factor;
        factor /= 60.0;
    }
    return value;
}

void paintTarget(QImage& image, const QColor& colour, int width, int height, bool bothWays)
{
    QPainter painter(&image);
    const QPen pen(QBrush(colour, Qt::SolidPattern), 2, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.drawRoundedRect(QRect(5, 5, width - 10, height - 10), 20, 20, Qt::AbsoluteSize);
    QFont font(QStringLiteral("Helvetica"), 7, 700, false);
    font.setPixelSize(17);
    painter.setFont(font);
    const QString label = bothWays ? QCoreApplication::translate("PanoHelpers", "Auto Place Both Ways")
                                   : QCoreApplication::translate("PanoHelpers", "Auto Place");
    painter.drawText(QRect(QPoint(5, 5), QPoint(width - 6, height - 6)),
                     Qt::AlignCenter | Qt::TextDontClip | Qt::TextWordWrap, label);
}
} // namespace

double metersToFeet(double meters)
{
    return meters * 3.28084;
}

double feetToMeters(double feet)
{
    return feet / 3.28084;
}

double kilometersToMiles(double kilometers)
{
    return kilometers * 0.621371;
}

double metersToYards(double meters)
{
    return meters * 1.09361;
}

double getAngleBetweenNodes(QSharedPointer<ZqPanoramaNode> from, QSharedPointer<ZqPanoramaNode> to)
{
    if (!from || !to)
        return 0;
    const ZqLocation a = from->gpsLocation();
    const ZqLocation b = to->gpsLocation();
    const double phiA = a.latitude() * degToRad;
    const double phiB = b.latitude() * degToRad;
    const double dLambda = (a.longitude() - b.longitude()) * degToRad;
    const double east = std::cos(phiB) * std::sin(dLambda);
    const double north = std::cos(phiA) * std::sin(phiB) - std::sin(phiA) * std::cos(phiB) * std::cos(dLambda);
    if (east == 0 && north == 0)
        return 0;
    const double ratio = std::clamp(north / std::sqrt(east * east + north * north), -1.0, 1.0);
    const double angle = std::acos(ratio) / degToRad;
    return wrap180(a.longitude() < b.longitude() ? -angle : angle);
}

double getAngleBetweenNodes(QWeakPointer<ZqPanoramaNode> from, QWeakPointer<ZqPanoramaNode> to)
{
    const auto a = from.toStrongRef();
    const auto b = to.toStrongRef();
    if (!a || !b)
        return 0;
    return getAngleBetweenNodes(a, b);
}

double getElevationAngleBetweenNodes(QSharedPointer<ZqPanoramaNode> from, QSharedPointer<ZqPanoramaNode> to)
{
    if (!from || !to)
        return 0;
    const ZqLocation a = from->gpsLocation();
    const ZqLocation b = to->gpsLocation();
    const double distance = a.distance(b);
    if (a.altitude() <= -10000 || b.altitude() <= -10000)
        return 0;
    return std::atan2(b.altitude() - a.altitude(), distance * 1000.0) * 57.29577951308232;
}

double getAngleBetweenPoints(QPointF a, QPointF b)
{
    double f;
    if (b.x() != a.x())
        f = std::atan((a.y() - b.y()) / (b.x() - a.x())) * 180.0 / M_PI;
    else
        f = a.y() > b.y() ? 90 : -90;
    return (b.x() < a.x() ? 180 + f : f) - 90;
}

double getAngleBetweenPoints(QPoint a, QPoint b)
{
    return getAngleBetweenPoints(QPointF(a), QPointF(b));
}

double getFloorplanAngleBetweenNodes(QSharedPointer<ZqDMFloorplanCoordinates> from,
                                     QSharedPointer<ZqDMFloorplanCoordinates> to, double north)
{
    if (!from || !to)
        return wrap180(north);
    return wrap180(getAngleBetweenPoints(QPoint(from->x, from->y), QPoint(to->x, to->y)) + north);
}

ZqLocation gpsFromFloorplanPos(double x, double y, VsrConfigPanoramaFloorplanItem* floorplan,
                               QSharedPointer<VsrPanoramaProject> project)
{
    const ZqLocation failure(-1000, 0, -1000000);
    int width = 0;
    int height = 0;
    if (!floorplanSize(floorplan, project, width, height))
        return failure;
    const ZqLocation anchor(floorplan->floorplanLatitude().toDouble(), floorplan->floorplanLongitude().toDouble(),
                            -1000000);
    const double k = width / floorplanScale(floorplan);
    const double dx = x - width / 2.0;
    const double dy = y - height / 2.0;
    const double distance = std::sqrt(dx * dx + dy * dy) / k;
    const double bearing = (M_PI / 2 - std::atan2(-dy, dx) - floorplan->floorplanNorth() * degToRad) / degToRad;
    return anchor.pointFromCurrent(distance, bearing);
}

QPointF gpsToFloorplanPos(double latitude, double longitude, VsrConfigPanoramaFloorplanItem* floorplan,
                          QSharedPointer<VsrPanoramaProject> project)
{
    int width = 0;
    int height = 0;
    if (!floorplanSize(floorplan, project, width, height))
        return QPointF(-1, -1);
    const ZqLocation anchor(floorplan->floorplanLatitude().toDouble(), floorplan->floorplanLongitude().toDouble(),
                            -1000000);
    const ZqLocation target(latitude, longitude, -1000000);
    const double beta = (anchor.bearing(target) + floorplan->floorplanNorth()) * degToRad;
    const double meters = anchor.distance(target) * 1000.0;
    const double k = width / floorplanScale(floorplan);
    return QPointF(width / 2.0 + k * meters * std::sin(beta), height / 2.0 - k * meters * std::cos(beta));
}

int pointDistSq(QPoint a, QPoint b)
{
    const int dx = a.x() - b.x();
    const int dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

bool almostEqual(double a, double b, double epsilon)
{
    return std::fabs(a - b) <= epsilon;
}

QRegularExpression getLatitudeRegExp()
{
    return QRegularExpression(QStringLiteral("^(-?[0-9]*\\.?[0-9]*[ :\u00B0d]?)? *(-?[0-9]*\\.?[0-9]*[ :'m]?)? "
                                             "*(-?[0-9]*\\.?[0-9]*[ \"s]?)? *(N|n|S|s)?$"));
}

QRegularExpression getLongitudeRegExp()
{
    return QRegularExpression(QStringLiteral("^(-?[0-9]*\\.?[0-9]*[ :\u00B0d]?)? *(-?[0-9]*\\.?[0-9]*[ :'m]?)? "
                                             "*(-?[0-9]*\\.?[0-9]+[ \"s]?)? *(E|e|W|w)?$"));
}

QRegularExpressionValidator* getLatitudeValidator()
{
    return new QRegularExpressionValidator(getLatitudeRegExp(), nullptr);
}

QRegularExpressionValidator* getLongitudeValidator()
{
    return new QRegularExpressionValidator(getLongitudeRegExp(), nullptr);
}

double evaluateLatitudeString(const QString& text, bool& ok)
{
    return evaluateCoordinate(text, ok, getLatitudeRegExp(), QLatin1Char('s'));
}

double evaluateLongitudeString(const QString& text, bool& ok)
{
    return evaluateCoordinate(text, ok, getLongitudeRegExp(), QLatin1Char('w'));
}

void paintAutoPlaceTarget(QImage& image, QImage& highlightImage, bool bothWays)
{
    image = QImage(140, 100, QImage::Format_ARGB32);
    image.fill(QColor(255, 255, 255, 0));
    highlightImage = QImage(140, 100, QImage::Format_ARGB32);
    highlightImage.fill(QColor(255, 255, 255, 0));
    const int width = image.width();
    const int height = image.height();
    paintTarget(image, Qt::gray, width, height, bothWays);
    paintTarget(highlightImage, Qt::white, width, height, bothWays);
}

void addDefaultMapItems(QComboBox* box)
{
    if (!box)
        return;
    const QJsonValue maps = zqAppJsonConfig(QStringLiteral("default-maps"));
    if (maps.isArray()) {
        for (const QJsonValue& value : maps.toArray()) {
            const QJsonObject map = value.toObject();
            QString title = map.value(QStringLiteral("title")).toString();
            if (defaultMapTitles.contains(title))
                title = defaultMapTitles.value(title);
            box->addItem(title, map.value(QStringLiteral("id")).toVariant().toString());
        }
    }
    box->insertSeparator(box->count());
    const char* context = "Default Map";
    box->addItem(QCoreApplication::translate(context, "Google Maps - Roadmap"), QStringLiteral("googlemaps/roadmap"));
    box->addItem(QCoreApplication::translate(context, "Google Maps - Satellite"),
                 QStringLiteral("googlemaps/satellite"));
    box->addItem(QCoreApplication::translate(context, "Google Maps - Hybrid"), QStringLiteral("googlemaps/hybrid"));
    box->addItem(QCoreApplication::translate(context, "Google Maps - Terrain"), QStringLiteral("googlemaps/terrain"));
}

bool ffMpegAvailable()
{
    const QString executable = settings.value(QStringLiteral("ffmpeg/executable")).toString();
    return !executable.isEmpty() && QFile::exists(executable);
}
