#include "panoramaprojectnimbrelsync.h"

#include "panoramaelements/zqpanoramaelement.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "zqprogress.h"

#include <QCoreApplication>

PanoramaProjectNimbrelSync::PanoramaProjectNimbrelSync(VsrPanoramaProject* project_)
    : project(project_)
{
}

QSharedPointer<ZqProgress> PanoramaProjectNimbrelSync::downloadNodes()
{
    return unavailable();
}

QSharedPointer<ZqProgress> PanoramaProjectNimbrelSync::startNotifications()
{
    return unavailable();
}

QSharedPointer<ZqProgress> PanoramaProjectNimbrelSync::sendElement(const QSharedPointer<ZqPanoramaElement>& element)
{
    if (!element || element->type() != ZqPanoramaElement::ElementTypePointHotspot)
        return {};
    return unavailable();
}

QSharedPointer<ZqProgress> PanoramaProjectNimbrelSync::addElement(const QSharedPointer<ZqPanoramaElement>& element,
                                                                  const QSharedPointer<ZqPanoramaNode>&)
{
    return sendElement(element);
}

QSharedPointer<ZqProgress> PanoramaProjectNimbrelSync::updateElement(const QSharedPointer<ZqPanoramaElement>& element,
                                                                     const QSharedPointer<ZqPanoramaNode>&)
{
    return sendElement(element);
}

QSharedPointer<ZqProgress> PanoramaProjectNimbrelSync::deleteElement(const QSharedPointer<ZqPanoramaElement>& element,
                                                                     const QSharedPointer<ZqPanoramaNode>&)
{
    if (project && element && project->activeElement() == element)
        project->setActivePanoramaElement(QSharedPointer<ZqPanoramaElement>(), true);
    return sendElement(element);
}

QSharedPointer<ZqProgress> PanoramaProjectNimbrelSync::updateNode(const QSharedPointer<ZqPanoramaNode>& node, int)
{
    // Without a connection to the cloud API nothing is sent.
    if (!node || !project || !project->useNimbrelSource())
        return {};
    return unavailable();
}

QSharedPointer<ZqProgress> PanoramaProjectNimbrelSync::unavailable()
{
    ++requests;
    auto progress = QSharedPointer<ZqProgress>::create();
    progress->reportError(QCoreApplication::translate("PanoramaProjectNimbrelSync",
                                                      "The cloud service is not available."));
    return progress;
}
