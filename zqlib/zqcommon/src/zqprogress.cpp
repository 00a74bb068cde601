#include "zqprogress.h"

#include "zqsystemtools.h"

#include <QDebug>

ZqProgress::ZqProgress() = default;
ZqProgress::~ZqProgress() = default;

int ZqProgress::maximum() const { return m_maximum; }
void ZqProgress::setMaximum(int maximum) { m_maximum = maximum; }
QString ZqProgress::label() const { return m_label; }
void ZqProgress::setLabel(const QString& label) { m_label = label; }
QString ZqProgress::header() const { return m_header; }
void ZqProgress::setHeader(const QString& header) { m_header = header; }
bool ZqProgress::canceled() const { return m_canceled; }
void ZqProgress::setProcessEvents(bool on) { m_processEvents = on; }
bool ZqProgress::processEvents() const { return m_processEvents; }
void ZqProgress::setCanceled(bool canceled) { m_canceled = canceled; }
namespace {
// The step this thread is making. Until the kind's setValue reaches the base, the
// object shows this thread the value before the step, so that the step reads as
// setValue(value() + 1) to every kind.
struct Step
{
    const ZqProgress* object = nullptr;
    int value = 0;
};
thread_local Step currentStep;
} // namespace

int ZqProgress::value() const
{
    if (currentStep.object == this)
        return currentStep.value - 1;
    return m_value;
}

void ZqProgress::setValue(int value)
{
    // A step has counted itself already: storing its value could undo steps that
    // other threads made meanwhile.
    const bool stepped = currentStep.object == this && value == currentStep.value;
    if (currentStep.object == this)
        currentStep.object = nullptr;
    if (!stepped)
        m_value = value;
    zqCoffeinShot();
}

int ZqProgress::offset() const { return m_offset; }
void ZqProgress::setOffset(int offset) { m_offset = offset; }
int ZqProgress::factor() const { return m_factor; }
void ZqProgress::setFactor(int factor) { m_factor = factor < 2 ? 1 : factor; }

void ZqProgress::step()
{
    // Parallel workers step one object: the count is taken atomically, then every
    // kind sees an ordinary value change to the value this step made.
    const Step outer = currentStep;
    currentStep = {this, m_value.fetch_add(1) + 1};
    setValue(currentStep.value);
    currentStep = outer;
}

void ZqProgress::start() { m_visible = true; }
void ZqProgress::stop() { m_visible = false; }
bool ZqProgress::isVisible() const { return m_visible; }

void ZqProgress::reportError(const QString& message)
{
    qDebug() << message;
    m_lastError = message;
}

QString ZqProgress::lastError() const { return m_lastError; }

void ZqProgress::copyStatus(QSharedPointer<ZqProgress> other)
{
    if (!other)
        return;
    if (other->maximum() != maximum())
        setMaximum(other->maximum());
    if (other->value() != value())
        setValue(other->value());
    if (other->label() != label())
        setLabel(other->label());
    if (other->factor() != factor())
        setFactor(other->factor());
    if (other->offset() != offset())
        setOffset(other->offset());
}

double ZqProgress::completed() const
{
    const int max = maximum();
    const double d = max >= 2 ? double(max) : 1.0;
    return (double(m_value) / d + double(offset())) / double(factor());
}

QSharedPointer<ZqProgress> ZqProgress::getSubProgress()
{
    return {};
}

void ZqProgress::closeAllSubProgress() {}
