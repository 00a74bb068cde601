#pragma once

#include <QDialog>
#include <QList>
#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;

// The preferences: each page edits application-wide settings. The widgets are
// filled once from the store; OK writes them back, Cancel writes nothing.
class DialogSettings : public QDialog
{
    Q_OBJECT
public:
    explicit DialogSettings(QWidget* parent = nullptr);

    void updateDataToUI();
    void updateUIToData();
    QTabWidget* pages() const { return tabs; }
    // The interface languages found: code and the language's own name.
    static QList<QPair<QString, QString>> findLanguages();

public slots:
    void saveAndClose();
    void reject() override;

private:
    // One widget bound to one key: how it is filled and how it is written back.
    struct Binding {
        std::function<void()> fill;
        std::function<void()> write;
    };
    void bindCheck(QCheckBox* box, const QString& key, bool fallback);
    void bindSpin(QSpinBox* box, const QString& key, int fallback);
    void bindText(QLineEdit* edit, const QString& key, const QString& fallback);
    // A folder field whose key is stored only when it differs from the current default folder.
    void bindFolder(QLineEdit* edit, const QString& key, const std::function<QString()>& defaultFolder);
    QWidget* folderRow(QLineEdit* edit, const QString& caption);

    QWidget* createGeneralPage();
    QWidget* createFilesPage();
    QWidget* createWebServerPage();
    QWidget* createImagesPage();
    QWidget* createFfmpegPage();

    QList<Binding> bindings;
    QTabWidget* tabs = nullptr;
    QComboBox* language = nullptr;
    QComboBox* units = nullptr;
    QRadioButton* dark = nullptr;
    QRadioButton* light = nullptr;
    QRadioButton* system = nullptr;
    QSpinBox* memory = nullptr;
    int cacheSizeDefault = 0;
};
