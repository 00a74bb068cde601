#pragma once

#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include "zqexport/zqexport.h"
#include "zqprogress.h"

class VsrConfigPanoramaOutputHtmlCss;
class VsrPanoramaProject;

// The page export of an HTML5 output item: its template, page file and
// stored option values.
class Html5PageExport : public ZqExport
{
    Q_OBJECT
public:
    Html5PageExport(QSharedPointer<VsrPanoramaProject> project, VsrConfigPanoramaOutputHtmlCss* item);

    ZqConfigNode* getOutputConfig() override;
    QString getHtmlTemplateFile() override;
    QString getHtmlFile() override;
    void appendToFileList(const QString& file) override;
    void addTemplateValues(QVariantMap& values) override;

private:
    QWeakPointer<VsrPanoramaProject> tour;
    VsrConfigPanoramaOutputHtmlCss* item;
};

// One HTML5 output from start to end: the tour description, tiles and files,
// then the pages. Every failure of the run or of the template is a line of
// errors, also written to the log; the result is 0 only when there is none
// (-1 cancelled or no nodes, 1 project gone or something failed).
int runHtml5Output(QSharedPointer<VsrPanoramaProject> project, VsrConfigPanoramaOutputHtmlCss* item,
                   QSharedPointer<ZqProgress> progress, const QString& packageFile, QStringList* errors);
