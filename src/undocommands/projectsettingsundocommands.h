#pragma once

#include "undoproperties.h"

#include <QSharedPointer>
#include <QUndoCommand>
#include <QWeakPointer>

#include <memory>

class VsrPanoramaProject;
class ZqPanoramaElementPinnedMedia;
class ZqProjectMapGrid;
class ZqProjectSettings;

using VsrPanoramaProjectSPtr = QSharedPointer<VsrPanoramaProject>;

// Replaces the project settings by a changed copy, which the command takes over.
class ModifyProjectSettingsUndoCommand : public QUndoCommand
{
public:
    ModifyProjectSettingsUndoCommand(VsrPanoramaProjectSPtr project, ZqProjectSettings* settings);
    ~ModifyProjectSettingsUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    void apply(const ZqProjectSettings& settings, const char* signature);

    QWeakPointer<VsrPanoramaProject> project;
    std::unique_ptr<ZqProjectSettings> newSettings;
    std::unique_ptr<ZqProjectSettings> oldSettings;
};

// The project's background sound; an element without file removes it.
// Successive volume or loop edits merge.
class ModifyProjectBgSoundUndoCommand : public QUndoCommand
{
public:
    ModifyProjectBgSoundUndoCommand(VsrPanoramaProjectSPtr project, QSharedPointer<ZqPanoramaElementPinnedMedia> sound,
                                    PanoramaElementProperty property);
    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void apply(const QSharedPointer<ZqPanoramaElementPinnedMedia>& sound);

    QWeakPointer<VsrPanoramaProject> project;
    QSharedPointer<ZqPanoramaElementPinnedMedia> newSound;
    QSharedPointer<ZqPanoramaElementPinnedMedia> oldSound;
    PanoramaElementProperty property;
};

// The map grid or the floor plan grid of the project.
class ModifyProjectMapGridUndoCommand : public QUndoCommand
{
public:
    ModifyProjectMapGridUndoCommand(VsrPanoramaProjectSPtr project, ZqProjectMapGrid* grid, bool floorplan);
    ~ModifyProjectMapGridUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    void apply(const ZqProjectMapGrid& grid, const char* signature);

    QWeakPointer<VsrPanoramaProject> project;
    bool floorplan = false;
    std::unique_ptr<ZqProjectMapGrid> newGrid;
    std::unique_ptr<ZqProjectMapGrid> oldGrid;
};
