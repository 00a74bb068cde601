#include "commandlinetools.h"

#include "config/output/vsrconfigpanoramaoutput.h"
#include "config/output/vsrconfigpanoramaoutputhtml.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "config/output/vsrconfigpanoramaoutputitem.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqpanoinput.h"
#include "panoramaexport/zqpanoramaexport.h"
#include "panoramanode/zqpanoramanode.h"
#include "zqapplication/zqconsolemessage.h"
#include "zqpanoprojectcontroller/zqpanoprojectcontroller.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

namespace {

void printError(const QString& text)
{
    zqConsoleMessage(QString(), text);
}

// Loads the project; a missing, damaged or node-less file is an error line.
bool loadProject(const QSharedPointer<VsrPanoramaProject>& project, const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        printError(QCoreApplication::translate("Main", "Project file '%1' not found.").arg(path));
        return false;
    }
    if (!project->load(path, ZqProgressPtr(), QString()) || !project->masterNode()) {
        printError(QCoreApplication::translate("Main", "Project file '%1' cannot be loaded.").arg(path));
        return false;
    }
    return true;
}

bool guiCursor()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// The progress object an output run reports to: it keeps every message the run reports
// and takes its cancel state from the caller's progress object, when there is one.
class CollectingProgress : public ZqProgress
{
public:
    explicit CollectingProgress(QSharedPointer<ZqProgress> outer) : outer(std::move(outer)) {}
    void reportError(const QString& message) override
    {
        messages << message;
        ZqProgress::reportError(message);
    }
    bool canceled() const override { return (outer && outer->canceled()) || ZqProgress::canceled(); }

    QStringList messages;

private:
    QSharedPointer<ZqProgress> outer;
};

} // namespace

QString tourProjectFilename(const QStringList& inputs)
{
    if (inputs.isEmpty())
        return QString();
    const QFileInfo first(inputs.first());
    if (inputs.size() == 1)
        return first.absolutePath() + QLatin1Char('/') + first.completeBaseName() + QStringLiteral(".vsrt");
    const QString folder = first.absolutePath() + QLatin1Char('/');
    QString name = folder + QStringLiteral("tour.vsrt");
    for (int i = 1; QFileInfo::exists(name); ++i)
        name = folder + QStringLiteral("tour_%1.vsrt").arg(i);
    return name;
}

// Runs one output item of any kind; the messages of the run go to errors.
int runOutputItem(QSharedPointer<VsrPanoramaProject> project, VsrConfigPanoramaOutputItem* item, bool noGui,
                  QSharedPointer<ZqProgress> exportProgress, QStringList* errors)
{
    ZqPanoramaExport run(project, item);
    run.noGui = noGui || !qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const auto progress = QSharedPointer<CollectingProgress>::create(exportProgress);
    const int result = run.exportFile(progress);
    if (errors)
        *errors += progress->messages;
    return result;
}

int exportExitCode(int result)
{
    if (result == 0)
        return 0;
    return result == ExportResultCanceled ? 2 : 1;
}

int exportAll(QString path, QSharedPointer<ZqProgress> progress, QStringList inputs, int flags,
              QSharedPointer<ZqProgress> exportProgress)
{
    ZqPanoProjectController controller;
    const QSharedPointer<VsrPanoramaProject> project = controller.project();
    if (!loadProject(project, path))
        return ExportResultProjectFailed;

    QList<ZqPanoramaNodeSPtr> newNodes;
    if (inputs.size() == 1) {
        ZqPanoramaNodeSPtr node = project->node(0);
        if (!node) {
            node = project->addNode(QString(), false);
            const auto groups = ZqPanoramaNode::JsonExportFlags(ZqPanoramaNode::ExportView | ZqPanoramaNode::ExportInput);
            node->fromJson(project->masterNode()->toJson(groups), false);
            if (node->input()->inputType == InputTypeUnknown)
                node->input()->inputType = InputTypeAuto;
        }
        project->setProjectFilename(tourProjectFilename(inputs));
        node->input()->inputFile->rawName = project->getRelativeFilename(inputs.first());
        project->setStartNode(node);
        project->setCurrentNode(node);
        newNodes << node;
    } else if (!inputs.isEmpty()) {
        project->setProjectFilename(tourProjectFilename(inputs));
        InputType type = project->masterNode()->input()->inputType;
        if (type == InputTypeUnknown)
            type = InputTypeAuto;
        for (const QString& input : inputs) {
            ZqPanoramaNodeSPtr node = project->addNode(QString(), false);
            node->input()->inputFile->rawName = project->getRelativeFilename(input);
            node->input()->inputType = type;
            newNodes << node;
        }
    }

    const bool imagesLoaded = project->loadImages(progress);
    if (imagesLoaded) {
        for (const ZqPanoramaNodeSPtr& node : project->allNodes()) {
            if (!newNodes.contains(node))
                continue;
            node->readImageMetaData();
            node->expandUserdata();
        }
        project->waitForImagesLoaded(progress);
    } else {
        printError(QCoreApplication::translate("Main", "The images of '%1' cannot be loaded.").arg(path));
    }
    if (flags & ExportAutoLink) {
        controller.slotLinkNodesSpanningTree();
        project->writePanoramaElements();
    }
    if ((flags & ExportCreateProjectFile) && imagesLoaded) {
        if (!project->saveJsonAs(project->projectFilename()))
            printError(QCoreApplication::translate("Main", "The project file '%1' cannot be written.")
                           .arg(project->projectFilename()));
    }
    if (!imagesLoaded)
        return ExportResultImagesFailed;

    VsrConfigPanoramaOutput* outputs = project->output();
    const QList<VsrConfigPanoramaOutputItem*> items = outputs ? outputs->outputs : QList<VsrConfigPanoramaOutputItem*>();
    if (progress) {
        if (guiCursor())
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        progress->start();
        progress->setMaximum(int(items.size()));
    }
    int result = 0;
    for (int i = 0; i < items.size(); ++i) {
        VsrConfigPanoramaOutputItem* item = items.at(i);
        if (progress) {
            progress->setValue(i);
            if (progress->canceled()) {
                result = ExportResultCanceled;
                break;
            }
        }
        if (item->filename().isEmpty())
            continue;
        if (progress)
            progress->setLabel(QCoreApplication::translate("Main", "Exporting %1")
                                   .arg(QFileInfo(project->expandFilename(item->filename(), true)).fileName()));
        QCoreApplication::processEvents();
        QStringList errors;
        const int itemResult = runOutputItem(project, item, flags & ExportNoGui, exportProgress, &errors);
        for (const QString& error : errors)
            printError(error);
        if (itemResult != 0 && errors.isEmpty())
            printError(QCoreApplication::translate("Main", "Output '%1' failed (%2).").arg(item->filename()).arg(itemResult));
        if (result == 0)
            result = itemResult;
    }
    if (progress) {
        if (progress->canceled())
            result = ExportResultCanceled;
        if (guiCursor())
            QGuiApplication::restoreOverrideCursor();
        progress->stop();
    }
    return result;
}

int exportListOutputs(QString projectFile)
{
    ZqPanoProjectController controller;
    const QSharedPointer<VsrPanoramaProject> project = controller.project();
    if (!loadProject(project, projectFile))
        return ExportResultProjectFailed;
    QTextStream out(stdout);
    if (VsrConfigPanoramaOutput* outputs = project->output()) {
        for (VsrConfigPanoramaOutputItem* item : outputs->outputs) {
            const QString name = item->filename();
            VsrConfigPanoramaOutputHtml* html = item->html();
            if (html && html->readValueInteger("enabled", 1) != 0)
                out << name.left(name.lastIndexOf(QLatin1Char('/')) + 1) << html->filename() << '\n';
            else
                out << name << '\n';
        }
    }
    out.flush();
    return 0;
}
