#pragma once

#include "zqconfignode.h"
#include "config/output/vsrconfigpanoramaoutputhtml.h"
#include "config/vsrconfigqualtiyface.h"
#include "zqfilelist.h"
#include "zqimageproperties.h"

// Base of every output item: target file, image quality, page settings, per-face
// quality, image save options and the files written by the last run.
class VsrConfigPanoramaOutputItem : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(VsrConfigPanoramaOutputHtml* html READ html)
    Q_PROPERTY(QString type READ type)
    Q_PROPERTY(QString filename READ filename WRITE setFilename)
    Q_PROPERTY(int quality READ quality WRITE setQuality)
    Q_PROPERTY(bool progressiveJpeg READ progressiveJpeg WRITE setProgressiveJpeg)
public:
    explicit VsrConfigPanoramaOutputItem(QDomNode node = QDomNode());
    ~VsrConfigPanoramaOutputItem() override;

    void deleteCfgChilds() override;
    void createCfgChilds() override;
    // The kind keyword: "html5", "transform" or "animation"; empty for the base.
    virtual QString type() { return QString(); }

    VsrConfigPanoramaOutputHtml* html() const { return htmlNode; }
    VsrConfigQualtiyFace* faceQualityNode() const { return faceQualityNode_; }
    ZqFileList& fileList() { return files; }
    ZqImageProperties& imageProperties() { return imageOptions; }

    // Faces 0 to 5: front, right, back, left, top, bottom. A face without its
    // own quality (0) has the item's quality unless `raw` is set.
    int faceQuality(int face, bool raw);
    void setFaceQuality(int face, int value);

    QString filename() { return readValueString("filename", QString()); }
    void setFilename(const QString& value) { writeValueString("filename", value); }
    int quality() { return readValueInteger("quality", 90); }
    void setQuality(int value) { writeValueInteger("quality", value); }
    bool progressiveJpeg() { return readValueInteger("progressivejpeg", 0) != 0; }
    void setProgressiveJpeg(bool value) { writeValueInteger("progressivejpeg", value ? 1 : 0); }

private:
    ZqFileList files;
    VsrConfigPanoramaOutputHtml* htmlNode = nullptr;
    ZqImageProperties imageOptions;
    VsrConfigQualtiyFace* faceQualityNode_ = nullptr;
};
