#include "tagundocommands.h"

#include "datamodel/zqprojectsettings.h"
#include "panoramaproject/vsrpanoramaproject.h"

TagRecordUndoCommand::TagRecordUndoCommand(VsrPanoramaProjectSPtr project_, QString tag_)
    : project(project_), tag(tag_)
{
    if (const auto data = project_->projectSettings()->tagData().value(tag))
        previous = QSharedPointer<ZqProjectTagData>::create(*data);
}

TagRecordUndoCommand::~TagRecordUndoCommand() = default;

void TagRecordUndoCommand::undo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!p)
        return;
    ZqProjectSettings* settings = p->projectSettings();
    const auto live = settings->tagData().value(tag);
    const ZqProjectTagData current = live ? *live : ZqProjectTagData();
    const ZqProjectTagData restored = previous ? *previous : ZqProjectTagData();
    if (previous)
        *settings->getTagData(tag) = restored;
    else
        settings->removeTagData(tag);
    if (current.muted != restored.muted)
        emit p->mutedTagsChanged();
    if (current.color != restored.color || current.symbol != restored.symbol)
        emit p->tagColorsChanged();
}

AssignTagColorUndoCommand::AssignTagColorUndoCommand(VsrPanoramaProjectSPtr project_, QString tag_, QString color)
    : TagRecordUndoCommand(project_, tag_), newColor(color)
{
}

void AssignTagColorUndoCommand::redo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!p)
        return;
    p->projectSettings()->getTagData(tag)->color = newColor;
    emit p->tagColorsChanged();
}

AssignTagSymbolUndoCommand::AssignTagSymbolUndoCommand(VsrPanoramaProjectSPtr project_, QString tag_, QString symbol,
                                                       QString symbolColor)
    : TagRecordUndoCommand(project_, tag_), newSymbol(symbol), newSymbolColor(symbolColor)
{
}

void AssignTagSymbolUndoCommand::redo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!p)
        return;
    const bool none = newSymbol.isEmpty() && newSymbolColor.isEmpty();
    p->projectSettings()->getTagData(tag)->symbol = none ? QString() : newSymbol + QLatin1Char('|') + newSymbolColor;
    emit p->tagColorsChanged();
}

MuteTagUndoCommand::MuteTagUndoCommand(VsrPanoramaProjectSPtr project_, QString tag_, bool mute_)
    : TagRecordUndoCommand(project_, tag_), mute(mute_)
{
}

void MuteTagUndoCommand::redo()
{
    if (const VsrPanoramaProjectSPtr p = project.toStrongRef())
        p->muteTag(tag, mute);
}

ExportAutoTagUndoCommand::ExportAutoTagUndoCommand(VsrPanoramaProjectSPtr project_, QString tag_, QString exportName)
    : TagRecordUndoCommand(project_, tag_), newName(exportName)
{
}

void ExportAutoTagUndoCommand::redo()
{
    if (const VsrPanoramaProjectSPtr p = project.toStrongRef())
        p->projectSettings()->getTagData(tag)->autoTagExportName = newName;
}
