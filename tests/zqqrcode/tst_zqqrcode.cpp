#include "vistreltest.h"

#include "zqqrcode.h"

#include <QTemporaryDir>

class TestQrCode : public QObject
{
    Q_OBJECT
private slots:
    void smallSymbolHasTwoModuleBorder()
    {
        const QImage image = ZqQrCode::getTextImage("hello");
        QCOMPARE(image.size(), QSize(25, 25));
        QCOMPARE(image.format(), QImage::Format_Mono);
        QCOMPARE(image.color(0), qRgb(0, 0, 0));
        for (int i = 0; i < 25; ++i) {
            for (int b : {0, 1, 23, 24}) {
                QCOMPARE(image.pixelIndex(i, b), 1);
                QCOMPARE(image.pixelIndex(b, i), 1);
            }
        }
        // The finder pattern's dark corner sits just inside the border.
        QCOMPARE(image.pixelIndex(2, 2), 0);

        const QString text = ZqQrCode::getTextUnicode("hello");
        QVERIFY(text.endsWith('\n'));
        const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 21);
        for (const QString& line : lines) {
            QCOMPARE(line.size(), 21);
            for (QChar c : line)
                QVERIFY(c == QChar(0x2B1B) || c == QChar(0x2B1C));
        }
        // Text and image draw the same modules.
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 21; ++x)
                QCOMPARE(lines.at(y).at(x) == QChar(0x2B1B), image.pixelIndex(x + 2, y + 2) == 0);
    }

    void tooLongTextGivesNothing()
    {
        const QString text(8000, 'x');
        QVERIFY(ZqQrCode::getTextImage(text).isNull());
        QVERIFY(ZqQrCode::getTextUnicode(text).isEmpty());
    }

    void decodesBackWithZbar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("link") << "https://tours.example.com/share?id=42&lang=en";
        QTest::newRow("non-ascii") << QString::fromUtf8("Zürich – Straße 7");
        QTest::newRow("long") << QString("panorama-").repeated(40);
    }

    void decodesBackWithZbar()
    {
        QFETCH(QString, text);
        VISTREL_REQUIRE_TOOL(zbarimg, "zbarimg");
        QTemporaryDir dir;
        const QString file = dir.filePath("code.png");
        const QImage image = ZqQrCode::getTextImage(text);
        QVERIFY(image.scaled(image.size() * 8).save(file));
        QByteArray out;
        QCOMPARE(VistrelTest::runTool(zbarimg, {"--raw", "-q", file}, &out), 0);
        QCOMPARE(QString::fromUtf8(out).trimmed(), text);
    }
};

VISTREL_TEST_MAIN(TestQrCode)
#include "tst_zqqrcode.moc"
