#pragma once

#include "zqconfignode.h"

// Project-wide description of one control point id.
class VsrConfigPanoramaControlPointData : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId)
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol)
    Q_PROPERTY(QString description READ description WRITE setDescription)
public:
    explicit VsrConfigPanoramaControlPointData(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    QString id() { return readValueString("id", QString()); }
    void setId(const QString& value) { writeValueString("id", value); }
    QString symbol() { return readValueString("symbol", QString()); }
    void setSymbol(const QString& value) { writeValueString("symbol", value); }
    QString description() { return readValueString("description", QString()); }
    void setDescription(const QString& value) { writeValueString("description", value); }
};
