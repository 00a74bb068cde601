#pragma once

// The file-name pattern language of tile and output names, and the view target
// string ("pan/tilt/fov") of hotspot links.

#include <QChar>
#include <QMap>
#include <QString>
#include <QVariant>

// Replaces every "%[0...]<letter>" of the pattern by the letter's value from the
// map, zero-padded to the placeholder's width (number of zeros + 1). An upper-case
// letter gives the value one-based ("%X" of 0 is "1") and upper-cased. A missing
// letter gives zeros only. Values are inserted as they are, never expanded again.
void expandPatternFilename(QMap<QChar, QVariant> map, QString& pattern);

// "%1/%2/%3" with one decimal each, "." as decimal point.
QString getTargetStringFromPanTiltFov(double pan, double tilt, double fov);
// True and the three values set when `text` is exactly three plain decimal
// numbers separated by "/"; otherwise false and the values untouched.
bool getPanTiltFovFromTargetString(const QString& text, double& pan, double& tilt, double& fov);
