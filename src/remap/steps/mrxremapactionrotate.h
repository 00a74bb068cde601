#pragma once

#include "remap/steps/mrxremapaction.h"

// Turns the view direction. The inverse is kept alongside, updated with every
// change, so a chain can run backward without inverting a matrix.
class MrxRemapActionRotate : public MrxRemapAction
{
public:
    MrxRemapActionRotate(float a, float b, float c);

    bool execute(MrxRemapperState* state) override;
    bool executeInv(MrxRemapperState* state) override;
    QByteArray getGLShaderCode(MrxRemapperShaderState* state) override;

    // Each adds a factor on the right of M: the last one added acts first.
    void rotX(float degrees);
    void rotY(float degrees);
    void rotZ(float degrees);
    void scale(float sx, float sy, float sz);
    void setIdentity();
    bool isIdentity() const;

    float m[9];
    float mInv[9];

private:
    void apply(const float* r, const float* rInv);
    static void rotation(int axis, float degrees, float* r);
};
