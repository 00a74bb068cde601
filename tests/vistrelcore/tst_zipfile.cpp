#include "vistreltest.h"

#include "filesizelimit.h"
#include "zipfile/zipfile.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <zlib.h>

namespace {

QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray out(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        out[i] = char(gen.bounded(256));
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray sampleText()
{
    QByteArray text;
    for (int i = 0; i < 200; ++i)
        text += "<element><id>button_" + QByteArray::number(i) + "</id><visible>1</visible></element>\n";
    return text;
}

// Regular files below root, relative to it; links are not followed.
QStringList filesBelow(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

} // namespace

class TestZipFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The peers print and match non-ASCII names only in a UTF-8 locale.
        qputenv("LC_ALL", "C.UTF-8");
    }

    void crcAndEncoders()
    {
        ZipFile zip;
        QCOMPARE(zip.getCrc("123456789"), 0xCBF43926u);
        QCOMPARE(zip.getCrc(QByteArray()), 0u);
        const QByteArray data = randomBytes(100000, 7);
        QCOMPARE(zip.getCrc(data), quint32(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()))));
        QCOMPARE(ZipFile::crcReflect(1, 8), 0x80u);
        QCOMPARE(ZipFile::crcReflect(0xff, 0), 0u);
        QCOMPARE(baUInt32(0x04034B50), QByteArray("PK\x03\x04"));
        QCOMPARE(baUInt16(0x1234), QByteArray("\x34\x12"));
    }

    void emptyArchive()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("empty.zip");
        ZipFile zip;
        QCOMPARE(zip.save(path), 0);
        QCOMPARE(readAll(path), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        ZipFile back;
        QCOMPARE(back.load(path), 0);
        QVERIFY(back.entries.isEmpty());
    }

    void addFileAndLookups()
    {
        ZipFile zip;
        zip.addFile("c", "a\\b\\c.png");
        zip.addFile("d", "a/b/d.png");
        zip.addFile("first", "skin.xml");
        zip.addFile("second", "skin.xml");
        QStringList names;
        for (const ZipFileEntry* e : zip.entries)
            names << e->name;
        QCOMPARE(names, QStringList({"a/", "a/b/", "a/b/c.png", "a/b/d.png", "skin.xml", "skin.xml"}));
        QCOMPARE(zip.findFile("skin.xml"), 4);
        QCOMPARE(zip.getFileData("skin.xml"), QByteArray("first"));
        QCOMPARE(zip.findFile("Skin.xml"), -1);
        QVERIFY(zip.getFileData("a/").isEmpty());
        QVERIFY(zip.getFileData("missing").isNull());
    }

    // What we write is a plain archive that the standard tools accept as it stands.
    void peersReadWhatWeWrite()
    {
        const QString unzip = VistrelTest::findTool("unzip");
        const QString zipinfo = VistrelTest::findTool("zipinfo");
        if (unzip.isEmpty() || zipinfo.isEmpty())
            QSKIP("unzip and zipinfo are not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath("skin.zqsk");
        const QList<QPair<QString, QByteArray>> files = {
            {"skin.xml", sampleText()},
            {"images/photo.jpg", randomBytes(70000, 1)},
            {"empty.txt", QByteArray()},
            {"snd/größe ø.mp3", randomBytes(3000, 2)},
            {"x", "x"},
        };
        ZipFile zip;
        for (const auto& f : files)
            zip.addFile(f.second, f.first);
        QCOMPARE(zip.save(path), 0);

        QByteArray out;
        QCOMPARE(VistrelTest::runTool(unzip, {"-t", path}, &out), 0);
        QCOMPARE(VistrelTest::runTool(zipinfo, {"-1", path}, &out), 0);
        QCOMPARE(QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts),
                 QStringList({"skin.xml", "images/", "images/photo.jpg", "empty.txt", "snd/", "snd/größe ø.mp3", "x"}));
        QCOMPARE(VistrelTest::runTool(zipinfo, {path}, &out), 0);
        const QString listing = QString::fromUtf8(out);
        QVERIFY2(listing.contains(QRegularExpression("defN .*skin\\.xml")), qPrintable(listing));
        QVERIFY2(listing.contains(QRegularExpression("stor .*images/photo\\.jpg")), qPrintable(listing));

        const QString extracted = dir.filePath("out");
        QCOMPARE(VistrelTest::runTool(unzip, {"-q", path, "-d", extracted}), 0);
        for (const auto& f : files)
            QCOMPARE(readAll(extracted + "/" + f.first), f.second);

        ZipFile back;
        QCOMPARE(back.load(path), 0);
        QCOMPARE(back.entries.size(), zip.entries.size());
        for (const auto& f : files)
            QCOMPARE(back.getFileData(f.first), f.second);
        QCOMPARE(back.entries[back.findFile("skin.xml")]->method, quint16(8));
        QCOMPARE(back.entries[back.findFile("images/photo.jpg")]->method, quint16(0)); // does not shrink
        QCOMPARE(back.entries[back.findFile("x")]->method, quint16(0));
    }

    void readArchivesMadeByZip_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<quint16>("textMethod");
        QTest::newRow("stored") << QStringList({"-0"}) << quint16(0);
        QTest::newRow("deflated") << QStringList({"-9"}) << quint16(8);
        QTest::newRow("deflated, no extra fields") << QStringList({"-6", "-X"}) << quint16(8);
    }

    void readArchivesMadeByZip()
    {
        QFETCH(QStringList, options);
        QFETCH(quint16, textMethod);
        VISTREL_REQUIRE_TOOL(zipTool, "zip");
        QTemporaryDir dir;
        const QMap<QString, QByteArray> files = {
            {"skin.xml", sampleText()},
            {"images/pic.bin", randomBytes(100000, 3)},
            {"sounds/größe ø.mp3", randomBytes(5000, 4)},
            {"empty.txt", QByteArray()},
        };
        for (auto it = files.begin(); it != files.end(); ++it)
            QVERIFY(writeAll(dir.filePath("src/" + it.key()), it.value()));
        const QString archive = dir.filePath("made.zip");
        const QString oldCurrent = QDir::currentPath();
        QDir::setCurrent(dir.filePath("src"));
        const int rc = VistrelTest::runTool(zipTool, QStringList({"-q", "-r"}) + options + QStringList({archive, "."}));
        QDir::setCurrent(oldCurrent);
        QCOMPARE(rc, 0);

        ZipFile zip;
        QCOMPARE(zip.load(archive), 0);
        for (auto it = files.begin(); it != files.end(); ++it) {
            const int index = zip.findFile(it.key());
            QVERIFY2(index >= 0, qPrintable(it.key()));
            QCOMPARE(zip.entries[index]->data, it.value());
        }
        QCOMPARE(zip.entries[zip.findFile("skin.xml")]->method, textMethod);
        QVERIFY(zip.findFile("images/") >= 0);
    }

    void damagedEntryIsSetAside_data()
    {
        QTest::addColumn<bool>("compress");
        QTest::newRow("stored") << false;
        QTest::newRow("deflated") << true;
    }

    // A damaged entry leaves the readable ones alone and can be written back as stored.
    void damagedEntryIsSetAside()
    {
        QFETCH(bool, compress);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.zip");
        ZipFile zip;
        zip.compress = compress;
        zip.addFile(sampleText(), "first.xml");
        zip.addFile(sampleText() + "middle", "mid.xml");
        zip.addFile("last", "last.txt");
        QCOMPARE(zip.save(path), 0);
        QByteArray bytes = readAll(path);
        const int payload = int(zip.entries[1]->offset) + 30 + 7;
        bytes[payload + 20] = char(bytes[payload + 20] ^ 0x5a);
        QVERIFY(writeAll(path, bytes));

        ZipFile back;
        QTest::ignoreMessage(QtDebugMsg, "mid.xml - ZIP CRC Error!");
        QCOMPARE(back.load(path), 0);
        QCOMPARE(back.entries.size(), 2);
        QCOMPARE(back.findFile("mid.xml"), -1);
        QCOMPARE(back.getFileData("first.xml"), sampleText());
        QCOMPARE(back.getFileData("last.txt"), QByteArray("last"));
        QCOMPARE(back.damagedEntries.size(), 1);
        const ZipFileEntry damaged = *back.damagedEntries[0];
        QCOMPARE(damaged.name, QStringLiteral("mid.xml"));
        const int start = int(zip.entries[1]->offset) + 30 + 7;
        QCOMPARE(damaged.storedPayload, bytes.mid(start, int(zip.entries[1]->compressedSize)));

        // Written again, it takes the place of an empty entry of its name and keeps
        // its bytes, CRC and sizes; an entry with data of that name wins.
        ZipFile again;
        again.compress = !compress;
        again.addFile("new", "first.xml");
        again.addFile(QByteArray(), "mid.xml");
        again.addFile("after", "after.txt");
        QVERIFY(again.addDamagedEntry(damaged));
        QVERIFY(!again.addDamagedEntry(damaged));
        ZipFileEntry shadowed = damaged;
        shadowed.name = "first.xml";
        QVERIFY(!again.addDamagedEntry(shadowed));
        QCOMPARE(again.entries.size(), 3);
        const QString path2 = dir.filePath("b.zip");
        QCOMPARE(again.save(path2), 0);
        const QByteArray written = readAll(path2);
        const int start2 = int(again.entries[1]->offset) + 30 + 7;
        QCOMPARE(written.mid(start2 - 29, 10), bytes.mid(start - 29, 10)); // method, time, date, CRC
        QCOMPARE(written.mid(start2 - 19, 8), bytes.mid(start - 19, 8));   // both sizes
        QCOMPARE(written.mid(start2, int(damaged.storedPayload.size())), damaged.storedPayload);
        ZipFile third;
        QTest::ignoreMessage(QtDebugMsg, "mid.xml - ZIP CRC Error!");
        QCOMPARE(third.load(path2), 0);
        QCOMPARE(third.getFileData("after.txt"), QByteArray("after"));
        QCOMPARE(third.damagedEntries.size(), 1);
        QCOMPARE(third.damagedEntries[0]->storedPayload, damaged.storedPayload);
    }

    // A header may claim any size; nothing is allocated past what the payload can hold.
    void declaredSizeIsChecked_data()
    {
        QTest::addColumn<quint32>("declared");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("4 GiB") << 0xFFFFFFFFu << false;
        QTest::newRow("2 GiB") << 0x7FFFFFFFu << false;
        QTest::newRow("above the deflate ratio") << quint32(1032 * 200 + 65537) << false;
        QTest::newRow("true size") << 0u << true;
    }

    void declaredSizeIsChecked()
    {
        QFETCH(quint32, declared);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.zip");
        ZipFile zip;
        zip.addFile(QByteArray(100000, 'a'), "big.txt"); // deflates to a few hundred bytes
        zip.addFile("after", "after.txt");
        QCOMPARE(zip.save(path), 0);
        QVERIFY(zip.entries[0]->compressedSize < 200);
        if (declared) {
            QByteArray bytes = readAll(path);
            bytes.replace(22, 4, baUInt32(declared));
            QVERIFY(writeAll(path, bytes));
            QTest::ignoreMessage(QtDebugMsg, "big.txt - ZIP CRC Error!");
        }
        ZipFile back;
        QCOMPARE(back.load(path), 0);
        QCOMPARE(back.findFile("big.txt") >= 0, accepted);
        QCOMPARE(back.getFileData("after.txt"), QByteArray("after"));
    }

    void malformedInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        ZipFile zip;
        zip.compress = false;
        zip.addFile("one", "one.txt");
        zip.addFile(QByteArray(300, 'b'), "two.txt");
        QTemporaryDir dir;
        QCOMPARE(zip.save(dir.filePath("ok.zip")), 0);
        const QByteArray good = readAll(dir.filePath("ok.zip"));
        const int second = int(zip.entries[1]->offset);
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("not an archive") << QByteArray("hello, this is no archive") << QStringList();
        QTest::newRow("random bytes") << randomBytes(5000, 9) << QStringList();
        QTest::newRow("cut in a header") << good.left(second + 12) << QStringList({"one.txt"});
        QTest::newRow("cut in a name") << good.left(second + 32) << QStringList({"one.txt"});
        QTest::newRow("cut in the data") << good.left(second + 100) << QStringList({"one.txt"});
        QByteArray hugeName = good;
        hugeName.replace(second + 26, 2, baUInt16(0xffff));
        QTest::newRow("name longer than the file") << hugeName << QStringList({"one.txt"});
        QByteArray hugeSize = good;
        hugeSize.replace(second + 18, 4, baUInt32(0xfffffff0));
        QTest::newRow("data longer than the file") << hugeSize << QStringList({"one.txt"});
    }

    void malformedInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.zip");
        QVERIFY(writeAll(path, bytes));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(".*"));
        ZipFile zip;
        QCOMPARE(zip.load(path), 0);
        QStringList names;
        for (const ZipFileEntry* e : zip.entries)
            names << e->name;
        QCOMPARE(names, expected);
        QCOMPARE(zip.load(dir.filePath("missing.zip")), 1);
    }

    // A streamed archive keeps sizes and CRC in trailing descriptors; its entries
    // cannot be checked here and must not pass as empty files.
    void dataDescriptorsAreNotTakenAsEmpty()
    {
        VISTREL_REQUIRE_TOOL(zipTool, "zip");
        QTemporaryDir dir;
        QVERIFY(writeAll(dir.filePath("skin.xml"), sampleText()));
        QByteArray streamed;
        QCOMPARE(VistrelTest::runTool(zipTool, {"-q", "-j", "-", dir.filePath("skin.xml")}, &streamed), 0);
        QVERIFY(writeAll(dir.filePath("streamed.zip"), streamed));
        QTest::ignoreMessage(QtDebugMsg, "ZIP: Data descriptor not supported!");
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(".*"));
        ZipFile zip;
        QCOMPARE(zip.load(dir.filePath("streamed.zip")), 0);
        QCOMPARE(zip.findFile("skin.xml"), -1);
    }

    void unsafeNamesStayInside_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../evil.txt";
        QTest::newRow("parent inside") << "a/../../evil.txt";
        QTest::newRow("backslashes") << "a\\..\\..\\evil.txt";
        QTest::newRow("absolute") << "<base>/evil.txt";
        QTest::newRow("drive letter") << "C:/evil.txt";
        QTest::newRow("drive relative") << "c:evil.txt";
        QTest::newRow("through a link") << "link/evil.txt";
    }

    void unsafeNamesStayInside()
    {
        QFETCH(QString, name);
        QTemporaryDir base;
        const QString target = base.filePath("target");
        QVERIFY(QDir().mkpath(target));
        QVERIFY(QDir().mkpath(base.filePath("outside")));
        QVERIFY(QFile::link(base.filePath("outside"), target + "/link"));
        name.replace("<base>", base.path());

        // The hostile name reaches the archive file and is read back as it stands.
        ZipFile writer;
        writer.addFile("fine", "ok/fine.txt");
        writer.addFile("evil", name);
        QCOMPARE(writer.save(base.filePath("a.zip")), 0);
        ZipFile zip;
        QCOMPARE(zip.load(base.filePath("a.zip")), 0);
        QVERIFY(zip.findFile(QString(name).replace('\\', '/')) >= 0);

        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("outside the target folder"));
        QCOMPARE(zip.extractTo(target), 2);
        QCOMPARE(filesBelow(base.path()), QStringList({"a.zip", "target/ok/fine.txt"}));
        QCOMPARE(readAll(target + "/ok/fine.txt"), QByteArray("fine"));
    }

    // The previous archive survives a save that cannot complete, also one small
    // enough to sit wholly in a write buffer until the file is closed.
    void failedSaveKeepsPreviousArchive_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("limit");
        QTest::newRow("large") << 256 * 1024 << 64 * 1024;
        QTest::newRow("small") << 8 * 1024 << 1024;
    }

    void failedSaveKeepsPreviousArchive()
    {
        QFETCH(int, size);
        QFETCH(int, limit);
        QTemporaryDir dir;
        const QString path = dir.filePath("skin.zqsk");
        ZipFile first;
        first.addFile("old", "skin.xml");
        QCOMPARE(first.save(path), 0);
        const QByteArray before = readAll(path);

        ZipFile second;
        second.compress = false;
        second.addFile(randomBytes(size, 5), "big.bin");

        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Error writing file!"));
        const auto result = VistrelTest::underFileSizeLimit(rlim_t(limit), [&] { return second.save(path); });
        QVERIFY(result);
        QCOMPARE(*result, 2);
        QCOMPARE(readAll(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"skin.zqsk"}));
        QCOMPARE(second.save(dir.filePath("no/such/folder/skin.zqsk")), 1);
        QCOMPARE(second.save(path), 0);
        ZipFile back;
        QCOMPARE(back.load(path), 0);
        QCOMPARE(back.getFileData("big.bin"), second.entries[0]->data);
    }
};

VISTREL_TEST_MAIN(TestZipFile)
#include "tst_zipfile.moc"
