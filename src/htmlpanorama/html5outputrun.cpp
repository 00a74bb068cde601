#include "html5outputrun.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "config/output/vsrconfigpanoramaoutputhtml.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/vsrpanoramaproject.h"
#include "htmlpanorama/zqhtmlpanorama.h"

Html5PageExport::Html5PageExport(QSharedPointer<VsrPanoramaProject> project, VsrConfigPanoramaOutputHtmlCss* output)
    : ZqExport(project), tour(project), item(output)
{
}

ZqConfigNode* Html5PageExport::getOutputConfig()
{
    return item;
}

QString Html5PageExport::getHtmlTemplateFile()
{
    return item->html() ? item->html()->htmlTemplate() : QStringLiteral("normal.zqt");
}

QString Html5PageExport::getHtmlFile()
{
    const auto project = tour.toStrongRef();
    if (!project)
        return QString();
    const QString name = project->expandVariables(item->html() ? item->html()->filename() : QString());
    if (QDir::isAbsolutePath(name))
        return name;
    const QString description = project->expandFilename(item->filename(), true);
    return QFileInfo(description).absoluteDir().absoluteFilePath(name.isEmpty() ? QStringLiteral("index.html") : name);
}

void Html5PageExport::appendToFileList(const QString& file)
{
    item->fileList().append(file, QString());
}

void Html5PageExport::addTemplateValues(QVariantMap& values)
{
    if (!item->html())
        return;
    const QVariantMap stored = item->html()->templateValues();
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
        values.insert(it.key(), it.value());
}

int runHtml5Output(QSharedPointer<VsrPanoramaProject> project, VsrConfigPanoramaOutputHtmlCss* item,
                   QSharedPointer<ZqProgress> progress, const QString& packageFile, QStringList* errors)
{
    QVariantMap variables;
    QStringList messages;
    int result = 0;
    {
        ZqHtmlPanorama run(project, item, &variables);
        result = run.createOutput(progress);
        messages = run.errors();
        for (const QString& message : messages)
            qWarning().noquote() << message;
    }
    const bool canceled = progress && progress->canceled();
    if (result == 0 && !canceled && (!item->html() || item->html()->readValueInteger("enabled", 1) != 0)) {
        Html5PageExport page(project, item);
        page.packageFilename = packageFile;
        page.exportHtmlFile(QStringLiteral("html5"), variables, progress);
        messages += page.errors();
    }
    if (errors)
        *errors = messages;
    if (canceled)
        return -1;
    if (result == 0 && !messages.isEmpty())
        return 1;
    return result;
}
