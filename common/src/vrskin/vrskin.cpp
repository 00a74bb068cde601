#include "vrskin/vrskin.h"

#include "htmlskin/jsskinhelpers.h"
#include "skin/skin.h"
#include "skin/skinelement.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementhotspot.h"
#include "skin/skinelementmarker.h"
#include "vrskin/vrskinbase.h"
#include "vrskin/vrskinelement.h"
#include "zqstringtools.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

VrSkin::VrSkin(QSharedPointer<Skin> skin, QString imageDirectory, bool preview)
    : JavaScriptSkin(skin, std::move(imageDirectory), preview)
{
    if (skin) {
        skin->setWindowWidth(800);
        skin->setWindowHeight(600);
    }
}

void VrSkin::createSkinElements()
{
    const QSharedPointer<Skin> document = skin.toStrongRef();
    if (!document || mainScope)
        return;
    mainScope = new VrSkinBase(this);
    if (document->rootElement)
        createVrSkinElement(mainScope, document->rootElement, preview);
}

void VrSkin::createVrSkinElement(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element, bool preview)
{
    if (element->ignoreOnOutput())
        return;
    JavaScriptSkinBase* s = scope;
    const auto hotspot = element.dynamicCast<SkinElementHotspot>();
    const auto cloner = element.dynamicCast<SkinElementCloner>();
    if (hotspot)
        s = new VrSkinHotspot(scope, hotspot.data());
    else if (cloner)
        s = new VrSkinCloneElement(scope, cloner.data());
    else if (element->cloneParent)
        s = new VrSkinCloneParent(scope, element.data());
    const QSharedPointer<JsSkinElement> generator = VrSkinElement::factory(s, element, preview);
    if (cloner)
        scope->jsElements.insert(element, generator);
    s->jsElements.insert(element, generator);
    for (const QSharedPointer<SkinElement>& child : std::as_const(element->children))
        createVrSkinElement(s, child, preview);
}

QStringList VrSkin::getElementVrPositionFunctionCode()
{
    const QString w = QStringLiteral("800");
    const QString h = QStringLiteral("600");
    return {QStringLiteral("this.getElementVrPosition = function(el, x, y) {"),
            QStringLiteral("\tvar vrPos = {};"),
            QStringLiteral("\tvar renderableEl = el.parent && (el.parent.type == 'Mesh' || el.parent.type == 'Group');"),
            QStringLiteral("\tswitch (el.userData.hanchor) {"),
            QStringLiteral("\t\tcase 0:"),
            QStringLiteral("\t\tvrPos.x = (0) - ((renderableEl ? el.parent.userData.width : %1) / 200.0) + (x / 100.0) + (el.userData.width / 200.0);").arg(w),
            QStringLiteral("\t\tbreak;"),
            QStringLiteral("\t\tcase 1:"),
            QStringLiteral("\t\tvrPos.x = (0) + (x / 100.0);"),
            QStringLiteral("\t\tbreak;"),
            QStringLiteral("\t\tcase 2:"),
            QStringLiteral("\t\tvrPos.x = (0) + ((renderableEl ? el.parent.userData.width : %1) / 200.0) - (x / 100.0) - (el.userData.width / 200.0);").arg(w),
            QStringLiteral("\t\tbreak;"),
            QStringLiteral("\t}"),
            QStringLiteral("\tswitch (el.userData.vanchor) {"),
            QStringLiteral("\t\tcase 0:"),
            QStringLiteral("\t\tvrPos.y = (0) + ((renderableEl ? el.parent.userData.height : %1) / 200.0) - (y / 100.0) - (el.userData.height / 200.0);").arg(h),
            QStringLiteral("\t\tbreak;"),
            QStringLiteral("\t\tcase 1:"),
            QStringLiteral("\t\tvrPos.y = (0) - (y / 100.0);"),
            QStringLiteral("\t\tbreak;"),
            QStringLiteral("\t\tcase 2:"),
            QStringLiteral("\t\tvrPos.y = (0) - ((renderableEl ? el.parent.userData.height : %1) / 200.0) + (y / 100.0) + (el.userData.height / 200.0);").arg(h),
            QStringLiteral("\t\tbreak;"),
            QStringLiteral("\t}"),
            QStringLiteral("\tvrPos.x += el.userData.curScaleOffX;"),
            QStringLiteral("\tvrPos.y += el.userData.curScaleOffY;"),
            QStringLiteral("\treturn vrPos;"),
            QStringLiteral("}")};
}

QStringList VrSkin::nodeChangeFunction(bool hasMarker)
{
    QStringList lines{QStringLiteral("this.skin_nodechangeCallback = function() {"), QStringLiteral("\tme.zqUserdata=player.userdata;")};
    auto* scope = dynamic_cast<VrSkinBase*>(mainScope);
    if (hasMarker && scope) {
        const auto vis = [scope](const QString& target, bool visible) { return srcIntend(scope->setElementVisibilityLines(target, visible), 4); };
        lines << QStringLiteral("\tvar newMarker=[];") << QStringLiteral("\tvar id=player.getCurrentNode();") << QStringLiteral("\tvar i,j;")
              << QStringLiteral("\tvar tags=me.zqUserdata.tags;") << QStringLiteral("\tfor (i=0;i<nodeMarker.length;i++) {")
              << QStringLiteral("\t\tvar match=false;")
              << QStringLiteral("\t\tif ((nodeMarker[i].userData.zqMarkerNodeId.length > 0) && (nodeMarker[i].userData.zqMarkerNodeId.charAt(0)=='{') && "
                                "(nodeMarker[i].userData.zqMarkerNodeId.substr(1, nodeMarker[i].userData.zqMarkerNodeId.length - 2)==id) && (id!='')) match=true;")
              << QStringLiteral("\t\tfor(j=0;j<tags.length;j++) {") << QStringLiteral("\t\t\tif (nodeMarker[i].userData.zqMarkerNodeId==tags[j]) match=true;")
              << QStringLiteral("\t\t}") << QStringLiteral("\t\tif (match) {") << QStringLiteral("\t\t\tnewMarker.push(nodeMarker[i]);")
              << QStringLiteral("\t\t}") << QStringLiteral("\t}");
        const QList<QPair<QString, bool>> passes{{QStringLiteral("activeNodeMarker"), false}, {QStringLiteral("newMarker"), true}};
        for (const auto& [list, activate] : passes) {
            const QString other = activate ? QStringLiteral("activeNodeMarker") : QStringLiteral("newMarker");
            const QString item = list + QStringLiteral("[i]");
            lines << QStringLiteral("\tfor(i=0;i<%1.length;i++) {").arg(list) << QStringLiteral("\t\tif (%1.indexOf(%2)<0) {").arg(other, item)
                  << QStringLiteral("\t\t\tif (%1.userData.zqMarkerNormal) {").arg(item) << vis(item + QStringLiteral(".userData.zqMarkerNormal"), !activate)
                  << QStringLiteral("\t\t\t}") << QStringLiteral("\t\t\tif (%1.userData.zqMarkerActive) {").arg(item)
                  << vis(item + QStringLiteral(".userData.zqMarkerActive"), activate) << QStringLiteral("\t\t\t}");
            const QString fn = activate ? QStringLiteral("zqActivate") : QStringLiteral("zqDeactivate");
            lines << QStringLiteral("\t\t\tif (%1.userData.%2) {").arg(item, fn) << QStringLiteral("\t\t\t\t%1.userData.%2();").arg(item, fn)
                  << QStringLiteral("\t\t\t}") << QStringLiteral("\t\t\t%1.userData.zqIsMarkerActive=%2;").arg(item, activate ? QStringLiteral("true") : QStringLiteral("false"))
                  << QStringLiteral("\t\t}") << QStringLiteral("\t}");
        }
        lines << QStringLiteral("\tactiveNodeMarker=newMarker;");
    }
    lines << QStringLiteral("};");
    return lines;
}

QStringList VrSkin::getCode()
{
    const QSharedPointer<Skin> document = skin.toStrongRef();
    if (!document || !mainScope || !document->rootElement)
        return {};
    document->rootElement->uid = QStringLiteral("rootElement");
    const bool hasMarker = !document->rootElement->findChildOfType<SkinElementMarker>().isNull();
    const bool hasHotspot = !document->rootElement->findChildOfType<SkinElementHotspot>().isNull();
    setClonerTablesFromConfiguration();
    setMediaFromConfiguration();
    initSkinVars();
    registerVariableEvents();

    QStringList body{QStringLiteral("var me=this;"), QStringLiteral("var skin=this;"), QStringLiteral("var flag=false;"),
                     QStringLiteral("var vrSkinAdded=false;")};
    if (hasMarker)
        body << QStringLiteral("var nodeMarker=[];") << QStringLiteral("var activeNodeMarker=[];");
    if (hasHotspot)
        body << QStringLiteral("var hotspotTemplates={};");
    body << QStringLiteral("var skinKeyPressed = 0;") << QStringLiteral("this.player=player;") << QStringLiteral("this.player.vrSkinObj=this;")
         << QStringLiteral("this.rasterizeHTML = player.getRasterizeHTML();") << QStringLiteral("this.zqUserdata=player.userdata;")
         << QStringLiteral("this.lastSize={ w: -1,h: -1 };") << QStringLiteral("var basePath=\"\";");
    body << QStringLiteral("// auto detect base path") << QStringLiteral("if (base=='?') {")
         << QStringLiteral("\tvar scripts = document.getElementsByTagName('script');") << QStringLiteral("\tfor(var i=0;i<scripts.length;i++) {")
         << QStringLiteral("\t\tvar src=scripts[i].src;") << QStringLiteral("\t\tif (src.indexOf('skin.js')>=0) {")
         << QStringLiteral("\t\t\tvar p=src.lastIndexOf('/');") << QStringLiteral("\t\t\tif (p>=0) {") << QStringLiteral("\t\t\t\tbasePath=src.substr(0,p+1);")
         << QStringLiteral("\t\t\t}") << QStringLiteral("\t\t}") << QStringLiteral("\t}") << QStringLiteral("} else") << QStringLiteral("if (base) {")
         << QStringLiteral("\tbasePath=base;") << QStringLiteral("}");
    body << QStringLiteral("this.elementMouseDown={};") << QStringLiteral("this.elementMouseOver={};") << QStringLiteral("var i;")
         << QStringLiteral("var hs,el,els,elo,ela,geometry,material;") << QString();
    body << QStringLiteral("this.findElements=function(id,regex) {") << QStringLiteral("\tvar r=[];") << QStringLiteral("\tvar stack=[];")
         << QStringLiteral("\tvar pat=new RegExp(id,'');") << QStringLiteral("\tstack.push(me.skinGroup);") << QStringLiteral("\twhile(stack.length>0) {")
         << QStringLiteral("\t\tvar e=stack.pop();") << QStringLiteral("\t\tif (regex) {") << QStringLiteral("\t\t\tif (pat.test(e.userData.zqId)) r.push(e);")
         << QStringLiteral("\t\t} else {") << QStringLiteral("\t\t\tif (e.userData.zqId==id) r.push(e);") << QStringLiteral("\t\t}")
         << QStringLiteral("\t\tif (e.children.length > 0) {") << QStringLiteral("\t\t\tfor(var i=0;i<e.children.length;i++) {")
         << QStringLiteral("\t\t\t\tstack.push(e.children[i]);") << QStringLiteral("\t\t\t}") << QStringLiteral("\t\t}") << QStringLiteral("\t}")
         << QStringLiteral("\treturn r;") << QStringLiteral("}") << QString();
    body << QStringLiteral("this.posInSkin=function(el, clonerParent) {") << QStringLiteral("\tvar curParent = el.parent;")
         << QStringLiteral("\tvar pos = {x: el.position.x, y: el.position.y};") << QStringLiteral("\twhile (curParent && curParent != me.skinGroup) {")
         << QStringLiteral("\t\tpos.x += curParent.position.x;") << QStringLiteral("\t\tpos.y += curParent.position.y;")
         << QStringLiteral("\t\tif (curParent.parent) {") << QStringLiteral("\t\t\tcurParent = curParent.parent;") << QStringLiteral("\t\t} else {")
         << QStringLiteral("\t\t\tcurParent = clonerParent") << QStringLiteral("\t\t}") << QStringLiteral("\t}") << QStringLiteral("\treturn pos;")
         << QStringLiteral("}") << QString();
    body << QStringLiteral("this._=function(text, params) {") << QStringLiteral("\treturn player._(text, params);") << QStringLiteral("}");
    body << QStringLiteral("this.languageChanged=function() {") << QStringLiteral("\tif (!me.skinGroup) return;") << QStringLiteral("\tvar stack=[];")
         << QStringLiteral("\tstack.push(me.skinGroup);") << QStringLiteral("\twhile(stack.length>0) {") << QStringLiteral("\t\tvar e=stack.pop();")
         << QStringLiteral("\t\tif (e.userData && e.userData.zqUpdateText) {") << QStringLiteral("\t\t\te.userData.zqUpdateText();") << QStringLiteral("\t\t}")
         << QStringLiteral("\t\tfor(var i=0;i<e.children.length;i++) {") << QStringLiteral("\t\t\tstack.push(e.children[i]);") << QStringLiteral("\t\t}")
         << QStringLiteral("\t}") << QStringLiteral("}") << QStringLiteral("player.addListener('languagechanged', this.languageChanged);");
    body << getCommonPlayerFunctions() << getElementVrPositionFunctionCode();

    QStringList classes;
    const QList<JavaScriptSkinBase*> scopes = getBaseList();
    for (auto it = scopes.crbegin(); it != scopes.crend(); ++it)
        classes << (*it)->getCode();
    classes << getHotspotCode(true);

    body << nodeChangeFunction(hasMarker);
    mainScope->codeMap[onChangeNodeIdEv] << QStringLiteral("me.skin_nodechangeCallback();");
    body << QStringLiteral("this.addSkin=function() {") << QStringLiteral("\tif (me.vrSkinAdded) return;") << QStringLiteral("\tme.vrSkinAdded = true;")
         << QStringLiteral("\tvar hs='';") << QStringLiteral("\tthis.zqCurrentTime=new Date().getTime();")
         << QStringLiteral("\tthis.skinGroup=player.getSkinGroup();") << mainScope->getCode() << QStringLiteral("};");
    body << QStringLiteral("this.removeSkin=function() {") << QStringLiteral("};");
    body << classes;
    body << QStringLiteral("me.skinTimerEvent=function() {") << QStringLiteral("\tif (!player.isInVR()) return;")
         << QStringLiteral("\tme.zqCurrentTime=new Date().getTime();") << srcIntend(mainScope->codeMap.value(onTimerEv), 1) << QStringLiteral("};")
         << QStringLiteral("player.addListener('timer', me.skinTimerEvent);");

    // The file name stands in a comment line: no line break may end it early.
    QString fileName = QFileInfo(document->fileName).fileName();
    fileName.replace(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]")), QStringLiteral(" "));
    QStringList file{QStringLiteral("// Larkwood Software - VR - Skin"),
                     QStringLiteral("// %1 %2/%3").arg(QStringLiteral("Vistrel"), QCoreApplication::applicationVersion(), QStringLiteral("0")),
                     QStringLiteral("// Filename: ") + fileName,
                     QStringLiteral("// Generated ") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")), QString(),
                     QStringLiteral("function vistrelVrSkin(player,base) {")};
    file << srcIntend(variableCode, 1) << srcIntend(body, 1)
         << QStringLiteral("\tplayer.addListener('vrconfigloaded', function() { me.addSkin();if (me.eventconfigloadedCallback) "
                           "me.eventconfigloadedCallback();if (me.eventchangenodeCallback) me.eventchangenodeCallback();});")
         << QStringLiteral("\tplayer.addListener('exitvr', function() { me.removeSkin(); });") << QStringLiteral("\tme.skinTimerEvent();");
    if (!translations.isEmpty())
        file << QStringLiteral("\tplayer.addTranslations(%1)").arg(translations)
             << QStringLiteral("\tif (!player.languageSet) player.setLanguage(window.navigator.language);");
    file << QStringLiteral("};");
    return file;
}
