#include "zqedittable.h"

#include "zqimagetools.h"
#include "zqsettings.h"
#include "zqstringtools.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QToolTip>

#include <cmath>

namespace {

QImage faded(const QImage& image)
{
    QImage copy = image.convertToFormat(QImage::Format_ARGB32);
    fadeImage(&copy, 0.5f);
    return copy;
}

int roundedPixel(qreal value)
{
    return int(std::lround(value));
}

} // namespace

ZqEditTable::ZqEditTable(QWidget* parent) : QWidget(parent), rowName(tr("Row")), scrollParentWidget(parent)
{
    rowHandleImage.load(QStringLiteral(":/images/rowhandle.png"));
    rowHandleFadedImage = faded(rowHandleImage);
    deleteInactiveImage.load(QStringLiteral(":/images/deleterow_inactive.png"));
    deleteInactiveFadedImage = faded(deleteInactiveImage);
    deleteActiveImage.load(QStringLiteral(":/images/deleterow_active.png"));
    addInactiveImage.load(QStringLiteral(":/images/addrow_inactive.png"));
    addActiveImage.load(QStringLiteral(":/images/addrow_active.png"));
    const QString suffix = settings.value(QStringLiteral("general/darktheme"), true).toBool() ? QStringLiteral("w")
                                                                                              : QStringLiteral("b");
    sortImage.load(QStringLiteral(":/images/sort_%1.png").arg(suffix));
    sortUpImage.load(QStringLiteral(":/images/sort_up_%1.png").arg(suffix));
    sortDownImage.load(QStringLiteral(":/images/sort_down_%1.png").arg(suffix));

    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &ZqEditTable::showContextMenu);
    setMinimumWidth(100);
    setMinimumHeight(rowHeight);
    scrollTimer.setInterval(100);
    scrollTimer.setSingleShot(false);
    connect(&scrollTimer, &QTimer::timeout, this, &ZqEditTable::scrollParent);
}

ZqEditTable::~ZqEditTable()
{
    qDeleteAll(columns);
}

void ZqEditTable::addColumn(const QString& title, int width, const QString& toolTip, bool sortable)
{
    ++columnCount;
    tableWidth += width;
    auto* column = new ColumnData;
    column->width = width;
    column->title = title;
    column->toolTip = toolTip;
    column->sortable = sortable;
    columns.append(column);
    calculateColumnRatios();
}

void ZqEditTable::insertColumn(const QString& title, int width, int position, bool sortable)
{
    ++columnCount;
    auto* column = new ColumnData;
    column->width = width;
    column->title = title;
    column->sortable = sortable;
    columns.insert(qBound(0, position, int(columns.size())), column);
    calculateColumnRatios();
}

void ZqEditTable::removeColumn(int index)
{
    if (index < 0 || index >= columns.size())
        return;
    --columnCount;
    delete columns.takeAt(index);
    calculateColumnRatios();
}

void ZqEditTable::calculateColumnRatios()
{
    if (columns.isEmpty())
        return;
    double sum = 0;
    for (const ColumnData* column : std::as_const(columns))
        sum += column->width;
    if (sum <= 0)
        return;
    const int available = tableWidth - leftMargin - rightMargin;
    for (ColumnData* column : std::as_const(columns)) {
        const double share = column->width / sum;
        column->ratio = float(share);
        column->width = int(share * available);
    }
}

void ZqEditTable::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int width = this->width();
    if (!columns.isEmpty()) {
        const int available = width - leftMargin - rightMargin;
        int used = 0;
        for (int i = 0; i < columns.size() - 1; ++i) {
            columns[i]->width = int(columns[i]->ratio * float(available));
            used += columns[i]->width;
        }
        columns.last()->width = available - used;
    }
    tableWidth = width;
}

void ZqEditTable::updateTableHeight()
{
    int lines = 1 + rowCount;
    if (showAddRow)
        ++lines;
    if (rowCount == 0 && showEmptyRow)
        ++lines;
    setFixedHeight(lines * rowHeight + 2);
    update();
}

int ZqEditTable::lineAt(int y) const
{
    // Truncating division, as the line index of a negative y must stay -1 or below.
    return qMin(rowCount, y / rowHeight - 1);
}

QRect ZqEditTable::cellRect(int row, int column) const
{
    int x = leftMargin;
    for (int i = 0; i < column && i < columns.size(); ++i)
        x += columns.at(i)->width;
    const int width = column >= 0 && column < columns.size() ? columns.at(column)->width : 0;
    return QRect(x, (row + 1) * rowHeight, width, rowHeight);
}

void ZqEditTable::selectRow(int row)
{
    if (selectedRows.size() == 1 && selectedRows.first() == row)
        return;
    selectedRows.clear();
    if (row < rowCount) {
        selectedRows.append(row);
        update();
    }
    emit selectionChanged();
}

void ZqEditTable::selectAll()
{
    if (selectedRows.size() == rowCount)
        return;
    selectedRows.clear();
    for (int row = 0; row < rowCount; ++row)
        selectedRows.append(row);
    update();
    emit selectionChanged();
}

bool ZqEditTable::getIsRowHighlighted(int)
{
    return false;
}

QPixmap* ZqEditTable::getIconForRowColumn(int, int, Qt::Alignment&, QString&)
{
    return nullptr;
}

int ZqEditTable::getCheckboxValueForRowColumn(int, int)
{
    return -1;
}

bool ZqEditTable::getCheckboxEnabledForRowColumn(int, int)
{
    return true;
}

void ZqEditTable::insertElement(int)
{
}

void ZqEditTable::rearrangeElement(int, int)
{
}

void ZqEditTable::editCell(int, int)
{
}

void ZqEditTable::iconClicked(int, int)
{
}

void ZqEditTable::sortColumn(int)
{
}

void ZqEditTable::showContextMenu(const QPoint& pos)
{
    if (!insertAboveEnabled)
        return;
    const int row = pos.y() / rowHeight - 1;
    if (row < 0 || row >= rowCount)
        return;
    QMenu menu(this);
    QAction* insert = menu.addAction(tr("Insert %1 Above").arg(rowName));
    contextMenuOpen = true;
    QAction* chosen = menu.exec(mapToGlobal(pos));
    contextMenuOpen = false;
    setFocus();
    if (chosen == insert)
        insertElement(row);
}

int ZqEditTable::iconWidth(const QPixmap* icon)
{
    if (!icon || icon->isNull())
        return 0;
    return int(icon->width() / icon->devicePixelRatio());
}

int ZqEditTable::getIconXPosForRowColumn(int row, int column)
{
    Qt::Alignment alignment;
    QString toolTip;
    QPixmap* icon = getIconForRowColumn(row, column, alignment, toolTip);
    return getIconXPosForIconRowColumn(icon, alignment, toolTip, row, column);
}

int ZqEditTable::getIconXPosForIconRowColumn(QPixmap* icon, Qt::Alignment alignment, const QString&, int row,
                                             int column)
{
    if (column < 0 || column >= columns.size())
        return 0;
    const int width = columns.at(column)->width;
    const int size = iconWidth(icon);
    const int padding = cellPadding;
    if (alignment == Qt::AlignLeft
        || (alignment == Qt::AlignHCenter && !getValueForRowColumn(row, column).isEmpty()))
        return qMin(padding, width - size);
    if (alignment == Qt::AlignHCenter)
        return qMax(0, int((width - size) * 0.5));
    return qMax(0, width - size - padding);
}

QString ZqEditTable::elidedCellText(int row, int column, int iconSpace, QString* full)
{
    const QString text = getValueForRowColumn(row, column);
    if (full)
        *full = text;
    const int width = columns.at(column)->width;
    const int available = iconSpace > 0 ? width - (iconSpace + 3 * cellPadding) : width - 2 * cellPadding;
    QString elided = text;
    QPainter painter;
    QImage scratch(1, 1, QImage::Format_ARGB32);
    painter.begin(&scratch);
    painter.setFont(font());
    shortenStringToFitWidth(elided, available, &painter);
    painter.end();
    return elided;
}

void ZqEditTable::paintHeader(QPainter* painter)
{
    const int right = tableWidth - rightMargin;
    painter->drawLine(leftMargin, 0, right, 0);
    painter->drawLine(leftMargin - 1, 0, leftMargin - 1, rowHeight);
    int x = leftMargin;
    QFont bold = painter->font();
    bold.setWeight(QFont::Bold);
    const QPen gridPen = painter->pen();
    for (const ColumnData* column : std::as_const(columns)) {
        const int w = column->width;
        painter->save();
        painter->setFont(bold);
        painter->setPen(palette().color(QPalette::ButtonText));
        QString title = column->title;
        shortenStringToFitWidth(title, column->sortable ? w - 18 : w, painter);
        painter->drawText(QRect(x, 0, column->sortable ? w - 18 : w, rowHeight), Qt::AlignCenter, title);
        painter->restore();
        if (column->sortable) {
            const QImage& indicator = column->sortState == 1 ? sortUpImage
                : column->sortState == 2                     ? sortDownImage
                                                             : sortImage;
            painter->drawImage(QRect(x + w - 16, (rowHeight - 14) / 2, 14, 14), indicator);
        }
        painter->setPen(gridPen);
        painter->drawLine(x + w, 0, x + w, rowHeight);
        x += w;
    }
    painter->drawLine(leftMargin, rowHeight, right, rowHeight);
}

int ZqEditTable::paintRowContent(QPainter& painter, int row, int& x, int& y, float opacity, const QColor& textColour)
{
    if (columns.isEmpty())
        return x;
    for (int c = 0; c < columns.size(); ++c) {
        const int w = columns.at(c)->width;
        if (row < rowCount) {
            painter.save();
            painter.setOpacity(opacity);
            const int checkbox = getCheckboxValueForRowColumn(row, c);
            if (checkbox != -1 && getCheckboxEnabledForRowColumn(row, c)) {
                QStyleOptionButton option;
                option.rect = QRect(x + w / 2 - 6, y + rowHeight / 2, 0, 0);
                option.state = QStyle::State_Enabled | (checkbox == 1 ? QStyle::State_On : QStyle::State_Off);
                style()->drawControl(QStyle::CE_CheckBox, &option, &painter, this);
            } else {
                Qt::Alignment alignment;
                QString toolTip;
                QPixmap* icon = getIconForRowColumn(row, c, alignment, toolTip);
                const int size = icon && !icon->isNull() ? qMin(19, iconWidth(icon)) : 0;
                const bool hasIcon = icon && !icon->isNull();
                QString text = getValueForRowColumn(row, c);
                if (!text.isEmpty()) {
                    const int available = hasIcon ? w - (size + 3 * cellPadding) : w - 2 * cellPadding;
                    shortenStringToFitWidth(text, available, &painter);
                    const int shift = hasIcon && (alignment == Qt::AlignLeft || alignment == Qt::AlignHCenter)
                        ? cellPadding + size
                        : 0;
                    painter.setPen(textColour);
                    painter.drawText(QRect(x + cellPadding + shift, y, available, rowHeight),
                                     Qt::AlignLeft | Qt::AlignVCenter, text);
                }
                if (hasIcon) {
                    const int iconX = x + getIconXPosForIconRowColumn(icon, alignment, toolTip, row, c);
                    const int iconY = y + qMax(0, int((rowHeight - size) * 0.5));
                    painter.drawPixmap(QRect(iconX, iconY, size, size), *icon);
                }
            }
            painter.restore();
        }
        x += w;
        painter.drawLine(x, y, x, y + rowHeight - 1);
    }
    return x;
}

void ZqEditTable::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPen gridPen(QColor(Qt::lightGray));
    painter.setPen(gridPen);
    paintHeader(&painter);
    const int right = tableWidth - rightMargin;
    for (int i = 0; i <= rowCount; ++i) {
        if (i == rowCount && !(showAddRow || (rowCount == 0 && showEmptyRow)))
            break;
        int y = (i + 1) * rowHeight;
        const bool realRow = i < rowCount;
        if (realRow && showRowHandle)
            painter.drawImage(QRect(0, y, leftMargin, rowHeight), rowHandleImage);
        else
            painter.drawLine(leftMargin - 1, y, leftMargin - 1, y + rowHeight - 1);
        QColor background;
        if (selectedRows.contains(i))
            background = palette().color(QPalette::Highlight);
        else if (i == hoverRow)
            background = palette().color(QPalette::Base).lighter(150);
        else if (getIsRowHighlighted(i))
            background = QColor(QStringLiteral("#E8BF54"));
        else
            background = palette().color(QPalette::Base);
        painter.fillRect(QRectF(leftMargin - 0.5, y + 0.5, tableWidth - leftMargin - rightMargin, rowHeight), background);
        painter.drawLine(leftMargin - 1, y + rowHeight, right, y + rowHeight);
        int x = leftMargin;
        x = paintRowContent(painter, i, x, y, dragging ? 0.2f : 1.0f, palette().color(QPalette::Text));
        const bool active = i == hoverRow && iconHover;
        if (realRow && showDeleteIcon)
            painter.drawImage(QRect(x, y, rightMargin, rowHeight), active ? deleteActiveImage : deleteInactiveImage);
        else if (!realRow && showAddRow)
            painter.drawImage(QRect(x, y, rightMargin, rowHeight), active ? addActiveImage : addInactiveImage);
    }
    if (dragging && rowCount > 0) {
        const int target = qBound(0, hoverRow, rowCount - 1);
        painter.setPen(Qt::black);
        painter.drawLine(leftMargin, (target + 1) * rowHeight + 1, right, (target + 1) * rowHeight + 1);
        painter.drawLine(leftMargin, (target + 2) * rowHeight - 1, right, (target + 2) * rowHeight - 1);
        int top = (dragRow + 1) * rowHeight + (dragCurrentY - dragStartY);
        top = qMax(rowHeight, qMin(top, rowCount * rowHeight));
        painter.setPen(gridPen);
        painter.drawImage(QRect(0, top + 1, leftMargin, rowHeight), rowHandleFadedImage);
        painter.drawLine(leftMargin, top, right, top);
        painter.drawLine(leftMargin, top + rowHeight, right, top + rowHeight);
        int x = leftMargin;
        int y = top + 1;
        x = paintRowContent(painter, dragRow, x, y, 1.0f, Qt::black);
        painter.drawImage(QRect(x, top + 1, rightMargin, rowHeight), deleteInactiveFadedImage);
    }
}

void ZqEditTable::mousePressEvent(QMouseEvent* event)
{
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    const int x = roundedPixel(event->position().x());
    const int y = roundedPixel(event->position().y());
    hoverRow = lineAt(y);
    const bool realRow = hoverRow >= 0 && hoverRow < rowCount;

    if (event->button() == Qt::RightButton) {
        if (realRow && !selectedRows.contains(hoverRow)) {
            selectedRows = {hoverRow};
            update();
        }
        return;
    }
    if (!showAddRow && y > (rowCount + 1) * rowHeight)
        return;
    if (y <= rowHeight) {
        int x0 = leftMargin;
        for (int c = 0; c < columns.size(); ++c) {
            ColumnData* column = columns.at(c);
            if (x0 + 2 < x && x < x0 + column->width - 2 && column->sortable) {
                for (ColumnData* other : std::as_const(columns))
                    if (other != column)
                        other->sortState = 0;
                column->sortState = column->sortState == 2 ? 1 : 2;
                sortedColumn = c;
                update();
                sortColumn(c);
                break;
            }
            x0 += column->width;
        }
    }
    if (x < leftMargin && realRow) {
        dragging = true;
        dragRow = hoverRow;
        dragStartY = y;
        dragCurrentY = y;
        return;
    }
    if (x > tableWidth - rightMargin && rowHeight < y && y < (rowCount + 2) * rowHeight) {
        actionRow = hoverRow;
        if (y <= (rowCount + 1) * rowHeight) {
            const int row = hoverRow;
            selectedRows.removeAll(row);
            deleteElement(row);
        } else {
            openEditor(rowCount);
        }
        actionRow = -1;
        return;
    }
    const bool extend = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (!extend && realRow) {
        int x0 = leftMargin;
        for (int c = 0; c < columns.size(); ++c) {
            const int w = columns.at(c)->width;
            if (x0 < x && x < x0 + w) {
                Qt::Alignment alignment;
                QString toolTip;
                QPixmap* icon = getIconForRowColumn(hoverRow, c, alignment, toolTip);
                const int iconX = getIconXPosForIconRowColumn(icon, alignment, toolTip, hoverRow, c);
                const int size = iconWidth(icon);
                if (x0 + iconX < x && x < x0 + iconX + size)
                    iconClicked(hoverRow, c);
                else
                    editCell(hoverRow, c);
                return;
            }
            x0 += w;
        }
    }
    if (columns.size() >= 2) {
        int edge = leftMargin;
        for (int c = 0; c < columns.size() - 1; ++c) {
            edge += columns.at(c)->width;
            if (std::abs(x - edge) <= 2) {
                resizing = true;
                resizeStartX = x;
                resizeColumn = c;
                resizeStartWidth = columns.at(c)->width;
                resizeLastStartWidth = columns.last()->width;
            }
        }
    }
}

void ZqEditTable::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int x = roundedPixel(event->position().x());
    const int y = roundedPixel(event->position().y());
    if (!hasFocus() || (!showAddRow && y > (rowCount + 1) * rowHeight))
        return;
    if (hoverRow >= 0 && leftMargin < x && x < tableWidth - rightMargin && selectedRows.size() < 2) {
        actionRow = hoverRow;
        openEditor(qMin(hoverRow, rowCount));
        actionRow = -1;
    }
}

void ZqEditTable::mouseMoveEvent(QMouseEvent* event)
{
    const int x = roundedPixel(event->position().x());
    const int y = roundedPixel(event->position().y());
    hoverRow = lineAt(y);
    if (!showAddRow && y > (rowCount + 1) * rowHeight) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    if (dragging) {
        dragCurrentY = y;
        update();
        if (auto* area = qobject_cast<QAbstractScrollArea*>(scrollParentWidget.data())) {
            const int ay = mapTo(area, QPoint(x, y)).y();
            if (ay < 0) {
                scrollUp = true;
                scrollDown = false;
                scrollDistance = -ay;
            } else if (ay > area->height()) {
                scrollDown = true;
                scrollUp = false;
                scrollDistance = ay - area->height();
            } else {
                scrollUp = scrollDown = false;
                scrollTimer.stop();
                return;
            }
            if (!scrollTimer.isActive())
                scrollTimer.start();
        }
        return;
    }
    if (resizing) {
        const int d = x - resizeStartX;
        const int u = x > resizeStartX ? qMin(d, resizeLastStartWidth - 20) : -qMin(resizeStartWidth - 20, -d);
        columns.at(resizeColumn)->width = resizeStartWidth + u;
        columns.last()->width = resizeLastStartWidth - u;
        calculateColumnRatios();
        update();
        return;
    }
    iconHover = false;
    setToolTip(QString());
    if (0 < x && x < leftMargin && rowHeight < y && y < (rowCount + 1) * rowHeight) {
        setCursor(Qt::SizeVerCursor);
    } else if (tableWidth - rightMargin < x && x < tableWidth && rowHeight < y && y < (rowCount + 2) * rowHeight) {
        iconHover = true;
        setCursor(Qt::PointingHandCursor);
        setToolTip(y > (rowCount + 1) * rowHeight ? tr("Add ") + rowName : tr("Delete ") + rowName);
    } else {
        Qt::CursorShape shape = Qt::ArrowCursor;
        if (y <= rowHeight && columns.size() >= 2) {
            int edge = leftMargin;
            for (int c = 0; c < columns.size() - 1; ++c) {
                edge += columns.at(c)->width;
                if (std::abs(x - edge) <= 2)
                    shape = Qt::SplitHCursor;
            }
        }
        setCursor(shape);
    }
    update();
}

void ZqEditTable::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return;
    const int x = roundedPixel(event->position().x());
    const int y = roundedPixel(event->position().y());
    hoverRow = lineAt(y);
    setCursor(Qt::ArrowCursor);
    if (resizing) {
        resizing = false;
        return;
    }
    if (dragging) {
        int target = hoverRow;
        if (dragRow < hoverRow)
            ++target;
        target = qMax(0, target);
        const int to = qMin(target, rowCount + 1);
        const bool lastOntoEnd = dragRow == rowCount - 1 && target >= rowCount;
        if (to != dragRow && !lastOntoEnd)
            rearrangeElement(dragRow, to);
        dragging = false;
        scrollTimer.stop();
        scrollUp = scrollDown = false;
        update();
        return;
    }
    if (!(leftMargin < x && x < tableWidth - rightMargin))
        return;
    const int row = hoverRow;
    if (row >= 0 && row < rowCount) {
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        if ((modifiers & Qt::ShiftModifier) && selectionAnchor != -1 && multiSelection) {
            selectedRows.clear();
            for (int r = qMin(selectionAnchor, row); r <= qMax(selectionAnchor, row); ++r)
                selectedRows.append(r);
        } else if ((modifiers & Qt::ControlModifier) && multiSelection) {
            if (selectedRows.contains(row)) {
                selectedRows.removeAll(row);
            } else {
                selectedRows.append(row);
                if (selectedRows.size() == 1)
                    selectionAnchor = row;
            }
        } else {
            selectedRows = {row};
            selectionAnchor = row;
        }
    } else {
        selectedRows.clear();
    }
    emit selectionChanged();
    update();
}

void ZqEditTable::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (contextMenuOpen || keepSelectionOnFocusOut)
        return;
    selectedRows.clear();
    update();
}

void ZqEditTable::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    hoverRow = -1;
    update();
}

bool ZqEditTable::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const int x = help->pos().x();
    if (x > tableWidth - rightMargin || hoverRow >= rowCount || columns.isEmpty())
        return QWidget::event(event);
    int column = 0;
    int left = leftMargin;
    {
        int edge = leftMargin;
        for (int c = 0; c < columns.size(); ++c) {
            edge += columns.at(c)->width;
            if (edge > x) {
                column = c;
                break;
            }
            left = edge;
        }
        if (column == 0)
            left = leftMargin;
    }
    QString tip;
    if (hoverRow == -1) {
        tip = columns.at(column)->toolTip;
    } else if (hoverRow >= 0) {
        Qt::Alignment alignment;
        QString iconTip;
        QPixmap* icon = getIconForRowColumn(hoverRow, column, alignment, iconTip);
        QString full;
        const QString elided = elidedCellText(hoverRow, column, iconWidth(icon), &full);
        if (elided != full)
            tip = full;
        const int iconLeft = left + getIconXPosForIconRowColumn(icon, alignment, iconTip, hoverRow, column);
        if (!iconTip.isEmpty() && iconLeft < x && x < iconLeft + iconWidth(icon))
            tip = iconTip;
    }
    if (!tip.isEmpty())
        QToolTip::showText(help->globalPos(), tip, this);
    else
        QToolTip::hideText();
    return true;
}

void ZqEditTable::scrollParent()
{
    auto* area = qobject_cast<QAbstractScrollArea*>(scrollParentWidget.data());
    if (!area)
        return;
    const int step = scrollDistance < 51 ? 10 : 20;
    QScrollBar* bar = area->verticalScrollBar();
    if (scrollUp)
        bar->setValue(bar->value() - step);
    else if (scrollDown)
        bar->setValue(bar->value() + step);
}
