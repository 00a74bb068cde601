#include "zqcolorbutton.h"

#include <QColorDialog>
#include <QPainter>
#include <QPolygon>

ZqColorButton::ZqColorButton()
{
    connect(this, &QToolButton::clicked, this, &ZqColorButton::emitSignalClicked);
    connect(this, &QToolButton::clicked, this, &ZqColorButton::changeColorDialog);
}

void ZqColorButton::emitSignalClicked()
{
    emit signalClicked();
}

void ZqColorButton::changeColorDialog()
{
    if (!m_editable)
        return;
    QColorDialog dialog(this);
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    dialog.setOption(QColorDialog::ShowAlphaChannel, m_useAlpha);
    dialog.setCurrentColor(m_color);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QColor chosen = m_useAlpha ? QColor::fromRgba(dialog.selectedColor().rgba()) : dialog.selectedColor();
    setColor(chosen, false);
    emit signalColorChanged(chosen);
}

void ZqColorButton::setTransparent(bool transparent)
{
    QColor color = m_color;
    color.setAlpha(transparent ? 0 : 255);
    setColor(color, false);
}

void ZqColorButton::setEditable(bool editable) { m_editable = editable; }
void ZqColorButton::setUseAlpha(bool useAlpha) { m_useAlpha = useAlpha; }

void ZqColorButton::setColor(const QColor& color, bool undefined)
{
    m_color = color;
    m_undefined = undefined;
    QImage image(19, 19, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!undefined) {
        QPainter painter(&image);
        if (color.alpha() == 0) {
            const int half = image.width() / 2;
            painter.fillRect(0, 0, half, half, Qt::white);
            painter.fillRect(half, half, half, half, Qt::white);
            painter.fillRect(half, 0, half, half, Qt::lightGray);
            painter.fillRect(0, half, half, half, Qt::lightGray);
        } else {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(image.rect(), Qt::white);
            QColor opaque = color;
            opaque.setAlpha(255);
            painter.fillRect(QRect(QPoint(2, 2), QPoint(16, 16)), opaque);
            painter.setPen(Qt::NoPen);
            const QPolygon triangle({QPoint(17, 2), QPoint(17, 17), QPoint(2, 17)});
            painter.setBrush(QColor(128, 128, 128));
            painter.drawPolygon(triangle);
            // Source mode: the colour with its alpha replaces the grey, so the
            // lower-right half shows how transparent the colour is.
            painter.setBrush(color);
            painter.drawPolygon(triangle);
        }
    }
    setIcon(QIcon(QPixmap::fromImage(image)));
    update();
}
