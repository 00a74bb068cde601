#pragma once

#include "zqconfignode.h"
#include "config/vsrconfighelpers.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/elements/vsrconfigpanoramapolyhotspot.h"
#include "config/vsrconfigpanoramaposition.h"
#include "zqconfigcustompropsvalues.h"

// One point or polygon hotspot with its link, skin template, texts, 3D placement,
// position, target view, custom property values and polygon.
class VsrConfigPanoramaHotspotItem : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId)
    Q_PROPERTY(QString skinId READ skinId WRITE setSkinId)
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QString description READ description WRITE setDescription)
    Q_PROPERTY(ZqVector3dD position3d READ position3d WRITE setPosition3d)
    Q_PROPERTY(ZqVector3dD orientation3d READ orientation3d WRITE setOrientation3d)
    Q_PROPERTY(float scale3d READ scale3d WRITE setScale3d)
    Q_PROPERTY(QString url READ url WRITE setUrl)
    Q_PROPERTY(QString safeUrl READ safeUrl WRITE setSafeUrl)
    Q_PROPERTY(QString target READ target WRITE setTarget)
    Q_PROPERTY(int itemType READ itemType WRITE setItemType)
    Q_PROPERTY(int itemTargetType READ itemTargetType WRITE setItemTargetType)
    Q_PROPERTY(float distance READ distance WRITE setDistance)
    Q_PROPERTY(bool distanceAuto READ distanceAuto WRITE setDistanceAuto)
    Q_PROPERTY(bool autoPlace READ autoPlace WRITE setAutoPlace)
    Q_PROPERTY(QString customImage READ customImage WRITE setCustomImage)
    Q_PROPERTY(QString urlSafeCustomImage READ urlSafeCustomImage WRITE setUrlSafeCustomImage)
    Q_PROPERTY(bool use3D READ use3D WRITE setUse3D)
    Q_PROPERTY(int width READ width WRITE setWidth)
    Q_PROPERTY(int height READ height WRITE setHeight)
    Q_PROPERTY(QString nimbrelId READ nimbrelId WRITE setNimbrelId)
public:
    explicit VsrConfigPanoramaHotspotItem(QDomNode node = QDomNode());
    ~VsrConfigPanoramaHotspotItem() override;

    void deleteCfgChilds() override;
    void createCfgChilds() override;

    VsrConfigPanoramaPosition* position() const { return positionNode; }
    VsrConfigPanoramaPosition* next() const { return nextNode; }
    ZqConfigCustomPropsValues* customProps() const { return customPropsNode; }
    VsrConfigPanoramaPolyHotspot* polygon() const { return polygonNode; }

    // "unknown" (0) lets the importer infer the link from the URL.
    HotspotLinkType linkType()
    {
        return HotspotLinkType(vsrValue(hotspotLinkTypeMap, readValueByteArray("linktype", "unknown"), 0));
    }
    void setLinkType(HotspotLinkType type) { writeValueByteArray("linktype", vsrKeyword(hotspotLinkTypeMap, type)); }
    HotspotLinkSubType linkSubType()
    {
        return HotspotLinkSubType(
            vsrValue(hotspotLinkSubTypeMap, readValueString("linksubtype", QStringLiteral("unknown")), 0));
    }
    void setLinkSubType(HotspotLinkSubType type)
    {
        writeValueString("linksubtype", vsrKeyword(hotspotLinkSubTypeMap, type));
    }

    // The skin template that draws the hotspot: its own, else the one of its link.
    QString skinIdDefault();

    QString id() { return readValueString("id", QString()); }
    void setId(const QString& value) { writeValueString("id", value); }
    QString skinId() { return readValueString("skinid", QString()); }
    void setSkinId(const QString& value) { writeValueString("skinid", value); }
    QString title() { return readValueString("title", QString()); }
    void setTitle(const QString& value) { writeValueString("title", value); }
    QString description() { return readValueString("description", QString()); }
    void setDescription(const QString& value) { writeValueString("description", value); }
    ZqVector3dD position3d() { return readValueVector("position3d", ZqVector3dD()); }
    void setPosition3d(const ZqVector3dD& value) { writeValueVector("position3d", value); }
    ZqVector3dD orientation3d() { return readValueVector("orientation3d", ZqVector3dD()); }
    void setOrientation3d(const ZqVector3dD& value) { writeValueVector("orientation3d", value); }
    float scale3d() { return float(readValueFloat("scale3d", 1)); }
    void setScale3d(float value) { writeValueFloat("scale3d", value); }
    QString url() { return readValueString("url", QString()); }
    void setUrl(const QString& value) { writeValueString("url", value); }
    QString safeUrl() { return readValueString("safeurl", QString()); }
    void setSafeUrl(const QString& value) { writeValueString("safeurl", value); }
    QString target() { return readValueString("target", QString()); }
    void setTarget(const QString& value) { writeValueString("target", value); }
    HotspotItemType itemType() { return vsrValue(hotspotItemTypeMap, readValueByteArray("type", "area"), HotspotItemArea); }
    void setItemType(int value) { writeValueByteArray("type", vsrKeyword(hotspotItemTypeMap, HotspotItemType(value))); }
    HotspotItemTargetType itemTargetType() { return vsrValue(hotspotItemTargetTypeMap, readValueByteArray("targettype", "url"), HotspotTargetUrl); }
    void setItemTargetType(int value) { writeValueByteArray("targettype", vsrKeyword(hotspotItemTargetTypeMap, HotspotItemTargetType(value))); }
    float distance() { return float(readValueFloat("distance", 0)); }
    void setDistance(float value) { writeValueFloat("distance", value); }
    bool distanceAuto() { return readValueInteger("distanceauto", 1) != 0; }
    void setDistanceAuto(bool value) { writeValueInteger("distanceauto", value ? 1 : 0); }
    bool autoPlace() { return readValueInteger("autoplace", 0) != 0; }
    void setAutoPlace(bool value) { writeValueInteger("autoplace", value ? 1 : 0); }
    QString customImage() { return readValueString("customimage", QString()); }
    void setCustomImage(const QString& value) { writeValueString("customimage", value); }
    QString urlSafeCustomImage() { return readValueString("urlsafecustomimage", QString()); }
    void setUrlSafeCustomImage(const QString& value) { writeValueString("urlsafecustomimage", value); }
    bool use3D() { return readValueInteger("use3d", 0) != 0; }
    void setUse3D(bool value) { writeValueInteger("use3d", value ? 1 : 0); }
    int width() { return readValueInteger("width", 0); }
    void setWidth(int value) { writeValueInteger("width", value); }
    int height() { return readValueInteger("height", 0); }
    void setHeight(int value) { writeValueInteger("height", value); }
    QString nimbrelId() { return readValueString("nimbrelid", QString()); }
    void setNimbrelId(const QString& value) { writeValueString("nimbrelid", value); }

private:
    VsrConfigPanoramaPosition* positionNode = nullptr;
    VsrConfigPanoramaPosition* nextNode = nullptr;
    ZqConfigCustomPropsValues* customPropsNode = nullptr;
    VsrConfigPanoramaPolyHotspot* polygonNode = nullptr;
};
