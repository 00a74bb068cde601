#pragma once

#include "zqconfignode.h"

// Anchor point of a map grid; the coordinates stay texts as entered.
class VsrConfigPanoramaMapGridAnchor : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString xString READ xString WRITE setXString)
    Q_PROPERTY(QString yString READ yString WRITE setYString)
public:
    explicit VsrConfigPanoramaMapGridAnchor(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    QString xString() { return readValueString("x", QStringLiteral("0")); }
    void setXString(const QString& value) { writeValueString("x", value); }
    QString yString() { return readValueString("y", QStringLiteral("0")); }
    void setYString(const QString& value) { writeValueString("y", value); }
};
