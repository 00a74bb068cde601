#include "vrskin/vrskinbase.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skin.h"
#include "skin/skinelement.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementhotspot.h"
#include "skin/skinelementmodifier.h"
#include "vrskin/vrskin.h"
#include "vrskin/vrskinelement.h"
#include "zqstringtools.h"

VrSkinBase::VrSkinBase(JavaScriptSkin* owner) : JavaScriptSkinBase(owner)
{
    userDataMembers = true;
}

VrSkinBase::~VrSkinBase() = default;

void VrSkinBase::attachTo(JavaScriptSkinBase* parent, SkinElement* element)
{
    if (const auto skin = getSkin())
        rootElement = skin->getSkinElementSPtr(element);
    parentScope = parent;
    parent->childScopes << this;
}

VrSkinElement* VrSkinBase::getVrElement(QSharedPointer<SkinElement> element)
{
    return dynamic_cast<VrSkinElement*>(getJsElement(element));
}

QStringList VrSkinBase::setElementVisibilityLines(const QString& target, bool visible) const
{
    QStringList lines = VrSkinElement::setElementVisibilityLines(target, visible);
    lines.removeAll(QStringLiteral("player.repaint();"));
    return lines;
}

QStringList VrSkinBase::setElementAlphaLines(QSharedPointer<SkinElement> element, double alpha, QString target) const
{
    if (target.isEmpty())
        target = QStringLiteral("%1._%2").arg(kind == ClonerInstance ? QStringLiteral("skin") : QStringLiteral("me"), element->uid);
    return VrSkinElement::alphaLines(target, alpha);
}

QStringList VrSkinBase::getCode()
{
    const QSharedPointer<Skin> skin = getSkin();
    if (!skin || !skin->rootElement)
        return {};
    kind = MainSkin;
    getJavaScript(skin->rootElement, skin->rootElement, true, 1);
    addVariablesLogicBlockCode();
    QStringList lines = srcIntend(codeMap.value(JavaScriptSkin::onInitEv), 1) + srcIntend(codeMap.value(JavaScriptSkin::onLateInitEv), 1);
    for (auto it = codeMap.constBegin(); it != codeMap.constEnd(); ++it) {
        if (it.key().startsWith(QLatin1Char('_')) || it.value().isEmpty())
            continue;
        // Variable keys carry the author's variable name: a member access and a literal, escaped.
        const QString callback = QStringLiteral("me") + jsMember(QStringLiteral("event"), it.key() + QStringLiteral("Callback"));
        lines << QStringLiteral("\t%1 = function() {").arg(callback) << srcIntend(it.value(), 2) << QStringLiteral("\t};")
              << QStringLiteral("\tplayer.addListener('%1', %2);").arg(encodeJson(it.key()), callback);
    }
    return lines;
}

void VrSkinBase::getJavaScript(QSharedPointer<SkinElement> element, QSharedPointer<SkinElement> top, bool isTop, int order)
{
    if (!getVrElement(element))
        return;
    if (!isTop) {
        getElementSetup(element);
        getActions(element, top);
        getModifier(element);
    }
    if (element.dynamicCast<SkinElementCloner>() && !(kind == ClonerInstance && element == top))
        return;
    auto* vr = dynamic_cast<VrSkin*>(owner);
    const double factor = vr ? 0.01 : 0.03;
    const double offset = getSkin() ? getSkin()->stackingOffset : 1.0;
    for (const QSharedPointer<SkinElement>& child : std::as_const(element->children)) {
        if (vr) {
            vr->currentRenderOrder = order;
            vr->currentStackDepth = float(double(order) * (offset * factor));
        }
        if (child->ignoreOnOutput() || child.dynamicCast<SkinElementHotspot>() || child->cloneParent)
            continue;
        ++order;
        getJavaScript(child, top, false, order);
        QString line;
        if (element == top) {
            if (kind == ClonerInstance)
                line = QStringLiteral("me.__obj.add(me._%1);").arg(child->uid);
            else if (kind == HotspotTemplate || kind == CloneParent)
                line = QStringLiteral("me._%1.add(me._%2);").arg(element->uid, child->uid);
            else if (child->id == QLatin1String("_open_skin"))
                line = QStringLiteral("me.player.setVRShowSkinButton(me._%1);").arg(child->uid);
            else if (child->id == QLatin1String("_close_skin"))
                line = QStringLiteral("me.player.setVRHideSkinButton(me._%1);").arg(child->uid);
            else
                line = QStringLiteral("me.skinGroup.add(me._%1);").arg(child->uid);
        } else {
            line = QStringLiteral("me._%1.add(me._%2);").arg(element->uid, child->uid);
        }
        codeMap[JavaScriptSkin::onInitEv] << line;
    }
}

void VrSkinBase::getModifier(QSharedPointer<SkinElement> element)
{
    QStringList lines;
    const QString uid = element->uid;
    for (const auto& modifier : std::as_const(element->modifiers)) {
        if (!modifier)
            continue;
        static const QMap<int, QString> sources{
            {ModifierSourcePan, QStringLiteral("(%1 * player.getPanN() + %2)")},
            {ModifierSourcePannorth, QStringLiteral("(%1 * player.getPanNorth() + %2)")},
            {ModifierSourceCospan, QStringLiteral("(Math.cos(%1*player.getPan()*Math.PI/180.0 + %2))")},
            {ModifierSourceTilt, QStringLiteral("(%1 * player.getTilt() + %2)")},
            {ModifierSourceCostilt, QStringLiteral("(Math.cos(%1*player.getTilt()*Math.PI/180.0 + %2))")},
            {ModifierSourceFov, QStringLiteral("(%1 * player.getFov() + %2)")},
            {ModifierSourceTanfov, QStringLiteral("(Math.tan(player.getHFov()/2.0*Math.PI/180.0)*%1 + %2)")},
            {ModifierSourceInvtanfov, QStringLiteral("(1.0/Math.tan(player.getHFov()/2.0*Math.PI/180.0)*%1 + %2)")},
            {ModifierSourceLoading, QStringLiteral("(%1 * player.getPercentLoaded() + %2)")},
            {ModifierSourceRoll, QStringLiteral("(%1 * player.getRoll() + %2)")}};
        static const QMap<int, QString> types{
            {ModifierTypeRotate, QStringLiteral("me._%1.rotation.z = THREE.MathUtils.degToRad(%2);")},
            {ModifierTypeScale, QStringLiteral("me._%1.scale.set(%2, %2, 1.0);")},
            {ModifierTypeScalex, QStringLiteral("me._%1.scale.set(%2, 1.0, 1.0);")},
            {ModifierTypeScaley, QStringLiteral("me._%1.scale.set(1.0, %2, 1.0);")},
            {ModifierTypeMovex, QStringLiteral("me._%1.position.x = me._%1.userData.x + me._%1.userData.curScaleOffX + (%2 / 100.0)")},
            {ModifierTypeMovey, QStringLiteral("me._%1.position.y = me._%1.userData.y + me._%1.userData.curScaleOffY + (%2 / 100.0)")}};
        const QString source = sources.value(int(modifier->source));
        const QString type = types.value(int(modifier->type));
        if (source.isEmpty() || type.isEmpty())
            continue;
        const QString value = source.arg(jsNumber(double(modifier->factor)), jsNumber(double(modifier->offset)));
        lines << QString(type).replace(QStringLiteral("%1"), uid).replace(QStringLiteral("%2"), value);
        if (modifier->type >= ModifierTypeScale && modifier->type <= ModifierTypeScaley) {
            const QString m = QStringLiteral("me._") + uid;
            lines << VrSkinElement::getScaleFollowUpCode(element, m);
        }
    }
    if (!lines.isEmpty())
        codeMap[JavaScriptSkin::onTimerEv] += lines;
}

QStringList VrSkinBase::classBody(bool inlineChangeNode)
{
    QStringList body = codeMap.value(JavaScriptSkin::onInitEv) + codeMap.value(JavaScriptSkin::onLateInitEv);
    if (inlineChangeNode)
        body << codeMap.value(JavaScriptSkin::onChangeNodeIdEv);
    for (auto it = codeMap.constBegin(); it != codeMap.constEnd(); ++it) {
        if (it.key().startsWith(QLatin1Char('_')) || it.value().isEmpty())
            continue;
        body << QStringLiteral("\tme") + jsMember(QStringLiteral("zqEvent_"), it.key()) + QStringLiteral("=function() {")
             << srcIntend(it.value(), 2) << QStringLiteral("\t};");
    }
    return body;
}

VrSkinHotspot::VrSkinHotspot(JavaScriptSkinBase* parent, SkinElementHotspot* hotspot) : VrSkinBase(parent->owner), hotspot(hotspot)
{
    attachTo(parent, hotspot);
}

VrSkinHotspot::~VrSkinHotspot() = default;

QStringList VrSkinHotspot::getCode()
{
    if (!rootElement || !owner)
        return {};
    kind = HotspotTemplate;
    getJavaScript(rootElement, rootElement, false, 1);
    addVariablesLogicBlockCode();
    const QString uid = rootElement->uid;
    QStringList lines{QStringLiteral("function %1_%2__3d(parentScope,hotspot) {").arg(owner->hotspotClassPrefix, uid),
                      QStringLiteral("\tvar me=this;"), QStringLiteral("\tvar flag=false;"), QStringLiteral("\tvar hs='';"),
                      QStringLiteral("\tme.parentScope=parentScope;"), QStringLiteral("\tme.hotspot=hotspot;"),
                      QStringLiteral("\tvar nodeId=String(hotspot.url);"),
                      QStringLiteral("\tnodeId=(nodeId.charAt(0)=='{')?nodeId.substr(1, nodeId.length - 2):''; // }"),
                      QStringLiteral("\tme.zqUserdata=skin.player.getNodeUserdata(nodeId);"), QStringLiteral("\tme.zqUserdata.nodeId=nodeId;"),
                      QStringLiteral("\tme.zqNodeId=nodeId;"), QStringLiteral("\tme.elementMouseDown={};"),
                      QStringLiteral("\tme.elementMouseOver={};"), QStringLiteral("\tme.findElements=function(id,regex) {"),
                      QStringLiteral("\t\treturn skin.findElements(id,regex);"), QStringLiteral("\t}")};
    lines << srcIntend(classBody(false), 1) << QStringLiteral("\t\tme.__obj = me._%1;").arg(uid);
    if (hotspot && hotspot->distort)
        lines << QStringLiteral("me.__obj.userData.zqUse3d=true;")
              << QStringLiteral("me.__obj.userData.zq3dDistance=%1;").arg(QString::number(double(hotspot->distortDistance), 'g', 6));
    lines << QStringLiteral("\t\tme.__obj.userData.hotspot = hotspot;") << QStringLiteral("\t\tme.__obj.userData.fromSkin = true;")
          << QStringLiteral("};");
    return lines;
}

VrSkinCloneElement::VrSkinCloneElement(JavaScriptSkinBase* parent, SkinElementCloner* cloner) : VrSkinBase(parent->owner), cloner(cloner)
{
    attachTo(parent, cloner);
}

VrSkinCloneElement::~VrSkinCloneElement() = default;

QStringList VrSkinCloneElement::getCode()
{
    if (!getSkin() || !rootElement || !cloner)
        return {};
    kind = ClonerInstance;
    const QString uid = rootElement->uid;
    // Every source but the nodes hands its instances a row in the table's form.
    const bool table = cloner->clonerSource != ElementClonerSourceNodes;
    QStringList body{QStringLiteral("\tme.__obj = new THREE.Group;"),
                     QStringLiteral("\tme.__obj.name = '%1_subElement';").arg(encodeJson(cloner->id)),
                     QStringLiteral("\tme.__obj.position.x = parameter.left;"), QStringLiteral("\tme.__obj.position.y = parameter.top;"),
                     QStringLiteral("\tme.__obj.userData.zqIsActive = function() {")};
    if (table)
        body << QStringLiteral("\t\tvar tags = player.userdata.tags;") << QStringLiteral("\t\tif (tags.indexOf(me.zqTag) == -1) return false;")
             << QStringLiteral("\t\tfor(var i=0;i<me.zqParent.userData.zqCurrentFilter.length;i++) {")
             << QStringLiteral("\t\t\tif (tags.indexOf(me.zqParent.userData.zqCurrentFilter[i])==-1) return false;")
             << QStringLiteral("\t\t}") << QStringLiteral("\t\treturn true;");
    else
        body << QStringLiteral("\t\treturn player.getCurrentNode()==me.zqNodeId;");
    body << QStringLiteral("\t}") << QStringLiteral("\tme.__obj.userData.zqElementNodeId=function() {")
         << QStringLiteral("\t\treturn me.zqNodeId;") << QStringLiteral("\t}");
    getJavaScript(rootElement, rootElement, true, 1);
    addVariablesLogicBlockCode();
    body << classBody(false);
    for (auto it = codeMap.constBegin(); it != codeMap.constEnd(); ++it) {
        if (it.key().startsWith(QLatin1Char('_')) || it.value().isEmpty() || !parentScope)
            continue;
        parentScope->codeMap[it.key()] << QStringLiteral("for(var i = 0; i < me._%1.userData.zqInstances.length; i++) {").arg(uid)
                                       << QStringLiteral("\tme._%1.userData.zqInstances[i]%2();").arg(uid, jsMember(QStringLiteral("zqEvent_"), it.key()))
                                       << QStringLiteral("}");
    }
    QStringList lines{QStringLiteral("function SkinCloner_%1_Class(%2, parentScope, zqParent, parameter) {")
                          .arg(uid, table ? QStringLiteral("item") : QStringLiteral("nodeId")),
                      QStringLiteral("\tvar me=this;"), QStringLiteral("\tme.parentScope=parentScope;"), QStringLiteral("\tme.zqParent=zqParent;"),
                      QStringLiteral("\tme.findElements=skin.findElements;"), QStringLiteral("\tme.zqIndex=parameter.index;")};
    if (table)
        lines << QStringLiteral("\tme.zqTag = item['tag'];") << QStringLiteral("\tme.zqTitle = item['title'];")
              << QStringLiteral("\tme.zqDescription = item['description'];") << QStringLiteral("\tme.zqNodeCount = item['nodecount'];")
              << QStringLiteral("\tme.zqNodeId=item['firstnode'];");
    else
        lines << QStringLiteral("\tme.zqNodeId=nodeId;") << QStringLiteral("\tme.zqTitle=parameter.title;");
    lines << QStringLiteral("\tme.zqUserdata=skin.player.getNodeUserdata(me.zqNodeId);") << QStringLiteral("\tme.zqUserdata.nodeId=me.zqNodeId;")
          << QStringLiteral("\tme.elementMouseDown={};") << QStringLiteral("\tme.elementMouseOver={};") << srcIntend(body, 1)
          << QStringLiteral("};");
    return lines;
}

VrSkinCloneParent::VrSkinCloneParent(JavaScriptSkinBase* parent, SkinElement* element) : VrSkinBase(parent->owner)
{
    attachTo(parent, element);
}

VrSkinCloneParent::~VrSkinCloneParent() = default;

QStringList VrSkinCloneParent::getCode()
{
    if (!rootElement)
        return {};
    kind = CloneParent;
    getJavaScript(rootElement, rootElement, false, 1);
    addVariablesLogicBlockCode();
    QStringList body{QString(), QStringLiteral("me.findElements=function(id,regex) {"), QStringLiteral("\treturn skin.findElements(id,regex);"),
                     QStringLiteral("}"), QString()};
    body << classBody(dynamic_cast<VrSkin*>(owner) != nullptr);
    QStringList lines{QStringLiteral("function SkinElement_%1_Class(parentScope,zqParent) {").arg(rootElement->uid),
                      QStringLiteral("\tvar me=this;"), QStringLiteral("\tvar flag=false;"), QStringLiteral("\tme.parentScope=parentScope;"),
                      QStringLiteral("\tme.zqParent=zqParent;"), QStringLiteral("\tvar nodeId=zqParent.userData.zqElementNodeId();"),
                      QStringLiteral("\tme.zqNodeId=nodeId;"), QStringLiteral("\tme.zqUserdata=skin.player.getNodeUserdata(nodeId);"),
                      QStringLiteral("\tme.zqUserdata.nodeId=nodeId;"), QStringLiteral("\tme.elementMouseDown={};"),
                      QStringLiteral("\tme.elementMouseOver={};")};
    lines << srcIntend(body, 1) << QStringLiteral("};");
    return lines;
}
