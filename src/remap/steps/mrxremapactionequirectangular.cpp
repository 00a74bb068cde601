#include "remap/steps/mrxremapactionequirectangular.h"

MrxRemapActionEquirectangular::MrxRemapActionEquirectangular(float fov)
{
    updateHFov(fov);
}

bool MrxRemapActionEquirectangular::execute(MrxRemapperState* state)
{
    return executeLonLat(
        state, [this](double y) { return float(y * double(k)); }, [](float phi) { return phi; });
}

QByteArray MrxRemapActionEquirectangular::getGLShaderCode(MrxRemapperShaderState* state)
{
    if (state->stage == 1) {
        state->stage = 2;
        return glslDirectionCode("Equirectangular", "float ro=hfovr * dst.y;\n");
    }
    if (state->stage == 2) {
        QByteArray code;
        code += "// Direction -> Src: Equirectangular\n";
        code += "float ihfovr=" + QString::number(invK, 'g', 6).toLatin1() + ";\n";
        code += "src.x= ihfovr * atan(float(direction.x), float(-direction.z));\n";
        code += "src.y=-ihfovr * asin(direction.y);\n";
        state->stage = 3;
        return code;
    }
    wrongState();
}
