#include "tagundocommands.h"

#include "datamodel/zqprojectsettings.h"
#include "panoramaproject/vsrpanoramaproject.h"

#include <QColor>

namespace {

// The tag's record without creating one.
QSharedPointer<ZqProjectTagData> existingTagData(const VsrPanoramaProjectSPtr& project, const QString& tag)
{
    return project->projectSettings()->tagData().value(tag);
}

} // namespace

AssignTagColorUndoCommand::AssignTagColorUndoCommand(VsrPanoramaProjectSPtr project_, QString tag_, QString color)
    : project(project_), tag(tag_), newColor(color)
{
    const auto data = existingTagData(project_, tag);
    oldColor = data ? data->color : QStringLiteral("nocolor");
}

void AssignTagColorUndoCommand::redo()
{
    apply(newColor);
}

void AssignTagColorUndoCommand::undo()
{
    apply(oldColor);
}

void AssignTagColorUndoCommand::apply(const QString& value)
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!p)
        return;
    p->projectSettings()->getTagData(tag)->color = value;
    emit p->tagColorsChanged();
}

AssignTagSymbolUndoCommand::AssignTagSymbolUndoCommand(VsrPanoramaProjectSPtr project_, QString tag_, QString symbol,
                                                       QString symbolColor)
    : project(project_), tag(tag_), newSymbol(symbol), newSymbolColor(symbolColor)
{
    if (const auto data = existingTagData(project_, tag)) {
        const QStringList parts = data->symbol.split(QLatin1Char('|'));
        if (parts.size() == 2) {
            oldSymbol = parts.at(0);
            oldSymbolColor = parts.at(1);
        }
    } else {
        oldSymbolColor = QColor(Qt::white).name();
    }
}

void AssignTagSymbolUndoCommand::redo()
{
    apply(newSymbol, newSymbolColor);
}

void AssignTagSymbolUndoCommand::undo()
{
    apply(oldSymbol, oldSymbolColor);
}

void AssignTagSymbolUndoCommand::apply(const QString& symbol, const QString& color)
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!p)
        return;
    p->projectSettings()->getTagData(tag)->symbol = symbol + QLatin1Char('|') + color;
    emit p->tagColorsChanged();
}

MuteTagUndoCommand::MuteTagUndoCommand(VsrPanoramaProjectSPtr project_, QString tag_, bool mute_)
    : project(project_), tag(tag_), mute(mute_)
{
}

void MuteTagUndoCommand::redo()
{
    if (const VsrPanoramaProjectSPtr p = project.toStrongRef())
        p->muteTag(tag, mute);
}

void MuteTagUndoCommand::undo()
{
    if (const VsrPanoramaProjectSPtr p = project.toStrongRef())
        p->muteTag(tag, !mute);
}

ExportAutoTagUndoCommand::ExportAutoTagUndoCommand(VsrPanoramaProjectSPtr project_, QString tag_, QString exportName)
    : project(project_), tag(tag_), newName(exportName)
{
    if (const auto data = existingTagData(project_, tag))
        oldName = data->autoTagExportName;
}

void ExportAutoTagUndoCommand::redo()
{
    apply(newName);
}

void ExportAutoTagUndoCommand::undo()
{
    apply(oldName);
}

void ExportAutoTagUndoCommand::apply(const QString& value)
{
    if (const VsrPanoramaProjectSPtr p = project.toStrongRef())
        p->projectSettings()->getTagData(tag)->autoTagExportName = value;
}
