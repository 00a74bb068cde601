#pragma once

#include "zqconfignode.h"

// One Street View level: the nodes carrying `tag` are on floor `levelIndex`.
class VsrConfigPanoramaStreetviewLevel : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString tag READ tag WRITE setTag)
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(double levelIndex READ levelIndex WRITE setLevelIndex)
public:
    explicit VsrConfigPanoramaStreetviewLevel(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    QString tag() { return readValueString("tag", QString()); }
    void setTag(const QString& value) { writeValueString("tag", value); }
    QString title() { return readValueString("title", QString()); }
    void setTitle(const QString& value) { writeValueString("title", value); }
    double levelIndex() { return readValueFloat("levelindex", 0); }
    void setLevelIndex(double value) { writeValueFloat("levelindex", value); }
};
