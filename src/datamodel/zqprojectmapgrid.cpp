#include "zqprojectmapgrid.h"

#include "config/floorplans/vsrconfigpanoramamapgrid.h"
#include "zqtextforms.h"

QJsonObject ZqProjectMapGrid::toJson() const
{
    return QJsonObject{{QStringLiteral("visible"), visible},
                       {QStringLiteral("spacing"), spacing},
                       {QStringLiteral("angle"), angle},
                       {QStringLiteral("color"), zqColorToString(color)},
                       {QStringLiteral("anchor"), zqPointToJson(anchor)}};
}

void ZqProjectMapGrid::fromJson(const QJsonObject& json)
{
    visible = json.value(QStringLiteral("visible")).toBool(false);
    spacing = json.value(QStringLiteral("spacing")).toDouble(1);
    angle = json.value(QStringLiteral("angle")).toDouble(0);
    color = zqStringToColor(json.value(QStringLiteral("color")).toString());
    anchor = zqPointFromJson(json.value(QStringLiteral("anchor")).toObject());
}

void ZqProjectMapGrid::setFromConfig(VsrConfigPanoramaMapGrid* config)
{
    if (!config || !config->anchor())
        return;
    visible = config->readValueInteger("visible", 0) != 0;
    spacing = config->readValueFloat("spacing", 10);
    angle = config->readValueFloat("angle", 0);
    color = config->color();
    // A text that is no number gives 0.
    anchor = QPointF(config->anchor()->xString().toDouble(), config->anchor()->yString().toDouble());
}

void ZqProjectMapGrid::setToConfig(VsrConfigPanoramaMapGrid* config) const
{
    if (!config || !config->anchor())
        return;
    config->writeValueInteger("visible", visible ? 1 : 0);
    config->writeValueFloat("spacing", spacing);
    config->writeValueFloat("angle", angle);
    config->setColor(color);
    config->anchor()->setXString(QString::number(anchor.x(), 'g', 6));
    config->anchor()->setYString(QString::number(anchor.y(), 'g', 6));
}
