// Mixing the outgoing and the incoming view of a clip transition. The top
// (incoming) image's alpha is shaped per pixel by the transition's geometry and
// drawn over the base (outgoing) image with Qt's painter, in 8-bit ARGB.
#include "animationexport/zqanimationexport.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "animationexport/zqanimationoutputclip.h"
#include "config/output/vsrconfigpanoramaoutputanimation.h"
#include "zqtiledimage.h"

namespace {
// Alpha of a pixel at distance e inside the shape, ramped over the soft edge.
int edgeAlpha(double e, int softEdge)
{
    if (e < 0.0)
        return 0;
    if (softEdge <= 0)
        return 255;
    return int(std::trunc(std::min(e / softEdge * 255.0, 255.0)));
}

// Gives every pixel of the top image the alpha that `inside(i, j)` yields.
template <typename Distance>
void shapeAlpha(QImage* top, int softEdge, Distance distance)
{
    for (int j = 0; j < top->height(); ++j) {
        auto* row = reinterpret_cast<QRgb*>(top->scanLine(j));
        for (int i = 0; i < top->width(); ++i) {
            const QRgb c = row[i];
            row[i] = qRgba(qRed(c), qGreen(c), qBlue(c), edgeAlpha(distance(i, j), softEdge));
        }
    }
}

void drawTop(QPainter* painter, QImage* top)
{
    painter->drawImage(0, 0, *top);
    painter->end();
}
} // namespace

void ZqAnimationExport::renderTransition(ZqAnimationOutputClip* clip, QSharedPointer<ZqTiledImage> top,
                                         QSharedPointer<ZqTiledImage> base, double progress,
                                         QSharedPointer<ZqTiledImage> target)
{
    const bool hasTop = top && top->width() > 0 && top->height() > 0;
    const bool hasBase = base && base->width() > 0 && base->height() > 0;
    if (!hasBase) {
        if (hasTop)
            target->copyNewFrom(top, 0, 0, -1, -1, false, false);
        return;
    }
    QImage baseImage = base->toQImage().convertToFormat(QImage::Format_ARGB32);
    QImage topImage = hasTop ? top->toQImage().convertToFormat(QImage::Format_ARGB32) : QImage();
    QPainter painter(&baseImage);
    int type = m_outputItem->transition()->transitionType();
    if (type == TransitionWipeRandom || type < TransitionCrossDissolve || type > TransitionIrisRectangularCenter)
        type = clip && clip->wipeDirection >= 1 && clip->wipeDirection <= 4
                   ? TransitionWipeLeftRight + clip->wipeDirection - 1
                   : -1;
    switch (type) {
    case TransitionCrossDissolve: renderTransitionCrossDissolve(progress, &painter, &topImage); break;
    case TransitionDipToColor: renderTransitionDipToColor(progress, &painter, &topImage); break;
    case TransitionIrisRound:
    case TransitionIrisRoundCenter: renderTransitionIrisRound(progress, &painter, &topImage); break;
    case TransitionIrisRectangular:
    case TransitionIrisRectangularCenter: renderTransitionIrisRectangular(progress, &painter, &topImage); break;
    case TransitionWipeLeftRight: renderTransitionWipeLeftRight(progress, &painter, &topImage); break;
    case TransitionWipeRightLeft: renderTransitionWipeRightLeft(progress, &painter, &topImage); break;
    case TransitionWipeTopBottom: renderTransitionWipeTopBottom(progress, &painter, &topImage); break;
    case TransitionWipeBottomTop: renderTransitionWipeBottomTop(progress, &painter, &topImage); break;
    default: painter.end(); break;
    }
    target->fromQImage(baseImage, base->format);
}

void ZqAnimationExport::renderTransitionCrossDissolve(double progress, QPainter* painter, QImage* top)
{
    painter->setOpacity(progress);
    drawTop(painter, top);
}

void ZqAnimationExport::renderTransitionDipToColor(double progress, QPainter* painter, QImage* top)
{
    painter->setOpacity(std::min(2.0 * progress, 1.0));
    const QPaintDevice* device = painter->device();
    painter->fillRect(QRect(0, 0, device->width(), device->height()), m_outputItem->transition()->transitionColor());
    painter->setOpacity(std::max(2.0 * (progress - 0.5), 0.0));
    drawTop(painter, top);
}

void ZqAnimationExport::renderTransitionIrisRound(double progress, QPainter* painter, QImage* top)
{
    const int s = m_outputItem->transition()->softEdge();
    const int w = top->width();
    const int h = top->height();
    const int radius = int(std::trunc(progress * std::trunc(std::sqrt(double(w) * w + double(h) * h) * 0.5 + s)));
    shapeAlpha(top, s, [&](int i, int j) {
        const double dx = w / 2 - i;
        const double dy = h / 2 - j;
        return double(radius - int(std::trunc(std::sqrt(dx * dx + dy * dy))));
    });
    drawTop(painter, top);
}

void ZqAnimationExport::renderTransitionIrisRectangular(double progress, QPainter* painter, QImage* top)
{
    const int s = m_outputItem->transition()->softEdge();
    const int w = top->width();
    const int h = top->height();
    const int x1 = int(std::trunc(w * 0.5 - (w + 2.0 * s) * 0.5 * progress));
    const int y1 = int(std::trunc(h * 0.5 - (h + 2.0 * s) * 0.5 * progress));
    const int x2 = x1 + int(std::trunc((w + 2.0 * s) * progress)) - 1;
    const int y2 = y1 + int(std::trunc((h + 2.0 * s) * progress)) - 1;
    shapeAlpha(top, s, [&](int i, int j) {
        if (i < x1 || i > x2 || j < y1 || j > y2)
            return -1.0;
        return double(std::min({i - x1, x2 - i, j - y1, y2 - j}));
    });
    drawTop(painter, top);
}

void ZqAnimationExport::renderTransitionWipeLeftRight(double progress, QPainter* painter, QImage* top)
{
    const int s = m_outputItem->transition()->softEdge();
    const int front = int(std::trunc((top->width() + s) * progress));
    shapeAlpha(top, s, [&](int i, int) { return double(front - i); });
    drawTop(painter, top);
}

void ZqAnimationExport::renderTransitionWipeRightLeft(double progress, QPainter* painter, QImage* top)
{
    const int s = m_outputItem->transition()->softEdge();
    const int front = int(std::trunc(top->width() - (top->width() + s) * progress));
    shapeAlpha(top, s, [&](int i, int) { return double(i - front); });
    drawTop(painter, top);
}

void ZqAnimationExport::renderTransitionWipeTopBottom(double progress, QPainter* painter, QImage* top)
{
    const int s = m_outputItem->transition()->softEdge();
    const int front = int(std::trunc((top->height() + s) * progress));
    shapeAlpha(top, s, [&](int, int j) { return double(front - j); });
    drawTop(painter, top);
}

void ZqAnimationExport::renderTransitionWipeBottomTop(double progress, QPainter* painter, QImage* top)
{
    const int s = m_outputItem->transition()->softEdge();
    const int front = int(std::trunc(top->height() - (top->height() + s) * progress));
    shapeAlpha(top, s, [&](int, int j) { return double(j - front); });
    drawTop(painter, top);
}
