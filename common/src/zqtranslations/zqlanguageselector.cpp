#include "zqlanguageselector.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLocale>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

struct LocaleCodes
{
    QString mainCode;
    QString regionalCode;
    QString languageName;
    QString territoryName;
    QLocale::Language language;
};

// The platform's locales, grouped by language, without the C locale.
QList<LocaleCodes> localeTable()
{
    QList<LocaleCodes> table;
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : locales) {
        if (locale.language() == QLocale::C || int(locale.language()) == 220)
            continue;
        const QString name = locale.name();
        table.append({name.section(QLatin1Char('_'), 0, 0), QString(name).replace(QLatin1Char('_'), QLatin1Char('-')),
                      QLocale::languageToString(locale.language()), QLocale::territoryToString(locale.territory()),
                      locale.language()});
    }
    return table;
}

QString mainCodeOf(const QString& code)
{
    return code.section(QLatin1Char('-'), 0, 0);
}

} // namespace

void getLanguageCodes(QStringList& codes, QStringList& names)
{
    codes.clear();
    names.clear();
    QLocale::Language previous = QLocale::AnyLanguage;
    for (const LocaleCodes& entry : localeTable()) {
        if (entry.language != previous) {
            codes.append(entry.mainCode);
            names.append(QStringLiteral("%1 (%2)").arg(entry.languageName, entry.mainCode));
            previous = entry.language;
        }
        codes.append(entry.regionalCode);
        names.append(QStringLiteral("%1 %2 (%3)").arg(entry.languageName, entry.territoryName, entry.regionalCode));
    }
    codes.removeDuplicates();
    names.removeDuplicates();
}

ZqLanguageCodeLabel::ZqLanguageCodeLabel(QWidget* parent) : QLabel(parent)
{
    QFont labelFont = font();
    labelFont.setPointSize(14);
    setFont(labelFont);
    setToolTip(tr("Double-click to edit."));
}

QString ZqLanguageCodeLabel::normalizeCode(QString code)
{
    code.replace(QLatin1Char('_'), QLatin1Char('-'));
    const qsizetype dash = code.indexOf(QLatin1Char('-'));
    if (dash >= 0)
        code = code.left(dash) + code.mid(dash).toUpper();
    return code;
}

void ZqLanguageCodeLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    bool ok = false;
    const QString code = QInputDialog::getText(this, tr("Enter Language Code"), tr("Language Code:"),
                                               QLineEdit::Normal, text(), &ok);
    if (ok && !code.isEmpty())
        emit langCodeEdited(normalizeCode(code));
}

ZqLanguageCombobox::ZqLanguageCombobox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &ZqLanguageCombobox::updateWidth);
}

void ZqLanguageCombobox::updateWidth()
{
    setFixedWidth(QFontMetrics(font()).horizontalAdvance(currentText()) + 30);
}

ZqLanguageSelector::ZqLanguageSelector(QWidget* parent, bool autoDetect_) : QWidget(parent), autoDetect(autoDetect_)
{
    layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mainLanguageBox = new ZqLanguageCombobox(this);
    subLanguageBox = new ZqLanguageCombobox(this);
    codeLabel = new ZqLanguageCodeLabel(this);
    layout->addWidget(mainLanguageBox);
    layout->addWidget(subLanguageBox);
    layout->addSpacing(5);
    layout->addWidget(codeLabel, 0, Qt::AlignVCenter);
    // Keeps the boxes together when the selector is wider than they are.
    layout->addStretch();

    QLocale::Language previous = QLocale::AnyLanguage;
    for (const LocaleCodes& entry : localeTable()) {
        if (entry.language != previous) {
            languageNames.insert(entry.mainCode, entry.languageName);
            languageCodes.insert(entry.mainCode, entry.mainCode);
            previous = entry.language;
        }
        languageCodes.insert(entry.mainCode, entry.regionalCode);
        countryNames.insert(entry.regionalCode, entry.territoryName);
    }
    for (auto it = languageNames.cbegin(); it != languageNames.cend(); ++it)
        mainLanguageBox->addItem(it.value(), it.key());
    mainLanguageBox->model()->sort(0);
    if (autoDetect) {
        mainLanguageBox->insertItem(0, tr("Auto Detect"), QString());
        mainLanguageBox->insertSeparator(1);
    }
    connect(mainLanguageBox, &QComboBox::currentIndexChanged, this, &ZqLanguageSelector::mainLanguageChanged);
    connect(subLanguageBox, &QComboBox::currentIndexChanged, this, &ZqLanguageSelector::subLanguageSelected);
    connect(codeLabel, &ZqLanguageCodeLabel::langCodeEdited, this, &ZqLanguageSelector::languageCodeEdited);
    setCurLanguage(QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-')));
}

void ZqLanguageSelector::selectData(QComboBox* box, const QString& data)
{
    box->setCurrentIndex(box->findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void ZqLanguageSelector::mainLanguageChanged()
{
    updating = true;
    subLanguageBox->clear();
    const QString main = mainLanguageBox->currentData().toString();
    QStringList codes = languageCodes.values(main);
    codes.removeDuplicates();
    QMultiMap<QString, QString> byTerritory;
    for (const QString& code : std::as_const(codes)) {
        if ((availableLanguages.isEmpty() || availableLanguages.contains(code)) && !countryNames.value(code).isEmpty())
            byTerritory.insert(countryNames.value(code), code);
    }
    subLanguageBox->addItem(tr("<Main>"), main);
    for (auto it = byTerritory.cbegin(); it != byTerritory.cend(); ++it)
        subLanguageBox->addItem(it.key(), it.value());
    updating = false;
    selectData(subLanguageBox, main);
    subLanguageSelected();
}

void ZqLanguageSelector::subLanguageSelected()
{
    curLanguage = subLanguageBox->currentIndex() >= 0 ? subLanguageBox->currentData().toString() : QString();
    codeLabel->setText(curLanguage);
    if (!updating)
        emit languageSelected(curLanguage);
}

void ZqLanguageSelector::languageCodeEdited(QString langCode)
{
    curLanguage = langCode;
    emit languageSelected(curLanguage);
}

void ZqLanguageSelector::setCurLanguage(QString code)
{
    updating = true;
    code = code.simplified();
    curLanguage = code;
    codeLabel->setText(code);
    if (!code.isEmpty() || !autoDetect) {
        subLanguageBox->show();
        codeLabel->show();
        selectData(mainLanguageBox, mainCodeOf(code));
        selectData(subLanguageBox, code);
    } else {
        subLanguageBox->hide();
        codeLabel->hide();
        mainLanguageBox->setCurrentIndex(0);
    }
    updating = false;
}

void ZqLanguageSelector::setAvailableLanguages(const QStringList& codes)
{
    availableLanguages = codes;
    QMap<QString, QString> mains;
    for (const QString& code : codes)
        mains.insert(QLocale::languageToString(QLocale(code).language()), mainCodeOf(code));
    mainLanguageBox->clear();
    for (auto it = mains.cbegin(); it != mains.cend(); ++it)
        mainLanguageBox->addItem(it.key(), it.value());
    mainLanguageBox->model()->sort(0);
    setCurLanguage(curLanguage);
}

bool ZqLanguageSelector::isLanguageAvailable(const QString& code) const
{
    if (availableLanguages.isEmpty())
        return true;
    const QString main = mainCodeOf(code);
    for (const QString& available : availableLanguages) {
        if (available.startsWith(main))
            return true;
    }
    return false;
}

void ZqLanguageSelector::addTranslationsClonerTag()
{
    mainLanguageBox->insertItem(0, tr("From Cloner"), QStringLiteral("$(ctag)"));
    mainLanguageBox->insertSeparator(1);
    availableLanguages.append(QStringLiteral("$(ctag)"));
}
