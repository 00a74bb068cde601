#include "jsskinelement.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinelementbutton.h"
#include "htmlskin/jsskinelementcloner.h"
#include "htmlskin/jsskinelementcode.h"
#include "htmlskin/jsskinelementexternal.h"
#include "htmlskin/jsskinelementhotspot.h"
#include "htmlskin/jsskinelementlottie.h"
#include "htmlskin/jsskinelementmap.h"
#include "htmlskin/jsskinelementmarker.h"
#include "htmlskin/jsskinelementnodeimage.h"
#include "htmlskin/jsskinelementresizable.h"
#include "htmlskin/jsskinelementpdf.h"
#include "htmlskin/jsskinelementseekbar.h"
#include "htmlskin/jsskinelementvideo.h"
#include "htmlskin/jsskinelementsvg.h"
#include "htmlskin/jsskinelementtext.h"
#include "htmlskin/jsskinelementtimer.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skin.h"
#include "skin/skinelement.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementabstractrectangle.h"
#include "skin/skinelementbutton.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementcode.h"
#include "skin/skinelementcontainer.h"
#include "skin/skinelementrectangle.h"
#include "skin/skinelementhotspot.h"
#include "skin/skinelementlogicblock.h"
#include "skin/skinelementlottie.h"
#include "skin/skinelementmarker.h"
#include "skin/skinelementnodeimage.h"
#include "skin/skinelementexternal.h"
#include "skin/skinelementscrollarea.h"
#include "skin/skinelementpdf.h"
#include "skin/skinelementseekbar.h"
#include "skin/skinelementvideo.h"
#include "skin/skinelementsvg.h"
#include "skin/skinelementtext.h"
#include "skin/skinelementtimer.h"
#include "htmlskin/skintext.h"
#include "zqstringtools.h"

#include <QKeySequence>

#include <cmath>

// The element itself or its nearest ancestor for which the test holds.
template<class Test>
static QSharedPointer<SkinElement> elementOrAncestor(const QSharedPointer<SkinElement>& element, Test test)
{
    for (QSharedPointer<SkinElement> e = element; e; e = e->parent()) {
        if (test(e))
            return e;
    }
    return {};
}

template<class T>
static bool isElementKind(const QSharedPointer<SkinElement>& e)
{
    return bool(e.dynamicCast<T>());
}

JsSkinElement::JsSkinElement(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element)
    : scope(scope), element(std::move(element))
{
}

JsSkinElement::~JsSkinElement() = default;

QSharedPointer<JsSkinElement> JsSkinElement::factory(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element,
                                                     bool preview)
{
    // Subclasses are tested before their bases.
    if (element.dynamicCast<SkinElementButton>())
        return QSharedPointer<JsSkinElementButton>::create(scope, element);
    if (element.dynamicCast<SkinElementNodeImage>())
        return QSharedPointer<JsSkinElementNodeImage>::create(scope, element, preview);
    if (element.dynamicCast<SkinElementImage>())
        return QSharedPointer<JsSkinElementImage>::create(scope, element);
    if (element.dynamicCast<SkinElementSvg>())
        return QSharedPointer<JsSkinElementSvg>::create(scope, element);
    if (element.dynamicCast<SkinElementLottie>())
        return QSharedPointer<JsSkinElementLottie>::create(scope, element);
    if (element.dynamicCast<SkinElementHotspot>())
        return QSharedPointer<JsSkinElementHotspot>::create(scope, element);
    if (element.dynamicCast<SkinElementMarker>())
        return QSharedPointer<JsSkinElementMarker>::create(scope, element);
    if (element.dynamicCast<SkinElementTimer>())
        return QSharedPointer<JsSkinElementTimer>::create(scope, element);
    if (element.dynamicCast<SkinElementCode>())
        return QSharedPointer<JsSkinElementCode>::create(scope, element);
    if (element.dynamicCast<SkinElementText>())
        return QSharedPointer<JsSkinElementText>::create(scope, element);
    if (element.dynamicCast<SkinElementExternal>())
        return QSharedPointer<JsSkinElementExternal>::create(scope, element);
    if (element.dynamicCast<SkinElementMap>()) return QSharedPointer<JsSkinElementMap>::create(scope, element);
    if (element.dynamicCast<SkinElementCloner>())
        return QSharedPointer<JsSkinElementCloner>::create(scope, element);
    if (element.dynamicCast<SkinElementScrollarea>())
        return QSharedPointer<JsSkinElementScrollarea>::create(scope, element);
    if (element.dynamicCast<SkinElementSeekbar>())
        return QSharedPointer<JsSkinElementSeekbar>::create(scope, element);
    if (element.dynamicCast<SkinElementVideo>())
        return QSharedPointer<JsSkinElementVideo>::create(scope, element, preview);
    if (element.dynamicCast<SkinElementPdf>())
        return QSharedPointer<JsSkinElementPdf>::create(scope, element, preview);
    if (element.dynamicCast<SkinElementRectangle>())
        return QSharedPointer<JsSkinElementRectangle>::create(scope, element);
    if (element.dynamicCast<SkinElementContainer>())
        return QSharedPointer<JsSkinElementContainer>::create(scope, element);
    if (element.dynamicCast<SkinElementResizable>())
        return QSharedPointer<JsSkinElementResizable>::create(scope, element);
    return QSharedPointer<JsSkinElement>::create(scope, element);
}

QString JsSkinElement::elementObject() const
{
    return QStringLiteral("me._") + (element ? element->uid : QString());
}

QString JsSkinElement::uid() const
{
    return element ? element->uid : QString();
}

QStringList JsSkinElement::getInitCreateCode()
{
    QStringList lines;
    if (!element)
        return lines;
    const QString object = elementObject();
    lines << QStringLiteral("el=%1=document.createElement('div');").arg(object);
    // A drag of an enclosing scroll area that ends over the element is no click.
    if (element->findParentOfType<SkinElementScrollarea>())
        lines << QStringLiteral("el.isDragging = function() {") << QStringLiteral("\tlet scrollerParent = %1;").arg(object)
              << QStringLiteral("\twhile ((scrollerParent = scrollerParent.parentNode) != null) {")
              << QStringLiteral("\t\tif (scrollerParent.hasOwnProperty('zqIsDragging') && scrollerParent.zqIsDragging == "
                                "true) return true;")
              << QStringLiteral("\t}") << QStringLiteral("\treturn false;") << QStringLiteral("}");
    const QList<QPair<QString, QString>> aria{{QStringLiteral("aria-label"), element->ariaLabel},
                                              {QStringLiteral("aria-description"), element->ariaDescription},
                                              {QStringLiteral("aria-details"), element->ariaDetails}};
    QStringList updates;
    for (const auto& [name, text] : aria) {
        if (text.isEmpty())
            continue;
        SkinText evaluated(text);
        if (scope)
            scope->fullEvaluationString(&evaluated, false);
        evaluated.cleanEvString();
        updates << QStringLiteral("\t%1.setAttribute('%2', %3);").arg(object, name, evaluated.evaluated);
    }
    if (!updates.isEmpty())
        lines << QStringLiteral("el.zqUpdateAria = function() {") << updates << QStringLiteral("}");
    return lines;
}

QStringList JsSkinElement::getInitCode()
{
    QStringList lines = getInitCreateCode();
    if (!element)
        return lines;
    const QString type = elementTypeMap.value(element->elementType());
    lines << QStringLiteral("el.zqId=\"%1\";").arg(encodeJson(element->id));
    if (element->anchor % 3 == 1)
        lines << QStringLiteral("el.zqDx=%1;").arg(jsNumber(element->dx()));
    if (element->anchor / 3 == 1)
        lines << QStringLiteral("el.zqDy=%1;").arg(jsNumber(element->dy()));
    QString def = getCssProperties().value(QStringLiteral("transform"));
    if (!def.isEmpty()) {
        if (def.endsWith(QLatin1Char(';')))
            def.chop(1);
        def += QLatin1Char(' ');
    }
    lines << QStringLiteral("el.zqParameter={ rx:0,ry:0,a:%1,sx:%2,sy:%3,def:'%4' };")
                 .arg(jsNumber(element->angle), jsNumber(element->scaleX), jsNumber(element->scaleY), def);
    lines << QStringLiteral("el.zqVisible=%1;").arg(element->visible ? QStringLiteral("true") : QStringLiteral("false"));
    lines << QStringLiteral("el.className=\"zqskin zqskin_%1 %2\";")
                 .arg(type, encodeJson(QString(element->cssClasses).replace(QLatin1Char(','), QLatin1Char(' ')).simplified()));
    lines << QStringLiteral("el.zqType='%1';").arg(type);
    lines << QStringLiteral("el.userData=el;");
    lines << getInitCssCode();
    return lines;
}

QString JsSkinElement::evaluatedCss(const QString& expression)
{
    if (!expression.contains(QLatin1Char('$')) || !scope)
        return encodeJson(expression);
    // Escaped before the placeholders become script, so only they stay code.
    SkinText text(encodeJson(expression));
    text.singleQuoted = true;
    scope->evaluationString(&text);
    return text.evaluated;
}

// Centres the element's outer box on its parent's centre, moved by the offset.
static QString centredPosition(const QString& size, int border, double offset, const QString& unit)
{
    return QStringLiteral("calc(50% - ((%1 + %2px) / 2) %3 %4%5)")
        .arg(size)
        .arg(border)
        .arg(offset < 0 ? QStringLiteral("-") : QStringLiteral("+"), jsNumber(std::abs(offset)), unit);
}

QString JsSkinElement::xPosCSSFormatted()
{
    if (!element)
        return {};
    if (element->useXPosCSS())
        return sanitizeCssCalcString(element->xPosCSS());
    if (element->anchor % 3 == 1)
        return centredPosition(getWidthCSSFormatted(), element->borderWidthHorCombined(), element->dx(),
                               element->xUnitStr());
    return jsNumber(element->dx()) + element->xUnitStr();
}

QString JsSkinElement::yPosCSSFormatted()
{
    if (!element)
        return {};
    if (element->useYPosCSS())
        return sanitizeCssCalcString(element->yPosCSS());
    if (element->anchor / 3 == 1)
        return centredPosition(getHeightCSSFormatted(), element->borderWidthVertCombined(), element->dy(),
                               element->yUnitStr());
    return jsNumber(element->dy()) + element->yUnitStr();
}

QString JsSkinElement::xPosCSSFormattedEvaluated() { return evaluatedCss(xPosCSSFormatted()); }
QString JsSkinElement::yPosCSSFormattedEvaluated() { return evaluatedCss(yPosCSSFormatted()); }

QString JsSkinElement::getWidthCSSFormatted()
{
    return element ? jsNumber(element->w()) + QStringLiteral("px") : QString();
}

QString JsSkinElement::getHeightCSSFormatted()
{
    return element ? jsNumber(element->h()) + QStringLiteral("px") : QString();
}

int JsSkinElement::getBorder() const
{
    return 0;
}

int JsSkinElement::getParentBorder() const
{
    const QSharedPointer<SkinElement> parent = element ? element->parent() : QSharedPointer<SkinElement>();
    const auto rectangle = parent.dynamicCast<SkinElementAbstractRectangle>();
    return rectangle ? rectangle->borderWidth() : 0;
}

QMap<QString, QString> JsSkinElement::getCssProperties()
{
    QMap<QString, QString> css;
    if (!element)
        return css;
    const bool noPosition = element->useXPosCSS() && element->useYPosCSS() && element->xPosCSS().isEmpty()
                            && element->yPosCSS().isEmpty();
    if (!noPosition) {
        css.insert(QStringLiteral("position"), QStringLiteral("absolute"));
        const QString x = xPosCSSFormattedEvaluated();
        if (!x.isEmpty())
            css.insert(element->anchor % 3 == 2 ? QStringLiteral("right") : QStringLiteral("left"), x);
        const QString y = yPosCSSFormattedEvaluated();
        if (!y.isEmpty())
            css.insert(element->anchor / 3 == 2 ? QStringLiteral("bottom") : QStringLiteral("top"), y);
    }
    const QString width = getWidthCSSFormatted();
    if (!width.isEmpty())
        css.insert(QStringLiteral("width"), encodeJson(width));
    const QString height = getHeightCSSFormatted();
    if (!height.isEmpty())
        css.insert(QStringLiteral("height"), encodeJson(height));
    if (element->alpha != 1.0f)
        css.insert(QStringLiteral("opacity"), jsNumber(element->alpha));
    css.insert(QStringLiteral("visibility"),
               element->visible && element->alpha > 0 ? QStringLiteral("inherit") : QStringLiteral("hidden"));
    if (element->cursor == ElementCursorPointer || element->handCursor)
        css.insert(QStringLiteral("cursor"), QStringLiteral("pointer"));
    else if (element->cursor == ElementCursorDefault || element->cursor == ElementCursorNone)
        css.insert(QStringLiteral("cursor"), QStringLiteral("default"));
    return css;
}

QStringList JsSkinElement::cssMapLines(const QMap<QString, QString>& properties)
{
    QStringList lines;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        QString value = it.value();
        if (value.startsWith(QLatin1Char('!')))
            value = QStringLiteral("' + ") + value.mid(1) + QStringLiteral(" + '");
        if (it.key().startsWith(QLatin1Char('@'))) {
            const QString name = it.key().mid(1);
            lines << QStringLiteral("hs+=cssPrefix + '%1 : %2;';").arg(name, value);
            lines << QStringLiteral("hs+='%1 : %2;';").arg(name, value);
        } else {
            lines << QStringLiteral("hs+='%1 : %2;';").arg(it.key(), value);
        }
    }
    return lines;
}

QStringList JsSkinElement::getInitCssCode()
{
    QStringList lines;
    if (!element)
        return lines;
    const QMap<QString, QString> css = getCssProperties();
    lines << QStringLiteral("hs ='';");
    if (element->zIndex != -10000)
        lines << QStringLiteral("hs+='z-index: %1;';").arg(element->zIndex);
    lines << cssMapLines(css);
    lines << (element->permeable ? QStringLiteral("hs+='pointer-events:none;';")
                                 : QStringLiteral("hs+='pointer-events:auto;';"));
    if (!element->cssStyles.isEmpty())
        lines << QStringLiteral("hs+='%1';").arg(
            encodeJson(element->cssStyles.simplified()).replace(QStringLiteral("\\'"), QStringLiteral("\\\"")));
    lines << QStringLiteral("el.setAttribute('style',hs);");
    const auto text = element.dynamicCast<SkinElementText>();
    const bool textScroller = text && text->scrollBar;
    if (!textScroller && (element->tabIndex != -1 || element->getLogicBlockForProperty(LogicPropertyTabIndex)))
        lines << QStringLiteral("el.setAttribute('tabindex', '%1');").arg(element->tabIndex);
    if (!element->ariaLabel.isEmpty() || !element->ariaDescription.isEmpty() || !element->ariaDetails.isEmpty())
        lines << QStringLiteral("el.zqUpdateAria();");
    if (element->ariaHidden)
        lines << QStringLiteral("el.setAttribute('aria-hidden', 'true');");
    if (!element->ariaRole.isEmpty())
        lines << QStringLiteral("el.setAttribute('role', '%1');").arg(encodeJson(element->ariaRole));
    if (element->keyCode != -1)
        lines << QStringLiteral("el.setAttribute('aria-keyshortcuts', '%1');")
                     .arg(encodeJson(QKeySequence(element->keyCode).toString(QKeySequence::PortableText)));
    static const int percent[3] = {0, 50, 100};
    const int center = qBound(0, element->center, 8);
    lines << QStringLiteral("el.style.transformOrigin='%1% %2%';").arg(percent[center % 3]).arg(percent[center / 3]);
    if (element->angle != 0.0f || element->scaleX != 1.0f || element->scaleY != 1.0f)
        lines << QStringLiteral("el.style.transform=parameterToTransform(el.zqParameter);");
    return lines;
}

QString JsSkinElement::innerCSS()
{
    return element ? encodeJson(element->cssStyleInner.simplified()) : QString();
}

QStringList JsSkinElement::encodeAsDataURL(const QString& name, const QByteArray& data, const QString& mime)
{
    const QString base64 = QString::fromLatin1(data.toBase64());
    QStringList pieces;
    for (qsizetype i = 0; i < base64.size(); i += 450)
        pieces << base64.mid(i, 450);
    if (pieces.isEmpty())
        pieces << QString();
    QStringList lines;
    lines << (name.isEmpty() ? QStringLiteral("'data:%1;base64,%2'").arg(mime, pieces.first())
                             : QStringLiteral("%1='data:%2;base64,%3'").arg(name, mime, pieces.first()));
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        lines.last() += QLatin1Char('+');
        lines << QStringLiteral("\t'%1'").arg(pieces.at(i));
    }
    if (!name.isEmpty())
        lines.last() += QLatin1Char(';');
    return lines;
}

bool JsSkinElement::inCloneParent() const
{
    return bool(elementOrAncestor(element, [](const QSharedPointer<SkinElement>& e) { return e->cloneParent; }));
}

bool JsSkinElement::inHotspotTemplate() const
{
    return bool(elementOrAncestor(element, isElementKind<SkinElementHotspot>));
}

bool JsSkinElement::inCloner() const
{
    return bool(elementOrAncestor(element, isElementKind<SkinElementCloner>));
}

int JsSkinElement::clonerSource() const
{
    const auto cloner = elementOrAncestor(element, isElementKind<SkinElementCloner>).dynamicCast<SkinElementCloner>();
    return cloner ? int(cloner->clonerSource) : 6;
}

QStringList JsSkinElement::getIsActiveCode()
{
    if (!element)
        return {};
    QStringList lines{QStringLiteral("me._%1.zqIsActive=function() {").arg(element->uid)};
    if (element->cloneParent || element.dynamicCast<SkinElementHotspot>()) {
        lines << QStringLiteral("\treturn player.getCurrentNode()==this.zqElementNodeId();");
    } else {
        // A nested element is active when its DOM parent says so.
        const QSharedPointer<SkinElement> parent = element->parent();
        if (parent && parent->parent())
            lines << QStringLiteral("\tif ((this.parentNode) && (this.parentNode.zqIsActive)) {")
                  << QStringLiteral("\t\treturn this.parentNode.zqIsActive();") << QStringLiteral("\t}");
        lines << QStringLiteral("\treturn false;");
    }
    lines << QStringLiteral("}");
    return lines;
}

QStringList JsSkinElement::getNodeIdCode()
{
    if (!element)
        return {};
    QStringList lines{QStringLiteral("el.zqElementNodeId=function() {")};
    // The nearest node image or marker tells the node.
    const auto holder = elementOrAncestor(element, [](const QSharedPointer<SkinElement>& e) {
        return e->elementType() == ElementTypeNodeimage || e->elementType() == ElementTypeMark;
    });
    if (holder && holder->elementType() == ElementTypeNodeimage)
        lines << QStringLiteral("\treturn me._%1.zqNodeId;").arg(holder->uid);
    else if (holder)
        lines << QStringLiteral("\treturn me._%1.zqElementNodeId();").arg(holder->uid);
    else if (!inCloneParent() && !inHotspotTemplate() && !element->findParentOfType<SkinElementCloner>())
        lines << QStringLiteral("\treturn player.getCurrentNode();");
    else
        lines << QStringLiteral("\treturn me.zqNodeId;");
    lines << QStringLiteral("}");
    return lines;
}

void JsSkinElement::getActivationEvents()
{
    if (!element || (!element->hasActionOfType(ActionSourceActivate) && !element->hasActionOfType(ActionSourceDeactivate)))
        return;
    const QString u = elementObject();
    onChangeNodeId({QStringLiteral("if (%1.zqLastIsActive!=%1.zqIsActive()) {").arg(u),
                    QStringLiteral("\t%1.zqLastIsActive=%1.zqIsActive();").arg(u), QStringLiteral("\tif (%1.zqIsActive()) {").arg(u),
                    QStringLiteral("\t\tif (%1.zqActivate) %1.zqActivate();").arg(u), QStringLiteral("\t} else {"),
                    QStringLiteral("\t\tif (%1.zqDeactivate) %1.zqDeactivate();").arg(u), QStringLiteral("\t}"),
                    QStringLiteral("}")});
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



bool JsSkinElement::generateImages(QSharedPointer<ZqProgress> progress)
{
    Q_UNUSED(progress);
    return true;
}

QStringList JsSkinElement::initElementsVisibilityProperties(bool visible, bool conditional, const QString& expression)
{
    return scope ? scope->initElementsVisibilityProperties(element, visible, conditional, expression) : QStringList();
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
void JsSkinElement::onClick(QString line) { onClick(QList<QString>{line}); }
void JsSkinElement::onMouseDown(QString line) { onMouseDown(QList<QString>{line}); }
void JsSkinElement::onMouseUp(QString line) { onMouseUp(QList<QString>{line}); }
void JsSkinElement::onMouseEnter(QString line) { onMouseEnter(QList<QString>{line}); }
void JsSkinElement::onMouseOut(QString line) { onMouseOut(QList<QString>{line}); }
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
