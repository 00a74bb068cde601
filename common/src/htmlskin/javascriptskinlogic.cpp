// Conditions, logic blocks of variables, modifiers and visibility of heavy elements.
#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinhelpers.h"
#include "htmlskin/skintext.h"
#include "skin/skin.h"
#include "skin/skinelement.h"
#include "skin/skinelementexternal.h"
#include "skin/skinelementhotspot.h"
#include "skin/skinelementlogicblock.h"
#include "skin/skinelementlogiccondition.h"
#include "skin/skinelementlogicexpression.h"
#include "skin/skinelementmap.h"
#include "skin/skinelementmodifier.h"
#include "skin/skinelementpdf.h"
#include "skin/skinelementvideo.h"
#include "skin/skinvariable.h"
#include "zqconfigmaps.h"
#include "zqstringtools.h"

QString JavaScriptSkinBase::getTriggerString(QSharedPointer<SkinElement> element, SkinElementLogicTrigger trigger)
{
    switch (trigger) {
    case LogicTriggerMouseOver: case LogicTriggerMouseDown: case LogicTriggerMouseOverParent:
    case LogicTriggerMouseDownParent: case LogicTriggerActive: case LogicTriggerVisited: case LogicTriggerClonerCount:
        if (!element)
            return QStringLiteral("false");
        break;
    default:
        break;
    }
    QString x = element ? element->uid : QString();
    if (trigger == LogicTriggerMouseOverParent || trigger == LogicTriggerMouseDownParent) {
        const QSharedPointer<SkinElement> parent = element->parent();
        if (!parent)
            return QStringLiteral("false");
        x = parent->uid;
    }
    switch (trigger) {
    case LogicTriggerPlayerWidth: return QStringLiteral("player.getViewerSize(true).width");
    case LogicTriggerPlayerHeight: return QStringLiteral("player.getViewerSize(true).height");
    case LogicTriggerFullScreen: return QStringLiteral("player.getIsFullscreen()");
    case LogicTriggerMouseOver: case LogicTriggerMouseOverParent: return QStringLiteral("me.elementMouseOver['%1']").arg(x);
    case LogicTriggerMouseDown: case LogicTriggerMouseDownParent: return QStringLiteral("me.elementMouseDown['%1']").arg(x);
    case LogicTriggerPan: return QStringLiteral("player.getPanN()");
    case LogicTriggerTilt: return QStringLiteral("player.getTilt()");
    case LogicTriggerFoV: return QStringLiteral("player.getFov()");
    case LogicTriggerActive:
        return QStringLiteral("me._") + x + (userDataMembers ? QStringLiteral(".userData") : QString()) + QStringLiteral(".zqIsActive()");
    case LogicTriggerLoading: return QStringLiteral("player.getIsLoading()");
    case LogicTriggerLoadingTiles: return QStringLiteral("player.getIsTileLoading()");
    case LogicTriggerVisited: return QStringLiteral("player.nodeVisited(me._%1.zqElementNodeId())").arg(x);
    case LogicTriggerViewMode: return QStringLiteral("player.getViewMode()");
    case LogicTriggerViewState: case LogicTriggerState: return QStringLiteral("player.getViewState()");
    case LogicTriggerPolyMode: return QStringLiteral("player.getPolygonMode()");
    case LogicTriggerIsMobile: return QStringLiteral("player.getIsMobile()");
    case LogicTriggerAutoRotating: return QStringLiteral("player.getIsAutorotating()");
    case LogicTriggerProjection: return QStringLiteral("player.getProjection()");
    case LogicTriggerPlayerAspectRatio:
        return QStringLiteral("player.getViewerSize(true).width / player.getViewerSize(true).height");
    case LogicTriggerHost: return QStringLiteral("window.location.hostname");
    case LogicTriggerIsTour: return QStringLiteral("player.getIsTour()");
    case LogicTriggerGyroAvailable: return QStringLiteral("player.getGyroAvailable()");
    case LogicTriggerGyro: return QStringLiteral("player.getUseGyro()");
    case LogicTriggerOs: return QStringLiteral("player.getOS()");
    case LogicTriggerBrowser: return QStringLiteral("player.getBrowser()");
    case LogicTriggerNodeID: return QStringLiteral("player.getCurrentNode()");
    case LogicTriggerClonerCount: return QStringLiteral("skin._%1.zqNodeCount").arg(x);
    case LogicTriggerClonertag: return QStringLiteral("me.zqTag");
    case LogicTriggerClonerTitle: return QStringLiteral("me.zqTitle");
    case LogicTriggerClonerIndex: return QStringLiteral("me.zqIndex");
    case LogicTriggerVRAvailable: return QStringLiteral("player.hasVR()");
    case LogicTriggerVRActive: return QStringLiteral("player.isInVR()");
    case LogicTriggerHasTouch: return QStringLiteral("player.getHasTouch()");
    case LogicTriggerHotspotxpos: return QStringLiteral("me.hotspot.pxp");
    case LogicTriggerHotspotypos: return QStringLiteral("me.hotspot.pyp");
    case LogicTriggerHotspotmargin:
        return QStringLiteral("Math.min(Math.min(me.hotspot.pxp, 100 - me.hotspot.pxp), Math.min(me.hotspot.pyp, 100 - me.hotspot.pyp))");
    case LogicTriggerIshotspotcenter: return QStringLiteral("me.hotspot.closestToCenter");
    case LogicTriggerHasmap: return QStringLiteral("player.hasMap()");
    case LogicTriggerHasfloorplan: return QStringLiteral("player.hasFloorplan()");
    case LogicTriggerNodeOnFloorPlan: return QStringLiteral("player.getMapsContainingNode(player.getCurrentNode()).length > 0");
    case LogicTriggerLanguage: return QStringLiteral("player.getLanguage()");
    case LogicTriggerNodescount: return QStringLiteral("player.getNodesCount()");
    case LogicTriggerHasSounds: return QStringLiteral("player.getHasSounds()");
    case LogicTriggerClonerDescription: return QStringLiteral("me.zqDescription");
    case LogicTriggerBrowserTheme: return QStringLiteral("player.getBrowserTheme()");
    case LogicTriggerSoundsPermitted: return QStringLiteral("player.getSoundsPermitted()");
    case LogicTriggerNumpoinths: return QStringLiteral("player.getPointHotspotIds().length");
    case LogicTriggerNumtranslations: return QStringLiteral("player.getProjectTranslations().length");
    case LogicTriggerColumn: return QStringLiteral("player.getX()");
    case LogicTriggerRow: return QStringLiteral("player.getY()");
    case LogicTriggerNumcolumns: return QStringLiteral("player.getColumnsCount()");
    case LogicTriggerNumrows: return QStringLiteral("player.getRowsCount()");
    case LogicTriggerNumstates: return QStringLiteral("player.getStatesCount()");
    case LogicTriggerZoom: return QStringLiteral("player.getZoom()");
    case LogicTriggerHasZoom: return QStringLiteral("player.getHasZoom()");
    case LogicTriggerCanPanRight: return QStringLiteral("player.canPanRight()");
    case LogicTriggerCanPanLeft: return QStringLiteral("player.canPanLeft()");
    case LogicTriggerCanTiltUp: return QStringLiteral("player.canTiltUp()");
    case LogicTriggerCanTiltDown: return QStringLiteral("player.canTiltDown()");
    case LogicTriggerCanZoomIn: return QStringLiteral("player.canZoomIn()");
    case LogicTriggerCanZoomOut: return QStringLiteral("player.canZoomOut()");
    case LogicTrigger3dmodel: return QStringLiteral("player.is3dModel()");
    case LogicTrigger3DModelType: return QStringLiteral("player.get3dModelType()");
    case LogicTrigger3DCameraMode: return QStringLiteral("player.getCameraMode()");
    case LogicTriggerPlayerMuted: return QStringLiteral("player.getPlayerMuted()");
    default: return {};
    }
}

QString JavaScriptSkinBase::getStringComparisonString(SkinElementLogicComparison comparison, const QString& s,
                                                      const QString& v)
{
    switch (comparison) {
    case LogicComparisonEqual: return QStringLiteral("(%1 == %2)").arg(s, v);
    case LogicComparisonNotequal: return QStringLiteral("(%1 != %2)").arg(s, v);
    case LogicComparisonContain: return QStringLiteral("((%1 !== null) && (%1).indexOf(%2) != -1)").arg(s, v);
    case LogicComparisonNotcontain: return QStringLiteral("((%1 !== null) && (%1).indexOf(%2) == -1)").arg(s, v);
    case LogicComparisonEndwith: return QStringLiteral("((%1 !== null) && (%1).endsWith(%2))").arg(s, v);
    case LogicComparisonStartwith: return QStringLiteral("((%1 !== null) && (%1).startsWith(%2))").arg(s, v);
    case LogicComparisonRegexp: return QStringLiteral("((new RegExp(%1)).test(%2))").arg(v, s);
    default: return {};
    }
}

// Text comparisons; an order comparison on texts compares them in code-unit order,
// so that no condition turns into empty parentheses.
static QString textComparison(SkinElementLogicComparison comparison, const QString& subject, const QString& op,
                              const QString& value)
{
    const QString text = JavaScriptSkinBase::getStringComparisonString(comparison, subject, value);
    return text.isEmpty() ? QStringLiteral("(%1 %2 %3)").arg(subject, op, value) : text;
}

QString JavaScriptSkinBase::getIfConditionString(QSharedPointer<SkinElementLogicCondition> condition,
                                                 QSharedPointer<SkinElement> element, bool last)
{
    const QString o = logicComparisonString.value(condition->logicComparison);
    const QString t = getTriggerString(element, condition->logicTrigger);
    SkinText valueText(condition->compareValue);
    fullEvaluationString(&valueText, true);
    const QString v = valueText.evaluated;
    const QString r = condition->compareValue;
    const QString w = r.contains(QLatin1Char('$')) ? v : r;
    const auto comparison = condition->logicComparison;
    QString c;
    switch (condition->logicTrigger) {
    case LogicTriggerTags:
        if (comparison == LogicComparisonRegexp)
            c = QStringLiteral("(me.zqUserdata.tags.some(tag => RegExp(%1).test(tag)))").arg(v);
        else
            c = QStringLiteral("(me.zqUserdata.tags.indexOf(%1) %2 -1)")
                    .arg(v, comparison == LogicComparisonContain ? QStringLiteral("!=") : QStringLiteral("=="));
        break;
    case LogicTriggerVariable: {
        const QSharedPointer<Skin> skin = getSkin();
        SkinVariable* variable = skin ? skin->findVariable(condition->variableName) : nullptr;
        const QString n = encodeJson(condition->variableName);
        const QString h = getHotspotIdStringForState();
        // Values written raw must still be script: a value with placeholders goes in
        // evaluated, and text comparisons compare texts.
        const QString raw = r.isEmpty() ? QStringLiteral("''") : w;
        auto compare = [&](const QString& subject, const QString& number) {
            if (comparison >= LogicComparisonContain)
                return textComparison(comparison, subject, o, v);
            return QStringLiteral("(%1 %2 %3)").arg(subject, o, number);
        };
        if (!variable || variable->type == SkinVariableHotspot) {
            c = compare(QStringLiteral("player.getVariableValue('%1', %2)").arg(n, h), raw);
            break;
        }
        QString subject;
        if (variable->propertyType == SkinVariablePropertyHotspot)
            subject = QStringLiteral("player.getHotspotPropValue(player.getCurrentNode(), %1, '%2')").arg(h, n);
        else if (variable->propertyType == SkinVariablePropertyUserdata)
            subject = QStringLiteral("player.getNodeUserdataPropValue(me.zqUserdata.nodeid, '%1')").arg(n);
        else
            subject = QStringLiteral("player.getVariableValue('%1')").arg(n);
        if (variable->type == SkinVariableNumber)
            c = compare(subject, QStringLiteral("Number(") + v + QLatin1Char(')'));
        else if (variable->type == SkinVariableText)
            c = textComparison(comparison, subject, o, v);
        else
            c = compare(subject, raw);
        break;
    }
    case LogicTriggerHost: case LogicTriggerNodeID: case LogicTriggerClonertag: case LogicTriggerClonerTitle:
    case LogicTriggerLanguage: case LogicTriggerClonerDescription:
        c = textComparison(comparison, t, o, v);
        break;
    case LogicTriggerPlaceholder: {
        SkinText placeholder(condition->placeholderName);
        fullEvaluationString(&placeholder, false);
        if (numericPlaceholder(condition->placeholderName))
            c = QStringLiteral("(%1 %2 %3)").arg(placeholder.evaluated, o, w);
        else
            c = textComparison(comparison, placeholder.evaluated, o, v);
        break;
    }
    default:
        // A text comparison on a number subject compares the texts; the operator
        // word itself would not be script.
        if (comparison >= LogicComparisonContain)
            c = getStringComparisonString(comparison, QStringLiteral("String(") + t + QLatin1Char(')'), w);
        else
            c = QStringLiteral("(%1 %2 %3)").arg(t, o, w);
        break;
    }
    QString result = QStringLiteral("(") + c + QStringLiteral(")");
    if (!last)
        result += condition->logicOperator == LogicOperatorAnd ? QStringLiteral(" && ") : QStringLiteral(" || ");
    return result;
}

void JavaScriptSkinBase::appendIfStatement(QStringList& lines, QSharedPointer<SkinElementLogicExpression> expression,
                                           QSharedPointer<SkinElement> element, bool elseBranch)
{
    lines << (elseBranch ? QStringLiteral("else if (") : QStringLiteral("if ("));
    for (qsizetype i = 0; i < expression->conditions.size(); ++i)
        lines << QStringLiteral("\t") + getIfConditionString(expression->conditions[i], element, i == expression->conditions.size() - 1);
    lines << QStringLiteral(")");
}

QStringList JavaScriptSkinBase::getInitLogicStates(QSharedPointer<SkinElement> element)
{
    struct Row {
        SkinElementLogicProperty property;
        const char* name;
        bool additive;
    };
    static const Row rows[] = {
        {LogicPropertyPosition, "Position", true},       {LogicPropertySize, "Size", true},
        {LogicPropertyScaling, "Scaling", false},        {LogicPropertyAngle, "Angle", true},
        {LogicPropertyVisible, "Visible", false},        {LogicPropertyAlpha, "Alpha", false},
        {LogicPropertyBackgroundColor, "BackgroundColor", false}, {LogicPropertyBorderColor, "BorderColor", false},
        {LogicPropertyBorderWidth, "BorderWidth", false}, {LogicPropertyBorderRadius, "BorderRadius", false},
        {LogicPropertyText, "Text", false},              {LogicPropertyTextColor, "TextColor", false},
        {LogicPropertyClonerRepeat, "ClonerRepeat", false}, {LogicPropertyExternalURL, "ExternalUrl", false},
        {LogicPropertyPDFFile, "PdfFile", false},        {LogicPropertyTabIndex, "TabIndex", false},
        {LogicPropertyZIndex, "ZIndex", false},          {LogicPropertyCSSClasses, "CssClasses", true},
    };
    QStringList lines;
    for (const Row& row : rows) {
        const auto block = element->getLogicBlockForProperty(row.property);
        if (!block)
            continue;
        if (row.additive && block->additiveMode)
            lines << QStringLiteral("me._%1.zqConditionsTrue%2 = [];").arg(element->uid, QLatin1String(row.name));
        else
            lines << QStringLiteral("me._%1.zqCurrentLogicState%2 = -1;").arg(element->uid, QLatin1String(row.name));
    }
    return lines;
}

void JavaScriptSkinBase::addVariablesLogicBlockCode()
{
    const QSharedPointer<Skin> skin = getSkin();
    if (!skin)
        return;
    for (SkinVariable* variable : std::as_const(skin->variables)) {
        if (!variable->logicBlock)
            continue;
        const bool hotspotVariable = variable->propertyType == SkinVariablePropertyHotspot;
        if (hotspotVariable == (kind == HotspotTemplate))
            appendVariableLogicBlockCode(variable);
    }
}

void JavaScriptSkinBase::appendVariableLogicBlockCode(SkinVariable* variable)
{
    const auto block = variable->logicBlock;
    const QString n = variable->name;
    const QString obj = QStringLiteral("me") + jsMember(QStringLiteral("_variable_"), n);
    const QString quotedName = jsQuoted(n);
    const QString local = QString(n).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_$]")), QStringLiteral("_"));
    const QString h = getHotspotIdStringForState();
    const bool additive = block->additiveMode;
    const bool hotspotProperty = variable->propertyType == SkinVariablePropertyHotspot;
    // Values of number and boolean variables are expressions; text values are strings.
    auto textValue = [](const QString& v) { return jsQuoted(v); };
    QStringList lines;
    if (additive) {
        lines << QStringLiteral("var newConditionsTrue_%1 = [];").arg(local);
        if (variable->type == SkinVariableNumber)
            lines << QStringLiteral("var delta = 0;");
        else if (variable->type == SkinVariableText)
            lines << QStringLiteral("var delta = '';");
    } else {
        lines << QStringLiteral("var newLogicState_%1;").arg(local);
    }
    for (qsizetype i = 0; i < block->expressions.size(); ++i) {
        appendIfStatement(lines, block->expressions[i], {}, !additive && i > 0);
        lines << QStringLiteral("{");
        if (additive)
            lines << QStringLiteral("\tnewConditionsTrue_%1.push(%2);").arg(local).arg(i);
        else
            lines << QStringLiteral("\tnewLogicState_%1 = %2;").arg(local).arg(i);
        lines << QStringLiteral("}");
    }
    if (!additive)
        lines << QStringLiteral("else {") << QStringLiteral("\tnewLogicState_%1 = -1;").arg(local) << QStringLiteral("}");
    if (additive)
        lines << QStringLiteral("if (JSON.stringify(%1.zqConditionsTrue) != JSON.stringify(newConditionsTrue_%2)) {").arg(obj, local)
              << QStringLiteral("\t%1.zqConditionsTrue = newConditionsTrue_%2;").arg(obj, local);
    else
        lines << QStringLiteral("if (%1.zqCurrentLogicState != newLogicState_%2) {").arg(obj, local)
              << QStringLiteral("\t%1.zqCurrentLogicState = newLogicState_%2;").arg(obj, local);
    for (qsizetype i = 0; i < block->expressions.size(); ++i) {
        const QString e = block->expressions[i]->newValue;
        if (additive) {
            lines << QStringLiteral("\tif (%1.zqConditionsTrue.includes(%2)) {").arg(obj).arg(i);
            if (variable->type == SkinVariableText)
                lines << QStringLiteral("\t\tdelta += %1;").arg(textValue(e));
            else if (variable->type == SkinVariableNumber)
                lines << QStringLiteral("\t\tdelta += %1;").arg(e);
        } else {
            lines << QStringLiteral("\t%1 (%2.zqCurrentLogicState == %3) {")
                         .arg(i == 0 ? QStringLiteral("if") : QStringLiteral("else if"), obj)
                         .arg(i);
            if (hotspotProperty)
                lines << QStringLiteral("\t\tplayer.setHotspotPropValue(player.getCurrentNode(), %1, %2, %3);")
                             .arg(h, quotedName, textValue(e));
            else if (variable->type == SkinVariableNumber || variable->type == SkinVariableBoolean)
                lines << QStringLiteral("\t\tplayer.setVariableValue(%1, %2);").arg(quotedName, e);
            else if (variable->type == SkinVariableText)
                lines << QStringLiteral("\t\tplayer.setVariableValue(%1, %2);").arg(quotedName, textValue(e));
        }
        lines << QStringLiteral("\t}");
    }
    const QString init = variable->initValue;
    if (!additive) {
        lines << QStringLiteral("\telse {");
        if (hotspotProperty)
            lines << QStringLiteral("\t\tplayer.setHotspotPropValue(player.getCurrentNode(), %1, %2, player.getCustomPropertyDefaultValue(%2));")
                         .arg(h, quotedName);
        else if (variable->type == SkinVariableNumber || variable->type == SkinVariableBoolean)
            lines << QStringLiteral("\t\tplayer.setVariableValue(%1, %2);").arg(quotedName, init);
        else if (variable->type == SkinVariableText)
            lines << QStringLiteral("\t\tplayer.setVariableValue(%1, %2);").arg(quotedName, textValue(init));
        lines << QStringLiteral("\t}");
    } else if (hotspotProperty) {
        lines << QStringLiteral("\tplayer.setHotspotPropValue(player.getCurrentNode(), %1, %2, player.getCustomPropertyDefaultValue(%2) + delta);")
                     .arg(h, quotedName);
    } else if (variable->type == SkinVariableNumber) {
        lines << QStringLiteral("\tplayer.setVariableValue(%1, %2 + delta);").arg(quotedName, init);
    } else if (variable->type == SkinVariableText) {
        lines << QStringLiteral("\tplayer.setVariableValue(%1, %2 + delta);").arg(quotedName, textValue(init));
    }
    lines << QStringLiteral("}");
    appendVariableLogicBlockCodeToEvent(block, lines);
}

void JavaScriptSkinBase::appendVariableLogicBlockCodeToEvent(QSharedPointer<SkinElementLogicBlock> block,
                                                             const QStringList& code)
{
    if (!block || !block->variable)
        return;
    const QString obj = QStringLiteral("me") + jsMember(QStringLiteral("_variable_"), block->variable->name);
    QStringList lines{QStringLiteral("%1 = {};").arg(obj),
                      QStringLiteral("%1.zqCurrentLogicState = -%2;").arg(obj).arg(kind == HotspotTemplate ? 100 : 1),
                      QStringLiteral("%1.logicBlock = function() {").arg(obj)};
    lines << srcIntend(code, 1) << QStringLiteral("}");
    codeMap[JavaScriptSkin::onInitEv] += lines;
    const QMap<int, QString> events = owner ? owner->variableEvents : QMap<int, QString>();
    for (int event : block->getLogicBlockEventsList(events))
        codeMapAppendCode(event, {obj + QStringLiteral(".logicBlock();")});
}

void JavaScriptSkinBase::getModifier(QSharedPointer<SkinElement> element)
{
    static const char* const transforms[] = {nullptr,
                                             "rotate(' + (-1.0*%1) + 'deg)",
                                             "scale(' + %1 + ')",
                                             "scale(' + %1 + ',1.0)",
                                             "scale(1.0,' + %1 + ')",
                                             "translate(' + %1 + 'px,0px)",
                                             "translate(0px,' + %1 + 'px)"};
    static const char* const values[] = {nullptr,
                                         "%1 * player.getPanN() + %2",
                                         "%1 * player.getPanNorth() + %2",
                                         "Math.cos(%1*player.getPan()*Math.PI/180.0 + %2)",
                                         "%1 * player.getTilt() + %2",
                                         "Math.cos(%1*player.getTilt()*Math.PI/180.0 + %2)",
                                         "%1 * player.getFov() + %2",
                                         "Math.tan(player.getHFov()/2.0*Math.PI/180.0)*%1 + %2",
                                         "1.0/Math.tan(player.getHFov()/2.0*Math.PI/180.0)*%1 + %2",
                                         "%1 * player.mouse.x + %2",
                                         "%1 * player.mouse.y + %2",
                                         "%1 * player.getPercentLoaded() + %2",
                                         "%1 * player.getRoll() + %2"};
    QStringList modifierLines;
    for (const auto& modifier : std::as_const(element->modifiers)) {
        const int type = int(modifier->type);
        const int source = int(modifier->source);
        if (type < 1 || type > 6 || source < 1 || source > 12)
            continue;
        const QString value = QString::fromLatin1(values[source])
                                  .arg(jsNumber(double(modifier->factor)), jsNumber(double(modifier->offset)));
        const QString transform = QString::fromLatin1(transforms[type]).arg(QStringLiteral("(") + value + QStringLiteral(")"));
        modifierLines << QStringLiteral("hs+='") + transform + QStringLiteral(" ';");
    }
    if (modifierLines.isEmpty())
        return;
    const QString uid = element->uid;
    QStringList lines{QStringLiteral("var hs='';"), QStringLiteral("if (me._%1.zqParameter) {").arg(uid),
                      QStringLiteral("\ths+=parameterToTransform(me._%1.zqParameter) + ' ';").arg(uid), QStringLiteral("}")};
    lines << modifierLines << QStringLiteral("me._%1.style.transform=hs;").arg(uid);
    codeMap[JavaScriptSkin::onTimerEv] += lines;
}

QStringList JavaScriptSkinBase::initElementsVisibilityProperties(QSharedPointer<SkinElement> element, bool visible,
                                                                 bool conditional, QString expression)
{
    const auto external = element.dynamicCast<SkinElementExternal>();
    const auto video = element.dynamicCast<SkinElementVideo>();
    const auto map = element.dynamicCast<SkinElementMap>();
    const auto pdf = element.dynamicCast<SkinElementPdf>();
    if (!element || (!external && !video && !map && !pdf))
        return {};
    if (expression.isEmpty()) {
        QString object = QStringLiteral("me");
        if (kind == ClonerInstance)
            object = QStringLiteral("skin");
        else if (kind == HotspotTemplate) {
            object = element->findParentOfType<SkinElementHotspot>() ? QStringLiteral("me") : QStringLiteral("skin");
        }
        expression = object + QStringLiteral("._") + element->uid;
    }
    QStringList show, hide;
    if (external) {
        if (external->unloadOnHide) {
            show << QStringLiteral("%1.zqSubElement.src=%1.zqText;");
            hide << QStringLiteral("%1.zqSubElement.src='';");
        }
    } else if (video) {
        show << QStringLiteral("if (%1.zqVideoNotLoaded) {") << QStringLiteral("\t%1.zqInitMedia(%1.zqVideoSource);")
             << QStringLiteral("}");
        if (video->unloadOnHide)
            hide << QStringLiteral("%1.zqInitMedia('');");
    } else if (map) {
        show << QStringLiteral("if (%1.zqMapNotLoaded && %1.zqInitMap) {") << QStringLiteral("\t%1.zqInitMap(false);")
             << QStringLiteral("\t%1.zqInitMapMarkers(true);") << QStringLiteral("}");
        if (map->unloadOnHide)
            hide << QStringLiteral("if (%1.zqClearMap) %1.zqClearMap();");
    } else if (pdf) {
        show << QStringLiteral("if (%1.zqPdfNotLoaded) {") << QStringLiteral("\t%1.zqInitPdf(%1.zqPdfSource);")
             << QStringLiteral("}");
        if (pdf->unloadOnHide)
            hide << QStringLiteral("if (%1.zqInitPdf) %1.zqInitPdf();");
    }
    for (QString& line : show)
        line.replace(QLatin1String("%1"), expression);
    for (QString& line : hide)
        line.replace(QLatin1String("%1"), expression);
    if (conditional)
        return QStringList{QStringLiteral("if (%1.zqVisible) {").arg(expression)} + srcIntend(show, 1)
               + QStringList{QStringLiteral("} else {")} + srcIntend(hide, 1) + QStringList{QStringLiteral("}")};
    return visible ? show : hide;
}
