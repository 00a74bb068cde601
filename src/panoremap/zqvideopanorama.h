#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QUrl>

#include "zqimage.h"

// Player of a video panorama as the remap sees it: a source of frames. The base
// decodes nothing; platform players override what they support.
class ZqVideoPanorama : public QObject
{
    Q_OBJECT
public:
    ZqVideoPanorama() = default;

    // The player of this platform. Frames of video panoramas come from ffmpeg's
    // extraction, so it renders nothing itself.
    static QSharedPointer<ZqVideoPanorama> factory();

    QUrl url() const { return m_url; }
    void setUrl(const QUrl& url) { m_url = url; }

    // Frames can be decoded one by one for remapping.
    virtual bool renderSupported() { return false; }
    virtual bool isLoaded() { return false; }
    virtual void loadRender() {}
    virtual void unload() {}
    // Milliseconds.
    virtual qint64 duration() { return 0; }
    virtual qint64 position() { return 0; }
    virtual double frameRate() { return 0.0; }
    // Decodes the next frame; null when there is none.
    virtual QSharedPointer<ZqImage> getFrame() { return {}; }
    virtual void skipFrame() {}
    virtual bool finished() { return true; }

    // The frame the player currently holds.
    QSharedPointer<ZqImage> frameImage;

private:
    QUrl m_url;
};
