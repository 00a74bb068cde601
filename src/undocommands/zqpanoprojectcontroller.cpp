#include "zqpanoprojectcontroller.h"

#include "projectsettingsundocommands.h"

#include "datamodel/zqprojectsettings.h"

ZqPanoProjectController::ZqPanoProjectController(QSharedPointer<VsrPanoramaProject> project, QObject* parent)
    : QObject(parent), project_(project)
{
}

void ZqPanoProjectController::slotModifyProjectSettings(const ZqProjectSettings& settings)
{
    auto* command = new ModifyProjectSettingsUndoCommand(project_, new ZqProjectSettings(settings));
    command->setText(tr("Modify Project Settings"));
    stack.push(command);
}
