// Logic blocks of elements: a block makes one property follow the first of its
// expressions whose conditions hold (or, additively, all of them), re-evaluated
// after the events its conditions read, with one CSS transition for the element.
#include "htmlskin/jsskinelement.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinhelpers.h"
#include "htmlskin/skintext.h"
#include "skin/skinelement.h"
#include "skin/skinelementabstractrectangle.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementexternal.h"
#include "skin/skinelementlogicblock.h"
#include "skin/skinelementlogicexpression.h"
#include "skin/skinelementmarker.h"
#include "skin/skinelementnodeimage.h"
#include "skin/skinelementpdf.h"
#include "skin/skinelementrectangle.h"
#include "skin/skinelementresizable.h"
#include "skin/skinelementscrollarea.h"
#include "skin/skinelementseekbar.h"
#include "skin/skinelementtext.h"
#include "skin/skinelementtimer.h"
#include "skin/skinelementvideo.h"
#include "zqstringtools.h"

#include <QFileInfo>

namespace {

QString logicTiming(const SkinElementLogicBlock& b)
{
    return QStringLiteral("%1ms %2 %3ms").arg(b.transitionTime).arg(timingFunctionCss.value(b.transitionTimingFunction)).arg(b.transitionDelay);
}

double logicDecimal(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

int logicInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

QString logicColor(const QString& text)
{
    return cssRgbaColor(strToColorValue(text));
}

// Four sides of a "|" list; any other count uses the first part for all.
QStringList logicSides(const QString& value)
{
    const QStringList parts = value.split(QLatin1Char('|'));
    return parts.size() == 4 ? parts : QStringList{parts.first(), parts.first(), parts.first(), parts.first()};
}

// A value typed by the user, as a string literal unless it is a plain number.
QString logicLiteral(const QString& text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok ? text : QLatin1Char('\'') + encodeJson(text) + QLatin1Char('\'');
}

QString logicClassText(const QString& classes)
{
    QString text = classes;
    return encodeJson(text.replace(QLatin1Char(','), QLatin1Char(' ')).simplified());
}

} // namespace

void JsSkinElement::addElementLogicBlockCode()
{
    if (!element)
        return;
    const auto block = [this](SkinElementLogicProperty p) { return element->getLogicBlockForProperty(p); };
    const int column = element->anchor % 3;
    const int row = element->anchor / 3;
    QString transition;
    const auto add = [&transition](const QString& entry) {
        if (!transition.isEmpty())
            transition += QStringLiteral(", ");
        transition += entry;
    };
    // One entry per animated CSS property; disabled transitions switch it off.
    const auto simple = [&](SkinElementLogicProperty p, const QString& css) {
        if (const auto b = block(p))
            add(b->transitionEnabled ? css + QLatin1Char(' ') + logicTiming(*b) : css + QStringLiteral(" 0s"));
    };
    if (const auto b = block(LogicPropertyPosition)) {
        const QString x = column == 2 ? QStringLiteral("right") : QStringLiteral("left");
        const QString y = row == 2 ? QStringLiteral("bottom") : QStringLiteral("top");
        const QString t = b->transitionEnabled ? logicTiming(*b) : QStringLiteral("0s");
        transition += QStringLiteral("%1 %3, %2 %3").arg(x, y, t);
    }
    const auto withCentre = [&](SkinElementLogicProperty p, const QStringList& names) {
        const auto b = block(p);
        if (!b)
            return;
        QStringList list;
        for (const QString& css : names)
            list << css + (b->transitionEnabled ? QLatin1Char(' ') + logicTiming(*b) : QStringLiteral(" 0s"));
        // Centred elements move while they change size.
        if (b->transitionEnabled && column == 1)
            list << QStringLiteral("left ") + logicTiming(*b);
        if (b->transitionEnabled && row == 1)
            list << QStringLiteral("top ") + logicTiming(*b);
        add(list.join(QStringLiteral(", ")));
    };
    withCentre(LogicPropertySize, {QStringLiteral("width"), QStringLiteral("height")});
    simple(LogicPropertyScaling, QStringLiteral("transform"));
    simple(LogicPropertyAngle, QStringLiteral("transform"));
    simple(LogicPropertyAlpha, QStringLiteral("opacity"));
    simple(LogicPropertyBackgroundColor, QStringLiteral("background-color"));
    simple(LogicPropertyBorderColor, QStringLiteral("border-color"));
    withCentre(LogicPropertyBorderWidth, {QStringLiteral("border-width")});
    const auto radius = block(LogicPropertyBorderRadius);
    const auto imageRadius = block(LogicPropertyImageBorderRadius);
    if (radius || imageRadius) {
        const bool enabled = (radius && radius->transitionEnabled) || (imageRadius && imageRadius->transitionEnabled);
        add(enabled ? QStringLiteral("border-radius ") + logicTiming(radius ? *radius : *imageRadius)
                    : QStringLiteral("border-radius 0s"));
    }
    simple(LogicPropertyTextColor, QStringLiteral("color"));
    for (const LogicPropertyRow& r : logicPropertyOrder) {
        if (const auto b = block(r.property))
            appendElementLogicBlockCode(r.property, b, QLatin1String(r.name), transition);
    }
}

void JsSkinElement::appendElementLogicBlockCode(SkinElementLogicProperty property,
                                                QSharedPointer<SkinElementLogicBlock> block, QString name,
                                                QString transition)
{
    if (!element || !block || !scope)
        return;
    const QString& uid = element->uid;
    const bool additive = block->additiveMode;
    QStringList lines;
    if (additive) {
        lines << QStringLiteral("var newConditionsTrue%1 = [];").arg(name);
        if (property == LogicPropertyPosition)
            lines << QStringLiteral("var deltaX = 0;") << QStringLiteral("var deltaY = 0;");
        else if (property == LogicPropertySize)
            lines << QStringLiteral("var deltaW = 0;") << QStringLiteral("var deltaH = 0;");
        else if (property == LogicPropertyAngle)
            lines << QStringLiteral("var deltaAngle = 0;");
        else if (property == LogicPropertyCSSClasses)
            lines << QStringLiteral("var deltaCssClasses = [];");
    } else {
        lines << QStringLiteral("var newLogicState%1;").arg(name);
    }
    const auto& expressions = block->expressions;
    for (qsizetype i = 0; i < expressions.size(); ++i) {
        scope->appendIfStatement(lines, expressions[i], element, i > 0 && !additive);
        lines << QStringLiteral("{")
              << (additive ? QStringLiteral("\tnewConditionsTrue%1.push(%2);") : QStringLiteral("\tnewLogicState%1 = %2;"))
                     .arg(name)
                     .arg(i)
              << QStringLiteral("}");
    }
    if (!additive)
        lines << QStringLiteral("else {") << QStringLiteral("\tnewLogicState%1 = -1;").arg(name) << QStringLiteral("}");
    if (additive)
        lines << QStringLiteral("if (JSON.stringify(me._%1.zqConditionsTrue%2) != JSON.stringify(newConditionsTrue%2)) {")
                     .arg(uid, name)
              << QStringLiteral("\tme._%1.zqConditionsTrue%2 = newConditionsTrue%2;").arg(uid, name);
    else
        lines << QStringLiteral("if (me._%1.zqCurrentLogicState%2 != newLogicState%2) {").arg(uid, name)
              << QStringLiteral("\tme._%1.zqCurrentLogicState%2 = newLogicState%2;").arg(uid, name);
    const auto text = element.dynamicCast<SkinElementText>();
    const QString styleTarget = QStringLiteral("_") + uid + (text && text->autoSize ? QStringLiteral("__text") : QString());
    QString transitionTarget = QStringLiteral("_") + uid;
    if (property == LogicPropertyBackgroundColor || property == LogicPropertyBorderColor
        || property == LogicPropertyTextColor)
        transitionTarget = styleTarget;
    else if (property == LogicPropertyImageBorderRadius)
        transitionTarget += QStringLiteral(".zqSubElement");
    lines << QStringLiteral("\tme.%1.style.transition='%2';").arg(transitionTarget, transition);
    for (qsizetype i = 0; i < expressions.size(); ++i) {
        if (additive)
            lines << QStringLiteral("\tif (me._%1.zqConditionsTrue%2.includes(%3)) {").arg(uid, name).arg(i);
        else
            lines << QStringLiteral("\t%1 (me._%2.zqCurrentLogicState%3 == %4) {")
                         .arg(i == 0 ? QStringLiteral("if") : QStringLiteral("else if"), uid, name)
                         .arg(i);
        lines << logicPropertyLines(property, *block, &expressions[i]->newValue, additive) << QStringLiteral("\t}");
    }
    if (additive) {
        lines << logicPropertyLines(property, *block, nullptr, true);
    } else {
        lines << QStringLiteral("\telse {") << logicPropertyLines(property, *block, nullptr, false) << QStringLiteral("\t}");
    }
    lines << QStringLiteral("}");
    appendElementLogicBlockCodeToEvent(block, lines);
}

QStringList JsSkinElement::logicPropertyLines(SkinElementLogicProperty property, const SkinElementLogicBlock& block,
                                              const QString* value, bool additive)
{
    QStringList lines;
    const QString& uid = element->uid;
    const QString me = QStringLiteral("me._") + uid;
    const auto text = element.dynamicCast<SkinElementText>();
    const QString styleTarget = QStringLiteral("_") + uid + (text && text->autoSize ? QStringLiteral("__text") : QString());
    const int column = element->anchor % 3;
    const int row = element->anchor / 3;
    const QString xOffset = jsNumber(element->dx()) + element->xUnitStr();
    const QString yOffset = jsNumber(element->dy()) + element->yUnitStr();
    const QStringList parts = value ? value->split(QLatin1Char('/')) : QStringList();
    const bool pair = parts.size() >= 2;
    const auto sizeUpdate = [&]() {
        if (block.transitionEnabled)
            lines << srcIntend(getUpdateSizeAfterTransitionCode(me, block.transitionTime + block.transitionDelay), 2);
        else
            lines << QStringLiteral("\t\tskin.updateSize(%1);").arg(me);
    };
    // Centred elements are placed by a calc() of their size; autosized texts are not.
    const bool centreX = column == 1 && !(text && text->autoSize && !text->wordWrap);
    const bool centreY = row == 1 && !(text && text->autoSize);
    const auto recentre = [&](const QString& width, int borderX, const QString& height, int borderY, const QString& ox,
                              const QString& oy) {
        if (centreX)
            getCssCalcCenterString(lines, 2, true, me, width, borderX, ox);
        if (centreY)
            getCssCalcCenterString(lines, 2, false, me, height, borderY, oy);
    };
    switch (property) {
    case LogicPropertyPosition: {
        const bool useCss[2] = {element->useXPosCSS(), element->useYPosCSS()};
        const int selector[2] = {column, row};
        const QString edge[2][2] = {{QStringLiteral("left"), QStringLiteral("right")},
                                    {QStringLiteral("top"), QStringLiteral("bottom")}};
        const QString designedCss[2] = {xPosCSSFormattedEvaluated(), yPosCSSFormattedEvaluated()};
        const double designed[2] = {element->dx(), element->dy()};
        const QString unit[2] = {element->xUnitStr(), element->yUnitStr()};
        const QString delta[2] = {QStringLiteral("deltaX"), QStringLiteral("deltaY")};
        for (int axis = 0; axis < 2; ++axis) {
            const QString edgeLine = QStringLiteral("\t\t%1.style.%2='%3';");
            if (value) {
                if (!pair)
                    break;
                const QString& part = parts[axis];
                QString half;
                if (useCss[axis]) {
                    if (additive)
                        continue;
                    if (part == QLatin1String("-")) {
                        half = designedCss[axis];
                    } else {
                        SkinText t(encodeJson(QString(part).replace(QLatin1Char('|'), QLatin1Char('/'))));
                        t.singleQuoted = true;
                        scope->evaluationString(&t);
                        half = t.evaluated;
                        if (half.contains(QLatin1String("calc")))
                            half = sanitizeCssCalcString(half);
                    }
                } else {
                    const double number = part == QLatin1String("-") ? designed[axis] : logicDecimal(part);
                    if (additive) {
                        lines << QStringLiteral("\t\t%1 += %2;").arg(delta[axis], jsNumber(number));
                        continue;
                    }
                    half = jsNumber(number) + unit[axis];
                }
                if (selector[axis] == 1) {
                    if (axis == 0)
                        getCssCalcCenterString(lines, 2, true, me, getWidthCSSFormatted(), element->borderWidthHorCombined(), half);
                    else
                        getCssCalcCenterString(lines, 2, false, me, getHeightCSSFormatted(), element->borderWidthVertCombined(), half);
                } else if (selector[axis] == 0 || selector[axis] == 2) {
                    lines << edgeLine.arg(me, edge[axis][selector[axis] / 2], half);
                }
            } else if (!additive) {
                lines << edgeLine.arg(me, edge[axis][selector[axis] == 2 ? 1 : 0], designedCss[axis]);
            } else if (selector[axis] == 1) {
                const QString offset = QStringLiteral("' + (%1+%2) + '%3").arg(jsNumber(designed[axis]), delta[axis], unit[axis]);
                if (axis == 0)
                    getCssCalcCenterString(lines, 2, true, me, getWidthCSSFormatted(), element->borderWidthHorCombined(), offset);
                else
                    getCssCalcCenterString(lines, 2, false, me, getHeightCSSFormatted(), element->borderWidthVertCombined(), offset);
            } else {
                lines << QStringLiteral("\t\t%1.style.%2=(%3+%4) + '%5';")
                             .arg(me, edge[axis][selector[axis] / 2], jsNumber(designed[axis]), delta[axis], unit[axis]);
            }
        }
        break;
    }
    case LogicPropertySize: {
        const auto sized = element.dynamicCast<SkinElementResizable>();
        if (!sized || (value && !pair))
            break;
        const bool cloner = bool(element.dynamicCast<SkinElementCloner>());
        const auto unitOf = [](SkinElementUnit u) { return u == ElementUnitPercent ? QStringLiteral("%") : QStringLiteral("px"); };
        const int bx = element->borderWidthHorCombined();
        const int by = element->borderWidthVertCombined();
        if (value) {
            const auto half = [&](int axis, double& number) {
                const bool css = axis == 0 ? sized->useWidthCSS : sized->useHeightCSS;
                const QString& part = parts[axis];
                if (css) {
                    number = 0;
                    return sanitizeCssCalcString(part == QLatin1String("-")
                                                     ? (axis == 0 ? getWidthCSSFormatted() : getHeightCSSFormatted())
                                                     : QString(part).replace(QLatin1Char('|'), QLatin1Char('/')));
                }
                number = part == QLatin1String("-") ? (axis == 0 ? element->w() : element->h()) : logicDecimal(part);
                return jsNumber(number) + unitOf(axis == 0 ? sized->wUnit : sized->hUnit);
            };
            double w = 0;
            double h = 0;
            const QString width = encodeJson(half(0, w));
            const QString height = encodeJson(half(1, h));
            if (additive) {
                lines << QStringLiteral("\t\tdeltaW += %1;").arg(jsNumber(w)) << QStringLiteral("\t\tdeltaH += %1;").arg(jsNumber(h));
                break;
            }
            if (cloner)
                lines << QStringLiteral("\t\t%1.zqWidth=%2;").arg(me, jsNumber(w))
                      << QStringLiteral("\t\t%1.zqHeight=%2;").arg(me, jsNumber(h)) << QStringLiteral("\t\t%1.zqUpdate();").arg(me);
            else
                lines << QStringLiteral("\t\tme.%1.style.width='%2';").arg(styleTarget, width)
                      << QStringLiteral("\t\tme.%1.style.height='%2';").arg(styleTarget, height);
            recentre(width, bx, height, by, xOffset, yOffset);
            sizeUpdate();
            break;
        }
        const QString width = encodeJson(getWidthCSSFormatted());
        const QString height = encodeJson(getHeightCSSFormatted());
        const QString addW = QStringLiteral("' + (%1+deltaW) +'%2").arg(jsNumber(sized->width), unitOf(sized->wUnit));
        const QString addH = QStringLiteral("' + (%1+deltaH) +'%2").arg(jsNumber(sized->height), unitOf(sized->hUnit));
        if (cloner) {
            const QString plus = additive ? QStringLiteral("+deltaW") : QString();
            lines << QStringLiteral("\t\t%1.zqWidth=%2%3;").arg(me, jsNumber(element->w()), plus)
                  << QStringLiteral("\t\t%1.zqHeight=%2%3;").arg(me, jsNumber(element->h()), additive ? QStringLiteral("+deltaH") : QString())
                  << QStringLiteral("\t\t%1.zqUpdate();").arg(me);
        } else {
            if (text && text->autoSize && !text->wordWrap)
                lines << QStringLiteral("\t\t%1__text.style.width='auto';").arg(me);
            else if (additive)
                lines << QStringLiteral("\t\tme.%1.style.width=(%2+deltaW) + '%3';").arg(styleTarget, jsNumber(sized->width), unitOf(sized->wUnit));
            else
                lines << QStringLiteral("\t\tme.%1.style.width='%2';").arg(styleTarget, width);
            if (text && text->autoSize)
                lines << QStringLiteral("\t\t%1__text.style.height='auto';").arg(me);
            else if (additive)
                lines << QStringLiteral("\t\tme.%1.style.height=(%2+deltaH) + '%3';").arg(styleTarget, jsNumber(sized->height), unitOf(sized->hUnit));
            else
                lines << QStringLiteral("\t\tme.%1.style.height='%2';").arg(styleTarget, height);
        }
        recentre(additive ? addW : width, bx, additive ? addH : height, by, xOffset, yOffset);
        sizeUpdate();
        break;
    }
    case LogicPropertyScaling: {
        if (value && !pair)
            break;
        const double sx = !value || parts[0] == QLatin1String("-") ? element->scaleX : logicDecimal(parts[0]);
        const double sy = !value || parts[1] == QLatin1String("-") ? element->scaleY : logicDecimal(parts[1]);
        lines << QStringLiteral("\t\t%1.zqParameter.sx = %2;").arg(me, jsNumber(sx))
              << QStringLiteral("\t\t%1.zqParameter.sy = %2;").arg(me, jsNumber(sy))
              << QStringLiteral("\t\t%1.style.transform=parameterToTransform(%1.zqParameter);").arg(me);
        if (element.dynamicCast<SkinElementScrollarea>()) {
            if (block.transitionEnabled)
                lines << srcIntend(getUpdatePositionAfterTransitionCode(me, block.transitionTime), 2);
            else
                lines << QStringLiteral("\t\tif (%1.zqUpdatePosition) %1.zqUpdatePosition();").arg(me);
        }
        sizeUpdate();
        break;
    }
    case LogicPropertyAngle:
        if (value && additive)
            lines << QStringLiteral("\t\tdeltaAngle += %1;").arg(logicInteger(*value));
        else if (value)
            lines << QStringLiteral("\t\t%1.zqParameter.a = %2;").arg(me).arg(logicInteger(*value))
                  << QStringLiteral("\t\t%1.style.transform=parameterToTransform(%1.zqParameter);").arg(me);
        else if (additive)
            lines << QStringLiteral("\t%1.zqParameter.a = %2 + deltaAngle;").arg(me, jsNumber(element->angle))
                  << QStringLiteral("\t%1.style.transform=parameterToTransform(%1.zqParameter);").arg(me);
        else
            lines << QStringLiteral("\t\t%1.zqParameter.a = %2;").arg(me, jsNumber(element->angle))
                  << QStringLiteral("\t\t%1.style.transform=parameterToTransform(%1.zqParameter);").arg(me);
        break;
    case LogicPropertyVisible: {
        const bool visible = value ? *value == QLatin1String("true") : element->visible;
        if (visible)
            lines << QStringLiteral("\t\t%1.style.visibility=(Number(%1.style.opacity)>0||!%1.style.opacity)?'inherit':'hidden';").arg(me);
        else
            lines << QStringLiteral("\t\t%1.style.visibility=\"hidden\";").arg(me);
        lines << srcIntend(initElementsVisibilityProperties(visible, false, QString()), 2)
              << QStringLiteral("\t\t%1.zqVisible=%2;").arg(me, visible ? QStringLiteral("true") : QStringLiteral("false"));
        break;
    }
    case LogicPropertyAlpha: {
        const double alpha = value ? logicDecimal(*value) : element->alpha;
        if (alpha > 0) {
            lines << QStringLiteral("\t\t%1.style.visibility=%1.zqVisible?'inherit':'hidden';").arg(me)
                  << srcIntend(initElementsVisibilityProperties(true, false, QString()), 2);
        } else if (value || alpha == 0) {
            if (block.transitionEnabled)
                lines << QStringLiteral("\t\tsetTimeout(function() { if (%1.style.opacity == 0.0) { %1.style.visibility=\"hidden\"; } }, %2);")
                             .arg(me)
                             .arg(block.transitionTime + block.transitionDelay + 5);
            else
                lines << QStringLiteral("\t\t%1.style.visibility=\"hidden\";").arg(me);
            lines << srcIntend(initElementsVisibilityProperties(false, false, QString()), 2);
        }
        lines << QStringLiteral("\t\t%1.style.opacity=%2;").arg(me, value ? logicLiteral(*value) : jsNumber(element->alpha));
        break;
    }
    case LogicPropertyBackgroundColor: {
        const auto r = element.dynamicCast<SkinElementAbstractRectangle>();
        if (value || r)
            lines << QStringLiteral("\t\tme.%1.style.backgroundColor=\"%2\";").arg(styleTarget, value ? logicColor(*value) : cssRgbaColor(r->backgroundColor));
        break;
    }
    case LogicPropertyBorderColor: {
        const auto r = element.dynamicCast<SkinElementAbstractRectangle>();
        QStringList colors;
        if (value) {
            const QStringList p = value->split(QLatin1Char('|'));
            for (const QString& c : p.size() == 4 ? p : QStringList{p.first()})
                colors << logicColor(c);
        } else if (r) {
            if (r->splitBorderColor)
                for (int i = 0; i < 4; ++i)
                    colors << cssRgbaColor(r->borderColorSplitValues.value(i));
            else
                colors << cssRgbaColor(r->borderColor);
        }
        if (!colors.isEmpty())
            lines << QStringLiteral("\t\tme.%1.style.borderColor=\"%2\";").arg(styleTarget, colors.join(QLatin1Char(' ')));
        break;
    }
    case LogicPropertyBorderRadius:
    case LogicPropertyImageBorderRadius: {
        const bool image = property == LogicPropertyImageBorderRadius;
        QStringList radii;
        if (value) {
            const QStringList p = value->split(QLatin1Char('|'));
            for (const QString& v : p.size() == 4 ? p : QStringList{p.first()})
                radii << encodeJson(v) + QStringLiteral("px");
        } else if (image) {
            if (const auto r = element.dynamicCast<SkinElementResizable>()) {
                if (r->splitImageBorderRadius)
                    for (int i = 0; i < 4; ++i)
                        radii << QStringLiteral("%1px").arg(r->imageBorderRadiusSplitValues.value(i));
                else
                    radii << QStringLiteral("%1px").arg(r->imageBorderRadius);
            }
        } else if (const auto r = element.dynamicCast<SkinElementRectangle>()) {
            if (r->splitBorderRadius)
                for (int i = 0; i < 4; ++i)
                    radii << QStringLiteral("%1px").arg(r->borderRadiusSplitValues.value(i));
            else
                radii << QStringLiteral("%1px").arg(r->borderRadius);
        }
        if (!radii.isEmpty())
            lines << QStringLiteral("\t\tme.%1%2.style.borderRadius=\"%3\";")
                         .arg(styleTarget, image ? QStringLiteral(".zqSubElement") : QString(), radii.join(QLatin1Char(' ')));
        break;
    }
    case LogicPropertyBorderWidth: {
        QStringList widths;
        if (value) {
            const QStringList p = value->split(QLatin1Char('|'));
            widths = p.size() == 4 ? p : QStringList{p.first()};
        } else if (const auto r = element.dynamicCast<SkinElementRectangle>()) {
            if (r->splitBorderWidth)
                for (int i = 0; i < 4; ++i)
                    widths << QString::number(r->borderWidthSplitValues.value(i));
            else
                widths << QString::number(r->borderWidth());
        }
        if (widths.isEmpty())
            break;
        const QStringList s = logicSides(widths.join(QLatin1Char('|')));
        QStringList css;
        for (const QString& w : std::as_const(widths))
            css << encodeJson(w) + QStringLiteral("px");
        lines << QStringLiteral("\t\tme.%1.style.borderWidth=\"%2\";").arg(styleTarget, css.join(QLatin1Char(' ')));
        recentre(encodeJson(getWidthCSSFormatted()), logicInteger(s[1]) + logicInteger(s[3]), encodeJson(getHeightCSSFormatted()),
                 logicInteger(s[0]) + logicInteger(s[2]), xOffset, yOffset);
        break;
    }
    case LogicPropertyText: {
        if (!value && !text)
            break;
        SkinText t(value ? *value : text->text);
        scope->fullEvaluationString(&t, true);
        lines << QStringLiteral("\t\tif (%1.zqUpdateText) {").arg(me) << srcIntend(getUpdateTextFunction(me, &t), 2)
              << QStringLiteral("\t\t%1.zqUpdateText();").arg(me) << QStringLiteral("\t\t} else {")
              << QStringLiteral("\t\t\tif (%1.zqUpdatePosition) %1.zqUpdatePosition();").arg(me) << QStringLiteral("\t\t}");
        break;
    }
    case LogicPropertyTextColor:
        if (value || text)
            lines << QStringLiteral("\t\t%1.style.color=\"%2\";").arg(me, value ? logicColor(*value) : cssRgbaColor(text->textColor));
        break;
    case LogicPropertyClonerRepeat: {
        const auto cloner = element.dynamicCast<SkinElementCloner>();
        if (value || cloner)
            lines << QStringLiteral("\t\t%1.zqNumRepeat = %2;").arg(me, value ? QString::number(logicInteger(*value)) : jsNumber(cloner->clonerRepeat))
                  << QStringLiteral("\t\t%1.zqUpdate();").arg(me);
        break;
    }
    case LogicPropertyExternalURL: {
        const auto external = element.dynamicCast<SkinElementExternal>();
        if (!value && !external)
            break;
        // Escaped before the placeholders become script, so only they stay code.
        const QString address = value ? *value : external->url;
        SkinText t(encodeJson(address));
        scope->evaluationString(&t);
        lines << (isAbsPath(QLatin1Char('"') + address) ? QStringLiteral("\t\t%1.zqSetImage(\"%2\");")
                                                        : QStringLiteral("\t\t%1.zqSetImage(basePath + \"%2\");"))
                     .arg(me, t.evaluated);
        break;
    }
    case LogicPropertyPDFFile: {
        const auto pdf = element.dynamicCast<SkinElementPdf>();
        if (value || pdf)
            lines << QStringLiteral("\t\t%1.zqInitPdf('%2');")
                         .arg(me, encodeJson(value ? *value : QStringLiteral("media/") + QFileInfo(pdf->pdfFile).fileName()));
        break;
    }
    case LogicPropertyTabIndex:
        lines << QStringLiteral("\t\t%1.setAttribute('tabindex', '%2');").arg(me).arg(value ? logicInteger(*value) : element->tabIndex);
        break;
    case LogicPropertyZIndex: {
        const int z = value ? logicInteger(*value) : element->zIndex;
        lines << QStringLiteral("\t\t%1.style.zIndex = %2;").arg(me, z == -10000 ? QStringLiteral("'auto'") : QString::number(z));
        break;
    }
    case LogicPropertyCSSClasses: {
        const QString classLine = QStringLiteral("\t\t%1.className = 'zqskin zqskin_%2 %3';").arg(me, elementTypeMap.value(element->elementType()));
        if (value && additive)
            lines << QStringLiteral("\t\tdeltaCssClasses.push('%1');").arg(encodeJson(*value));
        else if (value)
            lines << classLine.arg(logicClassText(*value));
        else
            lines << classLine.arg(logicClassText(element->cssClasses));
        if (!value && additive)
            lines << QStringLiteral("\t\tdeltaCssClasses.forEach((cssClass) => {")
                  << QStringLiteral("\t\t\t%1.classList.add(cssClass);").arg(me) << QStringLiteral("\t\t});");
        break;
    }
    default:
        break;
    }
    return lines;
}

void JsSkinElement::appendElementLogicBlockCodeToEvent(QSharedPointer<SkinElementLogicBlock> block, QList<QString> lines)
{
    if (!element || !block)
        return;
    const QString function = QStringLiteral("me._%1.logicBlock_%2").arg(element->uid, logicPropertyMap.value(block->logicProperty));
    const QString call = function + QStringLiteral("();");
    onInit(QStringList{function + QStringLiteral(" = function() {")} + srcIntend(lines, 1) + QStringList{QStringLiteral("}")});
    onLateInit({call});
    const QMap<int, QString> events = scope && scope->owner ? scope->owner->variableEvents : QMap<int, QString>();
    for (int event : block->getLogicBlockEventsList(events)) {
        switch (event) {
        case PlayerEventMouseOver:
            onMouseEnter({call});
            onMouseOut({call});
            break;
        case PlayerEventMouseDown:
            onMouseDown({call});
            onMouseUp({call});
            onMouseOut({call});
            break;
        case PlayerEventMouseOverParent:
        case PlayerEventMouseDownParent:
            break;
        case PlayerEventActive: {
            const QSharedPointer<SkinElement> e = block->element.toStrongRef();
            if (e.dynamicCast<SkinElementTimer>())
                onConditionTimer({call});
            if (e.dynamicCast<SkinElementMarker>() || e.dynamicCast<SkinElementNodeImage>())
                codeMapAppendCode(PlayerEventChangeNode, {call});
            const bool video = bool(e.dynamicCast<SkinElementVideo>());
            const bool seekbar = bool(e.dynamicCast<SkinElementSeekbar>());
            if (video || seekbar) {
                codeMapAppendCode(PlayerEventConfigLoaded, {call});
                const QString filter = QStringLiteral("if (typeof args == 'undefined' || args['video'] == me._%1%2) { %3 };")
                                           .arg(element->uid, video ? QStringLiteral("__vid") : QStringLiteral(".mediaEl"), call);
                for (int ev : {PlayerEventVideoEnded, PlayerEventVideoPaused, PlayerEventVideoStarted})
                    codeMapAppendCode(ev, {filter});
            }
            if (!seekbar)
                codeMapAppendCode(PlayerEventActive, {call});
            break;
        }
        default:
            codeMapAppendCode(event, {call});
        }
    }
}
