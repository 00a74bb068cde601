#pragma once

#include "zqconfignode.h"

// Position of a node on one floor plan or map.
class VsrConfigPanoramaFloorplanCoordinates : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString floorplanId READ floorplanId WRITE setFloorplanId)
    Q_PROPERTY(int x READ x WRITE setX)
    Q_PROPERTY(int y READ y WRITE setY)
    Q_PROPERTY(bool autoPlace READ autoPlace WRITE setAutoPlace)
public:
    explicit VsrConfigPanoramaFloorplanCoordinates(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    QString floorplanId() { return readValueString("floorplanid", QString()); }
    void setFloorplanId(const QString& value) { writeValueString("floorplanid", value); }
    int x() { return readValueInteger("x", 0); }
    void setX(int value) { writeValueInteger("x", value); }
    int y() { return readValueInteger("y", 0); }
    void setY(int value) { writeValueInteger("y", value); }
    bool autoPlace() { return readValueInteger("autoplace", 0) != 0; }
    void setAutoPlace(bool value) { writeValueInteger("autoplace", value ? 1 : 0); }
};
