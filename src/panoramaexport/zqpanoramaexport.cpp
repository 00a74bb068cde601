#include "panoramaexport/zqpanoramaexport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "config/output/vsrconfigpanoramaoutputanimation.h"
#include "config/output/vsrconfigpanoramaoutputhtml.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "config/output/vsrconfigpanoramaoutputthumb.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmanimations.h"
#include "htmlpanorama/zqhtmlpanorama.h"
#include "panoramaexport/zqanimationdispatch.h"
#include "panoramaexport/zqmessageboxresize.h"

ZqPanoramaExport::ZqPanoramaExport(QSharedPointer<VsrPanoramaProject> project, VsrConfigPanoramaOutputItem* outputItem)
    : ZqExport(project), projectRef(project), item(outputItem)
{
}

ZqPanoramaExport::~ZqPanoramaExport() = default;

int ZqPanoramaExport::exportFile(QSharedPointer<ZqProgress> progress)
{
    const auto project = projectRef.toStrongRef();
    if (!project)
        return ResultCanceled;
    project->assignUqNodeNames();
    if (!item)
        return ResultNoItem;
    if (qobject_cast<VsrConfigPanoramaOutputThumb*>(item))
        return exportThumbFile(progress);
    if (qobject_cast<VsrConfigPanoramaOutputHtmlCss*>(item))
        return exportHtmlCssFile(progress, nullptr);
    if (qobject_cast<VsrConfigPanoramaOutputAnimation*>(item))
        return exportAnimationFile(progress);
    return ResultNoItem;
}

int ZqPanoramaExport::exportHtmlCssFile(QSharedPointer<ZqProgress> progress, QSharedPointer<Skin> skin)
{
    const auto project = projectRef.toStrongRef();
    if (!project)
        return ResultCanceled;
    auto* htmlItem = qobject_cast<VsrConfigPanoramaOutputHtmlCss*>(item);
    if (!htmlItem)
        return ResultNotHtml;
    QVariantMap variables;
    if (progress) {
        progress->setLabel(tr("Web export"));
        progress->start();
    }
    int result = ResultOk;
    bool runErrors = false;
    {
        ZqHtmlPanorama writer(project, htmlItem, &variables);
        if (skin)
            writer.loadedSkins.append(skin);
        result = writer.createOutput(progress);
        processExportErrors(&writer);
        runErrors = !writer.errors().isEmpty();
        if (progress)
            for (const QString& message : writer.errors())
                progress->reportError(message);
    }
    if (progress && progress->canceled()) {
        result = ResultCanceled;
    } else if (result == ResultOk) {
        if (progress) {
            progress->setLabel(tr("HTML file"));
            progress->step();
            progress->closeAllSubProgress();
        }
        if (!htmlItem->html() || htmlItem->html()->enabled()) {
            result = exportHtmlFile(QStringLiteral("html5"), variables, progress);
            if (progress)
                for (const QString& message : errors())
                    progress->reportError(message);
        }
        // A tour with files missing or unwritten is no success, even with its page.
        if (result == ResultOk && runErrors)
            result = ResultRunErrors;
    }
    // A failure without a message of its own (a project without nodes) still gets one.
    if (result != ResultOk && result != ResultCanceled && !runErrors && errors().isEmpty() && progress
        && !progress->canceled())
        progress->reportError(tr("An error occurred (Error code %1)!").arg(result));
    if (progress)
        progress->stop();
    return result;
}

int ZqPanoramaExport::exportAnimationFile(QSharedPointer<ZqProgress> progress)
{
    const auto project = projectRef.toStrongRef();
    if (!project)
        return ResultCanceled;
    int result = ResultOk;
    if (auto* animationItem = qobject_cast<VsrConfigPanoramaOutputAnimation*>(item)) {
        // The lookup adds an empty sequence of that name when there is none.
        const auto sequence = project->projectAnimations()->findAnimation(animationItem->animation());
        result = renderAnimationOutput(project, sequence, animationItem, progress);
        if (result != ResultOk && progress && !progress->canceled())
            progress->reportError(tr("An error occurred (Error code %1)!").arg(result));
    }
    if (progress)
        progress->stop();
    return result;
}

void ZqPanoramaExport::processExportErrors(ZqXmlBasicPanorama* writer)
{
    const QStringList& messages = writer->errors();
    if (messages.isEmpty())
        return;
    if (noGui || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        qWarning().noquote() << messages.join('\n');
        return;
    }
    ZqMessageBoxResize box;
    box.setText(tr("%1 errors occurred during build.").arg(messages.size()));
    box.setDetailedText(messages.join('\n'));
    box.setMouseTracking(true);
    box.setSizeGripEnabled(true);
    box.exec();
}

ZqConfigNode* ZqPanoramaExport::getOutputConfig()
{
    return item;
}

QString ZqPanoramaExport::getHtmlTemplateFile()
{
    return item && item->html() ? item->html()->htmlTemplate() : QStringLiteral("normal.zqt");
}

QString ZqPanoramaExport::getHtmlFile()
{
    const auto project = projectRef.toStrongRef();
    if (!project || !item)
        return QString();
    const QString output = project->expandFilename(item->filename(), true);
    const QString page =
        project->expandVariables(item->html() ? item->html()->filename() : QStringLiteral("index.html"));
    if (!QDir::isRelativePath(page))
        return page;
    return QFileInfo(output).absoluteDir().absoluteFilePath(page);
}

void ZqPanoramaExport::appendToFileList(const QString& file)
{
    if (item)
        item->fileList().append(file, QString());
}

void ZqPanoramaExport::addTemplateValues(QVariantMap& values)
{
    if (!item || !item->html())
        return;
    const QVariantMap stored = item->html()->templateValues();
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
        values.insert(it.key(), it.value());
}
