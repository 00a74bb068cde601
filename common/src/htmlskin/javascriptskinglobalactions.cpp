// Actions on the player or the tour as a whole, and actions on a target element or medium.
#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinelement.h"
#include "htmlskin/jsskinhelpers.h"
#include "htmlskin/skintext.h"
#include "skin/skin.h"
#include "skin/skinelement.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementlottie.h"
#include "skin/skinelementvideo.h"
#include "skin/skinvariable.h"
#include "zqstringtools.h"

#include <QDebug>
#include <QRegularExpression>

namespace {

QString evaluate(JavaScriptSkinBase* scope, const QString& text, bool scriptUrlAllowed)
{
    SkinText t(text);
    scope->fullEvaluationString(&t, scriptUrlAllowed);
    return t.evaluated;
}

void parseValAndUnit(const QString& text, int& value, QString& unit)
{
    if (text.contains(QLatin1Char('%'))) {
        value = text.left(text.indexOf(QLatin1Char('%'))).simplified().toInt();
        unit = QStringLiteral("%");
    } else {
        const qsizetype px = text.indexOf(QLatin1String("px"));
        value = (px < 0 ? text : text.left(px)).simplified().toInt();
        unit = QStringLiteral("px");
    }
}

QRegularExpressionMatch parseTargetView(const QString& text)
{
    static const QString number = QStringLiteral("-?\\d*\\.?\\d+");
    static const QRegularExpression pattern(
        QStringLiteral("^(\\([^,]+,[^,]+,[^,]+\\)|[^/]*)/(%1)?/(%1)?/(%1)?/(%2)?$").arg(number, QStringLiteral("-?\\d+")));
    return pattern.match(text);
}

QString numberOrText(const QString& part)
{
    return isStrFloat(part) ? jsNumber(strToFloat(part)) : part;
}

} // namespace

QStringList JavaScriptSkinBase::getGlobalAction(QSharedPointer<SkinElementAction> action)
{
    const QString value = evaluate(this, action->actionValue, true);
    const QString value2 = evaluate(this, action->actionValue2, true);
    const QString target = evaluate(this, action->actionTarget, false);
    const double number = strToFloat(value);
    QStringList parts;
    for (const QString& part : action->actionValue.split(QLatin1Char('/')))
        parts << evaluate(this, part, true);
    QStringList joinedParts;
    for (const QString& part : std::as_const(parts)) {
        QString copy = part;
        if (!copy.contains(QLatin1String("player.")))
            copy.replace(QLatin1Char(','), QLatin1Char('.'));
        joinedParts << (copy.isEmpty() ? QStringLiteral("false") : copy);
    }
    const QString joined = joinedParts.join(QLatin1Char(','));
    QString plainJoined = joined;
    plainJoined.remove(QLatin1Char('"'));
    const QString positive = jsNumber(number > 0 ? number : 1);
    const QString negative = jsNumber(number > 0 ? -number : -1);

    switch (action->actionType) {
    case ActionTypePanLeft: return {QStringLiteral("player.changePanLog(%1,true);").arg(positive)};
    case ActionTypePanRight: return {QStringLiteral("player.changePanLog(%1,true);").arg(negative)};
    case ActionTypeTiltUp: return {QStringLiteral("player.changeTiltLog(%1,true);").arg(positive)};
    case ActionTypeTiltDown: return {QStringLiteral("player.changeTiltLog(%1,true);").arg(negative)};
    case ActionTypeZoomIn: return {QStringLiteral("player.changeFovLog(%1,true);").arg(negative)};
    case ActionTypeZoomOut: return {QStringLiteral("player.changeFovLog(%1,true);").arg(positive)};
    case ActionTypeGoToURL:
        if (isJavaScriptUrl(action->actionValue))
            return {value};
        return {QStringLiteral("player.openUrl(") + value + QLatin1Char(',') + value2 + QStringLiteral(");")};
    case ActionTypeGotonext:
        if (value.contains(QLatin1String("{$(goback)}")))
            return {QStringLiteral("player.goBack(") + value2 + QStringLiteral(");")};
        return {QStringLiteral("player.openNext(") + value + QLatin1Char(',') + value2 + QStringLiteral(");")};
    case ActionTypeHome: return {QStringLiteral("player.setDefaultView();")};
    case ActionTypeMovehome:
        if (value2.isEmpty())
            return {QStringLiteral("player.moveToDefaultView(%1);").arg(jsNumber(number))};
        return {QStringLiteral("player.moveToDefaultViewEx(%1,%2);").arg(jsNumber(number)).arg(strToInt(value2))};
    case ActionTypeSetView: {
        QStringList lines;
        if (!value2.isEmpty() && strToInt(value2) != -1)
            lines << QStringLiteral("player.setProjection(%1);").arg(strToInt(value2));
        lines << QStringLiteral("player.setPanTiltFov(%1);").arg(plainJoined);
        return lines;
    }
    case ActionTypeMoveto: {
        if (parts.size() <= 3)
            return {QStringLiteral("player.moveTo(%1,%2);").arg(joined, value2)};
        QStringList lines{QStringLiteral("var params = {"),
                          QStringLiteral("\t\t\t   pan: %1,").arg(numberOrText(parts[0])),
                          QStringLiteral("\t\t\t   tilt: %1,").arg(numberOrText(parts[1])),
                          QStringLiteral("\t\t\t   fov: %1,").arg(numberOrText(parts[2])),
                          QStringLiteral("\t\t\t   projection: %1,").arg(strToInt(parts[3]))};
        if (parts.size() > 4)
            lines << QStringLiteral("\t\t\t   timingFunction: %1,").arg(strToInt(parts[4]));
        lines << QStringLiteral("\t\t\t   speed: %1").arg(numberOrText(value2)) << QStringLiteral("};")
              << QStringLiteral("player.moveToEx(params);");
        return lines;
    }
    case ActionTypeToggleFullScreen: return {QStringLiteral("player.toggleFullscreen();")};
    case ActionTypeEnterFullScreen: return {QStringLiteral("player.enterFullscreen();")};
    case ActionTypeExitFullScreen: return {QStringLiteral("player.exitFullscreen();")};
    case ActionTypeStartAutoRotate: return {QStringLiteral("player.startAutorotate(%1);").arg(plainJoined)};
    case ActionTypeStopAutoRotate: return {QStringLiteral("player.stopAutorotate();")};
    case ActionTypeToggleAutoRotate: return {QStringLiteral("player.toggleAutorotate();")};
    case ActionTypePlay: return {QStringLiteral("player.videoPanoPlay();")};
    case ActionTypeStop: return {QStringLiteral("player.videoPanoStop();")};
    case ActionTypePause: return {QStringLiteral("player.videoPanoPause();")};
    case ActionTypeForward:
        return {QStringLiteral("player.setVideoPanoTime(player.getVideoPanoTime()+%1);").arg(jsNumber(number == 0 ? 15 : number))};
    case ActionTypeRewind:
        return {QStringLiteral("player.setVideoPanoTime(player.getVideoPanoTime()-%1);").arg(jsNumber(number == 0 ? 15 : number))};
    case ActionTypeStepforward: return {QStringLiteral("player.setVideoPanoTime(player.getVideoPanoTime()+1.0);")};
    case ActionTypeStepbackward: return {QStringLiteral("player.setVideoPanoTime(player.getVideoPanoTime()-1.0);")};
    case ActionTypeSetVolume: return {QStringLiteral("player.setVolume(%1,%2);").arg(target, jsNumber(number))};
    case ActionTypeChangeVolume: return {QStringLiteral("player.changeVolume(%1,%2);").arg(target, jsNumber(number))};
    case ActionTypeMute: return {QStringLiteral("player.mute(%1);").arg(target)};
    case ActionTypeUnmute: return {QStringLiteral("player.unmute(%1);").arg(target)};
    case ActionTypeToggleMuted: return {QStringLiteral("player.toggleMuted(%1);").arg(target)};
    case ActionTypeChangeviewstate:
        return {QStringLiteral("player.changeViewState(%1,%2);").arg(value, jsNumber(strToFloat(value2)))};
    case ActionTypeChangeviewermode: return {QStringLiteral("player.changeViewMode(%1);").arg(strToInt(value))};
    case ActionTypeChangepolygonmode: {
        const int mode = strToInt(parts.value(0));
        if (mode == 4)
            return {QStringLiteral("player.showOnePolyHotspot(%1);").arg(value2)};
        if (mode == 5)
            return {QStringLiteral("player.hideOnePolyHotspot(%1);").arg(value2)};
        if (mode == 6)
            return {QStringLiteral("player.toggleOnePolyHotspot(%1);").arg(value2)};
        if (parts.size() >= 2)
            return {QStringLiteral("player.changePolygonMode(%1,%2);").arg(strToInt(parts[0])).arg(strToInt(parts[1]))};
        return {QStringLiteral("player.changePolygonMode(%1);").arg(strToInt(value))};
    }
    case ActionTypeSetVariableValue: {
        const QSharedPointer<Skin> skin = getSkin();
        SkinVariable* variable = skin ? skin->findVariable(action->actionTarget) : nullptr;
        if (!variable)
            return {};
        const int operation = action->actionValue.toInt();
        QString setter = QStringLiteral("player.setVariableValue(");
        QString getter = QStringLiteral("player.getVariableValue(");
        if (variable->propertyType == SkinVariablePropertyHotspot) {
            setter = QStringLiteral("player.setHotspotPropValue(player.getCurrentNode(), %1, ").arg(getHotspotIdStringForState());
            getter = QStringLiteral("player.getHotspotPropValue(player.getCurrentNode(), %1, ").arg(getHotspotIdStringForState());
        }
        // The name is the author's text: a string literal, escaped once.
        const QString name = encodeJson(action->actionTarget);
        QString templ;
        QString operand = value2;
        const bool text = variable->type == SkinVariableText;
        switch (operation) {
        case 0:
            if (variable->type == SkinVariableText)
                templ = QStringLiteral("%1'%2', %3);");
            else if (variable->type == SkinVariableNumber)
                templ = QStringLiteral("%1'%2', Number(%3));");
            else if (variable->type == SkinVariableBoolean) {
                templ = QStringLiteral("%1'%2', %3);");
                if (value2 == QLatin1String("\"true\""))
                    operand = QStringLiteral("true");
                else if (value2 == QLatin1String("\"false\""))
                    operand = QStringLiteral("false");
                else
                    operand = QStringLiteral("Boolean(") + value2 + QLatin1Char(')');
            }
            break;
        case 1: templ = text ? QStringLiteral("%1'%2', %4'%2') + %3);") : QStringLiteral("%1'%2', %4'%2') + Number(%3));"); break;
        case 2:
            templ = text ? QStringLiteral("%1'%2', %4'%2').replace(%3, ''));") : QStringLiteral("%1'%2', %4'%2') - Number(%3));");
            break;
        case 3: templ = QStringLiteral("%1'%2', %4'%2') * Number(%3));"); break;
        case 4: templ = QStringLiteral("%1'%2', %4'%2') / Number(%3));"); break;
        case 5: templ = QStringLiteral("%1'%2', %4'%2') % Number(%3));"); break;
        case 6: templ = QStringLiteral("%1'%2', Math.max(%4'%2'), Number(%3)));"); break;
        case 7: templ = QStringLiteral("%1'%2', Math.min(%4'%2'), Number(%3)));"); break;
        case 8: templ = QStringLiteral("%1'%2', %4'%2') && %3);"); break;
        case 9: templ = QStringLiteral("%1'%2', %4'%2') || %3);"); break;
        case 10: templ = QStringLiteral("%1'%2', !%4'%2'));"); break;
        default: break;
        }
        if (templ.isEmpty())
            return {};
        // One pass over the places, so that no inserted text is read as a place.
        QString line;
        for (qsizetype i = 0; i < templ.size(); ++i) {
            if (templ[i] == QLatin1Char('%') && i + 1 < templ.size() && templ[i + 1] >= QLatin1Char('1')
                && templ[i + 1] <= QLatin1Char('4')) {
                const QString values[] = {setter, name, operand, getter};
                line += values[templ[i + 1].unicode() - '1'];
                ++i;
            } else {
                line += templ[i];
            }
        }
        return {line};
    }
    case ActionTypeChangeProjection:
        return {QStringLiteral("player.changeProjectionEx(%1,%2);").arg(strToInt(value)).arg(jsNumber(strToFloat(value2)))};
    case ActionTypeStartanimation: return {QStringLiteral("player.startAnimation(%1);").arg(value)};
    case ActionTypeLensflares: return {QStringLiteral("player.changeLensflares(%1);").arg(strToInt(value))};
    case ActionTypeChangepolygoncolor: {
        const QStringList colours = action->actionValue2.split(QLatin1Char('/'));
        if (colours.size() != 2)
            return {};
        // Colours are written as numbers; anything but the editor's hex forms is refused.
        static const QRegularExpression hex(QStringLiteral("^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"));
        QStringList c;
        QList<double> alpha;
        for (QString part : colours) {
            if (!hex.match(part).hasMatch())
                return {};
            double a = 1;
            if (part.length() == 9) {
                a = part.mid(1, 2).toInt(nullptr, 16) / 255.0;
                part.remove(1, 2);
            }
            part.replace(QLatin1Char('#'), QLatin1String("0x"));
            c << part;
            alpha << a;
        }
        return {QStringLiteral("player.changePolyHotspotColor(%1, %2, %3, %4, %5);")
                    .arg(value, c[0], jsNumber(alpha[0]), c[1], jsNumber(alpha[1]))};
    }
    case ActionTypeTransition: {
        if (parts.size() < 3)
            return {};
        QString object = QStringLiteral("{type:%1, before:%2, after:%3").arg(parts[0]).arg(strToInt(parts[1])).arg(strToInt(parts[2]));
        if (parts.size() == 3)
            object += QStringLiteral(", transitiontime:1.0");
        else
            object += QStringLiteral(", transitiontime:%1").arg(jsNumber(strToFloat(parts[3])));
        if (parts.size() > 4) {
            QString wait = parts[4];
            if (wait == QLatin1String("\"true\""))
                wait = QStringLiteral("true");
            else if (wait == QLatin1String("\"false\""))
                wait = QStringLiteral("false");
            object += QStringLiteral(", waitfortransition:%1").arg(wait);
        }
        if (parts.size() > 5)
            object += QStringLiteral(", zoomedfov:%1").arg(jsNumber(strToFloat(parts[5])));
        if (parts.size() > 6)
            object += QStringLiteral(", zoomspeed:%1").arg(jsNumber(strToFloat(parts[6])));
        if (parts.size() > 7)
            object += QStringLiteral(", softedge:%1").arg(strToInt(parts[7]));
        if (parts.size() > 8)
            object += QStringLiteral(", dipcolor:%1").arg(parts[8]);
        object += QLatin1Char('}');
        return {QStringLiteral("player.setTransition(%1);").arg(object)};
    }
    case ActionTypeGyro: {
        switch (strToInt(parts.value(0))) {
        case 0: return {QStringLiteral("player.setUseGyro(true);")};
        case 1: return {QStringLiteral("player.setUseGyro(false);")};
        case 2: return {QStringLiteral("player.setUseGyro(!(player.getUseGyro()));")};
        case 3: return {QStringLiteral("player.setUseGyro(true, false);")};
        default: return {};
        }
    }
    case ActionTypeEnterVR: return {QStringLiteral("player.enterVR();")};
    case ActionTypeExitVR: return {QStringLiteral("player.exitVR();")};
    case ActionTypeToggleVR: return {QStringLiteral("player.toggleVR();")};
    case ActionTypeChangelanguage: return {QStringLiteral("player.setLanguage(%1);").arg(value)};
    case ActionTypeSetAutoRotateFilter: return {QStringLiteral("player.setAutorotateNodeFilter(%1);").arg(value)};
    case ActionTypeResumeanimation: return {QStringLiteral("player.resumeAnimation(%1);").arg(value)};
    case ActionTypePauseAutoRotate: return {QStringLiteral("player.pauseAutorotate();")};
    case ActionTypeResumeAutoRotate: return {QStringLiteral("player.resumeAutorotate();")};
    case ActionTypeStartautoplay: return {QStringLiteral("player.startAutoplayMedia();")};
    case ActionTypeVRSkinVisibility: return {QStringLiteral("player.setVRSkinVisibility(%1);").arg(value)};
    case ActionTypeMargin: {
        // The margin name becomes part of a script identifier: only the four sides pass.
        static const QStringList sides{QStringLiteral("top"), QStringLiteral("right"), QStringLiteral("bottom"),
                                       QStringLiteral("left")};
        const QString side = action->actionValue;
        if (!sides.contains(side))
            return {};
        int size = 0;
        QString unit;
        parseValAndUnit(action->actionValue2, size, unit);
        QStringList lines{QStringLiteral("let margins_%1 = {};").arg(side), QStringLiteral("margins_%1.%1 = {};").arg(side),
                          QStringLiteral("margins_%1.%1.value = %2;").arg(side).arg(size),
                          QStringLiteral("margins_%1.%1.unit = '%2';").arg(side, unit)};
        if (action->actionTransitionTime > 0) {
            lines << QStringLiteral("margins_%1.transition = {};").arg(side)
                  << QStringLiteral("margins_%1.transition.duration = %2;").arg(side).arg(action->actionTransitionTime)
                  << QStringLiteral("margins_%1.transition.delay = %2;").arg(side).arg(action->actionTransitionDelay)
                  << QStringLiteral("margins_%1.transition.timingfunction = '%2';")
                         .arg(side, timingFunctionCss.value(action->actionTransitionTimingFunction));
        }
        lines << QStringLiteral("player.setMargins(margins_%1);").arg(side);
        return lines;
    }
    case ActionType3DCameraView: {
        const QRegularExpressionMatch m = parseTargetView(action->actionValue);
        if (!m.hasMatch())
            return {};
        QString object = QStringLiteral("{");
        const QString camera = m.captured(1);
        const QStringList xyz = camera.startsWith(QLatin1Char('(')) ? camera.mid(1, camera.length() - 2).split(QLatin1Char(','))
                                                                      : QStringList();
        if (xyz.size() == 3)
            object += QStringLiteral("'cursor' : { 'x':%1, 'y':%2, 'z':%3 }")
                          .arg(jsNumber(xyz[0].toDouble()), jsNumber(xyz[1].toDouble()), jsNumber(xyz[2].toDouble()));
        else
            object += QStringLiteral("'cameraId' : '%1'").arg(encodeJson(camera));
        static const char* const names[] = {", 'pan': ", ", 'tilt': ", ", 'fov': ", ", 'mode': "};
        for (int i = 0; i < 4; ++i) {
            if (!m.captured(i + 2).isEmpty())
                object += QLatin1String(names[i]) + m.captured(i + 2);
        }
        object += QStringLiteral(", 'delay': %1").arg(action->actionTransitionTime);
        object += QStringLiteral(", 'timingFunction': %1").arg(strToInt(value2));
        object += QLatin1Char('}');
        return {QStringLiteral("player.setCameraView(%1);").arg(object)};
    }
    case ActionType3DCameraMode: return {QStringLiteral("player.setCameraMode(%1);").arg(value)};
    default:
        return {};
    }
}

void JavaScriptSkinBase::evaluateActionValues(QSharedPointer<SkinElementAction> action)
{
    auto text = QSharedPointer<SkinText>::create(action->actionValue);
    fullEvaluationString(text.data(), true);
    action->evaluatedValue = text->evaluated;
    action->evaluatedValue2 = evaluate(this, action->actionValue2, true);
    action->evaluatedNumber = strToFloat(action->evaluatedValue);
    action->evaluatedValueParts.clear();
    for (const QString& part : action->actionValue.split(QLatin1Char('/')))
        action->evaluatedValueParts << evaluate(this, part, true);
    action->evaluatedText = text;
}

static bool isMediaType(SkinElementActionType type)
{
    switch (type) {
    case ActionTypePlaysound: case ActionTypeStopsound: case ActionTypePausesound: case ActionTypePlaypausesound:
    case ActionTypeSeeksound: case ActionTypeMediaspeed: case ActionTypePlaystopsound: case ActionTypeActivatesound:
    case ActionTypeMediavisibility:
        return true;
    default:
        return false;
    }
}

QStringList JavaScriptSkinBase::getTargetedAction(QSharedPointer<SkinElementAction> action,
                                                  QSharedPointer<SkinElement> element,
                                                  QSharedPointer<SkinElement> scopeRoot)
{
    QString scriptTarget;
    QSharedPointer<SkinElement> target;
    const QString text = action->actionTarget;
    const QSharedPointer<Skin> skin = getSkin();
    if (!text.isEmpty() && !text.startsWith(QLatin1Char('%')) && !text.startsWith(QLatin1Char('#'))) {
        target = element->findTargetElement(text, false);
        if (target) {
            if (scopeRoot && scopeRoot->testRegularChild(target)) {
                scriptTarget = QStringLiteral("me._") + target->uid;
            } else if (scopeRoot && scopeRoot->findElement(target)) {
                qDebug() << "Target is in a cloner/hotspot so it cannot be directly accessible!!!!";
            } else if (skin && skin->rootElement && skin->rootElement->testRegularChild(target)) {
                scriptTarget = QStringLiteral("skin._") + target->uid;
            } else if (kind == ClonerInstance && scopeRoot) {
                QString path;
                for (QSharedPointer<SkinElement> c = scopeRoot->parent(); c;) {
                    path += QStringLiteral(".parentScope");
                    const QSharedPointer<SkinElement> cloner = c->findParentOfType<SkinElementCloner>();
                    if (!cloner)
                        break;
                    c = cloner;
                    if (c->testRegularChild(target))
                        scriptTarget = QStringLiteral("me") + path + QStringLiteral("._") + target->uid;
                    else
                        c = c->parent();
                }
            }
        }
    }
    if (!target) {
        if (text.startsWith(QLatin1Char('%'))) {
            scriptTarget = QStringLiteral("e");
            target = element->findTargetElement(text.mid(1), false);
        } else if (text.startsWith(QLatin1Char('#'))) {
            scriptTarget = QStringLiteral("e");
            target = element->findTargetElement(text.mid(1), true);
        }
    }
    if (isMediaType(action->actionType))
        return getMediaActionCode(action, target, scriptTarget);
    if (scriptTarget.isEmpty() || !target || target->isIgnoredOnOutput())
        return {};
    JsSkinElement* generator = getJsElement(target);
    if (!generator && owner && owner->mainScope)
        generator = owner->mainScope->getJsElement(target);
    if (!generator && owner) {
        for (JavaScriptSkinBase* scope : owner->getBaseList()) {
            if ((generator = scope->getJsElement(target)))
                break;
        }
    }
    evaluateActionValues(action);
    QStringList extra, lines;
    if (generator)
        lines = generator->getTargetActionCode(scriptTarget, action, extra);
    else
        qDebug() << "Javascript Target missing!" << target->id;
    if (scriptTarget != QLatin1String("e"))
        return extra + lines;
    QStringList loop;
    loop << QStringLiteral("var list=me.findElements(\"%1\",%2);")
                .arg(encodeJson(text.mid(1)), text.startsWith(QLatin1Char('%')) ? QStringLiteral("false") : QStringLiteral("true"));
    loop << QStringLiteral("while(list.length>0) {") << QStringLiteral("\tvar e=list.pop();");
    if (!extra.isEmpty())
        loop << srcIntend(extra, 1);
    loop << srcIntend(lines, 1) << QStringLiteral("}");
    return loop;
}

QStringList JavaScriptSkinBase::getMediaActionCode(QSharedPointer<SkinElementAction>& action,
                                                   QSharedPointer<SkinElement>& target, QString& scriptTarget)
{
    const QString targetExpr = evaluate(this, action->actionTarget, false);
    const QString value = evaluate(this, action->actionValue, true);
    const double number = strToFloat(value);
    const QString sign = number > 0 ? QStringLiteral("+") : QStringLiteral("-");
    const QString magnitude = jsNumber(qAbs(number));
    const auto type = action->actionType;
    if (type == ActionTypeActivatesound)
        return {QStringLiteral("player.activateSound(%1,%2);").arg(targetExpr, value)};
    if (type == ActionTypeMediavisibility)
        return {QStringLiteral("player.setMediaVisibility(%1,%2,%3);").arg(targetExpr, value).arg(action->actionTransitionTime)};
    QString sound;
    switch (type) {
    case ActionTypePlaysound: sound = QStringLiteral("\tplayer.playSound(%1,%2);").arg(targetExpr, value); break;
    case ActionTypeStopsound: sound = QStringLiteral("\tplayer.stopSound(%1);").arg(targetExpr); break;
    case ActionTypePausesound: sound = QStringLiteral("\tplayer.pauseSound(%1);").arg(targetExpr); break;
    case ActionTypePlaypausesound: sound = QStringLiteral("\tplayer.playPauseSound(%1,%2);").arg(targetExpr, value); break;
    case ActionTypePlaystopsound: sound = QStringLiteral("\tplayer.playStopSound(%1,%2);").arg(targetExpr, value); break;
    case ActionTypeSeeksound:
        sound = QStringLiteral("\tplayer.soundSetTime(%1, player.soundGetTime(%1) %2 %3);").arg(targetExpr, sign, magnitude);
        break;
    case ActionTypeMediaspeed: sound = QStringLiteral("\tplayer.soundSetPlaybackRate(%1, %2);").arg(targetExpr, jsNumber(number)); break;
    default: break;
    }
    const auto lottie = target.dynamicCast<SkinElementLottie>();
    if (!scriptTarget.isEmpty() && target.dynamicCast<SkinElementVideo>()) {
        const QString t = scriptTarget;
        QStringList yt, vimeo;
        switch (type) {
        case ActionTypePlaysound:
            yt << QStringLiteral("\t\t\t%1.zqApiPlayer.playVideo();");
            vimeo << QStringLiteral("\t\t%1.zqApiPlayer.play();");
            break;
        case ActionTypeStopsound:
            yt << QStringLiteral("\t\t\t%1.zqApiPlayer.pauseVideo();") << QStringLiteral("\t\t\t%1.zqApiPlayer.seekTo(0);");
            vimeo << QStringLiteral("\t\t%1.zqApiPlayer.pause();") << QStringLiteral("\t\t%1.zqApiPlayer.setCurrentTime(0);");
            break;
        case ActionTypePausesound:
            yt << QStringLiteral("\t\t\t%1.zqApiPlayer.pauseVideo();");
            vimeo << QStringLiteral("\t\t%1.zqApiPlayer.pause();");
            break;
        case ActionTypePlaypausesound:
        case ActionTypePlaystopsound: {
            const bool stop = type == ActionTypePlaystopsound;
            yt << QStringLiteral("\t\t\tif (%1.zqApiPlayer.getPlayerState() == 1) {") << QStringLiteral("\t\t\t\t%1.zqApiPlayer.pauseVideo();");
            if (stop)
                yt << QStringLiteral("\t\t\t\t%1.zqApiPlayer.seekTo(0);");
            yt << QStringLiteral("\t\t\t} else {") << QStringLiteral("\t\t\t\t%1.zqApiPlayer.playVideo();") << QStringLiteral("\t\t\t}");
            vimeo << QStringLiteral("\t\tvar promise = %1.zqApiPlayer.getPaused();") << QStringLiteral("\t\tpromise.then(function(result) {")
                  << QStringLiteral("\t\t\tif (result == true) {") << QStringLiteral("\t\t\t\t%1.zqApiPlayer.play();")
                  << QStringLiteral("\t\t\t} else {") << QStringLiteral("\t\t\t\t%1.zqApiPlayer.pause();");
            if (stop)
                vimeo << QStringLiteral("\t\t\t\t%1.zqApiPlayer.setCurrentTime(0);");
            vimeo << QStringLiteral("\t\t\t}") << QStringLiteral("\t\t});");
            break;
        }
        case ActionTypeSeeksound:
            yt << QStringLiteral("\t\t\t%1.zqApiPlayer.seekTo(%1.zqApiPlayer.getCurrentTime() %2 %3, true);");
            vimeo << QStringLiteral("\t\tvar promise = %1.zqApiPlayer.getCurrentTime();") << QStringLiteral("\t\tpromise.then(function(result) {")
                  << QStringLiteral("\t\t\t%1.zqApiPlayer.setCurrentTime(result %2 %3);") << QStringLiteral("\t\t});");
            break;
        case ActionTypeMediaspeed:
            yt << QStringLiteral("\t\t\t%1.zqApiPlayer.setPlaybackRate(%4);");
            vimeo << QStringLiteral("\t\t%1.zqApiPlayer.setPlaybackRate(%4);");
            break;
        default:
            break;
        }
        auto fill = [&](const QStringList& lines) {
            QStringList out;
            for (const QString& l : lines) {
                QString line = l;
                line.replace(QLatin1String("%1"), t).replace(QLatin1String("%2"), sign).replace(QLatin1String("%3"), magnitude);
                line.replace(QLatin1String("%4"), jsNumber(number));
                out << line;
            }
            return out;
        };
        QStringList lines{QStringLiteral("if (%1.zqApiPlayer) {").arg(t), QStringLiteral("\tif (%1.zqApiPlayerType == 'youtube') {").arg(t),
                          QStringLiteral("\t\tlet youtubeMediaFunction = function() {")};
        lines << fill(yt) << QStringLiteral("\t\t};") << QStringLiteral("\t\tif (%1.zqApiPlayerReady) {").arg(t)
              << QStringLiteral("\t\t\tyoutubeMediaFunction();") << QStringLiteral("\t\t} else {")
              << QStringLiteral("\t\t\tlet youtubeApiInterval = setInterval(function() {")
              << QStringLiteral("\t\t\t\tif (%1.zqApiPlayerReady) {").arg(t)
              << QStringLiteral("\t\t\t\t\tclearInterval(youtubeApiInterval);") << QStringLiteral("\t\t\t\t\tyoutubeMediaFunction();")
              << QStringLiteral("\t\t\t\t}") << QStringLiteral("\t\t\t}, 100);") << QStringLiteral("\t\t}")
              << QStringLiteral("\t} else if (%1.zqApiPlayerType == 'vimeo') {").arg(t) << fill(vimeo) << QStringLiteral("\t}")
              << QStringLiteral("} else {") << sound << QStringLiteral("}");
        return lines;
    }
    if (!scriptTarget.isEmpty() && lottie) {
        const QString t = scriptTarget;
        const QString stop = lottie->lottieBackwards ? QStringLiteral("%1.zqLottie.goToAndStop(%1.zqLottie.getDuration(true), true);").arg(t)
                                                     : QStringLiteral("%1.zqLottie.stop();").arg(t);
        switch (type) {
        case ActionTypePlaysound: {
            bool ok = false;
            const int loops = action->actionValue.toInt(&ok);
            return {QStringLiteral("%1.zqLottie.loop = %2;").arg(t, (!ok || loops == 0) ? QStringLiteral("true") : QString::number(loops - 1)),
                    QStringLiteral("%1.zqLottie.play();").arg(t)};
        }
        case ActionTypeStopsound: return {stop};
        case ActionTypePausesound: return {QStringLiteral("%1.zqLottie.pause();").arg(t)};
        case ActionTypePlaypausesound: return {QStringLiteral("%1.zqLottie.togglePause();").arg(t)};
        case ActionTypePlaystopsound:
            return {QStringLiteral("if (%1.zqLottie.isPaused) {").arg(t), QStringLiteral("\t%1.zqLottie.play();").arg(t),
                    QStringLiteral("} else {"), QStringLiteral("\t") + stop, QStringLiteral("}")};
        case ActionTypeSeeksound:
            return {QStringLiteral("let seekPosition = %1.zqLottie.currentFrame + (%1.zqLottie.frameRate * %2);").arg(t, jsNumber(number)),
                    QStringLiteral("seekPosition = Math.max(seekPosition, 0);"),
                    QStringLiteral("seekPosition = Math.min(seekPosition, %1.zqLottie.totalFrames - 1);").arg(t),
                    QStringLiteral("if (%1.zqLottie.isPaused) {").arg(t), QStringLiteral("\t%1.zqLottie.goToAndStop(seekPosition, true);").arg(t),
                    QStringLiteral("} else {"), QStringLiteral("\t%1.zqLottie.goToAndPlay(seekPosition, true);").arg(t), QStringLiteral("}")};
        case ActionTypeMediaspeed:
            return {QStringLiteral("%1.zqLottie.setDirection(%2);").arg(t, number < 0 ? QStringLiteral("-1") : QStringLiteral("1")),
                    QStringLiteral("%1.zqLottie.setSpeed(%2);").arg(t, magnitude)};
        default: return {};
        }
    }
    if (lottie && scriptTarget.isEmpty())
        return {};
    return sound.isEmpty() ? QStringList() : QStringList{sound};
}
