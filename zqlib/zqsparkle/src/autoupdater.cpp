#include "autoupdater.h"

#include "zqsettings.h"

AutoUpdater::~AutoUpdater() = default;

QString AutoUpdater::feedUrlSetting()
{
    return settings.value(QStringLiteral("versioncheck/feedurl"), QString()).toString().trimmed();
}
