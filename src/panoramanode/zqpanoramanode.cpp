#include "zqpanoramanode.h"

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmstreetview.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqviewingparameters.h"
#include "config/vsrconfigpanorama.h"

#include <QDebug>
#include <QDir>
#include <QMutexLocker>

QImage emptyNodeImage;

namespace {
QMutex emptyImageMutex;

// The placeholder comes from the resources when they are built in; otherwise a
// plain grey picture of the same size stands in for it.
void prepareEmptyNodeImage()
{
    QMutexLocker locker(&emptyImageMutex);
    if (!emptyNodeImage.isNull())
        return;
    QImage image(QStringLiteral(":/images/emptypano.png"));
    if (image.isNull()) {
        image = QImage(190, 125, QImage::Format_ARGB32);
        image.fill(QColor(0x80, 0x80, 0x80));
    }
    emptyNodeImage = image.scaled(190, 125, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
} // namespace

ZqPanoramaNode::ZqPanoramaNode(VsrPanoramaProject* project, const QString& id)
    : QObject(nullptr)
    , m_project(project)
    , storedId(id)
    , baseFolder(QDir::currentPath())
{
    prepareEmptyNodeImage();
    m_panorama = QSharedPointer<VsrPanorama>::create();
    m_loadProgress = QSharedPointer<ZqProgress>::create();
    m_userdata = QSharedPointer<ZqDMUserdata>::create();
    m_viewingParameters = QSharedPointer<ZqViewingParameters>::create();
    m_input = QSharedPointer<ZqPanoInput>::create(QPointer<ZqPanoramaNode>(this));
    m_streetView = QSharedPointer<ZqDMStreetView>::create();
}

ZqPanoramaNode::~ZqPanoramaNode()
{
    qDebug() << "Node deleted: " << id();
}

QString ZqPanoramaNode::id()
{
    if (!storedId.isEmpty())
        return storedId;
    if (VsrConfigPanorama* config = configNode()) {
        storedId = config->id();
        return storedId;
    }
    return QStringLiteral("?");
}

void ZqPanoramaNode::setId(const QString& id)
{
    storedId = id;
    cachedIdNr = -1;
}

int ZqPanoramaNode::idNr()
{
    if (cachedIdNr >= 0)
        return cachedIdNr;
    const QString nodeId = id();
    if (!nodeId.startsWith(QLatin1String("node")))
        return -1;
    bool ok = false;
    const int number = nodeId.mid(4).toInt(&ok, 10);
    cachedIdNr = ok && number >= 0 ? number : 0;
    return cachedIdNr;
}

VsrConfigPanorama* ZqPanoramaNode::configNode() const
{
    return static_cast<VsrConfigPanorama*>(m_configNode.data());
}

QString ZqPanoramaNode::svPhotoId() const
{
    return m_streetView ? m_streetView->photoId : QString();
}

bool ZqPanoramaNode::isMasterNode() const
{
    return m_project && m_project->masterNode().data() == this;
}

QSharedPointer<ZqPanoramaNode> ZqPanoramaNode::selfSPtr() const
{
    if (!m_project)
        return {};
    auto self = m_project->getNodeSPtr(const_cast<ZqPanoramaNode*>(this));
    if (!self && isMasterNode())
        self = m_project->masterNode();
    return self;
}

QSharedPointer<ZqPanoramaNode> ZqPanoramaNode::masterNodeSPtr() const
{
    return m_project ? m_project->masterNode() : QSharedPointer<ZqPanoramaNode>();
}

void ZqPanoramaNode::calculateIncomingHS()
{
    if (!m_project)
        return;
    incomingHS = m_project->hotspotTargets[id()];
}

double ZqPanoramaNode::updateHFov()
{
    if (!m_panorama)
        return 0;
    const double hfov = (m_panorama->panoType() == PanoTypeCylindrical && m_input) ? m_input->hfov : 360.0;
    m_panorama->hfov = hfov;
    return hfov;
}

QString ZqPanoramaNode::basePath(bool flag)
{
    return m_project ? m_project->basePath(flag) : baseFolder;
}

QString ZqPanoramaNode::getRelativeFilename(QString name)
{
    return m_project ? m_project->getRelativeFilename(name) : name;
}

void ZqPanoramaNode::emitImageUpdated()
{
    emit imageUpdated();
}

void ZqPanoramaNode::emitPreviewUpdated()
{
    emit previewUpdated(this);
}

void ZqPanoramaNode::emitTitleUpdated()
{
    emit titleUpdated();
}

void ZqPanoramaNode::emitTagsUpdated()
{
    emit tagsUpdated();
}

void ZqPanoramaNode::emitLocationUpdated()
{
    emit locationUpdated();
    if (m_project)
        m_project->emitLocationUpdated(id());
}

void ZqPanoramaNode::emitHeadingUpdated()
{
    emit headingUpdated();
    if (m_project)
        m_project->emitHeadingUpdated(id());
}

void ZqPanoramaNode::emitUserdataUpdated()
{
    emit userdataUpdated(id());
}

void ZqPanoramaNode::emitCustomNodeIdUpdated()
{
    emit customNodeIdUpdated();
}

void ZqPanoramaNode::emitViewingParametersChanged()
{
    emit viewingParametersChanged();
}
