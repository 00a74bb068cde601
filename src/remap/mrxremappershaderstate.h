#pragma once

#include <QString>
#include <QStringList>

// Stage and uniform declarations gathered while a chain writes its shader text.
struct MrxRemapperShaderState
{
    int stage = 1;
    QStringList uniforms;
};
