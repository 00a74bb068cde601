#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWeakPointer>

#include "zqprogress.h"

class HtmlTemplateDocument;
class ZqConfigNode;
class ZqProject;

// Writes the pages of an output from its HTML template after the run: the
// page and the files the template registered, or one ZIP archive (a packaged
// tour). Nothing is written outside the page's folder; every failure is a
// line of errors() and makes the result non-zero.
class ZqExport : public QObject
{
    Q_OBJECT
public:
    explicit ZqExport(QSharedPointer<ZqProject> project);
    ~ZqExport() override;

    virtual ZqConfigNode* getOutputConfig() = 0;
    // 0 when the pages were written; 1 when something failed (see errors()).
    virtual int exportHtmlFile(const QString& kind, QVariantMap values, QSharedPointer<ZqProgress> progress);
    virtual QString getHtmlTemplateFile() = 0;
    virtual QString getHtmlFile() = 0;
    virtual void appendToFileList(const QString& file) = 0;
    virtual void addTemplateValues(QVariantMap& values) = 0;

    const QStringList& errors() const { return errorList; }

    QString packageFilename;

protected:
    void addError(const QString& message);

private:
    void writePage(HtmlTemplateDocument* document, const QString& templateFolder);
    void writePackage(HtmlTemplateDocument* document, const QString& templateFolder,
                      QSharedPointer<ZqProgress> progress);

    QWeakPointer<ZqProject> project;
    QStringList errorList;
};
