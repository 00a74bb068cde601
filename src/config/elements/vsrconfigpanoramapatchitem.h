#pragma once

#include "zqconfignode.h"
#include "config/keywords/vsrconfigmaps.h"

#include <QDateTime>

// One image patch or blurred area of a node.
class VsrConfigPanoramaPatchItem : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(float pan READ pan WRITE setPan)
    Q_PROPERTY(float tilt READ tilt WRITE setTilt)
    Q_PROPERTY(float fov READ fov WRITE setFov)
    Q_PROPERTY(float roll READ roll WRITE setRoll)
    Q_PROPERTY(int quality READ quality WRITE setQuality)
    Q_PROPERTY(QString filename READ filename WRITE setFilename)
    Q_PROPERTY(int itemType READ itemType WRITE setItemType)
    Q_PROPERTY(bool applyAfterLevelling READ applyAfterLevelling WRITE setApplyAfterLevelling)
    Q_PROPERTY(bool locked READ locked WRITE setLocked)
    Q_PROPERTY(float aspectRatio READ aspectRatio WRITE setAspectRatio)
    Q_PROPERTY(float feather READ feather WRITE setFeather)
    Q_PROPERTY(int blurIntensity READ blurIntensity WRITE setBlurIntensity)
    Q_PROPERTY(QString mask READ mask WRITE setMask)
    Q_PROPERTY(QDateTime lastModified READ lastModified WRITE setLastModified)
public:
    explicit VsrConfigPanoramaPatchItem(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    float pan() { return float(readValueFloat("pan", 0)); }
    void setPan(float value) { writeValueFloat("pan", value); }
    float tilt() { return float(readValueFloat("tilt", 0)); }
    void setTilt(float value) { writeValueFloat("tilt", value); }
    float fov() { return float(readValueFloat("fov", 90)); }
    void setFov(float value) { writeValueFloat("fov", value); }
    float roll() { return float(readValueFloat("roll", 0)); }
    void setRoll(float value) { writeValueFloat("roll", value); }
    int quality() { return readValueInteger("quality", 90); }
    void setQuality(int value) { writeValueInteger("quality", value); }
    QString filename() { return readValueString("filename", QString()); }
    void setFilename(const QString& value) { writeValueString("filename", value); }
    PatchItemType itemType() { return vsrValue(patchItemTypeMap, readValueByteArray("type", "image"), PatchItemImage); }
    void setItemType(int value) { writeValueByteArray("type", vsrKeyword(patchItemTypeMap, PatchItemType(value))); }
    bool applyAfterLevelling() { return readValueInteger("applyafterlevelling", 0) != 0; }
    void setApplyAfterLevelling(bool value) { writeValueInteger("applyafterlevelling", value ? 1 : 0); }
    bool locked() { return readValueInteger("locked", 1) != 0; }
    void setLocked(bool value) { writeValueInteger("locked", value ? 1 : 0); }
    float aspectRatio() { return float(readValueFloat("aspectratio", 1)); }
    void setAspectRatio(float value) { writeValueFloat("aspectratio", value); }
    float feather() { return float(readValueFloat("feather", 0)); }
    void setFeather(float value) { writeValueFloat("feather", value); }
    int blurIntensity() { return readValueInteger("blurintensity", 10); }
    void setBlurIntensity(int value) { writeValueInteger("blurintensity", value); }
    QString mask() { return readValueString("mask", QStringLiteral("none")); }
    void setMask(const QString& value) { writeValueString("mask", value); }
    QDateTime lastModified() { return readValueDateTime("lastmodified", QDateTime::fromMSecsSinceEpoch(0)); }
    void setLastModified(const QDateTime& value) { writeValueDateTime("lastmodified", value); }
};
