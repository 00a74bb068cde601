#pragma once

#include "zqvector3d.h"

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QDomDocument>
#include <QDomNode>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

// Base of every class that reads or writes the XML configuration. A node wraps
// one element and stores each value under a key as a child element; the text
// forms of the values are part of the file formats and must not change.
// A node over a null QDomNode is detached and keeps its values in memory only.
// Every node converts to and from JSON through its Qt properties.
class ZqConfigNode : public QObject
{
    Q_OBJECT
public:
    explicit ZqConfigNode(QDomNode node = QDomNode());
    ~ZqConfigNode() override;

    // Subclasses rebuild their child node objects here after the element's
    // children changed behind their back.
    virtual void updateCfgChilds();
    virtual void deleteCfgChilds();
    virtual void createCfgChilds();
    virtual QJsonObject toJson();
    virtual void fromJson(QJsonObject json);

    // Any key as text with an empty default; reachable from template scripts.
    Q_INVOKABLE QString value(const QByteArray& id);
    // The key is taken as Latin-1.
    Q_INVOKABLE QString value(const QString& id);

    bool isDetached() const { return node.isNull(); }
    QDomNode domNode() const { return node; }

    // The first child element named `key`, appended empty when there is none;
    // null on a detached node.
    QDomNode findAddNode(const QByteArray& key);
    // The element and its subtree as XML, indented by 2.
    QString asString() const;

    static QSharedPointer<QDomDocument> cloneDocument(const QDomNode& node);

    // A deep copy of class T in a document of its own, which the copy keeps
    // alive. The caller owns the returned object.
    template<class T>
    T* clone() const
    {
        T* copy = nullptr;
        if (node.isNull()) {
            copy = new T(QDomNode());
        } else {
            const QSharedPointer<QDomDocument> doc = cloneDocument(node);
            copy = new T(doc->firstChild());
            static_cast<ZqConfigNode*>(copy)->document = doc;
        }
        static_cast<ZqConfigNode*>(copy)->values = values;
        return copy;
    }

    QString readValueString(const QByteArray& key, const QString& defaultValue);
    void writeValueString(const QByteArray& key, const QString& value);
    qint32 readValueInteger(const QByteArray& key, qint32 defaultValue);
    void writeValueInteger(const QByteArray& key, qint32 value);
    quint32 readValueUInteger(const QByteArray& key, quint32 defaultValue);
    void writeValueUInteger(const QByteArray& key, quint32 value);
    double readValueFloat(const QByteArray& key, double defaultValue);
    void writeValueFloat(const QByteArray& key, double value);
    QColor readValueColor(const QByteArray& key, const QColor& defaultValue);
    void writeValueColor(const QByteArray& key, const QColor& value);
    QDate readValueDate(const QByteArray& key, const QDate& defaultValue);
    void writeValueDate(const QByteArray& key, const QDate& value);
    QDateTime readValueDateTime(const QByteArray& key, const QDateTime& defaultValue);
    void writeValueDateTime(const QByteArray& key, const QDateTime& value);
    QVariant readValueVariant(const QByteArray& key, const QVariant& defaultValue);
    void writeValueVariant(const QByteArray& key, const QVariant& value);
    ZqVector3d<double> readValueVector(const QByteArray& key, const ZqVector3d<double>& defaultValue);
    void writeValueVector(const QByteArray& key, const ZqVector3d<double>& value);
    QByteArray readValueByteArray(const QByteArray& key, const QByteArray& defaultValue);
    void writeValueByteArray(const QByteArray& key, const QByteArray& value);
    QStringList readValueStringList(const QByteArray& key, const QStringList& defaultValue);
    void writeValueStringList(const QByteArray& key, const QStringList& value);
    // One key element holding one "value" element per entry, with the text form of each.
    QVariantMap readValueMap(const QByteArray& key);
    void writeValueMap(const QByteArray& key, const QVariantMap& value);
    // As the text form, but each value serialised and Base64-coded so that its type survives.
    QVariantMap readValueMapBin(const QByteArray& key);
    void writeValueMapBin(const QByteArray& key, const QVariantMap& value);

    // Moves the top-level entries whose keys begin with `prefix` into one object
    // under `prefix`; the entry named `prefix` itself goes under `ownKey`.
    static void packJsonObject(QJsonObject& json, const QString& prefix, const QString& ownKey);
    static void unpackJsonObject(QJsonObject& json, const QString& prefix, const QString& ownKey);
    // An absent `from` removes `to`.
    static void renameKey(QJsonObject& json, const QString& from, const QString& to);

protected:
    // Every value written, by key; the only store of a detached node.
    QVariantMap values;
    // Set only on clones: keeps the cloned document alive as long as the node.
    QSharedPointer<QDomDocument> document;
    QDomNode node;

    // The document of the wrapped element, also when the node is the document itself.
    QDomDocument ownerDocument() const;

    // Takes a child node's element out of this element and deletes the child
    // node object when `list` holds it; a foreign pointer is not deleted.
    template<class T>
    void removeChildNode(QList<T*>& list, T* child)
    {
        if (!child)
            return;
        QDomNode element = child->domNode();
        if (element.parentNode() == node)
            node.removeChild(element);
        if (list.removeOne(child))
            delete child;
    }

    // The first entry whose variableName() equals `name` exactly, or null.
    template<class T>
    static T* findByVariableName(const QList<T*>& list, const QString& name)
    {
        for (T* item : list) {
            if (item->variableName() == name)
                return item;
        }
        return nullptr;
    }

private:
    void removeChildElements(const QString& tag);
    QVariantMap readMap(const QByteArray& key, bool serialised);
    void writeMap(const QByteArray& key, const QVariantMap& value, bool serialised);
};

Q_DECLARE_METATYPE(ZqConfigNode*)
