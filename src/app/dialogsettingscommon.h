#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QList>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QTableWidget;

// The base of the preferences dialog: the image cache field and the list of
// live preview sizes of the skin editor, with their editing.
class DialogSettingsCommon : public QDialog
{
    Q_OBJECT
public:
    struct SkinPreviewSize {
        QString description;
        qint32 width = 0;
        qint32 height = 0;
    };

    explicit DialogSettingsCommon(QWidget* parent = nullptr);

    static QStringList getStandardPreviewDescriptions();
    static QStringList getStandardPreviewSizes();
    // Entries "description|size"; an entry that does not split into exactly two parts is skipped.
    static void parsePreviewSizes(const QStringList& entries, QStringList& descriptions, QStringList& sizes);

    QList<SkinPreviewSize> previewSizes;
    // Created by the page that shows them.
    QTableWidget* previewSizeTable = nullptr;
    QPushButton* previewSizeDeleteButton = nullptr;
    QLineEdit* cacheLocation = nullptr;

public slots:
    void selectCacheLocation();
    void addPreviewSize();
    // Edits the row's size; any row outside the list adds a new size.
    void editPreviewSize(int row, int column);
    void deletePreviewSizes();
    void previewSizesSelectionChanged();

protected:
    // The user's choice of native or built-in file dialogs.
    static QFileDialog::Options fileDialogOptions();
    // Fills the list and the table from the stored entries; the standard sizes when none are stored.
    void fillPreviewSizes(const QStringList& stored);
    // The stored form of the list; descriptions lose any "|".
    QStringList previewSizeEntries();

private:
    void appendPreviewRow(const QString& description, const QString& size);
    void setPreviewRow(int row, const QString& description, const QString& size);
};
