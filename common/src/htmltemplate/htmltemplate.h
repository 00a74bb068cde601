#pragma once

#include <QDir>
#include <QSharedPointer>
#include <QString>
#include <QVariantMap>

class HtmlTemplateDocument;
class ZqConfigNode;
class ZqProject;

// An output template: literal text with <?zqs ... ?> script blocks and
// <?zqf ... ?> form blocks, turned into two programs for QJSEngine. The
// script program writes the page through the document object.
class HtmlTemplate
{
public:
    bool load(const QString& fileName);
    // Runs the script program; the caller owns the returned document. Throws
    // ZqException with the failing program line when the script fails.
    HtmlTemplateDocument* eval(const QVariantMap& values, QSharedPointer<ZqProject> project, ZqConfigNode* outputItem,
                               const QString& htmlFile);
    static QDir defaultDirectory(const QString& subfolder);

    const QString& scriptProgram() const { return script; }
    const QString& formProgram() const { return form; }
    const QString& templateFileName() const { return fileName; }

    // Prepares both programs from the template text.
    void prepareSrc(const QString& text);

private:
    QString script;
    QString form;
    QString fileName;
};
