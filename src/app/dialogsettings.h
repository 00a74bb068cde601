#pragma once

#include "app/dialogsettingscommon.h"

#include <QKeySequence>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class ZqGlobalShortcuts;

// The preferences: each page edits application-wide settings. The widgets are
// filled once from the store; OK writes them back, Cancel writes nothing.
// Every widget bound to one key carries that key as its object name.
class DialogSettings : public DialogSettingsCommon
{
    Q_OBJECT
public:
    // One row of the image metadata page: which sources a field is taken from.
    struct ImageMetaDataField {
        ImageMetaDataField(const QString& label, const QString& key, bool exif, bool xmp);
        QString label;
        QString key;
        QCheckBox* exif = nullptr;
        QCheckBox* xmp = nullptr;
    };

    // The shortcut page edits the application's registry unless another is given.
    explicit DialogSettings(QWidget* parent = nullptr, ZqGlobalShortcuts* registry = nullptr);

    void updateDataToUI();
    void updateUIToData();
    QTabWidget* pages() const { return tabs; }
    // The interface languages found: code and the name shown.
    static QList<QPair<QString, QString>> findLanguages(bool rightToLeft = false);

    QStringList additionalSkinDirs;
    QStringList additionalVrSkinDirs;
    QPushButton* additionalSkinsButton = nullptr;
    QPushButton* additionalVrSkinsButton = nullptr;

public slots:
    void saveAndClose();
    void reject() override;
    void additionalDirectories();
    void resetWarnings();
    void slotCheckUpdatesBeta(bool checked);

private:
    // One widget bound to one key: how it is filled and how it is written back.
    struct Binding {
        std::function<void()> fill;
        std::function<void()> write;
    };
    void bindCheck(QCheckBox* box, const QString& key, bool fallback, bool inverted = false);
    void bindSpin(QSpinBox* box, const QString& key, int fallback);
    // Stored as given, except that the default value removes the key.
    void bindSpinRemovingDefault(QSpinBox* box, const QString& key, int fallback);
    void bindText(QLineEdit* edit, const QString& key, const QString& fallback);
    void bindCombo(QComboBox* box, const QString& key, const QVariant& fallback);
    // A folder field whose key is stored only when it differs from the current default folder.
    void bindFolder(QLineEdit* edit, const QString& key, const std::function<QString()>& defaultFolder);
    QWidget* pathRow(QLineEdit* edit, const QString& caption, bool folder);
    void restartMessage(const QString& text);

    QGroupBox* createGeneralSettingsBox();
    QGroupBox* createDirectoriesSettingsBox();
    QGroupBox* createWebserverSettingsBox();
    QGroupBox* createRemappingSettingsBox();
    QGroupBox* createFFmpegSettingsBox();
    QGroupBox* createExifSettingsBox();
    QGroupBox* createSkinEditorSettingsGroupBox();
    QGroupBox* createAdvancedSettingsBox();

    QList<Binding> bindings;
    QList<ImageMetaDataField> metaDataFields;
    QTabWidget* tabs = nullptr;
    QCheckBox* betaBox = nullptr;
    QCheckBox* smallIcons = nullptr;
    QSpinBox* memory = nullptr;
    ZqGlobalShortcuts* shortcuts = nullptr;
    // The bindings as the dialog found them; Cancel puts them back.
    QMap<QString, QPair<QKeySequence, int>> shortcutsAtStart;
    int cacheSizeDefault = 0;
    // The first binding of the metadata, skin editor and advanced pages.
    int laterPagesStart = 0;
};
