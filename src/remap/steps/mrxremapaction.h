#pragma once

#include <QByteArray>
#include <QSize>

#include "remap/mrxremappershaderstate.h"
#include "remap/mrxremapperstate.h"
#include "config/keywords/vsrinputmaps.h"

class MrxRemap;

// One step of a remap chain. Projection steps turn a plane point into a
// direction (stage 1) or a direction into a plane point (stage 2), so one class
// serves at the head and at the tail of a chain. Steps only read their own
// members while a chain runs and are called from many threads at once.
class MrxRemapAction
{
public:
    MrxRemapAction() = default;
    MrxRemapAction(const MrxRemapAction&) = delete;
    MrxRemapAction& operator=(const MrxRemapAction&) = delete;
    virtual ~MrxRemapAction();

    // False drops the sample: the destination pixel stays as it was.
    virtual bool execute(MrxRemapperState* state);
    virtual bool executeInv(MrxRemapperState* state);
    virtual void prepare();
    virtual bool isCubeMap();
    virtual void updateHFov(float hfov);
    virtual void updateFovMode(float fov, FovMode mode, QSize size);
    virtual float scaleFactor(MrxRemapperState* state);
    virtual QByteArray getGLShaderCode(MrxRemapperShaderState* state);
    virtual float convertFoV(float fov, float aspect);

    // New step for a projection (owned by the caller), null when there is none.
    static MrxRemapAction* getProjectionAction(Projection projection, float fov, float scale);

    MrxRemap* owner = nullptr;

protected:
    // Chains are built by code, not by users: a step at a stage it cannot handle
    // is a programming error.
    [[noreturn]] static void wrongState();
    // Direction at angle gamma from the view centre, theta from up towards right.
    static void directionFromAngles(MrxRemapperState* state, float gamma, float theta);
    // scaleFactor of a projection step: `toDirection` at stage 1, `toPlane` at stage 2.
    static float stageScale(MrxRemapperState* state, float toDirection, float toPlane);
    // Plane point a masking step tests: dst at stage 1, src at stage 3.
    static const double* maskedPoint(const MrxRemapperState* state);
};

// Angle folded into (-180, 180].
double normAngle(double degrees);

// Shader text helpers: indent by one tab; wrap in an if/else block.
QByteArray srcIntend(const QByteArray& text);
QByteArray srcIfBlock(const QByteArray& condition, const QByteArray& thenCode, const QByteArray& elseCode);
// Float literal for shader text: ten significant digits, ".0" when integral.
QByteArray glslNumber(double value);
