#include "vistreltest.h"

#include "zqfilelist.h"

#include <QTemporaryDir>
#include <QtConcurrent>

class TestFileList : public QObject
{
    Q_OBJECT
private slots:
    void groupsAndDuplicates()
    {
        ZqFileList files;
        files.append("a.jpg", "tiles");
        files.append("a.jpg", "tiles");
        files.append(QStringList{"b.js", "a.jpg"}, "player");
        QCOMPARE(files.count(), 4);
        QCOMPARE(files.list("tiles"), QStringList({"a.jpg", "a.jpg"}));
        QCOMPARE(files.groups(), QStringList({"player", "tiles"}));
        QVERIFY(files.contains("b.js"));
        QVERIFY(!files.contains("B.js"));

        QCOMPARE(files.removeDuplicates("tiles"), 1);
        QCOMPARE(files.count(), 4);
        QCOMPARE(files.removeDuplicates("<all>"), 2);
        QCOMPARE(files.list(), QStringList({"a.jpg", "b.js"}));

        QVERIFY(files.list("missing").isEmpty());
        QVERIFY(files.groups().contains("missing"));

        files.append(QStringList{"x", "x", "y", "y"}, "m");
        QCOMPARE(files.removeGroupDuplicates(), 2);
        QCOMPARE(files.list("m"), QStringList({"x", "y"}));

        files.clear();
        QCOMPARE(files.count(), 0);
        QVERIFY(files.groups().isEmpty());
    }

    void replaceFollowsGroupOrder()
    {
        ZqFileList other;
        other.append("b", "z");
        other.append("a", "m");
        ZqFileList files;
        files.append("old", "old");
        files.replace(other);
        QCOMPARE(files.list(), QStringList({"a", "b"}));
        QCOMPARE(files.groups(), QStringList({"m", "z"}));
        QCOMPARE(other.list(), QStringList({"b", "a"}));
        files.replace(files);
        QCOMPARE(files.list(), QStringList({"a", "b"}));
    }

    void concurrentAppends()
    {
        ZqFileList files;
        QList<int> workers(8);
        std::iota(workers.begin(), workers.end(), 0);
        QtConcurrent::blockingMap(workers, [&files](int w) {
            for (int i = 0; i < 500; ++i)
                files.append(QString("f%1_%2").arg(w).arg(i), QString("g%1").arg(w % 2));
        });
        QCOMPARE(files.count(), 4000);
        QCOMPARE(files.list("g0").size() + files.list("g1").size(), 4000);
        QCOMPARE(files.removeDuplicates("<all>"), 0);
    }

    void filesExist()
    {
        ZqFileList files;
        QVERIFY(files.allFilesExist());
        QTemporaryDir dir;
        QFile f(dir.filePath("one.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        files.append(f.fileName(), "g");
        QVERIFY(files.allFilesExist());
        files.append(dir.path(), "g"); // a folder is not a file
        QVERIFY(!files.allFilesExist());
    }

    void sanitize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("brackets and case") << "My Photo (2).JPG" << "my photo 2.jpg";
        QTest::newRow("allowed") << "a_b-c d.e" << "a_b-c d.e";
        QTest::newRow("non-ascii") << QString::fromUtf8("Grüße€ß.png") << "gre.png";
        QTest::newRow("separators") << "../x/y\\z:*?" << "..xyz";
    }
    void sanitize()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(ZqFileList::sanitizeFilename(name), expected);
    }

    void uniqueNames()
    {
        ZqFileList files;
        const QDir out("/out/media");
        QCOMPARE(files.getUniqueUrl("/in/Photo.JPG", out), QString("photo.JPG"));
        files.append("/out/media/photo.JPG", "media");
        QCOMPARE(files.getUniqueUrl("/in/Photo.JPG", out), QString("photo.JPG"));
        QCOMPARE(files.getUniqueUrl("/other/photo.JPG", out), QString("photo_1.JPG"));
        files.append("/out/media/photo_1.JPG", "media");
        QCOMPARE(files.getUniqueUrl("/third/PHOTO.JPG", out), QString("photo_2.JPG"));
        // Another folder does not collide.
        QCOMPARE(files.getUniqueUrl("/fourth/photo.JPG", QDir("/out/other")), QString("photo.JPG"));
        QCOMPARE(files.getUniqueUrl(QString::fromUtf8("/in/Ä.png"), out), QString("file.png"));
        QCOMPARE(files.getUniqueUrl("/in/README", out), QString("readme."));
        QCOMPARE(files.getUniqueUrl("/in/archive.tar.gz", out), QString("archive.tar.gz"));
        // The memory survives clear().
        files.clear();
        QCOMPARE(files.getUniqueUrl("/other/photo.JPG", out), QString("photo_1.JPG"));
    }
};

VISTREL_TEST_MAIN(TestFileList)
#include "tst_zqfilelist.moc"
