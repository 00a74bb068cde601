// Animation edits, keyframes from subtitle files and the element clipboard.
#include "zqpanoprojectcontroller.h"

#include "datamodel/zqdmanimations.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramaelements/zqpanoramaelementpatch.h"
#include "panoramaelements/zqpanoramaelementpinnedlensflare.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramaelements/zqpanoramaelementpolyhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "undocommandsanim/additionaltrackundocommands.h"
#include "undocommandsanim/animationundocommands.h"
#include "undocommandsanim/animclipundocommands.h"
#include "undocommandsanim/animsequenceundocommands.h"
#include "undocommandsanim/keyframeundocommands.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QMessageBox>
#include <QStringDecoder>

#include <cmath>

void ZqPanoProjectController::slotAnimationCreateClip(QString nodeId, QString clipTitle, QString animationTitle,
                                                      bool flyIn, bool videoPano, int videoLength)
{
    slotBeginUndoMacro(tr("Create Animation Clip"));
    undoStack_->push(new CreateAnimClipUndoCommand(project_, nodeId, clipTitle, flyIn, videoPano, videoLength));
    if (!flyIn && !videoPano && !animationTitle.isEmpty())
        undoStack_->push(new AppendAnimSequenceUndoCommand(project_, animationTitle, nodeId, clipTitle));
    slotEndUndoMacro();
}

void ZqPanoProjectController::slotAnimationChangeClipLength(QString nodeId, QString clipTitle, int length)
{
    push(new ChangeAnimLengthUndoCommand(project_, nodeId, clipTitle, length), tr("Change Animation Clip Length"));
}

void ZqPanoProjectController::slotAnimationModifyClip(QString nodeId, QString oldTitle, QString newTitle, bool loop)
{
    slotBeginUndoMacro(tr("Modify Animation Clip"));
    if (newTitle != oldTitle) {
        // Every step that plays the clip follows its new title.
        const auto sequences = project_->projectAnimations()->animations;
        for (const auto& sequence : sequences) {
            for (int i = 0; i < sequence->sequenceElements.size(); ++i) {
                const auto& step = sequence->sequenceElements.at(i);
                if (step->nodeId == nodeId && step->pTitle == oldTitle)
                    undoStack_->push(new ModifyAnimSequenceUndoCommand(project_, sequence->title, i, newTitle));
            }
        }
    }
    undoStack_->push(new ModifyAnimClipUndoCommand(project_, nodeId, oldTitle, newTitle, loop));
    slotEndUndoMacro();
}

void ZqPanoProjectController::slotAnimationRemoveClip(QString nodeId, QString clipTitle)
{
    const ZqPanoramaNodeSPtr node = project_->findNode(nodeId);
    if (!node)
        return;
    slotBeginUndoMacro(tr("Remove Animation Clip"));
    const auto sequences = project_->projectAnimations()->animations;
    for (const auto& sequence : sequences) {
        for (int i = int(sequence->sequenceElements.size()) - 1; i >= 0; --i) {
            const auto& step = sequence->sequenceElements.at(i);
            if (step->nodeId == nodeId && step->pTitle == clipTitle)
                undoStack_->push(new RemoveAnimSequenceUndoCommand(project_, sequence->title, i));
        }
    }
    // Animation properties that only this clip animates go with it.
    if (const auto clip = node->findAnimationClip(clipTitle)) {
        const QStringList trackIds = clip->additionalTrackTitles.keys();
        for (const QString& trackId : trackIds)
            checkRemoveCustomProperty(nodeId, clipTitle, trackId);
    }
    undoStack_->push(new DeleteAnimClipUndoCommand(project_, nodeId, clipTitle));
    slotEndUndoMacro();
}

void ZqPanoProjectController::slotAnimationDuplicateClip(QString nodeId, QString sourceTitle, QString newTitle,
                                                         QString animationTitle)
{
    slotBeginUndoMacro(tr("Duplicate Animation Clip"));
    undoStack_->push(new CopyAnimClipUndoCommand(project_, nodeId, sourceTitle, newTitle));
    undoStack_->push(new AppendAnimSequenceUndoCommand(project_, animationTitle, nodeId, newTitle));
    slotEndUndoMacro();
}

void ZqPanoProjectController::slotAnimationCreateKeyframe(QString nodeId, QString clipTitle, ZqKeyframe* keyframe,
                                                          bool emitChanged)
{
    push(new CreateKeyframeUndoCommand(project_, nodeId, clipTitle, keyframe, emitChanged), tr("Create Keyframe"));
}

void ZqPanoProjectController::slotAnimationModifyKeyframe(QString text, QString nodeId, QString clipTitle,
                                                          ZqKeyframe* oldKeyframe, ZqKeyframe* newKeyframe,
                                                          bool emitChanged)
{
    push(new ModifyKeyframeUndoCommand(project_, nodeId, clipTitle, oldKeyframe, newKeyframe, emitChanged), text);
}

void ZqPanoProjectController::slotAnimationDeleteKeyframe(QString nodeId, QString clipTitle, ZqKeyframe* keyframe)
{
    push(new DeleteKeyframeUndoCommand(project_, nodeId, clipTitle, keyframe), tr("Delete Keyframe"));
}

void ZqPanoProjectController::slotAnimationAddAnimation(QString title)
{
    push(new AddAnimationUndoCommand(project_, title), tr("Create Animation Sequence"));
}

void ZqPanoProjectController::slotAnimationModifyAnimation(QString oldTitle, QString newTitle)
{
    push(new ModifyAnimationTitleUndoCommand(project_, oldTitle, newTitle), tr("Change Sequence Title"));
}

void ZqPanoProjectController::slotAnimationDuplicateAnimation(QString title)
{
    push(new DuplicateAnimationUndoCommand(project_, title), tr("Duplicate Animation Sequence"));
}

void ZqPanoProjectController::slotAnimationRemoveAnimation(QString title)
{
    push(new RemoveAnimationUndoCommand(project_, title), tr("Remove Animation Sequence"));
}

void ZqPanoProjectController::slotAnimationAddSequenceElement(QString sequenceTitle, QString nodeId,
                                                              QString clipTitle)
{
    push(new AppendAnimSequenceUndoCommand(project_, sequenceTitle, nodeId, clipTitle),
         tr("Append Animation Sequence Element"));
}

void ZqPanoProjectController::slotAnimationRearrangeSequenceElement(QString sequenceTitle, int from, int to)
{
    push(new RearrangeAnimSequenceUndoCommand(project_, sequenceTitle, from, to),
         tr("Rearrange Animation Sequence Elements"));
}

void ZqPanoProjectController::slotAnimationRemoveSequenceElement(QString sequenceTitle, int index)
{
    push(new RemoveAnimSequenceUndoCommand(project_, sequenceTitle, index), tr("Remove Animation Sequence Element"));
}

void ZqPanoProjectController::slotAnimationAddAdditionalTrack(QString nodeId, QString clipTitle, QString trackTitle,
                                                              QString trackId, SkinVariableType type)
{
    push(new AddAdditionalTrackUndoCommand(project_, nodeId, clipTitle, trackTitle, trackId, type),
         tr("Add Animation Track"));
}

void ZqPanoProjectController::slotAnimationEditAdditionalTrack(QString nodeId, QString clipTitle, QString oldTrackId,
                                                               QString newTrackTitle, QString newTrackId)
{
    undoStack_->push(
        new EditAdditionalTrackUndoCommand(project_, nodeId, clipTitle, oldTrackId, newTrackTitle, newTrackId));
}

void ZqPanoProjectController::slotAnimationRemoveAdditionalTrack(QString nodeId, QString clipTitle, QString trackId)
{
    // A custom property that goes with the track makes one step with it.
    const bool propertyGoes = customPropertyGoesWithTrack(nodeId, clipTitle, trackId);
    if (propertyGoes) {
        slotBeginUndoMacro(tr("Remove Animation Track"));
        slotCustomPropertiesDeleteProp(trackId);
    }
    undoStack_->push(new RemoveAdditionalTrackUndoCommand(project_, nodeId, clipTitle, trackId));
    if (propertyGoes)
        slotEndUndoMacro();
}

// Subtitles

int ZqPanoProjectController::getTimeFromSRTTimecode(const QString& timecode)
{
    // Two characters after a separator, or at the start when it is missing.
    const auto field = [&](qsizetype separator) {
        return timecode.mid(separator < 0 ? 0 : separator + 1, 2).toInt();
    };
    const int hours = timecode.left(2).toInt();
    const int minutes = field(timecode.indexOf(QLatin1Char(':')));
    const int seconds = field(timecode.lastIndexOf(QLatin1Char(':')));
    const int hundredths = field(timecode.indexOf(QLatin1Char(',')));
    const int tenths = int(std::lround(hundredths / 10.0));
    return hours * 36000 + minutes * 600 + seconds * 10 + tenths;
}

void ZqPanoProjectController::slotAnimationCreateKeyframesFromSRTFile(QString nodeId, QString clipTitle,
                                                                      QString trackId, QString fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        warn(tr("Warning"), tr("Error opening SRT file."));
        return;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    // Lines of a subtitle are joined by a line break; carriage returns of
    // CRLF files are dropped, so that the skin shows the text as written.
    const QString content = QString(decoder(bytes)).remove(QLatin1Char('\r'));
    const QStringList lines = content.split(QLatin1Char('\n'));

    QMap<int, QString> cues;
    QString buffer;
    int start = 0;
    int end = 0;
    bool counterSeen = false;
    bool inText = false;
    const auto completeBlock = [&]() {
        if (!buffer.isEmpty()) {
            cues.insert(start, buffer);
            cues.insert(end, QString());
            buffer.clear();
        }
    };
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        bool isCounter = false;
        line.trimmed().toInt(&isCounter);
        if (inText && !isCounter) {
            if (!buffer.isEmpty())
                buffer += QLatin1Char('\n');
            buffer += line;
        } else if (isCounter) {
            completeBlock();
            counterSeen = true;
            inText = false;
        } else {
            if (counterSeen) {
                const qsizetype arrow = line.indexOf(QLatin1String("-->"));
                start = getTimeFromSRTTimecode((arrow < 0 ? line : line.left(arrow)).trimmed());
                end = getTimeFromSRTTimecode(arrow < 0 ? line.trimmed() : line.mid(arrow + 3).trimmed());
                inText = true;
            }
            counterSeen = false;
        }
    }
    completeBlock();
    if (cues.isEmpty())
        return;

    // One step for the whole file, also where no caller brackets the call.
    slotBeginUndoMacro(tr("Create Keyframes from Subtitles"));
    const ZqPanoramaNodeSPtr node = project_->findNode(nodeId);
    for (auto it = cues.cbegin(); it != cues.cend(); ++it) {
        ZqKeyframe keyframe;
        keyframe.time = it.key();
        keyframe.keyframeProperty = KeyframePropertyVariableValue;
        keyframe.keyframeType = KeyframeTypeHold;
        keyframe.valueString = it.value();
        keyframe.variableName = trackId;
        keyframe.additionalTrackId = trackId;
        keyframe.clipTitle = clipTitle;
        const auto clip = node ? node->findAnimationClip(clipTitle) : nullptr;
        const ZqKeyframeSPtr existing =
            clip ? clip->findKeyframe(KeyframePropertyVariableValue, it.key(), trackId) : nullptr;
        if (existing)
            slotAnimationModifyKeyframe(QString(), nodeId, clipTitle, existing.data(), &keyframe, false);
        else
            slotAnimationCreateKeyframe(nodeId, clipTitle, &keyframe, true);
    }
    slotEndUndoMacro();
}

// Element clipboard

void ZqPanoProjectController::slotCopyElements(QList<ZqPanoramaElementSPtr> elements, ZqPanoramaNodeSPtr copyNode)
{
    if (elements.isEmpty())
        return;
    QJsonArray patches, pointHotspots, polyHotspots, media, lensflares, clips;
    for (const ZqPanoramaElementSPtr& element : std::as_const(elements)) {
        const QJsonObject record = element->toJson(copyNode.data());
        if (element.dynamicCast<ZqPanoramaElementPatch>())
            patches.append(record);
        else if (element.dynamicCast<ZqPanoramaElementPointHotspot>())
            pointHotspots.append(record);
        else if (element.dynamicCast<ZqPanoramaElementPolyHotspot>())
            polyHotspots.append(record);
        else if (element.dynamicCast<ZqPanoramaElementPinnedMedia>())
            media.append(record);
        else if (element.dynamicCast<ZqPanoramaElementPinnedLensflare>())
            lensflares.append(record);
        else if (element.dynamicCast<ZqPanoramaElementClip>())
            clips.append(record);
    }
    QJsonObject pinned;
    const std::pair<const char*, const QJsonArray*> arrays[] = {
        {"patches", &patches}, {"pointHotspots", &pointHotspots}, {"polyHotspots", &polyHotspots},
        {"media", &media},     {"lensflares", &lensflares},       {"clips", &clips}};
    for (const auto& [key, array] : arrays) {
        if (!array->isEmpty())
            pinned.insert(QLatin1String(key), *array);
    }
    pinned.insert(QStringLiteral("count"), qint64(elements.size()));
    const QJsonObject root{{QStringLiteral("pinnedElements"), pinned}};
    QGuiApplication::clipboard()->setText(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact)));
}

void ZqPanoProjectController::slotPasteElements(ZqPanoramaNodeList nodes, bool usePos, double pan, double tilt)
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject() || !document.object().contains(QLatin1String("pinnedElements")))
        return;
    const QJsonObject pinned = document.object().value(QLatin1String("pinnedElements")).toObject();
    const qint64 count = pinned.value(QLatin1String("count")).toInteger();
    bool macroOpen = false;
    if (count > 1 || nodes.size() > 1) {
        slotBeginUndoMacro(tr("Paste Elements"));
        macroOpen = true;
    }
    bool clipPasted = false;
    static const char* const kinds[] = {"patches", "pointHotspots", "polyHotspots", "media", "lensflares", "clips"};
    for (const ZqPanoramaNodeSPtr& node : std::as_const(nodes)) {
        QString kind;
        for (const char* candidate : kinds) {
            if (pinned.contains(QLatin1String(candidate))) {
                kind = QLatin1String(candidate);
                break;
            }
        }
        if (kind.isEmpty())
            continue;
        if (kind == QLatin1String("clips") && node == project_->masterNode())
            break;
        const QJsonArray entries = pinned.value(kind).toArray();
        for (const QJsonValue& value : entries) {
            const QJsonObject entry = value.toObject();
            const auto place = [&](auto* point) {
                if (usePos) {
                    point->pan = pan;
                    point->tilt = tilt;
                }
            };
            if (kind == QLatin1String("patches")) {
                auto patch = QSharedPointer<ZqPanoramaElementPatch>::create();
                patch->fromJson(entry);
                place(patch.data());
                slotCreatePanoramaElement(node, tr("Paste Patch"), patch, false);
            } else if (kind == QLatin1String("pointHotspots")) {
                auto hotspot = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
                hotspot->fromJson(entry);
                hotspot->id = node->getNewElementId(ZqPanoramaElement::ElementTypePointHotspot);
                place(hotspot.data());
                slotCreatePanoramaElement(node, tr("Paste Point Hotspot"), hotspot, false);
            } else if (kind == QLatin1String("polyHotspots")) {
                auto hotspot = QSharedPointer<ZqPanoramaElementPolyHotspot>::create();
                hotspot->fromJson(entry);
                hotspot->id = node->getNewElementId(ZqPanoramaElement::ElementTypePolyHotspot);
                slotCreatePanoramaElement(node, tr("Paste Polygon Hotspot"), hotspot, false);
            } else if (kind == QLatin1String("media")) {
                auto element = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
                element->fromJson(entry);
                if (!element->isBackgroundSound()) {
                    element->id = node->getNewElementId(element->type());
                    place(element.data());
                } else if (const auto current = node->getBackgroundSound()) {
                    if (!macroOpen) {
                        slotBeginUndoMacro(tr("Paste Media Element"));
                        macroOpen = true;
                    }
                    slotDeletePanoramaElement(node, QString(), current);
                }
                slotCreatePanoramaElement(node, tr("Paste Media Element"), element, false);
            } else if (kind == QLatin1String("lensflares")) {
                auto flare = QSharedPointer<ZqPanoramaElementPinnedLensflare>::create();
                flare->fromJson(entry);
                flare->id = node->getNewElementId(ZqPanoramaElement::ElementTypeLensflare);
                place(flare.data());
                slotCreatePanoramaElement(node, tr("Paste Lensflare"), flare, false);
            } else {
                if (!macroOpen) {
                    slotBeginUndoMacro(tr("Paste Animation Clip"));
                    macroOpen = true;
                }
                ZqPanoramaElementClip pasted;
                pasted.fromJson(entry);
                const QString title = node->getUniqueAnimationClipTitle();
                const QString nodeId = node->id();
                slotAnimationCreateClip(nodeId, title, QString(), pasted.flyIn, pasted.videoPano, pasted.length);
                slotAnimationChangeClipLength(nodeId, title, pasted.length);
                slotAnimationModifyClip(nodeId, title, title, pasted.loop);
                for (auto it = pasted.additionalTrackTitles.cbegin(); it != pasted.additionalTrackTitles.cend(); ++it)
                    slotAnimationAddAdditionalTrack(nodeId, title, it.value(), it.key(),
                                                    pasted.additionalTrackTypes.value(it.key(), SkinVariableType(0)));
                for (const ZqKeyframeSPtr& keyframe : std::as_const(pasted.keyframes)) {
                    const auto clip = node->findAnimationClip(title);
                    const ZqKeyframeSPtr existing = clip ? clip->findKeyframe(keyframe->keyframeProperty,
                                                                              keyframe->time, keyframe->additionalTrackId)
                                                         : nullptr;
                    if (existing) {
                        ZqKeyframe copy = *existing;
                        copy.value = keyframe->value;
                        copy.valueString = keyframe->valueString;
                        copy.valueIn = keyframe->valueIn;
                        copy.valueOut = keyframe->valueOut;
                        slotAnimationModifyKeyframe(QString(), nodeId, title, existing.data(), &copy, true);
                    } else {
                        slotAnimationCreateKeyframe(nodeId, title, keyframe.data(), true);
                    }
                }
                clipPasted = true;
            }
        }
    }
    if (macroOpen)
        slotEndUndoMacro();
    if (clipPasted)
        project_->emitAnimationUpdateClips();
}
