#pragma once

#include <QKeySequence>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariant>

// One registered shortcut. Owned by the registry.
struct ShortcutItem
{
    enum Type { TypeKeySequence = 0, TypeSingleKey = 1 };

    QKeySequence keySequence;
    QKeySequence defaultKeySequence;
    qint32 key = 0;
    qint32 defaultKey = 0;
    qint32 type = TypeKeySequence;
    QString id;
    QString description;
    QString category;
    QString scope;
};

// The application's one registry of keyboard shortcuts. Windows ask it for the
// current binding of an action id; the user's changes are kept as overrides
// under "general/shortcuts" and applied again at registration. GUI thread only.
class ZqGlobalShortcuts : public QObject
{
    Q_OBJECT
public:
    ZqGlobalShortcuts();
    ~ZqGlobalShortcuts() override;

    void addShortcutKey(const QString& id, int key, const QString& description, const QString& category,
                        const QString& scope);
    void addShortcutKeySequence(const QString& id, const QKeySequence& sequence, const QString& description,
                                const QString& category, const QString& scope);

    int shortcutKey(const QString& id) const;
    QKeySequence shortcutKeySequence(const QString& id) const;
    ShortcutItem* shortcutItem(const QString& id) const;
    QList<ShortcutItem*> shortcutsPerCategory(const QString& category) const;

    void modifyShortcutKey(const QString& id, int key);
    void modifyShortcutKeySequence(const QString& id, const QKeySequence& sequence);

    // Whether another item of `item`'s scope is bound to the same text; that item goes to `other`.
    bool shortcutKeyTaken(int key, const ShortcutItem* item, ShortcutItem*& other) const;
    bool shortcutKeySequenceTaken(const QKeySequence& sequence, const ShortcutItem* item,
                                  ShortcutItem*& other) const;
    bool shortcutTaken(const QString& text, const ShortcutItem* item, ShortcutItem*& other) const;

    void resetDefault(const QString& id);
    void resetDefaults();

    void readShortcutsFromRegistry();
    void writeShortcutsToRegistry();
    void updateShortcutsFromRegistry();

    // The text a single key is compared and shown as.
    static QString singleKeyText(int key);

    QStringList categories;
    QMap<QString, ShortcutItem*> shortcutMap;
    QList<ShortcutItem*> shortcutList;
    QVariantMap registryShortcuts;

private:
    void applyStored(ShortcutItem* item, const QVariant& value);
    void registerItem(ShortcutItem* item, const QString& id, const QString& description, const QString& category,
                      const QString& scope);
};
