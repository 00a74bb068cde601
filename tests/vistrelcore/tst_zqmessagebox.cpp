#include "vistreltest.h"

#include "modaldialogdriver.h"
#include "zqmessagebox/zqcopymessagebox.h"
#include "zqmessagebox/zqmessagebox.h"
#include "zqsettings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Answers the next ZqMessageBox: ticks its check box when asked, then presses the button.
void answerBox(ModalDialogDriver& driver, bool tick, QDialogButtonBox::StandardButton button,
               QString* checkText = nullptr)
{
    driver.custom([=](QWidget* widget) {
        auto* box = qobject_cast<ZqMessageBox*>(widget);
        if (!box)
            return;
        if (checkText)
            *checkText = box->doNotWarnCheckBox->text();
        box->doNotWarnCheckBox->setChecked(tick);
        box->buttonBox->button(button)->click();
    });
}

} // namespace

class TestZqMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void questions_data();
    void questions();
    void sameTextSharesOneSilencing();
    void customCheckBoxText();
    void copyMessagesSwitchOffForGood();
    void screenshot();
};

void TestZqMessageBox::init()
{
    settings.remove("ignoremessage");
    settings.remove("general/showcopymessage");
}

void TestZqMessageBox::questions_data()
{
    QTest::addColumn<bool>("tick");
    QTest::addColumn<int>("button"); // 0: closed with Escape
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("silenced");

    QTest::newRow("OK") << false << int(QDialogButtonBox::Ok) << true << false;
    QTest::newRow("OK, silenced") << true << int(QDialogButtonBox::Ok) << true << true;
    QTest::newRow("Cancel with the box ticked does not silence") << true << int(QDialogButtonBox::Cancel) << false
                                                                 << false;
    QTest::newRow("Escape") << false << 0 << false << false;
}

void TestZqMessageBox::questions()
{
    QFETCH(bool, tick);
    QFETCH(int, button);
    QFETCH(bool, answer);
    QFETCH(bool, silenced);
    ModalDialogDriver driver;
    if (button)
        answerBox(driver, tick, QDialogButtonBox::StandardButton(button));
    else
        driver.custom([](QWidget* widget) { QTest::keyClick(widget, Qt::Key_Escape); });
    QCOMPARE(ZqMessageBox::showQuestion("Delete the node?", "deletenode"), answer);
    QCOMPARE(driver.seen.size(), 1);
    QCOMPARE(settings.value("ignoremessage/deletenode", false).toBool(), silenced);
    // Asked again: a silenced question answers OK without showing anything.
    if (silenced) {
        QVERIFY(ZqMessageBox::showQuestion("Delete the node?", "deletenode"));
        QCOMPARE(driver.seen.size(), 1);
        QCOMPARE(driver.unexpected, 0);
    }
}

void TestZqMessageBox::sameTextSharesOneSilencing()
{
    ModalDialogDriver driver;
    answerBox(driver, true, QDialogButtonBox::Ok);
    ZqMessageBox::showMessage("The images differ in size.");
    ZqMessageBox::showMessage("The images differ in size.");
    QVERIFY(ZqMessageBox::showQuestion("The images differ in size."));
    QCOMPARE(driver.seen.size(), 1);
    QCOMPARE(driver.unexpected, 0);
    // Another text is still shown.
    answerBox(driver, false, QDialogButtonBox::Ok);
    ZqMessageBox::showMessage("The images differ in depth.");
    QCOMPARE(driver.seen.size(), 2);
}

void TestZqMessageBox::customCheckBoxText()
{
    ModalDialogDriver driver;
    QString shown;
    answerBox(driver, false, QDialogButtonBox::Ok, &shown);
    ZqMessageBox::showMessage("Saved.", "saved", "Do not tell me again");
    QCOMPARE(shown, QStringLiteral("Do not tell me again"));
    answerBox(driver, false, QDialogButtonBox::Ok, &shown);
    ZqMessageBox::showMessage("Saved.", "saved");
    QCOMPARE(shown, QStringLiteral("Do not warn again"));
}

void TestZqMessageBox::copyMessagesSwitchOffForGood()
{
    ModalDialogDriver driver;
    driver.custom([](QWidget* widget) {
        auto* box = qobject_cast<ZqCopyMessageBox*>(widget);
        box->doNotShowCheckBox->setChecked(true);
        box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    {
        ZqCopyMessageBox box;
        box.setText("3 hotspots copied.");
        QCOMPARE(box.exec(), int(QDialog::Accepted));
    }
    QCOMPARE(settings.value("general/showcopymessage").toBool(), false);
    ZqCopyMessageBox other;
    other.setText("A different copy.");
    QCOMPARE(other.exec(), 0);
    QCOMPARE(driver.seen.size(), 1);
    QCOMPARE(driver.unexpected, 0);
}

void TestZqMessageBox::screenshot()
{
    const QString folder = qEnvironmentVariable("VISTREL_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("VISTREL_SCREENSHOTS names no folder");
    ZqMessageBox box(nullptr, true);
    box.setText("The output folder is not empty. Do you want to overwrite its files?");
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(box.grab().save(folder + "/message-box.png"));
}

VISTREL_TEST_MAIN(TestZqMessageBox)
#include "tst_zqmessagebox.moc"
