#pragma once

#include "config/keywords/vsrinputmaps.h"
#include "config/keywords/vsranimationmaps.h"
#include "config/keywords/vsrplaceholders.h"
#include "datamodel/zqpanoinput.h"
#include "undocommands/undoproperties.h"
#include "vsrconfigskinvariablemetadata.h"
#include "zqpanoprojectcontroller/maplinkitems.h"
#include "zqconfigmaps.h"
#include "zqprogress.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QUndoStack>

class QAction;
class QDialog;
class QWidget;
class VsrConfigPanoramaFloorplanItem;
class VsrConfigPanoramaOutputItem;
class VsrPanoramaProject;
class ZqAutomaticLinking;
class ZqDMUserdata;
class ZqKeyframe;
class ZqMap;
class ZqPanoramaElement;
class ZqPanoramaElementClip;
class ZqPanoramaElementHotspot;
class ZqPanoramaElementPinnedMedia;
class ZqPanoramaElementPointHotspot;
class ZqPanoramaNode;
class ZqProjectMapGrid;
class ZqProjectSettings;
class ZqViewingParameters;
class ZqDMStreetViewLevel;

using ZqPanoramaNodeSPtr = QSharedPointer<ZqPanoramaNode>;
using ZqPanoramaNodeList = QList<ZqPanoramaNodeSPtr>;
using ZqPanoramaElementSPtr = QSharedPointer<ZqPanoramaElement>;
using ZqDMUserdataSPtr = QSharedPointer<ZqDMUserdata>;

// The one entry point of every project edit made in the interface: each slot
// turns a call into an undo command on the project's stack, and edits of
// several commands into one macro. Views read the model directly but change it
// only through here. GUI thread only.
class ZqPanoProjectController : public QObject
{
    Q_OBJECT
public:
    explicit ZqPanoProjectController(QObject* parent = nullptr);
    ~ZqPanoProjectController() override;

    QSharedPointer<VsrPanoramaProject> project() const { return project_; }
    QUndoStack* undoStack() const { return undoStack_; }

    void clearUndoStack();
    void cleanUndoStack();
    bool isNew() const;
    bool isClean() const;

    // Adding nodes
    ZqPanoramaNodeSPtr addNodes(const QStringList& files, ZqProgressPtr progress);
    void checkVideoPano(QString& fileName, QString& videoFileName, Projection& projection);
    QString getPanoFromVideoPano(const QString& videoFile, double positionMs);
    static QString getPanoFrameFilename(const QString& videoFile);
    // The "-ss" time stamp ffmpeg is given for a play position.
    static QString ffmpegTimestamp(double positionMs);
    void addNodesFromFolder(const QString& folder, ZqProgressPtr progress);
    static QStringList getImagesFromFolder(const QString& folder);
    static int mistikaIndex(const QString& name);

    // Node list
    void removeOneNode(ZqPanoramaNodeSPtr node);
    void slotPanoSelected(ZqPanoramaNodeSPtr node);
    static QString getCompareValue(const ZqPanoramaNodeSPtr& node, UserDataField field);
    static bool lowerThan(const QString& a, const QString& b, UserDataField field);

    // Copying to the tour
    bool confirmCopyToTour(const ZqPanoramaNodeList& selected, bool& selectedOnly);
    bool copyToSelectedNodes(bool& cancelled);
    void copyMessageBox(bool selectedOnly, const QString& what, bool plural);
    // The notice after a copy, unless the user switched copy notices off.
    void copyNotice(const QString& text);

    // Subtitles: "HH:MM:SS,mmm" to tenths of a second.
    static int getTimeFromSRTTimecode(const QString& timecode);

    // Project files
    void addProjectFile(ZqProgressPtr progress, const QString& fileName);
    bool saveProjectFile(const QString& fileName);
    bool saveFile();
    bool saveAsFile();
    QString getSaveAsFilename(const QString& caption);
    void addRecentFile(QString fileName);

    // Links
    void initAutomaticLinking();
    QSharedPointer<ZqPanoramaElementPointHotspot> getLinkHotspot(ZqPanoramaNodeSPtr from, ZqPanoramaNodeSPtr to) const;
    QSharedPointer<ZqPanoramaElementPointHotspot> createAutolinkHotspot(ZqPanoramaNodeSPtr from, ZqPanoramaNodeSPtr to);

    // Custom properties: an animation property that no other clip has a track
    // for goes with the track being removed.
    void checkRemoveCustomProperty(QString nodeId, QString clipTitle, QString trackId);
    // One action per skin variable or animation property that the clip has no
    // track for yet; the caller owns the actions.
    QMap<QAction*, SkinVariableType> getSkinVarsAndCustPropsActions(QSharedPointer<ZqPanoramaElementClip> clip);
    static QList<QAction*> getSortedSkinVarList(QMap<QAction*, SkinVariableType>* actions);

signals:
    void signalOpenProperties();
    void signalRecentFilesChanged();
    void signalShowErrorMessage(QString msg, bool critical);

public slots:
    void slotEmitShowErrorMessage(QString msg, bool critical);
    void slotBeginUndoMacro(QString text);
    void slotEndUndoMacro();
    void slotAddUndoDummy(QString text);
    void slotProjectChanged();
    void slotIgnoreConnectionUpdates(bool ignore);

    void slotAddNode(ZqPanoramaNodeSPtr newNode, QString filename = QString(), QString videoFilename = QString(),
                     Projection videoType = Projection(1), QString modelFilename = QString(), bool replaceInput = false);

    // Elements, viewing parameters, inputs, start node, outputs
    void slotCreatePanoramaElement(ZqPanoramaNodeSPtr node, QString text, ZqPanoramaElementSPtr panoEl,
                                   bool openProperties = true);
    void slotModifyPanoramaElement(ZqPanoramaNodeSPtr node, QString text, ZqPanoramaElementSPtr panoElOld,
                                   ZqPanoramaElementSPtr panoElNew, PanoramaElementProperty panoElProp);
    void slotDeletePanoramaElement(ZqPanoramaNodeSPtr node, QString text, ZqPanoramaElementSPtr panoEl);
    void slotRearrangePanoramaElements(ZqPanoramaNodeSPtr node, QString text, ZqPanoramaElementSPtr rearrangeEl,
                                       int newIndex);
    void slotModifyViewingParameters(ZqPanoramaNodeSPtr node, QSharedPointer<ZqViewingParameters> edited,
                                     ViewingParametersProperty vpProp, QString text);
    void slotModifyInput(ZqPanoramaNodeSPtr node, ZqPanoInput* editedInput, PanoInputProperty editedProperty,
                         QString text);
    void slotModifyInputSet(ZqPanoramaNodeSPtr node, ZqPanoInput* editedInput,
                            QSet<PanoInputProperty> editedProperties, QString text);
    void slotSetStartPano(ZqPanoramaNodeSPtr node);
    void slotCreateOutput(VsrConfigPanoramaOutputItem* outputConfig, QString text);
    void slotDeleteOutput(VsrConfigPanoramaOutputItem* outputConfig, QString text);
    void slotModifyOutput(VsrConfigPanoramaOutputItem* outputConfig, VsrConfigPanoramaOutputItem* modified,
                          PanoOutputProperty editedProperty, QString text);

    // Node list and selection
    void slotRemoveSelectedNodes();
    void slotRemoveNode(ZqPanoramaNodeSPtr node);
    void slotRearrangeNodes(ZqPanoramaNodeSPtr targetNode, bool after);
    void slotSortNodes(ZqPanoramaNodeList nodes, UserDataField sortCriterion);
    void slotPanoSelectedId(QString id);

    // Copying one setting of a node to the tour
    void slotCopyViewingParameterToTourNodes(ZqPanoramaNodeSPtr node, ZqViewingParameters* values,
                                             ViewingParametersProperty vpProp, QString text);
    void slotCopyInputParameterToTourNodes(ZqPanoramaNodeSPtr node, ZqPanoInput* values, PanoInputProperty inputProp,
                                           QString text);
    void slotCopyBGSoundToTourNodes(ZqPanoramaNodeSPtr node);
    void slotCopyBGSoundLevelToTourNodes(ZqPanoramaNodeSPtr node);
    void slotCopyUserdataToTourNodes(ZqPanoramaNodeSPtr node, ZqDMUserdataSPtr values, UserDataField field,
                                     QString text);

    // User data and tags
    void slotModifyUserdata(ZqPanoramaNodeSPtr node, ZqDMUserdataSPtr editedUserdata, QString text = QString());
    void slotRenameTag(QString oldName, QString newName);
    void slotRemoveTagFromProject(QString tag);
    void slotAssignTagColor(QString tag, QString color);
    void slotAssignTagSymbol(QString tag, QString symbol, QString color);
    void slotMuteTag(QString tag, bool mute);
    void slotExportAutoTag(QString tag, QString exportTitle);

    // Element clipboard
    void slotCopyElements(QList<ZqPanoramaElementSPtr> elements, ZqPanoramaNodeSPtr copyNode);
    void slotPasteElements(ZqPanoramaNodeList nodes, bool usePos = false, double pan = 0, double tilt = 0);

    // Animation
    void slotAnimationCreateClip(QString nodeId, QString clipTitle, QString animationTitle, bool flyIn,
                                 bool videoPano, int videoLength);
    void slotAnimationChangeClipLength(QString nodeId, QString clipTitle, int length);
    void slotAnimationModifyClip(QString nodeId, QString oldTitle, QString newTitle, bool loop);
    void slotAnimationRemoveClip(QString nodeId, QString clipTitle);
    void slotAnimationDuplicateClip(QString nodeId, QString sourceTitle, QString newTitle, QString animationTitle);
    void slotAnimationCreateKeyframe(QString nodeId, QString clipTitle, ZqKeyframe* keyframe, bool emitChanged);
    void slotAnimationModifyKeyframe(QString text, QString nodeId, QString clipTitle, ZqKeyframe* oldKeyframe,
                                     ZqKeyframe* newKeyframe, bool emitChanged);
    void slotAnimationDeleteKeyframe(QString nodeId, QString clipTitle, ZqKeyframe* keyframe);
    void slotAnimationAddAnimation(QString title);
    void slotAnimationModifyAnimation(QString oldTitle, QString newTitle);
    void slotAnimationDuplicateAnimation(QString title);
    void slotAnimationRemoveAnimation(QString title);
    void slotAnimationAddSequenceElement(QString sequenceTitle, QString nodeId, QString clipTitle);
    void slotAnimationRearrangeSequenceElement(QString sequenceTitle, int from, int to);
    void slotAnimationRemoveSequenceElement(QString sequenceTitle, int index);
    void slotAnimationAddAdditionalTrack(QString nodeId, QString clipTitle, QString trackTitle, QString trackId,
                                         SkinVariableType type);
    void slotAnimationEditAdditionalTrack(QString nodeId, QString clipTitle, QString oldTrackId,
                                          QString newTrackTitle, QString newTrackId);
    void slotAnimationRemoveAdditionalTrack(QString nodeId, QString clipTitle, QString trackId);
    void slotAnimationCreateKeyframesFromSRTFile(QString nodeId, QString clipTitle, QString trackId,
                                                 QString fileName);

    // Master node and project settings
    void slotEditMasterNode();
    void slotModifyProjectSettings(const ZqProjectSettings& settings);
    void slotModifyProjectBgSound(QSharedPointer<ZqPanoramaElementPinnedMedia> sound, QString text,
                                  PanoramaElementProperty property);
    void slotModifyProjectMapGrid(ZqProjectMapGrid* grid, bool floorplan);

    // Automatic linking and link hotspots
    void slotLinkNodesSpanningTree(ZqProgressPtr progress = {});
    void slotLinkNodesSequential(ZqProgressPtr progress = {});
    void slotLinkNodesComplete(ZqProgressPtr progress = {});
    void slotLinkNodesFromCurrent(ZqProgressPtr progress = {});
    void slotLinkNodesSpanningTreeFloorplan(QString floorplanId, ZqProgressPtr progress = {});
    void slotLinkNodesSequentialFloorplan(QString floorplanId, ZqProgressPtr progress = {});
    void slotLinkNodesCompleteFloorplan(QString floorplanId, ZqProgressPtr progress = {});
    void slotLinkNodesFromCurrentFloorplan(QString floorplanId, ZqProgressPtr progress = {});
    void slotCopyHotspotTarget(QSharedPointer<ZqPanoramaElementHotspot> pointHs);
    void slotRemoveLinks();
    void slotLinkNodesOnFloorplan(MarkerItemSPtr sourceMarker, MarkerItemSPtr targetMarker);
    void slotLinkNodesOnMap(MarkerItemSPtr sourceNode, MarkerItemSPtr targetNode);
    void slotRemoveLinkFromFloorplan(LinkItemSPtr linkItem);

    // Custom properties
    void slotCustomPropertiesAddProp(QString name, SkinVariableType type, QString defaultValue,
                                     SkinVariablePropertyType propertyType, QString description,
                                     VarMetaData metaData);
    void slotCustomPropertiesModifyProp(QString name, QString description, QString defaultValue,
                                        bool descriptionEdited);
    void slotCustomPropertiesModifyMetaData(QString name, VarMetaData metaData);
    void slotCustomPropertiesModifyUserdataCustomProp(QString nodeId, QString name, QString value);
    void slotCustomPropertiesCopyUserdataCustomPropToTour(QString name, QString value);
    void slotCustomPropertiesDeleteProp(QString name);

    // Floor plans and maps
    void slotAddFloorplan(QString url, QString id);
    void slotAddMap(QString id, MapProvider mapProvider, MapStyle mapStyle);
    void slotRemoveFloorplan(QString id);
    void slotModifyFloorplan(VsrConfigPanoramaFloorplanItem* floorplanItem, ZqMap* modifiedMap,
                             MapProperty modifiedProp, QString text);
    void slotCopyFloorplanGeoref(VsrConfigPanoramaFloorplanItem* floorplanItem, bool noGui = false);
    void slotSetNodeLatLngFromFloorplanPos(VsrConfigPanoramaFloorplanItem* floorplanItem, QString nodeId, double x,
                                           double y);
    void slotSetNodeAutoPlaceOnFloorplan(QString nodeId, QString floorplanId, bool autoPlace);
    void slotPutNodeOnFloorplan(QString nodeId, QString floorplanId, int x, int y);
    void slotMoveNodeOnFloorplan(QString nodeId, QString floorplanId, int x, int y);
    void slotRemoveNodeFromFloorplan(QString nodeId, QString floorplanId);

    // Street View
    void slotStreetviewAddLevel(QString tag, QString title, double levelIndex);
    void slotStreetviewModifyLevel(QString oldTag, QString tag, QString title, double levelIndex);
    void slotStreetviewRemoveLevel(QSharedPointer<ZqDMStreetViewLevel> levelCfg);
    void slotStreetviewAddPlaceId(ZqPanoramaNodeSPtr node, QString placeId, QString placeTitle);
    void slotStreetviewAddReplacePlaceId(ZqPanoramaNodeSPtr node, QString placeId, QString placeTitle);
    void slotStreetviewRemovePlaceId(ZqPanoramaNodeSPtr node, QString placeId);
    void slotStreetviewChangePlaceId(ZqPanoramaNodeSPtr node, QString oldPlaceId, QString newPlaceId);
    void slotStreetviewRearrangePlaceId(ZqPanoramaNodeSPtr node, int oldIndex, int newIndex);
    void slotStreetviewAddExternalLink(ZqPanoramaNodeSPtr node, QString externalPhotoId);
    void slotStreetviewModifyExternalLink(ZqPanoramaNodeSPtr node, QString oldPhotoId, QString newPhotoId);
    void slotStreetviewRemoveExternalLink(ZqPanoramaNodeSPtr node, QString externalPhotoId);
    void slotStreetviewSetPhotoId(ZqPanoramaNodeSPtr node, QString newPhotoId, double panOffset = -99999);
    void slotStreetviewSetGoogleAccount(QString newAccountId);
    // The project's link to the cloud service; two empty texts unlink it.
    void slotSetNimbrelId(QString newNimbrelId, QString newAccountId);

    // Control points and 3D camera positions
    void slotAddControlPointData(QString id, QString symbol, QString description, QString text);
    void slotRemoveControlPoints(QStringList ids);
    void slotAlignAllCameraPoints(ZqProgressPtr progress);
    // False when the pose was kept (too few or degenerate control points, or
    // the solver did not converge); the reason goes to the user when
    // `showErrors` is set.
    bool slotFind3dCameraPosition(ZqPanoramaNodeSPtr panoNode, ZqPanoramaNodeSPtr modelNode,
                                  ZqProgressPtr progress = {}, bool showErrors = true);

protected slots:
    void ffmpegFinished(int exitCode, QProcess::ExitStatus status);
    void ffmpegError(QProcess::ProcessError error);

private:
    void push(QUndoCommand* command, const QString& text);
    static QStringList ffmpegFrameArguments(const QString& videoFile, double positionMs, const QString& frameFile);
    // Whether removing the clip's track deletes the custom property of its id.
    bool customPropertyGoesWithTrack(const QString& nodeId, const QString& clipTitle, const QString& trackId) const;
    // A link hotspot of the system's making in `from` to the node with `toId`, not yet added.
    static QSharedPointer<ZqPanoramaElementPointHotspot> newLinkHotspot(const ZqPanoramaNodeSPtr& from,
                                                                        const QString& toId, double pan,
                                                                        bool autoPlace);
    void addPlaceId(ZqPanoramaNodeSPtr node, const QString& placeId, const QString& placeTitle, bool replace);
    // Shared walk of the copy-to-tour slots: the nodes that receive a copy.
    ZqPanoramaNodeList copyTargets(const ZqPanoramaNodeSPtr& source, bool selectedOnly) const;
    void sortNodes(ZqPanoramaNodeList& list, UserDataField field, int first, int last);
    int partitionNodes(ZqPanoramaNodeList& list, UserDataField field, int first, int last);
    void swapNodes(ZqPanoramaNodeList& list, int a, int b);
    // The controller's message boxes. Without a widget application (the
    // command line) none is made: the text goes to standard error and a
    // question takes its default answer.
    void warn(const QString& title, const QString& text, bool critical = false);
    bool askYesNo(const QString& title, const QString& text, bool defaultYes);

    QSharedPointer<VsrPanoramaProject> project_;
    QPointer<QUndoStack> undoStack_;
    QWidget* dialogParent = nullptr;
    ZqAutomaticLinking* automaticLinking = nullptr;
    QProcess* ffmpegProcess = nullptr;
    QString ffmpegExecutable;
    QPointer<QDialog> ffmpegDialog;
};
