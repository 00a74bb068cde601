// Actions of skin elements as script: wiring to events and filters, global actions,
// targeted and media actions.
#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinelement.h"
#include "htmlskin/jsskinhelpers.h"
#include "htmlskin/skintext.h"
#include "skin/skin.h"
#include "skin/skinelement.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementlogicblock.h"
#include "skin/skinelementlogicexpression.h"
#include "skin/skinelementlottie.h"
#include "skin/skinelementscrollarea.h"
#include "skin/skinelementtimer.h"
#include "skin/skinelementvideo.h"
#include "skin/skinvariable.h"
#include "zqstringtools.h"

#include <QDebug>
#include <QRegularExpression>



QList<QString> JavaScriptSkinBase::filterActionCode(QSharedPointer<SkinElementAction> action, QList<QString> lines)
{
    if (action->filterExpressions.isEmpty())
        return lines;
    const QSharedPointer<SkinElement> owner = action->element.toStrongRef();
    QStringList result{QStringLiteral("if (")};
    for (qsizetype e = 0; e < action->filterExpressions.size(); ++e) {
        const auto& expression = action->filterExpressions[e];
        result << QStringLiteral("\t(");
        for (qsizetype c = 0; c < expression->conditions.size(); ++c)
            result << QStringLiteral("\t\t") + getIfConditionString(expression->conditions[c], owner,
                                                                    c == expression->conditions.size() - 1);
        result << QStringLiteral("\t)");
        if (e != action->filterExpressions.size() - 1)
            result << QStringLiteral("||");
    }
    result << QStringLiteral(") {") << srcIntend(lines, 1) << QStringLiteral("}");
    return result;
}

void JavaScriptSkinBase::getActions(QSharedPointer<SkinElement> element, QSharedPointer<SkinElement> scopeRoot)
{
    JsSkinElement* g = getJsElement(element);
    if (!g)
        return;
    const QString uid = element->uid;
    const QString a = elementAccessor(element);
    const bool templateRoot = kind == HotspotTemplate && element == scopeRoot;
    if (templateRoot)
        g->onMouseEnter({QStringLiteral("player.setActiveHotspot(me.hotspot);")});
    addScriptEvents(element);

    for (const QSharedPointer<SkinElementAction>& action : std::as_const(element->actions)) {
        QStringList lines = getGlobalAction(action);
        if (lines.isEmpty())
            lines = getTargetedAction(action, element, scopeRoot);
        lines = filterActionCode(action, lines);
        switch (action->actionSource) {
        case ActionSourceInit: g->onLateInit(lines); break;
        case ActionSourceViewerinit: g->onLoaded(lines); break;
        case ActionSourceClick: g->onClick(lines); break;
        case ActionSourceDoubleclick: g->onDoubleClick(lines); break;
        case ActionSourcePressed: g->onPressed(lines); break;
        case ActionSourceMouseDown: g->onMouseDown(lines); break;
        case ActionSourceMaouseup: g->onMouseUp(lines); break;
        case ActionSourceEnter: g->onMouseEnter(lines); break;
        case ActionSourceLeave: g->onMouseOut(lines); break;
        case ActionSourceOver: g->onMouseHover(lines); break;
        case ActionSourceLoaded: g->onImagesReady(lines); break;
        case ActionSourceReload: g->onBeforeNodeChange(lines); break;
        case ActionSourceLoadedlevels: g->onLoadedLevels(lines); break;
        case ActionSourceReloadlevels: g->onReloadLevels(lines); break;
        case ActionSourceEnterfullscreen: g->onEnterFullscreen(lines); break;
        case ActionSourceExitfullscreen: g->onExitFullscreen(lines); break;
        case ActionSourceActivate: g->onActivate(lines); break;
        case ActionSourceDeactivate: g->onDeactivate(lines); break;
        case ActionSourceVariableChanged: g->onVariableChanged(action->actionVariableName, lines); break;
        case ActionSourceNodeChanged: g->onChangeNodeId(lines); break;
        case ActionSourceMediaEnded: g->onMediaEnded(lines); break;
        case ActionSourcePlayerStateChanged: g->onPlayerStateChanged(lines); break;
        case ActionSourceEntervr: g->onEnterVr(lines); break;
        case ActionSourceExitvr: g->onExitVr(lines); break;
        case ActionSourcePlayerclick: g->onPlayerClick(lines); break;
        case ActionSourcePlayerdoubleclick: g->onPlayerDoubleClick(lines); break;
        case ActionSourcePlayerdown: g->onPlayerDown(lines); break;
        case ActionSourcePlayerup: g->onPlayerUp(lines); break;
        default: break;
        }
        if (element->keyCode != -1 && owner) {
            const int key = mapKeyCode.value(element->keyCode, element->keyCode);
            owner->keyTexts[key] = element->keyText;
            switch (action->actionSource) {
            case ActionSourceClick:
                owner->keyClickCode[key] << QStringLiteral("me._%1.onclick.call(me._%1);").arg(uid);
                break;
            case ActionSourceMouseDown:
                owner->keyDownCode[key] << QStringLiteral("me._%1.onmousedown.call(me._%1);").arg(uid);
                break;
            case ActionSourceMaouseup:
                owner->keyUpCode[key] << QStringLiteral("me._%1.onmouseup.call(me._%1);").arg(uid);
                break;
            case ActionSourcePressed:
                owner->keyPressedCode[key] += lines;
                break;
            default:
                break;
            }
        }
    }

    QStringList parentTriggered;
    bool downFlag = false, overFlag = false;
    for (const QSharedPointer<SkinElement>& child : std::as_const(element->children)) {
        if (child->hasLogicBlockWithTrigger(LogicTriggerMouseDownParent)) {
            parentTriggered << child->id;
            downFlag = true;
        }
        if (child->hasLogicBlockWithTrigger(LogicTriggerMouseOverParent)) {
            parentTriggered << child->id;
            overFlag = true;
        }
    }
    auto parentCalls = [&](SkinElementLogicTrigger trigger, const QList<void (JsSkinElement::*)(const QList<QString>&)>& to) {
        for (const QString& id : std::as_const(parentTriggered)) {
            const QSharedPointer<SkinElement> child = element->findElement(id, false);
            if (!child)
                continue;
            for (const auto& block : child->getLogicBlocksWithTrigger(trigger)) {
                const QString line = QStringLiteral("me._%1.logicBlock_%2();")
                                         .arg(child->uid, logicPropertyMap.value(block->logicProperty));
                for (auto appender : to)
                    (g->*appender)({line});
            }
        }
    };

    if (g->hasOnPressed() || downFlag || element->hasLogicBlockWithTrigger(LogicTriggerMouseDown)) {
        g->onMouseDown({QStringLiteral("me.elementMouseDown['%1']=true;").arg(uid)});
        g->onMouseUp({QStringLiteral("me.elementMouseDown['%1']=false;").arg(uid)});
        g->onMouseOut({QStringLiteral("me.elementMouseDown['%1']=false;").arg(uid)});
        if (downFlag)
            parentCalls(LogicTriggerMouseDownParent,
                        {&JsSkinElement::onMouseDown, &JsSkinElement::onMouseUp, &JsSkinElement::onMouseOut});
        if (g->hasOnPressed())
            g->onConditionTimer(QStringList{QStringLiteral("if (me.elementMouseDown['%1']) {").arg(uid)}
                                + srcIntend(g->codeMap.value(JavaScriptSkin::onPressedEv), 1)
                                + QStringList{QStringLiteral("}")});
    }
    if (g->hasOnEnter() || g->hasOnHover() || element->hasLogicBlockWithTrigger(LogicTriggerMouseOver) || overFlag) {
        g->onMouseEnter({QStringLiteral("me.elementMouseOver['%1']=true;").arg(uid)});
        g->onMouseOut({QStringLiteral("me.elementMouseOver['%1']=false;").arg(uid)});
        g->onLateInit({QStringLiteral("me.elementMouseOver['%1']=false;").arg(uid)});
        if (overFlag)
            parentCalls(LogicTriggerMouseOverParent, {&JsSkinElement::onMouseEnter, &JsSkinElement::onMouseOut});
        if (g->hasOnHover())
            g->onConditionTimer(QStringList{QStringLiteral("if (me.elementMouseOver['%1']) {").arg(uid)}
                                + srcIntend(g->codeMap.value(JavaScriptSkin::onMouseHoverEv), 1)
                                + QStringList{QStringLiteral("}")});
    }
    if (templateRoot) {
        const QString args = QStringLiteral("{'id': me.hotspot.id, 'url': me.hotspot.url}");
        g->onClick({QStringLiteral("player.triggerEvent('hsproxyclick', %1);").arg(args)});
        g->onDoubleClick({QStringLiteral("player.triggerEvent('hsproxydblclick', %1);").arg(args)});
        g->onMouseEnter({QStringLiteral("player.triggerEvent('hsproxyover', %1);").arg(args)});
        g->onMouseOut({QStringLiteral("player.triggerEvent('hsproxyout', %1);").arg(args),
                       QStringLiteral("player.setActiveHotspot(null);")});
    }
    g->addElementLogicBlockCode();

    QStringList handlers;
    static const QList<QPair<QString, QString>> heads{
        {JavaScriptSkin::onClickEv, QStringLiteral(".onclick=function (e) {")},
        {JavaScriptSkin::onDoubleClickEv, QStringLiteral(".ondblclick=function (e) {")},
        {JavaScriptSkin::onMouseEnterEv, QStringLiteral(".onmouseenter=function (e) {")},
        {JavaScriptSkin::onMouseDownEv, QStringLiteral(".onmousedown=function (e) {")},
        {JavaScriptSkin::onMouseUpEv, QStringLiteral(".onmouseup=function (e) {")},
        {JavaScriptSkin::onMouseMoveEv, QStringLiteral(".onmousemove=function (e) {")},
        {JavaScriptSkin::onTouchEndEv, QStringLiteral(".ontouchend=function (e) {")},
        {JavaScriptSkin::onMouseOutEv, QStringLiteral(".onmouseleave=function (e) {")},
        {JavaScriptSkin::onActivateEv, QStringLiteral(".zqActivate=function () {")},
        {JavaScriptSkin::onDeactivateEv, QStringLiteral(".zqDeactivate=function () {")},
        {JavaScriptSkin::onMediaEndedEv, QStringLiteral(".zqMediaEnded=function () {")},
    };
    for (const auto& [key, head] : heads) {
        const QStringList list = g->codeMap.value(key);
        if (list.isEmpty())
            continue;
        handlers << a + head;
        if (key == JavaScriptSkin::onClickEv && element->findParentOfType<SkinElementScrollarea>())
            handlers << QStringLiteral("\tif (") + a + QStringLiteral(".isDragging()) return;");
        handlers << srcIntend(list, 1) << QStringLiteral("}");
        if (key == JavaScriptSkin::onClickEv && userDataMembers && element->hasActionOfType(ActionSourceClick))
            handlers << a + QStringLiteral(".hasOwnClickAction = true;");
    }

    const QStringList resize = g->codeMap.value(JavaScriptSkin::onConditionResizeEv);
    const QStringList timer = g->codeMap.value(JavaScriptSkin::onConditionTimerEv);
    const QStringList nodeChange = g->codeMap.value(JavaScriptSkin::onConditionNodeChangeEv);
    if (!resize.isEmpty() || !timer.isEmpty() || !nodeChange.isEmpty())
        handlers << getInitLogicStates(element);
    const QString call = QStringLiteral("me._") + uid + (userDataMembers ? QStringLiteral(".userData") : QString());
    if (!resize.isEmpty()) {
        handlers << a + QStringLiteral(".zqUpdateConditionResize=function () {") << srcIntend(resize, 1)
                 << QStringLiteral("}");
        g->onUpdateSize({call + QStringLiteral(".zqUpdateConditionResize();")});
    }
    if (!timer.isEmpty()) {
        handlers << a + QStringLiteral(".zqUpdateConditionTimer=function () {") << srcIntend(timer, 1)
                 << QStringLiteral("}");
        g->onTimer({call + QStringLiteral(".zqUpdateConditionTimer();")});
    }
    if (!nodeChange.isEmpty()) {
        handlers << a + QStringLiteral(".zqUpdateConditionNodeChange=function () {") << srcIntend(nodeChange, 1)
                 << QStringLiteral("}");
        g->onChangeNodeId({call + QStringLiteral(".zqUpdateConditionNodeChange();")});
    }
    handlers << a + QStringLiteral(".zqUpdatePosition=function (useTransition) {")
             << srcIntend(g->codeMap.value(JavaScriptSkin::onUpdateSizeEv), 1) << QStringLiteral("}");

    if (!element->hotspotProxy.isEmpty()) {
        static const QList<QPair<QString, QPair<QString, QString>>> proxies{
            {JavaScriptSkin::onClickEv, {QStringLiteral("me._%1.onclick();"), JavaScriptSkin::onHotspotProxyClickEv}},
            {JavaScriptSkin::onDoubleClickEv,
             {QStringLiteral("me._%1.ondblclick();"), JavaScriptSkin::onHotspotProxyDoubleClickEv}},
            {JavaScriptSkin::onMouseEnterEv,
             {QStringLiteral("me._%1.onmouseenter();"), JavaScriptSkin::onHotspotProxyOverEv}},
            {JavaScriptSkin::onMouseOutEv, {QStringLiteral("me._%1.onmouseleave();"), JavaScriptSkin::onHotspotProxyOutEv}},
        };
        for (const auto& [list, target] : proxies) {
            if (!g->codeMap.value(list).isEmpty())
                codeMap[target.second] += addProxyClause(element->hotspotProxy, target.first.arg(uid));
        }
    }

    static const QStringList forwarded{
        QStringLiteral("_init"), QStringLiteral("_lateinit"), QStringLiteral("viewerinit"),
        QStringLiteral("configloaded"), QStringLiteral("beforechangenode"), QStringLiteral("changenode"),
        QStringLiteral("tilesready"), QStringLiteral("tilesrequested"), QStringLiteral("fullscreenenter"),
        QStringLiteral("fullscreenexit"), QStringLiteral("_timer"), QStringLiteral("playerstatechanged"),
        QStringLiteral("positionchanged"), QStringLiteral("imagesready"), QStringLiteral("changevisitednodes"),
        QStringLiteral("viewmodechanged"), QStringLiteral("projectionchanged"), QStringLiteral("polymodechanged"),
        QStringLiteral("autorotatechanged"), QStringLiteral("gyroavailable"), QStringLiteral("gyrochanged"),
        QStringLiteral("hastouch"), QStringLiteral("vrchanged"), QStringLiteral("entervr"), QStringLiteral("exitvr"),
        QStringLiteral("clonerchanged"), QStringLiteral("playerclick"), QStringLiteral("playerdblclick"),
        QStringLiteral("playerdown"), QStringLiteral("playerup"), QStringLiteral("hotspotsupdated"),
        QStringLiteral("activehotspotchanged"), QStringLiteral("soundspermittedchanged"),
        QStringLiteral("languagechanged"), QStringLiteral("3dcameramodechanged"), QStringLiteral("mutedchanged"),
        QStringLiteral("sizechanged"), QStringLiteral("timer"), QStringLiteral("nodechanged"), QStringLiteral("repaint"),
        QStringLiteral("viewstatechanged"), QStringLiteral("downloadprogress"), QStringLiteral("videostarted"),
        QStringLiteral("videopaused"), QStringLiteral("videoended")};
    for (auto it = g->codeMap.constBegin(); it != g->codeMap.constEnd(); ++it) {
        if (forwarded.contains(it.key()) || it.key().startsWith(JavaScriptSkin::onVariableChangedEv))
            codeMap[it.key()] += it.value();
    }

    if (const auto timerElement = element.dynamicCast<SkinElementTimer>()) {
        const QString ud = userDataMembers ? QStringLiteral(".userData") : QString();
        QStringList t2;
        if (timerElement->timerType == ElementTimerTypeInactiveplayer)
            t2 << QStringLiteral("me._%1%2.zqTimestamp=player.getLastActivity();").arg(uid, ud);
        if (g->hasActivateCode()) {
            t2 << QStringLiteral("if (me._%1%2.zqLastIsActive!=me._%1%2.zqIsActive()) {").arg(uid, ud)
               << QStringLiteral("\tme._%1%2.zqLastIsActive=me._%1%2.zqIsActive();").arg(uid, ud)
               << QStringLiteral("\tif (me._%1%2.zqLastIsActive) {").arg(uid, ud)
               << srcIntend(g->codeMap.value(JavaScriptSkin::onActivateEv), 2) << QStringLiteral("\t} else {")
               << srcIntend(g->codeMap.value(JavaScriptSkin::onDeactivateEv), 2) << QStringLiteral("\t}")
               << QStringLiteral("}");
        }
        codeMap[JavaScriptSkin::onTimerEv] += t2;
    }
    codeMap[JavaScriptSkin::onInitEv] += handlers;
}
