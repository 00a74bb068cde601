#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinclone.h"
#include "htmlskin/javascriptskinhotspot.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skin.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementhotspot.h"
#include "zqstringtools.h"

static void attachScope(JavaScriptSkinBase* scope, JavaScriptSkinBase* parent, SkinElement* element)
{
    if (const auto skin = scope->getSkin())
        scope->rootElement = skin->getSkinElementSPtr(element);
    scope->parentScope = parent;
    parent->childScopes << scope;
}

// The handlers of a class: one zqEvent_ function per event key the class listens to.
static QStringList eventHandlers(const QMap<QString, QStringList>& codeMap, const QString& argument)
{
    QStringList lines;
    for (auto it = codeMap.constBegin(); it != codeMap.constEnd(); ++it) {
        if (it.key().startsWith(QLatin1Char('_')) || it.value().isEmpty())
            continue;
        lines << QStringLiteral("\tme") + jsMember(QStringLiteral("zqEvent_"), it.key()) + QStringLiteral("=function(") + argument
                     + QStringLiteral(") {")
              << srcIntend(it.value(), 2) << QStringLiteral("\t};");
    }
    return lines;
}

JavaScriptSkinHotspot::JavaScriptSkinHotspot(JavaScriptSkinBase* parent, SkinElementHotspot* hotspot)
    : JavaScriptSkinBase(parent->owner), hotspot(hotspot)
{
    attachScope(this, parent, hotspot);
}

JavaScriptSkinHotspot::~JavaScriptSkinHotspot() = default;

QStringList JavaScriptSkinHotspot::getCode()
{
    if (!rootElement || !owner)
        return {};
    const QString uid = rootElement->uid;
    QStringList lines{QStringLiteral("function ") + owner->hotspotClassPrefix + QLatin1Char('_') + uid
                          + QStringLiteral("(parentScope,hotspot) {"),
                      QStringLiteral("\tvar me=this;"), QStringLiteral("\tvar flag=false;"), QStringLiteral("\tvar hs='';"),
                      QStringLiteral("\tme.parentScope=parentScope;"), QStringLiteral("\tme.hotspot=hotspot;"),
                      QStringLiteral("\tvar nodeId=String(hotspot.url);"),
                      QStringLiteral("\tnodeId=(nodeId.charAt(0)=='{')?nodeId.substr(1, nodeId.length - 2):''; // }"),
                      QStringLiteral("\tme.zqNodeId=nodeId;"),
                      QStringLiteral("\tme.zqUserdata=skin.player.getNodeUserdata(nodeId);"),
                      QStringLiteral("\tme.elementMouseDown={};"), QStringLiteral("\tme.elementMouseOver={};"),
                      QStringLiteral("\tme.findElements=function(id,regex) {"),
                      QStringLiteral("\t\treturn skin.findElements(id,regex);"), QStringLiteral("\t}")};
    kind = HotspotTemplate;
    addVariablesLogicBlockCode();
    getJavaScript(rootElement, rootElement, false, 1);
    QStringList body;
    body << codeMap.value(JavaScriptSkin::onInitEv) << codeMap.value(JavaScriptSkin::onLateInitEv);
    body << eventHandlers(codeMap, QString());
    if (hotspot && hotspot->distort)
        body << QStringLiteral("me.zqUse3d=true;") << QStringLiteral("me.zq3dDistance=%1;").arg(jsNumber(double(hotspot->distortDistance)));
    const QStringList timer = codeMap.value(JavaScriptSkin::onTimerEv);
    if (!timer.isEmpty())
        body << QStringLiteral("\tme.hotspotTimerEvent=function() {") << srcIntend(timer, 2) << QStringLiteral("\t}")
             << QStringLiteral("\tme.hotspotTimerEvent();");
    lines << srcIntend(body, 1) << QStringLiteral("\t\tme.__div = me._%1;").arg(uid) << QStringLiteral("};");
    return lines;
}

JavaScriptSkinCloneElement::JavaScriptSkinCloneElement(JavaScriptSkinBase* parent, SkinElementCloner* cloner)
    : JavaScriptSkinBase(parent->owner), cloner(cloner)
{
    attachScope(this, parent, cloner);
}

JavaScriptSkinCloneElement::~JavaScriptSkinCloneElement() = default;

QStringList JavaScriptSkinCloneElement::getCode()
{
    if (!getSkin() || !rootElement || !cloner)
        return {};
    kind = ClonerInstance;
    const QString uid = rootElement->uid;
    QStringList body{QStringLiteral("\tme.__div=document.createElement('div');"),
                     QStringLiteral("\tme.__div.setAttribute('style','visibility: inherit; overflow: %1;');")
                         .arg(cloner->mask ? QStringLiteral("hidden") : QStringLiteral("visible"))};
    if (!(cloner->useWidthCSS && cloner->widthCSS.isEmpty() && cloner->useHeightCSS && cloner->heightCSS.isEmpty()))
        body << QStringLiteral("\tme.__div.style.position='absolute';") << QStringLiteral("\tme.__div.style.left=parameter.left;")
             << QStringLiteral("\tme.__div.style.top=parameter.top;")
             << QStringLiteral("\tme.__div.style.width='%1';").arg(encodeJson(cloner->widthCSS))
             << QStringLiteral("\tme.__div.style.height='%1';").arg(encodeJson(cloner->heightCSS))
             << QStringLiteral("\tme.__div.style.width=parameter.width;") << QStringLiteral("\tme.__div.style.height=parameter.height;");
    body << QStringLiteral("\tme.__div.zqIsActive = function() {");
    const auto source = cloner->clonerSource;
    if (source == ElementClonerSourceNodes)
        body << QStringLiteral("\t\treturn player.getCurrentNode()==me.zqNodeId;");
    else if (source == ElementClonerSourceTable)
        body << QStringLiteral("\t\tvar tags = player.userdata.tags;") << QStringLiteral("\t\tif (tags.indexOf(me.zqTag) == -1) return false;")
             << QStringLiteral("\t\tfor(var i=0;i<me.zqParent.zqCurrentFilter.length;i++) {")
             << QStringLiteral("\t\t\tif (tags.indexOf(me.zqParent.zqCurrentFilter[i])==-1) return false;") << QStringLiteral("\t\t}")
             << QStringLiteral("\t\treturn true;");
    else
        body << QStringLiteral("\t\treturn true;");
    body << QStringLiteral("\t}") << QStringLiteral("\tme.__div.zqElementNodeId=function() {") << QStringLiteral("\t\treturn me.zqNodeId;")
         << QStringLiteral("\t}");
    getJavaScript(rootElement, rootElement, true, 1);
    body << codeMap.value(JavaScriptSkin::onInitEv) << codeMap.value(JavaScriptSkin::onLateInitEv);
    for (auto it = codeMap.constBegin(); it != codeMap.constEnd(); ++it) {
        if (it.key().startsWith(QLatin1Char('_')) || it.value().isEmpty())
            continue;
        body << QStringLiteral("\tme") + jsMember(QStringLiteral("zqEvent_"), it.key()) + QStringLiteral("=function(event) {")
             << srcIntend(it.value(), 2)
             << QStringLiteral("\t};");
        if (parentScope)
            parentScope->codeMap[it.key()]
                << QStringLiteral("for(var i = 0; i < me._%1.zqInstances.length; i++) {").arg(uid)
                << QStringLiteral("\tme._%1.zqInstances[i]%2(event);").arg(uid, jsMember(QStringLiteral("zqEvent_"), it.key()))
                << QStringLiteral("}");
    }
    QString first = QStringLiteral("item");
    if (source == ElementClonerSourceNodes)
        first = QStringLiteral("nodeId");
    else if (source == ElementClonerSourceHotspots)
        first = QStringLiteral("hotspotId");
    QStringList lines{QStringLiteral("function SkinCloner_%1_Class(%2, parentScope, zqParent, parameter) {").arg(uid, first),
                      QStringLiteral("\tvar me=this;"), QStringLiteral("\tvar hs='';"), QStringLiteral("\tme.parentScope=parentScope;"),
                      QStringLiteral("\tme.zqParent=zqParent;"), QStringLiteral("\tme.findElements=skin.findElements;"),
                      QStringLiteral("\tme.zqIndex=parameter.index;")};
    switch (source) {
    case ElementClonerSourceHotspots:
        lines << QStringLiteral("\tme.hotspot = player.getHotspot(hotspotId);") << QStringLiteral("\tme.zqTag = me.hotspot.id;")
              << QStringLiteral("\tme.zqTitle = me.hotspot.title;") << QStringLiteral("\tme.zqDescription = me.hotspot.description;")
              << QStringLiteral("\tvar nodeId=String(me.hotspot.url);")
              << QStringLiteral("\tnodeId=(nodeId.charAt(0)=='{')?nodeId.substr(1, nodeId.length - 2):''; // }")
              << QStringLiteral("\tme.zqNodeId=nodeId;");
        break;
    case ElementClonerSourceTable:
        lines << QStringLiteral("\tme.zqTag = item['tag'];") << QStringLiteral("\tme.zqTitle = item['title'];")
              << QStringLiteral("\tme.zqDescription = item['description'];") << QStringLiteral("\tme.zqNodeCount = item['nodecount'];")
              << QStringLiteral("\tme.zqNodeId=item['firstnode'];") << QStringLiteral("\tlet nodeId=item['firstnode'];");
        break;
    case ElementClonerSourceNodes:
        lines << QStringLiteral("\tme.zqNodeId=nodeId;") << QStringLiteral("\tme.zqTitle=parameter.title;");
        break;
    default:
        lines << QStringLiteral("\tme.zqTag = item['tag'];") << QStringLiteral("\tme.zqTitle = item['title'];");
        break;
    }
    lines << QStringLiteral("\tme.zqUserdata=skin.player.getNodeUserdata(me.zqNodeId);") << QStringLiteral("\tme.zqUserdata.nodeid=me.zqNodeId;")
          << QStringLiteral("\tme.elementMouseDown={};") << QStringLiteral("\tme.elementMouseOver={};");
    lines << srcIntend(body, 1);
    const QStringList timer = codeMap.value(JavaScriptSkin::onTimerEv);
    if (!timer.isEmpty())
        lines << QStringLiteral("player.addListener('timer', function() { %1 });").arg(timer.join(QLatin1Char('\n')));
    lines << QStringLiteral("};");
    return lines;
}

JavaScriptSkinCloneParent::JavaScriptSkinCloneParent(JavaScriptSkinBase* parent, SkinElement* element)
    : JavaScriptSkinBase(parent->owner)
{
    attachScope(this, parent, element);
}

JavaScriptSkinCloneParent::~JavaScriptSkinCloneParent() = default;

QStringList JavaScriptSkinCloneParent::getCode()
{
    if (!rootElement)
        return {};
    QStringList body{QString(), QStringLiteral("me.findElements=function(id,regex) {"),
                     QStringLiteral("\treturn skin.findElements(id,regex);"), QStringLiteral("}"), QString()};
    kind = CloneParent;
    getJavaScript(rootElement, rootElement, false, 1);
    body << codeMap.value(JavaScriptSkin::onInitEv) << codeMap.value(JavaScriptSkin::onLateInitEv);
    body << eventHandlers(codeMap, QString());
    QStringList lines{QStringLiteral("function SkinElement_%1_Class(parentScope,zqParent) {").arg(rootElement->uid),
                      QStringLiteral("\tvar me=this;"), QStringLiteral("\tvar flag=false;"), QStringLiteral("\tme.parentScope=parentScope;"),
                      QStringLiteral("\tme.zqParent=zqParent;"), QStringLiteral("\tvar nodeId=zqParent.zqElementNodeId();"),
                      QStringLiteral("\tme.zqNodeId=nodeId;"), QStringLiteral("\tme.zqUserdata=skin.player.getNodeUserdata(nodeId);"),
                      QStringLiteral("\tme.zqUserdata.nodeid=nodeId;"), QStringLiteral("\tme.elementMouseDown={};"),
                      QStringLiteral("\tme.elementMouseOver={};")};
    lines << srcIntend(body, 1);
    const QStringList timer = codeMap.value(JavaScriptSkin::onTimerEv);
    if (!timer.isEmpty())
        lines << QStringLiteral("player.addListener('timer', function() { %1 });").arg(timer.join(QLatin1Char('\n')));
    lines << QStringLiteral("};");
    return lines;
}
