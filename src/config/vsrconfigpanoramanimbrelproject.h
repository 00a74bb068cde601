#pragma once

#include "zqconfignode.h"

// Link of the project to its copy on the tour-hosting service.
class VsrConfigPanoramaNimbrelProject : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId)
    Q_PROPERTY(QString accountId READ accountId WRITE setAccountId)
    Q_PROPERTY(bool nimbrelHotspots READ nimbrelHotspots WRITE setNimbrelHotspots)
public:
    explicit VsrConfigPanoramaNimbrelProject(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    QString id() { return readValueString("id", QString()); }
    void setId(const QString& value) { writeValueString("id", value); }
    QString accountId() { return readValueString("accountid", QString()); }
    void setAccountId(const QString& value) { writeValueString("accountid", value); }
    bool nimbrelHotspots() { return readValueInteger("nimbrelhotspots", 0) != 0; }
    void setNimbrelHotspots(bool value) { writeValueInteger("nimbrelhotspots", value ? 1 : 0); }
};
