#pragma once

#include <QDir>
#include <QSharedPointer>
#include <QString>
#include <QVariantMap>

class HtmlTemplateDocument;
class HtmlTemplateForm;
class QGridLayout;
class QJSValue;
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
    // Runs the form program into a new form (into `layout` when given); the
    // caller owns it. Throws ZqException with the failing line like eval.
    HtmlTemplateForm* createForm(QGridLayout* layout, QSharedPointer<ZqProject> project, ZqConfigNode* outputItem);
    static QDir defaultDirectory(const QString& subfolder);

    const QString& scriptProgram() const { return script; }
    const QString& formProgram() const { return form; }
    const QString& templateFileName() const { return fileName; }

    // Prepares both programs from the template text.
    void prepareSrc(const QString& text);

private:
    // The message of a failed program: its error and the program line it names.
    static QString failure(const QJSValue& error, const QString& program);

    QString script;
    QString form;
    QString fileName;
};
