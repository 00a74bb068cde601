#pragma once

#include "config/keywords/vsrinputmaps.h"
#include "zqpantiltfov.h"
#include "zqproject.h"
#include "zqvector3d.h"

#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWeakPointer>

#include <atomic>
#include <memory>

class PanoramaProjectNimbrelSync;
class QIODevice;
class VsrConfigPanorama;
class VsrConfigPanoramaFloorplanItem;
class VsrConfigPanoramaFloorplans;
class VsrConfigPanoramaOutput;
class VsrConfigPanoramaOutputHtmlCss;
class VsrConfigPanoramaOutputItem;
class ZqDMAnimations;
class ZqDMAnimationSequence;
class ZqDMCustomProperty;
class ZqDMSequenceElement;
class ZqLoadThreadWork;
class ZqPanoramaElement;
class ZqPanoramaElementClip;
class ZqPanoramaElementControlPoint;
class ZqPanoramaElementHotspot;
class ZqPanoramaElementLensflare;
class ZqPanoramaElementPatch;
class ZqPanoramaElementPinnedLensflare;
class ZqPanoramaElementPinnedMedia;
class ZqPanoramaElementPointHotspot;
class ZqPanoramaElementPolyHotspot;
class ZqPanoramaNode;
class ZqPanoramaProjectFilter;
class ZqProjectSettings;
class VsrPanoramaProject;

enum HotspotLinkType : int;
enum SoundItemType : int;

using ZqPanoramaNodeSPtr = QSharedPointer<ZqPanoramaNode>;
using ZqPanoramaElementSPtr = QSharedPointer<ZqPanoramaElement>;
using VsrPanoramaProjectSPtr = QSharedPointer<VsrPanoramaProject>;
using ZqVector3dD = ZqVector3d<double>;

// The tour project: the master node and the ordered tour nodes, the state the
// views share, the project file and its imports, and the background loading of
// node images. Content edits come through the project controller's undo
// commands; view state is set directly by the views. Everything runs on the GUI
// thread except the loader's workers.
class VsrPanoramaProject : public ZqProject
{
    Q_OBJECT
public:
    enum JsonExport {
        JsonUserdata = 0x001,
        JsonOutputs = 0x002,
        JsonFloorplans = 0x004,
        JsonSettings = 0x008,
        JsonAnimations = 0x040,
        JsonMasterNode = 0x080,
        JsonNodes = 0x100,
    };
    Q_DECLARE_FLAGS(JsonExports, JsonExport)

    static constexpr int projectFileGroups = 0xFFFFFE;
    static constexpr int allGroups = 0xFFFFFF;

    VsrPanoramaProject();
    ~VsrPanoramaProject() override;

    ZqProjectSettings* projectSettings() const { return settings_.get(); }
    ZqDMAnimations* projectAnimations() const { return animations_.get(); }
    PanoramaProjectNimbrelSync* sync();
    VsrConfigPanoramaOutput* output() const;
    VsrConfigPanoramaFloorplans* floorplans() const;

    // Node list and lookup
    ZqPanoramaNodeSPtr masterNode() const { return masterNode_; }
    ZqPanoramaNodeSPtr node(int index) const { return nodeList.value(index); }
    int nodeCount() const { return int(nodeList.size()); }
    QList<ZqPanoramaNodeSPtr> allNodes() const { return nodeList; }
    QList<ZqPanoramaNodeSPtr> getNodeList() const { return nodeList; }
    QList<QWeakPointer<ZqPanoramaNode>> weakNodes() const;
    QSet<ZqPanoramaNodeSPtr> getNodeSet() const;
    QSet<QString> nodeIdSet() const;
    bool isTour() const { return nodeList.size() > 1; }
    bool isEmpty() override;
    void reserveNodeSpace(int n) { nodeList.reserve(n); }
    ZqPanoramaNodeSPtr startNode() const;
    QString currentNodeId() const;
    QList<ZqPanoramaNodeSPtr> selectedNodes() const;
    int selectedNodeCount() const;
    ZqPanoramaNodeSPtr findNode(QString id) const;
    ZqPanoramaNodeSPtr findNodeSvPhotoId(const QString& photoId) const;
    ZqPanoramaNodeSPtr findNodeZqId(const QString& zqId) const;
    ZqPanoramaNodeSPtr getNodeSPtr(ZqPanoramaNode* node) const;
    int nodeIndex(ZqPanoramaNode* node) const;
    int nodeIndex(const ZqPanoramaNodeSPtr& node) const { return nodeIndex(node.data()); }
    int nodeIndex(const QString& id) const;
    bool checkUniqueNodeIds() const;

    // Node list edits
    QString newNodeId();
    QWeakPointer<ZqPanoramaNode> addNodeList(VsrConfigPanorama* cfg, QString id);
    ZqPanoramaNodeSPtr addNode(QString id, bool emitNodelistChanged = true);
    void setMasterNode(const ZqPanoramaNodeSPtr& node) { masterNode_ = node; }
    void insertNode(ZqPanoramaNodeSPtr node, int index);
    bool moveNode(int index, ZqPanoramaNodeSPtr node, bool after);
    void swapNodes(ZqPanoramaNodeSPtr nodeA, ZqPanoramaNodeSPtr nodeB);
    bool deleteNode(int index, bool force);
    bool deleteNode(ZqPanoramaNodeSPtr node, bool force);
    bool replaceNode(ZqPanoramaNodeSPtr node, ZqPanoramaNodeSPtr newNode);
    void assignUqNodeNames();
    void clearProject();
    bool canGoBack() const { return !linkHistory.isEmpty(); }
    static void removeChildNodes(QDomNodeList& list);

    // Current node, selection, highlight and start node
    ZqPanoramaNodeSPtr setCurrentNode(int index);
    ZqPanoramaNodeSPtr setCurrentNode(const QString& id);
    ZqPanoramaNodeSPtr setCurrentNode(ZqPanoramaNodeSPtr node);
    ZqPanoramaNodeSPtr currentNode() const { return currentNode_.toStrongRef(); }
    void deselectNodes();
    void setHighlightNode(ZqPanoramaNodeSPtr node);
    void setHighlightNode(const QString& id);
    void setHighlightNodes(const QList<QString>& ids);
    bool isHighlightNode(const ZqPanoramaNodeSPtr& node) const { return highlightNodes.contains(node.data()); }
    ZqPanoramaNodeSPtr setStartNode(int index);
    ZqPanoramaNodeSPtr setStartNode(ZqPanoramaNodeSPtr node);

    // Current view
    double currentPan() const { return currentPan_; }
    double currentTilt() const { return currentTilt_; }
    double currentFov() const { return currentFov_; }
    double currentHFov() const;
    double currentVFov() const;
    double currentAspectRatio() const { return currentAspect_; }
    Projection currentProjection() const { return currentProjection_; }
    CameraMode3D currentCameraMode() const { return currentCameraMode_; }
    ZqVector3dD cameraPivot() const { return cameraPivot_; }
    ZqVector3dD cameraPosition() const { return cameraPosition_; }
    ZqVector3dD cameraRotation() const { return cameraRotation_; }
    FovMode fovMode() const { return fovMode_; }
    void setCurrentView(double pan, double tilt, double fov);
    void moveCurrentView(double pan, double tilt, double fov);
    void setCurrentAspectRatio(float aspect);
    void setCurrentProjection(Projection projection, bool easeIn);
    void setCurrentCameraMode(CameraMode3D mode);
    void setCurrentCameraPosition(ZqVector3dD pivotPoint, ZqPanTiltFov orientation, ZqVector3dD cameraPosition,
                                  ZqVector3dD cameraRotation);
    void setFovMode(FovMode mode);

    // Active items
    ZqPanoramaElementSPtr activeElement() const { return activeElement_; }
    void setActivePanoramaElement(ZqPanoramaElementSPtr element, bool activatePanel);
    QSharedPointer<ZqPanoramaElementPatch> activePatch() const;
    QSharedPointer<ZqPanoramaElementHotspot> activeHotspot() const;
    QSharedPointer<ZqPanoramaElementPointHotspot> activePointHotspot() const;
    QSharedPointer<ZqPanoramaElementPolyHotspot> activePolyHotspot() const;
    QSharedPointer<ZqPanoramaElementPinnedMedia> activeMedia() const;
    QSharedPointer<ZqPanoramaElementPinnedLensflare> activeLensflare() const;
    QSharedPointer<ZqPanoramaElementControlPoint> activeControlPoint() const;
    void setActivePanoramaElementClip(const QString& nodeId, const QString& clipTitle);
    void setCurOpenAnimationClip(const QString& clipTitle);
    QSharedPointer<ZqPanoramaElementClip> curOpenAnimationClip() const { return openClip_; }
    void setActivePanoramaElementMap(const QString& mapId, bool activatePanel);
    void setActiveAnimation(const QString& title);
    QSharedPointer<ZqDMAnimationSequence> activeAnimation() const { return activeAnimation_; }
    void setActiveAnimationSequenceClip(QSharedPointer<ZqDMSequenceElement> element);
    QSharedPointer<ZqDMSequenceElement> activeAnimationSequenceClip() const { return activeSequenceClip_; }
    void setActiveOutput(QPointer<VsrConfigPanoramaOutputItem> output, bool activatePanel);
    QPointer<VsrConfigPanoramaOutputItem> activeOutput() const { return activeOutput_; }

    // Maps, floor plans and sound
    QString getNewMapId(bool floorplan);
    VsrConfigPanoramaFloorplanItem* findFloorplan(const QString& id) const;
    QSharedPointer<ZqPanoramaElementPinnedMedia> getBackgroundSound() const;

    // Project file
    bool load(QString fileName, ZqProgressPtr progress, QString projectFilename) override;
    bool save(QString fileName, ZqProgressPtr progress) override;
    bool saveJson(const QString& fileName, ZqProgressPtr progress);
    bool saveJsonAs(QString fileName) override;
    QJsonDocument getProjectJsonDocument();
    QJsonObject toJson(JsonExports flags);
    void fromJson(const QJsonObject& object, ZqProgressPtr progress);
    bool loadJson(QIODevice* device, ZqProgressPtr progress);
    int projectFormatVersion() const;
    void writePanoramaElements();
    QString projectFileExtension() override { return QStringLiteral("vsrt"); }
    bool isModified() override { return ZqProject::isModified(); }
    static const QStringList knownProjectJsonKeys;

    // Variables and file paths
    QString expandVariables(QString text) override;
    QString getVariableValue(const QString& name) override;
    QString basePath(bool useImageFolder) override;
    void setBasePath(QString path) override;
    QString imagePath(bool absolute);
    QString projectName(bool full) override;
    void setProjectFilename(QString fileName) override;
    QString getAbsRel(const QString& name, bool absolute);
    void completeSkinFilename(QString& name, bool vr) override;

    // Legacy configuration and foreign project import
    int configFromString(QString xml, ZqProgressPtr progress);
    int loadPtP(const QString& fileName, ZqProgressPtr progress);

    // Tags
    QStringList userdataTags() override;
    QStringList autoTags() const;
    QStringList mutedTags() const;
    QVariantMap exportAutoTags() const;
    QStringList userdataPlusExportAutoTags() override;
    void muteTag(const QString& tag, bool mute);
    QStringList floorplanTags() const;

    // Connections, control-point instances and cloud link
    void updateConnections();
    void updateHotspotTargets();
    // Hotspots of all nodes per link key ("node1" for "{node1}").
    QHash<QString, int> hotspotTargets;
    void updateControlPointInstances();
    void addControlPointInstance(const QString& cpid, const QString& nodeId);
    void removeControlPointInstance(const QString& cpid, const QString& nodeId);
    QList<QString> controlPointInstances(const QString& cpid) const { return cpInstances.value(cpid); }
    QList<QString> getControlpointIds() const;
    QSharedPointer<ZqDMCustomProperty> findCustomProperty(const QString& name) const;
    QSharedPointer<ZqDMAnimationSequence> findAnimation(const QString& title) const;
    QString nimbrelId() override;
    QString nimbrelAccountId() override;
    void setNimbrelId(QString projectId, QString accountId) override;
    void getNimbrelProjectData(QJsonObject& data) override;
    bool useNimbrelSource() override;

    // Unique media file names
    QString getUniqueMediaFilename(const QString& fileName, const QString& fallback);
    // The same, but no name for no file.
    QString uniqueMediaFilenameOrEmpty(const QString& fileName, const QString& fallback);
    // The base name a media file gets when nothing of its own name is URL-safe.
    static QString mediaFallbackName(SoundItemType type);
    static QString mediaFallbackName(HotspotLinkType type);

    // Background image loading
    ZqLoadThreadWork* loader() const { return loader_.data(); }
    void addLoadImageQueue(ZqPanoramaNodeSPtr node, bool toFront, bool unloadAfterLoading);
    bool jumpLoadingQueue(ZqPanoramaNodeSPtr node, bool force);
    bool isInLoadingQueue(ZqPanoramaNodeSPtr node) const;
    bool isLoading(ZqPanoramaNodeSPtr node) const;
    bool loadImages(ZqProgressPtr progress);
    void waitForImagesLoaded(ZqProgressPtr progress);
    void clearCache();
    QImage getPreviewImage(int width, int height, ZqProgressPtr progress) override;

    ZqPanoramaProjectFilter* filter() const { return filter_; }

    // Nodes whose images are to be read again, by identifier, oldest first.
    QList<QString> reloadList;
    // The stand-in node queues itself here by address.
    const QList<QPointer<ZqPanoramaNode>>& loadQueue() const { return loadQueue_; }
    void addToLoadQueue(ZqPanoramaNode* node);

    QSet<ZqPanoramaNode*> highlightNodes;
    QList<QString> linkHistory;
    bool followingLink = false;
    bool imageLoadingDisabled = false;
    bool keepViewOnNodeChange = false;
    bool ignoreConnectionUpdates = false;
    bool needsSaveAs = false;
    bool legacyFormat = false;
    std::atomic<qint64> previewChangeCount{0};
    std::atomic<qint64> savedPreviewChangeCount{0};
    QJsonObject extraJsonKeys;
    // Angular deviation in degrees of each control point in the latest camera
    // position fit, by control point id; not saved.
    QHash<QString, double> controlPointDeviations;

signals:
    void nodelistChanged();
    void beforeCurrentNodeChanged();
    void afterCurrentNodeChanged();
    void highlightNodeChanged();
    void nodeAdded(ZqPanoramaNodeSPtr node);
    void nodeDeleted(ZqPanoramaNodeSPtr node);
    void nodeInserted(ZqPanoramaNodeSPtr node, int index);
    void nodeSelectionChanged();
    void nodeInputReplaced(ZqPanoramaNodeSPtr node);
    void nodeMoved(ZqPanoramaNodeSPtr node, int index, bool after);
    void nodesSwapped(ZqPanoramaNodeSPtr nodeA, ZqPanoramaNodeSPtr nodeB);
    void nodeReplaced(ZqPanoramaNodeSPtr node, ZqPanoramaNodeSPtr newNode);
    void nodeMetaDataReady(ZqPanoramaNodeSPtr node);
    void startNodeChanged(ZqPanoramaNodeSPtr node);
    void switchToNode(QString id);
    void userdataUpdated(ZqPanoramaNodeSPtr node);
    void locationUpdated(ZqPanoramaNodeSPtr node);
    void headingUpdated(ZqPanoramaNodeSPtr node);
    void tourPixelsChanged();
    void connectionsChanged();
    void levelingChanged();
    void useAltitudeChanged();
    void projectSettingsChanged();
    void fovModeChanged();
    void currentViewChanged(double pan, double tilt, double fov);
    void currentViewMoved(double pan, double tilt, double fov);
    void currentAspectRatioChanged(float aspect);
    void currentProjectionChanged(Projection projection, bool easeIn);
    void activePanoramaElementChanged(ZqPanoramaElementSPtr activeElement, bool activatePanel);
    void activePanoramaElementEdited();
    void activeOutputChanged(QPointer<VsrConfigPanoramaOutputItem> activeOutput, bool activatePanel);
    void activeOutputEdited();
    void outputCreated(QPointer<VsrConfigPanoramaOutputItem> newOutput);
    void panoramaProjectFilenameChanged();
    void panoramaProjectInitialized();
    void panoramaProjectSaved();
    void basePathChanged();
    void panoramaElementAdded();
    void panoramaElementRemoved();
    void floorplanUndoRedo();
    void nodePreviewUpdated(ZqPanoramaNode* node);
    void tagColorsChanged();
    void mutedTagsChanged();
    void activeMapEdited();
    void streetviewDataChanged();
    void animationChanged();
    void activeAnimationChanged();
    void animationUpdateClips();
    void activeAnimationSequenceClipChanged();
    void animationPanelFocus();
    void tagsUpdated();
    void inputTypeChanged(InputType inputType);
    void modelFileChanged();
    void modelTransformChanged();
    void repaintThumbnails();
    void showErrorMessage(QString msg, bool critical);
    void pointHotspotNewAnimPos(QString hotspotId, double pan, double tilt);
    void beforeSave();
    void beforeClearProject();
    void afterLoad();
    void translationsFolderCreated(QString path);
    void switchControlPoint();
    void favouriteSkinsChanged();
    void favouriteVrSkinsChanged();
    void setCameraMode(CameraMode3D mode);
    void setCameraLookAt(ZqVector3dD point);
    void currentCameraModeChanged(CameraMode3D mode);
    void set3dCamera(ZqVector3dD position, ZqPanTiltFov orientation, CameraMode3D mode);
    void set3dRawCamera(QJsonObject para);
    // The viewer's tool enumeration lives with the viewer; carried as its int value.
    void triggerViewerTool(int vt);
    void setControlPointNode(QString id);
    void viewingParametersVisibilityChanged(bool visible);
    void modelUnitChanged(double unit);
    void modelLockedToggled(bool locked);
    void modelLoaded();
    void updateDefaultView();
    void supportPackage(QWidget* parent, VsrPanoramaProjectSPtr project);

public slots:
    void followLink(QString id);
    void goBack();
    void makeFilenamesAbsoluteOrRelative(ZqPanoramaNodeSPtr node, bool absolute);
    void makeSkinFilenameAbsoluteOrRelative(VsrConfigPanoramaOutputHtmlCss* htmlCfg, bool absolute, bool vrSkin);

    void emitUserdataUpdated(QString nodeId) { emit userdataUpdated(findNode(nodeId)); }
    void emitLocationUpdated(QString nodeId) { emit locationUpdated(findNode(nodeId)); }
    void emitHeadingUpdated(QString nodeId) { emit headingUpdated(findNode(nodeId)); }
    void emitBasePathChanged() { emit basePathChanged(); }
    void emitPanoramaElementAdded() { emit panoramaElementAdded(); }
    void emitPanoramaElementRemoved() { emit panoramaElementRemoved(); }
    void emitNodeMetaDataReady(ZqPanoramaNodeSPtr node) { emit nodeMetaDataReady(node); }
    void emitNodeSelectionChanged() { emit nodeSelectionChanged(); }
    void emitTourPixelsChanged() { emit tourPixelsChanged(); }
    void emitNodeInputReplaced(ZqPanoramaNodeSPtr node) { emit nodeInputReplaced(node); }
    void emitPanoramaProjectInitialized() { emit panoramaProjectInitialized(); }
    void emitFloorplanUndoRedo() { emit floorplanUndoRedo(); }
    void emitNodePreviewUpdated(ZqPanoramaNode* node) { emit nodePreviewUpdated(node); }
    void emitTagColorsChanged() { emit tagColorsChanged(); }
    void emitMutedTagsChanged() { emit mutedTagsChanged(); }
    void emitActiveOutputEdited() { emit activeOutputEdited(); }
    void emitOutputCreated(QPointer<VsrConfigPanoramaOutputItem> item) { emit outputCreated(item); }
    void emitActiveMapEdited() { emit activeMapEdited(); }
    void emitStreetviewDataChanged() { emit streetviewDataChanged(); }
    void emitAnimationChanged() { emit animationChanged(); }
    void emitAnimationUpdateClips() { emit animationUpdateClips(); }
    void emitAnimationPanelFocus() { emit animationPanelFocus(); }
    void emitTagsUpdated() { emit tagsUpdated(); }
    void emitRepaintThumbnails() { emit repaintThumbnails(); }
    void emitLevelingChanged() { emit levelingChanged(); }
    void emitUseAltitudeChanged() { emit useAltitudeChanged(); }
    void emitProjectSettingsChanged() { emit projectSettingsChanged(); }
    void emitInputTypeChanged(InputType type) { emit inputTypeChanged(type); }
    void emitModelFileChanged() { emit modelFileChanged(); }
    void emitModelTransformChanged() { emit modelTransformChanged(); }
    void emitPointHotspotNewAnimPos(QString id, double pan, double tilt) { emit pointHotspotNewAnimPos(id, pan, tilt); }
    void emitTranslationsFolderCreated(QString path) { emit translationsFolderCreated(path); }
    void emitSwitchControlPoint() { emit switchControlPoint(); }
    void emitFavouriteSkinsChanged() { emit favouriteSkinsChanged(); }
    void emitFavouriteVrSkinsChanged() { emit favouriteVrSkinsChanged(); }
    void emitSetCameraMode(CameraMode3D mode) { emit setCameraMode(mode); }
    void emitSetCameraLookAt(ZqVector3dD point) { emit setCameraLookAt(point); }
    void emitSet3dCamera(ZqVector3dD position, ZqPanTiltFov orientation, CameraMode3D mode)
    {
        emit set3dCamera(position, orientation, mode);
    }
    void emitSetRaw3dCamera(QJsonObject para) { emit set3dRawCamera(para); }
    void emitTriggerViewerTool(int vt) { emit triggerViewerTool(vt); }
    void emitSetControlPointNode(QString id) { emit setControlPointNode(id); }
    void emitViewingParametersVisibilityChanged(bool visible) { emit viewingParametersVisibilityChanged(visible); }
    void emitModelUnitChanged(double unit) { emit modelUnitChanged(unit); }
    void emitModelLockedToggled(bool locked) { emit modelLockedToggled(locked); }
    void emitModelLoaded() { emit modelLoaded(); }
    void emitUpdateDefaultView() { emit updateDefaultView(); }
    void emitSupportPackage(QWidget* parent, VsrPanoramaProjectSPtr project) { emit supportPackage(parent, project); }

private:
    void connectNode(const ZqPanoramaNodeSPtr& node);
    void makeMasterNode(VsrConfigPanorama* cfg, bool withElements);
    void convertLegacyOutputs(int revision);
    bool readProjectObject(const QJsonObject& object, ZqProgressPtr progress);
    // Names the project `fileName`; relative file names are rewritten to point
    // at the same files from its folder.
    void rebaseFilenames(const QString& fileName);

    QWeakPointer<ZqPanoramaNode> currentNode_;
    ZqPanoramaNodeSPtr masterNode_;
    QWeakPointer<ZqPanoramaNode> startNode_;
    FovMode fovMode_ = FovModeDiagonal;
    double currentFov_ = 100;
    QDomElement masterPanoramaElement;
    QDomElement tourElement;
    QList<ZqPanoramaNodeSPtr> nodeList;
    QHash<QString, ZqPanoramaNodeSPtr> nodeById;
    ZqPanoramaElementSPtr activeElement_;
    QSharedPointer<ZqPanoramaElementClip> openClip_;
    QPointer<VsrConfigPanoramaOutputItem> activeOutput_;
    // Shared with its workers, so that a worker that outlives the project's
    // wait still has its loader.
    QSharedPointer<ZqLoadThreadWork> loader_;
    QSharedPointer<ZqDMAnimationSequence> activeAnimation_;
    QSharedPointer<ZqDMSequenceElement> activeSequenceClip_;
    QMap<QString, QString> mediaNames;
    std::unique_ptr<PanoramaProjectNimbrelSync> sync_;
    std::unique_ptr<ZqProjectSettings> settings_;
    std::unique_ptr<ZqDMAnimations> animations_;
    QPointer<VsrConfigPanoramaOutput> output_;
    QPointer<VsrConfigPanoramaFloorplans> floorplans_;
    ZqPanoramaProjectFilter* filter_ = nullptr;
    double currentPan_ = 0;
    double currentTilt_ = 0;
    double currentAspect_ = 0;
    Projection currentProjection_ = Projection(0);
    CameraMode3D currentCameraMode_ = CameraModeOrbit;
    ZqVector3dD cameraPivot_;
    ZqVector3dD cameraPosition_;
    ZqVector3dD cameraRotation_;
    QMap<QString, QList<QString>> cpInstances;
    int nextNodeNumber = -1;
    QList<QPointer<ZqPanoramaNode>> loadQueue_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VsrPanoramaProject::JsonExports)
