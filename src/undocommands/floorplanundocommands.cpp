#include "floorplanundocommands.h"

#include "undolog.h"
#include "zqmap.h"

#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "datamodel/zqdmfloorplancoordinates.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqprojectsettings.h"
#include "panoramaelements/zqpanoramaelementmap.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"

namespace {

void mirrorOnMasterNode(VsrPanoramaProject* project, VsrConfigPanoramaFloorplanItem* item)
{
    const ZqPanoramaNodeSPtr master = project->masterNode();
    if (!master || !item)
        return;
    auto element = QSharedPointer<ZqPanoramaElementMap>::create();
    element->cfgToElement(item);
    master->elements.append(element);
}

void removeMirror(VsrPanoramaProject* project, const QString& id)
{
    const ZqPanoramaNodeSPtr master = project->masterNode();
    if (!master)
        return;
    for (int i = 0; i < master->elements.size(); ++i) {
        if (master->elements.at(i).dynamicCast<ZqPanoramaElementMap>() && master->elements.at(i)->id == id) {
            master->elements.removeAt(i);
            return;
        }
    }
}

// Runs `apply` on a live project that has a floor plan list.
template <typename Apply>
void withFloorplans(const QWeakPointer<VsrPanoramaProject>& weak, Apply apply)
{
    const VsrPanoramaProjectSPtr project = weak.toStrongRef();
    if (project && project->floorplans())
        apply(project.data(), project->floorplans());
}

} // namespace

// Add floor plan

AddFloorplanUndoCommand::AddFloorplanUndoCommand(VsrPanoramaProjectSPtr project_, QString fileName_, QString id_)
    : project(project_), fileName(fileName_), id(id_)
{
}

void AddFloorplanUndoCommand::redo()
{
    withFloorplans(project, [this](VsrPanoramaProject* p, VsrConfigPanoramaFloorplans* list) {
        item = list->addNewFloorplan();
        item->setId(id);
        item->setFloorplanFileName(p->getRelativeFilename(fileName));
        item->setType(FloorplanItemFile);
        item->setLastModified(UndoCommandTools::stampOfFirstRedo(addedAt));
        mirrorOnMasterNode(p, item);
        emit p->floorplanUndoRedo();
    });
}

void AddFloorplanUndoCommand::undo()
{
    withFloorplans(project, [this](VsrPanoramaProject* p, VsrConfigPanoramaFloorplans* list) {
        if (item) {
            list->removeFloorplan(item);
            removeMirror(p, item->id());
        }
        emit p->floorplanUndoRedo();
    });
}

// Add map

AddMapUndoCommand::AddMapUndoCommand(VsrPanoramaProjectSPtr project_, QString id_, MapProvider provider_,
                                     MapStyle style_)
    : project(project_), id(id_), provider(provider_), style(style_)
{
}

void AddMapUndoCommand::redo()
{
    withFloorplans(project, [this](VsrPanoramaProject* p, VsrConfigPanoramaFloorplans* list) {
        item = list->addNewFloorplan();
        item->setId(id);
        item->setMapProvider(provider);
        item->setMapStyle(style);
        item->setType(FloorplanItemWeb);
        mirrorOnMasterNode(p, item);
        emit p->floorplanUndoRedo();
    });
}

void AddMapUndoCommand::undo()
{
    withFloorplans(project, [this](VsrPanoramaProject* p, VsrConfigPanoramaFloorplans* list) {
        if (item) {
            list->removeFloorplan(item);
            removeMirror(p, item->id());
        }
        emit p->floorplanUndoRedo();
    });
}

// Add copy

AddCloneMapUndoCommand::AddCloneMapUndoCommand(VsrPanoramaProjectSPtr project_, VsrConfigPanoramaFloorplanItem* item)
    : project(project_), copy(item->clone<VsrConfigPanoramaFloorplanItem>())
{
    // Owned until the first redo hands it to the project.
    ownsCopy = true;
}

AddCloneMapUndoCommand::~AddCloneMapUndoCommand()
{
    mapElement.clear();
    if (ownsCopy)
        delete copy.data();
}

void AddCloneMapUndoCommand::redo()
{
    withFloorplans(project, [this](VsrPanoramaProject* p, VsrConfigPanoramaFloorplans* list) {
        if (!copy)
            return;
        ownsCopy = false;
        // The list node deletes its items, and children that left the list.
        copy->setParent(list);
        list->floorplans().append(copy);
        QDomNode listElement = list->domNode();
        if (!listElement.isNull() && !copy->domNode().isNull())
            listElement.appendChild(copy->domNode());
        if (!mapElement) {
            mapElement = QSharedPointer<ZqPanoramaElementMap>::create();
            mapElement->cfgToElement(copy);
        }
        if (p->masterNode())
            p->masterNode()->elements.append(mapElement);
        emit p->floorplanUndoRedo();
    });
}

void AddCloneMapUndoCommand::undo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!copy)
        return;
    ownsCopy = true;
    copy->setParent(nullptr);
    if (!p || !p->floorplans())
        return;
    VsrConfigPanoramaFloorplans* list = p->floorplans();
    list->floorplans().removeOne(copy.data());
    QDomNode listElement = list->domNode();
    if (!listElement.isNull() && !copy->domNode().isNull())
        listElement.removeChild(copy->domNode());
    if (p->masterNode())
        p->masterNode()->elements.removeOne(mapElement);
    emit p->floorplanUndoRedo();
}

// Remove

RemoveFloorplanUndoCommand::RemoveFloorplanUndoCommand(VsrPanoramaProjectSPtr project_, QString id_)
    : project(project_), id(id_)
{
}

RemoveFloorplanUndoCommand::~RemoveFloorplanUndoCommand()
{
    // A removed item stays a child of the list node; the guarded pointer is
    // empty when the project went first.
    delete removedItem.data();
}

void RemoveFloorplanUndoCommand::redo()
{
    withFloorplans(project, [this](VsrPanoramaProject* p, VsrConfigPanoramaFloorplans* list) {
        removedItem = p->findFloorplan(id);
        if (removedItem) {
            list->removeFloorplan(removedItem);
            removeMirror(p, id);
        }
        for (const ZqPanoramaNodeSPtr& node : p->getNodeList()) {
            const auto place = node->userdata()->findFloorplanCoordinates(id);
            if (!place)
                continue;
            positions.insert(node->id(), place);
            node->userdata()->removeFloorplanCoordinates(id);
        }
        emit p->floorplanUndoRedo();
    });
}

void RemoveFloorplanUndoCommand::undo()
{
    withFloorplans(project, [this](VsrPanoramaProject* p, VsrConfigPanoramaFloorplans* list) {
        if (removedItem) {
            list->floorplans().append(removedItem);
            mirrorOnMasterNode(p, removedItem);
            removedItem.clear();
        }
        for (auto it = positions.cbegin(); it != positions.cend(); ++it) {
            if (const ZqPanoramaNodeSPtr node = p->findNode(it.key()))
                node->userdata()->addNewFloorplanCoordinates(id, it.value());
        }
        positions.clear();
        emit p->floorplanUndoRedo();
    });
}

// Modify

ModifyFloorplanUndoCommand::ModifyFloorplanUndoCommand(VsrPanoramaProjectSPtr project_,
                                                       VsrConfigPanoramaFloorplanItem* item_, ZqMap* newState,
                                                       MapProperty property_)
    : project(project_)
    , item(item_)
    , property(property_)
    , after(newState)
    , before(std::make_unique<ZqMap>())
    , lastModified(item_->lastModified())
{
    before->readFromConfig(item_);
    before->googleApiKey = project_->projectSettings()->googleApiKey;
}

ModifyFloorplanUndoCommand::~ModifyFloorplanUndoCommand() = default;

void ModifyFloorplanUndoCommand::redo()
{
    apply(after.get(), before.get(), UndoCommandTools::stampOfFirstRedo(redoneAt));
}

void ModifyFloorplanUndoCommand::undo()
{
    apply(before.get(), after.get(), lastModified);
}

void ModifyFloorplanUndoCommand::apply(ZqMap* applied, ZqMap* other, const QDateTime& modified)
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!p || !item)
        return;
    switch (property) {
    case MapPropertyId: {
        item->setId(applied->id);
        for (const ZqPanoramaNodeSPtr& node : p->getNodeList()) {
            const auto place = node->userdata()->findFloorplanCoordinates(other->id);
            if (!place)
                continue;
            node->userdata()->removeFloorplanCoordinates(other->id);
            node->userdata()->addNewFloorplanCoordinates(applied->id, place);
        }
        if (const ZqPanoramaNodeSPtr master = p->masterNode()) {
            if (const auto element = master->findMapElementById(other->id))
                element->id = applied->id;
        }
        break;
    }
    case MapPropertyTitle:
        item->setTitle(applied->title);
        break;
    case MapPropertyNorth:
        item->setFloorplanNorth(applied->north);
        break;
    case MapPropertyFileName:
        item->setFloorplanFileName(applied->fileName);
        break;
    case MapPropertyTags:
        item->setFloorplanTags(applied->tags.join(QLatin1Char('|')));
        if (const ZqPanoramaNodeSPtr current = p->currentNode())
            p->emitUserdataUpdated(current->id());
        emit p->tagsUpdated();
        emit p->tagColorsChanged();
        break;
    case MapPropertyLatitude:
        item->setFloorplanLatitude(applied->latitude);
        break;
    case MapPropertyLongitude:
        item->setFloorplanLongitude(applied->longitude);
        break;
    case MapPropertyLatLng:
        item->setFloorplanLongitude(applied->longitude);
        item->setFloorplanLatitude(applied->latitude);
        break;
    case MapPropertyAnchorNodes:
        item->setFloorplanAnchorNodes(applied->anchorNodes);
        break;
    case MapPropertyGeoReference:
        item->setFloorplanNorth(applied->north);
        item->setFloorplanLongitude(applied->longitude);
        item->setFloorplanLatitude(applied->latitude);
        item->setFloorplanScale(applied->scale);
        break;
    case MapPropertyScale:
        item->setFloorplanScale(applied->scale);
        break;
    case MapPropertyOutputFormat:
        item->setFloorplanOutputFormat(applied->outputFormat);
        break;
    case MapPropertyOutputQuality:
        item->setFloorplanOutputQuality(applied->outputQuality);
        break;
    case MapPropertyOutputCrispEdges:
        item->setFloorplanOutputCrispEdges(applied->outputCrispEdges);
        break;
    case MapPropertyOutputBackgroundColor:
        item->setFloorplanOutputBackgroundColor(applied->outputBackgroundColor);
        break;
    case MapPropertyProvider:
        item->setMapProvider(applied->mapProvider);
        break;
    case MapPropertyStyle:
        item->setMapStyle(applied->mapStyle);
        break;
    case MapPropertyUrlTemplate:
        item->setMapUrlTemplate(applied->mapUrlTemplate);
        break;
    case MapPropertyMaxZoom:
        item->setMapMaxZoom(applied->mapMaxZoom);
        break;
    case MapPropertyUseMultiLayer:
        item->setUseMultiLayer(applied->useMultiLayer ? 1 : 0);
        break;
    case MapPropertyLayers:
        applied->writeMultiLayersToConfig(item);
        break;
    case MapPropertyMapKey:
        item->setMapKey(applied->mapKey);
        break;
    case MapPropertyStyleUrl:
        item->setStyleUrl(applied->styleUrl);
        break;
    case MapPropertyGoogleApiKey:
        p->projectSettings()->googleApiKey = applied->googleApiKey;
        break;
    case MapPropertyGoogleCustomStyle:
        item->setGoogleCustomStyleCode(applied->googleCustomStyleCode);
        break;
    case MapPropertyMapLimits:
        item->setMapLimits(applied->mapLimits);
        break;
    }
    if (item->type() == FloorplanItemFile)
        item->setLastModified(modified);
    if (const ZqPanoramaNodeSPtr master = p->masterNode()) {
        if (const auto element = master->findMapElementById(other->id))
            element->cfgToElement(item);
    }
    emit p->floorplanUndoRedo();
    switch (property) {
    case MapPropertyNorth:
    case MapPropertyFileName:
    case MapPropertyProvider:
    case MapPropertyStyle:
    case MapPropertyUrlTemplate:
    case MapPropertyUseMultiLayer:
    case MapPropertyLayers:
    case MapPropertyMapKey:
    case MapPropertyStyleUrl:
    case MapPropertyGoogleCustomStyle:
    case MapPropertyMapLimits:
        emit p->activeMapEdited();
        break;
    default:
        break;
    }
}

int ModifyFloorplanUndoCommand::id() const
{
    return 0x60000 + int(property);
}

bool ModifyFloorplanUndoCommand::mergeWith(const QUndoCommand* other)
{
    const auto* newer = dynamic_cast<const ModifyFloorplanUndoCommand*>(other);
    if (!newer || newer->after->id != after->id)
        return false;
    switch (property) {
    case MapPropertyNorth:
        after->north = newer->after->north;
        return true;
    case MapPropertyScale:
        after->scale = newer->after->scale;
        return true;
    case MapPropertyOutputQuality:
        after->outputQuality = newer->after->outputQuality;
        return true;
    case MapPropertyMaxZoom:
        after->mapMaxZoom = newer->after->mapMaxZoom;
        return true;
    default:
        return false;
    }
}

// File and north

ChangeFloorplanFileUndoCommand::ChangeFloorplanFileUndoCommand(VsrPanoramaProjectSPtr project_, QString id_,
                                                               QString oldFileName_, QString newFileName_)
    : project(project_), id(id_), oldFileName(oldFileName_), newFileName(project_->getRelativeFilename(newFileName_))
{
}

void ChangeFloorplanFileUndoCommand::redo()
{
    apply(newFileName);
}

void ChangeFloorplanFileUndoCommand::undo()
{
    apply(oldFileName);
}

void ChangeFloorplanFileUndoCommand::apply(const QString& fileName)
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    VsrConfigPanoramaFloorplanItem* found = p ? p->findFloorplan(id) : nullptr;
    if (!found)
        return;
    found->setFloorplanFileName(fileName);
    emit p->floorplanUndoRedo();
}

ChangeFloorplanNorthUndoCommand::ChangeFloorplanNorthUndoCommand(VsrPanoramaProjectSPtr project_, QString id_,
                                                                 double north)
    : project(project_), itemId(id_), newNorth(north)
{
    if (VsrConfigPanoramaFloorplanItem* found = project_->findFloorplan(itemId))
        oldNorth = found->floorplanNorth();
}

void ChangeFloorplanNorthUndoCommand::redo()
{
    apply(newNorth);
}

void ChangeFloorplanNorthUndoCommand::undo()
{
    apply(oldNorth);
}

void ChangeFloorplanNorthUndoCommand::apply(double value)
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    VsrConfigPanoramaFloorplanItem* found = p ? p->findFloorplan(itemId) : nullptr;
    if (!found)
        return;
    found->setFloorplanNorth(value);
    p->updateConnections();
}

int ChangeFloorplanNorthUndoCommand::id() const
{
    return 0x70000;
}

bool ChangeFloorplanNorthUndoCommand::mergeWith(const QUndoCommand* other)
{
    const auto* newer = dynamic_cast<const ChangeFloorplanNorthUndoCommand*>(other);
    if (!newer || newer->itemId != itemId)
        return false;
    newNorth = newer->newNorth;
    return true;
}
