// Copying settings to the tour, user data and tags, project settings, links,
// floor plans, Street View data and control points.
#include "zqpanoprojectcontroller.h"

#include "custompropertyundocommands.h"

#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "datamodel/zqdmcontrolpointdata.h"
#include "datamodel/zqdmfloorplancoordinates.h"
#include "datamodel/zqdmstreetview.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqprojectsettings.h"
#include "datamodel/zqviewingparameters.h"
#include "panoramaelements/zqpanoramaelementcontrolpoint.h"
#include "panoramaelements/zqpanoramaelementfeature.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "remap/steps/mrxremapaction.h"
#include "undocommands/connectionundocommands.h"
#include "undocommands/floorplanplacementundocommands.h"
#include "undocommands/floorplanundocommands.h"
#include "undocommands/inputundocommands.h"
#include "undocommands/panoramaelementundocommands.h"
#include "undocommands/projectsettingsundocommands.h"
#include "undocommands/streetviewundocommands.h"
#include "undocommands/tagundocommands.h"
#include "undocommands/userdataundocommands.h"
#include "undocommands/viewingparametersundocommands.h"
#include "undocommands/zqmap.h"
#include "zqapplication/zqconsolemessage.h"
#include "zqautolinking/zqautomaticlinking.h"
#include "zqpanohelpers/zqpanohelpers.h"
#include "zqimage.h"
#include "zqmessagebox/zqcopymessagebox.h"
#include "zqmessagebox/zqmessagebox.h"

#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// A plan whose image cannot be read gives no position (a latitude far outside
// the globe): the node keeps the one it has.
bool isGeoLocation(const ZqLocation& location)
{
    return std::abs(location.latitude()) <= 90 && std::abs(location.longitude()) <= 180;
}

} // namespace

// Copying one setting to the tour

bool ZqPanoProjectController::copyToSelectedNodes(bool& cancelled)
{
    const QString question =
        tr("Do you want to copy to all nodes in the tour\nor just the currently selected nodes?");
    cancelled = false;
    if (!zqHasWidgetApplication()) {
        // The box's default button: all nodes.
        zqConsoleMessage(tr("Copy to selection"), question + QLatin1Char(' ') + tr("All nodes"));
        return false;
    }
    QMessageBox box(QMessageBox::Question, tr("Copy to selection"), question, QMessageBox::NoButton, dialogParent);
    box.setDefaultButton(box.addButton(tr("All nodes"), QMessageBox::YesRole));
    QPushButton* selected = box.addButton(tr("Selected nodes"), QMessageBox::NoRole);
    QAbstractButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setEscapeButton(cancel);
    box.exec();
    cancelled = box.clickedButton() == cancel || !box.clickedButton();
    return box.clickedButton() == selected;
}

bool ZqPanoProjectController::confirmCopyToTour(const ZqPanoramaNodeList& selected, bool& selectedOnly)
{
    if (selected.size() >= 2 && selected.size() < project_->getNodeList().size()) {
        bool cancelled = false;
        selectedOnly = copyToSelectedNodes(cancelled);
        return !cancelled;
    }
    selectedOnly = false;
    // A question the user silenced counts as answered yes.
    return ZqMessageBox::showQuestion(tr("Copy data to tour?"), QStringLiteral("copytotour"),
                                      tr("Do not show this message again"));
}

void ZqPanoProjectController::copyMessageBox(bool selectedOnly, const QString& what, bool plural)
{
    QString text;
    if (plural)
        text = selectedOnly ? tr("%1 have been copied to all currently selected tour nodes.")
                            : tr("%1 have been copied to all tour nodes.");
    else
        text = selectedOnly ? tr("%1 has been copied to all currently selected tour nodes.")
                            : tr("%1 has been copied to all tour nodes.");
    copyNotice(text.arg(what));
}

void ZqPanoProjectController::copyNotice(const QString& text)
{
    // A notice wants someone to read it: the command line shows none.
    if (!zqHasWidgetApplication())
        return;
    ZqCopyMessageBox box;
    box.setText(text);
    box.exec();
}

ZqPanoramaNodeList ZqPanoProjectController::copyTargets(const ZqPanoramaNodeSPtr& source, bool selectedOnly) const
{
    ZqPanoramaNodeList targets;
    for (const ZqPanoramaNodeSPtr& node : project_->getNodeList()) {
        if (node == source || (selectedOnly && !node->selected))
            continue;
        targets.append(node);
    }
    return targets;
}

void ZqPanoProjectController::slotCopyViewingParameterToTourNodes(ZqPanoramaNodeSPtr node,
                                                                  ZqViewingParameters* values,
                                                                  ViewingParametersProperty vpProp, QString text)
{
    bool selectedOnly = false;
    if (!confirmCopyToTour(project_->selectedNodes(), selectedOnly))
        return;
    slotBeginUndoMacro(selectedOnly ? tr("Copy %1 to Selected Tour Nodes").arg(text)
                                    : tr("Copy %1 to All Tour Nodes").arg(text));
    for (const auto& target : copyTargets(node, selectedOnly))
        undoStack_->push(new CopyViewingParameterToTourNodesUndoCommand(project_, target, values, vpProp));
    slotEndUndoMacro();
    static const QList<int> plural = {1, 6, 11, 19};
    copyMessageBox(selectedOnly, text, plural.contains(int(vpProp)));
}

void ZqPanoProjectController::slotCopyInputParameterToTourNodes(ZqPanoramaNodeSPtr node, ZqPanoInput* values,
                                                                PanoInputProperty inputProp, QString text)
{
    bool selectedOnly = false;
    if (!confirmCopyToTour(project_->selectedNodes(), selectedOnly))
        return;
    slotBeginUndoMacro(selectedOnly ? tr("Copy %1 to Selected Tour Nodes").arg(text)
                                    : tr("Copy %1 to All Tour Nodes").arg(text));
    for (const auto& target : copyTargets(node, selectedOnly)) {
        // A 3D model keeps its input type.
        if (inputProp == PanoInputInputType && target->is3dModel())
            continue;
        undoStack_->push(new CopyInputParameterToTourNodesUndoCommand(project_, target, values, inputProp));
    }
    slotEndUndoMacro();
    copyMessageBox(selectedOnly, text, false);
}

void ZqPanoProjectController::slotCopyUserdataToTourNodes(ZqPanoramaNodeSPtr node, ZqDMUserdataSPtr values,
                                                          UserDataField field, QString text)
{
    bool selectedOnly = false;
    if (!confirmCopyToTour(project_->selectedNodes(), selectedOnly))
        return;
    slotBeginUndoMacro(selectedOnly ? tr("Copy %1 to Selected Tour Nodes").arg(text)
                                    : tr("Copy %1 to All Tour Nodes").arg(text));
    for (const auto& target : copyTargets(node, selectedOnly))
        undoStack_->push(new CopyUserdataToTourNodesUndoCommand(project_, target, values, field));
    slotEndUndoMacro();
    copyMessageBox(selectedOnly, text, field == UserDataLatLng);
}

void ZqPanoProjectController::slotCopyBGSoundToTourNodes(ZqPanoramaNodeSPtr node)
{
    const auto sound = node->getBackgroundSound();
    if (!sound)
        return;
    bool selectedOnly = false;
    if (!confirmCopyToTour(project_->selectedNodes(), selectedOnly))
        return;
    slotBeginUndoMacro(selectedOnly ? tr("Copy Background Sound to Selected Tour Nodes")
                                    : tr("Copy Background Sound to All Tour Nodes"));
    for (const auto& target : copyTargets(node, selectedOnly)) {
        if (const auto current = target->getBackgroundSound())
            slotDeletePanoramaElement(target, QString(), current);
        slotCreatePanoramaElement(target, QString(), sound->cloneElement(), false);
    }
    slotEndUndoMacro();
    copyNotice(selectedOnly ? tr("The background sound has been copied to selected nodes.")
                            : tr("The background sound has been copied to all nodes."));
}

void ZqPanoProjectController::slotCopyBGSoundLevelToTourNodes(ZqPanoramaNodeSPtr node)
{
    const auto sound = node->getBackgroundSound();
    if (!sound)
        return;
    bool selectedOnly = false;
    if (!confirmCopyToTour(project_->selectedNodes(), selectedOnly))
        return;
    slotBeginUndoMacro(selectedOnly ? tr("Copy Background Sound Level to Selected Tour Nodes")
                                    : tr("Copy Background Sound Level to All Tour Nodes"));
    for (const auto& target : copyTargets(node, selectedOnly)) {
        const auto current = target->getBackgroundSound();
        if (!current)
            continue;
        const ZqPanoramaElementSPtr before = current->cloneElement();
        current->level = sound->level;
        slotModifyPanoramaElement(target, QString(), before, current, PanoramaElementLevel);
    }
    slotEndUndoMacro();
    copyNotice(selectedOnly ? tr("The background sound level has been copied to selected nodes.")
                            : tr("The background sound level has been copied to all nodes."));
}

// User data and tags

void ZqPanoProjectController::slotModifyUserdata(ZqPanoramaNodeSPtr node, ZqDMUserdataSPtr edited, QString text)
{
    if (text.isEmpty()) {
        const ZqDMUserdata& now = *node->userdata();
        QStringList labels;
        const std::pair<bool, QString> texts[] = {
            {now.title() != edited->title(), tr("Title")},
            {now.description != edited->description, tr("Description")},
            {now.author != edited->author, tr("Author")},
            {now.dateTime != edited->dateTime, tr("Date and Time")},
            {now.copyright != edited->copyright, tr("Copyright")},
            {now.source != edited->source, tr("Source")},
            {now.information != edited->information, tr("Information")},
            {now.comment != edited->comment, tr("Comment")},
            {now.captureDateTime != edited->captureDateTime, tr("Capture Date and Time")},
        };
        for (const auto& [changed, label] : texts) {
            if (changed)
                labels.append(label);
        }
        const bool lat = !(now.latitude == edited->latitude);
        const bool lng = !(now.longitude == edited->longitude);
        if (lat && lng)
            labels.append(tr("Node Position"));
        else if (lat)
            labels.append(tr("Latitude"));
        else if (lng)
            labels.append(tr("Longitude"));
        if (!(now.altitude == edited->altitude))
            labels.append(tr("Altitude"));
        if (!(now.heading == edited->heading))
            labels.append(tr("Heading"));
        if (now.customNodeId != edited->customNodeId)
            labels.append(tr("Custom Node ID"));
        QStringList a = now.tags;
        QStringList b = edited->tags;
        a.sort();
        b.sort();
        if (a != b)
            labels.append(tr("Tags"));
        text = tr("Modify User Data %1").arg(labels.join(tr(", ")));
    }
    push(new ModifyUserdataUndoCommand(project_, node, edited), text);
}

void ZqPanoProjectController::slotRenameTag(QString oldName, QString newName)
{
    slotBeginUndoMacro(tr("Rename Tag"));
    for (const auto& node : project_->getNodeList()) {
        if (!node->userdata()->hasTag(oldName))
            continue;
        auto copy = ZqDMUserdataSPtr::create(*node->userdata());
        copy->tags[copy->tags.indexOf(oldName)] = newName;
        undoStack_->push(new ModifyUserdataUndoCommand(project_, node, copy));
    }
    for (VsrConfigPanoramaFloorplanItem* item : project_->floorplans()->floorplans()) {
        QStringList tags = item->floorplanTags().split(QLatin1Char('|'));
        const qsizetype index = tags.indexOf(oldName);
        if (index < 0)
            continue;
        tags[index] = newName;
        auto* record = new ZqMap;
        record->tags = tags;
        undoStack_->push(new ModifyFloorplanUndoCommand(project_, item, record, MapPropertyTags));
    }
    const auto levels = project_->projectSettings()->streetView.levels;
    for (const auto& level : levels) {
        if (level->tag == oldName)
            undoStack_->push(
                new StreetviewModifyLevelUndoCommand(project_, oldName, newName, level->title, level->index));
    }
    const QVariantMap colors = project_->projectSettings()->tagColors();
    if (colors.contains(oldName)) {
        undoStack_->push(new AssignTagColorUndoCommand(project_, oldName, QStringLiteral("nocolor")));
        undoStack_->push(new AssignTagColorUndoCommand(project_, newName, colors.value(oldName).toString()));
    }
    const QVariantMap symbols = project_->projectSettings()->tagSymbols();
    if (symbols.contains(oldName)) {
        const QStringList parts = symbols.value(oldName).toString().split(QLatin1Char('|'));
        const bool pair = parts.size() == 2;
        undoStack_->push(new AssignTagSymbolUndoCommand(project_, oldName, QString(), QString()));
        undoStack_->push(new AssignTagSymbolUndoCommand(project_, newName, pair ? parts.at(0) : QString(),
                                                        pair ? parts.at(1) : QString()));
    }
    slotEndUndoMacro();
}

void ZqPanoProjectController::slotRemoveTagFromProject(QString tag)
{
    slotBeginUndoMacro(tr("Remove Tag from Project"));
    for (const auto& node : project_->getNodeList()) {
        if (!node->userdata()->hasTag(tag))
            continue;
        auto copy = ZqDMUserdataSPtr::create(*node->userdata());
        copy->tags.removeOne(tag);
        undoStack_->push(new ModifyUserdataUndoCommand(project_, node, copy));
    }
    for (VsrConfigPanoramaFloorplanItem* item : project_->floorplans()->floorplans()) {
        QStringList tags = item->floorplanTags().split(QLatin1Char('|'));
        if (!tags.removeOne(tag))
            continue;
        auto* record = new ZqMap;
        record->tags = tags;
        undoStack_->push(new ModifyFloorplanUndoCommand(project_, item, record, MapPropertyTags));
    }
    for (const auto& node : project_->getNodeList()) {
        if (!node->is3dModel())
            continue;
        QStringList tags = node->input()->modelTags.split(QLatin1Char('|'));
        if (!tags.removeOne(tag))
            continue;
        auto* input = new ZqPanoInput(*node->input());
        input->modelTags = tags.join(QLatin1Char('|'));
        undoStack_->push(new ModifyInputUndoCommand(project_, node, input, {PanoInputModelTags}));
    }
    slotEndUndoMacro();
}

void ZqPanoProjectController::slotAssignTagColor(QString tag, QString color)
{
    const QVariantMap colors = project_->projectSettings()->tagColors();
    const bool none = color == QLatin1String("nocolor");
    if ((colors.contains(tag) && colors.value(tag).toString() == color) || (!colors.contains(tag) && none))
        return;
    push(new AssignTagColorUndoCommand(project_, tag, color), none ? tr("Remove Tag Color") : tr("Assign Tag Color"));
}

void ZqPanoProjectController::slotAssignTagSymbol(QString tag, QString symbol, QString color)
{
    const QVariantMap symbols = project_->projectSettings()->tagSymbols();
    if (!symbols.contains(tag) && symbol.isEmpty())
        return;
    if (symbols.contains(tag) && symbols.value(tag).toString().split(QLatin1Char('|')) == QStringList{symbol, color})
        return;
    push(new AssignTagSymbolUndoCommand(project_, tag, symbol, color),
         symbol.isEmpty() ? tr("Remove Tag Symbol") : tr("Assign Tag Symbol"));
}

void ZqPanoProjectController::slotMuteTag(QString tag, bool mute)
{
    push(new MuteTagUndoCommand(project_, tag, mute), mute ? tr("Mute Tag") : tr("Unmute Tag"));
}

void ZqPanoProjectController::slotExportAutoTag(QString tag, QString exportTitle)
{
    const QVariantMap titles = project_->projectSettings()->exportAutoTags();
    if ((titles.contains(tag) && titles.value(tag).toString() == exportTitle)
        || (!titles.contains(tag) && exportTitle.isEmpty()))
        return;
    push(new ExportAutoTagUndoCommand(project_, tag, exportTitle),
         exportTitle.isEmpty() ? tr("Remove Auto Tag from Output") : tr("Set Auto Tag Export Title"));
}

// Master node and project settings

void ZqPanoProjectController::slotEditMasterNode()
{
    slotPanoSelected(project_->masterNode());
}

void ZqPanoProjectController::slotModifyProjectSettings(const ZqProjectSettings& settings)
{
    push(new ModifyProjectSettingsUndoCommand(project_, new ZqProjectSettings(settings)),
         tr("Modify Project Settings"));
}

void ZqPanoProjectController::slotModifyProjectBgSound(QSharedPointer<ZqPanoramaElementPinnedMedia> sound,
                                                       QString text, PanoramaElementProperty property)
{
    push(new ModifyProjectBgSoundUndoCommand(project_, sound, property), text);
}

void ZqPanoProjectController::slotModifyProjectMapGrid(ZqProjectMapGrid* grid, bool floorplan)
{
    push(new ModifyProjectMapGridUndoCommand(project_, grid, floorplan),
         floorplan ? tr("Modify Floor Plan Grid") : tr("Modify Map Grid"));
}

// Automatic linking and link hotspots

void ZqPanoProjectController::initAutomaticLinking()
{
    if (automaticLinking)
        return;
    automaticLinking = new ZqAutomaticLinking(project_);
    automaticLinking->setParent(this);
    connect(automaticLinking, &ZqAutomaticLinking::createHotspotElement, this,
            [this](QSharedPointer<ZqPanoramaNode> node, QString text, QSharedPointer<ZqPanoramaElement> element,
                   bool openProperties) { slotCreatePanoramaElement(node, text, element, openProperties); });
    connect(automaticLinking, &ZqAutomaticLinking::beginUndoMacro, this,
            &ZqPanoProjectController::slotBeginUndoMacro);
    connect(automaticLinking, &ZqAutomaticLinking::endUndoMacro, this, &ZqPanoProjectController::slotEndUndoMacro);
}

void ZqPanoProjectController::slotLinkNodesSpanningTree(ZqProgressPtr progress)
{
    initAutomaticLinking();
    automaticLinking->autoLinkSpanningTree(progress, this, false, QString());
}

void ZqPanoProjectController::slotLinkNodesSequential(ZqProgressPtr progress)
{
    initAutomaticLinking();
    automaticLinking->autoLinkSequence(progress, this, false, QString());
}

void ZqPanoProjectController::slotLinkNodesComplete(ZqProgressPtr progress)
{
    initAutomaticLinking();
    automaticLinking->autoLinkComplete(progress, this, false, QString());
}

void ZqPanoProjectController::slotLinkNodesFromCurrent(ZqProgressPtr progress)
{
    initAutomaticLinking();
    automaticLinking->autoLinkFromCurrent(progress, this, false, QString());
}

void ZqPanoProjectController::slotLinkNodesSpanningTreeFloorplan(QString floorplanId, ZqProgressPtr progress)
{
    initAutomaticLinking();
    automaticLinking->autoLinkSpanningTree(progress, this, true, floorplanId);
}

void ZqPanoProjectController::slotLinkNodesSequentialFloorplan(QString floorplanId, ZqProgressPtr progress)
{
    initAutomaticLinking();
    automaticLinking->autoLinkSequence(progress, this, true, floorplanId);
}

void ZqPanoProjectController::slotLinkNodesCompleteFloorplan(QString floorplanId, ZqProgressPtr progress)
{
    initAutomaticLinking();
    automaticLinking->autoLinkComplete(progress, this, true, floorplanId);
}

void ZqPanoProjectController::slotLinkNodesFromCurrentFloorplan(QString floorplanId, ZqProgressPtr progress)
{
    initAutomaticLinking();
    automaticLinking->autoLinkFromCurrent(progress, this, true, floorplanId);
}

QSharedPointer<ZqPanoramaElementPointHotspot> ZqPanoProjectController::getLinkHotspot(ZqPanoramaNodeSPtr from,
                                                                                      ZqPanoramaNodeSPtr to) const
{
    for (const auto& hotspot : from->panoramaElementsType<ZqPanoramaElementPointHotspot>()) {
        if (hotspot->linkType != HotspotLinkNode)
            continue;
        const ZqPanoramaNodeSPtr target = project_->findNode(hotspot->url);
        if (target && target == to)
            return hotspot;
    }
    return {};
}

QSharedPointer<ZqPanoramaElementPointHotspot> ZqPanoProjectController::createAutolinkHotspot(ZqPanoramaNodeSPtr from,
                                                                                             ZqPanoramaNodeSPtr to)
{
    const auto hotspot =
        newLinkHotspot(from, to->id(), normAngle(getAngleBetweenNodes(from, to) + from->userdata()->heading), true);
    slotCreatePanoramaElement(from, tr("Create Point Hotspot"), hotspot, true);
    return hotspot;
}

void ZqPanoProjectController::slotCopyHotspotTarget(QSharedPointer<ZqPanoramaElementHotspot> pointHs)
{
    const ZqPanoramaNodeList selected = project_->selectedNodes();
    bool onlySelected = false;
    if (!confirmCopyToTour(selected, onlySelected))
        return;
    slotBeginUndoMacro(tr("Copy Hotspot Target"));
    for (int i = 0; i < project_->nodeCount(); ++i) {
        const ZqPanoramaNodeSPtr node = project_->node(i);
        if (onlySelected && !selected.contains(node))
            continue;
        for (const auto& hotspot : node->panoramaElementsType<ZqPanoramaElementPointHotspot>()) {
            if (hotspot->linkType != HotspotLinkNode || hotspot == pointHs)
                continue;
            const ZqPanoramaElementSPtr before = hotspot->cloneElement();
            hotspot->target = pointHs->target;
            hotspot->targetPan = pointHs->targetPan;
            hotspot->targetTilt = pointHs->targetTilt;
            hotspot->targetFov = pointHs->targetFov;
            slotModifyPanoramaElement(node, QString(), before, hotspot, PanoramaElementProperty(39));
        }
    }
    slotEndUndoMacro();
    copyNotice(onlySelected ? tr("The hotspot target has been copied to point hotspots in selected nodes.")
                            : tr("The hotspot target has been copied to point hotspots in all nodes."));
}

void ZqPanoProjectController::slotRemoveLinks()
{
    const ZqPanoramaNodeList selected = project_->selectedNodes();
    const bool all = selected.size() < 2;
    slotBeginUndoMacro(all ? tr("Remove All Links") : tr("Remove Links from Selected Nodes"));
    for (const auto& node : all ? project_->getNodeList() : selected) {
        for (const auto& hotspot : node->panoramaElementsType<ZqPanoramaElementPointHotspot>()) {
            if (hotspot->linkType != HotspotLinkNode)
                continue;
            const ZqPanoramaNodeSPtr target = project_->findNode(hotspot->url);
            if (all || !target || selected.contains(target))
                slotDeletePanoramaElement(node, tr("Remove Point Hotspot"), hotspot);
        }
    }
    slotEndUndoMacro();
}

QSharedPointer<ZqPanoramaElementPointHotspot> ZqPanoProjectController::newLinkHotspot(const ZqPanoramaNodeSPtr& from,
                                                                                     const QString& toId, double pan,
                                                                                     bool autoPlace)
{
    auto hotspot = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    hotspot->id = from->getNewElementId(ZqPanoramaElement::ElementTypePointHotspot);
    hotspot->linkType = HotspotLinkNode;
    hotspot->title = QStringLiteral("$(ut)");
    hotspot->setUrl(QStringLiteral("{%1}").arg(toId), nullptr);
    hotspot->target = QStringLiteral("$fwd");
    hotspot->pan = pan;
    hotspot->tilt = 0;
    hotspot->autoPlace = autoPlace;
    return hotspot;
}

void ZqPanoProjectController::slotLinkNodesOnFloorplan(MarkerItemSPtr sourceMarker, MarkerItemSPtr targetMarker)
{
    if (!sourceMarker || !targetMarker)
        return;
    const ZqPanoramaNodeSPtr source = project_->findNode(sourceMarker->nodeId);
    if (!source)
        return;
    VsrConfigPanoramaFloorplanItem* plan = project_->findFloorplan(sourceMarker->floorplanId);
    const double north = plan ? plan->floorplanNorth() : 0;
    const auto placeOf = [](const MarkerItem& marker) {
        auto place = QSharedPointer<ZqDMFloorplanCoordinates>::create();
        place->x = marker.position.x();
        place->y = marker.position.y();
        return place;
    };
    const double pan =
        getFloorplanAngleBetweenNodes(placeOf(*sourceMarker), placeOf(*targetMarker), north) + source->userdata()->heading;
    // The link follows the markers only when both place their nodes themselves.
    const auto hotspot =
        newLinkHotspot(source, targetMarker->nodeId, pan, sourceMarker->autoPlace && targetMarker->autoPlace);
    undoStack_->push(new CreatePanoramaElementUndoCommand(project_, source, hotspot));
}

void ZqPanoProjectController::slotLinkNodesOnMap(MarkerItemSPtr sourceNode, MarkerItemSPtr targetNode)
{
    if (!sourceNode || !targetNode)
        return;
    const ZqPanoramaNodeSPtr source = project_->findNode(sourceNode->nodeId);
    const ZqPanoramaNodeSPtr target = project_->findNode(targetNode->nodeId);
    if (!source || !target)
        return;
    const double pan = getAngleBetweenNodes(source, target) + source->userdata()->heading;
    undoStack_->push(new CreatePanoramaElementUndoCommand(project_, source, newLinkHotspot(source, target->id(), pan, true)));
}

void ZqPanoProjectController::slotRemoveLinkFromFloorplan(LinkItemSPtr linkItem)
{
    if (!linkItem || !linkItem->source || !linkItem->hotspot)
        return;
    const ZqPanoramaNodeSPtr node = project_->findNode(linkItem->source->nodeId);
    if (!node)
        return;
    push(new DeletePanoramaElementUndoCommand(project_, node, linkItem->hotspot), tr("Delete Point Hotspot"));
}

// Floor plans and maps

void ZqPanoProjectController::slotAddFloorplan(QString url, QString id)
{
    push(new AddFloorplanUndoCommand(project_, url, id), tr("Add Floor Plan"));
}

void ZqPanoProjectController::slotAddMap(QString id, MapProvider mapProvider, MapStyle mapStyle)
{
    push(new AddMapUndoCommand(project_, id, mapProvider, mapStyle), tr("Add Map"));
}

void ZqPanoProjectController::slotRemoveFloorplan(QString id)
{
    push(new RemoveFloorplanUndoCommand(project_, id), tr("Remove Map"));
}

void ZqPanoProjectController::slotModifyFloorplan(VsrConfigPanoramaFloorplanItem* floorplanItem, ZqMap* modifiedMap,
                                                  MapProperty modifiedProp, QString text)
{
    const double oldNorth = floorplanItem->floorplanNorth();
    const int anchor = floorplanItem->floorplanAnchorNodes();
    static const QList<int> moving = {3, 6, 7, 8, 11};
    // Nodes anchored to the plan follow its georeference.
    const bool follow = (anchor == 1 && moving.contains(int(modifiedProp)))
        || (modifiedProp == MapPropertyAnchorNodes && modifiedMap->anchorNodes == 1 && !modifiedMap->latitude.isEmpty()
            && !modifiedMap->longitude.isEmpty());
    const double newNorth = modifiedMap->north;
    auto* command = new ModifyFloorplanUndoCommand(project_, floorplanItem, modifiedMap, modifiedProp);
    if (!follow) {
        push(command, text);
        return;
    }
    slotBeginUndoMacro(text);
    push(command, text);
    const double northChange = newNorth - oldNorth;
    const QString id = floorplanItem->id();
    for (const auto& node : project_->getNodeList()) {
        const auto place = node->userdata()->findFloorplanCoordinates(id);
        if (!place)
            continue;
        const ZqLocation location = gpsFromFloorplanPos(place->x, place->y, floorplanItem, project_);
        if (!isGeoLocation(location))
            continue;
        auto copy = ZqDMUserdataSPtr::create(*node->userdata());
        copy->setLatitude(location.latitude());
        copy->setLongitude(location.longitude());
        if (modifiedProp == MapPropertyNorth)
            copy->heading = node->userdata()->heading - northChange;
        slotModifyUserdata(node, copy, QStringLiteral("sub fb"));
    }
    slotEndUndoMacro();
}

void ZqPanoProjectController::slotCopyFloorplanGeoref(VsrConfigPanoramaFloorplanItem* floorplanItem, bool noGui)
{
    slotBeginUndoMacro(tr("Copy georeference data to all floor plans"));
    bool asked = noGui;
    bool convert = noGui;
    const QString latitude = floorplanItem->floorplanLatitude();
    const QString longitude = floorplanItem->floorplanLongitude();
    const QSize sourceSize = ZqImage::getImageSize(project_->expandFilename(floorplanItem->floorplanFileName(), true));
    const auto plans = project_->floorplans()->floorplans();
    for (VsrConfigPanoramaFloorplanItem* target : plans) {
        if (target == floorplanItem || target->type() != 1)
            continue;
        const QSize targetSize = ZqImage::getImageSize(project_->expandFilename(target->floorplanFileName(), true));
        auto* georef = new ZqMap;
        georef->latitude = latitude;
        georef->longitude = longitude;
        georef->scale = sourceSize.width() > 0 && sourceSize.height() >= 0 && targetSize.width() >= 0
                && targetSize.height() >= 0
            ? double(targetSize.width()) / sourceSize.width() * floorplanItem->floorplanScale()
            : 1;
        slotModifyFloorplan(target, georef, MapPropertyGeoReference, QString());
        if (!latitude.isEmpty() && !longitude.isEmpty()) {
            for (const auto& node : project_->getNodeList()) {
                const auto place = node->userdata()->findFloorplanCoordinates(target->id());
                if (!place || place->autoPlace)
                    continue;
                if (!asked) {
                    const bool yes = askYesNo(
                        tr("Warning"),
                        tr("There are already nodes on the maps you copy the georeference data to. Do you want these "
                           "nodes to have their GPS location calculated from the map's GPS location?"),
                        true);
                    if (!yes) {
                        asked = true;
                        convert = false;
                    }
                }
                // The first answer holds for every later node and plan.
                if (asked && !convert)
                    continue;
                auto* anchor = new ZqMap;
                anchor->anchorNodes = 1;
                slotModifyFloorplan(target, anchor, MapPropertyAnchorNodes, tr("Set Map Anchor Nodes"));
                slotSetNodeLatLngFromFloorplanPos(target, node->id(), place->x, place->y);
                slotSetNodeAutoPlaceOnFloorplan(node->id(), target->id(), true);
                asked = convert = true;
            }
        }
        auto* north = new ZqMap;
        north->latitude = latitude;
        north->longitude = longitude;
        north->north = floorplanItem->floorplanNorth();
        slotModifyFloorplan(target, north, MapPropertyNorth, tr("Modify Map North"));
    }
    slotEndUndoMacro();
    if (!noGui)
        copyNotice(tr("Georeference data has been copied to all maps."));
}

void ZqPanoProjectController::slotSetNodeLatLngFromFloorplanPos(VsrConfigPanoramaFloorplanItem* floorplanItem,
                                                                QString nodeId, double x, double y)
{
    const ZqLocation location = gpsFromFloorplanPos(x, y, floorplanItem, project_);
    const ZqPanoramaNodeSPtr node = project_->findNode(nodeId);
    if (!node || !isGeoLocation(location))
        return;
    auto copy = ZqDMUserdataSPtr::create(*node->userdata());
    copy->setLatitude(location.latitude());
    copy->setLongitude(location.longitude());
    slotModifyUserdata(node, copy);
}

void ZqPanoProjectController::slotSetNodeAutoPlaceOnFloorplan(QString nodeId, QString floorplanId, bool autoPlace)
{
    push(new SetNodeAutoPlaceOnFloorplanUndoCommand(project_, nodeId, floorplanId, autoPlace),
         tr("Toggle Node GPS from Map"));
}

void ZqPanoProjectController::slotPutNodeOnFloorplan(QString nodeId, QString floorplanId, int x, int y)
{
    push(new PutNodeOnFloorplanUndoCommand(project_, nodeId, floorplanId, x, y), tr("Place Node on Map"));
}

void ZqPanoProjectController::slotMoveNodeOnFloorplan(QString nodeId, QString floorplanId, int x, int y)
{
    push(new MoveNodeOnFloorplanUndoCommand(project_, nodeId, floorplanId, x, y), tr("Move Node on Map"));
}

void ZqPanoProjectController::slotRemoveNodeFromFloorplan(QString nodeId, QString floorplanId)
{
    push(new RemoveNodeFromFloorplanUndoCommand(project_, nodeId, floorplanId), tr("Remove Node from Map"));
}

// Street View

void ZqPanoProjectController::slotStreetviewAddLevel(QString tag, QString title, double levelIndex)
{
    push(new StreetviewAddLevelUndoCommand(project_, tag, title, levelIndex), tr("Add Level"));
}

void ZqPanoProjectController::slotStreetviewModifyLevel(QString oldTag, QString tag, QString title, double levelIndex)
{
    push(new StreetviewModifyLevelUndoCommand(project_, oldTag, tag, title, levelIndex), tr("Modify Level"));
}

void ZqPanoProjectController::slotStreetviewRemoveLevel(QSharedPointer<ZqDMStreetViewLevel> levelCfg)
{
    push(new StreetviewRemoveLevelUndoCommand(project_, levelCfg), tr("Remove Level"));
}

void ZqPanoProjectController::addPlaceId(ZqPanoramaNodeSPtr node, const QString& placeId, const QString& placeTitle,
                                         bool replace)
{
    const QString text = replace ? tr("Add/Replace Place ID") : tr("Add Place ID");
    // A node without a title takes the place's name with its first place id.
    const bool macro = node->userdata()->title().isEmpty() && node->streetView()->placeIds.isEmpty()
        && !placeTitle.isEmpty();
    if (macro) {
        auto copy = ZqDMUserdataSPtr::create(*node->userdata());
        copy->setTitle(placeTitle);
        slotBeginUndoMacro(text);
        undoStack_->push(new ModifyUserdataUndoCommand(project_, node, copy));
    }
    if (replace)
        push(new StreetviewAddReplacePlaceIdUndoCommand(project_, node, placeId), text);
    else
        push(new StreetviewAddPlaceIdUndoCommand(project_, node, placeId), text);
    if (macro)
        slotEndUndoMacro();
}

void ZqPanoProjectController::slotStreetviewAddPlaceId(ZqPanoramaNodeSPtr node, QString placeId, QString placeTitle)
{
    addPlaceId(node, placeId, placeTitle, false);
}

void ZqPanoProjectController::slotStreetviewAddReplacePlaceId(ZqPanoramaNodeSPtr node, QString placeId,
                                                              QString placeTitle)
{
    addPlaceId(node, placeId, placeTitle, true);
}

void ZqPanoProjectController::slotStreetviewRemovePlaceId(ZqPanoramaNodeSPtr node, QString placeId)
{
    push(new StreetviewRemovePlaceIdUndoCommand(project_, node, placeId), tr("Remove Place ID"));
}

void ZqPanoProjectController::slotStreetviewChangePlaceId(ZqPanoramaNodeSPtr node, QString oldPlaceId,
                                                          QString newPlaceId)
{
    push(new StreetviewChangePlaceIdUndoCommand(project_, node, oldPlaceId, newPlaceId), tr("Edit Place ID"));
}

void ZqPanoProjectController::slotStreetviewRearrangePlaceId(ZqPanoramaNodeSPtr node, int oldIndex, int newIndex)
{
    push(new StreetviewRearrangePlaceIdUndoCommand(project_, node, oldIndex, newIndex), tr("Rearrange Place IDs"));
}

void ZqPanoProjectController::slotStreetviewAddExternalLink(ZqPanoramaNodeSPtr node, QString externalPhotoId)
{
    push(new StreetviewAddExternalLinkUndoCommand(project_, node, externalPhotoId), tr("Add External Link"));
}

void ZqPanoProjectController::slotStreetviewModifyExternalLink(ZqPanoramaNodeSPtr node, QString oldPhotoId,
                                                               QString newPhotoId)
{
    push(new StreetviewModifyExternalLinkUndoCommand(project_, node, oldPhotoId, newPhotoId),
         tr("Modify External Link"));
}

void ZqPanoProjectController::slotStreetviewRemoveExternalLink(ZqPanoramaNodeSPtr node, QString externalPhotoId)
{
    push(new StreetviewRemoveExternalLinkUndoCommand(project_, node, externalPhotoId), tr("Remove External Link"));
}

void ZqPanoProjectController::slotStreetviewSetPhotoId(ZqPanoramaNodeSPtr node, QString newPhotoId, double panOffset)
{
    push(new StreetviewSetPhotoIdUndoCommand(project_, node, newPhotoId, QDateTime::currentDateTimeUtc(), panOffset),
         tr("Update Street View Photo ID"));
}

void ZqPanoProjectController::slotStreetviewSetGoogleAccount(QString newAccountId)
{
    push(new StreetviewSetGoogleAccountUndoCommand(project_, newAccountId), tr("Set Google Account ID"));
}

void ZqPanoProjectController::slotSetNimbrelId(QString newNimbrelId, QString newAccountId)
{
    push(new NimbrelSetIdUndoCommand(project_, newNimbrelId, newAccountId), tr("Update Nimbrel Project ID"));
}

// Control points

void ZqPanoProjectController::slotAddControlPointData(QString id, QString symbol, QString description, QString text)
{
    push(new AddControlPointDataUndoCommand(project_, id, symbol, description), text);
}

void ZqPanoProjectController::slotRemoveControlPoints(QStringList ids)
{
    slotBeginUndoMacro(ids.size() > 1 ? tr("Remove Control Points from Project")
                                      : tr("Remove Control Point from Project"));
    for (const QString& id : std::as_const(ids)) {
        for (const auto& node : project_->getNodeList()) {
            if (const auto point = node->findControlPointById(id))
                slotDeletePanoramaElement(node, QString(), point);
        }
        if (project_->projectSettings() && project_->projectSettings()->controlPointData.contains(id))
            undoStack_->push(new RemoveControlPointDataUndoCommand(project_, id));
    }
    slotEndUndoMacro();
}
