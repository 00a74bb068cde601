#include "zqprogressdockwidget.h"

#include "zqprogressrow.h"

#include <QDebug>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

// One row of the dock: every change only stores and marks the row; the dock's
// timer draws it.
class ZqProgressDockWidgetSub : public ZqProgressRow
{
    Q_OBJECT
public:
    ZqProgressDockWidgetSub(int index, QProgressBar* bar, QLabel* label, ZqProgressDockWidget* dock,
                            QSharedPointer<ZqProgressRowState> state)
        : ZqProgressRow(index, bar, label, std::move(state)), dock(dock)
    {
    }

    void setMaximum(int maximum) override
    {
        ZqProgress::setMaximum(maximum);
        dirty = true;
    }

    void setValue(int value) override
    {
        ZqProgress::setValue(value);
        dirty = true;
    }

    void start() override
    {
        ZqProgress::start();
        setRowVisible(true);
        setValue(0);
    }

    void stop() override
    {
        ZqProgress::stop();
        if (index() > 0)
            setRowVisible(false);
    }

protected:
    void deliverError(const QString& message) override
    {
        if (dock)
            dock->reportError(message);
    }

private:
    QPointer<ZqProgressDockWidget> dock;
};

ZqProgressDockWidget::ZqProgressDockWidget(QWidget* parent)
    : QDockWidget(QString(), parent), m_state(QSharedPointer<ZqProgressRowState>::create())
{
    setWindowTitle(tr("Progress"));
    auto* frame = new QFrame(this);
    auto* layout = new QVBoxLayout(frame);
    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Cancel, frame);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ZqProgressDockWidget::cancelPressed);
    m_rows = ZqProgressRow::makeRows<ZqProgressDockWidgetSub>(this, frame, layout, m_state);
    layout->addStretch();
    layout->addWidget(buttonBox);
    setWidget(frame);
    startTimer(50, Qt::CoarseTimer);
}

ZqProgressDockWidget::~ZqProgressDockWidget()
{
    m_state->alive = false;
}

QSharedPointer<ZqProgress> ZqProgressDockWidget::getProgress()
{
    if (m_currentIndex < 0 || m_currentIndex >= m_rows.size())
        return {};
    return m_rows.at(m_currentIndex);
}

bool ZqProgressDockWidget::canceled() { return m_state->canceled; }
void ZqProgressDockWidget::setCanceled(bool canceled) { m_state->canceled = canceled; }
void ZqProgressDockWidget::cancelPressed() { setCanceled(true); }

void ZqProgressDockWidget::reportError(const QString& message)
{
    ZqProgressRow::showError(this, message);
}

void ZqProgressDockWidget::timerEvent(QTimerEvent* event)
{
    Q_UNUSED(event);
    if (!m_shown) {
        m_shown = true;
        show();
    }
    const QString separator = QStringLiteral("</br>");
    for (const auto& row : m_rows) {
        if (row->redraw(separator, true))
            qDebug().noquote() << "Progress: " + row->text(separator);
    }
}

#include "zqprogressdockwidget.moc"
