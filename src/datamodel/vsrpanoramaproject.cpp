#include "vsrpanoramaproject.h"

#include "zqpanoramanode.h"

VsrPanoramaProject::VsrPanoramaProject(QObject* parent)
    : QObject(parent)
{
}

void VsrPanoramaProject::addToLoadQueue(ZqPanoramaNode* node)
{
    if (node && !loadQueue_.contains(QPointer<ZqPanoramaNode>(node)))
        loadQueue_.append(QPointer<ZqPanoramaNode>(node));
}
