#include "vrskin/vrskinelement.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skin.h"
#include "skin/skinelement.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementhotspot.h"
#include "skin/skinelementtext.h"
#include "skin/skinelementvideo.h"
#include "vrskin/vrskin.h"
#include "vrskin/vrskinelements.h"
#include "zqstringtools.h"

#include <cmath>

QString vrTransitionKeyword(VrTransitionProperty property)
{
    switch (property) {
    case VrTransitionPosX: return QStringLiteral("posx");
    case VrTransitionPosY: return QStringLiteral("posy");
    case VrTransitionAngle: return QStringLiteral("angle");
    case VrTransitionAlpha: return QStringLiteral("alpha");
    case VrTransitionScale: return QStringLiteral("scale");
    case VrTransitionBackgroundColor: return QStringLiteral("backgroundcolor");
    case VrTransitionBorderColor: return QStringLiteral("bordercolor");
    case VrTransitionBorderWidth: return QStringLiteral("borderwidth");
    case VrTransitionBorderRadius: return QStringLiteral("borderradius");
    case VrTransitionTextColor: return QStringLiteral("textcolor");
    case VrTransitionInnerBorderRadius: break;
    }
    return {};
}

VrSkinElement::VrSkinElement(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element)
    : JsSkinElement(scope, std::move(element))
{
}

VrSkinElement::~VrSkinElement() = default;

QString VrSkinElement::g6(double value)
{
    return QString::number(value, 'g', 6);
}

QString VrSkinElement::f2(double value)
{
    return QString::number(value, 'f', 2);
}

QString VrSkinElement::pxToVrStr(double px)
{
    return g6(pxToVr(px));
}

bool VrSkinElement::inVrSkin() const
{
    return scope && dynamic_cast<VrSkin*>(scope->owner);
}

int VrSkinElement::currentRenderOrder() const
{
    const auto* vr = scope ? dynamic_cast<VrSkin*>(scope->owner) : nullptr;
    return vr ? vr->currentRenderOrder : 0;
}

float VrSkinElement::currentStackDepth() const
{
    const auto* vr = scope ? dynamic_cast<VrSkin*>(scope->owner) : nullptr;
    return vr ? vr->currentStackDepth : 0.0f;
}

bool VrSkinElement::hasParentWithCursor(const QSharedPointer<SkinElement>& element, SkinElementCursor cursor)
{
    if (!element)
        return false;
    for (QSharedPointer<SkinElement> p = element->parent(); p; p = p->parent()) {
        if (p->cursor == cursor)
            return true;
    }
    return false;
}

QSizeF VrSkinElement::outerSize()
{
    if (!element)
        return {};
    return QSizeF(int(element->w() + float(element->borderWidthHorCombined())),
                  int(element->h() + float(element->borderWidthVertCombined())));
}

QRectF VrSkinElement::getVrRectangle()
{
    if (!element)
        return {};
    const float w = element->w();
    const float h = element->h();
    const int bH = element->borderWidthHorCombined();
    const int bV = element->borderWidthVertCombined();
    const QSharedPointer<SkinElement> parent = element->parent();
    const float pw = parent ? parent->w() : 0.0f;
    const float ph = parent ? parent->h() : 0.0f;
    const double dx = element->dxInPx();
    const double dy = element->dyInPx();
    const float outerW = w + float(bH);
    const float outerH = h + float(bV);
    double left = 0;
    switch (element->anchor % 3) {
    case 0: left = dx; break;
    case 1: left = double(pw) / 2 - double(outerW) / 2 + dx; break;
    case 2: left = double(pw - outerW) - dx; break;
    }
    double top = 0;
    switch (element->anchor / 3) {
    case 0: top = dy; break;
    case 1: top = double(ph) / 2 - double(outerH) / 2 + dy; break;
    case 2: top = double(ph - outerH) - dy; break;
    }
    const double x = left / 100.0 + (element->borderWidthLeft() + double(w) / 2 - double(pw) / 2) / 100.0;
    const double y = -top / 100.0 - (element->borderWidthTop() + double(h) / 2 - double(ph) / 2) / 100.0;
    const QSizeF size = outerSize();
    return QRectF(x, y, size.width() / 100.0, size.height() / 100.0);
}

QPointF VrSkinElement::getVrOffsetForScale()
{
    if (!element)
        return {};
    const float w = element->w();
    const float h = element->h();
    const double sx = double(w - w * element->scaleX) * 0.5 / 100.0;
    const double sy = double(h - h * element->scaleY) * 0.5 / 100.0;
    const int column = element->center % 3;
    const int row = element->center / 3;
    const double x = column == 0 ? -sx : (column == 2 ? sx : 0.0);
    const double y = row == 0 ? sy : (row == 2 ? -sy : 0.0);
    return {x, y};
}

QSharedPointer<JsSkinElement> VrSkinElement::factory(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element,
                                                     bool preview)
{
    return vrElementGenerator(scope, std::move(element), preview);
}

QStringList VrSkinElement::getInitCode()
{
    QStringList lines = getInitCreateCode();
    if (element)
        lines << QStringLiteral("el.userData.zqId=\"%1\";").arg(encodeJson(element->id));
    return lines;
}

QStringList VrSkinElement::getInitCreateCode()
{
    if (!element)
        return getBaseInitCreateCode({});
    const QRectF r = getVrRectangle();
    const float depth = currentStackDepth();
    const int z = element->zIndex;
    QStringList lines{QStringLiteral("el.userData.x = %1;").arg(g6(r.x())), QStringLiteral("el.userData.y = %1;").arg(g6(r.y()))};
    const double translate = z > 0 ? z / 50.0 + double(depth) : double(depth);
    lines << QStringLiteral("el.translateZ(%1);").arg(QString::number(translate, 'f', 3))
          << QStringLiteral("el.userData.zIndex = %1;").arg(z) << QStringLiteral("el.userData.zIndexCurrent = %1;").arg(z);
    if (z > 0)
        onLateInit(getZIndexTraverseChildrenCode(QStringLiteral("me._") + element->uid, z));
    lines << QStringLiteral("el.userData.z = %1;").arg(QString::number(double(depth), 'f', 3))
          << QStringLiteral("el.rotateZ(%1);").arg(QString::number(double(element->angle) * M_PI / -180.0, 'f', 2))
          << QStringLiteral("el.userData.angle = %1;").arg(QString::number(double(element->angle), 'f', 2))
          << QStringLiteral("el.userData.mouseOverTouchMode = %1;")
                 .arg(element->hasActionOfTypeInAncestors(ActionSourceClick) ? QStringLiteral("'clicky'")
                                                                               : QStringLiteral("'sticky'"));
    return getBaseInitCreateCode(lines);
}

QStringList VrSkinElement::getBaseInitCreateCode(const QStringList& given)
{
    const QString id = element ? element->id : QString();
    const QString m = QStringLiteral("me._") + (element ? element->uid : QString());
    const int order = currentRenderOrder();
    // The name carries the author's id into a string literal: escaped once.
    QStringList lines{QStringLiteral("el.name = '%1';").arg(encodeJson(id))};
    lines << given;
    const int anchor = element ? element->anchor : 0;
    lines << QStringLiteral("el.userData.hanchor = %1;").arg(anchor % 3)
          << QStringLiteral("el.userData.vanchor = %1;").arg(anchor / 3) << QStringLiteral("el.renderOrder = %1;").arg(order)
          << QStringLiteral("el.userData.renderOrder = %1;").arg(order);
    if (!ownOpacitySetter())
        lines << QStringLiteral("el.userData.setOpacityInternal = function(v) {")
              << QStringLiteral("\tif (%1.material) %1.material.opacity = v;").arg(m)
              << QStringLiteral("\t%1.visible = (v>0 && %1.userData.visible);").arg(m) << QStringLiteral("}");
    lines << QStringLiteral("el.userData.isVisible = function() {") << QStringLiteral("\tlet vis = %1.visible").arg(m)
          << QStringLiteral("\tlet parentEl = %1.parent;").arg(m) << QStringLiteral("\twhile (vis && parentEl) {")
          << QStringLiteral("\t\tif (!parentEl.visible) {") << QStringLiteral("\t\t\tvis = false;") << QStringLiteral("\t\t\tbreak;")
          << QStringLiteral("\t\t}") << QStringLiteral("\t\tparentEl = parentEl.parent;") << QStringLiteral("\t}")
          << QStringLiteral("\treturn vis;") << QStringLiteral("}");
    const QStringList propagate{
        QStringLiteral("\tif (%1.userData.setOpacityInternal) %1.userData.setOpacityInternal(v);").arg(m),
        QStringLiteral("\tfor (let i = 0; i < %1.children.length; i++) {").arg(m),
        QStringLiteral("\t\tlet child = %1.children[i];").arg(m), QStringLiteral("\t\tif (child.userData.setParentOpacity) {"),
        QStringLiteral("\t\t\tchild.userData.setParentOpacity(v);"), QStringLiteral("\t\t}"), QStringLiteral("\t};")};
    lines << QStringLiteral("el.userData.setOpacity = function(v) {") << QStringLiteral("\t%1.userData.opacity = v;").arg(m)
          << QStringLiteral("\tv = v * %1.userData.parentOpacity;").arg(m) << propagate << QStringLiteral("}");
    lines << QStringLiteral("el.userData.setParentOpacity = function(v) {")
          << QStringLiteral("\t%1.userData.parentOpacity = v;").arg(m) << QStringLiteral("\tv = v * %1.userData.opacity").arg(m)
          << propagate << QStringLiteral("}");
    const QString visible = element && element->visible ? QStringLiteral("true") : QStringLiteral("false");
    const QString permeable = element && element->permeable ? QStringLiteral("true") : QStringLiteral("false");
    lines << QStringLiteral("el.visible = %1;").arg(visible) << QStringLiteral("el.userData.permeable = %1;").arg(permeable)
          << QStringLiteral("el.userData.visible = %1;").arg(visible)
          << QStringLiteral("el.userData.opacity = %1;").arg(f2(element ? double(element->alpha) : 1.0))
          << QStringLiteral("el.userData.parentOpacity = 1.0;") << QStringLiteral("el.userData.transitions = [];")
          << m + QStringLiteral(" = el;");
    if (element
        && (element->cursor == ElementCursorPointer
            || (element->cursor == ElementCursorInherit && hasParentWithCursor(element, ElementCursorPointer)))) {
        onMouseEnter({QStringLiteral("player.setOverrideCursor('pointer');")});
        onMouseOut({QStringLiteral("player.setOverrideCursor('default');")});
    }
    return lines;
}

QStringList VrSkinElement::getEmptyElementInitCreateCode()
{
    const QString m = QStringLiteral("me._") + (element ? element->uid : QString());
    return {QStringLiteral("el = new THREE.Group();"), QStringLiteral("el.userData.setOpacityInternal = function(v) {"),
            QStringLiteral("\t%1.visible = (v>0 && %1.userData.visible);").arg(m), QStringLiteral("}"),
            QStringLiteral("el.userData.width = 0;"), QStringLiteral("el.userData.height = 0;")};
}

QStringList VrSkinElement::get3StatesOpacityInternalCode()
{
    const QString m = QStringLiteral("me._") + (element ? element->uid : QString());
    QStringList lines{QStringLiteral("el.userData.setOpacityInternal = function(v) {")};
    for (const char* material : {"materialNormal", "materialOver", "materialActive"})
        lines << QStringLiteral("\tif (%1.userData.%2) %1.userData.%2.opacity = v;").arg(m, QLatin1String(material));
    lines << QStringLiteral("\t%1.visible = (v>0 && %1.userData.visible);").arg(m) << QStringLiteral("}");
    return lines;
}

QStringList VrSkinElement::getZIndexTraverseChildrenCode(const QString& object, int zIndex)
{
    const bool raised = zIndex > 0;
    const QString depth = raised ? QStringLiteral("false") : QStringLiteral("true");
    const QString transparent = raised ? QStringLiteral("true")
                                       : QStringLiteral("obj.userData.hasOwnProperty('transparentIn3d') ? obj.userData.transparentIn3d : false");
    return {QStringLiteral("%1.traverse((obj)=>{").arg(object),
            QStringLiteral("\tlet level = skin.getDepthFrom(%1, obj);").arg(object),
            QStringLiteral("\tlet treePos = obj.parent ? obj.parent.children.indexOf(obj) : 0;"),
            QStringLiteral("\tif (%1 > 0) {").arg(zIndex),
            QStringLiteral("\t\tif (obj == %1) {").arg(object),
            QStringLiteral("\t\t\tobj.renderOrder = 10000 + 1000*%1").arg(zIndex),
            QStringLiteral("\t\t} else {"),
            QStringLiteral("\t\t\tlet parentOrder = obj.parent.renderOrder;"),
            QStringLiteral("\t\t\tlet isSkinElement = obj.userData.hasOwnProperty('zqId');"),
            QStringLiteral("\t\t\tobj.renderOrder = parentOrder + (isSkinElement ? (treePos * 100) : 0) + level;"),
            QStringLiteral("\t\t}"),
            QStringLiteral("\t} else {"),
            QStringLiteral("\t\tobj.renderOrder = %1.userData.renderOrder + level;").arg(object),
            QStringLiteral("\t}"),
            QStringLiteral("\tif (obj.material) {"),
            QStringLiteral("\t\tif (player.get3dModelType() != 2) {"),
            QStringLiteral("\t\t\tobj.material.depthTest = %1;").arg(depth),
            QStringLiteral("\t\t\tobj.material.depthWrite = %1;").arg(depth),
            QStringLiteral("\t\t} else {"),
            QStringLiteral("\t\t\tobj.material.transparent = %1;").arg(transparent),
            QStringLiteral("\t\t}"),
            QStringLiteral("\t}"),
            QStringLiteral("});"),
            QStringLiteral("player.repaint();")};
}

QString VrSkinElement::getThreeColor(const QColor& color)
{
    return QStringLiteral("player.getTHREESkinColor('%1')").arg(color.name(QColor::HexRgb).toLower());
}

QString VrSkinElement::getClassesArrayString(const QStringList& classes)
{
    if (classes.isEmpty())
        return {};
    QStringList quoted;
    // Class names come from the skin's text fields: escaped for the literal.
    for (const QString& name : classes)
        quoted << QLatin1Char('\'') + encodeJson(name) + QLatin1Char('\'');
    return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QStringList VrSkinElement::setElementVisibilityLines(const QString& target, bool visible)
{
    QStringList lines;
    if (visible)
        lines << QStringLiteral("%1.visible=((!%1.material && Number(%1.userData.opacity>0)) || (%1.material && "
                                "Number(%1.material.opacity)>0))?true:false;")
                     .arg(target);
    else
        lines << QStringLiteral("%1.visible=false;").arg(target);
    lines << QStringLiteral("player.repaint();")
          << QStringLiteral("%1.userData.visible=%2;").arg(target, visible ? QStringLiteral("true") : QStringLiteral("false"));
    return lines;
}

QStringList VrSkinElement::setElementAlphaLines(QSharedPointer<SkinElement> target, double alpha, QString expression)
{
    if (expression.isEmpty())
        expression = QStringLiteral("%1._%2")
                         .arg(scope && scope->kind == JavaScriptSkinBase::ClonerInstance ? QStringLiteral("skin") : QStringLiteral("me"),
                              target ? target->uid : QString());
    return alphaLines(expression, alpha);
}

QStringList VrSkinElement::alphaLines(const QString& target, double alpha)
{
    return {QStringLiteral("%1.userData.setOpacity(%2);").arg(target, jsNumber(alpha)),
            (alpha > 0 ? QStringLiteral("%1.visible=%1.userData.visible?true:false;") : QStringLiteral("%1.visible=false;")).arg(target)};
}

QStringList VrSkinElement::getIsActiveCode()
{
    if (!element)
        return {};
    QStringList lines{QStringLiteral("me._%1.userData.zqIsActive=function() {").arg(element->uid)};
    if (element->cloneParent || element.dynamicCast<SkinElementHotspot>()) {
        lines << QStringLiteral("\treturn player.getCurrentNode()==this.zqElementNodeId();");
    } else {
        const QSharedPointer<SkinElement> parent = element->parent();
        if (parent && parent->parent())
            lines << QStringLiteral("\tif ((this.parent) && (this.parent.zqIsActive)) {")
                  << QStringLiteral("\t\treturn this.parent.zqIsActive();") << QStringLiteral("\t}");
        lines << QStringLiteral("\treturn false;");
    }
    lines << QStringLiteral("}");
    return lines;
}

QStringList VrSkinElement::getNodeIdCode()
{
    if (!element)
        return {};
    QStringList lines{QStringLiteral("el.zqElementNodeId=function() {")};
    QString found;
    for (QSharedPointer<SkinElement> e = element; e; e = e->parent()) {
        if (e->elementType() == ElementTypeNodeimage) {
            found = QStringLiteral("\treturn me._%1.zqNodeId;").arg(e->uid);
            break;
        }
        if (e->elementType() == ElementTypeMark) {
            found = QStringLiteral("\treturn me._%1.userData.zqElementNodeId();").arg(e->uid);
            break;
        }
    }
    if (found.isEmpty())
        found = inCloneParent() || inHotspotTemplate() ? QStringLiteral("\treturn me.zqNodeId;")
                                                       : QStringLiteral("\treturn player.getCurrentNode();");
    lines << found << QStringLiteral("}");
    return lines;
}

QStringList VrSkinElement::getLateInitCode()
{
    return {};
}

QStringList VrSkinElement::getViewerInitCode()
{
    return {};
}

QStringList VrSkinElement::getLoadedCode()
{
    return {};
}

void VrSkinElement::getEvents()
{
    if (!element)
        return;
    const QString& uid = element->uid;
    if (element->id != QLatin1String("_open_skin") && element->id != QLatin1String("_close_skin"))
        onLateInit({QStringLiteral("me._%1.userData.setOpacity(%2);").arg(uid, f2(double(element->alpha)))});
    if (inVrSkin()) {
        const QStringList block{QStringLiteral("if (player.get3dModelType() == 2) {"),
                                QStringLiteral("\tme._%1.traverse((obj)=>{").arg(uid),
                                QStringLiteral("\t\tif (me._%1.material) {").arg(uid),
                                QStringLiteral("\t\t\tme._%1.material.transparent = (me._%1.userData.zIndexCurrent > 0);").arg(uid),
                                QStringLiteral("\t\t\t}"),
                                QStringLiteral("\t});"),
                                QStringLiteral("}")};
        onLateInit(block);
        onChangeNodeId(block);
    }
}

void VrSkinElement::getActivationEvents()
{
    if (!element)
        return;
    if (!element->hasActionOfType(ActionSourceActivate) && !element->hasActionOfType(ActionSourceDeactivate))
        return;
    const QString m = QStringLiteral("me._") + element->uid + QStringLiteral(".userData");
    onChangeNodeId({QStringLiteral("if (%1.zqLastIsActive!=%1.zqIsActive()) {").arg(m),
                    QStringLiteral("\t%1.zqLastIsActive=%1.zqIsActive();").arg(m),
                    QStringLiteral("\tif (%1.zqIsActive()) {").arg(m),
                    QStringLiteral("\t\tif (%1.zqActivate) %1.zqActivate();").arg(m),
                    QStringLiteral("\t} else {"),
                    QStringLiteral("\t\tif (%1.zqDeactivate) %1.zqDeactivate();").arg(m),
                    QStringLiteral("\t}"),
                    QStringLiteral("}")});
}
