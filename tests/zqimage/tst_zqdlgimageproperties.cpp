#include "vistreltest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>

#include "zqdlgimageproperties.h"

class TestZqDlgImageProperties : public QObject
{
    Q_OBJECT

    static QStringList keys(ZqImagePropertiesWidget& panel)
    {
        QStringList list = panel.variantMap().keys();
        list.sort();
        return list;
    }

    static void selectCompression(ZqImagePropertiesWidget& panel, const QString& value)
    {
        auto* combo = panel.findChild<QComboBox*>("compress");
        combo->setCurrentIndex(combo->findData(value));
    }

private slots:
    void rowsByFormat_data();
    void rowsByFormat();
    void hiddenRowsAreNotWritten();
    void hasSettingsFollowsWhatIsOnScreen();
    void fromPropsFillsAndClamps();
    void editsAreReported();
};

void TestZqDlgImageProperties::rowsByFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("compression");
    QTest::addColumn<QStringList>("rows");
    const QStringList tiffPlain{"compress", "noalpha", "saveasstrip"};
    QTest::newRow("tiff") << "tiff" << "none" << tiffPlain;
    QTest::newRow("tif") << "tif" << "none" << tiffPlain;
    QTest::newRow("btf zip") << "btf" << "zip" << tiffPlain;
    QTest::newRow("tiff jpeg") << "tiff" << "jpeg" << QStringList{"compress", "quality"};
    QTest::newRow("tiff webp") << "tiff" << "webp" << QStringList{"compress", "noalpha", "quality"};
    QTest::newRow("tiff jxl") << "tiff" << "jxl" << QStringList{"compress", "effort", "noalpha", "quality"};
    QTest::newRow("TIF in capitals") << "TIF" << "none" << QStringList{};
    QTest::newRow("jpg") << "jpg" << "none" << QStringList{"quality"};
    QTest::newRow("webp") << "webp" << "none" << QStringList{"noalpha", "quality"};
    QTest::newRow("jxl") << "jxl" << "none" << QStringList{"effort", "noalpha", "quality"};
    QTest::newRow("png") << "png" << "none" << QStringList{};
    QTest::newRow("psb") << "psb" << "none" << QStringList{};
}

void TestZqDlgImageProperties::rowsByFormat()
{
    QFETCH(QString, format);
    QFETCH(QString, compression);
    QFETCH(QStringList, rows);
    ZqImagePropertiesWidget panel;
    panel.show();
    selectCompression(panel, compression);
    QSignalSpy settings(&panel, &ZqImagePropertiesWidget::hasSettings);
    panel.setFileFormat(format);
    QCOMPARE(keys(panel), rows);
    QCOMPARE(settings.size(), 1);
    QCOMPARE(settings.at(0).at(0).toBool(), !rows.isEmpty());
    for (const char* key : {"compress", "noalpha", "quality", "effort", "saveasstrip"})
        QCOMPARE(panel.findChild<QWidget*>(key)->isVisible(), rows.contains(key));
}

void TestZqDlgImageProperties::hiddenRowsAreNotWritten()
{
    ZqImagePropertiesWidget panel;
    panel.setFileFormat("jpeg");
    ZqImageProperties props;
    props.map = {{"compress", "zip"}, {"noalpha", true}, {"saveasstrip", true}, {"usehalf", true}};
    panel.toProps(props);
    QCOMPARE(props.map.value("quality").toInt(), 90);
    QCOMPARE(props.map.value("compress").toString(), QString("zip"));
    QCOMPARE(props.map.value("noalpha").toBool(), true);
    QCOMPARE(props.map.value("saveasstrip").toBool(), true);
    QCOMPARE(props.map.value("usehalf").toBool(), true);
}

void TestZqDlgImageProperties::hasSettingsFollowsWhatIsOnScreen()
{
    ZqImagePropertiesWidget panel;
    QSignalSpy settings(&panel, &ZqImagePropertiesWidget::hasSettings);
    panel.setFileFormat("jpeg");
    QCOMPARE(settings.size(), 1);
    QCOMPARE(settings.takeFirst().at(0).toBool(), false);
    panel.show();
    QVERIFY(!settings.isEmpty());
    QCOMPARE(settings.takeLast().at(0).toBool(), true);
}

void TestZqDlgImageProperties::fromPropsFillsAndClamps()
{
    ZqImagePropertiesWidget panel;
    panel.setFileFormat("tiff");
    ZqImageProperties props;
    props.map = {{"compress", "jxl"}, {"quality", 150}, {"effort", 3}, {"noalpha", true}, {"saveasstrip", true}};
    panel.fromProps(props);
    QCOMPARE(panel.findChild<QComboBox*>("compress")->currentData().toString(), QString("jxl"));
    auto* quality = panel.findChild<ZqSpinSlider*>("quality");
    QCOMPARE(quality->spinBox->value(), 100);
    QCOMPARE(quality->slider->value(), 100);
    QCOMPARE(panel.findChild<ZqSpinSlider*>("effort")->spinBox->value(), 3);
    QVERIFY(panel.findChild<QCheckBox*>("noalpha")->isChecked());

    // A value no item stores keeps the selection.
    panel.fromProps(ZqImageProperties{{{"compress", "ZIP"}}});
    QCOMPARE(panel.findChild<QComboBox*>("compress")->currentData().toString(), QString("jxl"));

    // An empty record restores the defaults.
    panel.fromProps(ZqImageProperties());
    QCOMPARE(panel.findChild<QComboBox*>("compress")->currentData().toString(), QString("none"));
    QVERIFY(!panel.findChild<QCheckBox*>("noalpha")->isChecked());
    QCOMPARE(quality->spinBox->value(), 90);
    QCOMPARE(panel.findChild<ZqSpinSlider*>("effort")->spinBox->value(), 7);
    QVERIFY(!panel.findChild<QCheckBox*>("saveasstrip")->isChecked());
    QCOMPARE(panel.variantMap(),
             (QMap<QString, QVariant>{{"compress", "none"}, {"noalpha", false}, {"saveasstrip", false}}));
}

void TestZqDlgImageProperties::editsAreReported()
{
    ZqImagePropertiesWidget panel;
    panel.setFileFormat("tiff");
    panel.show();
    QSignalSpy changed(&panel, &ZqImagePropertiesWidget::valueChanged);
    panel.findChild<ZqSpinSlider*>("quality")->slider->setValue(40);
    QCOMPARE(panel.findChild<ZqSpinSlider*>("quality")->spinBox->value(), 40);
    QCOMPARE(changed.size(), 1);
    panel.findChild<QCheckBox*>("noalpha")->click();
    QCOMPARE(changed.size(), 2);
    selectCompression(panel, "jpeg");
    QCOMPARE(changed.size(), 3);
    QCOMPARE(keys(panel), (QStringList{"compress", "quality"}));
    // Setting a check box from a record is not an edit.
    panel.fromProps(ZqImageProperties{{{"compress", "jpeg"}, {"quality", 40}, {"saveasstrip", true}}});
    QCOMPARE(changed.size(), 3);
}

VISTREL_TEST_MAIN(TestZqDlgImageProperties)
#include "tst_zqdlgimageproperties.moc"
