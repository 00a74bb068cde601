#include "vistreltest.h"

#include "zqimage.h"

#include <cmath>

class TestImageCircle : public QObject
{
    Q_OBJECT
private slots:
    void coverHidesTheInsideWithTheRing()
    {
        // Red border, blue inside: the cover continues the border inwards.
        auto image = QSharedPointer<ZqImage>::create(64, 48, ZqImageFormat8, ZqColor(1, 0, 0, 1));
        for (int y = 12; y < 36; ++y)
            for (int x = 16; x < 48; ++x)
                image->setPixel(x, y, 0, 0, 1, 1);
        auto cover = QSharedPointer<ZqImage>::create(2, 2, ZqImageFormat16, ZqColor());
        auto progress = QSharedPointer<ZqProgress>::create();
        image->createCircleBlurCover(cover, progress);
        QCOMPARE(QSize(cover->width(), cover->height()), QSize(64, 48));
        QCOMPARE(cover->format, ZqImageFormat8);
        QCOMPARE(progress->value(), 48);
        // Centre: the ring's colour, opaque.
        QCOMPARE(cover->pixelRgb(32, 24), qRgba(255, 0, 0, 255));
        QCOMPARE(qBlue(cover->pixelRgb(24, 20)), 0);
        // Corners and the ellipse itself are transparent black; alpha fades just inside it.
        QCOMPARE(cover->pixelRgb(0, 0), 0u);
        QCOMPARE(cover->pixelRgb(63, 47), 0u);
        QCOMPARE(cover->pixelRgb(0, 24), 0u); // r = 1 exactly
        QVERIFY(qAlpha(cover->pixelRgb(2, 24)) < 255);
        QVERIFY(qAlpha(cover->pixelRgb(2, 24)) > 0);
        // The source is only read.
        QCOMPARE(image->pixelRgb(32, 24), qRgba(0, 0, 255, 255));
    }

    void coverOfTinyImageWrapsTheWindow()
    {
        auto image = QSharedPointer<ZqImage>::create(4, 4, ZqImageFormatFloat, ZqColor(0.25f, 0.5f, 0.75f, 1));
        auto cover = QSharedPointer<ZqImage>::create();
        image->createCircleBlurCover(cover, nullptr);
        const ZqColor c = cover->pixel(2, 2);
        QVERIFY(std::fabs(c.g - 0.5f) < 1e-5f);
        QCOMPARE(c.a, 1.0f);
    }

    void coverCancel()
    {
        auto image = QSharedPointer<ZqImage>::create(40, 40, ZqImageFormat8, ZqColor(1, 1, 1, 1));
        auto cover = QSharedPointer<ZqImage>::create();
        auto progress = QSharedPointer<ZqProgress>::create();
        progress->setCanceled(true);
        image->createCircleBlurCover(cover, progress);
        QVERIFY(qAlpha(cover->pixelRgb(20, 0)) == 0); // row 0 is all outside or on the ring
        QCOMPARE(cover->pixelRgb(20, 20), 0u);          // never reached
    }

    void mask()
    {
        auto image = QSharedPointer<ZqImage>::create(100, 60, ZqImageFormat8, ZqColor(0.5f, 0.5f, 0.5f, 1));
        image->maskCircle(10);
        QCOMPARE(image->pixelRgb(50, 30), qRgba(128, 128, 128, 255));
        QCOMPARE(image->pixelRgb(0, 0), 0u);
        QCOMPARE(image->pixelRgb(0, 30), 0u);
        const QRgb edge = image->pixelRgb(3, 30);
        QCOMPARE(qRed(edge), 128); // colour kept as stored, only alpha fades
        QVERIFY(qAlpha(edge) > 0 && qAlpha(edge) < 255);

        auto sharp = QSharedPointer<ZqImage>::create(20, 20, ZqImageFormat8, ZqColor(1, 1, 1, 1));
        sharp->maskCircle(0);
        QCOMPARE(qAlpha(sharp->pixelRgb(1, 10)), 255);
        QCOMPARE(sharp->pixelRgb(0, 10), 0u);
    }
};

VISTREL_TEST_MAIN(TestImageCircle)
#include "tst_zqimagecircle.moc"
