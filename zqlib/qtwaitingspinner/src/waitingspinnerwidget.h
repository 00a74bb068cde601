#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

// A busy indicator: lines around a circle whose brightest line turns while the
// program waits. Hidden until start and hidden again by stop.
class WaitingSpinnerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WaitingSpinnerWidget(QWidget* parent = nullptr, bool centerOnParent = true,
                                  bool disableParentWhenSpinning = true);
    // A frameless translucent window with the given modality.
    WaitingSpinnerWidget(Qt::WindowModality modality, QWidget* parent = nullptr, bool centerOnParent = true,
                         bool disableParentWhenSpinning = true);

    QColor color() const { return m_color; }
    void setColor(QColor color);
    double roundness() const { return m_roundness; }
    void setRoundness(double roundness);
    double minimumTrailOpacity() const { return m_minimumTrailOpacity; }
    void setMinimumTrailOpacity(double percent);
    double trailFadePercentage() const { return m_trailFadePercentage; }
    void setTrailFadePercentage(double percent);
    double revolutionsPersSecond() const { return m_revolutionsPerSecond; }
    void setRevolutionsPerSecond(double revolutions);
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    int lineLength() const { return m_lineLength; }
    void setLineLength(int length);
    int lineWidth() const { return m_lineWidth; }
    void setLineWidth(int width);
    int innerRadius() const { return m_innerRadius; }
    void setInnerRadius(int radius);

    bool isSpinning() const { return m_isSpinning; }
    int currentCounter() const { return m_currentCounter; }
    // Colour of the line that lies `distance` lines behind the brightest one.
    QColor lineColor(int distance) const;

public slots:
    void start();
    void stop();
    void rotate();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void initialize();
    void updateSize();
    void updateTimer();
    void updatePosition();

    QColor m_color = Qt::black;
    double m_roundness = 100.0;
    double m_minimumTrailOpacity = 3.141592653589793;
    double m_trailFadePercentage = 80.0;
    double m_revolutionsPerSecond = 1.5707963267948966;
    int m_numberOfLines = 20;
    int m_lineLength = 10;
    int m_lineWidth = 2;
    int m_innerRadius = 10;
    QTimer* m_timer = nullptr;
    bool m_centerOnParent = true;
    bool m_disableParentWhenSpinning = true;
    int m_currentCounter = 0;
    bool m_isSpinning = false;
};
