#pragma once

#include <QDomElement>
#include <QSharedPointer>
#include <QStringList>

#include "zqprogress.h"
#include "zqxmlcommon/zqxmlcommon.h"

class ZqPanoramaNode;

// The bare tour description: root, one panorama per node with its user data,
// the error list and the text form. The skin preview uses it alone; the
// player writers build on it.
class ZqXmlBasicPanorama : public ZqXmlCommon
{
    Q_OBJECT
public:
    explicit ZqXmlBasicPanorama(QSharedPointer<VsrPanoramaProject> project);
    ~ZqXmlBasicPanorama() override;

    void addErrorMsg(const QString& message) override;
    const QStringList& errors() const { return errorList; }

    // 0 done, -1 no nodes (or cancelled, in the player run), 1 project gone.
    virtual int createOutput(QSharedPointer<ZqProgress> progress);
    virtual QString getXmlConfigString();
    virtual QDomElement addUserdataXml(QSharedPointer<ZqPanoramaNode> node, QDomElement parent);
    virtual QDomElement addProjectNodeXml(QDomElement parent);
    virtual void addNodeXml(QSharedPointer<ZqPanoramaNode> node, QDomElement panorama,
                            QSharedPointer<ZqProgress> progress);
    virtual void addImages(QSharedPointer<ZqPanoramaNode> node, QDomElement panorama,
                           QSharedPointer<ZqProgress> progress);
    virtual void addSkins(QSharedPointer<ZqPanoramaNode> node, QSharedPointer<ZqProgress> progress);
    virtual void addPlayer(QSharedPointer<ZqProgress> progress);
    virtual void addWebVR(QSharedPointer<ZqProgress> progress);
    virtual void addFilelist();

    bool isTour() const;

    // The application's name and version, and its build revision, as the
    // description and the player header name them.
    static QString appNameVersion();
    static QString buildRevision();

protected:
    QDomComment creationComment();
    void prepareDocument(const QSharedPointer<VsrPanoramaProject>& project);

    QStringList errorList;
};
