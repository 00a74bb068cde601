#include "zqsoundfile.h"

#include <QFile>

namespace {
// Layer III bitrates in kbit/s by index 0..15; 0 for free format and the bad index.
constexpr int mpeg1Layer3[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr int mpeg2Layer3[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};

constexpr int sampleRates[4][3] = {
    {11025, 12000, 8000},  // MPEG 2.5
    {0, 0, 0},             // reserved
    {22050, 24000, 16000}, // MPEG 2
    {44100, 48000, 32000}, // MPEG 1
};
} // namespace

ZqSoundFile::ZqSoundFile() = default;

void ZqSoundFile::readMp3File(QString fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_input.clear();
        return;
    }
    readMp3Data(file.readAll());
}

void ZqSoundFile::findNextMp3Frame()
{
    m_headerFound = false;
    const qsizetype size = m_input.size();
    const auto* bytes = reinterpret_cast<const uchar*>(m_input.constData());
    qsizetype p = m_position;
    if (p + 3 >= size)
        return;
    while (bytes[p] != 0xFF && p + 4 < size)
        ++p;
    m_position = int(p);
    // Without a header before the end, the fields keep describing the last one.
    if (p + 3 >= size || bytes[p] != 0xFF)
        return;

    const uchar b1 = bytes[p + 1];
    const uchar b2 = bytes[p + 2];
    const uchar b3 = bytes[p + 3];
    m_version = (b1 >> 3) & 3;
    m_layer = (b1 >> 1) & 3;
    m_protection = b1 & 1;
    const int bitrateIndex = b2 >> 4;
    const int rateIndex = (b2 >> 2) & 3;
    m_padding = (b2 >> 1) & 1;
    m_private = b2 & 1;
    m_channelMode = b3 >> 6;
    m_modeExtension = (b3 >> 4) & 3;
    m_flags = (b3 >> 2) & 3;
    m_emphasis = b3 & 3;

    m_bitrate = 0;
    if (m_layer == 1 && m_version != 1)
        m_bitrate = 1000 * (m_version == 3 ? mpeg1Layer3 : mpeg2Layer3)[bitrateIndex];
    m_sampleRate = rateIndex < 3 ? sampleRates[m_version][rateIndex] : 0;
    if (m_bitrate >= 1 && m_sampleRate >= 1)
        m_frameLength = (m_version == 3 ? 144 : 72) * m_bitrate / m_sampleRate + m_padding;
    else
        m_frameLength = -1;
    m_headerFound = true;
}

void ZqSoundFile::readMp3Data(QByteArray data)
{
    m_input = data;
    m_frames.clear();
    m_frames.reserve(m_input.size());
    m_position = 0;
    m_frameCount = 0;
    if (m_input.size() <= 4)
        return;
    do {
        findNextMp3Frame();
        if (!m_headerFound)
            break;
        const int start = m_position;
        const int length = m_frameLength;
        if (length < 1) {
            m_position = start + 4;
        } else {
            if (m_input.size() >= qsizetype(start) + length)
                m_frames.append(m_input.constData() + start, length);
            m_position = start + length;
            ++m_frameCount;
        }
    } while (qsizetype(m_position) + 4 < m_input.size());
}

QStringList ZqSoundFile::webAudioExtentions()
{
    return {QStringLiteral("mp3"), QStringLiteral("ogg"), QStringLiteral("ac3")};
}

QString ZqSoundFile::webAudioFilterExtentions()
{
    return QStringLiteral("*.") + webAudioExtentions().join(QStringLiteral(" *."));
}

QString ZqSoundFile::webAudioFilter()
{
    return tr("Sound Files (%1)").arg(webAudioFilterExtentions());
}

QString ZqSoundFile::webAudioFilterPlusAll()
{
    return webAudioFilter() + QStringLiteral(";; All Files(*.*)");
}
