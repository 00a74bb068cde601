#include "vistreltest.h"

#include "zqsoundfile.h"

#include <QTemporaryDir>

namespace {
// One frame: the four header bytes and a silent body to the frame's length.
QByteArray frame(quint8 b1, quint8 b2, quint8 b3, int length)
{
    QByteArray f(length, '\0');
    f[0] = char(0xFF);
    f[1] = char(b1);
    f[2] = char(b2);
    f[3] = char(b3);
    return f;
}
} // namespace

class TestSoundFile : public QObject
{
    Q_OBJECT
private slots:
    void headers_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("bitrate");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("channelMode");
        QTest::addColumn<int>("frameLength");
        QTest::newRow("MPEG 1 Layer III 128k") << QByteArray("\xFF\xFB\x90\x64", 4) << 3 << 1 << 128000 << 44100 << 1 << 417;
        QTest::newRow("padding") << QByteArray("\xFF\xFB\x92\x64", 4) << 3 << 1 << 128000 << 44100 << 1 << 418;
        QTest::newRow("MPEG 2 64k 22050") << QByteArray("\xFF\xF3\x80\xC4", 4) << 2 << 1 << 64000 << 22050 << 3 << 208;
        QTest::newRow("MPEG 2.5 8k 8000") << QByteArray("\xFF\xE3\x18\x00", 4) << 0 << 1 << 8000 << 8000 << 0 << 72;
        QTest::newRow("MPEG 1 320k 48000") << QByteArray("\xFF\xFB\xE4\x00", 4) << 3 << 1 << 320000 << 48000 << 0 << 960;
        QTest::newRow("Layer II") << QByteArray("\xFF\xFD\x90\x64", 4) << 3 << 2 << 0 << 44100 << 1 << -1;
        QTest::newRow("free format") << QByteArray("\xFF\xFB\x00\x64", 4) << 3 << 1 << 0 << 44100 << 1 << -1;
        QTest::newRow("bad bitrate index") << QByteArray("\xFF\xFB\xF0\x64", 4) << 3 << 1 << 0 << 44100 << 1 << -1;
        QTest::newRow("reserved rate") << QByteArray("\xFF\xFB\x9C\x64", 4) << 3 << 1 << 128000 << 0 << 1 << -1;
        QTest::newRow("reserved version") << QByteArray("\xFF\xEB\x90\x64", 4) << 1 << 1 << 0 << 0 << 1 << -1;
    }
    void headers()
    {
        QFETCH(QByteArray, header);
        QFETCH(int, version);
        QFETCH(int, layer);
        QFETCH(int, bitrate);
        QFETCH(int, sampleRate);
        QFETCH(int, channelMode);
        QFETCH(int, frameLength);
        ZqSoundFile sound;
        sound.readMp3Data(QByteArray(3, 'x') + header + QByteArray(4, '\0'));
        QCOMPARE(sound.version(), version);
        QCOMPARE(sound.layer(), layer);
        QCOMPARE(sound.bitrate(), bitrate);
        QCOMPARE(sound.sampleRate(), sampleRate);
        QCOMPARE(sound.channelMode(), channelMode);
        QCOMPARE(sound.frameLength(), frameLength);
    }

    void otherHeaderBits()
    {
        ZqSoundFile sound;
        // b1: protection 0; b2: private 1; b3: mode ext 2, flags 3, emphasis 1.
        sound.readMp3Data(QByteArray("\xFF\xFA\x91\xED\0\0\0\0", 8));
        QCOMPARE(sound.protection(), 0);
        QCOMPARE(sound.privateBit(), 1);
        QCOMPARE(sound.channelMode(), 3);
        QCOMPARE(sound.modeExtension(), 2);
        QCOMPARE(sound.flags(), 3);
        QCOMPARE(sound.emphasis(), 1);
    }

    void scanCollectsFrames()
    {
        const QByteArray stereo = frame(0xFB, 0x90, 0x64, 417);
        const QByteArray padded = frame(0xFB, 0x92, 0x64, 418);
        const QByteArray mono = frame(0xFB, 0x90, 0xC4, 417);
        const QByteArray frames = stereo + padded + mono;

        ZqSoundFile sound;
        // Leading junk without a sync byte is skipped; trailing junk adds no frame.
        sound.readMp3Data(QByteArray("ID3junk") + frames + QByteArray(10, '\x01'));
        QCOMPARE(sound.frameCount(), 3);
        QCOMPARE(sound.frames(), frames);
        QCOMPARE(sound.channelMode(), 3);

        // A truncated last frame is counted but not collected.
        sound.readMp3Data(stereo + mono.left(100));
        QCOMPARE(sound.frameCount(), 2);
        QCOMPARE(sound.frames(), stereo);

        // A header without a length makes the scan move on by four bytes.
        sound.readMp3Data(QByteArray("\xFF\xFD\x90\x64", 4) + stereo);
        QCOMPARE(sound.frameCount(), 1);
        QCOMPARE(sound.frames(), stereo);
    }

    void tinyInputChangesNothingElse()
    {
        ZqSoundFile sound;
        sound.readMp3Data(frame(0xFB, 0x90, 0xC4, 417));
        sound.readMp3Data(QByteArray("\xFF\xFB\x90", 3));
        QCOMPARE(sound.input(), QByteArray("\xFF\xFB\x90", 3));
        QCOMPARE(sound.frameCount(), 0);
        QVERIFY(sound.frames().isEmpty());
        QCOMPARE(sound.channelMode(), 3);
        QCOMPARE(sound.frameLength(), 417);
    }

    void unreadableFile()
    {
        ZqSoundFile sound;
        sound.readMp3Data(frame(0xFB, 0x90, 0xC4, 417));
        sound.readMp3File("/nonexistent/file.mp3");
        QVERIFY(sound.input().isEmpty());
        QCOMPARE(sound.frameCount(), 1);
        QCOMPARE(sound.channelMode(), 3);
    }

    void encodedFiles_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<bool>("mono");
        QTest::newRow("mono") << 1 << true;
        QTest::newRow("stereo") << 2 << false;
    }
    void encodedFiles()
    {
        QFETCH(int, channels);
        QFETCH(bool, mono);
        VISTREL_REQUIRE_TOOL(ffmpeg, "ffmpeg");
        QTemporaryDir dir;
        const QString file = dir.filePath("tone.mp3");
        QByteArray err;
        const int rc = VistrelTest::runTool(ffmpeg,
                                            {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                             "sine=frequency=440:duration=1", "-ac", QString::number(channels),
                                             "-ar", "44100", "-c:a", "libmp3lame", "-b:a", "64k", "-id3v2_version",
                                             "0", "-write_xing", "0", file},
                                            nullptr, &err);
        if (rc != 0)
            QSKIP(qPrintable("ffmpeg could not encode MP3: " + QString::fromLocal8Bit(err)));
        ZqSoundFile sound;
        sound.readMp3File(file);
        QCOMPARE(sound.version(), 3);
        QCOMPARE(sound.layer(), 1);
        QCOMPARE(sound.sampleRate(), 44100);
        QCOMPARE(sound.bitrate(), 64000);
        QCOMPARE(sound.channelMode() == 3, mono);
        // One second at 1152 samples a frame, plus the encoder's delay frames.
        QVERIFY2(sound.frameCount() >= 38 && sound.frameCount() <= 42, qPrintable(QString::number(sound.frameCount())));
        QCOMPARE(sound.frames(), sound.input());
    }

    void filters()
    {
        QCOMPARE(ZqSoundFile::webAudioExtentions(), QStringList({"mp3", "ogg", "ac3"}));
        QCOMPARE(ZqSoundFile::webAudioFilterExtentions(), QString("*.mp3 *.ogg *.ac3"));
        QCOMPARE(ZqSoundFile::webAudioFilter(), QString("Sound Files (*.mp3 *.ogg *.ac3)"));
        QCOMPARE(ZqSoundFile::webAudioFilterPlusAll(), QString("Sound Files (*.mp3 *.ogg *.ac3);; All Files(*.*)"));
    }
};

VISTREL_TEST_MAIN(TestSoundFile)
#include "tst_zqsoundfile.moc"
