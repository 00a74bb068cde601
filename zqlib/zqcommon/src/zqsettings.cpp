#include "zqsettings.h"

#include <QCoreApplication>
#include <QSettings>

#include <mutex>

ZqSettings settings;

namespace {
QSettings* g_store = nullptr;
std::once_flag g_storeOnce;
} // namespace

// The store is created on the first access rather than when the static instance is
// constructed: the location then follows the environment that main() sets up, which
// keeps tests and sandboxed runs away from the user's own settings.
QSettings* ZqSettings::store()
{
    std::call_once(g_storeOnce, [] {
        QCoreApplication::setOrganizationName(QStringLiteral("LarkwoodSoftware"));
        QCoreApplication::setOrganizationDomain(QStringLiteral("larkwood-software.com"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
        // Never deleted: the store lives until the process ends. Atomic sync stays
        // on so that an interrupted write cannot leave a truncated settings file.
        g_store = new QSettings();
    });
    return g_store;
}

// An INI file keeps the group "general" as "[%General]", which reads back as
// "General": without this a "general/..." key written in one run is not found
// in the next. Both spellings therefore go to the group the file reads back.
QString ZqSettings::storedKey(const QString& key)
{
    if (key == QLatin1String("general") || key.startsWith(QLatin1String("general/")))
        return QLatin1Char('G') + key.mid(1);
    return key;
}

ZqSettings::ZqSettings() : QObject(nullptr) {}

ZqSettings::~ZqSettings() = default;

QVariant ZqSettings::value(const QString& key) const
{
    return store()->value(storedKey(key));
}

QVariant ZqSettings::value(const QString& key, const QVariant& defaultValue) const
{
    return store()->value(storedKey(key), defaultValue);
}

void ZqSettings::setValue(const QString& key, const QVariant& value)
{
    store()->setValue(storedKey(key), value);
}

void ZqSettings::remove(const QString& key)
{
    store()->remove(storedKey(key));
}

bool ZqSettings::contains(const QString& key) const
{
    return store()->contains(storedKey(key));
}

QStringList ZqSettings::allKeys() const
{
    return store()->allKeys();
}

QStringList ZqSettings::childKeys() const
{
    return store()->childKeys();
}

QStringList ZqSettings::childGroups() const
{
    return store()->childGroups();
}

void ZqSettings::beginGroup(const QString& prefix)
{
    store()->beginGroup(storedKey(prefix));
}

void ZqSettings::endGroup()
{
    store()->endGroup();
}

void ZqSettings::sync()
{
    store()->sync();
}
