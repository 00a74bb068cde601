#pragma once
// XML fixtures of the tests that read or write configuration documents.

#include <QDomDocument>
#include <QtTest>

#include <source_location>

namespace VistrelTest {

// The root element of the fixture `xml`, parsed into `doc`. XML that does not parse
// fails the running test at the caller, as a QVERIFY there would, and gives a null element.
inline QDomElement parseXml(QDomDocument& doc, const QString& xml,
                            std::source_location at = std::source_location::current())
{
    QString error;
    int line = 0;
    int column = 0;
    const bool ok = doc.setContent(xml, &error, &line, &column);
    const QByteArray why =
        QStringLiteral("fixture XML does not parse: %1 (%2:%3)").arg(error).arg(line).arg(column).toUtf8();
    QTest::qVerify(ok, "doc.setContent(xml)", why.constData(), at.file_name(), int(at.line()));
    return ok ? doc.documentElement() : QDomElement();
}

} // namespace VistrelTest
