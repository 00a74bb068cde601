#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWeakPointer>

#include "zqfilelist.h"

class Skin;
class VsrPanoramaProject;
class ZqPanoramaNode;
class ZqPanoramaElementHotspot;

// First layer of the tour description writers: custom properties, the
// project translations, copying files into the output and the run's file
// list. One object serves one output run.
class ZqXmlCommon : public QObject
{
    Q_OBJECT
public:
    explicit ZqXmlCommon(QSharedPointer<VsrPanoramaProject> project);
    ~ZqXmlCommon() override;

    // Null once the project is gone.
    QSharedPointer<VsrPanoramaProject> project() const { return projectRef.toStrongRef(); }

    virtual void addProjectTranslations(QDomElement parent);
    // The bare writer resolves no output names.
    virtual QString expandFilename(const QString& name);
    virtual void addToFilelist(const QString& file, const QString& group);
    virtual void addErrorMsg(const QString& message) = 0;
    // Copies when the target is missing, of another size or older; returns the
    // resolved target (an address is returned unchanged and not copied).
    virtual QString copyFileToOutput(const QString& source, const QString& target, bool addToList,
                                     const QString& group);
    virtual bool copyFolderToOutput(const QString& source, const QString& target, bool addToList,
                                    const QString& group);
    virtual void addCustomPropertiesXml(QDomElement parent);
    virtual QDomElement addCustomPropValueXml(const QString& name, const QString& value);
    virtual void addUserdataCustomPropsValuesXml(QSharedPointer<ZqPanoramaNode> node, QDomElement userdata);
    virtual void addHotspotCustomPropsValuesXml(QSharedPointer<ZqPanoramaElementHotspot> hotspot,
                                                QDomElement parent);

    // Copies into the output's "media" folder, under their own names, the video and
    // poster files of the skin's file videos and the documents of its PDF elements,
    // which the skin script addresses as "media/" and the file name.
    void addSkinMediaElements(QSharedPointer<Skin> skin, const QString& outputPath);

    // Marks the output as using HLS streams when the address names a playlist.
    void checkHLS(const QString& address);

    // The project translations JSON of this run; empty while there is nothing
    // to translate.
    QString projectTranslationsJson;

    QDomDocument document;
    QVariantMap* templateVariables = nullptr;
    ZqFileList fileList;
    QStringList externalCss;
    QStringList externalJs;
    QStringList externalPreconnect;
    bool usesHls = false;

protected:
    QWeakPointer<VsrPanoramaProject> projectRef;
};
