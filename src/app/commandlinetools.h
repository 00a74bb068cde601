#pragma once

#include "zqprogress.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>

class VsrConfigPanoramaOutputItem;
class VsrPanoramaProject;

// Export option bits of the command line.
enum ExportFlag {
    ExportAskViewingParameters = 1,
    ExportAskUserdata = 2,
    ExportCreateProjectFile = 4,
    ExportNoGui = 8,
    ExportCreateTour = 16,
    ExportAutoLink = 32,
};

// Result codes of exportAll besides 0 and the output runs' own codes.
enum ExportResult {
    ExportResultCanceled = -10,
    ExportResultProjectFailed = -100,
    ExportResultImagesFailed = 1,
};

// Runs the outputs of the project file `path` (no inputs), or of a tour built
// from the input images with `path` as its template. Every error is written to
// standard error as well. Never opens a window.
int exportAll(QString path, QSharedPointer<ZqProgress> progress, QStringList inputs, int flags,
              QSharedPointer<ZqProgress> exportProgress);
// One line per output item of the project on standard output; -100 when the
// project cannot be loaded.
int exportListOutputs(QString projectFile);
// Exit code of a run: 0 stays 0, cancelled is 2, everything else 1.
int exportExitCode(int result);

// The project file name of a tour built from `inputs` (absolute paths).
QString tourProjectFilename(const QStringList& inputs);

// Runs one output item of the project through the output runner. The messages
// of the run are appended to `errors`; the result is the runner's (0 success).
int runOutputItem(QSharedPointer<VsrPanoramaProject> project, VsrConfigPanoramaOutputItem* item, bool noGui,
                  QSharedPointer<ZqProgress> exportProgress, QStringList* errors);
