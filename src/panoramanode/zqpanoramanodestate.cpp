// Small questions about the node's state.
#include "zqpanoramanode.h"

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"

bool ZqPanoramaNode::isEmpty() const
{
    return m_panorama->isEmpty() && !m_panorama->unloaded && m_input->modelFile->rawName.isEmpty();
}

bool ZqPanoramaNode::isCurrentNode() const
{
    return m_project && m_project->currentNode().data() == this;
}

ZqLocation ZqPanoramaNode::gpsLocation() const
{
    return ZqLocation(m_userdata->latitude, m_userdata->longitude, m_userdata->altitude);
}

bool ZqPanoramaNode::isLeveled() const
{
    return m_input->levelPitch == 0 && m_input->levelRoll == 0;
}

bool ZqPanoramaNode::hasImage()
{
    if (m_input->inputType == InputTypeUnknown)
        return false;
    if (!imageFilename(true).isEmpty())
        return true;
    return m_input->inputType != InputTypeAuto;
}

void ZqPanoramaNode::addReloadQueue()
{
    if (m_project && !m_project->reloadList.contains(id()))
        m_project->reloadList.append(id());
}

bool ZqPanoramaNode::hasGpsData() const
{
    return m_userdata->hasGps();
}

bool ZqPanoramaNode::is3dModel() const
{
    return !m_input->modelFile->rawName.isEmpty();
}

QString ZqPanoramaNode::modelFilename(bool absolute)
{
    return expandFilename(m_input->modelFile->rawName, absolute);
}
