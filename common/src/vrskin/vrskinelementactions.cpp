// Transitions and targeted actions of VR elements: script timers animate one
// property of a three.js object; actions move, turn, scale, fade, show and hide.
#include "vrskin/vrskinelement.h"

#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skinelement.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementtext.h"
#include "skin/skinelementvideo.h"
#include "vrskin/vrskin.h"
#include "zqstringtools.h"

#include <limits>

namespace {

QString easing(SkinElementTimingFunction timing)
{
    switch (timing) {
    case TimingFunctionLinear: return QStringLiteral("\t\tlet tfval = percentDone;");
    case TimingFunctionEaseIn: return QStringLiteral("\t\tlet tfval = 1 - Math.cos((percentDone * Math.PI) / 2);");
    case TimingFunctionEaseOut: return QStringLiteral("\t\tlet tfval = Math.sin((percentDone * Math.PI) / 2);");
    case TimingFunctionEaseInOut:
        return QStringLiteral("\t\tlet tfval = (percentDone < 0.5 ? (4 * percentDone * percentDone * percentDone) : "
                              "(1 - Math.pow(-2 * percentDone + 2, 3) / 2));");
    case TimingFunctionStep: return QStringLiteral("\t\tlet tfval = (percentDone == 1.0 ? 1.0 : 0.0);");
    default: return QStringLiteral("\t\tlet tfval = -(Math.cos(Math.PI * percentDone) - 1) / 2;");
    }
}

QStringList colourStep(const QString& k, const QString& t, const QString& u, const QString& member, const QString& setter)
{
    return {QStringLiteral("\t\tlet startColor = new THREE.Color(transition_%1.start%2.r, transition_%1.start%2.g, transition_%1.start%2.b);")
                .arg(k, member),
            QStringLiteral("\t\tlet targetColor = me._%1.userData.transitionValue_%2.color;").arg(u, k),
            QStringLiteral("\t\tstartColor.lerp(targetColor, tfval);"),
            // The lerped colour itself: its components are fractions, not 0 to 255.
            QStringLiteral("\t\t%1.userData.set%2(startColor);").arg(t, setter),
            QStringLiteral("\t\tlet newAlpha = THREE.MathUtils.lerp(transition_%1.start%3Alpha, me._%2.userData.transitionValue_%1.alpha, tfval);")
                .arg(k, u, member),
            QStringLiteral("\t\t%1.userData.set%2Alpha(newAlpha);").arg(t, setter)};
}

// A limit of a relative move: the integer inside a literal, else the text as an expression.
QString limitText(const QString& value)
{
    const QString inner = value.mid(1, value.size() - 2);
    bool ok = false;
    const qlonglong number = inner.toLongLong(&ok);
    if (ok && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
        return inner;
    return value;
}

} // namespace

QStringList VrSkinElement::getScaleOffsetsCode(QSharedPointer<SkinElement> animated, const QString& t)
{
    QStringList lines{QStringLiteral("var scaleOffX = 0;"), QStringLiteral("var scaleOffY = 0;")};
    const int center = animated ? animated->center : 4;
    if (center % 3 == 0)
        lines << QStringLiteral("scaleOffX = -(%1.userData.width - (%1.userData.width * %1.scale.x)) / 200.0;").arg(t);
    else if (center % 3 == 2)
        lines << QStringLiteral("scaleOffX = (%1.userData.width - (%1.userData.width * %1.scale.x)) / 200.0;").arg(t);
    if (center / 3 == 0)
        lines << QStringLiteral("scaleOffY = (%1.userData.height - (%1.userData.height * %1.scale.y)) / 200.0;").arg(t);
    else if (center / 3 == 2)
        lines << QStringLiteral("scaleOffY = -(%1.userData.height - (%1.userData.height * %1.scale.y)) / 200.0;").arg(t);
    return lines;
}

QStringList VrSkinElement::getScaleFollowUpCode(QSharedPointer<SkinElement> animated, const QString& t)
{
    return getScaleOffsetsCode(animated, t)
           + QStringList{QStringLiteral("%1.position.x = (%1.position.x - %1.userData.curScaleOffX) + scaleOffX;").arg(t),
                         QStringLiteral("%1.userData.curScaleOffX = scaleOffX;").arg(t),
                         QStringLiteral("%1.position.y = (%1.position.y - %1.userData.curScaleOffY) + scaleOffY;").arg(t),
                         QStringLiteral("%1.userData.curScaleOffY = scaleOffY;").arg(t)};
}

QStringList VrSkinElement::getTransitionCode(QSharedPointer<SkinElement> owner, VrTransitionProperty property,
                                             SkinElementTimingFunction timing, int duration, int delay,
                                             QSharedPointer<SkinElement> animated, const QString& t)
{
    const QString k = vrTransitionKeyword(property);
    const QString u = owner ? owner->uid : QString();
    const bool text = bool(animated.dynamicCast<SkinElementText>());
    QStringList lines{QStringLiteral("for (var i = 0; i < %1.userData.transitions.length; i++) {").arg(t),
                      QStringLiteral("\tif (%1.userData.transitions[i].property == '%2') {").arg(t, k),
                      QStringLiteral("\t\tclearInterval(%1.userData.transitions[i].interval);").arg(t),
                      QStringLiteral("\t\t%1.userData.transitions.splice(i, 1);").arg(t),
                      QStringLiteral("\t\tbreak;"),
                      QStringLiteral("\t}"),
                      QStringLiteral("}"),
                      QStringLiteral("{"),
                      QStringLiteral("\tlet transition_%1 = {};").arg(k),
                      QStringLiteral("\ttransition_%1.property = '%1';").arg(k),
                      QStringLiteral("\ttransition_%1.startTime = Date.now();").arg(k)};
    switch (property) {
    case VrTransitionPosX: lines << QStringLiteral("\ttransition_%1.startX = %2.position.x;").arg(k, t); break;
    case VrTransitionPosY: lines << QStringLiteral("\ttransition_%1.startY = %2.position.y;").arg(k, t); break;
    case VrTransitionAngle: lines << QStringLiteral("\ttransition_%1.startAngle = %2.rotation.z;").arg(k, t); break;
    case VrTransitionAlpha:
        lines << QStringLiteral("\ttransition_%1.startAlpha = %2.material ? %2.material.opacity : %2.userData.opacity;").arg(k, t);
        break;
    case VrTransitionScale: lines << QStringLiteral("\ttransition_%1.startScale = structuredClone(%2.scale);").arg(k, t); break;
    case VrTransitionBackgroundColor:
        lines << (text ? QStringLiteral("\ttransition_%1.startBackgroundColor = structuredClone(%2.userData.backgroundColor);")
                       : QStringLiteral("\ttransition_%1.startBackgroundColor = structuredClone(%2.material.color);"))
                         .arg(k, t)
              << QStringLiteral("\ttransition_%1.startBackgroundColorAlpha = %2.userData.backgroundColorAlpha;").arg(k, t);
        break;
    case VrTransitionBorderColor:
        lines << QStringLiteral("\ttransition_%1.startBorderColor = structuredClone(%2.userData.border.material.color);").arg(k, t)
              << QStringLiteral("\ttransition_%1.startBorderColorAlpha = %2.userData.borderColorAlpha;").arg(k, t);
        break;
    case VrTransitionBorderWidth:
        lines << QStringLiteral("\ttransition_%1.startBorderWidth = structuredClone(%2.userData.borderWidth);").arg(k, t);
        break;
    case VrTransitionBorderRadius:
        lines << QStringLiteral("\ttransition_%1.startBorderRadius = structuredClone(%2.userData.borderRadius);").arg(k, t);
        break;
    case VrTransitionInnerBorderRadius:
        lines << QStringLiteral("\ttransition_%1.startBorderRadius = structuredClone(%2.userData.borderRadiusInnerShape);").arg(k, t);
        break;
    case VrTransitionTextColor:
        lines << QStringLiteral("\ttransition_%1.startTextColor = player.getTHREESkinColor(%2.userData.textColor);").arg(k, t)
              << QStringLiteral("\ttransition_%1.startTextColorAlpha = %2.userData.textColorAlpha;").arg(k, t);
        break;
    }
    lines << QStringLiteral("\ttransition_%1.interval = setInterval(() => {").arg(k)
          << QStringLiteral("\t\tlet currentTime = Date.now() - %1;").arg(delay)
          << QStringLiteral("\t\tlet percentDone = 1.0 * (currentTime - transition_%1.startTime) / %2;").arg(k).arg(duration)
          << QStringLiteral("\t\tpercentDone = Math.max(percentDone, 0.0);") << QStringLiteral("\t\tpercentDone = Math.min(percentDone, 1.0);")
          << easing(timing);
    switch (property) {
    case VrTransitionPosX:
        lines << QStringLiteral("\t\t%1.position.x = transition_%2.startX + ((me._%3.userData.transitionValue_%2 / 100.0) * tfval);").arg(t, k, u);
        break;
    case VrTransitionPosY:
        lines << QStringLiteral("\t\t%1.position.y = transition_%2.startY + ((me._%3.userData.transitionValue_%2 / 100.0) * tfval);").arg(t, k, u);
        break;
    case VrTransitionAngle:
        lines << QStringLiteral("\t\t%1.rotation.z = transition_%2.startAngle + (-THREE.MathUtils.degToRad(me._%3.userData.transitionValue_%2) - "
                                "transition_%2.startAngle) * tfval;")
                     .arg(t, k, u);
        break;
    case VrTransitionAlpha:
        lines << QStringLiteral("\t\t%1.userData.setOpacity(transition_%2.startAlpha + (me._%3.userData.transitionValue_%2 - "
                                "transition_%2.startAlpha) * tfval);")
                     .arg(t, k, u);
        break;
    case VrTransitionScale:
        lines << QStringLiteral("\t\t%1.scale.set(transition_%2.startScale.x + (me._%3.userData.transitionValue_%2.x - transition_%2.startScale.x) * "
                                "tfval, transition_%2.startScale.y + (me._%3.userData.transitionValue_%2.y - transition_%2.startScale.y) * tfval, 1.0);")
                     .arg(t, k, u)
              << srcIntend(getScaleFollowUpCode(animated, t), 2);
        break;
    case VrTransitionBackgroundColor:
        lines << colourStep(k, t, u, QStringLiteral("BackgroundColor"), QStringLiteral("BackgroundColor"));
        if (text)
            lines << QStringLiteral("\t\t%1.userData.zqUpdateText(true);").arg(t);
        break;
    case VrTransitionBorderColor: lines << colourStep(k, t, u, QStringLiteral("BorderColor"), QStringLiteral("BorderColor")); break;
    case VrTransitionTextColor:
        lines << colourStep(k, t, u, QStringLiteral("TextColor"), QStringLiteral("TextColor"))
              << QStringLiteral("\t\t%1.userData.zqUpdateText(true);").arg(t);
        break;
    case VrTransitionBorderWidth: {
        const QList<QPair<QString, QString>> sides{{QStringLiteral("T"), QStringLiteral("top")},
                                                   {QStringLiteral("R"), QStringLiteral("right")},
                                                   {QStringLiteral("B"), QStringLiteral("bottom")},
                                                   {QStringLiteral("L"), QStringLiteral("left")}};
        for (const auto& [s, name] : sides)
            lines << QStringLiteral("\t\tlet delta%1 = me._%2.userData.transitionValue_%3.%4 - transition_%3.startBorderWidth.%4;").arg(s, u, k, name)
                  << QStringLiteral("\t\tlet new%1 = transition_%2.startBorderWidth.%3 + (delta%1 * tfval);").arg(s, k, name);
        lines << QStringLiteral("\t\t%1.userData.createGeometry(newT, newR, newB, newL, %1.userData.borderRadius.topLeft, "
                                "%1.userData.borderRadius.topRight, %1.userData.borderRadius.bottomRight, %1.userData.borderRadius.bottomLeft);")
                     .arg(t);
        break;
    }
    case VrTransitionBorderRadius:
    case VrTransitionInnerBorderRadius: {
        const QList<QPair<QString, QString>> corners{{QStringLiteral("TL"), QStringLiteral("topLeft")},
                                                     {QStringLiteral("TR"), QStringLiteral("topRight")},
                                                     {QStringLiteral("BR"), QStringLiteral("bottomRight")},
                                                     {QStringLiteral("BL"), QStringLiteral("bottomLeft")}};
        for (const auto& [c, name] : corners)
            lines << QStringLiteral("\t\tlet delta%1 = me._%2.userData.transitionValue_%3.%4 - transition_%3.startBorderRadius.%4;").arg(c, u, k, name)
                  << QStringLiteral("\t\tlet new%1 = transition_%2.startBorderRadius.%3 + (delta%1 * tfval);").arg(c, k, name);
        if (property == VrTransitionBorderRadius)
            lines << QStringLiteral("\t\t%1.userData.createGeometry(%1.userData.borderWidth.top, %1.userData.borderWidth.right, "
                                    "%1.userData.borderWidth.bottom, %1.userData.borderWidth.left, newTL, newTR, newBR, newBL);")
                         .arg(t);
        else
            lines << QStringLiteral("\t\t%1.userData.createGeometry(newTL, newTR, newBR, newBL);").arg(t);
        break;
    }
    }
    lines << QStringLiteral("\t\tplayer.repaint();") << QStringLiteral("\t\tif (percentDone >= 1.0) {")
          << QStringLiteral("\t\t\tclearInterval(transition_%1.interval);").arg(k)
          << QStringLiteral("\t\t\t%1.userData.transitions.splice(%1.userData.transitions.indexOf(transition_%2), 1);").arg(t, k)
          << QStringLiteral("\t\t}") << QStringLiteral("\t}, 20);")
          << QStringLiteral("\t%1.userData.transitions.push(transition_%2);").arg(t, k) << QStringLiteral("}");
    return lines;
}

namespace {

// The holder's uid and the transition lines of an animated action.
QStringList actionTransition(const SkinElementAction& action, const QSharedPointer<SkinElement>& target,
                             VrTransitionProperty property, const QString& expression)
{
    const QSharedPointer<SkinElement> holder = action.element.toStrongRef();
    const int duration = action.actionTransitionTime == -1 ? 1000 : action.actionTransitionTime;
    return VrSkinElement::getTransitionCode(holder, property, action.actionTransitionTimingFunction, duration,
                                            action.actionTransitionDelay, target, expression);
}

QString holderUid(const SkinElementAction& action)
{
    const QSharedPointer<SkinElement> holder = action.element.toStrongRef();
    return holder ? holder->uid : QString();
}

} // namespace

bool VrSkinElement::getCodePositionActions(QSharedPointer<SkinElementAction> action, const QString& t,
                                           QStringList& preamble, QStringList& body)
{
    const SkinElementActionType type = action->actionType;
    if (type < ActionTypeSetposition || type > ActionTypeChangeRelativePosition || !action->element.toStrongRef())
        return false;
    const auto [x, y] = getActionTargetPos(action);
    // A value naming no element gives no position: the action is left as not implemented.
    if (x.isEmpty() || y.isEmpty())
        return false;
    const QString u = holderUid(*action);
    const auto target = [&](const QString& member, const QString& value) {
        return QStringLiteral("me._%1.userData.transitionValue_%2 = %3;").arg(u, member, value);
    };
    const auto changeTo = [&](QStringList& out, const QString& xValue, const QString& yValue) {
        out << target(QStringLiteral("posx"), QStringLiteral("((%1.userData.x + %1.userData.curScaleOffX%2) - %1.position.x) * 100.0").arg(t, xValue))
            << actionTransition(*action, element, VrTransitionPosX, t)
            << target(QStringLiteral("posy"), QStringLiteral("((%1.userData.y + %1.userData.curScaleOffY%2) - %1.position.y) * 100.0").arg(t, yValue))
            << actionTransition(*action, element, VrTransitionPosY, t);
    };
    switch (type) {
    case ActionTypeSetposition:
        body << QStringLiteral("%1.position.x = %1.userData.x + %1.userData.curScaleOffX + (%2 / 100.0);").arg(t, x)
             << QStringLiteral("%1.position.y = %1.userData.y + %1.userData.curScaleOffY - (%2 / 100.0);").arg(t, y);
        break;
    case ActionTypeChangeposition:
        changeTo(body, QStringLiteral(" + (%1 / 100.0)").arg(x), QStringLiteral(" - (%1 / 100.0)").arg(y));
        break;
    case ActionTypeToggleposition:
        preamble << QStringLiteral("var flag=%1.userData.zqPositonActive;").arg(t);
        body << QStringLiteral("if (flag) {");
        changeTo(body, QString(), QString());
        body << QStringLiteral("} else {");
        changeTo(body, QStringLiteral(" + (%1 / 100.0)").arg(x), QStringLiteral(" - (%1 / 100.0)").arg(y));
        body << QStringLiteral("}") << QStringLiteral("%1.userData.zqPositonActive=!flag;").arg(t);
        break;
    default: {
        body << QStringLiteral("var deltaX = (%1.position.x * 100.0) + %2 - (%1.userData.x * 100.0);").arg(t, x)
             << QStringLiteral("var deltaY = (%1.position.y * 100.0) - %2 - (%1.userData.y * 100.0);").arg(t, y);
        const QStringList& parts = action->evaluatedValueParts;
        if (parts.size() >= 4) {
            const QString limitX = parts.at(2).isEmpty() ? QString() : limitText(parts.at(2));
            const QString limitY = parts.at(3).isEmpty() ? QString() : limitText(parts.at(3));
            if (!limitX.isEmpty())
                body << QStringLiteral("if (%1 > 0) {").arg(x) << QStringLiteral("\tif (deltaX > %1) deltaX = %1;").arg(limitX)
                     << QStringLiteral("} else {") << QStringLiteral("\tif (deltaX < %1) deltaX = %1;").arg(limitX) << QStringLiteral("}");
            if (!limitY.isEmpty())
                body << QStringLiteral("if (%1 > 0) {").arg(y) << QStringLiteral("\tif (deltaY < -%1) deltaY = -%1;").arg(limitY)
                     << QStringLiteral("} else {") << QStringLiteral("\tif (deltaY > -%1) deltaY = -%1;").arg(limitY) << QStringLiteral("}");
        }
        if (type == ActionTypeSetRelativePosition)
            body << QStringLiteral("%1.position.x = %1.userData.x + %1.userData.curScaleOffX + (deltaX / 100.0);").arg(t)
                 << QStringLiteral("%1.position.y = %1.userData.y + %1.userData.curScaleOffY + (deltaY / 100.0);").arg(t);
        else
            changeTo(body, QStringLiteral(" + (deltaX / 100.0)"), QStringLiteral(" + (deltaY / 100.0)"));
    }
    }
    return true;
}

bool VrSkinElement::getActionCodeChangeSize(QSharedPointer<SkinElementAction>, const QString&, QStringList&, QStringList&)
{
    return false;
}

bool VrSkinElement::getCodeMapActions(QSharedPointer<SkinElementAction>, const QString&, QStringList&, QStringList&)
{
    return false;
}

bool VrSkinElement::getCodeAngleActions(QSharedPointer<SkinElementAction> action, const QString& t, QStringList& preamble,
                                        QStringList& body)
{
    const SkinElementActionType type = action->actionType;
    if (type < ActionTypeSetrotation || type > ActionTypeTogglerotation || !action->element.toStrongRef() || !element)
        return false;
    const QString u = holderUid(*action);
    const QString value = action->evaluatedValue;
    const auto set = [&](QStringList& out, const QString& v) {
        out << QStringLiteral("me._%1.userData.transitionValue_angle = %2;").arg(u, v)
            << actionTransition(*action, element, VrTransitionAngle, t);
    };
    if (type == ActionTypeSetrotation) {
        body << QStringLiteral("%1.rotateZ(-THREE.MathUtils.degToRad(%2) - %1.rotation.z);").arg(t, value)
             << QStringLiteral("%1.userData.angle = %2;").arg(t, value);
    } else if (type == ActionTypeChangerotation) {
        set(body, value);
    } else {
        preamble << QStringLiteral("var flag=%1.zqAngleActive;").arg(t);
        body << QStringLiteral("if (flag) {");
        QStringList own;
        set(own, jsNumber(double(element->angle)));
        body << srcIntend(own, 1) << QStringLiteral("} else {");
        QStringList to;
        set(to, value);
        body << srcIntend(to, 1) << QStringLiteral("}") << QStringLiteral("%1.zqAngleActive=!flag;").arg(t);
    }
    return true;
}

bool VrSkinElement::getCodeScaleActions(QSharedPointer<SkinElementAction> action, const QString& t, QStringList& preamble,
                                        QStringList& body)
{
    const SkinElementActionType type = action->actionType;
    if (type < ActionTypeSetscale || type > ActionTypeTogglescale || !action->element.toStrongRef() || !element)
        return false;
    const QString u = holderUid(*action);
    double sx = 1.0, sy = 1.0;
    const QSharedPointer<SkinElement> holder = action->element.toStrongRef();
    if (const QSharedPointer<SkinElement> named = holder->findTargetElement(action->actionValue, false)) {
        sx = named->scaleX;
        sy = named->scaleY;
    } else if (action->evaluatedValueParts.size() == 1) {
        sx = sy = strToFloat(action->evaluatedValueParts.at(0));
    } else if (action->evaluatedValueParts.size() >= 2) {
        sx = strToFloat(action->evaluatedValueParts.at(0));
        sy = strToFloat(action->evaluatedValueParts.at(1));
    }
    const auto change = [&](QStringList& out, double x, double y) {
        out << QStringLiteral("me._%1.userData.transitionValue_scale = {x: %2, y: %3, z: 1.0};").arg(u, jsNumber(x), jsNumber(y))
            << actionTransition(*action, element, VrTransitionScale, t);
    };
    if (type == ActionTypeSetscale) {
        body << QStringLiteral("%1.scale.set(%2, %3, 1.0);").arg(t, jsNumber(sx), jsNumber(sy)) << getScaleFollowUpCode(element, t);
    } else if (type == ActionTypeChangescale) {
        change(body, sx, sy);
    } else {
        preamble << QStringLiteral("var flag=%1.userData.zqScaleActive;").arg(t);
        QStringList own, to;
        change(own, double(element->scaleX), double(element->scaleY));
        change(to, sx, sy);
        body << QStringLiteral("if (flag) {") << srcIntend(own, 1) << QStringLiteral("} else {") << srcIntend(to, 1) << QStringLiteral("}")
             << QStringLiteral("%1.userData.zqScaleActive=!flag;").arg(t);
    }
    return true;
}

bool VrSkinElement::getCodeVisibleActions(QSharedPointer<SkinElementAction> action, const QString& t, QStringList& preamble,
                                          QStringList& body)
{
    const SkinElementActionType type = action->actionType;
    if (!element || !action->element.toStrongRef())
        return false;
    const auto video = element.dynamicCast<SkinElementVideo>();
    const QStringList reload{QStringLiteral("if (%1.userData.zqVideoNotLoaded) {").arg(t),
                             QStringLiteral("\t%1.userData.zqInitMedia(%1.userData.zqVideoSource);").arg(t), QStringLiteral("}")};
    const QString u = holderUid(*action);
    const double value = action->evaluatedNumber;
    switch (type) {
    case ActionTypeSetalpha: body << setElementAlphaLines(element, value, t); return true;
    case ActionTypeChangealpha:
        body << QStringLiteral("me._%1.userData.transitionValue_alpha = %2;").arg(u, jsNumber(value))
             << actionTransition(*action, element, VrTransitionAlpha, t);
        return true;
    case ActionTypeTogglealpha: {
        preamble << QStringLiteral("var flag=%1.userData.zqOpacitiyActive;").arg(t);
        const auto change = [&](double v) {
            return QStringList{QStringLiteral("me._%1.userData.transitionValue_alpha = %2;").arg(u, jsNumber(v))}
                   + actionTransition(*action, element, VrTransitionAlpha, t);
        };
        body << QStringLiteral("if (flag) {") << srcIntend(change(double(element->alpha)), 1) << QStringLiteral("} else {")
             << srcIntend(change(value), 1) << QStringLiteral("}") << QStringLiteral("%1.userData.zqOpacitiyActive=!flag;").arg(t);
        return true;
    }
    case ActionTypeHide:
        if (video && video->unloadOnHide)
            body << QStringLiteral("%1.userData.zqInitMedia('');").arg(t);
        body << setElementVisibilityLines(t, false);
        return true;
    case ActionTypeShow:
        if (video)
            body << reload;
        body << setElementVisibilityLines(t, true);
        return true;
    case ActionTypeTogglevisible:
        preamble << QStringLiteral("%1.visible = !%1.visible;").arg(t) << QStringLiteral("%1.userData.visible = %1.visible;").arg(t);
        if (video) {
            body << reload;
            if (video->unloadOnHide)
                body << QStringLiteral("else {") << QStringLiteral("\t%1.userData.zqInitMedia('');").arg(t) << QStringLiteral("}");
        }
        return true;
    default: return false;
    }
}

bool VrSkinElement::getCodeMiscActions(QSharedPointer<SkinElementAction> action, const QString& t, QStringList& preamble,
                                       QStringList& body)
{
    Q_UNUSED(preamble);
    switch (action->actionType) {
    case ActionTypeTriggerClick:
        // Click handlers of VR objects live in their userData; an object without one ignores the click.
        body << QStringLiteral("if (%1.userData.onclick) %1.userData.onclick.call(%1);").arg(t);
        return true;
    case ActionTypeSetZIndex: {
        const double value = action->evaluatedNumber;
        const int z = int(value);
        body << QStringLiteral("%1.userData.zIndexCurrent = %2;").arg(t).arg(z);
        if (inVrSkin())
            body << QStringLiteral("%1.position.z = %1.userData.z + (%2 / 50.0);").arg(t, jsNumber(value))
                 << QStringLiteral("if (player.get3dModelType() == 2) {") << getZIndexTraverseChildrenCode(t, z) << QStringLiteral("}");
        else
            body << getZIndexTraverseChildrenCode(t, z);
        return true;
    }
    default: return false;
    }
}
