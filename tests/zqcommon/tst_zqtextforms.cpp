#include "vistreltest.h"

#include "zqtextforms.h"

#include <QJsonDocument>
#include <QTemporaryDir>

class TestTextForms : public QObject
{
    Q_OBJECT
private slots:
    void colorToText_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("text");
        QTest::newRow("opaque") << QColor(255, 0, 0) << "#ff0000";
        QTest::newRow("opaque mixed") << QColor(0x12, 0xab, 0x0c) << "#12ab0c";
        QTest::newRow("alpha 128") << QColor(255, 0, 0, 128) << "rgba(255,0,0,0.501960813999176)";
        QTest::newRow("alpha 51") << QColor(1, 22, 133, 51) << "rgba(1,22,133,0.20000000298023224)";
        QTest::newRow("transparent") << QColor(0, 0, 0, 0) << "rgba(0,0,0,0)";
    }
    void colorToText()
    {
        QFETCH(QColor, color);
        QFETCH(QString, text);
        QCOMPARE(zqColorToString(color), text);
        // Every written form reads back to the same 8-bit colour.
        QCOMPARE(zqStringToColor(text).rgba(), color.rgba());
    }

    void textToColor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QColor>("color");
        QTest::newRow("rgba half") << "rgba(255,0,0,0.5)" << true << QColor(255, 0, 0, 128);
        QTest::newRow("three parts") << "rgba(255,0,0)" << false << QColor();
        QTest::newRow("upper case") << "RGBA(1,2,3,1)" << false << QColor();
        QTest::newRow("out of range") << "rgba(300,0,0,1)" << false << QColor();
        QTest::newRow("negative") << "rgba(0,-1,0,1)" << false << QColor();
        QTest::newRow("not a number") << "rgba(x,0,0,1)" << true << QColor(0, 0, 0, 255);
        QTest::newRow("extra parts") << "rgba(1,2,3,1,9)" << true << QColor(1, 2, 3, 255);
        QTest::newRow("hex") << "#00ff00" << true << QColor(0, 255, 0);
        QTest::newRow("hex with alpha") << "#8000ff00" << true << QColor(0, 255, 0, 128);
        QTest::newRow("name") << "green" << true << QColor(0, 128, 0);
        QTest::newRow("nonsense") << "notacolour" << false << QColor();
    }
    void textToColor()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QColor, color);
        const QColor read = zqStringToColor(text);
        QCOMPARE(read.isValid(), valid);
        if (valid)
            QCOMPARE(read.rgba(), color.rgba());
    }

    void pointsAndSizes()
    {
        QCOMPARE(zqPointToJson(QPointF(1.5, -2)), QJsonDocument::fromJson(R"({"x":1.5,"y":-2})").object());
        QCOMPARE(zqPointFromJson(zqPointToJson(QPointF(0.25, 7))), QPointF(0.25, 7));
        QCOMPARE(zqPointFromJson(QJsonObject()), QPointF(0, 0));
        QCOMPARE(zqPointFromJson(QJsonDocument::fromJson(R"({"x":"3","y":4})").object()), QPointF(0, 4));

        const QJsonObject size = zqSizeToJson(QSize(640, 480));
        QCOMPARE(size, QJsonDocument::fromJson(R"({"width":640,"height":480})").object());
        QCOMPARE(zqSizeFromJson(size), QSize(640, 480));
        QCOMPARE(zqSizeFromJson(QJsonDocument::fromJson(R"({"width":12.5,"height":3})").object()), QSize(0, 3));
        QCOMPARE(zqSizeFromJson(QJsonObject()), QSize(0, 0));
    }

    void commonParents()
    {
        QTemporaryDir root;
        const QString base = QDir(root.path()).canonicalPath();
        QVERIFY(QDir(base).mkpath("tours/a/deep"));
        QVERIFY(QDir(base).mkpath("tours/b"));
        QVERIFY(QDir(base).mkpath("tours2/c"));
        QCOMPARE(commonParent(QDir(base + "/tours"), QDir(base + "/tours/a/deep")), base + "/tours");
        QCOMPARE(commonParent(QDir(base + "/tours/a/deep"), QDir(base + "/tours/b")), base + "/tours");
        QCOMPARE(commonParent(QDir(base + "/tours/a"), QDir(base + "/tours/a")), base + "/tours/a");
        // A sibling whose name merely begins the same is not a parent.
        QCOMPARE(commonParent(QDir(base + "/tours/a"), QDir(base + "/tours2/c")), base);
        QCOMPARE(commonParent(QDir(base + "/tours"), QDir("/proc/self")), QString("/"));
        QVERIFY(commonParent(QDir(base + "/missing/x"), QDir(base + "/tours")).isNull());
    }
};

VISTREL_TEST_MAIN(TestTextForms)
#include "tst_zqtextforms.moc"
