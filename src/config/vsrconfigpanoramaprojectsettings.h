#pragma once

#include "zqconfignode.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/vsrconfigpanoramacontrolpointdata.h"
#include "config/floorplans/vsrconfigpanoramamapgrid.h"
#include "config/elements/vsrconfigpanoramasounditem.h"
#include "config/vsrconfigpanoramauserdata.h"

#include <QList>

// Project-wide settings of a legacy project: languages, tags, field-of-view axis,
// project user data, background sound, map grids and control point data.
class VsrConfigPanoramaProjectSettings : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(VsrConfigPanoramaUserdata* userdata READ userdata)
    Q_PROPERTY(QString language READ language WRITE setLanguage)
    Q_PROPERTY(bool translateHotspotMedia READ translateHotspotMedia WRITE setTranslateHotspotMedia)
    Q_PROPERTY(bool translatePinnedMedia READ translatePinnedMedia WRITE setTranslatePinnedMedia)
    Q_PROPERTY(QString translationsPath READ translationsPath WRITE setTranslationsPath)
    Q_PROPERTY(QVariantMap translationsAvailable READ translationsAvailable WRITE setTranslationsAvailable)
    Q_PROPERTY(QVariantMap translationsNames READ translationsNames WRITE setTranslationsNames)
    Q_PROPERTY(QVariantMap translationsEnabled READ translationsEnabled WRITE settranslationsEnabled)
    Q_PROPERTY(bool useNodeAltitude READ useNodeAltitude WRITE setUseNodeAltitude)
    Q_PROPERTY(QString mutedTags READ mutedTags WRITE setMutedTags)
    Q_PROPERTY(QVariantMap exportAutoTags READ exportAutoTags WRITE setExportAutoTags)
    Q_PROPERTY(QVariantMap tagColors READ tagColors WRITE setTagColors)
    Q_PROPERTY(QVariantMap tagSymbols READ tagSymbols WRITE setTagSymbols)
    Q_PROPERTY(int fovMode READ fovMode WRITE setFovMode)
public:
    explicit VsrConfigPanoramaProjectSettings(QDomNode node = QDomNode());
    ~VsrConfigPanoramaProjectSettings() override;

    void deleteCfgChilds() override;
    void createCfgChilds() override;

    VsrConfigPanoramaUserdata* userdata() const { return userdataNode; }
    VsrConfigPanoramaMapGrid* mapGrid() const { return mapGridNode; }
    VsrConfigPanoramaMapGrid* floorplanGrid() const { return floorplanGridNode; }
    const QList<VsrConfigPanoramaControlPointData*>& controlPointsData() const { return controlPointDataList; }

    VsrConfigPanoramaControlPointData* pAddNewControlPointData();
    // The nodes leave the list and their elements the document; they live
    // until this node is destroyed.
    void pRemoveAllControlPointsData();

    // The background sound element is made only on demand.
    void addBackgroundSound();
    void deleteBackgroundSound();
    VsrConfigPanoramaSoundItem* getBackgroundSound();

    QString language() { return readValueString("language", systemLanguage()); }
    void setLanguage(const QString& value) { writeValueString("language", value); }
    bool translateHotspotMedia() { return readValueInteger("translatehotspotmedia", 1) != 0; }
    void setTranslateHotspotMedia(bool value) { writeValueInteger("translatehotspotmedia", value ? 1 : 0); }
    bool translatePinnedMedia() { return readValueInteger("translatepinnedmedia", 1) != 0; }
    void setTranslatePinnedMedia(bool value) { writeValueInteger("translatepinnedmedia", value ? 1 : 0); }
    QString translationsPath() { return readValueString("translationspath", QStringLiteral("translations")); }
    void setTranslationsPath(const QString& value) { writeValueString("translationspath", value); }
    QVariantMap translationsAvailable() { return readValueMap("translationsavailable"); }
    void setTranslationsAvailable(const QVariantMap& value) { writeValueMap("translationsavailable", value); }
    QVariantMap translationsNames() { return readValueMap("translationsnames"); }
    void setTranslationsNames(const QVariantMap& value) { writeValueMap("translationsnames", value); }
    QVariantMap translationsEnabled() { return readValueMap("translationsenabled"); }
    void settranslationsEnabled(const QVariantMap& value) { writeValueMap("translationsenabled", value); }
    bool useNodeAltitude() { return readValueInteger("usenodealtitude", 0) != 0; }
    void setUseNodeAltitude(bool value) { writeValueInteger("usenodealtitude", value ? 1 : 0); }
    QString mutedTags() { return readValueString("mutedtags", QString()); }
    void setMutedTags(const QString& value) { writeValueString("mutedtags", value); }
    QVariantMap exportAutoTags() { return readValueMap("exportautotags"); }
    void setExportAutoTags(const QVariantMap& value) { writeValueMap("exportautotags", value); }
    QVariantMap tagColors() { return readValueMap("tagcolors"); }
    void setTagColors(const QVariantMap& value) { writeValueMap("tagcolors", value); }
    QVariantMap tagSymbols() { return readValueMapBin("tagsymbols"); }
    void setTagSymbols(const QVariantMap& value) { writeValueMapBin("tagsymbols", value); }
    FovMode fovMode() { return vsrValue(fovModeMap, readValueByteArray("fovmode", "diagonal"), FovModeDiagonal); }
    void setFovMode(int value) { writeValueByteArray("fovmode", vsrKeyword(fovModeMap, FovMode(value))); }

private:
    static QString systemLanguage();

    VsrConfigPanoramaUserdata* userdataNode = nullptr;
    VsrConfigPanoramaSoundItem* backgroundSoundNode = nullptr;
    VsrConfigPanoramaMapGrid* mapGridNode = nullptr;
    VsrConfigPanoramaMapGrid* floorplanGridNode = nullptr;
    QList<VsrConfigPanoramaControlPointData*> controlPointDataList;
};
