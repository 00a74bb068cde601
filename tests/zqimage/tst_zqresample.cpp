// Resampling kernels: the values the scalers and the remap engine rely on.
#include <cmath>

#include "vistreltest.h"
#include "zqresample.h"

class TestZqResample : public QObject
{
    Q_OBJECT
private slots:
    void setup_data();
    void setup();
    void values_data();
    void values();
};

void TestZqResample::setup_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<float>("support");
    QTest::addColumn<bool>("cubic");
    QTest::newRow("0") << 0 << 2.0f << true;
    QTest::newRow("10") << 10 << 2.0f << true;
    QTest::newRow("17") << 17 << 2.0f << true;
    QTest::newRow("-1") << -1 << 2.0f << true;
    QTest::newRow("catrom") << 11 << 2.0f << false;
    QTest::newRow("mitchell") << 12 << 2.0f << false;
    QTest::newRow("lanczos2") << 13 << 2.0f << false;
    QTest::newRow("blackman bessel") << 15 << 3.2383f << false;
}

void TestZqResample::setup()
{
    QFETCH(int, number);
    QFETCH(float, support);
    QFETCH(bool, cubic);
    ZqFilterFunction kernel = nullptr;
    float r = 0;
    setupFilter(number, kernel, r);
    QCOMPARE(r, support);
    QCOMPARE(kernel == &Cubic, cubic);
}

void TestZqResample::values_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("expected");
    QTest::newRow("box left edge") << 1 << -0.5f << 1.0f;
    QTest::newRow("box right edge") << 1 << 0.5f << 0.0f;
    QTest::newRow("triangle end") << 2 << -1.0f << 0.0f;
    QTest::newRow("hermite end") << 3 << 1.0f << 0.0f;
    QTest::newRow("hanning centre") << 4 << 0.0f << 1.0f;
    QTest::newRow("hanning end") << 4 << 1.0f << 0.0f;
    QTest::newRow("hamming end") << 5 << 1.0f << 0.08f;
    QTest::newRow("hamming other end") << 5 << -1.0f << 0.08f;
    QTest::newRow("gaussian centre") << 7 << 0.0f << 0.7978846f;
    QTest::newRow("gaussian support") << 7 << 1.25f << 0.0350566f;
    QTest::newRow("gaussian sharp support") << 8 << 1.0f << 0.0073069f;
    QTest::newRow("quadratic centre") << 9 << 0.0f << 0.75f;
    QTest::newRow("quadratic half") << 9 << -0.5f << 0.5f;
    QTest::newRow("cubic centre") << 10 << 0.0f << 2.0f / 3.0f;
    QTest::newRow("cubic one") << 10 << 1.0f << 1.0f / 6.0f;
    QTest::newRow("catrom centre") << 11 << 0.0f << 1.0f;
    QTest::newRow("catrom one") << 11 << -1.0f << 0.0f;
    QTest::newRow("catrom two") << 11 << 2.0f << 0.0f;
    QTest::newRow("mitchell centre") << 12 << 0.0f << 8.0f / 9.0f;
    QTest::newRow("mitchell one") << 12 << 1.0f << 1.0f / 18.0f;
    QTest::newRow("lanczos2 one") << 13 << 1.0f << 0.0f;
    QTest::newRow("lanczos2 support") << 13 << 2.0f << 0.0f;
    QTest::newRow("lanczos3 two") << 14 << -2.0f << 0.0f;
    QTest::newRow("blackman bessel centre") << 15 << 0.0f << 0.7853982f;
    QTest::newRow("blackman bessel beyond") << 15 << 3.3f << 0.0f;
    QTest::newRow("blackman sinc centre") << 16 << 0.0f << 1.0f;
    QTest::newRow("blackman sinc beyond") << 16 << 4.5f << 0.0f;
}

void TestZqResample::values()
{
    QFETCH(int, number);
    QFETCH(float, x);
    QFETCH(float, expected);
    ZqFilterFunction kernel = nullptr;
    float r = 0;
    setupFilter(number, kernel, r);
    const float v = kernel(x, r);
    QVERIFY2(std::fabs(v - expected) < 2e-6f, qPrintable(QString::number(double(v), 'g', 9)));
}

VISTREL_TEST_MAIN(TestZqResample)
#include "tst_zqresample.moc"
