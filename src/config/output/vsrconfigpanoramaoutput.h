#pragma once

#include "config/output/vsrconfigpanoramaoutputitem.h"

#include <QList>

// The outputs of a project, in order. The list owns its items; the project
// file reader and the undo commands append and remove directly.
class VsrConfigPanoramaOutput : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString googleAccountId READ googleAccountId WRITE setGoogleAccountId)
    Q_PROPERTY(QString placeIdCache READ placeIdCache WRITE setPlaceIdCache)
public:
    explicit VsrConfigPanoramaOutput(QDomNode node = QDomNode());
    ~VsrConfigPanoramaOutput() override;

    QList<VsrConfigPanoramaOutputItem*> outputs;

    // A detached item of the kind named by the object's "type" ("html5",
    // "transform", "animation"), filled from the object; null for other kinds.
    // The caller owns the item.
    static VsrConfigPanoramaOutputItem* createItemFromJson(const QJsonObject& json);

    QString googleAccountId() { return readValueString("googleaccountid", QString()); }
    void setGoogleAccountId(const QString& value) { writeValueString("googleaccountid", value); }
    QString placeIdCache() { return readValueString("placeidcache", QString()); }
    void setPlaceIdCache(const QString& value) { writeValueString("placeidcache", value); }
};
