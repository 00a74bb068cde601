#pragma once

#include "zqconfignode.h"

// The page an output writes from its template, with the template's option values.
class VsrConfigPanoramaOutputHtml : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap templateValues READ templateValues WRITE setTemplateValues)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(QString filename READ filename WRITE setFilename)
    Q_PROPERTY(QString htmlTemplate READ htmlTemplate WRITE setHtmlTemplate)
public:
    explicit VsrConfigPanoramaOutputHtml(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    QVariantMap templateValues() { return readValueMap("values"); }
    void setTemplateValues(const QVariantMap& value) { writeValueMap("values", value); }
    bool enabled() { return readValueInteger("enabled", 1) != 0; }
    void setEnabled(bool value) { writeValueInteger("enabled", value ? 1 : 0); }
    QString filename() { return readValueString("filename", QStringLiteral("index.html")); }
    void setFilename(const QString& value) { writeValueString("filename", value); }
    QString htmlTemplate() { return readValueString("template", QStringLiteral("normal.zqt")); }
    void setHtmlTemplate(const QString& value) { writeValueString("template", value); }
};
