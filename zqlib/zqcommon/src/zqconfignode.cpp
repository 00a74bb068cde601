#include "zqconfignode.h"

#include <QBuffer>
#include <QDataStream>
#include <QJsonValue>
#include <QMetaProperty>
#include <QTextStream>

namespace {

const int configNodeMetaType = qRegisterMetaType<ZqConfigNode*>("ZqConfigNode*");

QString tagOf(const QByteArray& key)
{
    return QString::fromUtf8(key);
}

QString formatFloat(double value)
{
    return QString::number(value, 'g', 6);
}

// The child node object a property holds, if any; properties may be declared
// with any subclass pointer type.
ZqConfigNode* configNodeOf(const QVariant& v)
{
    if (!v.isValid())
        return nullptr;
    if (v.metaType().flags() & QMetaType::PointerToQObject)
        return qobject_cast<ZqConfigNode*>(*static_cast<QObject* const*>(v.constData()));
    if (v.canConvert<ZqConfigNode*>())
        return v.value<ZqConfigNode*>();
    return nullptr;
}

// The scalar readers: an empty or missing text gives the default, anything else is parsed.
template<typename T, typename Parse>
T readParsed(ZqConfigNode& n, const QByteArray& key, const T& defaultValue, Parse parse)
{
    const QString text = n.readValueString(key, QString());
    return text.isEmpty() ? defaultValue : T(parse(text));
}

// Own class first, then up the base classes; objectName is not configuration.
QList<QMetaProperty> jsonProperties(const QMetaObject* mo)
{
    QList<QMetaProperty> list;
    for (; mo; mo = mo->superClass()) {
        for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
            const QMetaProperty p = mo->property(i);
            if (qstrcmp(p.name(), "objectName") != 0)
                list.append(p);
        }
    }
    return list;
}

QString lowerFirst(QString s)
{
    if (!s.isEmpty())
        s[0] = s[0].toLower();
    return s;
}

QString upperFirst(QString s)
{
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

} // namespace

ZqConfigNode::ZqConfigNode(QDomNode node_) : node(node_)
{
    Q_UNUSED(configNodeMetaType);
    createCfgChilds();
}

ZqConfigNode::~ZqConfigNode()
{
    deleteCfgChilds();
}

void ZqConfigNode::updateCfgChilds()
{
    deleteCfgChilds();
    createCfgChilds();
}

void ZqConfigNode::deleteCfgChilds()
{
}

void ZqConfigNode::createCfgChilds()
{
}

QString ZqConfigNode::value(const QByteArray& id)
{
    return readValueString(id, QString());
}

QString ZqConfigNode::value(const QString& id)
{
    return readValueString(id.toLatin1(), QString());
}

QDomDocument ZqConfigNode::ownerDocument() const
{
    if (node.isDocument())
        return node.toDocument();
    return node.ownerDocument();
}

QDomNode ZqConfigNode::findAddNode(const QByteArray& key)
{
    if (node.isNull())
        return QDomNode();
    const QString tag = tagOf(key);
    QDomElement e = node.firstChildElement(tag);
    if (e.isNull()) {
        e = ownerDocument().createElement(tag);
        node.appendChild(e);
    }
    return e;
}

QString ZqConfigNode::asString() const
{
    QString text;
    if (node.isNull())
        return text;
    QTextStream stream(&text);
    node.save(stream, 2);
    return text;
}

QSharedPointer<QDomDocument> ZqConfigNode::cloneDocument(const QDomNode& node)
{
    auto doc = QSharedPointer<QDomDocument>::create();
    doc->appendChild(doc->importNode(node, true));
    return doc;
}

QString ZqConfigNode::readValueString(const QByteArray& key, const QString& defaultValue)
{
    if (node.isNull()) {
        const auto it = values.constFind(tagOf(key));
        return it == values.constEnd() ? defaultValue : it->toString();
    }
    const QDomElement e = node.firstChildElement(tagOf(key));
    return e.isNull() ? defaultValue : e.text();
}

void ZqConfigNode::writeValueString(const QByteArray& key, const QString& value)
{
    const QString tag = tagOf(key);
    values.insert(tag, value);
    if (node.isNull())
        return;
    QDomElement e = node.firstChildElement(tag);
    if (!e.isNull()) {
        // Only the first (text) child is replaced; an element holding markup stays as it is.
        if (e.hasChildNodes())
            e.firstChild().setNodeValue(value);
        else
            e.appendChild(ownerDocument().createTextNode(value));
        return;
    }
    if (value.isEmpty())
        return;
    e = ownerDocument().createElement(tag);
    e.appendChild(ownerDocument().createTextNode(value));
    node.appendChild(e);
}

qint32 ZqConfigNode::readValueInteger(const QByteArray& key, qint32 defaultValue)
{
    return readParsed(*this, key, defaultValue, [](const QString& t) { return t.toInt(); });
}

void ZqConfigNode::writeValueInteger(const QByteArray& key, qint32 value)
{
    writeValueString(key, QString::number(value));
}

quint32 ZqConfigNode::readValueUInteger(const QByteArray& key, quint32 defaultValue)
{
    return readParsed(*this, key, defaultValue, [](const QString& t) { return t.toUInt(); });
}

void ZqConfigNode::writeValueUInteger(const QByteArray& key, quint32 value)
{
    writeValueString(key, QString::number(value));
}

double ZqConfigNode::readValueFloat(const QByteArray& key, double defaultValue)
{
    return readParsed(*this, key, defaultValue, [](const QString& t) { return t.toDouble(); });
}

void ZqConfigNode::writeValueFloat(const QByteArray& key, double value)
{
    writeValueString(key, formatFloat(value));
}

QColor ZqConfigNode::readValueColor(const QByteArray& key, const QColor& defaultValue)
{
    const QString text = readValueString(key, QString());
    if (text.isEmpty())
        return defaultValue;
    if (text == QLatin1String("none"))
        return QColor();
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    QColor color = QColor::fromString(comma < 0 ? text : text.left(comma));
    if (!color.isValid())
        return QColor();
    if (comma >= 0)
        color.setAlpha(qBound(0, text.mid(comma + 1).toInt(), 255));
    return color;
}

void ZqConfigNode::writeValueColor(const QByteArray& key, const QColor& value)
{
    if (!value.isValid()) {
        writeValueString(key, QStringLiteral("none"));
        return;
    }
    QString text = value.name(QColor::HexRgb);
    if (value.alpha() != 255)
        text += QLatin1Char(',') + QString::number(value.alpha());
    writeValueString(key, text);
}

QDate ZqConfigNode::readValueDate(const QByteArray& key, const QDate& defaultValue)
{
    return readParsed(*this, key, defaultValue, [](const QString& t) { return QDate::fromString(t, Qt::ISODate); });
}

void ZqConfigNode::writeValueDate(const QByteArray& key, const QDate& value)
{
    writeValueString(key, value.toString(Qt::ISODate));
}

QDateTime ZqConfigNode::readValueDateTime(const QByteArray& key, const QDateTime& defaultValue)
{
    return readParsed(*this, key, defaultValue, [](const QString& t) { return QDateTime::fromString(t, Qt::ISODate); });
}

void ZqConfigNode::writeValueDateTime(const QByteArray& key, const QDateTime& value)
{
    writeValueString(key, value.toString(Qt::ISODate));
}

QVariant ZqConfigNode::readValueVariant(const QByteArray& key, const QVariant& defaultValue)
{
    return readParsed(*this, key, defaultValue, [](const QString& t) { return QVariant(t); });
}

void ZqConfigNode::writeValueVariant(const QByteArray& key, const QVariant& value)
{
    writeValueString(key, value.toString());
}

ZqVector3d<double> ZqConfigNode::readValueVector(const QByteArray& key, const ZqVector3d<double>& defaultValue)
{
    const QString text = readValueString(key, QString());
    ZqVector3d<double> v;
    if (text.isEmpty() || !v.parseString(text))
        return defaultValue;
    return v;
}

void ZqConfigNode::writeValueVector(const QByteArray& key, const ZqVector3d<double>& value)
{
    writeValueString(key, value.toStringXYZ());
}

QByteArray ZqConfigNode::readValueByteArray(const QByteArray& key, const QByteArray& defaultValue)
{
    return readValueString(key, QString::fromUtf8(defaultValue)).toLatin1();
}

void ZqConfigNode::writeValueByteArray(const QByteArray& key, const QByteArray& value)
{
    writeValueString(key, QString::fromUtf8(value));
}

void ZqConfigNode::removeChildElements(const QString& tag)
{
    QDomElement e = node.firstChildElement(tag);
    while (!e.isNull()) {
        QDomElement next = e.nextSiblingElement(tag);
        node.removeChild(e);
        e = next;
    }
}

QStringList ZqConfigNode::readValueStringList(const QByteArray& key, const QStringList& defaultValue)
{
    const QString tag = tagOf(key);
    if (node.isNull()) {
        const auto it = values.constFind(tag);
        return it == values.constEnd() ? defaultValue : it->toStringList();
    }
    QStringList list;
    bool found = false;
    for (QDomElement e = node.firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag)) {
        list.append(e.text());
        found = true;
    }
    return found ? list : defaultValue;
}

void ZqConfigNode::writeValueStringList(const QByteArray& key, const QStringList& value)
{
    const QString tag = tagOf(key);
    values.insert(tag, value);
    if (node.isNull())
        return;
    removeChildElements(tag);
    QDomDocument doc = ownerDocument();
    for (const QString& item : value) {
        QDomElement e = doc.createElement(tag);
        e.appendChild(doc.createTextNode(item));
        node.appendChild(e);
    }
}

QVariantMap ZqConfigNode::readMap(const QByteArray& key, bool serialised)
{
    const QString tag = tagOf(key);
    if (node.isNull())
        return values.value(tag).toMap();
    QVariantMap map;
    const QString valueTag = QStringLiteral("value");
    const QString idAttribute = QStringLiteral("id");
    for (QDomElement e = node.firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag)) {
        for (QDomElement v = e.firstChildElement(valueTag); !v.isNull(); v = v.nextSiblingElement(valueTag)) {
            const QString id = v.attribute(idAttribute);
            if (id.isEmpty())
                continue;
            if (!serialised) {
                map.insert(id, QVariant(v.text()));
                continue;
            }
            QByteArray data = QByteArray::fromBase64(v.text().toLatin1());
            QDataStream stream(&data, QIODevice::ReadOnly);
            QVariant item;
            stream >> item;
            if (stream.status() != QDataStream::Ok)
                item = QVariant();
            map.insert(id, item);
        }
    }
    return map;
}

void ZqConfigNode::writeMap(const QByteArray& key, const QVariantMap& value, bool serialised)
{
    const QString tag = tagOf(key);
    values.insert(tag, value);
    if (node.isNull())
        return;
    removeChildElements(tag);
    QDomDocument doc = ownerDocument();
    QDomElement mapElement = doc.createElement(tag);
    for (auto it = value.constBegin(); it != value.constEnd(); ++it) {
        QDomElement v = doc.createElement(QStringLiteral("value"));
        v.setAttribute(QStringLiteral("id"), it.key());
        QString text;
        if (serialised) {
            QByteArray data;
            QDataStream stream(&data, QIODevice::WriteOnly);
            stream << it.value();
            text = QString::fromLatin1(data.toBase64());
        } else {
            text = it.value().toString();
        }
        v.appendChild(doc.createTextNode(text));
        mapElement.appendChild(v);
    }
    node.appendChild(mapElement);
}

QVariantMap ZqConfigNode::readValueMap(const QByteArray& key)
{
    return readMap(key, false);
}

void ZqConfigNode::writeValueMap(const QByteArray& key, const QVariantMap& value)
{
    writeMap(key, value, false);
}

QVariantMap ZqConfigNode::readValueMapBin(const QByteArray& key)
{
    return readMap(key, true);
}

void ZqConfigNode::writeValueMapBin(const QByteArray& key, const QVariantMap& value)
{
    writeMap(key, value, true);
}

QJsonObject ZqConfigNode::toJson()
{
    QJsonObject json;
    for (const QMetaProperty& p : jsonProperties(metaObject())) {
        const QString name = QString::fromLatin1(p.name());
        const QVariant v = p.read(this);
        if (ZqConfigNode* child = configNodeOf(v))
            json.insert(name, child->toJson());
        else if (v.metaType().id() == QMetaType::QColor)
            json.insert(name, v.value<QColor>().name(QColor::HexArgb));
        else
            json.insert(name, QJsonValue::fromVariant(v));
    }
    return json;
}

void ZqConfigNode::fromJson(QJsonObject json)
{
    for (const QMetaProperty& p : jsonProperties(metaObject())) {
        const QString name = QString::fromLatin1(p.name());
        if (ZqConfigNode* child = configNodeOf(p.read(this))) {
            child->fromJson(json.value(name).toObject());
            continue;
        }
        // A missing key gives an invalid variant: the property is reset or
        // gets its type's default, so an import writes every property.
        p.write(this, json.value(name).toVariant());
    }
}

void ZqConfigNode::packJsonObject(QJsonObject& json, const QString& prefix, const QString& ownKey)
{
    QJsonObject packed;
    const QStringList keys = json.keys();
    for (const QString& key : keys) {
        if (!key.startsWith(prefix))
            continue;
        const QString inner = key == prefix ? ownKey : key.mid(prefix.size());
        packed.insert(lowerFirst(inner), json.take(key));
    }
    json.insert(prefix, packed);
}

void ZqConfigNode::unpackJsonObject(QJsonObject& json, const QString& prefix, const QString& ownKey)
{
    const QJsonObject packed = json.take(prefix).toObject();
    const QString own = lowerFirst(ownKey);
    for (auto it = packed.constBegin(); it != packed.constEnd(); ++it) {
        const QString key = it.key() == own ? prefix : prefix + upperFirst(it.key());
        json.insert(key, it.value());
    }
}

void ZqConfigNode::renameKey(QJsonObject& json, const QString& from, const QString& to)
{
    json.insert(to, json.take(from));
}
