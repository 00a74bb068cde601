#pragma once

#include "htmlskin/jsskinelementimage.h"

#include <QDateTime>
#include <QSharedPointer>

class JavaScriptSkin;
class SkinElementNodeImage;
class ZqPanoramaNode;
struct SkinNodeImageRequest;

// The part of a node image generator that asks the output for node pictures: one
// per tour node, per hotspot or for one fixed node, named as the script names them.
class JsCommonSkinElementNodeImage
{
public:
    virtual ~JsCommonSkinElementNodeImage();

    virtual SkinElementNodeImage* skinElement() const = 0;
    // True when the element stands for many nodes and needs a picture per node.
    virtual bool useImageSet() = 0;
    virtual QSize getImageSize() = 0;
    // Same size, format, quality, projection and view as the other element.
    bool isImageEqual(const SkinElementNodeImage* other) const;
    void addSingleNodeImage(const QSharedPointer<ZqPanoramaNode>& node, const QString& fileName,
                            const SkinNodeImageRequest& parameters);
    bool generateCommonImages(QSharedPointer<ZqProgress> progress);
    // Node pictures are PNG, JPEG, or WebP for every other format.
    static QString nodeImageExtension(int format);

    // The generator whose picture set this element shares, not owned; null when it owns its own.
    JsCommonSkinElementNodeImage* duplicateOf = nullptr;

protected:
    virtual JavaScriptSkin* skinScript() const = 0;
    virtual QString nodeImageFolder() const = 0;
    virtual QString nodeImageUid() const = 0;
};

// A node image: an img showing a rendered view of the node the element stands
// for: a fixed node, or per instance the node of its cloner, hotspot or clone parent.
class JsSkinElementNodeImage : public JsSkinElementImage, public JsCommonSkinElementNodeImage
{
public:
    JsSkinElementNodeImage(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element, bool preview);
    ~JsSkinElementNodeImage() override;

    QStringList getInitCreateCode() override;
    QMap<QString, QString> getCssProperties() override;
    QStringList getIsActiveCode() override;
    QStringList getNodeIdCode() override;
    bool generateImages(QSharedPointer<ZqProgress> progress) override;
    // Twice the element's size, the height from the projection's aspect where it has one.
    QSize getImageSize() override;
    SkinElementNodeImage* skinElement() const override;
    bool useImageSet() override;
    // The file extension of the element's format.
    QString extension() const;

protected:
    JavaScriptSkin* skinScript() const override;
    QString nodeImageFolder() const override;
    QString nodeImageUid() const override;

private:
    bool preview = false;
};
