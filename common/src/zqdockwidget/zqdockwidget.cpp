#include "zqdockwidget.h"

#include "zqapplication/zqapplication.h"
#include "zqimagetools.h"
#include "zqsettings.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTabBar>
#include <QWindowStateChangeEvent>

bool ZqDockWidget::darkTheme()
{
    return settings.value(QStringLiteral("general/darktheme"), true).toBool();
}

ZqDockWidget::ZqDockWidget(const QString& dockTitle, const QString& iconPath, QWidget* parent)
    : QDockWidget(dockTitle, parent), title(dockTitle)
{
    // No Qt::Dialog window flag: it makes the dock a window of its own that
    // never docks nor tabs; Qt gives a floating dock its tool window itself.
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    connect(this, &QDockWidget::dockLocationChanged, this, &ZqDockWidget::sparklePixieDust);
    connect(this, &QDockWidget::topLevelChanged, this, &ZqDockWidget::floatingChanged);
    connect(this, &QDockWidget::topLevelChanged, this, &ZqDockWidget::slotAfterDetached);

    maximiseIcons[0] = QIcon(QStringLiteral(":/images/dockmax.png"));
    maximiseIcons[1] = QIcon(QStringLiteral(":/images/dockmax_bright.png"));
    restoreIcons[0] = QIcon(QStringLiteral(":/images/dockmin.png"));
    restoreIcons[1] = QIcon(QStringLiteral(":/images/dockmin_bright.png"));

    auto* titleBar = new QWidget(this);
    auto* layout = new QHBoxLayout(titleBar);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 5, 0, 5);
    iconLabel = new QLabel(titleBar);
    maximiseButton = new QPushButton(titleBar);
    dockButton = new QPushButton(titleBar);
    closeButton = new QPushButton(titleBar);
    titleBarLayout = new QHBoxLayout;
    titleBarLayout->addStretch();
    layout->addSpacing(5);
    layout->addWidget(iconLabel);
    layout->addSpacing(5);
    layout->addWidget(new QLabel(dockTitle, titleBar));
    layout->addLayout(titleBarLayout);
    layout->addWidget(maximiseButton);
    layout->addSpacing(7);
    layout->addWidget(dockButton);
    layout->addSpacing(-3);
    layout->addWidget(closeButton);
    setTitleBarWidget(titleBar);

    const int side = zqApp && zqApp->useSmallIcons() ? 26 : 32;
    const QPixmap icon = zqHiDPIPixmap(this, iconPath, QSize(side, side), true);
    setWindowIcon(QIcon(icon));
    iconLabel->setPixmap(icon);

    const bool dark = darkTheme();
    const QString suffix = dark ? QStringLiteral("_bright") : QString();
    const struct
    {
        QPushButton* button;
        const char* image;
    } buttons[] = {{maximiseButton, "dockmax"}, {dockButton, "dockdock"}, {closeButton, "dockclose"}};
    for (const auto& entry : buttons) {
        entry.button->setText(QString());
        entry.button->setIcon(QIcon(QStringLiteral(":/images/%1%2.png").arg(QLatin1String(entry.image), suffix)));
        entry.button->setStyleSheet(QStringLiteral("QPushButton{margin: 0px;}"));
        entry.button->setFlat(true);
        entry.button->setContentsMargins(0, 0, 0, 0);
    }
    maximiseButton->setVisible(false);
    connect(maximiseButton, &QPushButton::clicked, this, &ZqDockWidget::slotFullscreen);
    connect(dockButton, &QPushButton::clicked, this, &ZqDockWidget::slotDetach);
    connect(closeButton, &QPushButton::clicked, this, &QDockWidget::close);

    flashTimer.setSingleShot(false);
    flashTimer.setInterval(10);
    connect(&flashTimer, &QTimer::timeout, this, &ZqDockWidget::slotFlashTimer);
    windowColour = palette().color(QPalette::Window);
    highlightColour = palette().color(QPalette::Highlight);
}

void ZqDockWidget::slotDetach()
{
    if (maximised) {
        setGeometry(floatingGeometry);
        maximiseButton->setIcon(maximiseIcons[darkTheme()]);
        maximised = false;
    }
    setFloating(!isFloating());
    if (isFloating())
        QTimer::singleShot(200, this, [this] { floatingGeometry = geometry(); });
}

void ZqDockWidget::slotFullscreen()
{
    if (maximised)
        showNormal();
    else
        showMaximized();
}

void ZqDockWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const bool was = change->oldState() & Qt::WindowMaximized;
        const bool now = windowState() & Qt::WindowMaximized;
        if (!was && now) {
            maximiseButton->setIcon(restoreIcons[darkTheme()]);
            maximised = true;
        } else if (was && !now) {
            maximiseButton->setIcon(maximiseIcons[darkTheme()]);
            maximised = false;
        }
    }
    QDockWidget::changeEvent(event);
}

void ZqDockWidget::floatingChanged(bool floating)
{
    maximiseButton->setVisible(floating);
}

void ZqDockWidget::slotAfterDetached(bool floating)
{
    if (floating)
        move(pos() + QPoint(15, 15));
}

void ZqDockWidget::sparklePixieDust(Qt::DockWidgetArea area)
{
    if (area == Qt::NoDockWidgetArea)
        return;
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    if (!window)
        return;
    for (QObject* child : window->children()) {
        auto* bar = qobject_cast<QTabBar*>(child);
        if (!bar)
            continue;
        for (int i = 0; i < bar->count(); ++i) {
            // Qt keeps the address of each tab's dock in the tab's data.
            const quintptr address = bar->tabData(i).value<quintptr>();
            if (!address)
                continue;
            for (QDockWidget* dock : window->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (quintptr(dock) == address)
                    bar->setTabIcon(i, dock->windowIcon());
        }
    }
}

void ZqDockWidget::flash()
{
    raise();
    flashStart = QDateTime::currentMSecsSinceEpoch();
    flashTimer.start();
}

void ZqDockWidget::slotFlashTimer()
{
    double t = double(QDateTime::currentMSecsSinceEpoch() - flashStart) / 500.0;
    if (t > 1) {
        flashTimer.stop();
        t = 1;
    }
    const auto mix = [t](int highlight, int window) { return int(highlight + (window - highlight) * t); };
    const QColor colour(mix(highlightColour.red(), windowColour.red()),
                        mix(highlightColour.green(), windowColour.green()),
                        mix(highlightColour.blue(), windowColour.blue()));
    QPalette copy = palette();
    copy.setBrush(QPalette::All, QPalette::Window, QBrush(colour));
    setPalette(copy);
}
