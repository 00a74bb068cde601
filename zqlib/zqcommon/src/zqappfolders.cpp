#include "zqappfolders.h"

#include "zqsettings.h"
#include "zqsystemtools.h"

QDir zqAppDataSubDirectory(const QStringList& levels)
{
    QDir dir = getAppDataDirectory();
    for (const QString& level : levels) {
        if (!dir.exists(level))
            dir.mkpath(level);
        if (!dir.cd(level))
            break;
    }
    return dir;
}

QDir zqDefaultSkinDirectory(bool vr)
{
    const QString key = QStringLiteral("general/%1").arg(vr ? QStringLiteral("skin/vrdir") : QStringLiteral("skin/dir"));
    const QString folder = settings.value(key, QString()).toString();
    if (!folder.isEmpty())
        return QDir(folder);
    return zqAppDataSubDirectory({QStringLiteral("LarkwoodSoftware"), vr ? QStringLiteral("VrSkins") : QStringLiteral("Skins")});
}
