// Assembly of the skin script file and its fixed pieces.
#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/javascriptskinhotspot.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skin.h"
#include "skin/skinelement.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementcode.h"
#include "skin/skinelementexternal.h"
#include "skin/skinelementhotspot.h"
#include "skin/skinelementlogicblock.h"
#include "skin/skinelementlogiccondition.h"
#include "skin/skinelementlogicexpression.h"
#include "skin/skinelementmarker.h"
#include "skin/skinelementpdf.h"
#include "skin/skinelementtext.h"
#include "skin/skinvariable.h"
#include "vrskin/vrskin.h"
#include "vrskin/vrskinbase.h"
#include "zqstringtools.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMultiMap>
#include <QQueue>
#include <QRegularExpression>

namespace {

QList<QSharedPointer<SkinElement>> allElements(const QSharedPointer<SkinElement>& root)
{
    QList<QSharedPointer<SkinElement>> result;
    QQueue<QSharedPointer<SkinElement>> queue;
    if (root)
        queue.enqueue(root);
    while (!queue.isEmpty()) {
        const auto e = queue.dequeue();
        result << e;
        for (const auto& child : std::as_const(e->children))
            queue.enqueue(child);
    }
    return result;
}

QString exposureName(const QString& description, const QString& id)
{
    return description.isEmpty() ? id : description;
}

} // namespace

QStringList JavaScriptSkin::getCode()
{
    const QSharedPointer<Skin> document = skin.toStrongRef();
    if (!document || !mainScope)
        return {};
    if (!document->rootElement)
        return {};
    document->rootElement->uid = QStringLiteral("rootElement");
    const bool hasMarker = !document->rootElement->findChildOfType<SkinElementMarker>().isNull();
    const bool hasHotspot = !document->rootElement->findChildOfType<SkinElementHotspot>().isNull();
    const bool hasText = !document->rootElement->findChildOfType<SkinElementText>().isNull();
    setClonerTablesFromConfiguration();
    setMediaFromConfiguration();
    initSkinVars();
    registerVariableEvents();

    QStringList body{QStringLiteral("var me=this;"), QStringLiteral("var skin=this;"), QStringLiteral("var flag=false;")};
    if (hasMarker)
        body << QStringLiteral("var nodeMarker=[];") << QStringLiteral("var activeNodeMarker=[];");
    if (hasHotspot)
        body << QStringLiteral("var hotspotTemplates={};");
    body << QStringLiteral("var skinKeyPressedKey = 0;") << QStringLiteral("var skinKeyPressedText = '';")
         << QStringLiteral("this.player=player;") << QStringLiteral("var pano=player;") << QStringLiteral("player.setApiVersion(7);")
         << QStringLiteral("this.rasterizeHTML = player.getRasterizeHTML();") << QStringLiteral("this.player.skinObj=this;")
         << QStringLiteral("this.divSkin=player.divSkin;") << QStringLiteral("this.zqUserdata=player.userdata;")
         << QStringLiteral("player.addListener('changenode', function() { me.zqUserdata=player.userdata; });")
         << QStringLiteral("this.lastSize={ w: -1,h: -1 };") << QStringLiteral("var basePath=\"\";")
         << QStringLiteral("var cssPrefix=\"\";") << QStringLiteral("me.fontsLoaded=0;");
    body << QStringLiteral("// auto detect base path") << QStringLiteral("if (base=='?') {")
         << QStringLiteral("\tvar scripts = document.getElementsByTagName('script');")
         << QStringLiteral("\tfor(var i=0;i<scripts.length;i++) {") << QStringLiteral("\t\tvar src=scripts[i].src;")
         << QStringLiteral("\t\tif (src.indexOf('skin.js')>=0) {") << QStringLiteral("\t\t\tvar p=src.lastIndexOf('/');")
         << QStringLiteral("\t\t\tif (p>=0) {") << QStringLiteral("\t\t\t\tbasePath=src.substr(0,p+1);") << QStringLiteral("\t\t\t}")
         << QStringLiteral("\t\t}") << QStringLiteral("\t}") << QStringLiteral("} else") << QStringLiteral("if (base) {")
         << QStringLiteral("\tbasePath=base;") << QStringLiteral("}");
    body << QStringLiteral("this.elementMouseDown={};") << QStringLiteral("this.elementMouseOver={};")
         << QStringLiteral("var i,hs,el,els,elo,ela,geometry,material;");
    body << QStringLiteral("var prefixes='Webkit,Moz,O,ms,Ms'.split(',');") << QStringLiteral("for(var i=0;i<prefixes.length;i++) {")
         << QStringLiteral("\tif (typeof document.body.style[prefixes[i] + 'Transform'] !== 'undefined') {")
         << QStringLiteral("\t\tcssPrefix='-' + prefixes[i].toLowerCase() + '-';") << QStringLiteral("\t}") << QStringLiteral("}")
         << QString();
    body << QStringLiteral("var parameterToTransform=function(p) {")
         << QStringLiteral("\treturn p.def + 'translate(' + p.rx + 'px,' + p.ry + 'px) rotate(' + p.a + 'deg) scale(' + p.sx + ',' + p.sy + ')';")
         << QStringLiteral("}");
    body << QStringLiteral("this._=function(text, params) {") << QStringLiteral("\treturn player._(text, params);")
         << QStringLiteral("}") << QString();
    body << QStringLiteral("player.setMargins({'left': {'value': %1, 'unit': '%2'}, 'top': {'value': %3, 'unit': '%4'}, "
                           "'right': {'value': %5, 'unit': '%6'}, 'bottom': {'value': %7, 'unit': '%8'}});")
                .arg(QString::number(document->marginLeft), encodeJson(document->marginLeftUnit),
                     QString::number(document->marginTop), encodeJson(document->marginTopUnit),
                     QString::number(document->marginRight), encodeJson(document->marginRightUnit),
                     QString::number(document->marginBottom), encodeJson(document->marginBottomUnit));
    body << QString() << getCodeUpdateSize();
    body << QString() << getCodeFindElement();
    body << QString() << getCodeLanguageChanged();
    body << QString() << getCommonPlayerFunctions();

    QStringList classes;
    const QList<JavaScriptSkinBase*> scopes = getBaseList();
    for (auto it = scopes.crbegin(); it != scopes.crend(); ++it)
        classes << (*it)->getCode();
    classes << getHotspotCode(false);

    body << QStringLiteral("this.addSkin=function() {") << QStringLiteral("\tvar hs='';")
         << QStringLiteral("\tvar el,els,elo,ela,elHorScrollFg,elHorScrollBg,elVertScrollFg,elVertScrollBg,elCornerBg;")
         << QStringLiteral("\tthis.zqCurrentTime=new Date().getTime();") << mainScope->getCode() << QStringLiteral("};");
    body << classes;
    body << QStringLiteral("player.addListener('changenode', function() {") << QStringLiteral("\tme.zqUserdata=player.userdata;");
    if (hasMarker)
        body << srcIntend(getCodeMarker(), 1);
    body << QStringLiteral("});");
    body << QStringLiteral("me.skinTimerEvent=function() {") << QStringLiteral("\tif (player.isInVR()) return;")
         << QStringLiteral("\tme.zqCurrentTime=new Date().getTime();") << srcIntend(mainScope->codeMap.value(onTimerEv), 1);
    if (!keyPressedCode.isEmpty()) {
        body << QStringLiteral("\tif (!player.getLockedKeyboard()) {") << QStringLiteral("\t\tswitch(me.skinKeyPressedText) {");
        for (auto it = keyPressedCode.constBegin(); it != keyPressedCode.constEnd(); ++it) {
            const QString text = keyTexts.value(it.key());
            if (text.isEmpty())
                continue;
            body << QStringLiteral("\t\t\tcase '%1':").arg(encodeJson(text.toLower()))
                 << QStringLiteral("\t\t\t\t") + it.value().join(QLatin1Char('\n')) << QStringLiteral("\t\t\t\tbreak;");
        }
        body << QStringLiteral("\t\t}");
        if (!document->useKeyText) {
            body << QStringLiteral("\t\tswitch(me.skinKeyPressedKey) {");
            for (auto it = keyPressedCode.constBegin(); it != keyPressedCode.constEnd(); ++it) {
                if (!keyTexts.value(it.key()).isEmpty())
                    continue;
                body << QStringLiteral("\t\t\tcase %1:").arg(it.key())
                     << QStringLiteral("\t\t\t\t") + it.value().join(QLatin1Char('\n')) << QStringLiteral("\t\t\t\tbreak;");
            }
            body << QStringLiteral("\t\t}");
        }
        body << QStringLiteral("\t}");
    }
    if (hasHotspot)
        body << QStringLiteral("\tfor (const id in hotspotTemplates) {") << QStringLiteral("\t\tconst tmpl=hotspotTemplates[id];")
             << QStringLiteral("\t\ttmpl.forEach(function(hotspot) {") << QStringLiteral("\t\t\tif (hotspot.hotspotTimerEvent) {")
             << QStringLiteral("\t\t\t\thotspot.hotspotTimerEvent();") << QStringLiteral("\t\t\t}") << QStringLiteral("\t\t});")
             << QStringLiteral("\t};");
    body << QStringLiteral("};") << QStringLiteral("player.addListener('timer', me.skinTimerEvent);");

    QStringList file;
    // The file name stands in a comment line: no line break may end it early.
    QString fileName = QFileInfo(document->fileName).fileName();
    fileName.replace(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]")), QStringLiteral(" "));
    file << QStringLiteral("// Larkwood Software - Skin")
         << QStringLiteral("// %1 %2/%3").arg(QStringLiteral("Vistrel"), QCoreApplication::applicationVersion(), QStringLiteral("0"))
         << QStringLiteral("// Filename: ") + fileName
         << QStringLiteral("// Generated ") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"))
         << QString() << QStringLiteral("function vistrelSkin(player,base) {");
    file << srcIntend(variableCode, 1) << srcIntend(body, 1) << QStringLiteral("\tme.addSkin();");
    if (!document->embeddedStylesheet.trimmed().isEmpty()) {
        file << QStringLiteral("\tvar style = document.createElement('style');") << QStringLiteral("\tstyle.type = 'text/css';");
        QString css = document->embeddedStylesheet + document->cssFromCodeElements();
        css.replace(QLatin1Char('\''), QLatin1Char('"'));
        css = css.simplified();
        css.replace(QStringLiteral("url(\"fonts/"), QStringLiteral("url(\"$(skinbase)fonts/"));
        if (css.contains(QLatin1String("$(skinbase)")))
            file << QStringLiteral("\ths='%1';").arg(encodeJson(css)) << QStringLiteral("\ths = hs.replace(/\\$\\(skinbase\\)/g,basePath);")
                 << QStringLiteral("\tstyle.appendChild(document.createTextNode(hs));");
        else
            file << QStringLiteral("\tstyle.appendChild(document.createTextNode('%1'));").arg(encodeJson(css));
        file << QStringLiteral("\tdocument.head.appendChild(style);");
    }
    file << getCodeKeyEvents() << QStringLiteral("\tme.skinTimerEvent();");
    if (hasText)
        file << QStringLiteral("\tdocument.fonts.onloadingdone = () => {") << QStringLiteral("\t\tif (me.fontsLoaded < 3) {")
             << QStringLiteral("\t\t\tme.updateSize(me.divSkin);") << QStringLiteral("\t\t\tme.fontsLoaded++;")
             << QStringLiteral("\t\t}") << QStringLiteral("\t}");
    if (!translations.isEmpty())
        file << QStringLiteral("\tplayer.addTranslations(%1)").arg(translations)
             << QStringLiteral("\tif (!player.languageSet) player.setLanguage(window.navigator.language);");
    file << QStringLiteral("};");
    if (youTubeApi)
        file << QStringLiteral("function onYouTubeIframeAPIReady() {") << QStringLiteral("\tsetTimeout(function(){")
             << QStringLiteral("\t\tskin.zqYoutubeApiLoaded = true;")
             << QStringLiteral("\t\tvar videoElements = document.querySelectorAll('.zqskin_video');")
             << QStringLiteral("\t\tfor (var i=0; i<videoElements.length; i++) {")
             << QStringLiteral("\t\t\tif (videoElements[i].zqYoutubeApiReady) {")
             << QStringLiteral("\t\t\t\tvideoElements[i].zqYoutubeApiReady();") << QStringLiteral("\t\t\t}") << QStringLiteral("\t\t}")
             << QStringLiteral("\t}, 1000);") << QStringLiteral("}");
    return file;
}

void JavaScriptSkin::initSkinVars()
{
    const QSharedPointer<Skin> document = skin.toStrongRef();
    if (!document)
        return;
    for (SkinVariable* variable : std::as_const(document->variables)) {
        QString value = variable->initValue;
        if (parameterMap.contains(variable->name))
            value = parameterMap.value(variable->name).toString();
        QString encoded;
        if (variable->type == SkinVariableText)
            encoded = QLatin1Char('"') + encodeJson(value) + QLatin1Char('"');
        else if (variable->type == SkinVariableNumber)
            encoded = value.isEmpty() ? QStringLiteral("0") : value;
        else
            encoded = value.isEmpty() ? QStringLiteral("false") : value;
        QString custom;
        if (variable->propertyType != SkinVariablePropertyNone)
            custom = QStringLiteral(", customProperty: { variableType: %1, propertyType: %2, defaultValue: %3 }")
                         .arg(QString::number(int(variable->type)), QString::number(int(variable->propertyType)), encoded);
        variableCode << QStringLiteral("player.addVariable('%1', %2, %3, { ignoreInState: %4 %5 });")
                            .arg(encodeJson(variable->name), QString::number(int(variable->type)), encoded,
                                 (variable->expose || variable->logicBlock) ? QStringLiteral("1") : QStringLiteral("0"), custom);
    }
}

static void registerBlocks(JavaScriptSkin* generator, Skin* document,
                           const QList<QSharedPointer<SkinElementLogicBlock>>& blocks)
{
    for (const auto& block : blocks) {
        for (const auto& expression : std::as_const(block->expressions)) {
            for (const auto& condition : std::as_const(expression->conditions)) {
                if (condition->logicTrigger == LogicTriggerVariable)
                    generator->registerVariableEvent(document->findVariable(condition->variableName));
            }
        }
    }
}

void JavaScriptSkin::registerVariableEvents()
{
    const QSharedPointer<Skin> document = skin.toStrongRef();
    if (!document)
        return;
    for (const auto& element : allElements(document->rootElement)) {
        if (element != document->rootElement)
            registerBlocks(this, document.data(), element->logicBlocks);
    }
    for (SkinVariable* variable : std::as_const(document->variables)) {
        if (variable->logicBlock)
            registerBlocks(this, document.data(), {variable->logicBlock});
    }
}

void JavaScriptSkin::registerVariableEvent(SkinVariable* variable)
{
    if (!variable)
        return;
    for (const QString& name : std::as_const(variableEvents)) {
        if (name == variable->name)
            return;
    }
    const int number = variableEvents.isEmpty() ? 100 : variableEvents.lastKey() + 1;
    variableEvents.insert(number, variable->name);
}

namespace {

// What tells the web hotspot factory and its VR twin apart.
template<class Scope> struct HotspotFactoryNames;
template<> struct HotspotFactoryNames<JavaScriptSkinHotspot> {
    static constexpr const char* function = "addSkinHotspot";
    static constexpr const char* classSuffix = "";
    static constexpr const char* result = "hsinst";
};
// The player places the instance's three.js object.
template<> struct HotspotFactoryNames<VrSkinHotspot> {
    static constexpr const char* function = "addSkinHotspot3d";
    static constexpr const char* classSuffix = "__3d";
    static constexpr const char* result = "(hsinst ? hsinst.__obj : null)";
};

// The factory over the template scopes of one class: the last template takes every
// hotspot whose skin id names no other; live instances get the main scope's events.
template<class Scope> QStringList hotspotFactory(JavaScriptSkin& generator)
{
    using Names = HotspotFactoryNames<Scope>;
    if (!generator.skin.toStrongRef() || !generator.mainScope)
        return {};
    QList<Scope*> templates;
    for (JavaScriptSkinBase* scope : generator.getBaseList()) {
        if (auto* t = dynamic_cast<Scope*>(scope); t && t->rootElement)
            templates << t;
    }
    if (templates.isEmpty())
        return {};
    QStringList lines{QStringLiteral("me.%1=function(hotspot) {").arg(QLatin1String(Names::function)), QStringLiteral("\tvar hsinst = null;")};
    for (qsizetype i = 0; i < templates.size(); ++i) {
        Scope* t = templates[i];
        QString skinId = t->rootElement->id;
        if (skinId.endsWith(QLatin1String("__3d")))
            skinId.chop(4);
        const QString className = generator.hotspotClassPrefix + QLatin1Char('_') + t->rootElement->uid + QLatin1String(Names::classSuffix);
        if (i > 0)
            lines << QStringLiteral("\t} else");
        if (i == templates.size() - 1)
            lines << QStringLiteral("\t{");
        else
            lines << QStringLiteral("\t\tif (hotspot.skinid=='%1') {").arg(encodeJson(skinId));
        lines << QStringLiteral("\t\thotspot.skinid = '%1';").arg(encodeJson(skinId))
              << QStringLiteral("\t\thsinst = new %1(me, hotspot);").arg(className)
              << QStringLiteral("\t\tif (!hotspotTemplates.hasOwnProperty('%1')) {").arg(className)
              << QStringLiteral("\t\t\thotspotTemplates['%1'] = [];").arg(className) << QStringLiteral("\t\t}")
              << QStringLiteral("\t\thotspotTemplates['%1'].push(hsinst);").arg(className);
        for (auto it = t->codeMap.constBegin(); it != t->codeMap.constEnd(); ++it) {
            if (it.key().startsWith(QLatin1Char('_')) || it.value().isEmpty())
                continue;
            generator.mainScope->codeMap[it.key()]
                << QStringLiteral("if (hotspotTemplates.hasOwnProperty('%1')) {").arg(className)
                << QStringLiteral("\tfor(var i = 0; i < hotspotTemplates['%1'].length; i++) {").arg(className)
                << QStringLiteral("\t\thotspotTemplates['%1'][i]%2();").arg(className, jsMember(QStringLiteral("zqEvent_"), it.key()))
                << QStringLiteral("\t}") << QStringLiteral("}");
        }
    }
    lines << QStringLiteral("\t}") << QStringLiteral("\treturn %1;").arg(QLatin1String(Names::result)) << QStringLiteral("}");
    lines << QStringLiteral("me.removeSkinHotspots=function() {") << QStringLiteral("\thotspotTemplates = {};") << QStringLiteral("}")
          << QStringLiteral("player.addListener('hotspotsremoved',function() {") << QStringLiteral("\t\tme.removeSkinHotspots();")
          << QStringLiteral("});");
    return lines;
}

// The three.js forms of the web skin's hotspot templates, for players that place hotspots
// in 3D: each template's "__3d" twin where the skin has one, else the template itself,
// as a class beside the web one, with the position function and the 3D factory.
QStringList vrHotspotTwins(JavaScriptSkin& generator)
{
    const QSharedPointer<Skin> document = generator.skin.toStrongRef();
    if (!document || !document->rootElement)
        return {};
    for (JavaScriptSkinBase* scope : generator.getBaseList()) {
        auto* t = dynamic_cast<JavaScriptSkinHotspot*>(scope);
        if (!t || !t->rootElement || !t->parentScope)
            continue;
        QSharedPointer<SkinElement> twin = document->rootElement->findElement(t->rootElement->id + QStringLiteral("__3d"), false);
        if (!twin.dynamicCast<SkinElementHotspot>())
            twin = t->rootElement;
        VrSkin::createVrSkinElement(t->parentScope, twin, generator.preview);
    }
    QStringList classes;
    const QList<JavaScriptSkinBase*> scopes = generator.getBaseList();
    for (auto it = scopes.crbegin(); it != scopes.crend(); ++it) {
        if (dynamic_cast<VrSkinBase*>(*it))
            classes << (*it)->getCode();
    }
    if (classes.isEmpty())
        return {};
    return classes + VrSkin::getElementVrPositionFunctionCode() + hotspotFactory<VrSkinHotspot>(generator);
}

} // namespace

QStringList JavaScriptSkin::getHotspotCode(bool vr)
{
    if (vr)
        return hotspotFactory<VrSkinHotspot>(*this);
    QStringList lines = hotspotFactory<JavaScriptSkinHotspot>(*this);
    // Made once, when the web factory is made.
    if (withVrHotspots && !dynamic_cast<VrSkin*>(this))
        lines << vrHotspotTwins(*this);
    return lines;
}

QStringList JavaScriptSkin::getCodeMarker()
{
    return {QStringLiteral("var newMarker=[];"), QStringLiteral("var id=player.getCurrentNode();"), QStringLiteral("var i,j;"),
            QStringLiteral("var tags=me.zqUserdata.tags;"), QStringLiteral("for (i=0;i<nodeMarker.length;i++) {"),
            QStringLiteral("\tvar match=false;"),
            QStringLiteral("\tif ((nodeMarker[i].zqMarkerNodeId.length > 0) && (nodeMarker[i].zqMarkerNodeId.charAt(0)=='{') && "
                           "(nodeMarker[i].zqMarkerNodeId.substr(1, nodeMarker[i].zqMarkerNodeId.length - 2)==id) && (id!='')) match=true;"),
            QStringLiteral("\tfor(j=0;j<tags.length;j++) {"), QStringLiteral("\t\tif (nodeMarker[i].zqMarkerNodeId==tags[j]) match=true;"),
            QStringLiteral("\t}"), QStringLiteral("\tif (match) {"), QStringLiteral("\t\tnewMarker.push(nodeMarker[i]);"),
            QStringLiteral("\t}"), QStringLiteral("}"), QStringLiteral("for(i=0;i<activeNodeMarker.length;i++) {"),
            QStringLiteral("\tif (newMarker.indexOf(activeNodeMarker[i])<0) {"), QStringLiteral("\t\tif (activeNodeMarker[i].zqMarkerNormal) {"),
            QStringLiteral("\t\t\tactiveNodeMarker[i].zqMarkerNormal.style.visibility='inherit';"), QStringLiteral("\t\t}"),
            QStringLiteral("\t\tif (activeNodeMarker[i].zqMarkerActive) {"),
            QStringLiteral("\t\t\tactiveNodeMarker[i].zqMarkerActive.style.visibility='hidden';"), QStringLiteral("\t\t}"),
            QStringLiteral("\t\tif (activeNodeMarker[i].zqDeactivate) {"), QStringLiteral("\t\t\tactiveNodeMarker[i].zqDeactivate();"),
            QStringLiteral("\t\t}"), QStringLiteral("\t\tactiveNodeMarker[i].zqIsMarkerActive=false;"), QStringLiteral("\t}"),
            QStringLiteral("}"), QStringLiteral("for(i=0;i<newMarker.length;i++) {"),
            QStringLiteral("\tif (activeNodeMarker.indexOf(newMarker[i])<0) {"), QStringLiteral("\t\tif (newMarker[i].zqMarkerNormal) {"),
            QStringLiteral("\t\t\tnewMarker[i].zqMarkerNormal.style.visibility='hidden';"), QStringLiteral("\t\t}"),
            QStringLiteral("\t\tif (newMarker[i].zqMarkerActive) {"), QStringLiteral("\t\t\tnewMarker[i].zqMarkerActive.style.visibility='inherit';"),
            QStringLiteral("\t\t}"), QStringLiteral("\t\tif (newMarker[i].zqActivate) {"), QStringLiteral("\t\t\tnewMarker[i].zqActivate();"),
            QStringLiteral("\t\t}"), QStringLiteral("\t\tnewMarker[i].zqIsMarkerActive=true;"), QStringLiteral("\t}"), QStringLiteral("}"),
            QStringLiteral("activeNodeMarker=newMarker;")};
}

QStringList JavaScriptSkin::getCodeKeyEvents()
{
    const QSharedPointer<Skin> document = skin.toStrongRef();
    const bool allText = document ? document->useKeyText : true;
    auto byText = [this](const QMap<int, QStringList>& map) {
        QStringList lines;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            const QString text = keyTexts.value(it.key());
            if (text.isEmpty())
                continue;
            lines << QStringLiteral("\t\t\t\tcase '%1'.toLowerCase():").arg(encodeJson(text))
                  << QStringLiteral("\t\t\t\t\t") + it.value().join(QLatin1Char('\n')) << QStringLiteral("\t\t\t\t\tbreak;");
        }
        return lines;
    };
    auto byCode = [this](const QMap<int, QStringList>& map) {
        QStringList lines;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            if (!keyTexts.value(it.key()).isEmpty())
                continue;
            lines << QStringLiteral("\t\t\t\tcase %1:").arg(it.key()) << QStringLiteral("\t\t\t\t\t") + it.value().join(QLatin1Char('\n'))
                  << QStringLiteral("\t\t\t\t\tbreak;");
        }
        return lines;
    };
    const QStringList head{QStringLiteral("\t\tvar keyText = e.key.toLowerCase();"), QStringLiteral("\t\tvar keyCode = e.which || e.keyCode;")};
    QStringList lines;
    if (!keyClickCode.isEmpty() || !keyDownCode.isEmpty() || !keyPressedCode.isEmpty()) {
        lines << QStringLiteral("\tdocument.addEventListener('keydown', function(e) {") << head;
        if (!keyPressedCode.isEmpty())
            lines << QStringLiteral("\t\tme.skinKeyPressedKey = e.keyCode;") << QStringLiteral("\t\tme.skinKeyPressedText = e.key.toLowerCase();");
        if (!keyClickCode.isEmpty() || !keyDownCode.isEmpty()) {
            lines << QStringLiteral("\t\tif (!player.getLockedKeyboard()) {") << QStringLiteral("\t\t\tswitch(keyText) {")
                  << byText(keyClickCode) << byText(keyDownCode) << QStringLiteral("\t\t\t}");
            if (!allText)
                lines << QStringLiteral("\t\t\tswitch(keyCode) {") << byCode(keyClickCode) << byCode(keyDownCode) << QStringLiteral("\t\t\t}");
            lines << QStringLiteral("\t\t}");
        }
        lines << QStringLiteral("\t});");
    }
    if (!keyUpCode.isEmpty() || !keyPressedCode.isEmpty()) {
        lines << QStringLiteral("\tdocument.addEventListener('keyup', function(e) {") << head;
        if (!keyPressedCode.isEmpty())
            lines << QStringLiteral("\t\tme.skinKeyPressedKey = 0;") << QStringLiteral("\t\tme.skinKeyPressedText = '';");
        if (!keyUpCode.isEmpty()) {
            lines << QStringLiteral("\t\tif (!player.getLockedKeyboard()) {") << QStringLiteral("\t\t\tswitch(keyText) {")
                  << byText(keyUpCode) << QStringLiteral("\t\t\t}");
            if (!allText)
                lines << QStringLiteral("\t\t\tswitch(keyCode) {") << byCode(keyUpCode) << QStringLiteral("\t\t\t}");
            lines << QStringLiteral("\t\t}");
        }
        lines << QStringLiteral("\t});");
    }
    for (const char* handler : {"onclick", "onmousedown", "onmouseup"}) {
        const QString event = QLatin1String(handler) == QLatin1String("onmousedown") ? QStringLiteral("keydown") : QStringLiteral("keyup");
        lines << QStringLiteral("\tdocument.addEventListener('%1', function(e) {").arg(event)
              << QStringLiteral("\t\tif (e.key === 'Enter' || e.key === ' ') {") << QStringLiteral("\t\t\tlet activeElement = document.activeElement;")
              << QStringLiteral("\t\t\tif (activeElement.classList.contains('zqskin') && activeElement.%1) activeElement.%1();")
                     .arg(QLatin1String(handler))
              << QStringLiteral("\t\t}") << QStringLiteral("\t});");
    }
    return lines;
}

QStringList JavaScriptSkin::getCodeUpdateSize()
{
    return {QStringLiteral("this.updateSize=function(startElement) {"), QStringLiteral("\tvar stack=[];"), QStringLiteral("\tstack.push(startElement);"),
            QStringLiteral("\twhile(stack.length>0) {"), QStringLiteral("\t\tvar e=stack.pop();"), QStringLiteral("\t\tif (e.zqUpdatePosition) {"),
            QStringLiteral("\t\t\te.zqUpdatePosition();"), QStringLiteral("\t\t}"), QStringLiteral("\t\tif (e.hasChildNodes()) {"),
            QStringLiteral("\t\t\tfor(var i=0;i<e.childNodes.length;i++) {"), QStringLiteral("\t\t\t\tstack.push(e.childNodes[i]);"),
            QStringLiteral("\t\t\t}"), QStringLiteral("\t\t}"), QStringLiteral("\t}"), QStringLiteral("\tif (player.is3dModel()) {"),
            QStringLiteral("\t\tlet hg = player.get3dHotspotGroup();"), QStringLiteral("\t\tif (hg) {"), QStringLiteral("\t\t\tlet startObject = null;"),
            QStringLiteral("\t\t\tif (startElement !== undefined && startElement != me.divSkin) {"), QStringLiteral("\t\t\t\tif (startElement.zqId) {"),
            QStringLiteral("\t\t\t\t\thg.traverse(function(el) {"),
            QStringLiteral("\t\t\t\t\t\tif (el.userData && el.userData.zqId === startElement.zqId) {"),
            QStringLiteral("\t\t\t\t\t\t\tstartObject = el;"), QStringLiteral("\t\t\t\t\t\t}"), QStringLiteral("\t\t\t\t\t});"),
            QStringLiteral("\t\t\t\t}"), QStringLiteral("\t\t\t} else {"), QStringLiteral("\t\t\t\tstartObject = hg;"), QStringLiteral("\t\t\t}"),
            QStringLiteral("\t\t\tif (startObject) {"), QStringLiteral("\t\t\t\tstartObject.traverse(function(el) {"),
            QStringLiteral("\t\t\t\t\tif (el.userData && el.userData.zqUpdatePosition) {"), QStringLiteral("\t\t\t\t\t\tel.userData.zqUpdatePosition();"),
            QStringLiteral("\t\t\t\t\t}"), QStringLiteral("\t\t\t\t});"), QStringLiteral("\t\t\t}"), QStringLiteral("\t\t}"), QStringLiteral("\t}"),
            QStringLiteral("}"), QStringLiteral("player.addListener('sizechanged', function () { me.updateSize(me.divSkin);});")};
}

QStringList JavaScriptSkin::getCodeFindElement()
{
    return {QStringLiteral("this.findElements=function(id,regex) {"), QStringLiteral("\tvar r=[];"), QStringLiteral("\tvar stack=[];"),
            QStringLiteral("\tvar pat=new RegExp(id,'');"), QStringLiteral("\tstack.push(me.divSkin);"), QStringLiteral("\twhile(stack.length>0) {"),
            QStringLiteral("\t\tvar e=stack.pop();"), QStringLiteral("\t\tif (regex) {"), QStringLiteral("\t\t\tif (pat.test(e.zqId)) r.push(e);"),
            QStringLiteral("\t\t} else {"), QStringLiteral("\t\t\tif (e.zqId==id) r.push(e);"), QStringLiteral("\t\t}"),
            QStringLiteral("\t\tif (e.hasChildNodes()) {"), QStringLiteral("\t\t\tfor(var i=0;i<e.childNodes.length;i++) {"),
            QStringLiteral("\t\t\t\tstack.push(e.childNodes[i]);"), QStringLiteral("\t\t\t}"), QStringLiteral("\t\t}"), QStringLiteral("\t}"),
            QStringLiteral("\treturn r;"), QStringLiteral("}")};
}

QStringList JavaScriptSkin::getCodeLanguageChanged()
{
    return {QStringLiteral("this.languageChanged=function() {"), QStringLiteral("\tvar stack=[];"), QStringLiteral("\tstack.push(me.divSkin);"),
            QStringLiteral("\twhile(stack.length>0) {"), QStringLiteral("\t\tvar e=stack.pop();"), QStringLiteral("\t\tif (e.zqUpdateText) {"),
            QStringLiteral("\t\t\te.zqUpdateText();"), QStringLiteral("\t\t}"), QStringLiteral("\t\tif (e.zqUpdateAria) {"),
            QStringLiteral("\t\t\te.zqUpdateAria();"), QStringLiteral("\t\t}"), QStringLiteral("\t\tif (e.hasChildNodes()) {"),
            QStringLiteral("\t\t\tfor(var i=0;i<e.childNodes.length;i++) {"), QStringLiteral("\t\t\t\tstack.push(e.childNodes[i]);"),
            QStringLiteral("\t\t\t}"), QStringLiteral("\t\t}"), QStringLiteral("\t}"), QStringLiteral("}"),
            QStringLiteral("player.addListener('languagechanged', this.languageChanged);")};
}

QStringList JavaScriptSkin::getCommonPlayerFunctions()
{
    QString css;
    if (const QSharedPointer<Skin> document = skin.toStrongRef(); document && document->rootElement) {
        for (const auto& child : std::as_const(document->rootElement->children)) {
            const auto code = child.dynamicCast<SkinElementCode>();
            if (!code)
                continue;
            css += code->codeType == ElementCodeTypeCss ? SkinElementCode::removeStartComment(code->code)
                                                         : SkinElementCode::cssStylesText(code->code);
        }
    }
    QStringList lines{
        QStringLiteral("this.getClassStyles = function(className) {"), QStringLiteral("\tconst selector = '.' + className;"),
        QStringLiteral("\tfor (const sheet of document.styleSheets) {"), QStringLiteral("\t\tlet rules;"),
        QStringLiteral("\t\ttry {"), QStringLiteral("\t\t\trules = sheet.cssRules || sheet.rules;"), QStringLiteral("\t\t} catch (e) {"),
        QStringLiteral("\t\t\tconsole.warn('Cannot access stylesheet: ', e);"), QStringLiteral("\t\t\tcontinue;"), QStringLiteral("\t\t}"),
        QStringLiteral("\t\tfor (const rule of rules) {"), QStringLiteral("\t\t\tif (rule.selectorText === selector) return rule.style;"),
        QStringLiteral("\t\t}"), QStringLiteral("\t}"), QStringLiteral("\treturn null;"), QStringLiteral("}"),
        QStringLiteral("this.paintTextDivToCanvas = function(el, stylesString, textureHeightFromEl, autoSize, scrollbar, measureOnly) {"),
        QStringLiteral("\tif (measureOnly === undefined) measureOnly = false;"),
        QStringLiteral("\tconst skinStyle = skin.getClassStyles('zqskin');"), QStringLiteral("\tconst textStyle = skin.getClassStyles('zqskin_text');"),
        QStringLiteral("\tlet classStyles = '';"), QStringLiteral("\tif (Array.isArray(el.userData.cssClasses)) {"),
        QStringLiteral("\t\tel.userData.cssClasses.forEach(function(c) { const s = skin.getClassStyles(c); if (s) classStyles += s.cssText; });"),
        QStringLiteral("\t}"), QStringLiteral("\tconst outerDiv = document.createElement('div');"),
        QStringLiteral("\tconst textDiv = document.createElement('div');"),
        QStringLiteral("\ttextDiv.setAttribute('xmlns', 'http://www.w3.org/1999/xhtml');"),
        QStringLiteral("\ttextDiv.style.cssText = (skinStyle ? skinStyle.cssText : '') + (textStyle ? textStyle.cssText : '') + classStyles + stylesString;"),
        QStringLiteral("\ttextDiv.innerHTML = el.userData.zqText;"), QStringLiteral("\ttextDiv.style.position = 'absolute';"),
        QStringLiteral("\ttextDiv.style.left = '0px';"), QStringLiteral("\ttextDiv.style.top = '0px';")};
    if (!css.isEmpty())
        lines << QStringLiteral("\tconst styleTag = document.createElement('style');") << QStringLiteral("\tstyleTag.type = 'text/css';")
              << QStringLiteral("\tstyleTag.appendChild(document.createTextNode(\"%1\"));").arg(encodeJson(css.simplified()))
              << QStringLiteral("\touterDiv.appendChild(styleTag);");
    lines << QStringLiteral("\touterDiv.appendChild(textDiv);") << QStringLiteral("\tdocument.body.appendChild(outerDiv);")
          << QStringLiteral("\tel.userData.boxWidthCanv = textDiv.clientWidth;") << QStringLiteral("\tel.userData.totalHeightCanv = textDiv.clientHeight;")
          << QStringLiteral("\tconst computed = window.getComputedStyle(textDiv);")
          << QStringLiteral("\tel.userData.lineHeight = computed.lineHeight == 'normal' ? parseFloat(computed.fontSize) * 1.2 : parseFloat(computed.lineHeight);")
          << QStringLiteral("\tif (measureOnly) {") << QStringLiteral("\t\tdocument.body.removeChild(outerDiv);") << QStringLiteral("\t\treturn;")
          << QStringLiteral("\t}") << QStringLiteral("\tel.userData.tmpCanvas.width = textDiv.clientWidth * 2;")
          << QStringLiteral("\tel.userData.tmpCanvas.height = textDiv.clientHeight * 2;")
          << QStringLiteral("\tel.userData.tmpCanvasContext.clearRect(0, 0, el.userData.tmpCanvas.width, el.userData.tmpCanvas.height);")
          << QStringLiteral("\tel.userData.boxHeightCanv = autoSize ? el.userData.totalHeightCanv : el.userData.height;")
          << QStringLiteral("\tel.userData.textCanvas.width = (scrollbar && el.userData.totalHeightCanv > el.userData.height) ? el.userData.width * 2 : el.userData.boxWidthCanv * 2;")
          << QStringLiteral("\tel.userData.textCanvas.height = el.userData.boxHeightCanv * 2;")
          << QStringLiteral("\tskin.rasterizeHTML.drawHTML(outerDiv.innerHTML, el.userData.tmpCanvas, {zoom: 2, baseUrl: player.getBasePath()}).then(function() {")
          << QStringLiteral("\t\tel.userData.zqTextureFromCanvas();") << QStringLiteral("\t}, function(error) {")
          << QStringLiteral("\t\tconsole.error('Error rendering HTML to canvas:', error);") << QStringLiteral("\t});")
          << QStringLiteral("\tdocument.body.removeChild(outerDiv);") << QStringLiteral("}");
    lines << QStringLiteral("this.rectMaxRadius = function(el) {")
          << QStringLiteral("\tconst b = el.userData.borderWidth;")
          << QStringLiteral("\treturn Math.min(el.userData.width / 2.0 + (b.left + b.right) / 2.0, el.userData.height / 2.0 + (b.top + b.bottom) / 2.0);")
          << QStringLiteral("}") << QStringLiteral("this.rectCalcBorderRadiiInnerShape = function(el) {")
          << QStringLiteral("\tconst b = el.userData.borderWidth;") << QStringLiteral("\tconst r = el.userData.borderRadius;")
          << QStringLiteral("\tconst max = skin.rectMaxRadius(el);")
          << QStringLiteral("\tconst inner = function(radius, bw) { return Math.min(Math.max(radius - bw, 0.0), max - bw); };")
          << QStringLiteral("\tel.userData.borderRadiusInnerShape = {")
          << QStringLiteral("\t\ttopLeft: inner(r.topLeft, (b.top + b.left) / 2.0),")
          << QStringLiteral("\t\ttopRight: inner(r.topRight, (b.top + b.right) / 2.0),")
          << QStringLiteral("\t\tbottomRight: inner(r.bottomRight, (b.bottom + b.right) / 2.0),")
          << QStringLiteral("\t\tbottomLeft: inner(r.bottomLeft, (b.bottom + b.left) / 2.0)") << QStringLiteral("\t};") << QStringLiteral("}")
          << QStringLiteral("this.rectHasRoundedCorners = function(el) {") << QStringLiteral("\tconst r = el.userData.borderRadius;")
          << QStringLiteral("\treturn r.topLeft > 0 || r.topRight > 0 || r.bottomRight > 0 || r.bottomLeft > 0;") << QStringLiteral("}")
          << QStringLiteral("this.disposeGeometryAndMaterial = function(el) {")
          << QStringLiteral("\tif (el.geometry) {") << QStringLiteral("\t\tel.geometry.dispose();") << QStringLiteral("\t\tel.geometry = null;")
          << QStringLiteral("\t}") << QStringLiteral("\tif (el.material) el.material.dispose();") << QStringLiteral("}")
          << QStringLiteral("this.removeChildren = function(el, filter) {") << QStringLiteral("\tif (filter === undefined) filter = '^.*$';")
          << QStringLiteral("\tconst pattern = new RegExp(filter);") << QStringLiteral("\tfor (let i = el.children.length - 1; i >= 0; i--) {")
          << QStringLiteral("\t\tconst child = el.children[i];") << QStringLiteral("\t\tif (pattern.test(child.name)) {")
          << QStringLiteral("\t\t\tif (child.isMesh) skin.disposeGeometryAndMaterial(child);") << QStringLiteral("\t\t\tel.remove(child);")
          << QStringLiteral("\t\t}") << QStringLiteral("\t}") << QStringLiteral("}")
          << QStringLiteral("this.getDepthFrom = function(root, object) {") << QStringLiteral("\tlet depth = 0;")
          << QStringLiteral("\tlet o = object;") << QStringLiteral("\twhile (o && o !== root) {")
          << QStringLiteral("\t\tif (o.userData && Object.prototype.hasOwnProperty.call(o.userData, 'zqId')) depth++;")
          << QStringLiteral("\t\to = o.parent;") << QStringLiteral("\t}") << QStringLiteral("\treturn o === root ? depth : -1;")
          << QStringLiteral("}");
    return lines;
}

void JavaScriptSkin::setClonerTablesFromConfiguration()
{
    const QSharedPointer<Skin> document = skin.toStrongRef();
    if (!document || tableMap.isEmpty())
        return;
    QMultiMap<QString, QSharedPointer<SkinElementCloner>> cloners;
    for (const auto& element : allElements(document->rootElement)) {
        const auto cloner = element.dynamicCast<SkinElementCloner>();
        if (cloner && cloner->clonerSource == ElementClonerSourceTable && cloner->expose)
            cloners.insert(exposureName(cloner->exposeDescription, cloner->id), cloner);
    }
    for (auto it = tableMap.constBegin(); it != tableMap.constEnd(); ++it) {
        for (const auto& cloner : cloners.values(it.key()))
            cloner->tableContent = it.value().toString().split(QLatin1Char('\\'));
    }
}

void JavaScriptSkin::setMediaFromConfiguration()
{
    const QSharedPointer<Skin> document = skin.toStrongRef();
    if (!document || mediaMap.isEmpty())
        return;
    QMultiMap<QString, QSharedPointer<SkinElement>> media;
    for (const auto& element : allElements(document->rootElement)) {
        if (const auto external = element.dynamicCast<SkinElementExternal>(); external && external->expose)
            media.insert(exposureName(external->exposeDescription, external->id), element);
        else if (const auto pdf = element.dynamicCast<SkinElementPdf>(); pdf && pdf->expose)
            media.insert(exposureName(pdf->exposeDescription, pdf->id), element);
    }
    for (auto it = mediaMap.constBegin(); it != mediaMap.constEnd(); ++it) {
        for (const auto& element : media.values(it.key())) {
            if (const auto external = element.dynamicCast<SkinElementExternal>())
                external->url = it.value().toString();
            else if (const auto pdf = element.dynamicCast<SkinElementPdf>())
                pdf->pdfFile = it.value().toString();
        }
    }
}
