#include "vistreltest.h"
#include "xmlfixture.h"

#include "zqconfigcustompropsvalues.h"
#include "zqconfigproject.h"

#include <QDomDocument>

namespace {

QString compact(const QDomNode& n)
{
    QString s;
    QTextStream ts(&s);
    n.save(ts, -1);
    return s;
}

} // namespace

class TestCustomProperty : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initVariableConfigMaps(); }

    void valuesContainer()
    {
        QDomDocument doc;
        VISTREL_PARSE_XML(root, doc, "<userdata><title>t</title>"
                                     "<custompropvalue><variablename>a</variablename><propvalue>1</propvalue></custompropvalue>"
                                     "<other><custompropvalue/></other>"
                                     "<custompropvalue><variablename>b</variablename></custompropvalue></userdata>");
        ZqConfigCustomPropsValues values(root);
        QCOMPARE(values.customPropValues().size(), 2);
        QCOMPARE(values.findCustomPropValue("a")->propValue(), QString("1"));
        QVERIFY(!values.findCustomPropValue("A"));

        ZqConfigCustomPropValue* added = values.addNewCustomPropValue();
        added->setVariableName("c");
        added->setPropValue("3");
        QCOMPARE(values.findCustomPropValue("c"), added);
        QCOMPARE(compact(root.lastChild()),
                 QString("<custompropvalue><variablename>c</variablename><propvalue>3</propvalue></custompropvalue>"));

        values.removeCustomPropValue(values.findCustomPropValue("a"));
        QCOMPARE(values.customPropValues().size(), 2);
        QVERIFY(!values.findCustomPropValue("a"));

        // A value of another container is neither taken out of its XML nor deleted.
        QDomDocument otherDoc;
        VISTREL_PARSE_XML(otherRoot, otherDoc, "<customprops><custompropvalue/></customprops>");
        ZqConfigCustomPropsValues other(otherRoot);
        values.removeCustomPropValue(other.customPropValues().first());
        QCOMPARE(other.customPropValues().size(), 1);
        QCOMPARE(otherDoc.documentElement().childNodes().count(), 1);

        values.removeAllCustomPropsValues();
        QVERIFY(values.customPropValues().isEmpty());
        QCOMPARE(compact(root), QString("<userdata><title>t</title><other><custompropvalue/></other></userdata>"));
    }

    void declarationTypes_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("propertyType");
        QTest::newRow("missing") << "" << int(SkinVariableNumber) << int(SkinVariablePropertyUserdata);
        QTest::newRow("hotspot") << "<type>hotspot</type><propertytype>animation</propertytype>"
                                 << int(SkinVariableHotspot) << int(SkinVariablePropertyAnimation);
        QTest::newRow("case differs") << "<type>Hotspot</type><propertytype>None</propertytype>"
                                      << int(SkinVariableNumber) << int(SkinVariablePropertyUserdata);
        QTest::newRow("text") << "<type>text</type><propertytype>none</propertytype>" << int(SkinVariableText)
                              << int(SkinVariablePropertyNone);
    }

    void declarationTypes()
    {
        QFETCH(QString, xml);
        QFETCH(int, type);
        QFETCH(int, propertyType);
        QDomDocument doc;
        VISTREL_PARSE_XML(pRoot, doc, "<customproperty>" + xml + "</customproperty>");
        ZqConfigCustomProperty p(pRoot);
        QCOMPARE(int(p.type()), type);
        QCOMPARE(int(p.propertyType()), propertyType);
    }

    void declarationGetsMetadata()
    {
        QDomDocument doc;
        VISTREL_PARSE_XML(root, doc, "<customproperty><variablename>v</variablename></customproperty>");
        ZqConfigCustomProperty p(root);
        QCOMPARE(root.lastChild().nodeName(), QString("metadata"));
        QCOMPARE(p.metadata()->objectName(), QString("metadata"));
        QCOMPARE(p.metadata()->limits(), SkinVariableLimitsNone);

        // Over an existing metadata element nothing is added.
        ZqConfigCustomProperty again(root);
        QCOMPARE(root.elementsByTagName("metadata").count(), 1);
    }

    void addDeclaration()
    {
        QDomDocument doc;
        VISTREL_PARSE_XML(root, doc, "<project><customproperty><variablename>old</variablename></customproperty>"
                                     "<x/></project>");
        ZqConfigProject project(root);
        QCOMPARE(project.customProperties().size(), 1);

        VarMetaData meta;
        meta.limits = SkinVariableLimitsListComboBox;
        meta.minValue = 1.5;
        meta.maxValue = 1234567.0;
        meta.precision = 3;
        meta.listValues = {{"a", "Label A"}, {"b|c", "bad"}};
        ZqConfigCustomProperty* p =
            project.pAddNewCustomProperty("speed", SkinVariableHotspot, "", SkinVariablePropertyHotspot, "", meta);
        QCOMPARE(project.pFindCustomProperty("speed"), p);
        QCOMPARE(compact(root.lastChild()),
                 QString("<customproperty><metadata><limits>listcombobox</limits><minvalue>1.5</minvalue>"
                         "<maxvalue>1.23457e+06</maxvalue><precision>3</precision>"
                         "<listvalues>a|Label A</listvalues><listvalues>b|c|bad</listvalues></metadata>"
                         "<variablename>speed</variablename><type>hotspot</type>"
                         "<propertytype>hotspot</propertytype></customproperty>"));

        // Back from the XML: six digits kept, entries with a "|" of their own dropped.
        QDomDocument reread;
        VISTREL_PARSE_XML(againRoot, reread, doc.toString());
        ZqConfigProject again(againRoot);
        const VarMetaData back = again.pFindCustomProperty("speed")->metadata()->cfgToData();
        QCOMPARE(back.limits, SkinVariableLimitsListComboBox);
        QCOMPARE(back.minValue, 1.5);
        QCOMPARE(back.maxValue, 1234570.0);
        QCOMPARE(back.precision, 3);
        QCOMPARE(back.listValues, (QList<QPair<QString, QString>>{{"a", "Label A"}}));

        project.pRemoveCustomProperty(project.pFindCustomProperty("old"));
        QCOMPARE(root.firstChild().nodeName(), QString("x"));
        project.pRemoveAllCustomProperties();
        QVERIFY(project.customProperties().isEmpty());
        QCOMPARE(compact(root), QString("<project><x/></project>"));
    }

    void emptyMetadataDefaults()
    {
        QDomDocument doc;
        VISTREL_PARSE_XML(metaRoot, doc, "<metadata><limits>bogus</limits></metadata>");
        VsrConfigSkinVariableMetaData meta(metaRoot);
        const VarMetaData data = meta.cfgToData();
        QCOMPARE(data.limits, SkinVariableLimitsNone);
        QCOMPARE(data.minValue, 0.0);
        QCOMPARE(data.maxValue, 0.0);
        QCOMPARE(data.precision, 1);
        QVERIFY(data.listValues.isEmpty());
    }

    // Before the vocabulary is filled, keywords are unknown: reads fall back,
    // writes write nothing.
    void emptyTables()
    {
        const auto saved = variableTypeMap;
        variableTypeMap.clear();
        QDomDocument doc;
        VISTREL_PARSE_XML(root, doc, "<customproperty><type>text</type></customproperty>");
        ZqConfigCustomProperty p(root);
        QCOMPARE(p.type(), SkinVariableNumber);
        p.setType(SkinVariableText);
        QCOMPARE(root.firstChildElement("type").text(), QString());
        variableTypeMap = saved;
        QCOMPARE(variableTypeName.value(SkinVariableBoolean), QString("True/False"));
    }

    void numericPlaceholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::newRow("hdg") << "$(hdg)" << true;
        QTest::newRow("alt") << "$(alt)" << true;
        QTest::newRow("altf") << "$(altf)" << true;
        QTest::newRow("hap") << "$(hap)" << true;
        QTest::newRow("hat") << "$(hat)" << true;
        QTest::newRow("hD prefix") << "$(hDanything" << true;
        QTest::newRow("upper") << "$(HDG)" << false;
        QTest::newRow("blank") << "$(hdg) " << false;
        QTest::newRow("text") << "$(n)" << false;
    }

    void numericPlaceholders()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QCOMPARE(numericPlaceholder(text), numeric);
    }
};

VISTREL_TEST_MAIN(TestCustomProperty)
#include "tst_zqcustomproperty.moc"
