#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QUndoStack>

class VsrPanoramaProject;
class ZqProjectSettings;

// Makes the undoable edits of one project and pushes them on its undo stack.
// Only the edits that the property panels need so far are here.
class ZqPanoProjectController : public QObject
{
    Q_OBJECT
public:
    explicit ZqPanoProjectController(QSharedPointer<VsrPanoramaProject> project, QObject* parent = nullptr);

    QSharedPointer<VsrPanoramaProject> project() const { return project_; }
    QUndoStack* undoStack() { return &stack; }

public slots:
    // Replaces the project settings by `settings` (a changed copy) as one step.
    void slotModifyProjectSettings(const ZqProjectSettings& settings);

private:
    QSharedPointer<VsrPanoramaProject> project_;
    QUndoStack stack;
};
