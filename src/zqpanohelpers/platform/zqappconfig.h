#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The application's JSON configuration, as far as these helpers read it. The
// application shell hands its configuration over at start; until then there
// is no value.
void zqSetAppJsonConfig(const QJsonObject& config);
QJsonValue zqAppJsonConfig(const QString& key);
