#pragma once

#include <QWidget>

// 3x3 picker of the corner, edge or centre an element hangs on. An id is
// column + 3 * row (0 top-left ... 8 bottom-right), -1 when nothing is chosen.
class ZqAnchorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZqAnchorWidget(QWidget* parent = nullptr);

    int currentId() const;
    void setCurrentId(int id);

    // Set directly by the owning panel; they take effect at the next repaint
    // or mouse event.
    bool useColumns = true;
    bool useRows = true;
    bool allowCenterColumn = true;
    bool allowCenterRow = true;

signals:
    void idChanged(int id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int normalized(int id) const;
    void pick(const QPointF& position);

    int m_currentId = -1;
};
