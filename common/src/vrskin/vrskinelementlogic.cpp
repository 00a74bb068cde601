// Logic blocks of VR elements: each driven property becomes a function on the
// object's userData that picks the first state whose conditions hold and applies
// its value, at once or through a transition timer.
#include "vrskin/vrskinelement.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skinelement.h"
#include "htmlskin/skintext.h"
#include "skin/skinelementabstractrectangle.h"
#include "skin/skinelementexternal.h"
#include "skin/skinelementrectangle.h"
#include "skin/skinelementresizable.h"
#include "skin/skinelementtext.h"
#include "skin/skinelementlogicblock.h"
#include "skin/skinelementlogicexpression.h"
#include "vrskin/vrskinelements.h"
#include "zqstringtools.h"

namespace {

// Class names of a value: split at spaces, a leading "." dropped.
QStringList classNames(const QString& value)
{
    QStringList names;
    for (QString name : value.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        names << (name.startsWith(QLatin1Char('.')) ? name.mid(1) : name);
    return names;
}

// Four values of a "|" list; any other count uses the first for all.
QList<int> fourSides(const QString& value)
{
    const QStringList parts = value.split(QLatin1Char('|'));
    QList<int> out;
    for (int i = 0; i < 4; ++i)
        out << strToInt(parts.size() == 4 ? parts[i] : parts.first());
    return out;
}

} // namespace

void VrSkinElement::addElementLogicBlockCode()
{
    if (!element)
        return;
    // Size, cloner repeat and PDF file blocks keep their state only: VR has nothing to
    // apply. Tab order does not exist in VR.
    for (const LogicPropertyRow& row : logicPropertyOrder) {
        if (row.property == LogicPropertyTabIndex)
            continue;
        if (const auto block = element->getLogicBlockForProperty(row.property))
            appendElementLogicBlockCode(row.property, block, QLatin1String(row.name), QString());
    }
}

void VrSkinElement::appendElementLogicBlockCode(SkinElementLogicProperty property, QSharedPointer<SkinElementLogicBlock> block,
                                                QString name, QString transition)
{
    Q_UNUSED(transition);
    if (!element || !block || !scope)
        return;
    const QString m = QStringLiteral("me._") + element->uid;
    const QString state = m + QStringLiteral(".userData.zqCurrentLogicState") + name;
    QStringList lines{QStringLiteral("var newLogicState%1;").arg(name)};
    const auto& expressions = block->expressions;
    for (qsizetype i = 0; i < expressions.size(); ++i) {
        scope->appendIfStatement(lines, expressions[i], element, i > 0);
        lines << QStringLiteral("{") << QStringLiteral("\tnewLogicState%1 = %2;").arg(name).arg(i) << QStringLiteral("}");
    }
    lines << QStringLiteral("else {") << QStringLiteral("\tnewLogicState%1 = -1;").arg(name) << QStringLiteral("}")
          << QStringLiteral("if (%1 != newLogicState%2) {").arg(state, name) << QStringLiteral("\t%1 = newLogicState%2;").arg(state, name);

    const bool animate = block->transitionEnabled;
    const auto transitionLines = [&](VrTransitionProperty p) {
        return getTransitionCode(element, p, block->transitionTimingFunction, block->transitionTime, block->transitionDelay,
                                 element, m);
    };
    // The lines that apply one value; null stands for the element's designed value.
    const auto apply = [&](const QString* value) {
        QStringList out;
        const QStringList parts = value ? value->split(QLatin1Char('/')) : QStringList();
        switch (property) {
        case LogicPropertyPosition: {
            const double x = value && parts.size() >= 2 && parts[0] != QLatin1String("-") ? strToFloat(parts[0]) : element->dxInPx();
            const double y = value && parts.size() >= 2 && parts[1] != QLatin1String("-") ? strToFloat(parts[1]) : element->dyInPx();
            out << QStringLiteral("var vrPos = skin.getElementVrPosition(%1, %2, %3);").arg(m, jsNumber(x), jsNumber(y));
            if (animate)
                out << QStringLiteral("%1.userData.transitionValue_posx = (vrPos.x - %1.position.x) * 100.0;").arg(m)
                    << transitionLines(VrTransitionPosX)
                    << QStringLiteral("%1.userData.transitionValue_posy = (vrPos.y - %1.position.y) * 100.0;").arg(m)
                    << transitionLines(VrTransitionPosY);
            else
                out << QStringLiteral("%1.position.x = vrPos.x;").arg(m) << QStringLiteral("%1.position.y = vrPos.y;").arg(m);
            break;
        }
        case LogicPropertyScaling: {
            double sx = element->scaleX, sy = element->scaleY;
            if (value && !parts.isEmpty()) {
                sx = strToFloat(parts[0]);
                sy = parts.size() >= 2 ? strToFloat(parts[1]) : sx;
            }
            if (animate) {
                out << QStringLiteral("%1.userData.transitionValue_scale = {x: %2, y: %3, z: 1.0};").arg(m, jsNumber(sx), jsNumber(sy))
                    << transitionLines(VrTransitionScale);
            } else {
                out << QStringLiteral("%1.scale.set(%2, %3, 1.0);").arg(m, jsNumber(sx), jsNumber(sy)) << getScaleFollowUpCode(element, m);
            }
            break;
        }
        case LogicPropertyAngle: {
            const double angle = value ? strToFloat(*value) : double(element->angle);
            if (animate)
                out << QStringLiteral("%1.userData.transitionValue_angle = %2;").arg(m, jsNumber(angle)) << transitionLines(VrTransitionAngle);
            else
                out << QStringLiteral("%1.rotation.z = -THREE.MathUtils.degToRad(%2);").arg(m, jsNumber(angle))
                    << QStringLiteral("%1.userData.angle = %2;").arg(m, jsNumber(angle));
            break;
        }
        case LogicPropertyVisible: {
            const QString text = value ? value->trimmed().toLower() : QString();
            const bool visible = value ? (text == QLatin1String("true") || text == QLatin1String("1")) : element->visible;
            out << setElementVisibilityLines(m, visible);
            break;
        }
        case LogicPropertyAlpha: {
            const double alpha = value ? strToFloat(*value) : double(element->alpha);
            if (animate)
                out << QStringLiteral("%1.userData.transitionValue_alpha = %2;").arg(m, jsNumber(alpha)) << transitionLines(VrTransitionAlpha);
            else
                out << setElementAlphaLines(element, alpha, m);
            break;
        }
        case LogicPropertyBackgroundColor:
        case LogicPropertyBorderColor:
        case LogicPropertyTextColor: {
            const auto rect = element.dynamicCast<SkinElementAbstractRectangle>();
            const auto text = element.dynamicCast<SkinElementText>();
            if (!rect || (property == LogicPropertyTextColor && !text))
                break;
            QColor designed = property == LogicPropertyBackgroundColor ? rect->backgroundColor
                              : property == LogicPropertyBorderColor   ? rect->borderColor
                                                                       : text->textColor;
            const QColor colour = value ? strToColorValue(*value) : designed;
            if (!colour.isValid())
                break;
            const QString name = property == LogicPropertyBackgroundColor ? QStringLiteral("BackgroundColor")
                                 : property == LogicPropertyBorderColor   ? QStringLiteral("BorderColor")
                                                                          : QStringLiteral("TextColor");
            const VrTransitionProperty p = property == LogicPropertyBackgroundColor ? VrTransitionBackgroundColor
                                           : property == LogicPropertyBorderColor   ? VrTransitionBorderColor
                                                                                    : VrTransitionTextColor;
            if (animate) {
                out << QStringLiteral("%1.userData.transitionValue_%2 = {color: %3, alpha: %4};")
                           .arg(m, vrTransitionKeyword(p), getThreeColor(colour), jsNumber(colour.alphaF()))
                    << transitionLines(p);
            } else {
                out << QStringLiteral("%1.userData.set%2(%3);").arg(m, name, getThreeColor(colour))
                    << QStringLiteral("%1.userData.set%2Alpha(%3);").arg(m, name, jsNumber(colour.alphaF()));
                if (text && property != LogicPropertyBorderColor)
                    out << QStringLiteral("%1.userData.zqUpdateText(true);").arg(m);
            }
            break;
        }
        case LogicPropertyImageBorderRadius: {
            // Pictures round their own corners; rectangles have border radii for that.
            const auto sized = element.dynamicCast<SkinElementResizable>();
            if (element.dynamicCast<SkinElementAbstractRectangle>())
                break;
            QList<int> v;
            if (value)
                v = fourSides(*value);
            else if (sized)
                for (int i = 0; i < 4; ++i)
                    v << (sized->splitImageBorderRadius ? sized->imageBorderRadiusSplitValues.value(i) : sized->imageBorderRadius);
            else
                v = {0, 0, 0, 0};
            if (animate) {
                // The inner-shape transition reads its target from the unnamed slot.
                out << QStringLiteral("%1.userData.transitionValue_ = {topLeft: %2, topRight: %3, bottomRight: %4, bottomLeft: %5};")
                           .arg(m).arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3])
                    << transitionLines(VrTransitionInnerBorderRadius);
            } else {
                out << QStringLiteral("if (%1.userData.createGeometry) %1.userData.createGeometry(%2, %3, %4, %5);").arg(m).arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
            }
            break;
        }
        case LogicPropertyText: {
            const auto text = element.dynamicCast<SkinElementText>();
            if (!text)
                break;
            SkinText evaluated(value ? *value : text->text);
            scope->fullEvaluationString(&evaluated, true);
            out << QStringLiteral("if (%1.userData.zqUpdateText) {").arg(m)
                << srcIntend(VrSkinElementText::updateTextFunction(m, evaluated), 1)
                << QStringLiteral("\t%1.userData.zqUpdateText();").arg(m) << QStringLiteral("} else {")
                << QStringLiteral("\tif (%1.userData.zqUpdatePosition) %1.userData.zqUpdatePosition();").arg(m) << QStringLiteral("}");
            break;
        }
        case LogicPropertyCSSClasses: {
            if (!element.dynamicCast<SkinElementText>())
                break;
            const QStringList names = value ? classNames(*value) : element->cssClassesList();
            const QString list = getClassesArrayString(names);
            out << QStringLiteral("%1.userData.cssClasses = %2;").arg(m, list.isEmpty() ? QStringLiteral("[]") : list)
                << QStringLiteral("%1.userData.zqUpdateText(true);").arg(m);
            break;
        }
        case LogicPropertyExternalURL: {
            const auto external = element.dynamicCast<SkinElementExternal>();
            if (!external)
                break;
            const QString url = value ? *value : external->url;
            const bool complete = url.contains(QLatin1Char(':')) || url.startsWith(QLatin1Char('/')) || url.startsWith(QLatin1String("./"))
                                  || url.contains(QLatin1String("getBasePath()"));
            // The address is the author's text: escaped for its literal.
            out << QStringLiteral("%1.userData.zqSetUrl(%2\"%3\");").arg(m, complete ? QString() : QStringLiteral("basePath + "), encodeJson(url));
            break;
        }
        case LogicPropertyZIndex: {
            const bool own = !value;
            const int z = own ? element->zIndex : strToInt(*value);
            out << QStringLiteral("%1.userData.zIndexCurrent = %2;").arg(m).arg(z);
            if (!inVrSkin()) {
                out << getZIndexTraverseChildrenCode(m, z);
            } else {
                const QString depth = own ? (z == -10000 ? QStringLiteral("0") : QString::number(z)) : QString::number(z);
                out << QStringLiteral("%1.position.z = %1.userData.z + (%2 / 50.0);").arg(m, depth)
                    << QStringLiteral("if (player.get3dModelType() == 2) {") << getZIndexTraverseChildrenCode(m, z) << QStringLiteral("}");
            }
            break;
        }
        case LogicPropertyBorderWidth:
        case LogicPropertyBorderRadius: {
            const auto rect = element.dynamicCast<SkinElementRectangle>();
            if (!rect)
                break;
            const bool widths = property == LogicPropertyBorderWidth;
            QList<int> v;
            if (value)
                v = fourSides(*value);
            else if (widths)
                v = {rect->borderWidthTop(), rect->borderWidthRight(), rect->borderWidthBottom(), rect->borderWidthLeft()};
            else
                for (int i = 0; i < 4; ++i)
                    v << (rect->splitBorderRadius ? rect->borderRadiusSplitValues.value(i) : rect->borderRadius);
            const QStringList names = widths ? QStringList{QStringLiteral("top"), QStringLiteral("right"), QStringLiteral("bottom"), QStringLiteral("left")}
                                             : QStringList{QStringLiteral("topLeft"), QStringLiteral("topRight"), QStringLiteral("bottomRight"),
                                                           QStringLiteral("bottomLeft")};
            QStringList record;
            for (int i = 0; i < 4; ++i)
                record << QStringLiteral("%1: %2").arg(names[i]).arg(v[i]);
            const VrTransitionProperty p = widths ? VrTransitionBorderWidth : VrTransitionBorderRadius;
            if (animate) {
                out << QStringLiteral("%1.userData.transitionValue_%2 = {%3};").arg(m, vrTransitionKeyword(p), record.join(QStringLiteral(", ")))
                    << transitionLines(p);
            } else {
                const QString w = QStringLiteral("%1.userData.borderWidth.").arg(m);
                const QString r = QStringLiteral("%1.userData.borderRadius.").arg(m);
                QStringList args;
                for (int i = 0; i < 4; ++i)
                    args << (widths ? QString::number(v[i]) : w + QStringList{QStringLiteral("top"), QStringLiteral("right"), QStringLiteral("bottom"), QStringLiteral("left")}[i]);
                for (int i = 0; i < 4; ++i)
                    args << (widths ? r + QStringList{QStringLiteral("topLeft"), QStringLiteral("topRight"), QStringLiteral("bottomRight"), QStringLiteral("bottomLeft")}[i]
                                    : QString::number(v[i]));
                out << QStringLiteral("%1.userData.createGeometry(%2);").arg(m, args.join(QStringLiteral(", ")));
            }
            break;
        }
        default: break;
        }
        return srcIntend(out, 2);
    };
    for (qsizetype i = 0; i < expressions.size(); ++i)
        lines << QStringLiteral("\t%1 (%2 == %3) {").arg(i == 0 ? QStringLiteral("if") : QStringLiteral("else if"), state).arg(i)
              << apply(&expressions[i]->newValue) << QStringLiteral("\t}");
    lines << QStringLiteral("\telse {") << apply(nullptr) << QStringLiteral("\t}") << QStringLiteral("}");
    appendElementLogicBlockCodeToEvent(block, lines);
}
