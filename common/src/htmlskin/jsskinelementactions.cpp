// The code of element actions aimed at an element: move, resize, turn, scale,
// show, hide, fade and the other actions that change one element.
#include "htmlskin/jsskinelement.h"

#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skinelement.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementexternal.h"
#include "skin/skinelementresizable.h"
#include "skin/skinelementscrollarea.h"
#include "skin/skinelementtext.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "zqstringtools.h"

#include <cmath>

namespace {

// The duration of an action's transition: the kind's default when unset.
QString actionDuration(const SkinElementAction& action, const QString& fallback)
{
    return action.actionTransitionTime == -1 ? fallback : QStringLiteral("%1ms").arg(action.actionTransitionTime);
}

QStringList transitionClause(const SkinElementAction& action, const QString& subject, const QString& fallback)
{
    return addTransition(subject, actionDuration(action, fallback),
                         timingFunctionCss.value(action.actionTransitionTimingFunction),
                         QStringLiteral("%1ms").arg(action.actionTransitionDelay));
}

QString noTransition(const QString& target)
{
    return QStringLiteral("%1.style.transition='none';").arg(target);
}

QString applyTransform(const QString& target)
{
    return QStringLiteral("%1.style.transform=parameterToTransform(%1.zqParameter);").arg(target);
}

QString offsetLine(const QString& target, const QString& x, const QString& y, const QString& op = QStringLiteral("="))
{
    return QStringLiteral("%1.zqParameter.rx%4%2;%1.zqParameter.ry%4%3;").arg(target, x, y, op);
}

QString scaleLine(const QString& target, double sx, double sy)
{
    return QStringLiteral("%1.zqParameter.sx=%2;%1.zqParameter.sy=%3;").arg(target, jsNumber(sx), jsNumber(sy));
}

// A limit of a relative move: the number inside a quoted literal, or the
// expression; nothing for an empty literal.
QString limitLineText(const QString& part)
{
    if (part == QLatin1String("\"\""))
        return {};
    const QString inner = part.mid(1, part.size() - 2);
    bool ok = false;
    inner.toInt(&ok);
    return ok ? inner : part;
}

void appendLimit(QStringList& body, const QString& target, const QString& step, const QString& member,
                 const QString& limit)
{
    if (limit.isEmpty())
        return;
    body << QStringLiteral("if (%1>0) {").arg(step)
         << QStringLiteral("\tif (%1.zqParameter.%2>%3) %1.zqParameter.%2=%3;").arg(target, member, limit)
         << QStringLiteral("} else {")
         << QStringLiteral("\tif (%1.zqParameter.%2<%3) %1.zqParameter.%2=%3;").arg(target, member, limit)
         << QStringLiteral("}");
}

// A size in CSS: a number with its unit, or an expression spliced into the literal.
QString actionSizeText(const QString& value, SkinElementUnit unit)
{
    const QString suffix = unit == ElementUnitPixels ? QStringLiteral("px") : QStringLiteral("%");
    bool ok = false;
    value.toDouble(&ok);
    return ok ? value + suffix : QStringLiteral("' + %1 + '%2").arg(value, suffix);
}

} // namespace

QPair<QString, QString> JsSkinElement::getActionTargetPos(QSharedPointer<SkinElementAction> action)
{
    const QStringList& parts = action->evaluatedValueParts;
    if (parts.size() >= 2) {
        const auto value = [](const QString& part) {
            bool ok = false;
            const int number = strToInt(part, &ok);
            return ok ? QString::number(number) : part;
        };
        return {value(parts.at(0)), value(parts.at(1))};
    }
    const QSharedPointer<SkinElement> owner = action->element.toStrongRef();
    const QSharedPointer<SkinElement> named = owner ? owner->findTargetElement(action->actionValue, false) : nullptr;
    if (!named)
        return {};
    return {QString::number(int(named->dx())), QString::number(int(named->dy()))};
}

bool JsSkinElement::getCodePositionActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                           QStringList& preamble, QStringList& body)
{
    const SkinElementActionType type = action->actionType;
    if (type < ActionTypeSetposition || (type > ActionTypeChangeRelativePosition && type != ActionTypeScrollBy))
        return false;
    const auto [x, y] = getActionTargetPos(action);
    // A value naming no element gives no position; empty numbers would break the script.
    if (x.isEmpty() || y.isEmpty())
        return false;
    const QString fallback = QStringLiteral("1000ms");
    switch (type) {
    case ActionTypeSetposition:
        body << noTransition(target) << offsetLine(target, x, y) << applyTransform(target);
        break;
    case ActionTypeChangeposition:
        body << transitionClause(*action, target, fallback) << offsetLine(target, x, y) << applyTransform(target);
        break;
    case ActionTypeToggleposition:
        body << transitionClause(*action, target, fallback);
        preamble << QStringLiteral("var flag=%1.zqPositonActive;").arg(target);
        body << QStringLiteral("if (flag) {") << QLatin1Char('\t') + offsetLine(target, QStringLiteral("0"), QStringLiteral("0"))
             << QStringLiteral("} else {") << QLatin1Char('\t') + offsetLine(target, x, y) << QStringLiteral("}")
             << QLatin1Char('\t') + applyTransform(target) << QStringLiteral("%1.zqPositonActive=!flag;").arg(target);
        break;
    case ActionTypeSetRelativePosition:
    case ActionTypeChangeRelativePosition: {
        if (type == ActionTypeSetRelativePosition)
            body << noTransition(target);
        else
            body << transitionClause(*action, target, fallback);
        body << offsetLine(target, x, y, QStringLiteral("+="));
        const QStringList& parts = action->evaluatedValueParts;
        if (parts.size() >= 4) {
            appendLimit(body, target, x, QStringLiteral("rx"), limitLineText(parts.at(2)));
            appendLimit(body, target, y, QStringLiteral("ry"), limitLineText(parts.at(3)));
        }
        body << applyTransform(target);
        break;
    }
    default: // scroll by
        body << QStringLiteral("if (%1.zqScrollByX && %1.zqScrollByY) {").arg(target)
             << QStringLiteral("\t%1.zqScrollByXSmooth(%2);").arg(target, x)
             << QStringLiteral("\t%1.zqScrollByYSmooth(%2);").arg(target, y) << QStringLiteral("}");
    }
    return true;
}

bool JsSkinElement::getActionCodeChangeSize(QSharedPointer<SkinElementAction> action, const QString& target,
                                            QStringList& preamble, QStringList& body)
{
    Q_UNUSED(preamble);
    const auto sized = element.dynamicCast<SkinElementResizable>();
    if (!sized || (action->actionType != ActionTypeSetsize && action->actionType != ActionTypeChangesize))
        return false;
    const auto [width, height] = getActionTargetPos(action);
    if (width.isEmpty() || height.isEmpty())
        return false;
    const auto text = element.dynamicCast<SkinElementText>();
    const QString subject = text && text->autoSize ? target + QStringLiteral("__text") : target;
    if (action->actionType == ActionTypeChangesize)
        body << transitionClause(*action, subject, QStringLiteral("1000ms"));
    else
        body << noTransition(target);
    const QString widthText = actionSizeText(width, sized->wUnit);
    body << QStringLiteral("%1.style.width = '%2';").arg(subject, widthText);
    if (element->anchor % 3 == 1)
        getCssCalcCenterString(body, 0, true, target, widthText, element->borderWidthHorCombined(),
                               jsNumber(element->dx()) + element->xUnitStr());
    const QString heightText = actionSizeText(height, sized->hUnit);
    body << QStringLiteral("%1.style.height = '%2';").arg(subject, heightText);
    if (element->anchor / 3 == 1)
        getCssCalcCenterString(body, 0, false, target, heightText, element->borderWidthVertCombined(),
                               jsNumber(element->dy()) + element->yUnitStr());
    const int time = action->actionTransitionTime;
    if (time < 1) {
        body << QStringLiteral("%1.zqUpdatePosition();").arg(target) << QStringLiteral("skin.updateSize(%1);").arg(target);
    } else {
        body << getUpdatePositionAfterTransitionCode(target, time);
        body << getUpdateSizeAfterTransitionCode(target, action->actionTransitionDelay + time);
    }
    return true;
}

bool JsSkinElement::getCodeAngleActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                        QStringList& preamble, QStringList& body)
{
    const QString angle = QStringLiteral("%1.zqParameter.a=%2;");
    switch (action->actionType) {
    case ActionTypeSetrotation:
        body << noTransition(target) << angle.arg(target, action->evaluatedValue) << applyTransform(target);
        return true;
    case ActionTypeChangerotation:
        body << transitionClause(*action, target, QStringLiteral("1000ms")) << angle.arg(target, action->evaluatedValue)
             << applyTransform(target);
        return true;
    case ActionTypeTogglerotation:
        preamble << QStringLiteral("var flag=%1.zqAngleActive;").arg(target);
        body << transitionClause(*action, target, QStringLiteral("1000ms")) << QStringLiteral("if (flag) {")
             << QLatin1Char('\t') + angle.arg(target, jsNumber(element ? element->angle : 0.0f)) << QStringLiteral("} else {")
             << QLatin1Char('\t') + angle.arg(target, action->evaluatedValue) << QStringLiteral("}")
             << QLatin1Char('\t') + applyTransform(target) << QStringLiteral("%1.zqAngleActive=!flag;").arg(target);
        return true;
    default:
        return false;
    }
}

bool JsSkinElement::getCodeScaleActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                        QStringList& preamble, QStringList& body)
{
    const SkinElementActionType type = action->actionType;
    if (type != ActionTypeSetscale && type != ActionTypeChangescale && type != ActionTypeTogglescale)
        return false;
    const QSharedPointer<SkinElement> owner = action->element.toStrongRef();
    if (!owner)
        return false;
    double sx = 1.0;
    double sy = 1.0;
    if (const QSharedPointer<SkinElement> named = owner->findTargetElement(action->actionValue, false)) {
        sx = named->scaleX;
        sy = named->scaleY;
    } else if (!action->evaluatedValueParts.isEmpty()) {
        sx = strToFloat(action->evaluatedValueParts.at(0));
        sy = action->evaluatedValueParts.size() >= 2 ? strToFloat(action->evaluatedValueParts.at(1)) : sx;
    }
    const bool scroller = bool(element.dynamicCast<SkinElementScrollarea>());
    const int time = action->actionTransitionTime;
    const auto followUp = [&]() {
        if (scroller)
            body << getUpdatePositionAfterTransitionCode(target, time);
        body << getUpdateSizeAfterTransitionCode(target, action->actionTransitionDelay + time);
    };
    if (type == ActionTypeSetscale) {
        body << noTransition(target) << scaleLine(target, sx, sy) << applyTransform(target);
        if (scroller)
            body << QStringLiteral("if (%1.zqUpdatePosition) %1.zqUpdatePosition();").arg(target);
        body << QStringLiteral("skin.updateSize(%1);").arg(target);
    } else if (type == ActionTypeChangescale) {
        body << transitionClause(*action, target, QStringLiteral("500ms")) << scaleLine(target, sx, sy)
             << applyTransform(target);
        followUp();
    } else {
        body << transitionClause(*action, target, QStringLiteral("500ms"));
        preamble << QStringLiteral("var flag=%1.zqScaleActive;").arg(target);
        body << QStringLiteral("if (flag) {")
             << QLatin1Char('\t') + scaleLine(target, element ? element->scaleX : 1.0, element ? element->scaleY : 1.0)
             << QStringLiteral("} else {") << QLatin1Char('\t') + scaleLine(target, sx, sy) << QStringLiteral("}")
             << QStringLiteral("%1.zqScaleActive=!flag;").arg(target) << QLatin1Char('\t') + applyTransform(target);
        followUp();
    }
    return true;
}

bool JsSkinElement::getCodeMapActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                      QStringList& preamble, QStringList& body)
{
    Q_UNUSED(preamble);
    const auto integer = [&]() { return QString::number(strToInt(action->actionValue)); };
    switch (action->actionType) {
    case ActionTypeChangeMap:
        body << QStringLiteral("%1.zqChangeMap(%2);").arg(target, action->evaluatedValue);
        return true;
    case ActionTypeMapzoomin:
        body << QStringLiteral("if (%1.zqMap) %1.zqMap.setZoom(%1.zqMap.getZoom() + 1);").arg(target);
        return true;
    case ActionTypeMapzoomout:
        body << QStringLiteral("if (%1.zqMap) %1.zqMap.setZoom(%1.zqMap.getZoom() - 1);").arg(target);
        return true;
    case ActionTypeMapzoombounds:
        body << QStringLiteral("if (%1.zqFitBounds) %1.zqFitBounds(true);").arg(target);
        return true;
    case ActionTypeCenterNode: {
        QString node = action->actionValue;
        if (node.startsWith(QLatin1Char('{')))
            node = node.mid(1, node.size() - 2);
        body << QStringLiteral("%1.zqCenterNode('%2');").arg(target, encodeJson(node));
        return true;
    }
    case ActionTypeMapsetfilter:
        body << QStringLiteral("%1.zqFilter = %2;").arg(target, action->evaluatedValue)
             << QStringLiteral("%1.zqInitMapMarkers(false);").arg(target);
        return true;
    case ActionTypeMapsetlayer:
        body << QStringLiteral("if (%1.zqSetLayer) %1.zqSetLayer(%2);").arg(target, integer());
        return true;
    case ActionTypeMapsetzoom:
        body << QStringLiteral("if (%1.zqMap) %1.zqMap.setZoom(%2);").arg(target, integer());
        return true;
    default:
        return false;
    }
}

bool JsSkinElement::getCodeMiscActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                       QStringList& preamble, QStringList& body)
{
    Q_UNUSED(preamble);
    switch (action->actionType) {
    case ActionTypeScrollIntoView:
        body << QStringLiteral("var scrollOffX = %1.offsetLeft;").arg(target)
             << QStringLiteral("var scrollOffY = %1.offsetTop;").arg(target)
             << QStringLiteral("var domRect = %1.getBoundingClientRect();").arg(target)
             << QStringLiteral("var parentEl = %1.parentElement;").arg(target) << QStringLiteral("while (parentEl) {")
             << QStringLiteral("\tif (parentEl.zqScrollIntoView) {")
             << QStringLiteral("\t\tparentEl.zqScrollIntoView(scrollOffX, scrollOffY, domRect.width, domRect.height);")
             << QStringLiteral("\t\tbreak;") << QStringLiteral("\t}")
             << QStringLiteral("\tscrollOffX += parentEl.offsetLeft;")
             << QStringLiteral("\tscrollOffY += parentEl.offsetTop;")
             << QStringLiteral("\tparentEl = parentEl.parentElement;") << QStringLiteral("}");
        return true;
    case ActionTypeSetZIndex:
        body << QStringLiteral("%1.style.zIndex = %2;").arg(target, action->evaluatedValue);
        return true;
    case ActionTypeTriggerClick:
        body << QStringLiteral("%1.onclick.call(%1);").arg(target);
        return true;
    default:
        return false;
    }
}

bool JsSkinElement::getCodeVisibleActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                          QStringList& preamble, QStringList& body)
{
    const auto lazy = [&](bool visible, bool toggled) {
        return scope ? scope->initElementsVisibilityProperties(element, visible, toggled, target) : QStringList();
    };
    switch (action->actionType) {
    case ActionTypeHide:
        body << lazy(false, false) << noTransition(target) << QStringLiteral("%1.style.visibility='hidden';").arg(target)
             << QStringLiteral("%1.zqVisible=false;").arg(target);
        return true;
    case ActionTypeShow: {
        body << lazy(true, false) << noTransition(target)
             << QStringLiteral("%1.style.visibility=(Number(%1.style.opacity)>0||!%1.style.opacity)?'inherit':'hidden';")
                    .arg(target)
             << QStringLiteral("%1.zqVisible=true;").arg(target);
        const auto external = element.dynamicCast<SkinElementExternal>();
        if (external && external->unloadOnHide)
            body << QStringLiteral("%1.zqSubElement.src=%1.zqText;").arg(target);
        return true;
    }
    case ActionTypeTogglevisible:
        preamble << QStringLiteral("%1.zqVisible = !%1.zqVisible;").arg(target)
                 << QStringLiteral("var flag=%1.zqVisible;").arg(target);
        body << lazy(true, true) << noTransition(target)
             << QStringLiteral("%1.style.visibility=((flag)&&(Number(%1.style.opacity)>0||!%1.style.opacity))?'inherit':'hidden';")
                    .arg(target);
        return true;
    case ActionTypeSetalpha:
        body << noTransition(target) << setElementAlpha(this, action->evaluatedNumber, target);
        return true;
    case ActionTypeChangealpha:
        body << transitionClause(*action, target, QStringLiteral("500ms"))
             << setElementAlpha(this, action->evaluatedNumber, target);
        return true;
    case ActionTypeTogglealpha:
        body << transitionClause(*action, target, QStringLiteral("500ms"));
        preamble << QStringLiteral("var flag=%1.zqOpacitiyActive;").arg(target);
        body << QStringLiteral("if (flag) {") << srcIntend(setElementAlpha(this, element ? element->alpha : 1.0, target), 1)
             << QStringLiteral("} else {") << srcIntend(setElementAlpha(this, action->evaluatedNumber, target), 1)
             << QStringLiteral("}") << QStringLiteral("%1.zqOpacitiyActive=!flag;").arg(target);
        return true;
    case ActionTypeAdd:
    case ActionTypeRemove:
        body << QStringLiteral("%1.style['display']='%2';")
                    .arg(target, action->actionType == ActionTypeAdd ? QStringLiteral("inline") : QStringLiteral("none"))
             << QStringLiteral("var p = %1.parentElement;").arg(target)
             << QStringLiteral("while (p != null && p!==this.divSkin) {")
             << QStringLiteral("\tif (p.zqType && p.zqType == '%1') {").arg(elementTypeMap.value(ElementTypeCloner))
             << QStringLiteral("\t\tif (p.zqAutoPosition) {") << QStringLiteral("\t\t\tp.zqAutoPosition(false);")
             << QStringLiteral("\t\t}") << QStringLiteral("\t}")
             << QStringLiteral("\tif (p.zqType && p.zqType == '%1') {").arg(elementTypeMap.value(ElementTypeScrollarea))
             << QStringLiteral("\t\tif (p.zqUpdatePosition) {") << QStringLiteral("\t\t\tp.zqUpdatePosition();")
             << QStringLiteral("\t\t}") << QStringLiteral("\t}") << QStringLiteral("\tp = p.parentElement;")
             << QStringLiteral("}");
        return true;
    default:
        return false;
    }
}

bool JsSkinElement::getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                           QStringList& preamble, QStringList& body)
{
    Q_UNUSED(action);
    Q_UNUSED(target);
    Q_UNUSED(preamble);
    Q_UNUSED(body);
    return true;
}

QStringList JsSkinElement::getTargetActionCode(QString scriptTarget, QSharedPointer<SkinElementAction> action,
                                               QStringList& extra)
{
    QStringList body;
    bool handled = false;
    if (action->actionType == ActionTypeSettext) {
        handled = getCodeSetValueActions(action, scriptTarget, extra, body);
    } else {
        // Every operation sees the action; none stops the others.
        handled |= getCodePositionActions(action, scriptTarget, extra, body);
        handled |= getCodeAngleActions(action, scriptTarget, extra, body);
        handled |= getCodeScaleActions(action, scriptTarget, extra, body);
        handled |= getActionCodeChangeSize(action, scriptTarget, extra, body);
        handled |= getCodeMiscActions(action, scriptTarget, extra, body);
        handled |= getCodeVisibleActions(action, scriptTarget, extra, body);
        handled |= getCodeMapActions(action, scriptTarget, extra, body);
    }
    if (!handled)
        body << QStringLiteral("// action %1 not implemented").arg(int(action->actionType));
    return body;
}
