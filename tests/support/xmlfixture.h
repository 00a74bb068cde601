#pragma once
// XML fixtures of the tests that read or write configuration documents.

#include <QDomDocument>
#include <QtTest>

namespace VistrelTest {

// The root element of `xml` parsed into `doc`; a null element, with the parser's
// message in `error`, when it does not parse.
inline QDomElement parseXml(QDomDocument& doc, const QString& xml, QString* error)
{
    int line = 0;
    int column = 0;
    if (!doc.setContent(xml, error, &line, &column)) {
        *error += QStringLiteral(" (%1:%2)").arg(line).arg(column);
        return QDomElement();
    }
    return doc.documentElement();
}

} // namespace VistrelTest

// Declares `element` as the root element of `xml` parsed into `doc`; the test fails
// and returns when the XML does not parse.
#define VISTREL_PARSE_XML(element, doc, xml)                                               \
    QString element##Error;                                                                \
    QDomElement element = VistrelTest::parseXml(doc, xml, &element##Error);                \
    QVERIFY2(!element.isNull(), qPrintable("XML does not parse: " + element##Error))
