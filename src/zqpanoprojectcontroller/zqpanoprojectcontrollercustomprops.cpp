// Custom property edits and the menu of skin variables and animation
// properties that a clip can get a track for.
#include "zqpanoprojectcontroller.h"

#include "custompropertyundocommands.h"

#include "config/output/vsrconfigpanoramaoutput.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/zqdmcustomproperty.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqprojectsettings.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramaelements/zqpanoramaelementhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "skin/skin.h"
#include "skin/skinvariable.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

void ZqPanoProjectController::slotCustomPropertiesAddProp(QString name, SkinVariableType type, QString defaultValue,
                                                          SkinVariablePropertyType propertyType, QString description,
                                                          VarMetaData metaData)
{
    push(new AddCustomPropertyUndoCommand(project_, name, type, description, propertyType, defaultValue, metaData),
         tr("Add Custom Property"));
}

void ZqPanoProjectController::slotCustomPropertiesModifyProp(QString name, QString description, QString defaultValue,
                                                             bool descriptionEdited)
{
    // The command writes both fields; the flag only names the step.
    push(new ModifyCustomPropertyUndoCommand(project_, name, description, defaultValue),
         descriptionEdited ? tr("Modify Custom Property Description") : tr("Modify Custom Property Default Value"));
}

void ZqPanoProjectController::slotCustomPropertiesModifyMetaData(QString name, VarMetaData metaData)
{
    push(new ModifyCustomPropertyMetaDataUndoCommand(project_, name, metaData), tr("Modify Custom Property"));
}

void ZqPanoProjectController::slotCustomPropertiesModifyUserdataCustomProp(QString nodeId, QString name,
                                                                           QString value)
{
    push(new ModifyUserdataCustomPropertyValueUndoCommand(project_, nodeId, name, value),
         tr("Modify Custom Property Value"));
}

void ZqPanoProjectController::slotCustomPropertiesCopyUserdataCustomPropToTour(QString name, QString value)
{
    const ZqPanoramaNodeList selected = project_->selectedNodes();
    bool onlySelected = false;
    if (!confirmCopyToTour(selected, onlySelected))
        return;
    slotBeginUndoMacro(onlySelected ? tr("Copy Custom Property Value to Selected Tour Nodes")
                                    : tr("Copy Custom Property Value to All Tour Nodes"));
    // The node whose panel started the copy gets a command too.
    for (int i = 0; i < project_->nodeCount(); ++i) {
        const ZqPanoramaNodeSPtr node = project_->node(i);
        if (onlySelected && !selected.contains(node))
            continue;
        undoStack_->push(new ModifyUserdataCustomPropertyValueUndoCommand(project_, node->id(), name, value));
    }
    slotEndUndoMacro();
    copyMessageBox(onlySelected, tr("Custom property value"), false);
}

void ZqPanoProjectController::slotCustomPropertiesDeleteProp(QString name)
{
    const auto property = project_->findCustomProperty(name);
    if (!property)
        return;
    const SkinVariablePropertyType type = property->propertyType;
    slotBeginUndoMacro(tr("Delete Custom Property"));
    undoStack_->push(new DeleteCustomPropertyUndoCommand(project_, name));
    if (type == SkinVariablePropertyUserdata) {
        for (const ZqPanoramaNodeSPtr& node : project_->getNodeList()) {
            const auto values = node->userdata()->customValues;
            if (values && values->findCustomPropValue(name))
                undoStack_->push(new DeleteUserdataCustomPropertyValueUndoCommand(project_, node->id(), name));
        }
    } else if (type == SkinVariablePropertyHotspot) {
        for (const ZqPanoramaNodeSPtr& node : project_->getNodeList()) {
            const auto hotspots = node->panoramaElementsType<ZqPanoramaElementHotspot>();
            for (const auto& hotspot : hotspots) {
                const auto value = hotspot->findCustomPropValue(name);
                if (!value)
                    continue;
                const ZqPanoramaElementSPtr before = hotspot->cloneElement();
                hotspot->customValues.removeOne(value);
                slotModifyPanoramaElement(node, QString(), before, hotspot, PanoramaElementProperty(46));
            }
        }
    }
    slotEndUndoMacro();
}

bool ZqPanoProjectController::customPropertyGoesWithTrack(const QString& nodeId, const QString& clipTitle,
                                                          const QString& trackId) const
{
    for (const ZqPanoramaNodeSPtr& node : project_->getNodeList()) {
        for (const auto& clip : node->panoramaElementsType<ZqPanoramaElementClip>()) {
            if (node->id() == nodeId && clip->title == clipTitle)
                continue;
            // Another clip still animates it.
            if (clip->additionalTrackTitles.contains(trackId))
                return false;
        }
    }
    return !project_->findCustomProperty(trackId).isNull();
}

void ZqPanoProjectController::checkRemoveCustomProperty(QString nodeId, QString clipTitle, QString trackId)
{
    if (customPropertyGoesWithTrack(nodeId, clipTitle, trackId))
        slotCustomPropertiesDeleteProp(trackId);
}

QMap<QAction*, SkinVariableType>
ZqPanoProjectController::getSkinVarsAndCustPropsActions(QSharedPointer<ZqPanoramaElementClip> clip)
{
    QMap<QAction*, SkinVariableType> result;
    if (!clip)
        return result;
    const QStringList present = clip->additionalTrackTitles.keys();
    QStringList offered;
    const auto offer = [&](const QString& name, const QString& description, SkinVariableType type) {
        if (present.contains(name) || offered.contains(name))
            return;
        auto* action = new QAction(description.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, description));
        action->setToolTip(description);
        action->setData(name);
        result.insert(action, type);
        offered.append(name);
    };
    if (VsrConfigPanoramaOutput* outputs = project_->output()) {
        for (VsrConfigPanoramaOutputItem* item : std::as_const(outputs->outputs)) {
            auto* html = qobject_cast<VsrConfigPanoramaOutputHtmlCss*>(item);
            if (!html)
                continue;
            QString skinFile = QDir::fromNativeSeparators(html->skinFile());
            project_->completeSkinFilename(skinFile, false);
            if (!QFileInfo::exists(skinFile))
                continue;
            // Every call reads the skins afresh: they may have been edited meanwhile.
            auto skin = QSharedPointer<Skin>::create(project_);
            skin->skinWPtr = skin;
            skin->load(skinFile, false);
            for (const SkinVariable* variable : std::as_const(skin->variables))
                offer(variable->name, variable->description, variable->type);
        }
    }
    const auto& properties = project_->projectSettings()->customProperties;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        if (it.value()->propertyType == SkinVariablePropertyAnimation)
            offer(it.key(), it.value()->description, it.value()->type);
    }
    return result;
}

QList<QAction*> ZqPanoProjectController::getSortedSkinVarList(QMap<QAction*, SkinVariableType>* actions)
{
    QList<QAction*> sorted = actions ? actions->keys() : QList<QAction*>();
    // Code-unit order: upper-case letters before lower-case ones.
    std::sort(sorted.begin(), sorted.end(),
              [](const QAction* a, const QAction* b) { return a->text() < b->text(); });
    return sorted;
}
