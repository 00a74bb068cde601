#include "remap/steps/mrxremapaction.h"

#include <QtGlobal>

#include <cmath>

#include "remap/steps/mrxremapactionangularmap.h"
#include "remap/steps/mrxremapactioncubemap.h"
#include "remap/steps/mrxremapactioncubestrip.h"
#include "remap/steps/mrxremapactioncylindrical.h"
#include "remap/steps/mrxremapactionequirectangular.h"
#include "remap/steps/mrxremapactionfisheye.h"
#include "remap/steps/mrxremapactionmercator.h"
#include "remap/steps/mrxremapactionmirrorball.h"
#include "remap/steps/mrxremapactionrectilinear.h"
#include "remap/steps/mrxremapactionsphere.h"
#include "remap/steps/mrxremapactionstereographic.h"

MrxRemapAction::~MrxRemapAction() = default;

bool MrxRemapAction::execute(MrxRemapperState*)
{
    return false;
}

bool MrxRemapAction::executeInv(MrxRemapperState* state)
{
    return execute(state);
}

void MrxRemapAction::prepare() {}

bool MrxRemapAction::isCubeMap()
{
    return false;
}

void MrxRemapAction::updateHFov(float) {}

void MrxRemapAction::updateFovMode(float fov, FovMode mode, QSize size)
{
    double a = 1.0;
    const double w = size.width();
    const double h = size.height();
    if (mode == FovModeVertical)
        a = w / h;
    else if (mode == FovModeDiagonal)
        a = w / std::sqrt(w * w + h * h);
    updateHFov(convertFoV(fov, float(a)));
}

float MrxRemapAction::scaleFactor(MrxRemapperState*)
{
    return 1.0f;
}

QByteArray MrxRemapAction::getGLShaderCode(MrxRemapperShaderState*)
{
    return QByteArray();
}

float MrxRemapAction::convertFoV(float fov, float)
{
    return fov;
}

void MrxRemapAction::wrongState()
{
    qFatal("Wrong State!");
}

void MrxRemapAction::directionFromAngles(MrxRemapperState* state, float gamma, float theta)
{
    const float sg = std::sin(gamma);
    state->direction[0] = sg * std::sin(theta);
    state->direction[1] = sg * std::cos(theta);
    state->direction[2] = -std::cos(gamma);
    state->direction[3] = 0.0f;
}

float MrxRemapAction::stageScale(MrxRemapperState* state, float toDirection, float toPlane)
{
    if (state->stage == 1) {
        state->stage = 2;
        return toDirection;
    }
    if (state->stage == 2) {
        state->stage = 3;
        return toPlane;
    }
    wrongState();
}

const double* MrxRemapAction::maskedPoint(const MrxRemapperState* state)
{
    if (state->stage == 1)
        return state->dst;
    if (state->stage == 3)
        return state->src;
    wrongState();
}

MrxRemapAction* MrxRemapAction::getProjectionAction(Projection projection, float fov, float scale)
{
    if (scale == 0.0f)
        scale = 1.0f;
    switch (projection) {
    case ProjectionUnknown:
    case ProjectionRectilinear: return new MrxRemapActionRectilinear(fov);
    case ProjectionEqui:
    case ProjectionEquiStereo: return new MrxRemapActionEquirectangular(360.0f);
    case ProjectionVr180:
    case ProjectionVr180Stereo: return new MrxRemapActionEquirectangular(180.0f);
    case ProjectionCube: return new MrxRemapActionCubeMap();
    case ProjectionCubeVStrip: return new MrxRemapActionCubeStrip();
    case ProjectionMirrorball: return new MrxRemapActionMirrorBall(scale);
    case ProjectionOrtho: return new MrxRemapActionSphere();
    case ProjectionAngular: return new MrxRemapActionAngularMap(scale);
    case ProjectionCylinder: return new MrxRemapActionCylindrical(fov);
    case ProjectionStereo: return new MrxRemapActionStereographic(fov);
    case ProjectionFlat:
    case ProjectionMercator: return new MrxRemapActionMercator(360.0f);
    case ProjectionFisheye: return new MrxRemapActionFisheye(fov);
    default: return nullptr;
    }
}

double normAngle(double degrees)
{
    const double t = degrees / 360.0 + 0.5;
    const double f = t - std::floor(t);
    if (f == 0.0)
        return 180.0;
    return (f - 0.5) * 360.0;
}

QByteArray srcIntend(const QByteArray& text)
{
    QByteArray result = "\t" + QByteArray(text).replace("\n", "\n\t");
    result.chop(1);
    return result;
}

QByteArray srcIfBlock(const QByteArray& condition, const QByteArray& thenCode, const QByteArray& elseCode)
{
    if (condition.isEmpty())
        return srcIntend(thenCode);
    QByteArray result = "if (" + condition + ") {\n" + srcIntend(thenCode);
    if (!elseCode.isEmpty())
        result += "} else {\n" + srcIntend(elseCode);
    result += "}\n";
    return result;
}

QByteArray glslNumber(double value)
{
    QByteArray text = QByteArray::number(value, 'g', 10);
    if (!text.contains('.'))
        text += ".0";
    return text;
}
