#include "htmlpanorama/skinscriptwriter.h"

#include "zqprogress.h"

SkinScriptResult generateSkinScript(const SkinScriptRequest& request, QSharedPointer<ZqProgress>)
{
    SkinScriptResult result;
    const QString name = request.vr ? QStringLiteral("vistrelVrSkin") : QStringLiteral("vistrelSkin");
    result.lines << QStringLiteral("// Skin script: no skin generator is built in yet.")
                 << QStringLiteral("function %1(player, base) {").arg(name)
                 << QStringLiteral("\tthis.player = player;")
                 << QStringLiteral("\tthis.base = base;")
                 << QStringLiteral("}");
    return result;
}
