#include "vistreltest.h"

#include "zqfilenamepattern.h"

using LetterMap = QMap<QChar, QVariant>;
Q_DECLARE_METATYPE(LetterMap)

class TestFilenamePattern : public QObject
{
    Q_OBJECT
private slots:
    void expand_data()
    {
        QTest::addColumn<LetterMap>("map");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        const LetterMap tile{{'c', QString("0")}, {'s', QString("f")}, {'l', 2}, {'x', 3}, {'y', 7}};
        QTest::newRow("default pattern") << tile << "tiles/$n/cf_%c/l_%l/c_%x/tile_%y.jpg"
                                         << "tiles/$n/cf_0/l_2/c_3/tile_7.jpg";
        QTest::newRow("padded") << tile << "tile_%00y.jpg" << "tile_007.jpg";
        QTest::newRow("never cut") << LetterMap{{'y', 1234}} << "tile_%00y.jpg" << "tile_1234.jpg";
        QTest::newRow("upper text digit") << tile << "cf_%C" << "cf_1";
        QTest::newRow("upper int") << LetterMap{{'c', 6}} << "cf_%C" << "cf_7";
        QTest::newRow("upper int zero") << tile << "%X_%x" << "4_3";
        QTest::newRow("upper letter") << tile << "%S" << "F";
        QTest::newRow("upper mixed") << LetterMap{{'c', QString("0l")}} << "%C" << "1L";
        QTest::newRow("64-bit as text") << LetterMap{{'r', qlonglong(5)}} << "%0r-%R" << "05-6";
        QTest::newRow("missing letter") << tile << "%q-%00q" << "0-000";
        QTest::newRow("double percent") << tile << "a%%b" << "a0b";
        QTest::newRow("trailing percent") << tile << "abc%" << "abc0";
        QTest::newRow("trailing zeros") << tile << "abc%00" << "abc000";
        QTest::newRow("no placeholder") << tile << "plain/name.jpg" << "plain/name.jpg";
        QTest::newRow("empty map") << LetterMap() << "%c/%0x" << "0/00";
        QTest::newRow("non-latin letter") << LetterMap{{QChar(0), QString("z")}} << QString("%") + QChar(0x20AC)
                                          << "z";
        QTest::newRow("percent in value") << LetterMap{{'a', QString("%a")}} << "x%ay" << "x%ay";
    }
    void expand()
    {
        QFETCH(LetterMap, map);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        expandPatternFilename(map, pattern);
        QCOMPARE(pattern, expected);
    }

    void writeTarget()
    {
        QCOMPARE(getTargetStringFromPanTiltFov(10, -5.5, 70), QString("10.0/-5.5/70.0"));
        QCOMPARE(getTargetStringFromPanTiltFov(12.34, 0, 179.96), QString("12.3/0.0/180.0"));
    }

    void readTarget_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Invalid texts must leave the values as they were (-1, -2, -3).
        QTest::addColumn<double>("expectedPan");
        QTest::addColumn<double>("expectedTilt");
        QTest::addColumn<double>("expectedFov");
        QTest::newRow("written form") << "10.0/-5.5/70.0" << true << 10.0 << -5.5 << 70.0;
        QTest::newRow("integers") << "10/-5/70" << true << 10.0 << -5.0 << 70.0;
        QTest::newRow("leading point and plus") << ".5/+1/90" << true << 0.5 << 1.0 << 90.0;
        QTest::newRow("two numbers") << "10.0/-5.0" << false << -1.0 << -2.0 << -3.0;
        QTest::newRow("exponent") << "1e2/0/90" << false << -1.0 << -2.0 << -3.0;
        QTest::newRow("bare point") << "10./0/90" << false << -1.0 << -2.0 << -3.0;
        QTest::newRow("blank") << " 10/0/90" << false << -1.0 << -2.0 << -3.0;
        QTest::newRow("trailing line feed") << "10/0/90\n" << false << -1.0 << -2.0 << -3.0;
        QTest::newRow("empty") << "" << false << -1.0 << -2.0 << -3.0;
    }
    void readTarget()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        double pan = -1, tilt = -2, fov = -3;
        QCOMPARE(getPanTiltFovFromTargetString(text, pan, tilt, fov), valid);
        QFETCH(double, expectedPan);
        QFETCH(double, expectedTilt);
        QFETCH(double, expectedFov);
        QCOMPARE(pan, expectedPan);
        QCOMPARE(tilt, expectedTilt);
        QCOMPARE(fov, expectedFov);
    }
};

VISTREL_TEST_MAIN(TestFilenamePattern)
#include "tst_zqfilenamepattern.moc"
