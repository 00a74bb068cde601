#pragma once

#include <QDockWidget>
#include <QIcon>
#include <QTimer>

class QHBoxLayout;
class QLabel;
class QPushButton;

// Base of the project window's docks: own title bar with icon, title and
// maximise, dock/float and close buttons; a floating dock can be maximised;
// tabs of tabified docks show their docks' icons; flash() draws the eye.
class ZqDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    ZqDockWidget(const QString& title, const QString& iconPath, QWidget* parent = nullptr);

    void flash();

    QString title;
    QHBoxLayout* titleBarLayout = nullptr;
    QPushButton* dockButton = nullptr;
    QPushButton* maximiseButton = nullptr;
    QPushButton* closeButton = nullptr;
    QIcon maximiseIcons[2];
    QIcon restoreIcons[2];
    QLabel* iconLabel = nullptr;
    QTimer flashTimer;
    QColor windowColour;
    QColor highlightColour;
    qint64 flashStart = 0;
    bool maximised = false;
    QRect floatingGeometry{0, 0, 400, 600};

public slots:
    void sparklePixieDust(Qt::DockWidgetArea area);
    void floatingChanged(bool floating);
    void slotDetach();
    void slotFullscreen();
    void slotAfterDetached(bool floating);
    void slotFlashTimer();

protected:
    void changeEvent(QEvent* event) override;

private:
    static bool darkTheme();
};
