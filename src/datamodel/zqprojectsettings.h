#pragma once

#include "config/keywords/vsrinputmaps.h"
#include "zqdmcontrolpointdata.h"
#include "zqdmcustomproperty.h"
#include "zqdmfile.h"
#include "zqdmstreetviewlevel.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "zqprojectmapgrid.h"
#include "zqprojecttagdata.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QUuid>
#include <QVariantMap>

class VsrConfigPanorama;
class VsrPanoramaProject;

// Everything that belongs to a tour project as a whole. Copies share the tag,
// level, control point data and custom property entries and the background
// sound; the custom preview file is copied deeply.
class ZqProjectSettings
{
public:
    explicit ZqProjectSettings(VsrPanoramaProject* project = nullptr);
    ZqProjectSettings(const ZqProjectSettings& other);
    ZqProjectSettings& operator=(const ZqProjectSettings& other);

    // Makes an empty custom preview when there is none and takes the start
    // node from the project.
    QJsonObject toJson();
    void fromJson(const QJsonObject& json);
    void setFromConfig(VsrConfigPanorama* root);

    // Never null: an unknown tag gets a default entry.
    QSharedPointer<ZqProjectTagData> getTagData(const QString& tag);
    void removeTagData(const QString& tag) { tags.remove(tag); }
    void setMutedTags(const QList<QString>& tags);
    void setExportAutoTags(const QVariantMap& map);
    void setTagColors(const QVariantMap& map);
    void setTagSymbols(const QVariantMap& map);
    QList<QString> mutedTags() const;
    QVariantMap exportAutoTags() const;
    QVariantMap tagColors() const;
    QVariantMap tagSymbols() const;
    const QMap<QString, QSharedPointer<ZqProjectTagData>>& tagData() const { return tags; }

    void addBackgroundSound();
    void deleteBackgroundSound();
    QSharedPointer<ZqPanoramaElementPinnedMedia> getBackgroundSound();
    bool hasBackgroundSound() const { return !backgroundSound.isNull(); }

    QSharedPointer<ZqDMStreetViewLevel> findStreetViewLevel(const QString& tag) const;

    VsrPanoramaProject* project = nullptr;
    QUuid uuid;
    QString title;
    QString description;
    QString author;
    QString copyright;
    QString comment;
    QString publishUrl;
    QSharedPointer<ZqDMFile> customPreview;
    bool useAltitude = false;
    struct Translation
    {
        QString language;
        QVariantMap available;
        bool hotspotMedia = false;
        bool pinnedMedia = false;
        QString path;
        QVariantMap names;
        QVariantMap enabled;
    } translation;
    FovMode fovMode = FovModeDiagonal;
    QString startnode;
    struct StreetView
    {
        QList<QSharedPointer<ZqDMStreetViewLevel>> levels;
        QString accountId;
        QString placeIdCache;
    } streetView;
    QString googleApiKey;
    struct Nimbrel
    {
        bool inNimbrel = false;
        QString projectId;
        QString accountId;
    } nimbrel;
    OutputProfile outputProfile = OutputProfileSrgb;
    bool unloadImages = false;
    bool loadAllImages = true;
    QHash<QString, QSharedPointer<ZqDMControlPointData>> controlPointData;
    QMap<QString, QSharedPointer<ZqDMCustomProperty>> customProperties;
    QMap<int, QString> customPropertyIndex;
    QSharedPointer<ZqPanoramaElementPinnedMedia> backgroundSound;
    ZqProjectMapGrid mapGrid;
    ZqProjectMapGrid floorplanGrid;

private:
    // Ordered by tag text, case-sensitive.
    QMap<QString, QSharedPointer<ZqProjectTagData>> tags;
};
