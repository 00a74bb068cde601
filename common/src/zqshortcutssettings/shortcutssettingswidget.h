#pragma once

#include <QPointer>
#include <QWidget>

class QGroupBox;
class QKeySequenceEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class ShortcutSingleKeyEdit;
class ZqGlobalShortcuts;

// The "Keyboard Shortcuts" page of the preferences: the registry one category
// at a time, edited in place. Every change goes to the registry at once; the
// preferences dialog decides whether it is kept.
class ShortcutsSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    // The registry is the application's unless one is given.
    explicit ShortcutsSettingsWidget(QWidget* parent = nullptr, ZqGlobalShortcuts* registry = nullptr);

    // The file parts of saving and loading, after the file was chosen.
    void saveShortcutsToFile(const QString& file);
    void loadShortcutsFromFile(const QString& file);

    QGroupBox* groupBox = nullptr;
    QTableWidget* categoryTable = nullptr;
    QTableWidget* shortcutTable = nullptr;
    QPushButton* restoreDefaultsButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* loadButton = nullptr;
    QPointer<ShortcutSingleKeyEdit> singleKeyEdit;
    QPointer<QKeySequenceEdit> sequenceEdit;

public slots:
    void updateShortcutsTable();
    void showShortcutsContextMenu(const QPoint& pos);
    void editShortcut(int row, int column);
    void currentShortcutCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void shortcutEdited();
    void resetShortcut(const QString& id);
    void removeKeySequence(QTableWidgetItem* cell, const QString& id);
    void resetShortcuts();
    void saveShortcuts();
    void loadShortcuts();

private:
    void removeEditor(int row);
    void warn(const QString& text);
    QString conflictText(const char* source, const class ShortcutItem* other) const;

    ZqGlobalShortcuts* shortcuts = nullptr;
};
