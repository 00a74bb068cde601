#include "htmlpanorama/skinscriptwriter.h"

#include "htmlskin/javascriptskin.h"
#include "zqprogress.h"

SkinScriptResult generateSkinScript(const SkinScriptRequest& request, QSharedPointer<ZqProgress> progress)
{
    SkinScriptResult result;
    if (request.vr || !request.skin) {
        // VR skins have no generator yet: a valid script with the constructor the page calls.
        const QString name = request.vr ? QStringLiteral("vistrelVrSkin") : QStringLiteral("vistrelSkin");
        result.lines << QStringLiteral("function %1(player, base) {").arg(name)
                     << QStringLiteral("\tthis.player = player;") << QStringLiteral("\tthis.base = base;")
                     << QStringLiteral("}");
        return result;
    }
    JavaScriptSkin generator(request.skin, request.imageFolder, false);
    generator.svgAsPng = request.svgToPng;
    generator.withVrHotspots = true;
    generator.outputFolder = request.outputFolder;
    generator.setProject(request.project);
    generator.createSkinElements();
    generator.parameterMap = request.configuration;
    generator.tableMap = request.tables;
    generator.mediaMap = request.media;
    generator.maxInlineSize = request.maxInlineSize;
    generator.translations = request.translations;
    result.lines = generator.getCode();
    generator.generateImages(progress);
    generator.saveFiles(&result.files);
    return result;
}
