#pragma once

#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QVariantMap>
#include <QWeakPointer>

#include "zqexport/zqexport.h"
#include "zqprogress.h"

class Skin;
class VsrConfigPanoramaOutputItem;
class VsrConfigPanoramaOutputThumb;
class VsrPanoramaProject;
class ZqPanoramaNode;
class ZqXmlBasicPanorama;

// Performs one output item of a project: an image transformation, an HTML5
// tour with its page, or a video animation. Made for one run and dropped
// after it. Every operation returns a result code: 0 success, 1 project gone
// or cancelled, any other value a failure whose message is already on the
// progress object (or in the log without one).
class ZqPanoramaExport : public ZqExport
{
    Q_OBJECT
public:
    // Result codes of the runner itself; the writer's, the transformation's and
    // the animation renderer's codes are passed on unchanged.
    enum Result {
        ResultOk = 0,
        ResultCanceled = 1,
        ResultNotHtml = 2,
        // The HTML5 run finished but collected errors (missing files, files
        // that could not be written): the output is incomplete.
        ResultRunErrors = 3,
        ResultNoItem = -1,
        ResultNoProjection = -2,
        ResultSaveFailed = -7,
        ResultNoDestination = 1001,
        ResultTooLarge = 1002,
        ResultLoadFailed = 1003,
    };

    ZqPanoramaExport(QSharedPointer<VsrPanoramaProject> project, VsrConfigPanoramaOutputItem* item);
    ~ZqPanoramaExport() override;

    int exportFile(QSharedPointer<ZqProgress> progress);
    // `skin`, when given, replaces the skin file named by the item (live update).
    int exportHtmlCssFile(QSharedPointer<ZqProgress> progress, QSharedPointer<Skin> skin);
    int exportAnimationFile(QSharedPointer<ZqProgress> progress);
    int exportThumbFile(QSharedPointer<ZqProgress> progress);
    static int exportNodeTransformation(QSharedPointer<ZqPanoramaNode> node, VsrConfigPanoramaOutputThumb* item,
                                        QSharedPointer<ZqProgress> progress);
    // Asked before a run: a warning when an image will be larger than common
    // programs open; empty when there is nothing to warn about.
    QString transformationSizeWarning();
    // Shows the writer's collected errors: a message box in the interface, one
    // log warning without one (or with noGui).
    void processExportErrors(ZqXmlBasicPanorama* writer);

    ZqConfigNode* getOutputConfig() override;
    QString getHtmlTemplateFile() override;
    QString getHtmlFile() override;
    void appendToFileList(const QString& file) override;
    void addTemplateValues(QVariantMap& values) override;

    // The command line sets it: errors go to the log, never to a dialog.
    bool noGui = false;

private:
    QWeakPointer<VsrPanoramaProject> projectRef;
    VsrConfigPanoramaOutputItem* item = nullptr;
};

// The expected size of a transformation image of the node; invalid when the
// size is only known after rendering (an automatic width).
QSize transformationOutputSize(QSharedPointer<ZqPanoramaNode> node, VsrConfigPanoramaOutputThumb* item);
