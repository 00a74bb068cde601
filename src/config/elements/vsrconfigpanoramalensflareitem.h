#pragma once

#include "zqconfignode.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/vsrconfigpanoramaposition.h"

#include <QColor>

// One lens flare of a node, placed by its position node.
class VsrConfigPanoramaLensflareItem : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId)
    Q_PROPERTY(int alpha READ alpha WRITE setAlpha)
    Q_PROPERTY(int blinding READ blinding WRITE setBlinding)
    Q_PROPERTY(int lensflareType READ lensflareType WRITE setLensflareType)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(bool locked READ locked WRITE setLocked)
public:
    explicit VsrConfigPanoramaLensflareItem(QDomNode node = QDomNode());
    ~VsrConfigPanoramaLensflareItem() override;

    void deleteCfgChilds() override;
    void createCfgChilds() override;

    VsrConfigPanoramaPosition* position() const { return positionNode; }

    QString id() { return readValueString("id", QString()); }
    void setId(const QString& value) { writeValueString("id", value); }
    int alpha() { return readValueInteger("alpha", 80); }
    void setAlpha(int value) { writeValueInteger("alpha", value); }
    int blinding() { return readValueInteger("blinding", 50); }
    void setBlinding(int value) { writeValueInteger("blinding", value); }
    LensflareType lensflareType() { return vsrValue(lensflareTypeMap, readValueByteArray("lensflaretype", "nolensflare"), LensflareNone); }
    void setLensflareType(int value) { writeValueByteArray("lensflaretype", vsrKeyword(lensflareTypeMap, LensflareType(value))); }
    QColor color() { return readValueColor("color", QColor(Qt::white)); }
    void setColor(const QColor& value) { writeValueColor("color", value); }
    bool locked() { return readValueInteger("locked", 0) != 0; }
    void setLocked(bool value) { writeValueInteger("locked", value ? 1 : 0); }

private:
    VsrConfigPanoramaPosition* positionNode = nullptr;
};
