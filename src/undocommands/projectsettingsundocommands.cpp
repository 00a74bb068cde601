#include "projectsettingsundocommands.h"

#include "undolog.h"

#include "datamodel/zqprojectmapgrid.h"
#include "datamodel/zqprojectsettings.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "zqtranslations/translationstable.h"

ModifyProjectSettingsUndoCommand::ModifyProjectSettingsUndoCommand(VsrPanoramaProjectSPtr project_,
                                                                   ZqProjectSettings* settings)
    : project(project_)
    , newSettings(settings)
    , oldSettings(std::make_unique<ZqProjectSettings>(*project_->projectSettings()))
{
    undoLog("ModifyProjectSettingsUndoCommand::ModifyProjectSettingsUndoCommand(VsrPanoramaProjectSPtr, "
            "ZqProjectSettings *)");
}

ModifyProjectSettingsUndoCommand::~ModifyProjectSettingsUndoCommand() = default;

void ModifyProjectSettingsUndoCommand::redo()
{
    if (!project.toStrongRef())
        return;
    // The project's own language row shows the new language's name.
    if (newSettings->translation.language != oldSettings->translation.language)
        newSettings->translation.names.insert(TranslationsTable::projectRowKey(),
                                              TranslationsTable::getTranslationNameFromCode(
                                                  newSettings->translation.language));
    apply(*newSettings, "virtual void ModifyProjectSettingsUndoCommand::redo()");
}

void ModifyProjectSettingsUndoCommand::undo()
{
    apply(*oldSettings, "virtual void ModifyProjectSettingsUndoCommand::undo()");
}

void ModifyProjectSettingsUndoCommand::apply(const ZqProjectSettings& settings, const char* signature)
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!p)
        return;
    *p->projectSettings() = settings;
    p->setFovMode(settings.fovMode);
    if (oldSettings->useAltitude != newSettings->useAltitude)
        emit p->useAltitudeChanged();
    emit p->projectSettingsChanged();
    undoLog(signature);
}

ModifyProjectBgSoundUndoCommand::ModifyProjectBgSoundUndoCommand(VsrPanoramaProjectSPtr project_,
                                                                 QSharedPointer<ZqPanoramaElementPinnedMedia> sound,
                                                                 PanoramaElementProperty property_)
    : project(project_), newSound(sound), property(property_)
{
    const QSharedPointer<ZqPanoramaElementPinnedMedia> current = project_->getBackgroundSound();
    oldSound = current ? QSharedPointer<ZqPanoramaElementPinnedMedia>::create(*current)
                       : QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
}

void ModifyProjectBgSoundUndoCommand::redo()
{
    apply(newSound);
}

void ModifyProjectBgSoundUndoCommand::undo()
{
    apply(oldSound);
}

void ModifyProjectBgSoundUndoCommand::apply(const QSharedPointer<ZqPanoramaElementPinnedMedia>& sound)
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!p)
        return;
    if (!sound->fileName.isEmpty())
        *p->projectSettings()->getBackgroundSound() = *sound;
    else
        p->projectSettings()->deleteBackgroundSound();
    emit p->projectSettingsChanged();
}

int ModifyProjectBgSoundUndoCommand::id() const
{
    return 0x80000 + int(property);
}

bool ModifyProjectBgSoundUndoCommand::mergeWith(const QUndoCommand* other)
{
    const auto* newer = dynamic_cast<const ModifyProjectBgSoundUndoCommand*>(other);
    if (!newer || (property != PanoramaElementLevel && property != PanoramaElementLoop))
        return false;
    *newSound = *newer->newSound;
    return true;
}

ModifyProjectMapGridUndoCommand::ModifyProjectMapGridUndoCommand(VsrPanoramaProjectSPtr project_,
                                                                 ZqProjectMapGrid* grid, bool floorplan_)
    : project(project_)
    , floorplan(floorplan_)
    , newGrid(std::make_unique<ZqProjectMapGrid>(*grid))
    , oldGrid(std::make_unique<ZqProjectMapGrid>(floorplan_ ? project_->projectSettings()->floorplanGrid
                                                            : project_->projectSettings()->mapGrid))
{
    undoLog("ModifyProjectMapGridUndoCommand::ModifyProjectMapGridUndoCommand(VsrPanoramaProjectSPtr, "
            "ZqProjectMapGrid *, bool)");
}

ModifyProjectMapGridUndoCommand::~ModifyProjectMapGridUndoCommand() = default;

void ModifyProjectMapGridUndoCommand::redo()
{
    apply(*newGrid, "virtual void ModifyProjectMapGridUndoCommand::redo()");
}

void ModifyProjectMapGridUndoCommand::undo()
{
    apply(*oldGrid, "virtual void ModifyProjectMapGridUndoCommand::undo()");
}

void ModifyProjectMapGridUndoCommand::apply(const ZqProjectMapGrid& grid, const char* signature)
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!p)
        return;
    (floorplan ? p->projectSettings()->floorplanGrid : p->projectSettings()->mapGrid) = grid;
    emit p->floorplanUndoRedo();
    undoLog(signature);
}
