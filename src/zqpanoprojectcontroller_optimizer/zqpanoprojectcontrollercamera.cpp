// The controller's 3D camera position slots.
#include "zqcamerapositionsolver.h"

#include "panoramaelements/zqpanoramaelementcontrolpoint.h"
#include "panoramaelements/zqpanoramaelementfeature.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "zqpanoprojectcontroller/zqpanoprojectcontroller.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cmath>

namespace {

constexpr double radians = M_PI / 180.0;

using ControlPoint = QSharedPointer<ZqPanoramaElementControlPoint>;

// Pairs (the other node's point, this node's point) of the placed control
// points that share an id; the first placed match of each id counts.
QList<std::pair<ControlPoint, ControlPoint>> matchingControlPointPairs(const ZqPanoramaNode& node,
                                                                      const QList<ControlPoint>& others)
{
    QList<std::pair<ControlPoint, ControlPoint>> pairs;
    for (const ControlPoint& own : node.panoramaElementsType<ZqPanoramaElementControlPoint>()) {
        if (own->tilt <= -10000)
            continue;
        for (const ControlPoint& other : others) {
            if (other->id == own->id && other->tilt > -10000) {
                pairs.append({other, own});
                break;
            }
        }
    }
    return pairs;
}

} // namespace

bool ZqPanoProjectController::slotFind3dCameraPosition(ZqPanoramaNodeSPtr panoNode, ZqPanoramaNodeSPtr modelNode,
                                                       ZqProgressPtr, bool showErrors)
{
    project_->controlPointDeviations.clear();
    if (!panoNode || !modelNode || panoNode == modelNode)
        return false;
    const auto pairs = matchingControlPointPairs(*panoNode, modelNode->controlPoints(true));

    std::vector<Corr> correspondences;
    const double roll = panoNode->input()->levelRoll * radians;
    const double pitch = panoNode->input()->levelPitch * radians;
    for (const auto& [modelPoint, panoPoint] : pairs) {
        const double p = panoPoint->pan * radians;
        const double t = panoPoint->tilt * radians;
        const double u[3] = {std::sin(p) * std::cos(t), std::sin(t), std::cos(p) * std::cos(t)};
        const double w = u[0] * std::sin(roll) + u[1] * std::cos(roll);
        const double v[3] = {u[0] * std::cos(roll) - u[1] * std::sin(roll),
                             w * std::cos(pitch) + u[2] * std::sin(pitch), u[2] * std::cos(pitch) - w * std::sin(pitch)};
        panoPoint->levelledPan = std::atan2(v[0], v[2]) / radians;
        panoPoint->levelledTilt = std::atan2(v[1], std::hypot(v[0], v[2])) / radians;
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        Corr corr;
        corr.bearing = {-v[0] / length, -v[1] / length, -v[2] / length};
        corr.point = {modelPoint->position3D.x, modelPoint->position3D.y, modelPoint->position3D.z};
        corr.id = panoPoint->id;
        correspondences.push_back(corr);
    }
    // A pose from too few or degenerate points would be a plainly wrong one:
    // keep the present pose and say why.
    const QString degenerate = cameraPoseDegeneracy(correspondences);
    if (!degenerate.isEmpty()) {
        if (showErrors)
            warn(tr("Alignment Failed"), degenerate);
        return false;
    }

    QSharedPointer<ZqPanoramaElementFeature> existing;
    for (const auto& feature : modelNode->panoramaElementsType<ZqPanoramaElementFeature>()) {
        if (feature->featureType == ZqPanoramaElementFeature::FeatureNode && feature->id == panoNode->id())
            existing = feature;
    }
    std::array<double, 3> C{0, 0, 0};
    for (const Corr& corr : correspondences) {
        for (int i = 0; i < 3; ++i)
            C[i] += corr.point[i] / double(correspondences.size());
    }
    std::array<double, 3> rotation{0, 0, 0};
    // Control held down starts from the points' centre instead of the present pose.
    const bool fromCentre = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        && (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
    if (existing && !fromCentre) {
        C = {existing->position3D.x, existing->position3D.y, existing->position3D.z};
        rotation = {existing->orientation3D.x, existing->orientation3D.y, existing->orientation3D.z};
    }
    const double sigma = 100 / modelNode->input()->modelScale;
    const ZqVector3d<double> o = modelNode->input()->modelOrientation;
    const double ox = o.x * radians, oy = o.y * radians, oz = o.z * radians;
    std::array<double, 3> up = {std::sin(ox) * std::sin(oy) * std::cos(oz) + std::cos(ox) * std::sin(oz),
                                std::cos(ox) * std::cos(oz) - std::sin(ox) * std::sin(oy) * std::sin(oz),
                                -std::sin(ox) * std::cos(oy)};
    const double upLength = up[0] * up[0] + up[1] * up[1] + up[2] * up[2];
    if (upLength < 1e-12)
        up = {0, 1, 0};
    else
        for (double& value : up)
            value /= std::sqrt(upLength);

    project_->controlPointDeviations.clear();
    if (!solveCameraPosVec(sigma, up, C, rotation, correspondences, project_->controlPointDeviations)) {
        if (showErrors)
            warn(tr("Alignment Failed"), tr("The 3D camera position could not be found from these control points; "
                                            "the camera point keeps its position."));
        return false;
    }

    slotBeginUndoMacro(tr("Optimize 3D Camera Position"));
    if (!existing) {
        auto camera = QSharedPointer<ZqPanoramaElementFeature>::create();
        camera->id = panoNode->id();
        camera->featureType = ZqPanoramaElementFeature::FeatureNode;
        slotCreatePanoramaElement(modelNode, tr("Create Camera Point"), camera, true);
    }
    if (const auto camera = modelNode->findCameraPointById(panoNode->id())) {
        const ZqPanoramaElementSPtr before = camera->cloneElement();
        camera->locked = true;
        camera->position3D = ZqVector3d<double>(C[0], C[1], C[2]);
        camera->orientation3D = ZqVector3d<double>(rotation[0], rotation[1], rotation[2]);
        slotModifyPanoramaElement(modelNode, tr("Modify Control Point"), before, camera, PanoramaElementProperty(1));
    }
    slotEndUndoMacro();
    return true;
}

void ZqPanoProjectController::slotAlignAllCameraPoints(ZqProgressPtr progress)
{
    const ZqPanoramaNodeSPtr modelNode = project_->currentNode();
    if (!modelNode)
        return;
    QList<QSharedPointer<ZqPanoramaElementFeature>> cameras;
    for (const auto& feature : modelNode->panoramaElementsType<ZqPanoramaElementFeature>()) {
        if (feature->featureType == ZqPanoramaElementFeature::FeatureNode && feature->id != modelNode->id())
            cameras.append(feature);
    }
    if (cameras.isEmpty() || !progress)
        return;
    progress->setProcessEvents(true);
    const ZqProgressPtr sub = progress->getSubProgress();
    progress->setLabel(tr("Optimizing Camera Points..."));
    progress->setMaximum(int(cameras.size()));
    slotBeginUndoMacro(tr("Optimize all 3D Camera Positions"));
    for (const auto& camera : std::as_const(cameras)) {
        if (progress->canceled())
            break;
        progress->step();
        QCoreApplication::processEvents();
        slotFind3dCameraPosition(project_->findNode(camera->id), modelNode, sub, false);
    }
    slotEndUndoMacro();
}
