#include "vistreltest.h"

#include "zqsettings.h"

#include <QSettings>

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void storeIsPrivateToTheTest()
    {
        // The harness moved the configuration folder; the store must follow it.
        const QString file = ZqSettings::store()->fileName();
        QVERIFY2(file.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")), qPrintable(file));
        QVERIFY(file.contains("LarkwoodSoftware"));
    }

    void defaults()
    {
        ZqSettings s;
        QVERIFY(!s.value("general/never").isValid());
        QCOMPARE(s.value("general/never", 42).toInt(), 42);
        QVERIFY(!s.contains("general/never"));
    }

    void sharedBetweenHandles()
    {
        {
            ZqSettings a;
            a.setValue("general/memory", 2048);
        }
        ZqSettings b;
        QCOMPARE(b.value("general/memory").toInt(), 2048);
        QCOMPARE(settings.value("general/memory").toInt(), 2048);
    }

    void removeGroup()
    {
        ZqSettings s;
        s.setValue("skin/recent/a", 1);
        s.setValue("skin/recent/b", 2);
        s.setValue("skin/other", 3);
        s.remove("skin/recent");
        QVERIFY(!s.contains("skin/recent/a"));
        QVERIFY(!s.contains("skin/recent/b"));
        QVERIFY(s.contains("skin/other"));
    }

    void groupsAreShared()
    {
        ZqSettings a, b;
        a.setValue("viewer/fov", 90);
        a.setValue("fov", 10);
        a.beginGroup("viewer");
        QCOMPARE(b.value("fov").toInt(), 90);
        QVERIFY(b.childKeys().contains("fov"));
        a.endGroup();
        QCOMPARE(b.value("fov").toInt(), 10);
        QVERIFY(b.childGroups().contains("viewer"));
        QVERIFY(b.allKeys().contains("viewer/fov"));
    }

    void persistsThroughSync()
    {
        settings.setValue("webserver/port", 8181);
        settings.sync();
        QSettings reread(ZqSettings::store()->fileName(), QSettings::NativeFormat);
        QCOMPARE(reread.value("webserver/port").toInt(), 8181);
    }
};

VISTREL_TEST_MAIN(TestSettings)
#include "tst_zqsettings.moc"
