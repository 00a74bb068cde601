#pragma once

#include <QString>

// What the application asks of an update checker: made with the feed address,
// told whether the user asked for the check, then asked to check.
class AutoUpdater
{
public:
    virtual ~AutoUpdater();
    virtual void checkForUpdates() = 0;

    // Asked for by the user: report "no updates" and connection errors, ignore skips.
    bool interactive = true;

    // The feed address from the setting "versioncheck/feedurl"; empty when not set.
    static QString feedUrlSetting();
};
