#include "translationstable.h"

#include "zqtranslationsprocessor.h"

#include "datamodel/zqprojectsettings.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "zqpanoprojectcontroller/zqpanoprojectcontroller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLocale>

TranslationsTable::TranslationsTable(QSharedPointer<ZqPanoProjectController> controller_, QWidget* parent)
    : QTableWidget(parent), controller(controller_)
{
    setupTable();
}

QString TranslationsTable::projectRowKey()
{
    return QCoreApplication::translate("Project Language", "Project");
}

QString TranslationsTable::getTranslationNameFromCode(const QString& code)
{
    const QLocale locale(code);
    QString name = code == QLatin1String("en") ? QStringLiteral("English") : locale.nativeLanguageName();
    if (name.isEmpty()) {
        name = code.contains(QLatin1Char('-')) ? QStringLiteral("%1/%2").arg(QLocale::languageToString(locale.language()),
                                                                         QLocale::territoryToString(locale.territory()))
                                               : QLocale::languageToString(locale.language());
    }
    return name;
}

void TranslationsTable::setupTable()
{
    setColumnCount(4);
    setHorizontalHeaderLabels({tr("File"), tr("Language"), tr("Title"), tr("Use in Output")});
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed);
    horizontalHeader()->setStretchLastSection(true);
    setContentsMargins(1, 0, 1, 0);
    setWordWrap(false);
    connect(this, &QTableWidget::itemChanged, this, &TranslationsTable::onItemChanged);
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == ColumnTitle)
            editCell(row, column);
    });
    connect(&folderWatcher, &QFileSystemWatcher::directoryChanged, this, &TranslationsTable::translationsFolderChanged);
    const QSharedPointer<ZqPanoProjectController> live = controller.toStrongRef();
    if (!live || !live->project())
        return;
    VsrPanoramaProject* project = live->project().data();
    connect(project, &VsrPanoramaProject::projectSettingsChanged, this, &TranslationsTable::projectSettingsChanged);
    connect(project, &VsrPanoramaProject::translationsFolderCreated, this, &TranslationsTable::setTranslationsFolder);
    connect(project, &VsrPanoramaProject::panoramaProjectInitialized, this, &TranslationsTable::currentProjectChanged);
}

void TranslationsTable::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    // The columns share the width as 100 : 100 : 150 : 120.
    static const int weights[] = {100, 100, 150, 120};
    const int width = viewport()->width();
    for (int column = 0; column < 3; ++column)
        setColumnWidth(column, width * weights[column] / 470);
}

QSharedPointer<VsrPanoramaProject> TranslationsTable::liveProject() const
{
    const QSharedPointer<ZqPanoProjectController> live = controller.toStrongRef();
    const QSharedPointer<VsrPanoramaProject> project = live ? live->project() : nullptr;
    return project && project->masterNode() && project->projectSettings() ? project : nullptr;
}

void TranslationsTable::translationsFolderChanged()
{
    const QSharedPointer<VsrPanoramaProject> project = liveProject();
    if (!project)
        return;
    ZqProjectSettings* settings = project->projectSettings();
    const QVariantMap names = settings->translation.names;
    const QVariantMap enabled = settings->translation.enabled;
    rowKeys.clear();
    rowLanguages.clear();
    rowTitles.clear();
    const QString projectKey = projectRowKey();
    rowKeys.append(projectKey);
    rowLanguages.insert(projectKey, settings->translation.language);
    rowEnabled.insert(projectKey, true);
    rowTitles.insert(projectKey, names.contains(projectKey)
                                     ? names.value(projectKey)
                                     : QVariant(getTranslationNameFromCode(settings->translation.language)));
    if (!translationsFolder.isEmpty()) {
        const QDir folder(translationsFolder);
        const QStringList files =
            folder.entryList({QStringLiteral("*.po")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QString& name : files) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            const QString language = getLanguageFromPOFile(QString::fromUtf8(file.readAll()), name);
            rowKeys.append(name);
            rowLanguages.insert(name, language);
            rowTitles.insert(name, names.contains(name) ? names.value(name)
                                                        : QVariant(getTranslationNameFromCode(language)));
            rowEnabled.insert(name, enabled.contains(name) ? enabled.value(name).toBool() : true);
        }
    }
    settings->translation.available = rowLanguages;
    settings->translation.names = rowTitles;
    settings->translation.enabled = rowEnabled;
    fillCells();
}

void TranslationsTable::fillCells()
{
    filling = true;
    setRowCount(int(rowKeys.size()));
    for (int row = 0; row < rowKeys.size(); ++row) {
        const QString key = rowKeys.at(row);
        auto* file = new QTableWidgetItem(key);
        file->setFlags(Qt::ItemIsEnabled);
        auto* language = new QTableWidgetItem(rowLanguages.value(key).toString());
        language->setFlags(Qt::ItemIsEnabled);
        auto* title = new QTableWidgetItem(rowTitles.value(key).toString());
        title->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable);
        auto* use = new QTableWidgetItem;
        // The project's own language is always in the output.
        use->setFlags(row == 0 ? Qt::ItemIsUserCheckable : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        use->setCheckState(rowEnabled.value(key).toBool() ? Qt::Checked : Qt::Unchecked);
        setItem(row, ColumnFile, file);
        setItem(row, ColumnLanguage, language);
        setItem(row, ColumnTitle, title);
        setItem(row, ColumnEnabled, use);
    }
    filling = false;
}

void TranslationsTable::onItemChanged(QTableWidgetItem* item)
{
    if (filling || !item)
        return;
    if (item->column() == ColumnTitle) {
        translationNameEdited(item->row(), item->text());
    } else if (item->column() == ColumnEnabled) {
        const bool shown = item->checkState() == Qt::Checked;
        if (shown != rowEnabled.value(rowKeys.value(item->row())).toBool())
            editCell(item->row(), ColumnEnabled);
    }
}

void TranslationsTable::editCell(int row, int column)
{
    if (row < 0 || row >= rowKeys.size())
        return;
    if (column == ColumnEnabled && row > 0) {
        const QSharedPointer<VsrPanoramaProject> project = liveProject();
        const QSharedPointer<ZqPanoProjectController> live = controller.toStrongRef();
        if (!project || !live)
            return;
        const QString key = rowKeys.at(row);
        rowEnabled.insert(key, !rowEnabled.value(key, false).toBool());
        ZqProjectSettings settings(*project->projectSettings());
        settings.translation.enabled = rowEnabled;
        live->slotModifyProjectSettings(settings);
    } else if (column == ColumnTitle) {
        if (QTableWidgetItem* title = item(row, ColumnTitle))
            editItem(title);
    }
}

void TranslationsTable::translationNameEdited(int row, const QString& text)
{
    const QSharedPointer<VsrPanoramaProject> project = liveProject();
    const QSharedPointer<ZqPanoProjectController> live = controller.toStrongRef();
    if (!project || !live || row < 0 || row >= rowKeys.size())
        return;
    const QString key = rowKeys.at(row);
    if (rowTitles.contains(key) && rowTitles.value(key).toString() == text)
        return;
    rowTitles.insert(key, text);
    ZqProjectSettings settings(*project->projectSettings());
    settings.translation.names = rowTitles;
    live->slotModifyProjectSettings(settings);
}

void TranslationsTable::projectSettingsChanged()
{
    const QSharedPointer<VsrPanoramaProject> project = liveProject();
    if (!project)
        return;
    const ZqProjectSettings* settings = project->projectSettings();
    rowTitles = settings->translation.names;
    rowEnabled = settings->translation.enabled;
    if (!rowKeys.isEmpty() && rowLanguages.value(rowKeys.first()).toString() != settings->translation.language)
        translationsFolderChanged();
    else
        fillCells();
}

void TranslationsTable::setTranslationsFolder(const QString& folder)
{
    if (folder == translationsFolder && !rowKeys.isEmpty())
        return;
    if (!folderWatcher.directories().isEmpty())
        folderWatcher.removePaths(folderWatcher.directories());
    if (!folder.isEmpty() && QDir(folder).exists()) {
        folderWatcher.addPath(folder);
        translationsFolder = folder;
    } else {
        translationsFolder.clear();
    }
    translationsFolderChanged();
}

void TranslationsTable::currentProjectChanged()
{
    const QSharedPointer<VsrPanoramaProject> project = liveProject();
    if (project)
        setTranslationsFolder(project->getAbsoluteFilename(project->projectSettings()->translation.path, true));
}
