#pragma once

#include "zqconfignode.h"

// One link of the player's context menu.
class VsrConfigPanoramaOutputMenuLink : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QString url READ url WRITE setUrl)
public:
    explicit VsrConfigPanoramaOutputMenuLink(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    QString text() { return readValueString("text", QString()); }
    void setText(const QString& value) { writeValueString("text", value); }
    QString url() { return readValueString("url", QString()); }
    void setUrl(const QString& value) { writeValueString("url", value); }
};
