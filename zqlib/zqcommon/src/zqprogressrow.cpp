#include "zqprogressrow.h"

#include <QApplication>
#include <QDebug>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QSpacerItem>
#include <QThread>
#include <QVBoxLayout>

ZqProgressRow::ZqProgressRow(int index, QProgressBar* bar, QLabel* labelWidget,
                             QSharedPointer<ZqProgressRowState> state)
    : bar(bar), labelWidget(labelWidget), m_index(index), m_state(std::move(state))
{
}

QString ZqProgressRow::label() const
{
    QMutexLocker lock(&m_textMutex);
    return m_label;
}

void ZqProgressRow::setLabel(const QString& label)
{
    {
        QMutexLocker lock(&m_textMutex);
        m_label = label;
    }
    dirty = true;
}

QString ZqProgressRow::header() const
{
    QMutexLocker lock(&m_textMutex);
    return m_header;
}

void ZqProgressRow::setHeader(const QString& header)
{
    {
        QMutexLocker lock(&m_textMutex);
        m_header = header;
    }
    dirty = true;
}

bool ZqProgressRow::canceled() const
{
    if (!m_state)
        return ZqProgress::canceled();
    // An operation whose view was closed stops at its next check.
    return !m_state->alive || m_state->canceled;
}

void ZqProgressRow::setCanceled(bool canceled)
{
    if (!m_state)
        ZqProgress::setCanceled(canceled);
    else if (m_state->alive)
        m_state->canceled = canceled;
}

void ZqProgressRow::reportError(const QString& message)
{
    if (!viewAlive())
        return;
    if (inOwnThread()) {
        deliverError(message);
        return;
    }
    // Message boxes belong to the GUI thread; the row's own thread is that thread.
    QMetaObject::invokeMethod(
        this, [this, message] { if (viewAlive()) deliverError(message); }, Qt::QueuedConnection);
}

void ZqProgressRow::deliverError(const QString& message)
{
    showError(nullptr, message);
}

QSharedPointer<ZqProgress> ZqProgressRow::getSubProgress()
{
    if (!m_state || !m_state->alive || m_index + 1 >= m_state->rows.size())
        return {};
    return m_state->rows.at(m_index + 1).toStrongRef();
}

bool ZqProgressRow::inOwnThread() const
{
    return QThread::currentThread() == thread();
}

void ZqProgressRow::setRowVisible(bool visible)
{
    if (!inOwnThread()) {
        m_pendingVisibility = visible ? 1 : 2;
        return;
    }
    m_pendingVisibility = 0;
    if (bar)
        bar->setVisible(visible);
    if (labelWidget)
        labelWidget->setVisible(visible);
}

QString ZqProgressRow::text(const QString& separator) const
{
    QMutexLocker lock(&m_textMutex);
    return m_header.isEmpty() ? m_label : m_header + separator + m_label;
}

bool ZqProgressRow::redraw(const QString& separator, bool setRange)
{
    const int pending = m_pendingVisibility.exchange(0);
    if (pending)
        setRowVisible(pending == 1);
    if (!dirty.exchange(false))
        return false;
    if (bar) {
        // The range follows factor changes too: a value beyond a stale range
        // would be ignored by the bar and leave it frozen.
        if (setRange)
            bar->setMaximum(maximum() * factor());
        bar->setValue(offset() + value());
    }
    if (labelWidget)
        setElidedText(labelWidget, text(separator));
    return true;
}

void ZqProgressRow::setElidedText(QLabel* label, const QString& text)
{
    const QString elided = label->fontMetrics().elidedText(text, Qt::ElideRight, label->width());
    label->setText(elided);
    label->setToolTip(elided != text ? text : QString());
}

void ZqProgressRow::showError(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Warning, QString(), message, QMessageBox::Ok, parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

bool ZqProgressRow::showErrors(QWidget* parent, const QStringList& errors)
{
    if (errors.isEmpty())
        return false;
    QMessageBox box(QMessageBox::Warning, QString(),
                    QApplication::translate("ZqProgressWidget", "%1 errors occurred.").arg(errors.size()),
                    QMessageBox::Ok, parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.setDetailedText(errors.join('\n'));
    // Opens the box wide enough for long messages.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(500, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.setMinimumWidth(600);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize hint = box.sizeHint();
        const QSize size = screen->size();
        box.move(size.width() / 2 - hint.width() / 2, size.height() / 2 - hint.height() / 2);
    }
    box.exec();
    return true;
}

void ZqProgressRow::addRowWidgets(QWidget* parent, QVBoxLayout* layout, int level, QProgressBar** bar,
                                  QLabel** label)
{
    *label = new QLabel(QStringLiteral("-"), parent);
    *bar = new QProgressBar(parent);
    (*bar)->setRange(0, 100);
    (*bar)->setValue(0);
    layout->addWidget(*label);
    layout->addWidget(*bar);
    if (level > 0) {
        (*label)->hide();
        (*bar)->hide();
    }
}
