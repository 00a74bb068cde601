#pragma once

#include <QFileSystemWatcher>
#include <QMap>
#include <QStringList>
#include <QTableWidget>
#include <QVariant>
#include <QWeakPointer>

class VsrPanoramaProject;
class ZqPanoProjectController;

// The languages of a project: its own language, then one row per catalogue in
// the translations folder, with a title and whether the output uses it.
// Titles and use flags change through the controller as undoable settings
// edits; the rows follow the folder.
class TranslationsTable : public QTableWidget
{
    Q_OBJECT
public:
    enum Column { ColumnFile = 0, ColumnLanguage = 1, ColumnTitle = 2, ColumnEnabled = 3 };

    TranslationsTable(QSharedPointer<ZqPanoProjectController> controller, QWidget* parent = nullptr);

    // The key of the project's own language row.
    static QString projectRowKey();
    // The default title of a language code: its native name.
    static QString getTranslationNameFromCode(const QString& code);

    // A click on a cell: toggles the use flag (column 3) or edits the title
    // (column 2).
    void editCell(int row, int column);

    QWeakPointer<ZqPanoProjectController> controller;
    QFileSystemWatcher folderWatcher;
    QString translationsFolder;
    QStringList rowKeys;
    QMap<QString, QVariant> rowLanguages;
    QMap<QString, QVariant> rowTitles;
    QMap<QString, QVariant> rowEnabled;

public slots:
    void translationNameEdited(int row, const QString& text);
    void translationsFolderChanged();
    void projectSettingsChanged();
    void setTranslationsFolder(const QString& folder);
    void currentProjectChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupTable();
    // The project of a live controller that has its master node, else null.
    QSharedPointer<VsrPanoramaProject> liveProject() const;
    void fillCells();
    void onItemChanged(QTableWidgetItem* item);

    bool filling = false;
};
