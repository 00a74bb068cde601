#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>

class QSettings;

// Thin handle on the one process-wide settings store. Every instance reads and
// writes the same store, so a value written through one is seen by all at once.
// Keys are slash-separated and lower case; readers give their default at the read.
class ZqSettings : public QObject
{
    Q_OBJECT
public:
    ZqSettings();
    ~ZqSettings() override;

    QVariant value(const QString& key) const;
    QVariant value(const QString& key, const QVariant& defaultValue) const;
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    bool contains(const QString& key) const;
    QStringList allKeys() const;
    QStringList childKeys() const;
    QStringList childGroups() const;
    // Groups are shared by all handles: close every group before returning control.
    void beginGroup(const QString& prefix);
    void endGroup();
    void sync();

    // The key under which the store keeps `key`.
    static QString storedKey(const QString& key);
    // The shared store itself; created on first use.
    static QSettings* store();
};

Q_DECLARE_METATYPE(ZqSettings*)

// Process-wide instance.
extern ZqSettings settings;
