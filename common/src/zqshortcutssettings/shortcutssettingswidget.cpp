#include "shortcutssettingswidget.h"

#include "shortcutsinglekeyedit.h"
#include "zqapplication/zqapplication.h"
#include "zqglobalshortcuts/zqglobalshortcuts.h"
#include "zqsettings.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const int kIdRole = Qt::WhatsThisRole;

QString shortcutText(const ShortcutItem* item)
{
    if (item->type == ShortcutItem::TypeSingleKey)
        return ZqGlobalShortcuts::singleKeyText(item->key);
    return item->keySequence.toString(QKeySequence::NativeText);
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QFileDialog::Options fileDialogOptions()
{
    return globalApp ? globalApp->getFileDlgOptions() : QFileDialog::Options();
}

} // namespace

ShortcutsSettingsWidget::ShortcutsSettingsWidget(QWidget* parent, ZqGlobalShortcuts* registry)
    : QWidget(parent), shortcuts(registry)
{
    if (!shortcuts && globalApp)
        shortcuts = &globalApp->shortcuts;

    groupBox = new QGroupBox(tr("Keyboard Shortcuts"), this);
    categoryTable = new QTableWidget(groupBox);
    shortcutTable = new QTableWidget(groupBox);
    restoreDefaultsButton = new QPushButton(tr("Restore Defaults"), groupBox);
    saveButton = new QPushButton(tr("Save Shortcuts"), groupBox);
    loadButton = new QPushButton(tr("Load Shortcuts"), groupBox);

    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->addWidget(groupBox);
    auto* boxLayout = new QVBoxLayout(groupBox);
    auto* tables = new QHBoxLayout;
    tables->addWidget(categoryTable);
    tables->addSpacing(10);
    tables->addWidget(shortcutTable);
    boxLayout->addLayout(tables);
    boxLayout->addSpacing(10);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveButton);
    buttons->addWidget(loadButton);
    buttons->addStretch();
    buttons->addWidget(restoreDefaultsButton);
    boxLayout->addLayout(buttons);

    const QStringList categories = shortcuts ? shortcuts->categories : QStringList();
    categoryTable->setColumnCount(1);
    categoryTable->setRowCount(int(categories.size()));
    categoryTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    categoryTable->setSelectionMode(QAbstractItemView::SingleSelection);
    categoryTable->setFixedWidth(180);
    categoryTable->setColumnWidth(0, 180);
    categoryTable->verticalHeader()->hide();
    categoryTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Left untranslated on purpose: it reads the same in every language.
    categoryTable->setHorizontalHeaderLabels({QStringLiteral("Category")});
    for (int i = 0; i < categories.size(); ++i) {
        auto* cell = new QTableWidgetItem(categories.at(i));
        cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        categoryTable->setItem(i, 0, cell);
    }

    shortcutTable->setColumnCount(2);
    shortcutTable->setColumnWidth(0, 150);
    shortcutTable->horizontalHeader()->setStretchLastSection(true);
    shortcutTable->verticalHeader()->hide();
    shortcutTable->setHorizontalHeaderLabels({tr("Description"), tr("Shortcut")});
    shortcutTable->setSelectionMode(QAbstractItemView::SingleSelection);
    shortcutTable->setContextMenuPolicy(Qt::CustomContextMenu);

    connect(categoryTable, &QTableWidget::currentCellChanged, this, &ShortcutsSettingsWidget::updateShortcutsTable);
    connect(shortcutTable, &QTableWidget::customContextMenuRequested, this,
            &ShortcutsSettingsWidget::showShortcutsContextMenu);
    connect(shortcutTable, &QTableWidget::cellDoubleClicked, this, &ShortcutsSettingsWidget::editShortcut);
    connect(shortcutTable, &QTableWidget::currentCellChanged, this,
            &ShortcutsSettingsWidget::currentShortcutCellChanged);
    connect(restoreDefaultsButton, &QPushButton::clicked, this, &ShortcutsSettingsWidget::resetShortcuts);
    connect(saveButton, &QPushButton::clicked, this, &ShortcutsSettingsWidget::saveShortcuts);
    connect(loadButton, &QPushButton::clicked, this, &ShortcutsSettingsWidget::loadShortcuts);

    if (categoryTable->rowCount() > 0)
        categoryTable->setCurrentCell(0, 0);
    updateShortcutsTable();
}

void ShortcutsSettingsWidget::updateShortcutsTable()
{
    QTableWidgetItem* current = categoryTable->currentItem();
    if (!current || !shortcuts)
        return;
    const QList<ShortcutItem*> items = shortcuts->shortcutsPerCategory(current->text());
    shortcutTable->clearContents();
    shortcutTable->setRowCount(int(items.size()));
    for (int row = 0; row < items.size(); ++row) {
        const ShortcutItem* item = items.at(row);
        auto* description = new QTableWidgetItem(item->description);
        description->setFlags(Qt::ItemIsEnabled);
        description->setData(kIdRole, item->id);
        auto* binding = new QTableWidgetItem(shortcutText(item));
        binding->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        binding->setData(kIdRole, item->id);
        shortcutTable->setItem(row, 0, description);
        shortcutTable->setItem(row, 1, binding);
    }
}

void ShortcutsSettingsWidget::showShortcutsContextMenu(const QPoint& pos)
{
    QTableWidgetItem* cell = shortcutTable->itemAt(pos);
    if (!cell || !shortcuts)
        return;
    const QString id = cell->data(kIdRole).toString();
    ShortcutItem* item = shortcuts->shortcutItem(id);
    if (!item)
        return;
    QMenu menu(this);
    QAction* remove = nullptr;
    if (item->type == ShortcutItem::TypeKeySequence && !item->keySequence.isEmpty())
        remove = menu.addAction(tr("Remove Shortcut"));
    QAction* restore = menu.addAction(tr("Restore Default"));
    const int row = cell->row();
    QAction* chosen = menu.exec(shortcutTable->viewport()->mapToGlobal(pos));
    if (chosen && chosen == remove)
        removeKeySequence(shortcutTable->item(row, 1), id);
    else if (chosen && chosen == restore)
        resetShortcut(id);
}

void ShortcutsSettingsWidget::editShortcut(int row, int column)
{
    if (column != 1 || !shortcuts)
        return;
    QTableWidgetItem* cell = shortcutTable->item(row, 1);
    ShortcutItem* item = cell ? shortcuts->shortcutItem(cell->data(kIdRole).toString()) : nullptr;
    if (!item)
        return;
    if (item->type == ShortcutItem::TypeSingleKey) {
        auto* editor = new ShortcutSingleKeyEdit;
        if (item->key != 0) {
            editor->setText(ZqGlobalShortcuts::singleKeyText(item->key));
            editor->selectAll();
        }
        connect(editor, &QLineEdit::editingFinished, this, &ShortcutsSettingsWidget::shortcutEdited);
        shortcutTable->setCellWidget(row, 1, editor);
        singleKeyEdit = editor;
    } else {
        auto* editor = new QKeySequenceEdit(item->keySequence);
        connect(editor, &QKeySequenceEdit::editingFinished, this, &ShortcutsSettingsWidget::shortcutEdited);
        shortcutTable->setCellWidget(row, 1, editor);
        sequenceEdit = editor;
    }
    shortcutTable->cellWidget(row, 1)->setFocus();
}

void ShortcutsSettingsWidget::currentShortcutCellChanged(int currentRow, int, int previousRow, int)
{
    if (previousRow >= 0 && previousRow != currentRow)
        removeEditor(previousRow);
}

void ShortcutsSettingsWidget::removeEditor(int row)
{
    if (row < 0 || !shortcutTable->cellWidget(row, 1))
        return;
    // The editor may be the sender of the signal being handled: delete it later.
    QWidget* editor = shortcutTable->cellWidget(row, 1);
    editor->disconnect(this);
    editor->hide();
    editor->deleteLater();
    shortcutTable->removeCellWidget(row, 1);
}

void ShortcutsSettingsWidget::warn(const QString& text)
{
    QMessageBox::warning(this, tr("Warning"), text, QMessageBox::Ok);
}

QString ShortcutsSettingsWidget::conflictText(const char* source, const ShortcutItem* other) const
{
    return tr(source).arg(other->category, other->description);
}

void ShortcutsSettingsWidget::shortcutEdited()
{
    // The edited cell is the one holding the editor; without one, the current cell.
    int row = shortcutTable->currentRow();
    for (int r = 0; r < shortcutTable->rowCount(); ++r)
        if (sender() && shortcutTable->cellWidget(r, 1) == sender())
            row = r;
    // The editor is done now: a warning below takes its focus, which must not end the edit again.
    if (QWidget* editor = row >= 0 ? shortcutTable->cellWidget(row, 1) : nullptr)
        editor->disconnect(this);
    QTableWidgetItem* cell = row >= 0 ? shortcutTable->item(row, 1) : nullptr;
    ShortcutItem* item = cell && shortcuts ? shortcuts->shortcutItem(cell->data(kIdRole).toString()) : nullptr;
    if (item) {
        const QString id = item->id;
        ShortcutItem* other = nullptr;
        if (item->type == ShortcutItem::TypeKeySequence && sequenceEdit) {
            const QKeySequence sequence = sequenceEdit->keySequence();
            if (sequence == QKeySequence(Qt::Key_Backspace) || sequence == QKeySequence(Qt::Key_Delete)) {
                removeKeySequence(cell, id);
            } else if (shortcuts->shortcutKeySequenceTaken(sequence, item, other)) {
                warn(conflictText(QT_TR_NOOP("This shortcut is already taken by another action (%1/%2)."), other));
            } else {
                cell->setText(sequence.toString(QKeySequence::NativeText));
                shortcuts->modifyShortcutKeySequence(id, sequence);
            }
        } else if (item->type == ShortcutItem::TypeSingleKey && singleKeyEdit && singleKeyEdit->keyPressed) {
            const int key = singleKeyEdit->pressedKey;
            if (singleKeyEdit->text().isEmpty()) {
                warn(tr("This shortcut cannot be empty."));
            } else if (shortcuts->shortcutKeyTaken(key, item, other)) {
                warn(conflictText(QT_TR_NOOP("This shortcut is already taken by another action (%1/%2)."), other));
            } else {
                cell->setText(ZqGlobalShortcuts::singleKeyText(key));
                shortcuts->modifyShortcutKey(id, key);
            }
        }
    }
    removeEditor(row);
}

void ShortcutsSettingsWidget::resetShortcut(const QString& id)
{
    ShortcutItem* item = shortcuts ? shortcuts->shortcutItem(id) : nullptr;
    if (!item)
        return;
    ShortcutItem* other = nullptr;
    const bool taken = item->type == ShortcutItem::TypeSingleKey
        ? shortcuts->shortcutKeyTaken(item->defaultKey, item, other)
        : shortcuts->shortcutKeySequenceTaken(item->defaultKeySequence, item, other);
    if (taken) {
        warn(conflictText(QT_TR_NOOP("The default shortcut is already taken by another action (%1/%2)."), other));
        return;
    }
    shortcuts->resetDefault(id);
    updateShortcutsTable();
}

void ShortcutsSettingsWidget::removeKeySequence(QTableWidgetItem* cell, const QString& id)
{
    if (cell)
        cell->setText(QString());
    if (shortcuts)
        shortcuts->modifyShortcutKeySequence(id, QKeySequence());
}

void ShortcutsSettingsWidget::resetShortcuts()
{
    if (shortcuts)
        shortcuts->resetDefaults();
    updateShortcutsTable();
}

void ShortcutsSettingsWidget::saveShortcuts()
{
    const QString file = QFileDialog::getSaveFileName(this, tr("Save INI File"),
                                                      documentsFolder() + QStringLiteral("/shortcuts.ini"),
                                                      tr("INI File (*.ini)"), nullptr, fileDialogOptions());
    if (!file.isEmpty())
        saveShortcutsToFile(file);
}

void ShortcutsSettingsWidget::saveShortcutsToFile(const QString& file)
{
    if (shortcuts)
        shortcuts->writeShortcutsToRegistry();
    const QVariantMap map = settings.value(QStringLiteral("general/shortcuts"), QVariantMap()).toMap();
    QSettings ini(file, QSettings::IniFormat);
    ini.setValue(QStringLiteral("shortcuts"), map);
}

void ShortcutsSettingsWidget::loadShortcuts()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("Load INI File"), documentsFolder(),
                                                      tr("INI File (*.ini)"), nullptr, fileDialogOptions());
    if (!file.isEmpty())
        loadShortcutsFromFile(file);
}

void ShortcutsSettingsWidget::loadShortcutsFromFile(const QString& file)
{
    QVariantMap map;
    {
        QSettings ini(file, QSettings::IniFormat);
        map = ini.value(QStringLiteral("shortcuts"), QVariantMap()).toMap();
    }
    settings.setValue(QStringLiteral("general/shortcuts"), map);
    if (shortcuts)
        shortcuts->updateShortcutsFromRegistry();
    updateShortcutsTable();
}
