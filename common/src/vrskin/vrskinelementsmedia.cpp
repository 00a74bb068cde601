// VR generators of timers, 3D models, code elements, videos and external pictures.
#include "vrskin/vrskinelements.h"

#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinhelpers.h"
#include "htmlskin/skintext.h"
#include "skin/skin.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementcode.h"
#include "skin/skinelementexternal.h"
#include "skin/skinelementmodel.h"
#include "skin/skinelementseekbar.h"
#include "skin/skinelementtimer.h"
#include "skin/skinelementvideo.h"
#include "skin/skinlocalfile.h"
#include "zqstringtools.h"

#include <QColor>
#include <QFileInfo>
#include <QQueue>

// --- timers ---------------------------------------------------------------------------------

QStringList VrSkinElementTimer::getInitCreateCode()
{
    const auto timer = element.dynamicCast<SkinElementTimer>();
    QStringList lines = getEmptyElementInitCreateCode() + VrSkinElement::getInitCreateCode();
    if (!timer)
        return lines;
    const QRectF r = getVrRectangle();
    lines << QStringLiteral("el.position.x = %1;").arg(g6(r.x())) << QStringLiteral("el.position.y = %1;").arg(g6(r.y()));
    if (!timer->permeable)
        lines << QStringLiteral("el.userData.permeable=false;");
    switch (timer->timerType) {
    case ElementTimerTypeLoaded:
        lines << QStringLiteral("el.userData.zqTimestamp=skin.zqCurrentTime;") << QStringLiteral("el.userData.zqLastIsActive=false;")
              << QStringLiteral("el.userData.zqTimeout=3600000;");
        break;
    case ElementTimerTypeInit:
        lines << QStringLiteral("el.userData.zqTimestamp=skin.zqCurrentTime;") << QStringLiteral("el.userData.zqLastIsActive=true;")
              << QStringLiteral("el.userData.zqTimeout=%1;").arg(timer->timeout);
        break;
    default:
        lines << QStringLiteral("el.userData.zqTimestamp=0;") << QStringLiteral("el.userData.zqLastIsActive=false;")
              << QStringLiteral("el.userData.zqTimeout=%1;").arg(timer->timeout);
    }
    return lines;
}

QStringList VrSkinElementTimer::getLoadedCode()
{
    const auto timer = element.dynamicCast<SkinElementTimer>();
    if (!timer || timer->timerType != ElementTimerTypeLoaded)
        return {};
    return {QStringLiteral("me._%1.userData.zqTimestamp=skin.zqCurrentTime;").arg(uid()),
            QStringLiteral("me._%1.userData.zqTimeout=%2;").arg(uid()).arg(timer->timeout)};
}

QStringList VrSkinElementTimer::getIsActiveCode()
{
    const auto timer = element.dynamicCast<SkinElementTimer>();
    QStringList lines{QStringLiteral("me._%1.userData.zqIsActive=function() {").arg(uid())};
    if (timer && timer->timerRepeat == ElementTimerRepeatToggle)
        lines << QStringLiteral("\treturn (me._%1.userData.zqTimestamp==0 ? false : (Math.floor((skin.zqCurrentTime - me._%1.userData.zqTimestamp) / "
                                "me._%1.userData.zqTimeout) % 2 == 0));")
                     .arg(uid());
    else
        lines << QStringLiteral("\treturn (me._%1.userData.zqTimestamp + me._%1.userData.zqTimeout) >= skin.zqCurrentTime;").arg(uid());
    lines << QStringLiteral("}");
    return lines;
}

bool VrSkinElementTimer::getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                                                QStringList& body)
{
    Q_UNUSED(preamble);
    if (action->actionType != ActionTypeSettext)
        return false;
    body << QStringLiteral("%1.userData.zqTimeout=Number(%2) * 1000.0;").arg(target, action->evaluatedValue)
         << QStringLiteral("%1.userData.zqTimestamp=skin.zqCurrentTime;").arg(target);
    return true;
}

// --- 3D models ------------------------------------------------------------------------------

QStringList VrSkinElementModel::getInitCreateCode()
{
    const auto model = element.dynamicCast<SkinElementModel>();
    if (!model)
        return getEmptyElementInitCreateCode() + getBaseInitCreateCode({});
    const auto size = [&](const char* key) { return g6(model->modelProps.value(QLatin1String(key)).toDouble()); };
    const QString id = encodeJson(model->id);
    QStringList lines;
    switch (model->modelType) {
    case ElementModelTypeBox:
        lines << QStringLiteral("geometry = new THREE.BoxGeometry(%1, %2, %3, 5, 5, 5);").arg(size("width"), size("height"), size("depth"));
        break;
    case ElementModelTypeSphere: lines << QStringLiteral("geometry = new THREE.SphereGeometry(%1, 16, 8);").arg(size("radius")); break;
    case ElementModelTypeCylinder:
        lines << QStringLiteral("geometry = new THREE.CylinderGeometry(%1, %1, %2, 16, 1);").arg(size("radius"), size("height"));
        break;
    case ElementModelTypeCone: lines << QStringLiteral("geometry = new THREE.ConeGeometry(%1, %2, 16, 1);").arg(size("radius"), size("height")); break;
    default: break;
    }
    const QString m = QStringLiteral("me._") + uid();
    const bool file = model->modelType == ElementModelTypeFile;
    if (file) {
        // A model file (glTF) written beside the skin: a group that takes the loaded scene.
        lines << QStringLiteral("el = new THREE.Group();");
    } else {
        lines << QStringLiteral("geometry.name = '%1_geometry';").arg(id);
        const QVariant value = model->modelProps.value(QStringLiteral("color"));
        QColor colour = value.canConvert<QColor>() ? value.value<QColor>() : QColor(value.toString());
        if (!colour.isValid())
            colour = QColor(0, 0, 0);
        lines << QStringLiteral("material = new THREE.MeshStandardMaterial( { color: %1, side : THREE.DoubleSide, transparent : true } ); ")
                     .arg(getThreeColor(colour))
              << QStringLiteral("material.name = '%1_material';").arg(id) << QStringLiteral("el = new THREE.Mesh( geometry, material );");
    }
    const auto& p = model->position3d;
    const auto& r = model->rotation3d;
    const auto& sc = model->scale3d;
    const auto f = [](double v, int decimals) { return QString::number(v, 'f', decimals); };
    lines << getBaseInitCreateCode(
        {QStringLiteral("el.position.set(%1, %2, %3);").arg(g6(p.x), g6(p.y), g6(p.z)), QStringLiteral("el.userData.x = %1;").arg(g6(p.x)),
         QStringLiteral("el.userData.y = %1;").arg(g6(p.y)), QStringLiteral("el.userData.z = %1;").arg(g6(p.z)),
         QStringLiteral("el.rotation.set(THREE.MathUtils.degToRad(%1), THREE.MathUtils.degToRad(%2), THREE.MathUtils.degToRad(%3));")
             .arg(f(r.x, 2), f(r.y, 2), f(r.z, 2)),
         QStringLiteral("el.userData.rotation = {x: %1, y: %2, z: %3};").arg(f(r.x, 2), f(r.y, 2), f(r.z, 2)),
         QStringLiteral("el.scale.set(%1, %2, %3);").arg(f(sc.x, 3), f(sc.y, 2), f(sc.z, 3)),
         QStringLiteral("el.userData.scale = {x: %1, y: %2, z: %3};").arg(f(sc.x, 3), f(sc.y, 3), f(sc.z, 3))});
    if (file && model->modelFile) {
        // The file name comes from the skin: escaped for the literal. The loaded scene
        // takes the element's opacity.
        lines << QStringLiteral("el.userData.zqModelUrl = basePath + '%1';").arg(encodeJson(modelFileName()))
              << QStringLiteral("el.userData.setOpacityInternal = function(v) {")
              << QStringLiteral("\t%1.traverse(function(o) { if (o.material) { o.material.transparent = true; o.material.opacity = v; } });").arg(m)
              << QStringLiteral("\t%1.visible = (v>0 && %1.userData.visible);").arg(m) << QStringLiteral("}")
              << QStringLiteral("player.loadVRSkinModel(el.userData.zqModelUrl, function(scene) {") << QStringLiteral("\t%1.add(scene);").arg(m)
              << QStringLiteral("\t%1.userData.setOpacity(%1.userData.opacity);").arg(m) << QStringLiteral("\tplayer.repaint();")
              << QStringLiteral("});");
    }
    return lines;
}

QStringList VrSkinElementModel::getLateInitCode()
{
    const auto model = element.dynamicCast<SkinElementModel>();
    if (model && model->modelFile && scope)
        scope->addImage(modelFileName(), model->modelFile->data);
    return {};
}

QString VrSkinElementModel::modelFileName() const
{
    const auto model = element.dynamicCast<SkinElementModel>();
    return model && model->modelFile ? QStringLiteral("media_vr/") + QFileInfo(model->modelFile->fileName).fileName() : QString();
}

// --- code elements --------------------------------------------------------------------------------

QStringList VrSkinElementCode::getInitCreateCode()
{
    return QStringList{QStringLiteral("el = new THREE.Group();")} + getResizableInitCreateCode();
}

QStringList VrSkinElementCode::getLateInitCode()
{
    const auto code = element.dynamicCast<SkinElementCode>();
    if (!code)
        return {};
    for (SkinLocalFile* file : std::as_const(code->localFiles)) {
        if (file && scope)
            scope->addImage(QFileInfo(file->fileName).fileName(), file->data);
    }
    if (code->codeType != ElementCodeTypeJavascript)
        return {};
    QStringList lines;
    if (!code->codeProps.isEmpty()) {
        lines << QStringLiteral("me._%1.zqproperties = {").arg(uid());
        for (auto it = code->codeProps.constBegin(); it != code->codeProps.constEnd(); ++it) {
            const QString type = code->codePropsTypes.value(it.key()).toString();
            // Keys and texts come from the skin: keys as quoted names, texts escaped for the literal.
            const QString key = QLatin1Char('\'') + encodeJson(it.key()) + QLatin1Char('\'');
            if (type == QLatin1String("checkbox"))
                lines << QStringLiteral("\t%1: %2,").arg(key, it.value().toBool() ? QStringLiteral("true") : QStringLiteral("false"));
            else if (type == QLatin1String("text") || type == QLatin1String("color") || type == QLatin1String("combobox"))
                lines << QStringLiteral("\t%1: '%2',").arg(key, encodeJson(it.value().toString()));
            else if (type == QLatin1String("spinbox"))
                lines << QStringLiteral("\t%1: %2,").arg(key).arg(it.value().toInt());
            else if (type == QLatin1String("doublespinbox"))
                lines << QStringLiteral("\t%1: %2,").arg(key, g6(it.value().toDouble()));
        }
        lines << QStringLiteral("};");
    }
    lines << QStringLiteral("el = me._%1;").arg(uid());
    QString script = code->code;
    QString comment, body;
    if (script.startsWith(QLatin1String("/*!")) && SkinElementCode::getStartCommentAndJsCode(script, comment, body))
        script = body;
    if (!script.endsWith(QLatin1Char(';')))
        script += QLatin1Char(';');
    lines << script;
    return lines;
}

// --- video -----------------------------------------------------------------------------------------

bool VrSkinElementVideo::streamed() const
{
    const auto video = element.dynamicCast<SkinElementVideo>();
    return video && (video->videoType == ElementVideoTypeYouTube || video->videoType == ElementVideoTypeVimeo);
}

QStringList VrSkinElementVideo::getInitCreateCode()
{
    const auto video = element.dynamicCast<SkinElementVideo>();
    if (!video || streamed())
        return getEmptyElementInitCreateCode() + getResizableInitCreateCode()
               + QStringList{QStringLiteral("el.userData.zqInitMedia = function() {};")};
    const QString m = QStringLiteral("me._") + uid();
    const QString id = encodeJson(video->id);
    const QRectF r = getVrRectangle();
    const bool file = video->videoType == ElementVideoTypeFile;
    QStringList lines{QStringLiteral("geometry = new THREE.PlaneGeometry(%1, %2, 5, 5 );").arg(g6(r.width()), g6(r.height())),
                      QStringLiteral("geometry.name = '%1_geometry';").arg(id),
                      QStringLiteral("material = new THREE.MeshBasicMaterial( {color: 0x000000, side: THREE.DoubleSide, transparent: true} );"),
                      QStringLiteral("material.name = '%1_material';").arg(id), QStringLiteral("el = new THREE.Mesh( geometry, material );")};
    lines << getResizableInitCreateCode();
    lines << QStringLiteral("%1.userData.seekbars = [];").arg(m);
    if (const QSharedPointer<Skin> skin = scope ? scope->getSkin() : nullptr; skin && skin->rootElement) {
        QQueue<QSharedPointer<SkinElement>> queue;
        for (const auto& child : std::as_const(skin->rootElement->children))
            queue.enqueue(child);
        while (!queue.isEmpty()) {
            const auto e = queue.dequeue();
            if (const auto bar = e.dynamicCast<SkinElementSeekbar>(); bar && bar->mediaElement == video->id)
                lines << QStringLiteral("%1.userData.seekbars.push('%2');").arg(m, encodeJson(bar->id));
            for (const auto& child : std::as_const(e->children))
                queue.enqueue(child);
        }
    }
    const QString v = m + QStringLiteral("__vid");
    lines << QStringLiteral("%1.userData.zqInitMedia = function(media) {").arg(m) << QStringLiteral("\tif (%1) %1.pause();").arg(v)
          << QStringLiteral("\t%1 = document.createElement('video');").arg(v)
          << QStringLiteral("\tplayer.registerVideoElement('%1', %2);").arg(id, v);
    if (video->autoplay)
        lines << QStringLiteral("\t%1.setAttribute('autoplay', '');").arg(v);
    if (video->loop)
        lines << QStringLiteral("\t%1.setAttribute('loop', '');").arg(v);
    if (video->muted)
        lines << QStringLiteral("\t%1.muted = true;").arg(v) << QStringLiteral("\t%1.volume = 0.0;").arg(v);
    lines << QStringLiteral("\t%1.setAttribute('crossOrigin', 'anonymous');").arg(v)
          << QStringLiteral("\t%1__source = document.createElement('source');").arg(m);
    if (!video->posterFile.isEmpty()) {
        const QString poster = file ? QStringLiteral("media_vr/") + QFileInfo(video->posterFile).fileName() : video->posterFile;
        lines << QStringLiteral("\t%1.setAttribute('poster', '%2');").arg(v, encodeJson(poster));
    }
    lines << QStringLiteral("\t%1__source.setAttribute('src', media);").arg(m)
          << QStringLiteral("\t%1.addEventListener('loadedmetadata', function() {").arg(v)
          << QStringLiteral("\t\tlet videoAR = %1.videoWidth / %1.videoHeight;").arg(v)
          << QStringLiteral("\t\tlet elAR = %1.userData.width / %1.userData.height;").arg(m) << QStringLiteral("\t\tif (videoAR > elAR) {")
          << QStringLiteral("\t\t\t%1.scale.set(1, (%1.userData.width / videoAR) / %1.userData.height, 1);").arg(m) << QStringLiteral("\t\t} else {")
          << QStringLiteral("\t\t\t%1.scale.set((%1.userData.height * videoAR) / %1.userData.width, 1, 1);").arg(m) << QStringLiteral("\t\t}")
          << QStringLiteral("\t}, false);") << QStringLiteral("\t%1.appendChild(%2__source);").arg(v, m)
          << QStringLiteral("\tlet videoTexture = new THREE.VideoTexture( %1 );").arg(v)
          << QStringLiteral("\tvideoTexture.name = '%1_videoTexture';").arg(id) << QStringLiteral("\tvideoTexture.minFilter = THREE.LinearFilter;")
          << QStringLiteral("\tvideoTexture.magFilter = THREE.LinearFilter;") << QStringLiteral("\tvideoTexture.format = THREE.RGBAFormat;")
          << QStringLiteral("\tlet videoMaterial = new THREE.MeshBasicMaterial( {map: videoTexture, side: THREE.DoubleSide, transparent: true} );")
          << QStringLiteral("\tvideoMaterial.name = '%1_videoMaterial';").arg(id) << QStringLiteral("\tvideoMaterial.alphaTest = 0.5;")
          << QStringLiteral("\t%1.material = videoMaterial;").arg(m) << QStringLiteral("}");
    source = file ? QStringLiteral("media_vr/") + QFileInfo(video->fileOrUrl).fileName() : video->fileOrUrl;
    return lines;
}

QStringList VrSkinElementVideo::getIsActiveCode()
{
    if (streamed())
        return VrSkinElement::getIsActiveCode();
    return {QStringLiteral("me._%1.userData.zqIsActive=function() {").arg(uid()), QStringLiteral("\tif (me._%1__vid != null) {").arg(uid()),
            QStringLiteral("\t\treturn (me._%1__vid.paused == false && me._%1__vid.ended == false);").arg(uid()), QStringLiteral("\t} else {"),
            QStringLiteral("\t\treturn false;"), QStringLiteral("\t}"), QStringLiteral("}")};
}

void VrSkinElementVideo::getEvents()
{
    VrSkinElement::getEvents();
    if (!element)
        return;
    // The source comes from the skin or the output's media settings: escaped for the literal.
    if (element->visible && element->alpha > 0)
        onLateInit({QStringLiteral("me._%1.userData.zqInitMedia('%2');").arg(uid(), encodeJson(source))});
    else
        onLateInit({QStringLiteral("me._%1.userData.zqVideoSource = '%2';").arg(uid(), encodeJson(source)),
                    QStringLiteral("me._%1.userData.zqVideoNotLoaded = true;").arg(uid())});
}

bool VrSkinElementVideo::getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                                                QStringList& body)
{
    Q_UNUSED(preamble);
    if (action->actionType != ActionTypeSettext)
        return false;
    body << QStringLiteral("%1.userData.zqInitMedia(%2);").arg(target, action->evaluatedValue);
    return true;
}

// --- external pictures ---------------------------------------------------------------------------------

QStringList VrSkinElementExternal::getInitCreateCode()
{
    const auto external = element.dynamicCast<SkinElementExternal>();
    QStringList lines = rectangleCode(false);
    const QString m = QStringLiteral("me._") + uid();
    SkinText url(external ? external->url : QString());
    if (scope)
        scope->fullEvaluationString(&url, false);
    lines << QStringLiteral("el.userData.zqSetUrl = function(url) {") << QStringLiteral("\t%1.userData.zqUrl = url;").arg(m)
          << QStringLiteral("\tif (!url) return;")
          << QStringLiteral("\tnew THREE.TextureLoader().load(url, function(texture) {")
          << QStringLiteral("\t\ttexture.colorSpace = player.getVRTextureColorSpace();") << QStringLiteral("\t\t%1.material.map = texture;").arg(m)
          << QStringLiteral("\t\t%1.material.color.set(0xffffff);").arg(m) << QStringLiteral("\t\t%1.material.needsUpdate = true;").arg(m)
          << QStringLiteral("\t\tplayer.repaint();") << QStringLiteral("\t});") << QStringLiteral("}");
    QStringList params;
    for (const QString& argument : std::as_const(url.templateArguments))
        params << QStringLiteral("String(") + argument + QLatin1Char(')');
    const QString templ = url.translationTemplate.isEmpty() ? QStringLiteral("''") : url.translationTemplate;
    onLateInit({QStringLiteral("%1.userData.zqSetUrl(player._(%2, [%3]));").arg(m, templ, params.join(QStringLiteral(", ")))});
    return lines;
}

bool VrSkinElementExternal::getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                                                   QStringList& body)
{
    Q_UNUSED(preamble);
    if (action->actionType != ActionTypeSettext)
        return false;
    body << QStringLiteral("%1.userData.zqSetUrl(%2);").arg(target, action->evaluatedValue);
    return true;
}
