#pragma once

#include <QString>

// One update offered by the appcast feed.
class ZqUpdateItem
{
public:
    qint32 version = 0;
    // Builds below it need a major upgrade to reach this update; 0 = none.
    qint32 minimumAutoupdateVersion = 0;
    qint32 ignoreSkippedUpgradesBelowVersion = 0;
    bool majorUpgrade = false;
    QString shortVersionString;
    QString url;
    QString releaseNotesLink;
    QString title;
    QString description;
};
