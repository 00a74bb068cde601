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
int ZqProgress::value() const { return m_value; }

void ZqProgress::setValue(int value)
{
    m_value = value;
    zqCoffeinShot();
}

int ZqProgress::offset() const { return m_offset; }
void ZqProgress::setOffset(int offset) { m_offset = offset; }
int ZqProgress::factor() const { return m_factor; }
void ZqProgress::setFactor(int factor) { m_factor = factor < 2 ? 1 : factor; }

void ZqProgress::step()
{
    // The silent kind is stepped by parallel workers: its increment is atomic.
    // Kinds that show or signal their value see an ordinary value change.
    if (metaObject() == &ZqProgress::staticMetaObject) {
        ++m_value;
        zqCoffeinShot();
    } else {
        setValue(value() + 1);
    }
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
