#include "vistreltest.h"
#include "xmlfixture.h"

#include "zqconfignode.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QPoint>
#include <QTimeZone>

Q_DECLARE_METATYPE(ZqVector3d<double>)

namespace {

QVariant writeAndRead(ZqConfigNode& n, const QString& type, const QByteArray& key, const QVariant& v,
                      bool write)
{
    if (type == "string") {
        if (write) n.writeValueString(key, v.toString());
        return n.readValueString(key, "default");
    }
    if (type == "integer") {
        if (write) n.writeValueInteger(key, v.toInt());
        return n.readValueInteger(key, 77);
    }
    if (type == "uinteger") {
        if (write) n.writeValueUInteger(key, v.toUInt());
        return n.readValueUInteger(key, 77);
    }
    if (type == "float") {
        if (write) n.writeValueFloat(key, v.toDouble());
        return n.readValueFloat(key, 77);
    }
    if (type == "color") {
        if (write) n.writeValueColor(key, v.value<QColor>());
        return n.readValueColor(key, Qt::green);
    }
    if (type == "date") {
        if (write) n.writeValueDate(key, v.toDate());
        return n.readValueDate(key, QDate(1999, 1, 1));
    }
    if (type == "datetime") {
        if (write) n.writeValueDateTime(key, v.toDateTime());
        return n.readValueDateTime(key, QDateTime());
    }
    if (type == "variant") {
        if (write) n.writeValueVariant(key, v);
        return n.readValueVariant(key, QVariant("default"));
    }
    if (type == "vector") {
        if (write) n.writeValueVector(key, v.value<ZqVector3d<double>>());
        return QVariant::fromValue(n.readValueVector(key, ZqVector3d<double>(7, 7, 7)));
    }
    if (type == "bytearray") {
        if (write) n.writeValueByteArray(key, v.toByteArray());
        return n.readValueByteArray(key, "default");
    }
    if (type == "stringlist") {
        if (write) n.writeValueStringList(key, v.toStringList());
        return n.readValueStringList(key, {"default"});
    }
    if (type == "map") {
        if (write) n.writeValueMap(key, v.toMap());
        return n.readValueMap(key);
    }
    if (type == "mapbin") {
        if (write) n.writeValueMapBin(key, v.toMap());
        return n.readValueMapBin(key);
    }
    qFatal("unknown type %s", qPrintable(type));
}

} // namespace

class ChildNode : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE setLabel)
public:
    explicit ChildNode(QDomNode n) : ZqConfigNode(n) {}
    QString label() { return readValueString("label", ""); }
    void setLabel(const QString& v) { writeValueString("label", v); }
};

// A configuration class with one property per value type, as the real ones are built.
class AllTypesNode : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(int count READ count WRITE setCount)
    Q_PROPERTY(uint ucount READ ucount WRITE setUcount)
    Q_PROPERTY(double ratio READ ratio WRITE setRatio)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QDate day READ day WRITE setDay)
    Q_PROPERTY(QDateTime stamp READ stamp WRITE setStamp)
    Q_PROPERTY(QVariant any READ any WRITE setAny)
    Q_PROPERTY(QString position READ position WRITE setPosition)
    Q_PROPERTY(QByteArray mode READ mode WRITE setMode)
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(QVariantMap table READ table WRITE setTable)
    Q_PROPERTY(QVariantMap typed READ typed WRITE setTyped)
    Q_PROPERTY(ChildNode* child READ child)
public:
    explicit AllTypesNode(QDomNode n) : ZqConfigNode(n)
    {
        m_child = new ChildNode(findAddNode("child"));
        m_child->setParent(this);
    }
    QString text() { return readValueString("text", "t"); }
    void setText(const QString& v) { writeValueString("text", v); }
    int count() { return readValueInteger("count", 3); }
    void setCount(int v) { writeValueInteger("count", v); }
    uint ucount() { return readValueUInteger("ucount", 4); }
    void setUcount(uint v) { writeValueUInteger("ucount", v); }
    double ratio() { return readValueFloat("ratio", 0.5); }
    void setRatio(double v) { writeValueFloat("ratio", v); }
    QColor color() { return readValueColor("color", Qt::red); }
    void setColor(const QColor& v) { writeValueColor("color", v); }
    QDate day() { return readValueDate("day", QDate()); }
    void setDay(const QDate& v) { writeValueDate("day", v); }
    QDateTime stamp() { return readValueDateTime("stamp", QDateTime()); }
    void setStamp(const QDateTime& v) { writeValueDateTime("stamp", v); }
    QVariant any() { return readValueVariant("any", QVariant()); }
    void setAny(const QVariant& v) { writeValueVariant("any", v); }
    // Vectors reach JSON in their text form.
    QString position() { return readValueVector("position", {}).toStringXYZ(); }
    void setPosition(const QString& v)
    {
        ZqVector3d<double> p;
        p.parseString(v);
        writeValueVector("position", p);
    }
    QByteArray mode() { return readValueByteArray("mode", "none"); }
    void setMode(const QByteArray& v) { writeValueByteArray("mode", v); }
    QStringList items() { return readValueStringList("items", {}); }
    void setItems(const QStringList& v) { writeValueStringList("items", v); }
    QVariantMap table() { return readValueMap("table"); }
    void setTable(const QVariantMap& v) { writeValueMap("table", v); }
    QVariantMap typed() { return readValueMapBin("typed"); }
    void setTyped(const QVariantMap& v) { writeValueMapBin("typed", v); }
    ChildNode* child() { return m_child; }

private:
    ChildNode* m_child = nullptr;
};

class TestConfigNode : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("stored"); // the element text, or the XML for repeated values
        QTest::addColumn<QVariant>("readBack");

        const QVariant vec = QVariant::fromValue(ZqVector3d<double>(0, 90.5, -1e6));
        QTest::newRow("string") << "string" << QVariant("a <b> & ü") << "a <b> & ü" << QVariant("a <b> & ü");
        QTest::newRow("string empty") << "string" << QVariant("") << "" << QVariant("default");
        QTest::newRow("integer") << "integer" << QVariant(-3) << "-3" << QVariant(-3);
        QTest::newRow("uinteger") << "uinteger" << QVariant(4294967295u) << "4294967295"
                                  << QVariant(4294967295u);
        QTest::newRow("float") << "float" << QVariant(0.1) << "0.1" << QVariant(0.1);
        QTest::newRow("float whole") << "float" << QVariant(2.0) << "2" << QVariant(2.0);
        QTest::newRow("float lossy") << "float" << QVariant(1234567.8) << "1.23457e+06" << QVariant(1234570.0);
        QTest::newRow("float small") << "float" << QVariant(1.5e-5) << "1.5e-05" << QVariant(1.5e-5);
        QTest::newRow("color") << "color" << QVariant(QColor(255, 128, 0)) << "#ff8000"
                               << QVariant(QColor(255, 128, 0));
        QTest::newRow("color alpha") << "color" << QVariant(QColor(255, 128, 0, 128)) << "#ff8000,128"
                                     << QVariant(QColor(255, 128, 0, 128));
        QTest::newRow("color invalid") << "color" << QVariant(QColor()) << "none" << QVariant(QColor());
        QTest::newRow("date") << "date" << QVariant(QDate(2024, 3, 1)) << "2024-03-01"
                              << QVariant(QDate(2024, 3, 1));
        QTest::newRow("date invalid") << "date" << QVariant(QDate()) << "" << QVariant(QDate(1999, 1, 1));
        QTest::newRow("datetime utc") << "datetime" << QVariant(QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9), Qt::UTC))
                                      << "2024-03-01T14:05:09Z"
                                      << QVariant(QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9), Qt::UTC));
        const QDateTime offset(QDate(2024, 3, 1), QTime(14, 5, 9), Qt::OffsetFromUTC, -5 * 3600);
        QTest::newRow("datetime offset") << "datetime" << QVariant(offset) << "2024-03-01T14:05:09-05:00"
                                         << QVariant(offset);
        const QDateTime local(QDate(2024, 3, 1), QTime(14, 5, 9));
        QTest::newRow("datetime local") << "datetime" << QVariant(local) << "2024-03-01T14:05:09" << QVariant(local);
        QTest::newRow("variant") << "variant" << QVariant(42) << "42" << QVariant("42");
        QTest::newRow("vector") << "vector" << vec << "(0,90.5,-1e+06)" << vec;
        QTest::newRow("bytearray") << "bytearray" << QVariant(QByteArray("listcombobox")) << "listcombobox"
                                   << QVariant(QByteArray("listcombobox"));
        QTest::newRow("stringlist") << "stringlist" << QVariant(QStringList{"a", "", "b"})
                                    << "<k>a</k><k></k><k>b</k>" << QVariant(QStringList{"a", "", "b"});
        QTest::newRow("stringlist empty") << "stringlist" << QVariant(QStringList{}) << ""
                                          << QVariant(QStringList{"default"});
        QTest::newRow("map") << "map" << QVariant(QVariantMap{{"b", 2}, {"a", "x"}})
                             << "<k><value id=\"a\">x</value><value id=\"b\">2</value></k>"
                             << QVariant(QVariantMap{{"a", "x"}, {"b", "2"}});
        QTest::newRow("map empty") << "map" << QVariant(QVariantMap{}) << "<k/>" << QVariant(QVariantMap{});
        const QVariantMap typed{{"n", 5}, {"p", QPoint(1, 2)}, {"d", QDate(2020, 2, 29)}, {"s", "x"}};
        QByteArray data;
        {
            QDataStream s(&data, QIODevice::WriteOnly);
            s << QVariant(QDate(2020, 2, 29));
        }
        QTest::newRow("mapbin") << "mapbin" << QVariant(typed)
                                << QString("<value id=\"d\">%1</value>").arg(QString::fromLatin1(data.toBase64()))
                                << QVariant(typed);
    }

    // Write through the typed writer, check the stored text, save and parse the
    // document again and read it back through the typed reader.
    void roundTrip()
    {
        QFETCH(QString, type);
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        QFETCH(QVariant, readBack);

        QDomDocument doc;
        VISTREL_PARSE_XML(root, doc, "<root><other>keep</other></root>");
        {
            ZqConfigNode n(root);
            writeAndRead(n, type, "k", value, true);
        }
        const QString xml = doc.toString(-1);
        const bool repeated = type.startsWith("map") || type == "stringlist";
        if (repeated) {
            QVERIFY2(xml.contains(stored), qPrintable(xml));
        } else {
            const QDomElement e = root.firstChildElement("k");
            if (stored.isEmpty())
                QVERIFY2(e.isNull(), qPrintable(xml)); // an empty text on a new key writes nothing
            else
                QCOMPARE(e.text(), stored);
        }
        QVERIFY(xml.contains("<other>keep</other>"));

        QDomDocument again;
        VISTREL_PARSE_XML(rereadRoot, again, xml);
        ZqConfigNode reread(rereadRoot);
        QCOMPARE(writeAndRead(reread, type, "k", QVariant(), false), readBack);
    }

    void detachedRoundTrip_data() { roundTrip_data(); }

    // A detached node keeps the same text forms in memory.
    void detachedRoundTrip()
    {
        QFETCH(QString, type);
        QFETCH(QVariant, value);
        QFETCH(QVariant, readBack);
        ZqConfigNode n;
        QVERIFY(n.isDetached());
        QVERIFY(n.findAddNode("x").isNull());
        const QVariant got = writeAndRead(n, type, "k", value, true);
        if (type == "string" && value.toString().isEmpty())
            QCOMPARE(got, QVariant("")); // the map holds the empty text, unlike the XML
        else if (type == "stringlist" && value.toStringList().isEmpty())
            QCOMPARE(got, QVariant(QStringList()));
        else if (type == "date" && !value.toDate().isValid())
            QCOMPARE(got, QVariant(QDate(1999, 1, 1)));
        else if (type == "map" || type == "mapbin")
            QCOMPARE(got, value); // the in-memory map keeps the types
        else
            QCOMPARE(got, readBack);
        QCOMPARE(writeAndRead(n, type, "never", QVariant(), false),
                 writeAndRead(n, type, "never", QVariant(), false));
    }

    void readMalformed_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QVariant>("expected");

        const QVariant defVec = QVariant::fromValue(ZqVector3d<double>(7, 7, 7));
        QTest::newRow("integer junk") << "integer" << "<k>abc</k>" << QVariant(0);
        QTest::newRow("integer empty") << "integer" << "<k/>" << QVariant(77);
        QTest::newRow("integer missing") << "integer" << "" << QVariant(77);
        QTest::newRow("integer overflow") << "integer" << "<k>3000000000</k>" << QVariant(0);
        QTest::newRow("integer grouped") << "integer" << "<k>1,000</k>" << QVariant(0);
        QTest::newRow("integer blanks") << "integer" << "<k>\n  5\n</k>" << QVariant(5);
        QTest::newRow("float comma") << "float" << "<k>1,5</k>" << QVariant(0.0);
        QTest::newRow("uinteger overflow") << "uinteger" << "<k>4294967296</k>" << QVariant(0u);
        QTest::newRow("uinteger negative") << "uinteger" << "<k>-1</k>" << QVariant(0u);
        QTest::newRow("float junk") << "float" << "<k>abc</k>" << QVariant(0.0);
        QTest::newRow("float empty") << "float" << "<k></k>" << QVariant(77.0);
        QTest::newRow("string empty element") << "string" << "<k/>" << QVariant("");
        QTest::newRow("string missing") << "string" << "<K>x</K>" << QVariant("default");
        QTest::newRow("bytearray empty") << "bytearray" << "<k/>" << QVariant(QByteArray(""));
        QTest::newRow("color alpha clamped") << "color" << "<k>#ff8000,300</k>" << QVariant(QColor(255, 128, 0));
        QTest::newRow("color alpha junk") << "color" << "<k>#ff8000,x</k>" << QVariant(QColor(255, 128, 0, 0));
        QTest::newRow("color name") << "color" << "<k>transparent</k>" << QVariant(QColor(Qt::transparent));
        QTest::newRow("color argb") << "color" << "<k>#80ff8000</k>" << QVariant(QColor(255, 128, 0, 128));
        QTest::newRow("color junk") << "color" << "<k>nocolour,12</k>" << QVariant(QColor());
        QTest::newRow("color None") << "color" << "<k>None</k>" << QVariant(QColor());
        QTest::newRow("date junk") << "date" << "<k>2024-13-45</k>" << QVariant(QDate());
        QTest::newRow("datetime junk") << "datetime" << "<k>yesterday</k>" << QVariant(QDateTime());
        QTest::newRow("vector blanks") << "vector" << "<k> ( 1, 2 ,3 ) </k>"
                                       << QVariant::fromValue(ZqVector3d<double>(1, 2, 3));
        QTest::newRow("vector two") << "vector" << "<k>(1,2)</k>" << defVec;
        QTest::newRow("vector no brackets") << "vector" << "<k>1,2,3</k>" << defVec;
        QTest::newRow("vector junk") << "vector" << "<k>(1,x,3)</k>" << defVec;
        QTest::newRow("vector bracket") << "vector" << "<k>(</k>" << defVec;
        QTest::newRow("map union") << "map"
                                   << "<k><value id='a'>1</value></k><x/>"
                                      "<k><value id='a'>2</value><value id='b'>3</value><value>skip</value>"
                                      "<value id=''>skip</value></k>"
                                   << QVariant(QVariantMap{{"a", "2"}, {"b", "3"}});
        QTest::newRow("mapbin junk") << "mapbin" << "<k><value id='a'>!!notbase64</value><value id='b'></value></k>"
                                     << QVariant(QVariantMap{{"a", QVariant()}, {"b", QVariant()}});
        QTest::newRow("stringlist nested ignored") << "stringlist" << "<k>a</k><x><k>b</k></x><k>c</k>"
                                                   << QVariant(QStringList{"a", "c"});
    }

    // Bad or missing data gives the documented fallback, never a crash.
    void readMalformed()
    {
        QFETCH(QString, type);
        QFETCH(QString, xml);
        QFETCH(QVariant, expected);
        QDomDocument doc;
        VISTREL_PARSE_XML(nRoot, doc, "<root>" + xml + "</root>");
        ZqConfigNode n(nRoot);
        const QVariant got = writeAndRead(n, type, "k", QVariant(), false);
        if (type == "mapbin")
            QCOMPARE(got.toMap().keys(), expected.toMap().keys());
        else
            QCOMPARE(got, expected);
    }

    void malformedDocumentGivesDefaults()
    {
        // Callers wrap the root of a document that failed to parse: a null element.
        QDomDocument doc;
        QVERIFY(!doc.setContent(QString("<root><k>1</k")));
        ZqConfigNode n(QDomDocument().documentElement());
        QVERIFY(n.isDetached());
        QCOMPARE(n.readValueInteger("k", 9), 9);
        n.writeValueInteger("k", 4);
        QCOMPARE(n.readValueInteger("k", 9), 4);
        QCOMPARE(n.asString(), QString());
    }

    void writeStringIntoExistingElements()
    {
        QDomDocument doc;
        VISTREL_PARSE_XML(root, doc, "<root><a>old</a><b/><c><d>x</d></c><a>second</a></root>");
        ZqConfigNode n(root);
        n.writeValueString("a", "");
        n.writeValueString("b", "new");
        n.writeValueString("c", "ignored");
        n.writeValueString("missing", "");
        QCOMPARE(doc.toString(-1), QString("<root><a></a><b>new</b><c><d>x</d></c><a>second</a></root>"));
        QCOMPARE(n.readValueString("a", "default"), QString());
        QCOMPARE(n.readValueString("missing", "default"), QString("default"));
        QCOMPARE(n.value(QString("b")), QString("new"));
        QCOMPARE(n.value(QByteArray("c")), QString("x"));
    }

    void repeatedValuesMoveToTheEnd()
    {
        QDomDocument doc;
        VISTREL_PARSE_XML(root, doc, "<root><k>1</k><x/><k>2</k><k>3</k><y/></root>");
        ZqConfigNode n(root);
        n.writeValueStringList("k", {"a", "b"});
        QCOMPARE(doc.toString(-1), QString("<root><x/><y/><k>a</k><k>b</k></root>"));
        n.writeValueMap("k", {{"z", 1}});
        QCOMPARE(doc.toString(-1), QString("<root><x/><y/><k><value id=\"z\">1</value></k></root>"));
    }

    void cloneIsIndependent()
    {
        QDomDocument doc;
        VISTREL_PARSE_XML(root, doc, "<root><a>1</a></root>");
        AllTypesNode n(root);
        n.writeValueString("b", "2");
        std::unique_ptr<AllTypesNode> copy(n.clone<AllTypesNode>());
        copy->writeValueString("a", "changed");
        QCOMPARE(n.readValueString("a", ""), QString("1"));
        QCOMPARE(copy->readValueString("b", ""), QString("2"));
        QVERIFY(copy->domNode().ownerDocument() != doc);
        QCOMPARE(copy->asString(), QString("  <root>\n    <a>changed</a>\n    <child/>\n    <b>2</b>\n  </root>\n"));

        ZqConfigNode detached;
        detached.writeValueInteger("n", 5);
        std::unique_ptr<ZqConfigNode> detachedCopy(detached.clone<ZqConfigNode>());
        QVERIFY(detachedCopy->isDetached());
        QCOMPARE(detachedCopy->readValueInteger("n", 0), 5);
    }

    void findAddNode()
    {
        QDomDocument doc;
        VISTREL_PARSE_XML(root, doc, "<root><a>1</a></root>");
        ZqConfigNode n(root);
        QCOMPARE(n.findAddNode("a").toElement().text(), QString("1"));
        QVERIFY(n.findAddNode("b").isElement());
        QVERIFY(n.findAddNode("b") == root.lastChild());
        QCOMPARE(root.childNodes().count(), 2);
    }

    void jsonRoundTrip_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QJsonValue>("json");

        QTest::newRow("string") << "text" << QVariant("hello") << QJsonValue("hello");
        QTest::newRow("integer") << "count" << QVariant(-12) << QJsonValue(-12);
        QTest::newRow("unsigned") << "ucount" << QVariant(4000000000u) << QJsonValue(4000000000.0);
        QTest::newRow("float") << "ratio" << QVariant(0.25) << QJsonValue(0.25);
        QTest::newRow("colour") << "color" << QVariant(QColor(255, 128, 0, 128)) << QJsonValue("#80ff8000");
        QTest::newRow("date") << "day" << QVariant(QDate(2024, 3, 1)) << QJsonValue("2024-03-01");
        QTest::newRow("datetime")
            << "stamp" << QVariant(QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9), Qt::UTC))
            << QJsonValue("2024-03-01T14:05:09.000Z");
        QTest::newRow("variant") << "any" << QVariant("v") << QJsonValue("v");
        QTest::newRow("vector") << "position" << QVariant("(1,2.5,-3)") << QJsonValue("(1,2.5,-3)");
        QTest::newRow("bytearray") << "mode" << QVariant(QByteArray("minmaxslider")) << QJsonValue("minmaxslider");
        QTest::newRow("stringlist") << "items" << QVariant(QStringList{"a", "b"}) << QJsonValue(QJsonArray{"a", "b"});
        QTest::newRow("map") << "table" << QVariant(QVariantMap{{"a", "1"}}) << QJsonValue(QJsonObject{{"a", "1"}});
        QTest::newRow("mapbin") << "typed" << QVariant(QVariantMap{{"a", "x"}}) << QJsonValue(QJsonObject{{"a", "x"}});
    }

    // A property set on one node travels through JSON into a fresh node and
    // lands in its XML with the same text.
    void jsonRoundTrip()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(QJsonValue, json);

        QDomDocument doc;
        VISTREL_PARSE_XML(aRoot, doc, "<root/>");
        AllTypesNode a(aRoot);
        QVERIFY(a.setProperty(property.toLatin1(), value));
        const QJsonObject object = a.toJson();
        QCOMPARE(object.value(property), json);
        QVERIFY(!object.contains("objectName"));

        QDomDocument doc2;
        VISTREL_PARSE_XML(bRoot, doc2, "<root/>");
        AllTypesNode b(bRoot);
        b.fromJson(object);
        QCOMPARE(b.property(property.toLatin1()), a.property(property.toLatin1()));
        const QString key = property.toLatin1();
        QCOMPARE(b.readValueStringList(key.toLatin1(), {}), a.readValueStringList(key.toLatin1(), {}));
    }

    void jsonChildNodesAndCompleteImport()
    {
        QDomDocument doc;
        VISTREL_PARSE_XML(aRoot, doc, "<root/>");
        AllTypesNode a(aRoot);
        a.child()->setLabel("inner");
        a.setText("x");
        a.setCount(5);
        const QJsonObject json = a.toJson();
        QCOMPARE(json.value("child").toObject().value("label").toString(), QString("inner"));

        QDomDocument doc2;
        VISTREL_PARSE_XML(bRoot, doc2, "<root/>");
        AllTypesNode b(bRoot);
        b.fromJson(json);
        QCOMPARE(b.child()->label(), QString("inner"));
        QCOMPARE(doc2.documentElement().firstChildElement("child").text(), QString("inner"));

        // An empty object writes every property's type default.
        b.fromJson(QJsonObject());
        QCOMPARE(b.text(), QString());
        QCOMPARE(b.count(), 0);
        QCOMPARE(b.child()->label(), QString());
        // A value that cannot be converted leaves the property alone.
        b.setCount(8);
        QJsonObject wrong = b.toJson();
        wrong.insert("count", QJsonArray{1, 2});
        b.fromJson(wrong);
        QCOMPARE(b.count(), 8);
    }

    void packAndUnpack()
    {
        QJsonObject json{{"level", 1}, {"levelCount", 2}, {"other", 3}};
        ZqConfigNode::packJsonObject(json, "level", "_");
        QCOMPARE(json, (QJsonObject{{"other", 3}, {"level", QJsonObject{{"_", 1}, {"count", 2}}}}));
        ZqConfigNode::unpackJsonObject(json, "level", "_");
        QCOMPARE(json, (QJsonObject{{"level", 1}, {"levelCount", 2}, {"other", 3}}));

        QJsonObject preview{{"preview", "a"}, {"previewSize", 2}};
        ZqConfigNode::packJsonObject(preview, "preview", "mode");
        QCOMPARE(preview, (QJsonObject{{"preview", QJsonObject{{"mode", "a"}, {"size", 2}}}}));

        QJsonObject none{{"x", 1}};
        ZqConfigNode::packJsonObject(none, "level", "all");
        QCOMPARE(none, (QJsonObject{{"x", 1}, {"level", QJsonObject{}}}));

        QJsonObject r{{"a", 1}, {"b", 2}};
        ZqConfigNode::renameKey(r, "a", "c");
        QCOMPARE(r, (QJsonObject{{"b", 2}, {"c", 1}}));
        ZqConfigNode::renameKey(r, "absent", "b");
        QCOMPARE(r, (QJsonObject{{"c", 1}}));
    }

    void metaTypeRegistered()
    {
        QCOMPARE(QMetaType::fromName("ZqConfigNode*"), QMetaType::fromType<ZqConfigNode*>());
        ZqConfigNode n;
        n.writeValueString("k", "v");
        QString result;
        QVERIFY(QMetaObject::invokeMethod(&n, "value", Q_RETURN_ARG(QString, result), Q_ARG(QString, "k")));
        QCOMPARE(result, QString("v"));
    }
};

VISTREL_TEST_MAIN(TestConfigNode)
#include "tst_zqconfignode.moc"
