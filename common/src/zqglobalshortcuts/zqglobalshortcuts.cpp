#include "zqglobalshortcuts.h"

#include "zqsettings.h"

namespace {

QString shortcutsKey()
{
    return QStringLiteral("general/%1").arg(QStringLiteral("shortcuts"));
}

QKeySequence toKeySequence(const QVariant& value)
{
    if (value.typeId() == QMetaType::QKeySequence)
        return value.value<QKeySequence>();
    QVariant converted = value;
    if (converted.convert(QMetaType(QMetaType::QKeySequence)))
        return converted.value<QKeySequence>();
    return QKeySequence();
}

} // namespace

ZqGlobalShortcuts::ZqGlobalShortcuts() = default;

ZqGlobalShortcuts::~ZqGlobalShortcuts()
{
    qDeleteAll(shortcutList);
    shortcutList.clear();
    shortcutMap.clear();
    writeShortcutsToRegistry();
}

QString ZqGlobalShortcuts::singleKeyText(int key)
{
    return QString(QChar(char16_t(key & 0xffff)));
}

void ZqGlobalShortcuts::applyStored(ShortcutItem* item, const QVariant& value)
{
    if (item->type == ShortcutItem::TypeSingleKey)
        item->key = value.toInt();
    else
        item->keySequence = toKeySequence(value);
}

void ZqGlobalShortcuts::addShortcutKey(const QString& id, int key, const QString& description,
                                       const QString& category, const QString& scope)
{
    auto* item = new ShortcutItem;
    item->type = ShortcutItem::TypeSingleKey;
    item->defaultKey = key;
    item->key = key;
    registerItem(item, id, description, category, scope);
}

void ZqGlobalShortcuts::addShortcutKeySequence(const QString& id, const QKeySequence& sequence,
                                               const QString& description, const QString& category,
                                               const QString& scope)
{
    auto* item = new ShortcutItem;
    item->type = ShortcutItem::TypeKeySequence;
    item->defaultKeySequence = sequence;
    item->keySequence = sequence;
    registerItem(item, id, description, category, scope);
}

void ZqGlobalShortcuts::registerItem(ShortcutItem* item, const QString& id, const QString& description,
                                     const QString& category, const QString& scope)
{
    item->id = id;
    if (registryShortcuts.contains(id))
        applyStored(item, registryShortcuts.value(id));
    item->description = description;
    item->category = category;
    item->scope = scope;
    if (ShortcutItem* previous = shortcutMap.value(id)) {
        // Ids are registered once; a second registration replaces the first.
        shortcutList.removeOne(previous);
        delete previous;
    }
    shortcutMap.insert(id, item);
    shortcutList.append(item);
    if (!categories.contains(category))
        categories.append(category);
}

int ZqGlobalShortcuts::shortcutKey(const QString& id) const
{
    const ShortcutItem* item = shortcutMap.value(id);
    return item ? item->key : 0;
}

QKeySequence ZqGlobalShortcuts::shortcutKeySequence(const QString& id) const
{
    const ShortcutItem* item = shortcutMap.value(id);
    if (!item || item->type != ShortcutItem::TypeKeySequence)
        return QKeySequence();
    return item->keySequence;
}

ShortcutItem* ZqGlobalShortcuts::shortcutItem(const QString& id) const
{
    return shortcutMap.value(id);
}

QList<ShortcutItem*> ZqGlobalShortcuts::shortcutsPerCategory(const QString& category) const
{
    QList<ShortcutItem*> result;
    for (ShortcutItem* item : shortcutList)
        if (item->category == category)
            result.append(item);
    return result;
}

void ZqGlobalShortcuts::modifyShortcutKey(const QString& id, int key)
{
    ShortcutItem* item = shortcutMap.value(id);
    if (!item)
        return;
    item->key = key;
    registryShortcuts.insert(id, key);
}

void ZqGlobalShortcuts::modifyShortcutKeySequence(const QString& id, const QKeySequence& sequence)
{
    ShortcutItem* item = shortcutMap.value(id);
    if (!item)
        return;
    item->keySequence = sequence;
    registryShortcuts.insert(id, QVariant::fromValue(sequence));
}

bool ZqGlobalShortcuts::shortcutKeyTaken(int key, const ShortcutItem* item, ShortcutItem*& other) const
{
    return shortcutTaken(singleKeyText(key), item, other);
}

bool ZqGlobalShortcuts::shortcutKeySequenceTaken(const QKeySequence& sequence, const ShortcutItem* item,
                                                 ShortcutItem*& other) const
{
    if (sequence.isEmpty())
        return false;
    return shortcutTaken(sequence.toString(QKeySequence::PortableText), item, other);
}

bool ZqGlobalShortcuts::shortcutTaken(const QString& text, const ShortcutItem* item, ShortcutItem*& other) const
{
    if (!item)
        return false;
    for (ShortcutItem* candidate : shortcutMap) {
        if (candidate == item || candidate->scope != item->scope)
            continue;
        const QString candidateText = candidate->type == ShortcutItem::TypeSingleKey
            ? singleKeyText(candidate->key)
            : candidate->keySequence.toString(QKeySequence::PortableText);
        if (candidateText == text) {
            other = candidate;
            return true;
        }
    }
    return false;
}

void ZqGlobalShortcuts::resetDefault(const QString& id)
{
    ShortcutItem* item = shortcutMap.value(id);
    if (!item)
        return;
    if (item->type == ShortcutItem::TypeSingleKey)
        item->key = item->defaultKey;
    else
        item->keySequence = item->defaultKeySequence;
    registryShortcuts.remove(id);
}

void ZqGlobalShortcuts::resetDefaults()
{
    for (ShortcutItem* item : shortcutList)
        resetDefault(item->id);
}

void ZqGlobalShortcuts::readShortcutsFromRegistry()
{
    registryShortcuts = settings.value(shortcutsKey(), QVariantMap()).toMap();
}

void ZqGlobalShortcuts::writeShortcutsToRegistry()
{
    settings.setValue(shortcutsKey(), registryShortcuts);
}

void ZqGlobalShortcuts::updateShortcutsFromRegistry()
{
    readShortcutsFromRegistry();
    for (auto it = registryShortcuts.constBegin(); it != registryShortcuts.constEnd(); ++it)
        if (ShortcutItem* item = shortcutMap.value(it.key()))
            applyStored(item, it.value());
}
