#pragma once

#include <QWeakPointer>
#include <QWidget>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QToolButton;
class TranslationsTable;
class ZqLanguageSelector;
class ZqPanoProjectController;

// The "Translations" section of the project properties: project language,
// the files the template includes, the translations folder, the template
// export and the table of languages. Its owner stores edits in the settings.
class ZqProjectTranslationsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ZqProjectTranslationsPanel(QSharedPointer<ZqPanoProjectController> controller);

    // Shows the folder as given and lets the table watch it.
    void setTranslationsFolder(const QString& folder);
    // The folder as shown (relative to the project where possible).
    QString translationsFolderText() const;

    QWeakPointer<ZqPanoProjectController> controller;
    QGridLayout* layout = nullptr;
    ZqLanguageSelector* languageSelector = nullptr;
    QCheckBox* hotspotsCheckBox = nullptr;
    QCheckBox* mediaCheckBox = nullptr;
    QLineEdit* folderEdit = nullptr;
    QToolButton* folderButton = nullptr;
    QToolButton* generateButton = nullptr;
    TranslationsTable* translationsTable = nullptr;

signals:
    void languageSelected();
    void translationsSettingsChanged();
    void translationsFolderChanged();

public slots:
    void slotEmitLanguageSelected();
    void slotEmitTranslationsSettingsChanged();
    void slotEmitTranslationsFolderChanged();
    void slotGenerateTranslations();
    void slotChooseFolder();

private:
    void setupPanel();
};
