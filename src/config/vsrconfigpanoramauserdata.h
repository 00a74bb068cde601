#pragma once

#include "zqconfignode.h"
#include "config/floorplans/vsrconfigpanoramafloorplancoordinates.h"
#include "zqconfigcustompropsvalues.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

// Descriptive texts, position, tags, custom property values and floor plan
// positions of a tour node or of the whole project.
class VsrConfigPanoramaUserdata : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QString description READ description WRITE setDescription)
    Q_PROPERTY(QString author READ author WRITE setAuthor)
    Q_PROPERTY(QString dateTime READ dateTime WRITE setDateTime)
    Q_PROPERTY(QString copyright READ copyright WRITE setCopyright)
    Q_PROPERTY(QString source READ source WRITE setSource)
    Q_PROPERTY(QString information READ information WRITE setInformation)
    Q_PROPERTY(QString comment READ comment WRITE setComment)
    Q_PROPERTY(QString latitude READ latitude WRITE setLatitude)
    Q_PROPERTY(QString longitude READ longitude WRITE setLongitude)
    Q_PROPERTY(double altitude READ altitude WRITE setAltitude)
    Q_PROPERTY(double heading READ heading WRITE setHeading)
    Q_PROPERTY(QString customNodeId READ customNodeId WRITE setCustomNodeId)
    Q_PROPERTY(QString tags READ tags WRITE setTags)
    Q_PROPERTY(QDateTime captureDateTime READ captureDateTime WRITE setCaptureDateTime)
    Q_PROPERTY(bool useAltitude READ useAltitude WRITE setUseAltitude)
public:
    explicit VsrConfigPanoramaUserdata(QDomNode node = QDomNode());
    ~VsrConfigPanoramaUserdata() override;

    ZqConfigCustomPropsValues* customProps() const { return customPropsNode; }
    const QList<VsrConfigPanoramaFloorplanCoordinates*>& floorplanCoordinates() const { return coordinatesList; }
    VsrConfigPanoramaFloorplanCoordinates* pAddNewFloorplanCoordinates();
    void pRemoveAllFloorplanCoordinates();

    // Tags: no empty entries and no duplicates (case-sensitive), first seen first.
    void readTagList(const QString& text);
    void writeTagList();
    QStringList tagList() const { return tags_; }
    // The tag is cleaned to letters, digits, "_", "-" and "=" first.
    void addTag(const QString& tag);
    void removeTag(const QString& tag);
    bool hasTag(const QString& tag) const { return tags_.contains(tag); }
    // Empties the texts, tags, capture time and custom node id; altitude,
    // heading, custom property values and floor plan positions stay.
    void clear();

    QString pMutedTags() { return readValueString("mutedtags", QString()); }
    QVariantMap pExportAutoTags() { return readValueMap("exportautotags"); }
    QVariantMap pTagColors() { return readValueMap("tagcolors"); }
    QVariantMap pTagSymbols() { return readValueMapBin("tagsymbols"); }

    // Read once when the node is built; later changes go through setTitle.
    QString title() { return cachedTitle; }
    void setTitle(const QString& value);
    QString description() { return readValueString("description", QString()); }
    void setDescription(const QString& value) { writeValueString("description", value); }
    QString author() { return readValueString("author", QString()); }
    void setAuthor(const QString& value) { writeValueString("author", value); }
    QString dateTime() { return readValueString("datetime", QString()); }
    void setDateTime(const QString& value) { writeValueString("datetime", value); }
    QString copyright() { return readValueString("copyright", QString()); }
    void setCopyright(const QString& value) { writeValueString("copyright", value); }
    QString source() { return readValueString("source", QString()); }
    void setSource(const QString& value) { writeValueString("source", value); }
    QString information() { return readValueString("information", QString()); }
    void setInformation(const QString& value) { writeValueString("information", value); }
    QString comment() { return readValueString("comment", QString()); }
    void setComment(const QString& value) { writeValueString("comment", value); }
    QString latitude() { return readValueString("latitude", QString()); }
    void setLatitude(const QString& value) { writeValueString("latitude", value); }
    QString longitude() { return readValueString("longitude", QString()); }
    void setLongitude(const QString& value) { writeValueString("longitude", value); }
    double altitude() { return readValueFloat("altitude", -10000); }
    void setAltitude(double value) { writeValueFloat("altitude", value); }
    double heading() { return readValueFloat("heading", 0); }
    void setHeading(double value) { writeValueFloat("heading", value); }
    QString customNodeId() { return readValueString("customnodeid", QString()); }
    void setCustomNodeId(const QString& value) { writeValueString("customnodeid", value); }
    QString tags() { return readValueString("tags", QString()); }
    void setTags(const QString& value);
    QDateTime captureDateTime() { return readValueDateTime("capturedatetime", QDateTime()); }
    void setCaptureDateTime(const QDateTime& value) { writeValueDateTime("capturedatetime", value); }
    bool useAltitude() { return readValueInteger("usealtitude", 0) != 0; }
    void setUseAltitude(bool value) { writeValueInteger("usealtitude", value ? 1 : 0); }

private:
    QStringList tags_;
    QString cachedTitle;
    ZqConfigCustomPropsValues* customPropsNode = nullptr;
    QList<VsrConfigPanoramaFloorplanCoordinates*> coordinatesList;
};
