#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <atomic>

// Progress of a long operation: label, value against a maximum, errors and the
// cancel flag. Passed as QSharedPointer<ZqProgress> (null allowed) to long work.
// The cancel flag and the value are atomic: parallel workers poll and step it.
class ZqProgress : public QObject
{
    Q_OBJECT
public:
    ZqProgress();
    ~ZqProgress() override;

    virtual int maximum() const;
    virtual void setMaximum(int maximum);
    virtual QString label() const;
    virtual void setLabel(const QString& label);
    virtual QString header() const;
    virtual void setHeader(const QString& header);
    virtual bool canceled() const;
    virtual void setProcessEvents(bool on);
    virtual bool processEvents() const;
    virtual void setCanceled(bool canceled);
    virtual int value() const;
    virtual void setValue(int value);
    virtual int offset() const;
    virtual void setOffset(int offset);
    virtual int factor() const;
    virtual void setFactor(int factor);
    virtual void step();
    virtual void start();
    virtual void stop();
    virtual bool isVisible() const;
    virtual void reportError(const QString& message);
    virtual QString lastError() const;
    virtual void copyStatus(QSharedPointer<ZqProgress> other);
    // Fraction of the whole work: (value / max(maximum, 1 when below 2) + offset) / factor.
    virtual double completed() const;
    // Progress object for a nested step; the plain kind has none and returns null.
    virtual QSharedPointer<ZqProgress> getSubProgress();
    virtual void closeAllSubProgress();

private:
    std::atomic<int> m_maximum{100};
    std::atomic<int> m_value{0};
    std::atomic<int> m_factor{1};
    std::atomic<int> m_offset{0};
    std::atomic<bool> m_canceled{false};
    std::atomic<bool> m_visible{false};
    std::atomic<bool> m_processEvents{true};
    QString m_label;
    QString m_header;
    QString m_lastError;
};

using ZqProgressPtr = QSharedPointer<ZqProgress>;
