#pragma once

#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QMultiMap>
#include <QString>
#include <QStringList>
#include <QWidget>

class QHBoxLayout;

// Every language code the platform knows, main codes (de) before their
// regional codes (de-AT), with display names; parallel lists.
void getLanguageCodes(QStringList& codes, QStringList& names);

// Shows a language code; a double-click lets the user type one.
class ZqLanguageCodeLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ZqLanguageCodeLabel(QWidget* parent = nullptr);

    // Normalises a typed code: "_" to "-", the region in upper case.
    static QString normalizeCode(QString code);

signals:
    void langCodeEdited(QString langCode);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A combo box as wide as its current entry.
class ZqLanguageCombobox : public QComboBox
{
    Q_OBJECT
public:
    explicit ZqLanguageCombobox(QWidget* parent = nullptr);

public slots:
    void updateWidth();
};

// Chooses a language code: a main-language box, a box of its regional
// variants and the resulting code.
class ZqLanguageSelector : public QWidget
{
    Q_OBJECT
public:
    explicit ZqLanguageSelector(QWidget* parent = nullptr, bool autoDetect = false);

    // Shows a code; emits only when the main language shown changes.
    void setCurLanguage(QString code);
    void setAvailableLanguages(const QStringList& codes);
    bool isLanguageAvailable(const QString& code) const;
    // Offers the tag of the cloned element as language ("$(ctag)").
    void addTranslationsClonerTag();

    ZqLanguageCodeLabel* codeLabel = nullptr;
    ZqLanguageCombobox* mainLanguageBox = nullptr;
    ZqLanguageCombobox* subLanguageBox = nullptr;
    QString curLanguage;
    QMultiMap<QString, QString> languageCodes;
    QMap<QString, QString> languageNames;
    QMap<QString, QString> countryNames;
    QStringList availableLanguages;
    bool autoDetect = false;
    bool updating = false;

signals:
    void languageSelected(QString langCode);

public slots:
    void mainLanguageChanged();
    void subLanguageSelected();
    void languageCodeEdited(QString langCode);

private:
    void selectData(QComboBox* box, const QString& data);

    QHBoxLayout* layout = nullptr;
};
