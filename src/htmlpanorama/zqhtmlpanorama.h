#pragma once

#include <QDir>

#include "htmlskin/javascriptskin.h"
#include "zqxmlpanorama/zqxmlpanorama.h"

class ImageTiling;
class ZqImage;
class QJSEngine;
class SkinVariable;
class Skin;
class SkinExternalFile;
class VsrConfigPanoramaFloorplanItem;
class VsrConfigPanoramaOutputHtmlCss;

// One HTML5 output run: the tour description with hotspots and behaviour,
// the node images as tiles, the skin scripts, the player and the file list.
// Created for one run and dropped after it; the caller reads errors() and,
// when the run returned 0, writes the pages from the same template variables.
class ZqHtmlPanorama : public ZqXmlPanorama
{
    Q_OBJECT
public:
    ZqHtmlPanorama(QSharedPointer<VsrPanoramaProject> project, VsrConfigPanoramaOutputHtmlCss* htmlOutput,
                   QVariantMap* templateVariables);
    ~ZqHtmlPanorama() override;

    int createOutput(QSharedPointer<ZqProgress> progress) override;
    QDomElement addUserdataXml(QSharedPointer<ZqPanoramaNode> node, QDomElement parent) override;
    void addNodeXml(QSharedPointer<ZqPanoramaNode> node, QDomElement panorama,
                    QSharedPointer<ZqProgress> progress) override;
    void addImages(QSharedPointer<ZqPanoramaNode> node, QDomElement panorama,
                   QSharedPointer<ZqProgress> progress) override;
    void addSkins(QSharedPointer<ZqPanoramaNode> node, QSharedPointer<ZqProgress> progress) override;
    void addPlayer(QSharedPointer<ZqProgress> progress) override;
    void addWebVR(QSharedPointer<ZqProgress> progress) override;
    void addAssets() override;
    void addAdditionalMedia() override;

    QDomElement addInputXmlNormal(QSharedPointer<ZqPanoramaNode> node, QDomElement parent);
    QString tileResizeImageFilename(QSharedPointer<ZqPanoramaNode> node, int entry, int face);
    bool probeNormalImage(QSharedPointer<ZqPanoramaNode> node);
    void addNormalImages(QSharedPointer<ZqPanoramaNode> node, QSharedPointer<ZqProgress> progress);
    QDomElement addInputXmlTiled(QSharedPointer<ZqPanoramaNode> node, QDomElement parent, ImageTiling& tiling);
    QDomElement addHotspotsXml(QSharedPointer<ZqPanoramaNode> node, QDomElement parent);
    QDomElement addHotspotMasterXml(QDomElement parent);
    void addFeatures(QSharedPointer<ZqPanoramaNode> node, QDomElement parent);
    void addProjectConfigXml(QDomElement parent);
    QDomElement addAutorotationXml(QDomElement parent);
    QDomElement addSoundsTransitionXml(QDomElement parent);
    QDomElement addFlyInTransitionXml(QDomElement parent);
    QDomElement addControlXml(QDomElement parent);
    QDomElement addVrXml(QDomElement parent);

    bool loadSkin(QString path, QSharedPointer<Skin>& model, bool vr);
    void addSingleSkin(QSharedPointer<Skin> model, QSharedPointer<ZqPanoramaNode> node,
                       QSharedPointer<ZqProgress> progress, bool vr);

    // Maps: libraries and scripts beside the skin, floor plans as images,
    // overlays or tiles.
    void setupMapElements(QSharedPointer<Skin> model);
    void addApiElements(QSharedPointer<ZqProgress> progress, QString skinFile, QSharedPointer<Skin> model);
    void addMapScripts(bool google, bool googleClusterer, bool leaflet, bool leafletClusterer, QString key);
    void generateSimpleFloorplans(QSharedPointer<VsrPanoramaProject> project, QDir folder,
                                  QSharedPointer<ZqProgress> progress);
    void tileFloorplan(ImageTiling& tiling, QSharedPointer<ZqProgress> progress, const QString& imageFile,
                       VsrConfigPanoramaFloorplanItem* floorplan);
    // Copies a folder of the shipped web libraries to "3rdparty/<name>" beside the skin script.
    void copy3rdPartyResource(const QString& skinFolder, const QString& name);
    void addSkinLibraries(const QString& skinFile, QSharedPointer<Skin> model);
    void add3dDecoders();
    void addExternalFiles(const QList<SkinExternalFile*>& files);

    QDomElement addMediaXml(QSharedPointer<ZqPanoramaNode> node, QDomElement parent,
                            QSharedPointer<ZqProgress> progress) override;
    void addSkinMedia(QDomElement target, SkinSound* sound) override;
    void addMediaFile(QDomElement target, QString file, QString urlSafeName, QSharedPointer<ZqPanoramaNode> node,
                      QSharedPointer<ZqPanoramaElementPinnedMedia> element) override;

    // The model element of a node that shows a 3D model, with its files.
    QDomElement addModelXml(QSharedPointer<ZqPanoramaNode> node, QDomElement panorama,
                            QSharedPointer<ZqProgress> progress);

    // Node pictures of the skins' node image elements, merged in after each
    // skin is generated and written when their node is.
    void addNodeImageRequests(const QMultiMap<QString, SkinNodeImageRequest>& requests);
    // Lists the node's pictures in the file list; true when one must be (re)made.
    // A 3D model file newer than the source time moves it later.
    bool probeNodeThumbnails(QSharedPointer<ZqPanoramaNode> node, QDateTime& sourceTime);
    void createThumbnails(QSharedPointer<ZqPanoramaNode> node, QDateTime sourceTime,
                          QSharedPointer<ZqProgress> progress);
    void saveNodeImage(const SkinNodeImageRequest& request, QSharedPointer<ZqImage> image);
    void addNodeThumbnails(QSharedPointer<ZqPanoramaNode> node, QSharedPointer<ZqProgress> progress);

    // The skin's export scripts, each in an engine of its own; they may change
    // the skin's elements, the configuration, the colours and the style sheet, in place.
    void preProcessSkin(QSharedPointer<Skin> model, QVariantMap& configuration, QVariantMap& colours,
                        QString& styleSheet);
    void addProccessSkinProperties(QJSEngine& engine);
    static void addDefaultsToConfigMap(QVariantMap& configuration, const QList<SkinVariable*>& variables);
    // Lays the output's colours (exposed colour id to 0xAARRGGBB) on the skin.
    void applyExternalizedColors(QSharedPointer<Skin> model, const QVariantMap& colours);

    VsrConfigPanoramaOutputHtmlCss* htmlOutput = nullptr;
    QMultiMap<QString, SkinNodeImageRequest> nodeImageRequests;
    QList<QSharedPointer<Skin>> loadedSkins;
};
