#include "dialogsettingscommon.h"

#include "zqapplication/zqapplication.h"

#include <algorithm>
#include <functional>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

DialogSettingsCommon::DialogSettingsCommon(QWidget* parent) : QDialog(parent) {}

QStringList DialogSettingsCommon::getStandardPreviewDescriptions()
{
    return {tr("iPhone Portrait (320px)"), tr("iPhone Landscape (480px)"), tr("iPad Portrait (768px)"),
            tr("iPad Landscape (1024px)")};
}

QStringList DialogSettingsCommon::getStandardPreviewSizes()
{
    return {QStringLiteral("310x352"), QStringLiteral("468x202"), QStringLiteral("750x920"), QStringLiteral("1010x660")};
}

void DialogSettingsCommon::parsePreviewSizes(const QStringList& entries, QStringList& descriptions, QStringList& sizes)
{
    descriptions.clear();
    sizes.clear();
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        if (parts.size() != 2)
            continue;
        descriptions << parts.at(0);
        sizes << parts.at(1);
    }
}

void DialogSettingsCommon::selectCacheLocation()
{
    if (!cacheLocation)
        return;
    const QString current = QFileInfo(QDir::fromNativeSeparators(cacheLocation->text())).absolutePath();
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Select Cache Location"), current,
                                                             fileDialogOptions() | QFileDialog::ShowDirsOnly);
    if (folder.isEmpty() || QDir(folder) == QDir(current))
        return;
    cacheLocation->setText(QDir::toNativeSeparators(folder + QStringLiteral("/zqimage_temp.XXXXXXXXX")));
}

QFileDialog::Options DialogSettingsCommon::fileDialogOptions()
{
    return zqApp ? zqApp->getFileDlgOptions() : QFileDialog::Options();
}

void DialogSettingsCommon::fillPreviewSizes(const QStringList& stored)
{
    QStringList descriptions, sizes;
    if (stored.isEmpty()) {
        descriptions = getStandardPreviewDescriptions();
        sizes = getStandardPreviewSizes();
    } else {
        parsePreviewSizes(stored, descriptions, sizes);
    }
    previewSizes.clear();
    if (previewSizeTable)
        previewSizeTable->setRowCount(0);
    for (int i = 0; i < descriptions.size(); ++i)
        appendPreviewRow(descriptions.at(i), sizes.at(i));
}

QStringList DialogSettingsCommon::previewSizeEntries()
{
    QStringList entries;
    for (SkinPreviewSize& size : previewSizes) {
        size.description.remove(QLatin1Char('|'));
        entries << QStringLiteral("%1|%2x%3").arg(size.description).arg(size.width).arg(size.height);
    }
    return entries;
}

void DialogSettingsCommon::appendPreviewRow(const QString& description, const QString& size)
{
    // A size without "x" gives its whole text to both; text that is no number gives 0.
    const qsizetype x = size.indexOf(QLatin1Char('x'));
    SkinPreviewSize record;
    record.description = description;
    record.width = (x < 0 ? size : size.left(x)).toInt();
    record.height = (x < 0 ? size : size.mid(x + 1)).toInt();
    previewSizes.append(record);
    if (!previewSizeTable)
        return;
    previewSizeTable->setRowCount(previewSizeTable->rowCount() + 1);
    setPreviewRow(previewSizeTable->rowCount() - 1, description, size);
}

void DialogSettingsCommon::setPreviewRow(int row, const QString& description, const QString& size)
{
    for (int column = 0; column < 2; ++column) {
        auto* item = new QTableWidgetItem(column == 0 ? description : size);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        previewSizeTable->setItem(row, column, item);
    }
}

void DialogSettingsCommon::addPreviewSize()
{
    editPreviewSize(-1, 0);
}

void DialogSettingsCommon::editPreviewSize(int row, int)
{
    const bool existing = row >= 0 && row < previewSizes.size();
    QDialog editor(this);
    editor.setWindowTitle(tr("Edit Size"));
    auto* form = new QFormLayout(&editor);
    auto* description = new QLineEdit(&editor);
    description->setObjectName(QStringLiteral("description"));
    auto* width = new QSpinBox(&editor);
    width->setObjectName(QStringLiteral("width"));
    auto* height = new QSpinBox(&editor);
    height->setObjectName(QStringLiteral("height"));
    for (QSpinBox* box : {width, height})
        box->setRange(1, 10000);
    if (existing) {
        description->setText(previewSizes.at(row).description);
        width->setValue(previewSizes.at(row).width);
        height->setValue(previewSizes.at(row).height);
    }
    form->addRow(tr("Description:"), description);
    form->addRow(tr("Width:"), width);
    form->addRow(tr("Height:"), height);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &editor);
    connect(buttons, &QDialogButtonBox::accepted, &editor, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &editor, &QDialog::reject);
    form->addRow(buttons);
    if (editor.exec() != QDialog::Accepted)
        return;
    const QString size = QStringLiteral("%1x%2").arg(width->value()).arg(height->value());
    if (!existing) {
        appendPreviewRow(description->text(), size);
        return;
    }
    previewSizes[row] = {description->text(), width->value(), height->value()};
    if (previewSizeTable)
        setPreviewRow(row, description->text(), size);
}

void DialogSettingsCommon::deletePreviewSizes()
{
    if (!previewSizeTable)
        return;
    QList<int> rows;
    for (const QTableWidgetItem* item : previewSizeTable->selectedItems())
        if (!rows.contains(item->row()))
            rows << item->row();
    if (rows.isEmpty())
        return;
    if (QMessageBox::warning(this, tr("Warning"), tr("Do you really want to delete the selected preview size(s)?"),
                             QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        if (row < previewSizes.size())
            previewSizes.removeAt(row);
    previewSizeTable->setRowCount(0);
    previewSizeTable->setRowCount(int(previewSizes.size()));
    for (int row = 0; row < previewSizes.size(); ++row) {
        const SkinPreviewSize& size = previewSizes.at(row);
        setPreviewRow(row, size.description, QStringLiteral("%1x%2").arg(size.width).arg(size.height));
    }
    previewSizesSelectionChanged();
}

void DialogSettingsCommon::previewSizesSelectionChanged()
{
    if (previewSizeDeleteButton && previewSizeTable)
        previewSizeDeleteButton->setEnabled(!previewSizeTable->selectedItems().isEmpty());
}
