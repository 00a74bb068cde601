#pragma once

// The one text and JSON form of colours, points and sizes in project files and
// templates, and the nearest common parent of two folders.

#include <QColor>
#include <QDir>
#include <QJsonObject>
#include <QPointF>
#include <QSize>
#include <QString>

// "#rrggbb" for opaque colours, otherwise "rgba(r,g,b,alpha)" with alpha a
// fraction written with the shortest digits that read back exactly.
QString zqColorToString(const QColor& color);
// Reads both forms of zqColorToString and every QColor name; invalid when unreadable.
QColor zqStringToColor(const QString& text);
QJsonObject zqPointToJson(const QPointF& point);
QPointF zqPointFromJson(const QJsonObject& object);
QJsonObject zqSizeToJson(const QSize& size);
QSize zqSizeFromJson(const QJsonObject& object);
// Absolute path of the nearest folder that contains both (or is one of them),
// walking up from `a`; a null string when `a` runs out of existing parents.
QString commonParent(const QDir& a, const QDir& b);
