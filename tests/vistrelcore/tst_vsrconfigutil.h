#pragma once
// Fixtures shared by the configuration node tests.

#include <QDomDocument>
#include <QStringList>
#include <QtGlobal>

namespace VsrConfigTest {

inline QDomElement parse(QDomDocument& doc, const QString& xml)
{
    if (!doc.setContent(xml))
        qFatal("bad fixture XML");
    return doc.documentElement();
}

inline QStringList childTags(const QDomNode& node)
{
    QStringList tags;
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        tags << e.tagName();
    return tags;
}

} // namespace VsrConfigTest
