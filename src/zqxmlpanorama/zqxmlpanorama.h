#pragma once

#include <QDateTime>
#include <QMultiMap>
#include <QSet>
#include <QSize>

#include "zqxmlpanorama/zqxmlbasicpanorama.h"

class ZqPanoramaElementPinnedMedia;
class ZqTranslationsProcessor;
class ImageTiling;
class Skin;
class SkinSound;
class VsrConfigPanoramaOutputHtmlCss;
class VsrConfigPanoramaOutputPlayer;
class SkinModel2;
class ZqDMAnimationSequence;
class ZqDMSequenceElement;
class ZqKeyframe;
class ZqPanoramaElementClip;

// The player's tour description: output file names, views, node images as
// tiles, the transition and the file list of the run.
class ZqXmlPanorama : public ZqXmlBasicPanorama
{
    Q_OBJECT
public:
    ZqXmlPanorama(QSharedPointer<VsrPanoramaProject> project, VsrConfigPanoramaOutputPlayer* outputItem,
                  QVariantMap* templateVariables);
    ~ZqXmlPanorama() override;

    // An output-relative name made absolute in the folder of the description file.
    QString expandFilename(const QString& name) override;
    void addFilelist() override;
    void addImages(QSharedPointer<ZqPanoramaNode> node, QDomElement panorama,
                   QSharedPointer<ZqProgress> progress) override;

    virtual QDomElement addViewingParameterXml(QSharedPointer<ZqPanoramaNode> node, QDomElement parent);
    virtual void addAssets();
    virtual void addAdditionalMedia();
    virtual QString tileImageFilename(QSharedPointer<ZqPanoramaNode> node, int face, QString pattern,
                                      const QString& suffix);
    virtual QDomElement addAnimationSequencesXml(QDomElement parent);
    virtual void generatedAutoTileLevels(QSize size, int tileSize, ImageTiling& tiling);
    // The node's video with its sources; only the main source without alternatives.
    virtual void addInputVideo(QSharedPointer<ZqPanoramaNode> node, QDomElement parent, bool withAlternatives);
    // One source: an address is referenced as it is, a local file copied to
    // "videos/" under `name` (its own name when empty).
    virtual void addInputVideoSource(const QString& file, const QString& name, QDomElement video);
    // The node's clips: one per place in a sequence, then its fly-in and video clips.
    virtual QDomElement addAnimationXml(QSharedPointer<ZqPanoramaNode> node, QDomElement parent);
    // `sequence` null and `nextIndex` -1 for a clip written for itself.
    void addClipXml(QDomElement animation, QSharedPointer<ZqDMAnimationSequence> sequence,
                    QSharedPointer<ZqPanoramaElementClip> clip, int nextIndex,
                    QSharedPointer<ZqDMSequenceElement> sequenceElement);
    static void checkFirstLastKeyframes(const QSharedPointer<ZqKeyframe>& keyframe, QSharedPointer<ZqKeyframe>& first,
                                        QSharedPointer<ZqKeyframe>& last);
    void writeKeyframeValues(QDomElement clipElement, ZqKeyframe keyframe, const ZqPanoramaElementClip& clip);
    // One "map" element per floor plan and web map of the project.
    virtual void addFloorplansXml(QDomElement parent);
    // The node's positions on the floor plans, inside its user data.
    void addFloorplanCoordsXml(QSharedPointer<ZqPanoramaNode> node, QDomElement userdata);
    virtual bool applyLeveling();

    QDomElement addTransitionXml(QDomElement parent);
    QString getClipStartView(QSharedPointer<ZqPanoramaNode> node, const QString& clipTitle);
    void setupTiling(QSharedPointer<ZqPanoramaNode> node, ImageTiling& tiling);
    void exportTiledImage(QSharedPointer<ZqPanoramaNode> node, QSharedPointer<ZqProgress> progress,
                          ImageTiling& tiling);
    bool waitForNodeImage(QSharedPointer<ZqPanoramaNode> node, QSharedPointer<ZqProgress> progress);
    // Lists a node whose image cannot be read, once per run.
    void reportNodeImageFailure(QSharedPointer<ZqPanoramaNode> node, const QString& file);
    // The output folder: the folder of the description file.
    QString outputFolder();

    // Pinned media of a node and of the master node, lens flares, the
    // project's background sound and the sounds of the loaded skins.
    virtual QDomElement addMediaXml(QSharedPointer<ZqPanoramaNode> node, QDomElement parent,
                                    QSharedPointer<ZqProgress> progress);
    void writeMediaElXml(QDomElement& media, QSharedPointer<ZqPanoramaElementPinnedMedia> element,
                         QSharedPointer<ZqPanoramaNode> node, QSharedPointer<ZqProgress> progress);
    // Copies one media file of the element with its translations and names it
    // in the attribute of the target.
    void addMediaFilePlusTranslationsToOutput(QSharedPointer<ZqPanoramaElementPinnedMedia> element, QString file,
                                              QString urlSafeName, QDomElement& target, QString attribute);
    void setSoundMonoAttribute(QDomElement& target, QString path);
    virtual void addSkinMedia(QDomElement target, SkinSound* sound);
    virtual void addMediaFile(QDomElement target, QString file, QString urlSafeName,
                              QSharedPointer<ZqPanoramaNode> node,
                              QSharedPointer<ZqPanoramaElementPinnedMedia> element);
    // The video, poster and PDF files of a skin's elements, below "media" + suffix.
    void addSkinMediaElements(QSharedPointer<Skin> skin, QString suffix);
    // Copies the translations of a stored file name next to its output name and
    // maps the output name to them in the run's tables.
    void copyTranslatedMediaFilesToOutput(const QString& file, const QString& outputName, const QString& folder);
    // Reads the project's translation catalogues for this run; their JSON is
    // built after the nodes, when the media names are known.
    void prepareTranslations(VsrConfigPanoramaOutputHtmlCss* output);
    void finishTranslations();

    // Loaded skins with their folder suffix ("" for the web skin, "vr").
    QList<QPair<QSharedPointer<Skin>, QString>> mediaSkins;
    QSharedPointer<ZqTranslationsProcessor> translations;
    bool backgroundSoundWritten = false;

    bool cacheRemapCube = false;
    VsrConfigPanoramaOutputPlayer* outputItem = nullptr;
    QList<QSharedPointer<SkinModel2>> skins;
    int tileSize = 0;
    double tileOverlapFactor = 1.0;
    int outputPanoType = 0;
    bool flatOutput = false;
    bool hasSounds = false;

protected:
    void writeImageSizeVariants(QSharedPointer<ZqPanoramaElementPinnedMedia> element, QDomElement& image,
                                QDomElement& source, QSharedPointer<ZqProgress> progress);

    QSet<QString> failedNodes;
};
