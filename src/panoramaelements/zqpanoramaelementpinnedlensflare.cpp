#include "zqpanoramaelementpinnedlensflare.h"

#include "config/keywords/vsrconfigmaps.h"
#include "config/elements/vsrconfigpanoramalensflareitem.h"
#include "zqtextforms.h"

#include <QFrame>
#include <QGridLayout>

ZqPanoramaElementPinnedLensflare::ZqPanoramaElementPinnedLensflare(const ZqPanoramaElementPinnedLensflare& other)
    : ZqPanoramaElementPinned()
{
    *this = other;
}

ZqPanoramaElementPinnedLensflare& ZqPanoramaElementPinnedLensflare::operator=(const ZqPanoramaElementPinnedLensflare& other)
{
    ZqPanoramaElementPinned::operator=(other);
    alpha = other.alpha;
    blinding = other.blinding;
    color = other.color;
    lensflareType = other.lensflareType;
    return *this;
}

QSharedPointer<ZqPanoramaElement> ZqPanoramaElementPinnedLensflare::cloneElement() const
{
    return QSharedPointer<ZqPanoramaElementPinnedLensflare>::create(*this);
}

QFrame* ZqPanoramaElementPinnedLensflare::getTooltipWidget(QSharedPointer<VsrPanoramaProject>)
{
    QGridLayout* grid = nullptr;
    QFrame* frame = createTooltipFrame(&grid);
    addTooltipRow(grid, 0, tr("ID:"), id);
    addTooltipRow(grid, 1, tr("Type:"), lensflareTypeName.value(lensflareType));
    return frame;
}

QJsonObject ZqPanoramaElementPinnedLensflare::toJson(ZqPanoramaNode* node) const
{
    QJsonObject json = ZqPanoramaElement::toJson(node);
    json.insert(QStringLiteral("lensflareId"), id);
    json.insert(QStringLiteral("locked"), locked);
    json.insert(QStringLiteral("pan"), pan);
    json.insert(QStringLiteral("tilt"), tilt);
    json.insert(QStringLiteral("blinding"), blinding);
    json.insert(QStringLiteral("alpha"), alpha);
    json.insert(QStringLiteral("lensflareType"), QString::fromUtf8(vsrKeyword(lensflareTypeMap, lensflareType)));
    json.insert(QStringLiteral("color"), zqColorToString(color));
    return json;
}

bool ZqPanoramaElementPinnedLensflare::fromJson(const QJsonObject& json)
{
    ZqPanoramaElement::fromJson(json);
    id = json.value(QStringLiteral("lensflareId")).toString();
    locked = json.value(QStringLiteral("locked")).toBool(false);
    pan = json.value(QStringLiteral("pan")).toDouble(0);
    tilt = json.value(QStringLiteral("tilt")).toDouble(0);
    // Numbers are truncated, so 79.9 reads as 79.
    blinding = int(json.value(QStringLiteral("blinding")).toDouble(0));
    alpha = int(json.value(QStringLiteral("alpha")).toDouble(0));
    lensflareType = vsrValue(lensflareTypeMap, json.value(QStringLiteral("lensflareType")).toString().toUtf8(), LensflareNone);
    color = zqStringToColor(json.value(QStringLiteral("color")).toString());
    return true;
}

void ZqPanoramaElementPinnedLensflare::elementToCfg(VsrConfigPanoramaLensflareItem* item) const
{
    if (!item)
        return;
    item->setId(id);
    item->setLocked(locked);
    if (VsrConfigPanoramaPosition* position = item->position()) {
        position->setPan(pan);
        position->setTilt(tilt);
    }
    item->setBlinding(blinding);
    item->setAlpha(alpha);
    item->setLensflareType(lensflareType);
    item->setColor(color);
}

void ZqPanoramaElementPinnedLensflare::cfgToElement(VsrConfigPanoramaLensflareItem* item)
{
    if (!item)
        return;
    id = item->id();
    locked = item->locked();
    if (VsrConfigPanoramaPosition* position = item->position()) {
        pan = position->readValueFloat("pan", 0);
        tilt = position->readValueFloat("tilt", 0);
    }
    blinding = item->blinding();
    alpha = item->alpha();
    lensflareType = item->lensflareType();
    color = item->color();
}
