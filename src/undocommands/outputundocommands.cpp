#include "outputundocommands.h"

#include "undolog.h"

#include "config/output/vsrconfigpanoramaoutput.h"
#include "config/output/vsrconfigpanoramaoutputanimation.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "config/output/vsrconfigpanoramaoutputthumb.h"

#include <QSet>

namespace {

// A deep copy of an output item, of the kind of `kind`.
VsrConfigPanoramaOutputItem* cloneOutputAs(VsrConfigPanoramaOutputItem* kind, VsrConfigPanoramaOutputItem* source)
{
    if (qobject_cast<VsrConfigPanoramaOutputHtmlCss*>(kind))
        return source->clone<VsrConfigPanoramaOutputHtmlCss>();
    if (qobject_cast<VsrConfigPanoramaOutputThumb*>(kind))
        return source->clone<VsrConfigPanoramaOutputThumb>();
    if (qobject_cast<VsrConfigPanoramaOutputAnimation*>(kind))
        return source->clone<VsrConfigPanoramaOutputAnimation>();
    return source->clone<VsrConfigPanoramaOutputItem>();
}

QList<VsrConfigPanoramaOutputItem*>* outputList(const VsrPanoramaProjectSPtr& project)
{
    return project && project->output() ? &project->output()->outputs : nullptr;
}

} // namespace

CreateOutputUndoCommand::CreateOutputUndoCommand(VsrPanoramaProjectSPtr project_, VsrConfigPanoramaOutputItem* item_,
                                                 QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), item(item_)
{
    undoLog("CreateOutputUndoCommand::CreateOutputUndoCommand(VsrPanoramaProjectSPtr, VsrConfigPanoramaOutputItem *, "
            "QUndoCommand *)")
        << " | Filename: " << item->filename();
}

CreateOutputUndoCommand::~CreateOutputUndoCommand()
{
    if (ownsItem)
        delete item;
}

void CreateOutputUndoCommand::redo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    auto* list = outputList(p);
    if (!list)
        return;
    list->append(item);
    ownsItem = false;
    emit p->activeOutputEdited();
    undoLog("virtual void CreateOutputUndoCommand::redo()") << " | Filename: " << item->filename();
}

void CreateOutputUndoCommand::undo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    auto* list = outputList(p);
    if (!list)
        return;
    const qsizetype at = list->indexOf(item);
    if (at >= 0) {
        list->removeAt(at);
        ownsItem = true;
    }
    emit p->activeOutputEdited();
    undoLog("virtual void CreateOutputUndoCommand::undo()") << " | Filename: " << item->filename();
}

RemoveOutputUndoCommand::RemoveOutputUndoCommand(VsrPanoramaProjectSPtr project_, VsrConfigPanoramaOutputItem* item_,
                                                 QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), item(item_), itemElement(item_->domNode())
{
    undoLog("RemoveOutputUndoCommand::RemoveOutputUndoCommand(VsrPanoramaProjectSPtr, VsrConfigPanoramaOutputItem *, "
            "QUndoCommand *)")
        << " | Filename: " << item->filename();
}

RemoveOutputUndoCommand::~RemoveOutputUndoCommand()
{
    if (ownsItem)
        delete item;
}

void RemoveOutputUndoCommand::redo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    auto* list = outputList(p);
    if (!list)
        return;
    index = int(list->indexOf(item));
    if (index >= 0) {
        list->removeAt(index);
        if (!itemElement.isNull())
            p->output()->domNode().removeChild(itemElement);
        ownsItem = true;
    }
    emit p->activeOutputEdited();
    undoLog("virtual void RemoveOutputUndoCommand::redo()") << " | Filename: " << item->filename();
}

void RemoveOutputUndoCommand::undo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    auto* list = outputList(p);
    if (!list)
        return;
    // Only what redo took out goes back.
    if (ownsItem) {
        list->insert(std::clamp(index, 0, int(list->size())), item);
        if (!itemElement.isNull())
            p->output()->domNode().appendChild(itemElement);
        ownsItem = false;
    }
    emit p->activeOutputEdited();
    undoLog("virtual void RemoveOutputUndoCommand::undo()") << " | Filename: " << item->filename();
}

ModifyOutputUndoCommand::ModifyOutputUndoCommand(VsrPanoramaProjectSPtr project_, VsrConfigPanoramaOutputItem* oldItem_,
                                                 VsrConfigPanoramaOutputItem* newItem_, PanoOutputProperty property_,
                                                 QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), oldItem(oldItem_), newItem(newItem_), property(property_)
{
    if (auto* list = outputList(project_))
        index = int(list->indexOf(oldItem));
    undoLog("ModifyOutputUndoCommand::ModifyOutputUndoCommand(VsrPanoramaProjectSPtr, VsrConfigPanoramaOutputItem *, "
            "VsrConfigPanoramaOutputItem *, PanoOutputProperty, QUndoCommand *)")
        << " | Filename: " << oldItem->filename() << " | Modified Property: " << int(property);
}

ModifyOutputUndoCommand::~ModifyOutputUndoCommand()
{
    if (ownsNewItem)
        delete newItem;
    // The replaced item leaves the project with the command that replaced it.
    if (ownsOldItem)
        delete oldItem;
}

void ModifyOutputUndoCommand::place(VsrConfigPanoramaOutputItem* entry, const char* signature)
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    auto* list = outputList(p);
    if (!list)
        return;
    if (index >= 0 && index < list->size()) {
        // After a merge the list holds the merged command's item, which no
        // one owns once it is replaced.
        VsrConfigPanoramaOutputItem* displaced = list->at(index);
        (*list)[index] = entry;
        if (displaced != entry && displaced != oldItem && displaced != newItem)
            delete displaced;
        ownsNewItem = entry == oldItem;
        ownsOldItem = entry == newItem;
    }
    if (property == PanoOutputSkinFile || property == PanoOutputVrSkinFile)
        emit p->outputSkinsChanged();
    emit p->activeOutputEdited();
    undoLog(signature) << " | Filename: " << oldItem->filename() << " | Modified Property: " << int(property);
}

void ModifyOutputUndoCommand::redo()
{
    place(newItem, "virtual void ModifyOutputUndoCommand::redo()");
}

void ModifyOutputUndoCommand::undo()
{
    place(oldItem, "virtual void ModifyOutputUndoCommand::undo()");
}

int ModifyOutputUndoCommand::id() const
{
    return 0x50000 + int(property);
}

bool ModifyOutputUndoCommand::mergeWith(const QUndoCommand* other)
{
    static const QSet<int> mergeable = {3,   5,   12,  13,  17,  20,  18,  19,  21,  22,  23,  26,  27,  36,
                                        44,  45,  51,  64,  70,  71,  72,  73,  74,  78,  80,  83,  86,  91,
                                        98,  99,  100, 103, 118, 119, 120, 122, 123, 124, 125, 132, 133, 134,
                                        137, 138};
    const auto* newer = dynamic_cast<const ModifyOutputUndoCommand*>(other);
    if (!newer || newer->index != index || !mergeable.contains(int(property)))
        return false;
    // The newer command's item stays in the list and belongs to the project;
    // this command keeps a copy of it for its redo.
    VsrConfigPanoramaOutputItem* copy = cloneOutputAs(oldItem, newer->newItem);
    if (ownsNewItem)
        delete newItem;
    newItem = copy;
    ownsNewItem = true;
    return true;
}
