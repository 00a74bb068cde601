#include "zqpanoramaelementpatch.h"

#include "config/keywords/vsrconfigmaps.h"
#include "config/elements/vsrconfigpanoramapatchitem.h"

#include <QtMath>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QPainter>

#include <cmath>

namespace {

QString shortest(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}


} // namespace

ZqPanoramaElementPatch::ZqPanoramaElementPatch(const ZqPanoramaElementPatch& other)
    : ZqPanoramaElementPoint()
{
    *this = other;
}

ZqPanoramaElementPatch& ZqPanoramaElementPatch::operator=(const ZqPanoramaElementPatch& other)
{
    ZqPanoramaElementPoint::operator=(other);
    fov = other.fov;
    roll = other.roll;
    aspectRatio = other.aspectRatio;
    applyAfterLevelling = other.applyAfterLevelling;
    locked = other.locked;
    quality = other.quality;
    fileName = other.fileName;
    blurIntensity = other.blurIntensity;
    itemType = other.itemType;
    maskType = other.maskType;
    feather = other.feather;
    circleSize = other.circleSize;
    maskTop = other.maskTop;
    maskBottom = other.maskBottom;
    maskLeft = other.maskLeft;
    maskRight = other.maskRight;
    lastModified = other.lastModified;
    return *this;
}

QSharedPointer<ZqPanoramaElement> ZqPanoramaElementPatch::cloneElement() const
{
    return QSharedPointer<ZqPanoramaElementPatch>::create(*this);
}

QString ZqPanoramaElementPatch::maskText() const
{
    QString text = QString::fromUtf8(vsrKeyword(patchMaskTypeMap, maskType));
    if (maskType == PatchMaskRect)
        text += QStringLiteral("|%1|%2|%3|%4").arg(shortest(maskTop), shortest(maskBottom), shortest(maskLeft), shortest(maskRight));
    else if (maskType == PatchMaskCircle)
        text += QStringLiteral("|%1").arg(shortest(circleSize));
    return text;
}

void ZqPanoramaElementPatch::setMaskText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('|'));
    if (text.startsWith(QLatin1String("rect"))) {
        maskType = PatchMaskRect;
        if (parts.size() >= 5) {
            double* insets[4] = {&maskTop, &maskBottom, &maskLeft, &maskRight};
            for (int i = 0; i < 4; ++i)
                *insets[i] = qBound(0.0, parts.at(i + 1).toDouble(), 1.0);
        }
    } else if (text.startsWith(QLatin1String("circle"))) {
        maskType = PatchMaskCircle;
        if (parts.size() >= 2)
            circleSize = parts.at(1).toDouble();
    } else {
        maskType = PatchMaskNone;
    }
}

QJsonObject ZqPanoramaElementPatch::toJson(ZqPanoramaNode*) const
{
    // The patch record carries no common keys.
    QJsonObject json;
    json.insert(QStringLiteral("pan"), pan);
    json.insert(QStringLiteral("tilt"), tilt);
    json.insert(QStringLiteral("fov"), fov);
    json.insert(QStringLiteral("roll"), roll);
    json.insert(QStringLiteral("aspectRatio"), aspectRatio);
    json.insert(QStringLiteral("applyAfterLevelling"), applyAfterLevelling);
    json.insert(QStringLiteral("locked"), locked);
    json.insert(QStringLiteral("quality"), quality);
    json.insert(QStringLiteral("fileName"), fileName);
    json.insert(QStringLiteral("itemType"), QString::fromUtf8(vsrKeyword(patchItemTypeMap, itemType)));
    json.insert(QStringLiteral("blurIntensity"), blurIntensity);
    json.insert(QStringLiteral("mask"), maskText());
    json.insert(QStringLiteral("feather"), feather);
    json.insert(QStringLiteral("lastModified"), lastModified.isNull() ? QString() : lastModified.toString(Qt::TextDate));
    return json;
}

bool ZqPanoramaElementPatch::fromJson(const QJsonObject& json)
{
    ZqPanoramaElement::fromJson(json);
    pan = json.value(QStringLiteral("pan")).toDouble(0);
    tilt = json.value(QStringLiteral("tilt")).toDouble(0);
    fov = json.value(QStringLiteral("fov")).toDouble(0);
    roll = json.value(QStringLiteral("roll")).toDouble(0);
    aspectRatio = json.value(QStringLiteral("aspectRatio")).toDouble(0);
    applyAfterLevelling = json.value(QStringLiteral("applyAfterLevelling")).toBool(false);
    locked = json.value(QStringLiteral("locked")).toBool(false);
    quality = json.value(QStringLiteral("quality")).toInt(0);
    fileName = json.value(QStringLiteral("fileName")).toString();
    itemType = vsrValue(patchItemTypeMap, json.value(QStringLiteral("itemType")).toString().toUtf8(), PatchItemImage);
    blurIntensity = json.value(QStringLiteral("blurIntensity")).toInt(10);
    setMaskText(json.value(QStringLiteral("mask")).toString());
    feather = json.value(QStringLiteral("feather")).toDouble(0);
    return true;
}

void ZqPanoramaElementPatch::elementToCfg(VsrConfigPanoramaPatchItem* item) const
{
    if (!item)
        return;
    item->writeValueFloat("pan", pan);
    item->writeValueFloat("tilt", tilt);
    item->writeValueFloat("fov", fov);
    item->writeValueFloat("roll", roll);
    item->writeValueFloat("aspectratio", aspectRatio);
    item->writeValueInteger("applyafterlevelling", applyAfterLevelling ? 1 : 0);
    item->writeValueInteger("locked", locked ? 1 : 0);
    item->writeValueInteger("quality", quality);
    item->setFilename(fileName);
    item->setItemType(itemType);
    item->writeValueInteger("blurintensity", blurIntensity);
    item->setMask(maskText());
    item->writeValueFloat("feather", feather);
    item->setLastModified(lastModified);
}

void ZqPanoramaElementPatch::cfgToElement(VsrConfigPanoramaPatchItem* item)
{
    if (!item)
        return;
    pan = item->readValueFloat("pan", 0);
    tilt = item->readValueFloat("tilt", 0);
    fov = item->readValueFloat("fov", 90);
    roll = item->readValueFloat("roll", 0);
    aspectRatio = item->readValueFloat("aspectratio", 1);
    applyAfterLevelling = item->readValueInteger("applyafterlevelling", 0) != 0;
    locked = item->readValueInteger("locked", 1) != 0;
    quality = item->readValueInteger("quality", 90);
    fileName = item->filename();
    itemType = item->itemType();
    blurIntensity = item->readValueInteger("blurintensity", 10);
    setMaskText(item->mask());
    feather = item->readValueFloat("feather", 0);
    lastModified = item->readValueDateTime("lastmodified", QDateTime());
}

void ZqPanoramaElementPatch::expandFilename()
{
    if (!fileName.contains(QLatin1String("$c")))
        return;
    QString code = QStringLiteral("_p%1_t%2_r%3_f%4").arg(shortest(pan), shortest(tilt), shortest(roll), shortest(fov));
    code.replace(QLatin1Char('.'), QLatin1Char('_')).replace(QLatin1Char(','), QLatin1Char('_'));
    fileName.replace(QLatin1String("$c"), code);
}

QString ZqPanoramaElementPatch::patchSignature() const
{
    return QStringLiteral("%1_%2_%3_%4").arg(shortest(pan), shortest(tilt), shortest(roll), shortest(fov));
}

void ZqPanoramaElementPatch::transformToWorld(ZqVector3d<double>* point, double extent)
{
    if (!point)
        return;
    const double p = qDegreesToRadians(pan), t = qDegreesToRadians(tilt), r = qDegreesToRadians(roll);
    const float d = float(extent / std::tan(qDegreesToRadians(fov) / 2));
    const double z = point->z - double(d);
    const double x1 = point->x * std::cos(r) - point->y * std::sin(r);
    const double y1 = point->x * std::sin(r) + point->y * std::cos(r);
    const double y2 = y1 * std::cos(t) - z * std::sin(t);
    const double z1 = z * std::cos(t) + y1 * std::sin(t);
    ZqVector3d<double> world(x1 * std::cos(p) + z1 * std::sin(p), y2, z1 * std::cos(p) - x1 * std::sin(p));
    const double length = std::sqrt(world.x * world.x + world.y * world.y + world.z * world.z);
    if (length != 0)
        world = ZqVector3d<double>(world.x / length, world.y / length, world.z / length);
    *point = world;
}

QPointF ZqPanoramaElementPatch::transformToLocal(ZqVector3d<double> direction) const
{
    const double p = qDegreesToRadians(pan), t = qDegreesToRadians(tilt), r = qDegreesToRadians(roll);
    const double a = direction.x * std::cos(p) - direction.z * std::sin(p);
    const double m = direction.x * std::sin(p) + direction.z * std::cos(p);
    const double c = direction.y * std::cos(t) + m * std::sin(t);
    const double n = m * std::cos(t) - direction.y * std::sin(t);
    return QPointF((a * std::cos(r) + c * std::sin(r)) / n, (c * std::cos(r) - a * std::sin(r)) / n);
}

ZqRectF ZqPanoramaElementPatch::maskRect() const
{
    ZqRectF rect;
    if (maskType == PatchMaskRect)
        rect.setCoords(-1 + maskLeft, -1 + maskTop, 1 - maskRight, 1 - maskBottom);
    return rect;
}

QRect ZqPanoramaElementPatch::maskRect(QSize size) const
{
    if (maskType != PatchMaskRect)
        return QRect();
    QRect rect;
    rect.setCoords(int(std::floor(0.5 * maskLeft * size.width())), int(std::floor(0.5 * maskTop * size.height())),
                   size.width() - int(std::floor(0.5 * maskRight * size.width())),
                   size.height() - int(std::floor(0.5 * maskBottom * size.height())));
    return rect;
}

void ZqPanoramaElementPatch::paintMask(QSize size, QPainter& painter) const
{
    if (maskType == PatchMaskRect) {
        painter.drawRect(maskRect(size));
    } else if (maskType == PatchMaskCircle) {
        const QSizeF ellipse(circleSize * size.width(), circleSize * size.height());
        painter.drawEllipse(QRectF(QPointF((size.width() - ellipse.width()) / 2, (size.height() - ellipse.height()) / 2), ellipse));
    }
}

QFrame* ZqPanoramaElementPatch::getTooltipWidget(QSharedPointer<VsrPanoramaProject>)
{
    QGridLayout* grid = nullptr;
    QFrame* frame = createTooltipFrame(&grid);
    addTooltipRow(grid, 0, tr("Type:"), vsrKeyword(patchItemTypeName, itemType));
    if (itemType == PatchItemImage)
        addTooltipRow(grid, 1, tr("File:"), QFileInfo(fileName).fileName());
    return frame;
}
