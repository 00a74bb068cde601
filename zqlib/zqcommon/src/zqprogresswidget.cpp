#include "zqprogresswidget.h"

#include "zqprogressrow.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>

// One row of the progress widget. Redraws at most every 100 ms on changes and
// runs the event loop at most every 100 ms once started, so that operations in
// the GUI thread keep the window painted and the Cancel button pressable.
class ZqProgressWidgetSub : public ZqProgressRow
{
    Q_OBJECT
public:
    ZqProgressWidgetSub(int index, QProgressBar* bar, QLabel* label, ZqProgressWidget* widget,
                        QSharedPointer<ZqProgressRowState> state)
        : ZqProgressRow(index, bar, label, std::move(state)), widget(widget)
    {
    }

    void timerSubEvent()
    {
        if (!dirty)
            return;
        redrawTimer.restart();
        redraw(QStringLiteral("</br>"), true);
    }

    void markDirty()
    {
        dirty = true;
        redrawIfDue();
    }

    void setValue(int value) override
    {
        ZqProgress::setValue(value);
        markDirty();
        if (!inOwnThread())
            return;
        if (processEvents() && lastEventProcessing.isValid() && lastEventProcessing.elapsed() > 100) {
            lastEventProcessing.start();
            QCoreApplication::processEvents();
        }
    }

    void setLabel(const QString& label) override
    {
        ZqProgressRow::setLabel(label);
        markDirty();
    }

    void setMaximum(int maximum) override
    {
        if (maximum == this->maximum())
            return;
        ZqProgress::setMaximum(maximum);
        dirty = true;
        if (inOwnThread() && bar)
            bar->setMaximum(maximum * factor());
    }

    void start() override
    {
        ZqProgress::start();
        setRowVisible(true);
        setValue(0);
        if (inOwnThread() && processEvents()) {
            lastEventProcessing.start();
            QCoreApplication::processEvents();
        }
    }

    void stop() override
    {
        ZqProgress::stop();
        if (index() > 0)
            setRowVisible(false);
        closeAllSubProgress();
    }

    void closeAllSubProgress() override
    {
        // Stopping the next row cascades downwards; the shared row list makes
        // this safe from any thread.
        if (auto sub = ZqProgressRow::getSubProgress())
            sub->stop();
    }

    QSharedPointer<ZqProgress> getSubProgress() override
    {
        auto sub = ZqProgressRow::getSubProgress();
        if (sub)
            sub->setProcessEvents(true);
        return sub;
    }

protected:
    void deliverError(const QString& message) override
    {
        if (widget)
            widget->reportError(message);
    }

private:
    void redrawIfDue()
    {
        // A row never drawn waits for the next tick of the widget's timer.
        if (inOwnThread() && redrawTimer.isValid() && redrawTimer.elapsed() > 100)
            timerSubEvent();
    }

    QElapsedTimer redrawTimer;
    QElapsedTimer lastEventProcessing;
    QPointer<ZqProgressWidget> widget;
};

bool ZqProgressErrors::collectErrors() { return m_collectErrors; }
void ZqProgressErrors::setCollectErrors(bool collect) { m_collectErrors = collect; }

void ZqProgressErrors::reportError(const QString& message)
{
    if (m_collectErrors)
        m_errors.append(message);
    else
        ZqProgressRow::showError(m_window, message);
}

bool ZqProgressErrors::showCollectedErrors()
{
    return ZqProgressRow::showErrors(m_window, m_errors);
}

ZqProgressWidget::ZqProgressWidget(QWidget* parent, bool startHidden)
    : QWidget(parent), ZqProgressErrors(this), m_layout(new QVBoxLayout), m_state(QSharedPointer<ZqProgressRowState>::create())
{
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &ZqProgressWidget::cancelPressed);
    m_rows = ZqProgressRow::makeRows<ZqProgressWidgetSub>(this, this, m_layout, m_state);
    m_layout->addStretch();
    m_layout->addWidget(m_buttonBox);
    if (startHidden) {
        m_shown = true;
        hide();
    }
    startTimer(50, Qt::CoarseTimer);
    setLayout(m_layout);
}

ZqProgressWidget::~ZqProgressWidget()
{
    m_state->alive = false;
}

QSharedPointer<ZqProgress> ZqProgressWidget::getProgress()
{
    if (m_currentIndex < 0 || m_currentIndex >= m_rows.size())
        return {};
    return m_rows.at(m_currentIndex);
}

void ZqProgressWidget::closeAllSubProgress(int level)
{
    if (level + 1 < m_rows.size())
        m_rows.at(level + 1)->stop();
}

bool ZqProgressWidget::canceled() { return m_state->canceled; }
void ZqProgressWidget::setCanceled(bool canceled) { m_state->canceled = canceled; }
void ZqProgressWidget::cancelPressed() { setCanceled(true); }

void ZqProgressWidget::connectToAsync(QSharedPointer<ZqAsyncProgress> job, bool deleteWhenFinished)
{
    auto row = getProgress();
    if (!job || !row)
        return;
    row->setLabel(job->label());
    row->setMaximum(job->maximum());
    show();
    connect(job.data(), &ZqAsyncProgress::progress, job.data(), [row](int value, int maximum) {
        row->setMaximum(maximum);
        row->setValue(value);
    }, Qt::DirectConnection);
    // Hiding belongs to the GUI thread: a job ending elsewhere is queued to the widget.
    connect(job.data(), &ZqAsyncProgress::finished, this, [this, deleteWhenFinished](bool) {
        hide();
        if (deleteWhenFinished)
            deleteLater();
    });
}

void ZqProgressWidget::disableCancel()
{
    if (QPushButton* button = m_buttonBox->button(QDialogButtonBox::Cancel))
        button->setEnabled(false);
}

void ZqProgressWidget::timerEvent(QTimerEvent* event)
{
    Q_UNUSED(event);
    if (!m_shown) {
        m_shown = true;
        show();
    }
    for (const auto& row : m_rows)
        row->timerSubEvent();
}

#include "zqprogresswidget.moc"
