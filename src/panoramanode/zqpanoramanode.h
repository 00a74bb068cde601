#pragma once

#include "thumbnails/thumbnailproperty.h"
#include "panoremap/vsrpanorama.h"
#include "config/keywords/vsrplaceholders.h"
#include "zqlocation.h"
#include "zqprogress.h"
#include "remap/zqremapparameter.h"
#include "thumbnails/zqthumbparameter.h"
#include "zqvector3d.h"

#include <QByteArray>
#include <QDateTime>
#include <QFlags>
#include <QImage>
#include <QJsonArray>
#include <QVariantMap>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QStringList>

class VsrConfigPanorama;
class VsrPanoramaProject;
class ZqDMStreetView;
class ZqDMUserdata;
class ZqPanoInput;
class ZqPanoramaElement;
class ZqPanoramaElementClip;
class ZqPanoramaElementControlPoint;
class ZqPanoramaElementFeature;
class ZqPanoramaElementMap;
class ZqPanoramaElementPatch;
class ZqPanoramaElementPinnedMedia;
class ZqPanoramaElementPointHotspot;
class ZqTiledImage;
class ZqViewingParameters;

// The placeholder of a node without a preview of its own.
extern QImage emptyNodeImage;

// One node of a tour: a panorama, flat image, video panorama or 3D model with
// its input, user data, view, Street View data, image set, stored preview and
// the ordered list of elements placed on it. Held by the project through a
// shared pointer. The element list and the records live on the GUI thread;
// the image set is worked on by loader threads under imageMutex.
class ZqPanoramaNode : public QObject
{
    Q_OBJECT
public:
    enum JsonExport {
        ExportUserdata = 0x1,
        ExportGeoRef = 0x2,
        ExportView = 0x4,
        ExportImage = 0x8,
        ExportHotspots = 0x10,
        ExportInput = 0x20,
        ExportClips = 0x40,
        ExportPatches = 0x80,
        ExportPinnedMedia = 0x100,
        ExportLensflares = 0x200,
        ExportControlPoints = 0x400,
        ExportFeatures = 0x800,
        ExportStreetView = 0x1000,
        ExportAll = 0xffffff,
    };
    Q_DECLARE_FLAGS(JsonExportFlags, JsonExport)

    // One consistent copy of the stored preview.
    struct PreviewImageSnapshot
    {
        QImage image;
        QByteArray bytes;
        QDateTime timeStamp;
    };

    explicit ZqPanoramaNode(VsrPanoramaProject* project = nullptr, const QString& id = QString());
    ~ZqPanoramaNode() override;

    // Identity (a node without id and configuration answers "?").
    QString id();
    void setId(const QString& id);
    int idNr();
    QString svPhotoId() const;
    bool isMasterNode() const;
    bool isDeleted() const { return deleted; }
    VsrPanoramaProject* project() const { return m_project; }

    // Records and image set.
    VsrPanorama* panorama() const { return m_panorama.data(); }
    QSharedPointer<VsrPanorama> panoramaSPtr() const { return m_panorama; }
    QSharedPointer<ZqPanoInput> input() const { return m_input; }
    void setInput(const QSharedPointer<ZqPanoInput>& input) { m_input = input; }
    QSharedPointer<ZqDMUserdata> userdata() const { return m_userdata; }
    QSharedPointer<ZqViewingParameters> viewingParameters() const { return m_viewingParameters; }
    QSharedPointer<ZqDMStreetView> streetView() const { return m_streetView; }
    QSharedPointer<ZqProgress> loadProgress() const { return m_loadProgress; }
    VsrConfigPanorama* configNode() const;
    // Without a project, relative file names resolve against this folder.
    void setBaseFolder(const QString& folder) { baseFolder = folder; }

    // Element lookups: the first match in list order, or null.
    QSharedPointer<ZqPanoramaElement> findElementZqId(const QString& zqId) const;
    QSharedPointer<ZqPanoramaElement> findElementInternId(int internId) const;
    QSharedPointer<ZqPanoramaElementPointHotspot> findPointHotspotByUid(const QString& uid) const;
    QSharedPointer<ZqPanoramaElementMap> findMapElementById(const QString& id) const;
    QSharedPointer<ZqPanoramaElementControlPoint> findControlPointById(const QString& id) const;
    QSharedPointer<ZqPanoramaElementFeature> findCameraPointByUid(const QString& uid) const;
    QSharedPointer<ZqPanoramaElementFeature> findCameraPointById(const QString& id) const;
    QSharedPointer<ZqPanoramaElementClip> findAnimationClip(const QString& title) const;
    QSharedPointer<ZqPanoramaElementPinnedMedia> getBackgroundSound() const;

    // Every element whose class is T or derives from it, in list order.
    template <class T>
    QList<QSharedPointer<T>> panoramaElementsType() const
    {
        QList<QSharedPointer<T>> result;
        for (const auto& element : elements) {
            if (auto typed = element.template dynamicCast<T>())
                result.append(typed);
        }
        return result;
    }
    template <class T>
    void removeElementsType()
    {
        elements.removeIf([](const QSharedPointer<ZqPanoramaElement>& element) {
            return !element.template dynamicCast<T>().isNull();
        });
    }
    QList<QSharedPointer<ZqPanoramaElementPatch>> patches() const;
    QList<QSharedPointer<ZqPanoramaElementControlPoint>> controlPoints(bool placedOnly) const;
    bool hasClipWithHotspotTracks(const QString& hotspotId) const;
    QList<QPair<QString, QString>> getCameraPointConnections() const;
    QString getUniqueAnimationClipTitle() const;
    QString getUniqueAnimationTitle() const;
    bool isAnimationClipTitleUnique(const QString& title) const;
    bool isAnimationTitleUnique(const QString& title) const;
    QString getNewElementId(int kind);

    // Link counters.
    void calculateIncomingHS();
    void calculateOutgoingHS();
    double updateHFov();

    // Record forms.
    QJsonObject toJson(JsonExportFlags flags);
    void fromJson(const QJsonObject& record, bool notify);
    QString modelFilename(bool absolute);
    void readFromConfig(VsrConfigPanorama* config, bool readElements);
    void readPanoramaElements(VsrConfigPanorama* config, bool readElements);
    void writePanoramaElements();

    // Placeholders and names.
    QString getRawUserdata(UserDataField field) const;
    QString getUserdata(UserDataField field, bool expand);
    QString expandVariables(QString text);
    QString expandLocalVariables(QString text);
    QString getVariableValue(const QString& name);
    QString processTextField(QString text);
    QString expandFilename(const QString& name, bool absolute);
    QString imageFilename(bool absolute);
    QString imagePath(bool absolute);
    QString nodeName(bool withPath);
    QString uqNodeName();
    void setUqNodeName(const QString& name) { uqName = name; }
    QString displayName(int maxLength);

    // Tags.
    void expandUserdata();
    void createTagsFromFile(const QString& fileName);
    QStringList userdataTags() const;
    QStringList autoTags();
    QStringList floorplanTags() const;
    QStringList modelTags();
    QStringList nodeTags();
    bool hasGpsData() const;
    bool is3dModel() const;

    // Image metadata.
    void readImageMetaData();
    void addImageCaptureDateTime();
    void applyMetaDataToImage(QSharedPointer<ZqImage> image);
    QSharedPointer<ZqImage> applyGoogleMetadata(QSharedPointer<ZqImage> image, ZqRemapParameter parameter, bool crop,
                                                QSharedPointer<ZqProgress> progress);
    void patchesModified();

    // Previews and thumbnails.
    bool waitForImageLoaded(QSharedPointer<ZqProgress> progress);
    QImage getSourceThumbnail(int width, int height);
    QImage getPreviewImage(int width, int height, bool wait, QSharedPointer<ZqProgress> progress);
    QSharedPointer<ZqImage> getThumbnail(ThumbnailType type, int width, int height, bool useDefaultView, double pan,
                                         double tilt, double roll, double fov, QSharedPointer<ZqProgress> progress);
    QSharedPointer<ZqImage> getThumbnail(ZqThumbParameter parameter, QSharedPointer<ZqProgress> progress);
    QSharedPointer<ZqImage> getControlPointImage(double pan, double tilt, QSize size,
                                                 QSharedPointer<ZqProgress> progress);
    int getTileSize();
    QImage previewImage() const;
    PreviewImageSnapshot previewImageSnapshot() const;
    QByteArray previewImageRaw() const;
    bool hasPreviewImage() const;
    void setPreviewImage(const QImage& image);
    void setPreviewImageRaw(const QByteArray& bytes, const QDateTime& timeStamp);

    // Image loading.
    bool loadImageMetadata(QSharedPointer<ZqProgress> progress);
    bool loadImageMetadataIntern(QSharedPointer<ZqProgress> progress);
    QStringList cubefaceCheck(const QString& fileName, bool checkExists);
    bool loadImage(QSharedPointer<ZqProgress> progress);
    int convertToCubic(int faceSize, QSharedPointer<ZqProgress> progress, QDateTime notBefore, bool applyLevelling);
    void clearCache();
    void unloadCubeCache();
    int getOptimalTileSize(int size, int step);
    QString getPreviewFilename();
    bool filesModified();
    QDateTime maxFileModified();

    // Patches.
    double getPixelPerAngle() const;
    QSize getDefaultPatchSize(QSharedPointer<ZqPanoramaElementPatch> patch) const;
    QSharedPointer<ZqImage> extractPatchImage(QSharedPointer<ZqPanoramaElementPatch> patch,
                                              QSharedPointer<ZqProgress> progress, QSize maxSize);
    bool extractPatch(QSharedPointer<ZqPanoramaElementPatch> patch, QSharedPointer<ZqProgress> progress);
    void preparePatchImage(QSharedPointer<ZqImage> image, QSharedPointer<ZqImage> second,
                           QSharedPointer<ZqPanoramaElementPatch> patch, QSharedPointer<ZqProgress> progress);
    bool insertPatch(QSharedPointer<ZqPanoramaElementPatch> patch, QSharedPointer<ZqProgress> progress);
    bool applyPatches(QSharedPointer<ZqProgress> progress);
    bool applyPatchesFromNode(QSharedPointer<ZqProgress> progress, QSharedPointer<ZqPanoramaNode> node,
                              bool& changed);
    bool exportPatch(QSharedPointer<ZqPanoramaElementPatch> patch, const QString& fileName,
                     QSharedPointer<ZqProgress> progress);
    int getPatchCount() const;

    // Levelling of directions and element positions.
    void levelVector3d(ZqVector3d<double>& vector, bool inverse) const;
    bool levelSingleElement(QSharedPointer<ZqPanoramaElement> element, bool inverse) const;
    void levelAllElements(bool inverse);

    // Image queue.
    bool queueLoadImages(bool jump);
    bool unloadImages();
    bool reloadImages(QSharedPointer<ZqProgress> progress);

    // State queries.
    bool isEmpty() const;
    bool isCurrentNode() const;
    bool is3dMesh() const;
    bool isSplat() const;
    ZqLocation gpsLocation() const;
    bool hasBrokenAutoPlaceHS() const;
    bool isLeveled() const;
    bool hasImage();
    void addReloadQueue();
    void addDefaultViewCamera();

    virtual QString basePath(bool flag);
    virtual QString getRelativeFilename(QString name);

    // Public state read and written by the project, views and commands.
    QList<QSharedPointer<ZqPanoramaElement>> elements;
    QMutex imageMutex;
    bool selected = false;
    bool deleted = false;
    int incomingHS = 0;
    int outgoingHS = 0;
    QMap<QString, QDateTime> fileTimes;
    QDateTime inputFileTime;
    QDateTime imageLoadTime;
    QDateTime patchesModifiedTime;
    QDateTime patchesAppliedTime;
    QJsonArray clippingPlanes;
    QJsonArray clippingObjects;
    // Identifier of the node on the tour-hosting service.
    QString zqId;
    // What the last output runs left about this node's tiles (parameters of
    // a probe that found them current, completed tile patterns); never saved.
    QVariantMap exportMemo;

signals:
    void imageUpdated();
    void previewUpdated(ZqPanoramaNode* node);
    void titleUpdated();
    void tagsUpdated();
    void locationUpdated();
    void headingUpdated();
    void customNodeIdUpdated();
    void viewingParametersChanged();
    void userdataUpdated(QString id);

public slots:
    void emitImageUpdated();
    void emitPreviewUpdated();
    void emitTitleUpdated();
    void emitTagsUpdated();
    void emitLocationUpdated();
    void emitHeadingUpdated();
    void emitUserdataUpdated();
    void emitCustomNodeIdUpdated();
    void emitViewingParametersChanged();
    bool generateScriptPatch(QSharedPointer<ZqPanoramaElementPatch> patch, QImage img, QImage mask,
                             QJsonObject options, QSharedPointer<ZqProgress> progress);
    bool generateScriptPatch(QSharedPointer<ZqPanoramaElementPatch> patch, QImage img, QImage mask,
                             QJsonObject options);
    void updateNodePreviewImage(bool runAsync);
    void updateThumbFromModelPreviewImage();

private:
    void renewPreviewFromSource();
    QSharedPointer<ZqImage> newSetImage() const;
    QSharedPointer<ZqPanoramaNode> selfSPtr() const;
    QSharedPointer<ZqPanoramaNode> masterNodeSPtr() const;
    ZqRemapParameter patchRemapParameter(const ZqPanoramaElementPatch& patch) const;
    QString expandedImageFile();

    VsrPanoramaProject* m_project = nullptr;
    QString uqName;
    QSharedPointer<ZqProgress> m_loadProgress;
    QString storedId;
    int cachedIdNr = -1;
    mutable QMutex previewMutex;
    QImage m_previewImage;
    QByteArray m_previewBytes;
    QDateTime m_previewTime;
    // Guarded: the configuration tree belongs to the project and may go first.
    QPointer<QObject> m_configNode;
    QSharedPointer<VsrPanorama> m_panorama;
    QSharedPointer<ZqDMUserdata> m_userdata;
    QSharedPointer<ZqViewingParameters> m_viewingParameters;
    QSharedPointer<ZqPanoInput> m_input;
    QSharedPointer<ZqDMStreetView> m_streetView;
    QString baseFolder;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ZqPanoramaNode::JsonExportFlags)

using ZqPanoramaNodeSPtr = QSharedPointer<ZqPanoramaNode>;
