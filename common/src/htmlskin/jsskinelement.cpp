#include "jsskinelement.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinelementcloner.h"
#include "htmlskin/jsskinelementexternal.h"
#include "htmlskin/jsskinelementmap.h"
#include "htmlskin/jsskinelementtext.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skin.h"
#include "skin/skinelement.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementexternal.h"
#include "skin/skinelementscrollarea.h"
#include "skin/skinelementtext.h"
#include "zqstringtools.h"

JsSkinElement::JsSkinElement(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element)
    : scope(scope), element(std::move(element))
{
}

JsSkinElement::~JsSkinElement() = default;

QSharedPointer<JsSkinElement> JsSkinElement::factory(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element,
                                                     bool preview)
{
    Q_UNUSED(preview);
    // Subclasses are tested before their bases.
    if (element.dynamicCast<SkinElementText>())
        return QSharedPointer<JsSkinElementText>::create(scope, element);
    if (element.dynamicCast<SkinElementExternal>())
        return QSharedPointer<JsSkinElementExternal>::create(scope, element);
    if (element.dynamicCast<SkinElementMap>()) return QSharedPointer<JsSkinElementMap>::create(scope, element);
    if (element.dynamicCast<SkinElementCloner>())
        return QSharedPointer<JsSkinElementCloner>::create(scope, element);
    return QSharedPointer<JsSkinElement>::create(scope, element);
}

QString JsSkinElement::elementObject() const
{
    return QStringLiteral("me._") + (element ? element->uid : QString());
}

QStringList JsSkinElement::getInitCreateCode(const QString& kindName)
{
    QStringList lines;
    if (!element)
        return lines;
    const QRect r = scope ? scope->getElementRect(element) : QRect();
    lines << QStringLiteral("el=%1=document.createElement('div');").arg(elementObject());
    lines << QStringLiteral("el.zqId=\"%1\";").arg(encodeJson(element->id));
    lines << QStringLiteral("el.zqVisible=%1;").arg(element->visible ? QStringLiteral("true") : QStringLiteral("false"));
    lines << QStringLiteral("el.className=\"zqskin zqskin_%1 %2\";")
                 .arg(encodeJson(kindName), encodeJson(element->cssClassesList().join(QLatin1Char(' '))));
    QString style = QStringLiteral("position:absolute;left:%1px;top:%2px;width:%3px;height:%4px;")
                        .arg(r.left())
                        .arg(r.top())
                        .arg(r.width())
                        .arg(r.height());
    style += element->visible ? QStringLiteral("visibility:inherit;") : QStringLiteral("visibility:hidden;");
    if (element->alpha < 1.0f)
        style += QStringLiteral("opacity:%1;").arg(jsNumber(element->alpha));
    lines << QStringLiteral("el.setAttribute('style','%1');").arg(encodeJson(style));
    if (element->handCursor)
        lines << QStringLiteral("el.style.cursor='pointer';");
    return lines;
}

QStringList JsSkinElement::getInitCode()
{
    QStringList lines = getInitCreateCode(element ? elementTypeMap.value(element->elementType()) : QString());
    // Children of a scroll area are attached to its content.
    if (element.dynamicCast<SkinElementScrollarea>())
        lines << QStringLiteral("els=%1__content=document.createElement('div');").arg(elementObject())
              << QStringLiteral("el.appendChild(els);");
    return lines;
}

QStringList JsSkinElement::getIsActiveCode()
{
    if (!element)
        return {};
    QString test = QStringLiteral("false");
    // A cloner's own code stands in the enclosing scope, outside its instances.
    if (scope && scope->kind == JavaScriptSkinBase::ClonerInstance && element != scope->rootElement)
        test = QStringLiteral("me.__div.zqIsActive()");
    else if (scope && scope->kind == JavaScriptSkinBase::HotspotTemplate)
        test = QStringLiteral("(player.hotspot && me.hotspot) ? player.hotspot.id == me.hotspot.id : false");
    return {QStringLiteral("%1.zqIsActive=function() {").arg(elementObject()), QStringLiteral("\treturn %1;").arg(test),
            QStringLiteral("}")};
}

QStringList JsSkinElement::getNodeIdCode()
{
    if (!element)
        return {};
    return {QStringLiteral("%1.zqElementNodeId=function() {").arg(elementObject()),
            QStringLiteral("\treturn me.zqNodeId ? me.zqNodeId : player.getCurrentNode();"), QStringLiteral("}")};
}

QStringList JsSkinElement::getLateInitCode()
{
    return {};
}

QStringList JsSkinElement::getViewerInitCode()
{
    return {};
}

QStringList JsSkinElement::getLoadedCode()
{
    return {};
}

void JsSkinElement::getEvents() {}

void JsSkinElement::getActivationEvents() {}

void JsSkinElement::addElementLogicBlockCode() {}

bool JsSkinElement::generateImages(QSharedPointer<ZqProgress> progress)
{
    Q_UNUSED(progress);
    return true;
}

QStringList JsSkinElement::initElementsVisibilityProperties(bool visible, bool conditional, const QString& expression)
{
    return scope ? scope->initElementsVisibilityProperties(element, visible, conditional, expression) : QStringList();
}

QStringList JsSkinElement::visibilityActionCode(const QString& target, QSharedPointer<SkinElementAction> action)
{
    const QStringList show = QStringList{QStringLiteral("%1.style.visibility=(Number(%1.style.opacity)>0||!%1.style.opacity)?'inherit':'hidden';")
                                             .arg(target),
                                         QStringLiteral("%1.zqVisible=true;").arg(target)}
                             + initElementsVisibilityProperties(true, false, target);
    const QStringList hide = QStringList{QStringLiteral("%1.style.visibility='hidden';").arg(target),
                                         QStringLiteral("%1.zqVisible=false;").arg(target)}
                             + initElementsVisibilityProperties(false, false, target);
    switch (action->actionType) {
    case ActionTypeShow:
        return show;
    case ActionTypeHide:
        return hide;
    case ActionTypeTogglevisible:
        return QStringList{QStringLiteral("if (%1.zqVisible) {").arg(target)} + srcIntend(hide, 1)
               + QStringList{QStringLiteral("} else {")} + srcIntend(show, 1) + QStringList{QStringLiteral("}")};
    case ActionTypeSetalpha:
        return setElementAlpha(this, action->evaluatedNumber, target);
    default:
        return {};
    }
}

QStringList JsSkinElement::getTargetActionCode(QString scriptTarget, QSharedPointer<SkinElementAction> action,
                                               QStringList& extra)
{
    Q_UNUSED(extra);
    const QStringList lines = visibilityActionCode(scriptTarget, action);
    if (!lines.isEmpty())
        return lines;
    if (action->actionType == ActionTypeTriggerClick)
        return {QStringLiteral("if (%1.onclick) %1.onclick();").arg(scriptTarget)};
    return {QStringLiteral("// action %1 not implemented").arg(int(action->actionType))};
}

void JsSkinElement::append(const QString& key, const QList<QString>& lines)
{
    codeMap[key] += lines;
}

void JsSkinElement::codeMapAppendCode(int event, const QStringList& lines)
{
    QString key;
    if (event < 100)
        key = playerEventMap.value(PlayerEvent(event));
    else
        key = JavaScriptSkin::onVariableChangedEv
              + (scope && scope->owner ? scope->owner->variableEvents.value(event) : QString());
    append(key, lines);
}

void JsSkinElement::onInit(const QList<QString>& l) { append(JavaScriptSkin::onInitEv, l); }
void JsSkinElement::onLateInit(const QList<QString>& l) { append(JavaScriptSkin::onLateInitEv, l); }
void JsSkinElement::onLoaded(const QList<QString>& l) { append(JavaScriptSkin::onLoadedEv, l); }
void JsSkinElement::onClick(const QList<QString>& l) { append(JavaScriptSkin::onClickEv, l); }
void JsSkinElement::onDoubleClick(const QList<QString>& l) { append(JavaScriptSkin::onDoubleClickEv, l); }
void JsSkinElement::onPressed(const QList<QString>& l) { append(JavaScriptSkin::onPressedEv, l); }
void JsSkinElement::onMouseDown(const QList<QString>& l) { append(JavaScriptSkin::onMouseDownEv, l); }
void JsSkinElement::onMouseUp(const QList<QString>& l) { append(JavaScriptSkin::onMouseUpEv, l); }
void JsSkinElement::onMouseEnter(const QList<QString>& l) { append(JavaScriptSkin::onMouseEnterEv, l); }
void JsSkinElement::onMouseOut(const QList<QString>& l) { append(JavaScriptSkin::onMouseOutEv, l); }
void JsSkinElement::onMouseHover(const QList<QString>& l) { append(JavaScriptSkin::onMouseHoverEv, l); }
void JsSkinElement::onImagesReady(const QList<QString>& l) { append(JavaScriptSkin::onImagesReadyEv, l); }
void JsSkinElement::onBeforeNodeChange(const QList<QString>& l) { append(JavaScriptSkin::onBeforeNodeChangeEv, l); }
void JsSkinElement::onLoadedLevels(const QList<QString>& l) { append(JavaScriptSkin::onLoadedLevelsEv, l); }
void JsSkinElement::onReloadLevels(const QList<QString>& l) { append(JavaScriptSkin::onReloadLevelsEv, l); }
void JsSkinElement::onEnterFullscreen(const QList<QString>& l) { append(JavaScriptSkin::onEnterFullscreenEv, l); }
void JsSkinElement::onExitFullscreen(const QList<QString>& l) { append(JavaScriptSkin::onExitFullscreenEv, l); }
void JsSkinElement::onActivate(const QList<QString>& l) { append(JavaScriptSkin::onActivateEv, l); }
void JsSkinElement::onDeactivate(const QList<QString>& l) { append(JavaScriptSkin::onDeactivateEv, l); }
void JsSkinElement::onChangeNodeId(const QList<QString>& l) { append(JavaScriptSkin::onChangeNodeIdEv, l); }
void JsSkinElement::onMediaEnded(const QList<QString>& l) { append(JavaScriptSkin::onMediaEndedEv, l); }
void JsSkinElement::onPlayerStateChanged(const QList<QString>& l) { append(JavaScriptSkin::onPlayerStateChangedEv, l); }
void JsSkinElement::onEnterVr(const QList<QString>& l) { append(JavaScriptSkin::onVrEnterEv, l); }
void JsSkinElement::onExitVr(const QList<QString>& l) { append(JavaScriptSkin::onVrExitEv, l); }
void JsSkinElement::onPlayerClick(const QList<QString>& l) { append(JavaScriptSkin::onPlayerClickEv, l); }
void JsSkinElement::onPlayerDoubleClick(const QList<QString>& l) { append(JavaScriptSkin::onPlayerDoubleClickEv, l); }
void JsSkinElement::onPlayerDown(const QList<QString>& l) { append(JavaScriptSkin::onPlayerDownEv, l); }
void JsSkinElement::onPlayerUp(const QList<QString>& l) { append(JavaScriptSkin::onPlayerUpEv, l); }
void JsSkinElement::onConditionTimer(const QList<QString>& l) { append(JavaScriptSkin::onConditionTimerEv, l); }
void JsSkinElement::onUpdateSize(const QList<QString>& l) { append(JavaScriptSkin::onUpdateSizeEv, l); }
void JsSkinElement::onTimer(const QList<QString>& l) { append(JavaScriptSkin::onTimerEv, l); }

void JsSkinElement::onVariableChanged(const QString& name, const QList<QString>& lines)
{
    append(JavaScriptSkin::onVariableChangedEv + name, lines);
}

bool JsSkinElement::hasOnPressed() { return !codeMap[JavaScriptSkin::onPressedEv].isEmpty(); }
bool JsSkinElement::hasOnEnter() { return !codeMap[JavaScriptSkin::onMouseEnterEv].isEmpty(); }
bool JsSkinElement::hasOnHover() { return !codeMap[JavaScriptSkin::onMouseHoverEv].isEmpty(); }

bool JsSkinElement::hasActivateCode()
{
    return !codeMap[JavaScriptSkin::onActivateEv].isEmpty() || !codeMap[JavaScriptSkin::onDeactivateEv].isEmpty();
}
