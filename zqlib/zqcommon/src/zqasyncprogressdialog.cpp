#include "zqasyncprogressdialog.h"

#include "zqprogressrow.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

// One job row; it copies the job's state at each tick of the dialog and
// touches its widgets only where the state changed.
class ZqAsyncProgressDialogSub : public ZqProgress
{
    Q_OBJECT
public:
    ZqAsyncProgressDialogSub(QWidget* parent, QVBoxLayout* layout)
        : bar(new QProgressBar(parent)), labelWidget(new QLabel(QStringLiteral("-"), parent))
    {
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setFixedWidth(200);
        bar->hide();
        labelWidget->hide();
        auto* row = new QHBoxLayout;
        row->addWidget(bar);
        row->addWidget(labelWidget);
        layout->addLayout(row);
    }

    bool isSubVisible() const { return subVisible; }

    void setSubVisible(bool visible)
    {
        if (visible == subVisible)
            return;
        bar->setVisible(visible);
        labelWidget->setVisible(visible);
        subVisible = visible;
    }

    void setMaximum(int maximum) override
    {
        if (maximum != this->maximum())
            bar->setMaximum(maximum);
        ZqProgress::setMaximum(maximum);
    }

    void setValue(int value) override
    {
        if (value != this->value())
            bar->setValue(value);
        ZqProgress::setValue(value);
    }

    void setLabel(const QString& label) override
    {
        if (label != this->label())
            ZqProgressRow::setElidedText(labelWidget, label);
        ZqProgress::setLabel(label);
    }

    QSharedPointer<ZqProgress> getSubProgress() override { return {}; }

private:
    bool subVisible = false;
    QProgressBar* bar;
    QLabel* labelWidget;
};

ZqAsyncProgressDialog::ZqAsyncProgressDialog(QWidget* parent) : QDialog(nullptr), ZqProgressErrors(this)
{
    // Stays a top-level window whatever it is given: it outlives the window
    // that started the transfers.
    Q_UNUSED(parent);
    setWindowTitle(tr("Progress"));
    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ZqAsyncProgressDialog::cancelPressed);
    mainLabel = new QLabel(QStringLiteral("-"), this);
    mainBar = new QProgressBar(this);
    mainBar->setRange(0, 100);
    mainBar->setValue(0);
    auto* layout = new QVBoxLayout(this);
    auto* mainLayout = new QVBoxLayout;
    mainLayout->addWidget(mainLabel);
    mainLayout->addWidget(mainBar);
    layout->addLayout(mainLayout);
    subLayout = new QVBoxLayout;
    layout->addLayout(subLayout);
    layout->addStretch();
    layout->addWidget(buttonBox);
    startTimer(50, Qt::CoarseTimer);
    resize(400, height());
}

ZqAsyncProgressDialog::~ZqAsyncProgressDialog()
{
    qDeleteAll(subs);
}

bool ZqAsyncProgressDialog::canceled() { return m_canceled; }
void ZqAsyncProgressDialog::setCanceled(bool canceled) { m_canceled = canceled; }
void ZqAsyncProgressDialog::cancelPressed() { setCanceled(true); }
int ZqAsyncProgressDialog::mainMaximum() { return m_mainMaximum; }

void ZqAsyncProgressDialog::setMainMaximum(int maximum)
{
    m_mainMaximum = maximum;
    mainBar->setMaximum(maximum);
}

void ZqAsyncProgressDialog::setMainLabel(const QString& label)
{
    mainLabel->setText(label);
}

int ZqAsyncProgressDialog::mainValue() const { return m_mainValue; }

void ZqAsyncProgressDialog::setMainValue(int value)
{
    m_mainValue = value;
    mainBar->setValue(value);
}

void ZqAsyncProgressDialog::addAsyncProgress(QWeakPointer<ZqAsyncProgress> job)
{
    jobs.append(job);
}

void ZqAsyncProgressDialog::addNewSubElement()
{
    subs.append(new ZqAsyncProgressDialogSub(this, subLayout));
}

int ZqAsyncProgressDialog::visibleRowCount() const
{
    int count = 0;
    for (const auto* sub : subs)
        count += sub->isSubVisible() ? 1 : 0;
    return count;
}

void ZqAsyncProgressDialog::timerEvent(QTimerEvent* event)
{
    Q_UNUSED(event);
    int i = 0;
    for (auto it = jobs.begin(); it != jobs.end();) {
        const QSharedPointer<ZqAsyncProgress> job = it->toStrongRef();
        if (!job || job->isFinished()) {
            it = jobs.erase(it);
            setMainValue(m_mainValue + 1);
            continue;
        }
        if (i <= 7) {
            if (i >= subs.size()) {
                addNewSubElement();
                if (i >= mainMaximum())
                    setMainMaximum(i);
            }
            ZqAsyncProgressDialogSub* sub = subs.at(i);
            sub->setSubVisible(true);
            const QString header = job->header();
            sub->setLabel(header.isEmpty() ? job->label() : header + QStringLiteral(": ") + job->label());
            // The range first: a bar ignores a value beyond its current range.
            sub->setMaximum(job->maximum());
            sub->setValue(job->value());
        }
        job->setCanceled(canceled());
        ++i;
        ++it;
    }
    for (int k = i; k < subs.size(); ++k)
        subs.at(k)->setSubVisible(false);
}

#include "zqasyncprogressdialog.moc"
