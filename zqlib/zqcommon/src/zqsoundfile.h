#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

// Scans MPEG audio (MP3) frame by frame and keeps the fields of the last frame
// header read; also the sound file types the web output plays, with their
// file-dialog filters.
class ZqSoundFile : public QObject
{
    Q_OBJECT
public:
    ZqSoundFile();

    // Reads the whole file and scans it; a file that cannot be opened leaves
    // the input empty and the other fields as they were.
    void readMp3File(QString fileName);
    // Collects every complete frame into frames() and counts the frames found.
    void readMp3Data(QByteArray data);
    // Decodes the next header from the current position.
    void findNextMp3Frame();

    static QStringList webAudioExtentions();
    static QString webAudioFilterExtentions();
    static QString webAudioFilter();
    static QString webAudioFilterPlusAll();

    QByteArray input() const { return m_input; }
    QByteArray frames() const { return m_frames; }
    int position() const { return m_position; }
    // 0 MPEG 2.5, 1 reserved, 2 MPEG 2, 3 MPEG 1.
    int version() const { return m_version; }
    // 1 Layer III, 2 Layer II, 3 Layer I, 0 reserved.
    int layer() const { return m_layer; }
    int protection() const { return m_protection; }
    int bitrate() const { return m_bitrate; }
    int sampleRate() const { return m_sampleRate; }
    int padding() const { return m_padding; }
    int privateBit() const { return m_private; }
    // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel (mono).
    int channelMode() const { return m_channelMode; }
    int modeExtension() const { return m_modeExtension; }
    int flags() const { return m_flags; }
    int emphasis() const { return m_emphasis; }
    // Bytes of the whole frame; -1 when the header gives no bitrate or rate.
    int frameLength() const { return m_frameLength; }
    int frameCount() const { return m_frameCount; }

private:
    QByteArray m_input;
    QByteArray m_frames;
    int m_position = 0;
    int m_version = 0;
    int m_layer = 0;
    int m_protection = 0;
    int m_bitrate = 0;
    int m_sampleRate = 0;
    int m_padding = 0;
    int m_private = 0;
    int m_channelMode = 0;
    int m_modeExtension = 0;
    int m_flags = 0;
    int m_emphasis = 0;
    int m_frameLength = 0;
    int m_frameCount = 0;
    // Whether the last findNextMp3Frame decoded a header.
    bool m_headerFound = false;
};
