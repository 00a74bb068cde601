#include "appresources.h"

#include "app/vistrelversion.h"
#include "htmltemplate/htmltemplate.h"
#include "qttools/qttools.h"
#include "skin/skin.h"
#include "zqimagetools.h"
#include "zqsettings.h"
#include "zqsystemtools.h"
#include "zqtiledimage.h"
#include "zqtiledimagemanager.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QResource>
#include <QStorageInfo>
#include <QTemporaryFile>

QString currentLanguageName;

namespace AppResources {

QString contentRoot = QStringLiteral(":/resources");

void setupResourceFile(const QString& name)
{
    const QString bundle = QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/") + name;
    if (QFileInfo::exists(bundle)) {
        QResource::registerResource(bundle);
        return;
    }
    const QString data = getAppDataDirectory().absolutePath() + QStringLiteral("/LarkwoodSoftware/resources/") + name;
    if (QFileInfo::exists(data))
        QResource::registerResource(data);
}

void setupResources()
{
    setupResourceFile(QStringLiteral("vistrel_offline_help.rcc"));
}

QString builtinComponentsFolderName()
{
    return QStringLiteral("Built-in_%1").arg(QStringLiteral("Vistrel" VISTREL_APP_MAJOR_VERSION));
}

void copySkins(bool updateResources, bool vr)
{
    const QDir source(contentRoot + (vr ? QStringLiteral("/vrskins") : QStringLiteral("/skins")));
    const QDir target = Skin::defaultSkinDirectory(vr);
    qsizetype files = 0;
    if (!updateResources && target.exists())
        files = target.entryList(QDir::Files).size();
    if (updateResources || files == 0)
        copyDirectory(source, target);
}

void installSkinsTemplates()
{
    ZqSettings settings;
    const bool changed = settings.value(QStringLiteral("install/version"), QString()).toString()
                         != QLatin1String(VISTREL_APP_BUILD_REVISION);
    copySkins(changed, false);
    copySkins(changed, true);

    QDir components = Skin::defaultSkinComponentsDirectory();
    const QString builtIn = builtinComponentsFolderName();
    components.mkpath(builtIn);
    if (components.cd(builtIn)) {
        const bool filled = !components.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
        if (changed || !filled)
            copyDirectory(QDir(contentRoot + QStringLiteral("/skincomponents")), components);
    }
    probeCopyDirectory(QDir(contentRoot + QStringLiteral("/Vistrel/HtmlTemplates")), HtmlTemplate::defaultDirectory(QString()),
                       changed);
    probeCopyDirectory(QDir(contentRoot + QStringLiteral("/3rdparty")), HtmlTemplate::defaultDirectory(QStringLiteral("3rdparty")),
                       changed);
    if (changed)
        settings.setValue(QStringLiteral("install/version"), QStringLiteral(VISTREL_APP_BUILD_REVISION));
}

QString appcastUrl(bool beta, bool alpha)
{
    if (alpha)
        return QStringLiteral("/appcast/vistrel/alpha_k7q2m9x");
    return QStringLiteral("/appcast/vistrel/%1/%2")
        .arg(QStringLiteral(VISTREL_APP_MAJOR_VERSION), beta ? QStringLiteral("beta") : QStringLiteral("stable"));
}

QUrl helpUrl(const QString& page, const QString& fragment)
{
    QUrl url(QStringLiteral("http://www.larkwoodsoftware.com/wiki/") + page);
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    return url;
}

} // namespace AppResources

void i18nInitializeStrings()
{
    initCubefaceNames();
    //: Name of the language in it's language
    currentLanguageName = QCoreApplication::translate("CurrentLanguage", "English");
}

void openHelp(const QString& page, const QString& fragment)
{
    QDesktopServices::openUrl(AppResources::helpUrl(page, fragment));
}

TempSpaceCheck::TempSpaceCheck()
{
    showMessage = [](QMessageBox::Icon icon, const QString& title, const QString& text) {
        QMessageBox box(icon, title, text, QMessageBox::Ok);
        box.exec();
    };
    volumeProbe = [](const QString& folder, qint64* available) {
        const QStorageInfo volume(folder);
        if (!volume.isValid() || !volume.isReady())
            return false;
        *available = volume.bytesAvailable();
        return true;
    };
}

void TempSpaceCheck::startupCheck()
{
    ZqTiledImage::cleanTempFiles();
    const bool opened = tiledImageManager->testTempFile();
    const QString title = QCoreApplication::translate("VistrelApplication", "Image Cache");
    if (opened && tiledImageManager->fallbackSwapFile) {
        showMessage(QMessageBox::Critical, title,
                    QCoreApplication::translate("VistrelApplication",
                                                "The custom image cache file could not be created!\nPlease select a "
                                                "different directory for the image cache in the settings!"));
    } else if (!opened) {
        showMessage(QMessageBox::Critical, title,
                    QCoreApplication::translate("VistrelApplication",
                                                "The image cache file '%1' cannot be created!\nPlease select a "
                                                "different directory for the image cache in the settings!")
                        .arg(tiledImageManager->swapFileName));
    }
}

void TempSpaceCheck::check()
{
    const QString swapFile = tiledImageManager->swapFileName;
    if (!corruptSwapShown && tiledImageManager->swapError) {
        corruptSwapShown = true;
        showMessage(QMessageBox::Critical, QCoreApplication::translate("VistrelApplication", "Swap file corrupted"),
                    QCoreApplication::translate("VistrelApplication",
                                                "The temporary file '%1' cannot be written.\nThe output images are "
                                                "corrupt.\nSave your project and restart the application.")
                        .arg(swapFile));
    }
    if (!memoryWarningShown) {
        qint64 available = 0;
        if (volumeProbe(QFileInfo(swapFile).absolutePath(), &available) && available <= lowSpaceLimit) {
            memoryWarningShown = true;
            showMessage(QMessageBox::Warning, QCoreApplication::translate("VistrelApplication", "Memory low"),
                        QCoreApplication::translate("VistrelApplication",
                                                    "Swap space for the temporary file '%1' is low.\nPlease free "
                                                    "some space.")
                            .arg(swapFile));
        }
    }
}
