// Nodes that show a 3D model: the model element and the model files below
// "models/", with GLB models re-encoded for desktop and mobile devices.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "datamodel/zqdmfile.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqpanoinput.h"
#include "config/keywords/vsrinputmaps.h"
#include "htmlpanorama/glbtextures.h"
#include "htmlpanorama/zqhtmlpanorama.h"
#include "panoramanode/zqpanoramanode.h"

namespace {
QString modelVectorText(const ZqVector3d<double>& v, bool fixed)
{
    auto number = [fixed](double value) { return fixed ? QString::number(value, 'f', 16) : QString::number(value); };
    return QStringLiteral("(%1,%2,%3)").arg(number(v.x), number(v.y), number(v.z));
}
} // namespace

QDomElement ZqHtmlPanorama::addModelXml(QSharedPointer<ZqPanoramaNode> node, QDomElement panorama,
                                        QSharedPointer<ZqProgress> progress)
{
    QDomElement model = document.createElement(QStringLiteral("model"));
    panorama.appendChild(model);
    const ZqPanoInput& input = *node->input();
    const InputModelType detected = input.detectedModelType();
    const QString id = node->id();

    // Places one model file unchanged; addresses are referred to as they are.
    auto place = [&](const QSharedPointer<ZqDMFile>& file, const QString& attribute, const QString& suffix) {
        const QString path = node->expandFilename(file->rawName, true);
        if (path.contains(QLatin1String("://"))) {
            model.setAttribute(attribute, path);
            return;
        }
        const QString target = QStringLiteral("models/") + id + suffix;
        const QFileInfo info(path);
        if (path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) {
            copyFolderToOutput(info.absolutePath(), target, true,
                               QStringLiteral("tiles_") + id + (suffix.isEmpty() ? "_3d" : "_3dm"));
            model.setAttribute(attribute, target + "/" + info.fileName());
        } else {
            const QString name = target + "." + info.suffix().toLower();
            copyFileToOutput(path, name, true, QString());
            model.setAttribute(attribute, name);
        }
    };

    const bool local = input.modelFile && !node->expandFilename(input.modelFile->rawName, true).contains("://");
    if (input.optimizeEnable && detected == InputModelGlb && local) {
        const QString source = node->expandFilename(input.modelFile->rawName, true);
        const QString desktopName = QStringLiteral("models/") + id + ".glb";
        const QString mobileName = QStringLiteral("models/") + id + "_mobile.glb";
        const QString desktop = expandFilename(desktopName);
        const QString mobile = expandFilename(mobileName);
        QDir().mkpath(QFileInfo(desktop).absolutePath());
        QDateTime reference = QFileInfo(source).lastModified();
        if (input.optimizeTimestamp.isValid() && input.optimizeTimestamp > reference)
            reference = input.optimizeTimestamp;
        const QFileInfo desktopInfo(desktop);
        if (desktopInfo.exists() && desktopInfo.lastModified() >= reference) {
            model.setAttribute(QStringLiteral("file"), desktopName);
            if (QFileInfo::exists(mobile) && input.mobileMaxTexture > 0) {
                model.setAttribute(QStringLiteral("mobilefile"), mobileName);
                fileList.append(mobile, QString());
            }
            fileList.append(desktop, QString());
        } else {
            QString format = input.textureFormat;
            int quality = input.textureQuality;
            int maximum = input.desktopMaxTexture;
            if (input.removeTextures) {
                format = QStringLiteral("png");
                maximum = 0;
                quality = 1;
            }
            ZqMesh mesh;
            if (mesh.changeGlbTextures(source, desktop, maximum, format, quality, progress)) {
                model.setAttribute(QStringLiteral("file"), desktopName);
                fileList.append(desktop, QString());
                if (maximum > 0 && input.mobileMaxTexture > 0) {
                    ZqMesh mobileMesh;
                    if (mobileMesh.changeGlbTextures(source, mobile, input.mobileMaxTexture, format, quality,
                                                     progress)) {
                        model.setAttribute(QStringLiteral("mobilefile"), mobileName);
                        fileList.append(mobile, QString());
                    }
                }
            } else if (!mesh.refusal.isEmpty()) {
                // A model that reaches outside its folder is not published at all.
                addErrorMsg(mesh.refusal);
            } else {
                copyFileToOutput(source, desktopName, true, QString());
                model.setAttribute(QStringLiteral("file"), desktopName);
            }
        }
    } else if (input.modelFile && !input.modelFile->rawName.isEmpty()) {
        place(input.modelFile, QStringLiteral("file"), QString());
        if (input.modelMobileFile && !input.modelMobileFile->rawName.isEmpty())
            place(input.modelMobileFile, QStringLiteral("mobilefile"), QStringLiteral("_mobile"));
    }

    model.setAttribute(QStringLiteral("scale"), input.modelScale);
    model.setAttribute(QStringLiteral("unitsperm"), input.unitsPerMeter);
    model.setAttribute(QStringLiteral("flightcamspeed"), input.flightCameraSpeed);
    model.setAttribute(QStringLiteral("orientation"), modelVectorText(input.modelOrientation, false));
    model.setAttribute(QStringLiteral("position"), modelVectorText(input.modelPosition, true));
    model.setAttribute(QStringLiteral("center"), modelVectorText(input.modelCenter, true));
    model.setAttribute(QStringLiteral("useintransitions"), input.modelTransitions ? 1 : 0);
    model.setAttribute(QStringLiteral("loadonstart"), input.loadOnStart ? 1 : 0);
    model.setAttribute(QStringLiteral("materials"), input.textures);
    model.setAttribute(QStringLiteral("revealtype"), input.revealType);
    model.setAttribute(QStringLiteral("revealspeed"), QString::number(input.revealSpeed, 'f', 2));
    if (input.inputType == InputTypeUnknown)
        model.setAttribute(QStringLiteral("bgcolor"), input.bgColor.name().replace('#', QLatin1String("0x")));
    model.setAttribute(QStringLiteral("type"), inputModelTypeMap.value(detected));
    return model;
}

// The Draco and Basis decoders the player's model loader asks for, once a tour holds a
// GLB or 3D tiles model (a splat needs neither).
void ZqHtmlPanorama::add3dDecoders()
{
    const auto p = project();
    if (!p)
        return;
    bool needed = false;
    for (const auto& node : p->allNodes()) {
        if (!node || !node->is3dModel())
            continue;
        const InputModelType type = node->input()->detectedModelType();
        if (type == InputModelGlb || type == InputModel3dTiles) {
            needed = true;
            break;
        }
    }
    if (!needed)
        return;
    for (const char* file : {"basis/basis_transcoder.js", "basis/basis_transcoder.wasm", "draco/draco_decoder.js",
                             "draco/draco_decoder.wasm", "draco/draco_wasm_wrapper.js"})
        copyFileToOutput(QStringLiteral(":/modelviewer/") + QLatin1String(file),
                         QStringLiteral("3rdparty/") + QLatin1String(file), true, QString());
}
