#include "htmlpanorama/skinscriptwriter.h"

#include "htmlskin/javascriptskin.h"
#include "vrskin/vrskin.h"
#include "zqprogress.h"

SkinScriptResult generateSkinScript(const SkinScriptRequest& request, QSharedPointer<ZqProgress> progress)
{
    SkinScriptResult result;
    if (!request.skin) {
        // No skin: a valid script with the constructor the page calls, drawing nothing.
        const QString name = request.vr ? QStringLiteral("vistrelVrSkin") : QStringLiteral("vistrelSkin");
        result.lines << QStringLiteral("function %1(player, base) {").arg(name)
                     << QStringLiteral("\tthis.player = player;") << QStringLiteral("\tthis.base = base;")
                     << QStringLiteral("}");
        return result;
    }
    // The web and the VR generator take the same settings and steps.
    const auto run = [&](JavaScriptSkin& generator) {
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
        result.nodeImages = generator.nodeImageRequests;
    };
    if (request.vr) {
        VrSkin generator(request.skin, request.imageFolder, false);
        run(generator);
        return result;
    }
    JavaScriptSkin generator(request.skin, request.imageFolder, false);
    generator.svgAsPng = request.svgToPng;
    generator.withVrHotspots = true;
    run(generator);
    return result;
}
