#pragma once

#include <QColor>
#include <QToolButton>

// Colour field: a swatch icon that opens a colour dialog when clicked.
class ZqColorButton : public QToolButton
{
    Q_OBJECT
public:
    ZqColorButton();

    QColor color() const { return m_color; }
    bool isUndefined() const { return m_undefined; }
    // undefined: the button stands for several differing colours and shows no swatch.
    void setColor(const QColor& color, bool undefined = false);
    void setTransparent(bool transparent);
    void setEditable(bool editable);
    void setUseAlpha(bool useAlpha);
    bool useAlpha() const { return m_useAlpha; }

signals:
    void signalColorChanged(QColor color);
    void signalClicked();

public slots:
    void emitSignalClicked();
    void changeColorDialog();

private:
    QColor m_color;
    bool m_useAlpha = true;
    bool m_undefined = false;
    bool m_editable = true;
};
