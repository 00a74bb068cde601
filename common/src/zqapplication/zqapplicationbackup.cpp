// Offering the automatic backups left by a run that did not end normally.

#include "zqapplication.h"
#include "zqsettings.h"

#include <QFileInfo>
#include <QMessageBox>

namespace {

bool askYes(const QString& text)
{
    return QMessageBox::question(nullptr, QCoreApplication::translate("ZqApplication", "Warning"), text,
                                 QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace

void ZqApplication::checkRestoreBackupProject(QStringList& backupFiles, QStringList& projectFiles, bool& restored)
{
    const QString key = QStringLiteral("general/autobackupprojects");
    if (settings.contains(key)) {
        // A map's values come in the order of its keys, compared as text.
        const QVariantMap records = settings.value(key).toMap();
        for (const QVariant& value : records) {
            const QStringList record = value.toStringList();
            if (record.size() != 2 || record.at(1).isEmpty())
                continue;
            QString project = record.at(0);
            QString question;
            if (!project.isEmpty()) {
                question = tr("%1 did not close correctly the last time you used it. Do you want to load the last "
                              "auto-saved project file for project '%2'?")
                               .arg(applicationName(), QFileInfo(project).fileName());
            } else {
                question = tr("%1 did not close correctly the last time you used it. Do you want to load the last "
                              "auto-saved project file?")
                               .arg(applicationName());
                project = QStringLiteral("*");
            }
            if (askYes(question)) {
                backupFiles.append(record.at(1));
                projectFiles.append(project);
                restored = true;
            }
        }
    }
    settings.remove(key);
}

void ZqApplication::checkRestoreBackupSkin(QString& backupFile, QString& skinFile, bool& restored)
{
    const QString key = QStringLiteral("general/autobackupskin");
    if (settings.contains(key)) {
        const QStringList record = settings.value(key).toStringList();
        if (record.size() == 2 && !record.at(1).isEmpty()) {
            const QString question = record.at(0).isEmpty()
                ? tr("The skin editor did not close correctly the last time you used it. Do you want to load the "
                     "last auto-saved skin file?")
                : tr("The skin editor did not close correctly the last time you used it. Do you want to load the "
                     "last auto-saved skin file for skin '%1'?")
                      .arg(QFileInfo(record.at(0)).fileName());
            if (askYes(question)) {
                backupFile = record.at(1);
                skinFile = record.at(0);
                restored = true;
            }
        }
    }
    settings.remove(key);
}
