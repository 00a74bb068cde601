#pragma once

#include <QObject>
#include <QRect>
#include <QSharedPointer>

#include <atomic>
#include <memory>

class QPainter;
class ZqImage;

// Draws an image into a QPainter. A tiled image is drawn from the pyramid level
// that suits the scale, coarser levels first wherever finer tiles are not in
// memory yet; those are loaded on the global thread pool (at most 10 at a time
// per painter) and update() is emitted after each, from the pool thread.
class ZqImagePainter : public QObject
{
    Q_OBJECT
public:
    ZqImagePainter();
    ~ZqImagePainter() override;

    // sourceRect in pixels of the full-size image, targetRect in painter
    // coordinates; scale is the most level pixels one target unit may take.
    // Never waits for a tile load. The image must not be null.
    void paint(QPainter* painter, QSharedPointer<ZqImage> image, QRect sourceRect, QRect targetRect, double scale);

    // Tile loads started and not finished yet.
    int loadsInFlight() const;

signals:
    void update();

private:
    // Shared with the load tasks, so that a task finishing after the painter is
    // gone finds that out instead of touching it.
    struct Shared;
    std::shared_ptr<Shared> shared;
};

Q_DECLARE_METATYPE(ZqImagePainter*)
