#pragma once

#include <QDateTime>
#include <QMultiMap>
#include <QSet>
#include <QSize>

#include "zqxmlpanorama/zqxmlbasicpanorama.h"

class ImageTiling;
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
    // The output folder: the folder of the description file.
    QString outputFolder();

    bool cacheRemapCube = false;
    VsrConfigPanoramaOutputPlayer* outputItem = nullptr;
    QList<QSharedPointer<SkinModel2>> skins;
    int tileSize = 0;
    double tileOverlapFactor = 1.0;
    int outputPanoType = 0;
    bool flatOutput = false;
    bool hasSounds = false;

protected:
    QSet<QString> failedNodes;
};
