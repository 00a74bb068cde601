#include "zqanchorwidget.h"

#include <QMouseEvent>
#include <QPainter>

ZqAnchorWidget::ZqAnchorWidget(QWidget* parent) : QWidget(parent)
{
    setFixedSize(23, 23);
}

int ZqAnchorWidget::normalized(int id) const
{
    if (!useColumns)
        id = 3 * (id / 3);
    if (!useRows)
        id = id % 3;
    return id < 0 || id > 8 ? -1 : id;
}

int ZqAnchorWidget::currentId() const
{
    return normalized(m_currentId);
}

void ZqAnchorWidget::setCurrentId(int id)
{
    id = normalized(id);
    if (id != m_currentId) {
        m_currentId = id;
        emit idChanged(id);
    }
    update();
}

void ZqAnchorWidget::pick(const QPointF& position)
{
    const QPoint pixel = position.toPoint();
    int column = pixel.x() / 8;
    int row = pixel.y() / 8;
    if (!useColumns)
        column = 0;
    if (!useRows)
        row = 0;
    if (column == 1 && !allowCenterColumn)
        column = 0;
    if (row == 1 && !allowCenterRow)
        row = 0;
    // Dragged beyond the grid: nothing changes.
    if (column < 0 || column > 2 || row < 0 || row > 2) {
        update();
        return;
    }
    setCurrentId(column + 3 * row);
}

void ZqAnchorWidget::mousePressEvent(QMouseEvent* event)
{
    pick(event->position());
}

void ZqAnchorWidget::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
}

void ZqAnchorWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        pick(event->position());
}

void ZqAnchorWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    const int columns = useColumns ? 3 : 1;
    const int rows = useRows ? 3 : 1;
    const int current = currentId();
    for (int row = 0; row < rows; ++row) {
        if (row == 1 && !allowCenterRow)
            continue;
        for (int column = 0; column < columns; ++column) {
            if (column == 1 && !allowCenterColumn)
                continue;
            const QRect cell(useColumns ? column * 8 : 0, useRows ? row * 8 : 0, useColumns ? 7 : 23,
                             useRows ? 7 : 23);
            QPalette::ColorRole role = QPalette::Dark;
            if (!isEnabled())
                role = QPalette::Mid;
            else if (column + 3 * row == current)
                role = QPalette::WindowText;
            painter.fillRect(cell, palette().brush(role));
        }
    }
}
