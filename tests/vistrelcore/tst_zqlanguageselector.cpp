#include "vistreltest.h"

#include "zqtranslations/zqlanguageselector.h"

#include <QSignalSpy>

namespace {

// Saves a picture of the widget when VISTREL_SCREENSHOTS names a folder.
void screenshot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("VISTREL_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QCoreApplication::processEvents();
        widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

QStringList entries(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

} // namespace

// Language codes and the language selector with its parts.
class TestZqLanguageSelector : public QObject
{
    Q_OBJECT
private slots:
    void languageCodes();
    void codeLabelNormalizes_data();
    void codeLabelNormalizes();
    void chooseRegionalCode();
    void availableLanguages();
    void autoDetectAndClonerTag();
};

void TestZqLanguageSelector::languageCodes()
{
    QStringList codes;
    QStringList names;
    getLanguageCodes(codes, names);
    QCOMPARE(codes.size(), names.size());
    QCOMPARE(QSet<QString>(codes.cbegin(), codes.cend()).size(), codes.size());
    const qsizetype de = codes.indexOf(QStringLiteral("de"));
    QVERIFY(de >= 0);
    QVERIFY(codes.at(de + 1).startsWith(QLatin1String("de-")));
    QCOMPARE(names.at(de), QStringLiteral("German (de)"));
    QCOMPARE(names.at(codes.indexOf(QStringLiteral("de-AT"))), QStringLiteral("German Austria (de-AT)"));
    QVERIFY(!codes.contains(QStringLiteral("C")));
}

void TestZqLanguageSelector::codeLabelNormalizes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::newRow("underscore") << "pt_br" << "pt-BR";
    QTest::newRow("upper case kept") << "EN-us" << "EN-US";
    QTest::newRow("main only") << "de" << "de";
}

void TestZqLanguageSelector::codeLabelNormalizes()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QCOMPARE(ZqLanguageCodeLabel::normalizeCode(typed), code);
}

void TestZqLanguageSelector::chooseRegionalCode()
{
    ZqLanguageSelector selector(nullptr, false);
    QSignalSpy selected(&selector, &ZqLanguageSelector::languageSelected);
    selector.setCurLanguage(QStringLiteral("fr"));
    selected.clear();
    // Within the main language shown nothing is emitted.
    selector.setCurLanguage(QStringLiteral("fr-CA"));
    QCOMPARE(selected.count(), 0);
    QCOMPARE(selector.curLanguage, QStringLiteral("fr-CA"));
    QCOMPARE(selector.codeLabel->text(), QStringLiteral("fr-CA"));
    QCOMPARE(selector.mainLanguageBox->currentText(), QStringLiteral("French"));
    QCOMPARE(selector.subLanguageBox->itemText(0), QStringLiteral("<Main>"));

    // The user picks a region.
    selector.subLanguageBox->setCurrentIndex(selector.subLanguageBox->findData(QStringLiteral("fr-CH")));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.last().at(0).toString(), QStringLiteral("fr-CH"));
    // The user picks another language: its main code.
    selector.mainLanguageBox->setCurrentIndex(selector.mainLanguageBox->findData(QStringLiteral("de")));
    QCOMPARE(selected.last().at(0).toString(), QStringLiteral("de"));
    // A typed code is taken as it is.
    emit selector.codeLabel->langCodeEdited(QStringLiteral("x-KLINGON"));
    QCOMPARE(selector.curLanguage, QStringLiteral("x-KLINGON"));
    selector.setCurLanguage(QStringLiteral("de-AT"));
    selector.resize(selector.sizeHint());
    screenshot(&selector, QStringLiteral("languageselector"));
}

void TestZqLanguageSelector::availableLanguages()
{
    ZqLanguageSelector selector(nullptr, false);
    selector.setAvailableLanguages({QStringLiteral("de-AT"), QStringLiteral("fr")});
    QCOMPARE(entries(selector.mainLanguageBox), (QStringList{"French", "German"}));
    selector.setCurLanguage(QStringLiteral("de"));
    QCOMPARE(entries(selector.subLanguageBox), (QStringList{"<Main>", "Austria"}));
    QVERIFY(selector.isLanguageAvailable(QStringLiteral("de-CH")));
    QVERIFY(selector.isLanguageAvailable(QStringLiteral("de")));
    QVERIFY(!selector.isLanguageAvailable(QStringLiteral("it-IT")));
}

void TestZqLanguageSelector::autoDetectAndClonerTag()
{
    ZqLanguageSelector selector(nullptr, true);
    selector.show();
    selector.setCurLanguage(QString());
    QCOMPARE(selector.mainLanguageBox->currentText(), QStringLiteral("Auto Detect"));
    QVERIFY(selector.subLanguageBox->isHidden());
    QVERIFY(selector.curLanguage.isEmpty());
    selector.setCurLanguage(QStringLiteral("it"));
    QVERIFY(!selector.subLanguageBox->isHidden());
    screenshot(&selector, QStringLiteral("languageselector-autodetect"));

    ZqLanguageSelector cloner(nullptr, false);
    cloner.addTranslationsClonerTag();
    cloner.setCurLanguage(QStringLiteral("$(ctag)"));
    QCOMPARE(cloner.mainLanguageBox->currentText(), QStringLiteral("From Cloner"));
    QCOMPARE(entries(cloner.subLanguageBox), QStringList{QStringLiteral("<Main>")});
}

VISTREL_TEST_MAIN(TestZqLanguageSelector)
#include "tst_zqlanguageselector.moc"
