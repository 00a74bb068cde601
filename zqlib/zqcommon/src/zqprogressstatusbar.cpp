#include "zqprogressstatusbar.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

ZqProgressStatusBar::ZqProgressStatusBar() : ZqProgressRow(0, new QProgressBar, new QLabel(QStringLiteral("-")))
{
    bar->setRange(0, 100);
    bar->setValue(0);
    eventTimer.start();
}

ZqProgressStatusBar::~ZqProgressStatusBar()
{
    // Widgets the owner never placed have no parent to delete them.
    if (bar && !bar->parent())
        delete bar;
    if (labelWidget && !labelWidget->parent())
        delete labelWidget;
}

void ZqProgressStatusBar::setMaximum(int maximum)
{
    ZqProgress::setMaximum(maximum);
    dirty = true;
}

void ZqProgressStatusBar::setValue(int value)
{
    ZqProgress::setValue(value);
    dirty = true;
    if (inOwnThread() && processEvents() && eventTimer.elapsed() > 20) {
        QCoreApplication::processEvents();
        eventTimer.restart();
    }
}

void ZqProgressStatusBar::start()
{
    ZqProgress::start();
    setRowVisible(true);
    setValue(0);
}

void ZqProgressStatusBar::start(bool processEvents)
{
    setProcessEvents(processEvents);
    ZqProgress::start();
}

void ZqProgressStatusBar::stop()
{
    if (!bar)
        return;
    ZqProgress::stop();
    setRowVisible(false);
    setProcessEvents(false);
}

QSharedPointer<ZqProgress> ZqProgressStatusBar::getSubProgress()
{
    return {};
}

void ZqProgressStatusBar::updateUI()
{
    redraw(QStringLiteral(" - "), true);
}
