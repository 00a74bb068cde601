// The skin script generator: files beside the script, and the small skins whose
// scripts the script tests (tests/web/skin) load beside a stand-in of the player.
#include "vistreltest.h"

#include "skintesttools.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinhelpers.h"
#include "htmlskin/skintext.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementbutton.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementcode.h"
#include "skin/skinelementcontainer.h"
#include "skin/skinelementexternal.h"
#include "skin/skinelementhotspot.h"
#include "skin/skinelementimage.h"
#include "skin/skinelementlogicblock.h"
#include "skin/skinelementlogiccondition.h"
#include "skin/skinelementlogicexpression.h"
#include "skin/skinelementlottie.h"
#include "skin/skinelementmap.h"
#include "skin/skinelementmarker.h"
#include "skin/skinelementmodel.h"
#include "skin/skinelementmodifier.h"
#include "skin/skinelementnodeimage.h"
#include "skin/skinelementpdf.h"
#include "skin/skinelementrectangle.h"
#include "skin/skinelementscrollarea.h"
#include "skin/skinelementseekbar.h"
#include "skin/skinelementsvg.h"
#include "skin/skinelementswf.h"
#include "skin/skinelementtext.h"
#include "skin/skinelementtimer.h"
#include "skin/skinelementvideo.h"
#include "skin/skinvariable.h"
#include "skinconfigfile/skinconfigmaps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <functional>

namespace {

// Every character that must not reach the script raw.
const QString hostile = QStringLiteral("a'b\"c\\d\ne</script>f");

QSharedPointer<SkinElementAction> addAction(const QSharedPointer<SkinElement>& element, SkinElementActionSource source,
                                            SkinElementActionType type, const QString& target = {},
                                            const QString& value = {}, const QString& value2 = {})
{
    auto action = QSharedPointer<SkinElementAction>::create(element);
    action->actionSource = source;
    action->actionType = type;
    action->actionTarget = target;
    action->actionValue = value;
    action->actionValue2 = value2;
    element->actions << action;
    return action;
}

QSharedPointer<SkinElementLogicCondition> addCondition(QList<QSharedPointer<SkinElementLogicExpression>>& expressions,
                                                       SkinElementLogicTrigger trigger, SkinElementLogicComparison comparison,
                                                       const QString& value)
{
    auto expression = QSharedPointer<SkinElementLogicExpression>::create(&expressions, QSharedPointer<SkinElement>());
    auto condition = QSharedPointer<SkinElementLogicCondition>::create(expression);
    condition->logicTrigger = trigger;
    condition->logicComparison = comparison;
    condition->compareValue = value;
    expression->conditions << condition;
    expressions << expression;
    return condition;
}

SkinVariable* addVariable(const QSharedPointer<Skin>& skin, const QString& name, SkinVariableType type, const QString& value)
{
    auto* variable = new SkinVariable;
    variable->name = name;
    variable->type = type;
    variable->initValue = value;
    skin->variables << variable;
    return variable;
}

template<class T>
QSharedPointer<T> addSized(const QSharedPointer<SkinElement>& parent, const QString& id, int w = 100, int h = 20)
{
    auto e = addTo<T>(parent, id);
    e->width = float(w);
    e->height = float(h);
    return e;
}

QSharedPointer<SkinElementText> addText(const QSharedPointer<SkinElement>& parent, const QString& id, const QString& text)
{
    auto e = addSized<SkinElementText>(parent, id);
    e->text = text;
    return e;
}

struct WebSkin {
    QString name;
    std::function<void(const QSharedPointer<Skin>&)> build;
    std::function<void(JavaScriptSkin&)> configure;
};

// The skins of the behaviour table; the script tests know them by name.
QList<WebSkin> webSkins()
{
    QList<WebSkin> skins;
    skins << WebSkin{QStringLiteral("clickaction"), [](const QSharedPointer<Skin>& s) {
        auto button = addText(s->rootElement, QStringLiteral("button"), QStringLiteral("Go"));
        addText(s->rootElement, QStringLiteral("box"), QStringLiteral("Box"));
        addAction(button, ActionSourceClick, ActionTypePanLeft, {}, QStringLiteral("5"));
        addAction(button, ActionSourceClick, ActionTypeHide, QStringLiteral("box"));
        addAction(button, ActionSourceClick, ActionTypeGotonext, {}, QStringLiteral("{node2}"));
    }, {}};
    skins << WebSkin{QStringLiteral("filter"), [](const QSharedPointer<Skin>& s) {
        addVariable(s, QStringLiteral("allowed"), SkinVariableBoolean, QStringLiteral("false"));
        auto button = addText(s->rootElement, QStringLiteral("button"), QStringLiteral("Go"));
        auto action = addAction(button, ActionSourceClick, ActionTypeGotonext, {}, QStringLiteral("{node2}"));
        auto condition = addCondition(action->filterExpressions, LogicTriggerVariable, LogicComparisonEqual,
                                      QStringLiteral("true"));
        condition->variableName = QStringLiteral("allowed");
    }, {}};
    skins << WebSkin{QStringLiteral("logicblock"), [](const QSharedPointer<Skin>& s) {
        addVariable(s, QStringLiteral("score"), SkinVariableNumber, QStringLiteral("0"));
        SkinVariable* level = addVariable(s, QStringLiteral("level"), SkinVariableText, QStringLiteral("low"));
        level->logicBlock = QSharedPointer<SkinElementLogicBlock>(new SkinElementLogicBlock(level));
        auto condition = addCondition(level->logicBlock->expressions, LogicTriggerVariable, LogicComparisonGreater,
                                      QStringLiteral("5"));
        condition->variableName = QStringLiteral("score");
        level->logicBlock->expressions.last()->newValue = QStringLiteral("high");
        level->logicBlock->expressions.last()->logicBlock = level->logicBlock.data();
    }, {}};
    skins << WebSkin{QStringLiteral("placeholder"), [](const QSharedPointer<Skin>& s) {
        addText(s->rootElement, QStringLiteral("pan"), QStringLiteral("Pan $(ap) at $(node)"));
    }, {}};
    skins << WebSkin{QStringLiteral("hotspots"), [](const QSharedPointer<Skin>& s) {
        auto first = addTo<SkinElementHotspot>(s->rootElement, QStringLiteral("info"));
        addText(first, QStringLiteral("infotitle"), QStringLiteral("$(hs)"));
        auto second = addTo<SkinElementHotspot>(s->rootElement, QStringLiteral("link"));
        addText(second, QStringLiteral("linktitle"), QStringLiteral("Go to $(hs)"));
    }, {}};
    skins << WebSkin{QStringLiteral("keys"), [](const QSharedPointer<Skin>& s) {
        addVariable(s, QStringLiteral("presses"), SkinVariableNumber, QStringLiteral("0"));
        auto button = addText(s->rootElement, QStringLiteral("button"), QStringLiteral("Key"));
        button->keyCode = Qt::Key_A;
        button->keyText = QStringLiteral("a");
        addAction(button, ActionSourceClick, ActionTypeSetVariableValue, QStringLiteral("presses"), QStringLiteral("1"),
                  QStringLiteral("1"));
        addVariable(s, QStringLiteral("held"), SkinVariableNumber, QStringLiteral("0"));
        auto hold = addText(s->rootElement, QStringLiteral("hold"), QStringLiteral("Hold"));
        hold->keyCode = Qt::Key_B;
        hold->keyText = QStringLiteral("B");
        addAction(hold, ActionSourcePressed, ActionTypeSetVariableValue, QStringLiteral("held"), QStringLiteral("1"),
                  QStringLiteral("1"));
    }, {}};
    skins << WebSkin{QStringLiteral("modifier"), [](const QSharedPointer<Skin>& s) {
        auto needle = addSized<SkinElementRectangle>(s->rootElement, QStringLiteral("needle"));
        auto turn = QSharedPointer<SkinElementModifier>::create(needle);
        turn->type = ModifierTypeRotate;
        turn->source = ModifierSourcePan;
        needle->modifiers << turn;
        auto move = QSharedPointer<SkinElementModifier>::create(needle);
        move->type = ModifierTypeMovey;
        move->source = ModifierSourceTilt;
        move->factor = 2;
        move->offset = -1;
        needle->modifiers << move;
    }, {}};
    skins << WebSkin{QStringLiteral("language"), [](const QSharedPointer<Skin>& s) {
        addText(s->rootElement, QStringLiteral("greeting"), QStringLiteral("Hello"));
    }, [](JavaScriptSkin& g) {
        g.translations = QStringLiteral("{\"projectLanguage\":\"en\",\"languages\":[\"en\",\"de\"],"
                                        "\"translations\":{\"Hello\":[\"\",\"Hallo\"]}}");
    }};
    skins << WebSkin{QStringLiteral("configuration"), [](const QSharedPointer<Skin>& s) {
        auto menu = addSized<SkinElementCloner>(s->rootElement, QStringLiteral("menu"));
        menu->clonerSource = ElementClonerSourceTable;
        menu->expose = true;
        menu->tableContent = QStringList{QStringLiteral("old|Old entry|")};
        // The stand-in's nodes carry no tags: rows without nodes stay.
        menu->clonerSkipEmpty = false;
        addText(menu, QStringLiteral("entry"), QStringLiteral("$(ctitle)"));
        auto page = addSized<SkinElementExternal>(s->rootElement, QStringLiteral("page"));
        page->expose = true;
        page->exposeDescription = QStringLiteral("Info page");
        page->url = QStringLiteral("https://old.example/");
    }, [](JavaScriptSkin& g) {
        g.tableMap.insert(QStringLiteral("menu"), QStringLiteral("one|First|\\two|Second|"));
        g.mediaMap.insert(QStringLiteral("Info page"), QStringLiteral("https://new.example/page"));
    }};
    skins << WebSkin{QStringLiteral("quoting"), [](const QSharedPointer<Skin>& s) {
        addVariable(s, hostile, SkinVariableText, hostile);
        SkinVariable* follower = addVariable(s, hostile + QStringLiteral("2"), SkinVariableText, hostile);
        follower->logicBlock = QSharedPointer<SkinElementLogicBlock>(new SkinElementLogicBlock(follower));
        addCondition(follower->logicBlock->expressions, LogicTriggerVariable, LogicComparisonEqual, QStringLiteral("done"))
            ->variableName = hostile;
        follower->logicBlock->expressions.last()->newValue = hostile + QStringLiteral("done");
        auto title = addText(s->rootElement, hostile, hostile);
        auto action = addAction(title, ActionSourceClick, ActionTypeSetVariableValue, hostile, QStringLiteral("0"),
                                QStringLiteral("done"));
        addCondition(action->filterExpressions, LogicTriggerTags, LogicComparisonContain, hostile);
        title->hotspotProxy = hostile;
        auto table = addSized<SkinElementCloner>(s->rootElement, QStringLiteral("table"));
        table->clonerSource = ElementClonerSourceTable;
        table->tableContent = QStringList{hostile + QStringLiteral("|row|")};
        table->clonerSkipEmpty = false;
        addText(table, QStringLiteral("tag"), QStringLiteral("$(ctag)"));
        auto templ = addTo<SkinElementHotspot>(s->rootElement, hostile);
        addText(templ, QStringLiteral("templatetitle"), QStringLiteral("$(hs)"));
        addTo<SkinElementHotspot>(s->rootElement, QStringLiteral("fallback"));
        addText(s->rootElement, QStringLiteral("value"), QStringLiteral("$(*") + hostile + QLatin1Char(')'));
    }, {}};
    return skins;
}

// A skin with every element kind, action type and source, placeholder, condition
// trigger, modifier and variable kind: its script must parse.
void buildEverything(const QSharedPointer<Skin>& s)
{
    const QSharedPointer<SkinElement> root = s->rootElement;
    for (int type = SkinVariableText; type <= SkinVariableHotspot; ++type) {
        for (int property = SkinVariablePropertyUserdata; property <= SkinVariablePropertyNone; ++property) {
            SkinVariable* v = addVariable(s, QStringLiteral("var%1_%2").arg(type).arg(property), SkinVariableType(type),
                                          QStringLiteral("1"));
            v->propertyType = SkinVariablePropertyType(property);
            v->logicBlock = QSharedPointer<SkinElementLogicBlock>(new SkinElementLogicBlock(v));
            v->logicBlock->additiveMode = property % 2 == 0;
            for (int trigger = 0; trigger <= LogicTriggerPlayerMuted; trigger += 7) {
                auto c = addCondition(v->logicBlock->expressions, SkinElementLogicTrigger(trigger), LogicComparisonEqual,
                                      QStringLiteral("1"));
                c->variableName = QStringLiteral("var1_3");
                v->logicBlock->expressions.last()->newValue = QStringLiteral("2");
            }
        }
    }
    auto container = addSized<SkinElementContainer>(root, QStringLiteral("container"));
    QList<QSharedPointer<SkinElement>> elements{
        container,
        addSized<SkinElementRectangle>(container, QStringLiteral("rectangle")),
        addText(container, QStringLiteral("text"),
                QStringLiteral("$(node) $(next) $(prev) $(back) $(start) $(ap) $(at) $(af) $(ar) $(an) $(avf) $(ahf) $(adf) "
                               "$(ao) $(p) $(b) $(t) $(B) $(T) $(r) $(sr) $(ver) $(ut) $(ud) $(ua) $(ue) $(ur) $(uc) $(us) "
                               "$(ui) $(uo) $(unode) $(ucnode) $(un) $(utag) $(lat) $(lng) $(alt:2) $(alt) $(altf) $(hdg) "
                               "$(svl) $(upt) $(upd) $(upa) $(upe) $(upc) $(ups) $(upi) $(upo) $(uft) $(ufd) $(ufa) $(ufe) $(ufr) "
                               "$(ufc) $(ufs) $(ufi) $(ufo) $(altf:1) $(hs) $(hd) $(hu) $(ht) $(hid) $(*var0_3) $(;var1_0) "
                               "$(*missing)")),
        addSized<SkinElementScrollarea>(container, QStringLiteral("scrollarea")),
        addSized<SkinElementImage>(container, QStringLiteral("image")),
        addSized<SkinElementButton>(container, QStringLiteral("button")),
        addSized<SkinElementSvg>(container, QStringLiteral("svg")),
        addSized<SkinElementLottie>(container, QStringLiteral("lottie")),
        addSized<SkinElementSwf>(container, QStringLiteral("swf")),
        addSized<SkinElementTimer>(container, QStringLiteral("timer")),
        addSized<SkinElementVideo>(container, QStringLiteral("video")),
        addSized<SkinElementExternal>(container, QStringLiteral("external")),
        addSized<SkinElementSeekbar>(container, QStringLiteral("seekbar")),
        addSized<SkinElementPdf>(container, QStringLiteral("pdf")),
        addSized<SkinElementMap>(container, QStringLiteral("map")),
        addSized<SkinElementCode>(container, QStringLiteral("code")),
        addTo<SkinElementModel>(container, QStringLiteral("model")),
        addTo<SkinElementMarker>(container, QStringLiteral("marker")),
    };
    // A marker's clone becomes a class of its own.
    auto clone = addText(root, QStringLiteral("markerclone"), QStringLiteral("$(hu) $(hs) $(ut)"));
    elements.last().dynamicCast<SkinElementMarker>()->normalCloneId = QStringLiteral("markerclone");
    elements << clone;
    auto scrolled = addText(elements[3], QStringLiteral("scrolled"), QStringLiteral("in a scroll area"));
    elements << scrolled;
    auto templ = addTo<SkinElementHotspot>(root, QStringLiteral("template"));
    templ->distort = true;
    elements << templ << addText(templ, QStringLiteral("hstext"), QStringLiteral("$(hs) $(hd) $(hu) $(ht) $(hi) $(hap) $(hat) $(cnode) $(hc) $(hid) $(hSid) $(hDm:2) "
                                                                  "$(hDm) $(hDk:1) $(hDk) $(hDf) $(hDmi:3) $(hDmi) $(hDy) $(*var0_1) $(*var1_0)"));
    for (int source = ElementClonerSourceNodes; source <= ElementClonerSourceStates; ++source) {
        auto cloner = addSized<SkinElementCloner>(root, QStringLiteral("cloner%1").arg(source));
        cloner->clonerSource = SkinElementClonerSource(source);
        cloner->tableContent = QStringList{QStringLiteral("t|Title|Desc")};
        elements << cloner << addText(cloner, QStringLiteral("ctext%1").arg(source),
                                      QStringLiteral("$(ctag) $(ctitle) $(cdesc) $(cnodecount) $(cnode) $(hu) $(hs) $(hDm:1) "
                                                     "$(hDm) $(hDk) $(hDf:2) $(hDmi) $(hDy) $(ut) $(*var0_0)"));
        elements << addSized<SkinElementNodeImage>(cloner, QStringLiteral("nodeimage%1").arg(source));
    }
    auto inner = addSized<SkinElementCloner>(root.dynamicCast<SkinElement>()->children.last(), QStringLiteral("inner"));
    elements << inner << addText(inner, QStringLiteral("innertext"), QStringLiteral("$(cptag) $(cpptag)"));
    int n = 0;
    for (int type = ActionTypePanLeft; type <= ActionType3DCameraMode; ++type) {
        const auto& e = elements[n++ % elements.size()];
        auto a = addAction(e, SkinElementActionSource(1 + type % 28), SkinElementActionType(type), QStringLiteral("text"),
                           QStringLiteral("1/2/3/4/5/6/7/8/9"), QStringLiteral("#80FF0000/#00FF00"));
        a->actionVariableName = QStringLiteral("var0_3");
        if (type == ActionTypeSetVariableValue)
            a->actionTarget = QStringLiteral("var1_3");
        if (type == ActionTypeMargin)
            a->actionValue = QStringLiteral("top");
        if (type == ActionType3DCameraView)
            a->actionValue = QStringLiteral("(1,2,3)/10//45/");
        addCondition(a->filterExpressions, SkinElementLogicTrigger(type % (LogicTriggerPlayerMuted + 1)),
                     SkinElementLogicComparison(type % (LogicComparisonRegexp + 1)), QStringLiteral("$(ap)"));
    }
    addAction(elements[2], ActionSourceClick, ActionTypePlaysound, QStringLiteral("video"), QStringLiteral("2"));
    addAction(elements[2], ActionSourceClick, ActionTypeSeeksound, QStringLiteral("lottie"), QStringLiteral("-2"));
    addAction(elements[2], ActionSourceClick, ActionTypeShow, QStringLiteral("#te.*"));
    addAction(elements[2], ActionSourceClick, ActionTypeSetalpha, QStringLiteral("%rectangle"), QStringLiteral("0.5"));
    addAction(elements[2], ActionSourceClick, ActionTypeGoToURL, {}, QStringLiteral("javascript:void(0)"));
    for (int type = ModifierTypeRotate; type <= ModifierTypeMovey; ++type) {
        for (int source = ModifierSourcePan; source <= ModifierSourceRoll; ++source) {
            auto m = QSharedPointer<SkinElementModifier>::create(elements[1]);
            m->type = SkinElementModifierType(type);
            m->source = SkinElementModifierSource(source);
            elements[1]->modifiers << m;
        }
    }
    for (const auto& e : std::as_const(elements)) {
        e->keyCode = Qt::Key_F1 + int(n++ % 3);
        e->hotspotProxy = QStringLiteral("#hs.*");
    }
    elements[0]->keyText.clear();
    s->embeddedStylesheet = QStringLiteral(".a { background: url('fonts/x.woff'); }");
}

QString generate(const QSharedPointer<Skin>& skin, const std::function<void(JavaScriptSkin&)>& configure = {})
{
    JavaScriptSkin generator(skin, QStringLiteral("images"), false);
    generator.createSkinElements();
    if (configure)
        configure(generator);
    return generator.getCode().join(QLatin1Char('\n'));
}

QByteArray svgPicture()
{
    return QByteArrayLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='20'>"
                             "<rect width='10' height='20' fill='red'/></svg>");
}

} // namespace

class TestJavaScriptSkin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initConfigMaps(); }

    // Writes the scripts of the behaviour table where the script tests ask for them.
    void scriptsForWebTests()
    {
        VISTREL_WEB_SCRIPT_FOLDER(folder);
        QList<WebSkin> skins = webSkins();
        skins << WebSkin{QStringLiteral("everything"), buildEverything, {}};
        for (const WebSkin& web : std::as_const(skins)) {
            const QSharedPointer<Skin> skin = newSkin();
            web.build(skin);
            QVERIFY(writeWebScript(folder, web.name, generate(skin, web.configure)));
        }
    }

    // Numbers and colours as skins store them and as generated script writes them.
    void valuesFromText_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        // The integer, marked with "!" when the text is no integer.
        const auto integer = [](const QString& text) {
            bool ok = true;
            const int value = strToInt(text, &ok);
            return QString::number(value) + (ok ? QString() : QStringLiteral("!"));
        };
        QTest::newRow("quoted int") << integer(QStringLiteral("\"12\"")) << "12";
        QTest::newRow("exponent is no int") << integer(QStringLiteral("1e3")) << "0!";
        QTest::newRow("int overflow") << integer(QStringLiteral("3000000000")) << "0!";
        QTest::newRow("comma decimal") << jsNumber(strToFloat(QStringLiteral("\"2,5\""))) << "2.5";
        QTest::newRow("no float") << QString::number(isStrFloat(QStringLiteral("abc"))) << "0";
        QTest::newRow("six digits") << jsNumber(128 / 255.0) << "0.501961";
        QTest::newRow("exponent form") << jsNumber(999950 + 50) << "1e+06";
        QTest::newRow("transparent") << cssRgbaColor(QColor(0, 0, 0, 0)) << "rgba(0,0,0,0)";
        QTest::newRow("half red") << cssRgbaColor(QColor(255, 0, 0, 128)) << "rgba(255,0,0,0.501961)";
        QTest::newRow("colour with alpha") << strToColorValue(QStringLiteral("255/0/0/128")).name(QColor::HexArgb) << "#80ff0000";
        QTest::newRow("colour out of range") << QString::number(strToColorValue(QStringLiteral("256/0/0")).isValid()) << "0";
        QTest::newRow("relative image") << QString::number(isAbsPath(QStringLiteral("\"images/a.png\""))) << "0";
        QTest::newRow("address") << QString::number(isAbsPath(QStringLiteral("\"https://x/a.png\""))) << "1";
        QTest::newRow("expression") << QString::number(isAbsPath(QStringLiteral("me.zqText"))) << "1";
        QTest::newRow("proxy id") << addProxyClause(QStringLiteral("it's"), QStringLiteral("x();")).first()
                                  << "if (event.id=='it\\'s') {";
        QTest::newRow("proxy any") << addProxyClause(QStringLiteral("*"), QStringLiteral("x();")).join('|') << "x();";
    }
    void valuesFromText()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    // Positions inside a parent with borders move by half the border, rounded up.
    void elementRectangles_data()
    {
        QTest::addColumn<int>("border");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("no border") << 0 << QRect(QPoint(10, 20), QPoint(109, 69));
        QTest::newRow("three pixels") << 3 << QRect(QPoint(8, 18), QPoint(107, 67));
    }
    void elementRectangles()
    {
        QFETCH(int, border);
        const QSharedPointer<Skin> skin = newSkin();
        auto frame = addSized<SkinElementRectangle>(skin->rootElement, QStringLiteral("frame"), 300, 300);
        frame->m_borderWidth = border;
        auto inner = addSized<SkinElementRectangle>(frame, QStringLiteral("inner"), 100, 50);
        inner->setXValue(10);
        inner->setYValue(20);
        JavaScriptSkin generator(skin, QStringLiteral("images"), false);
        generator.createSkinElements();
        QCOMPARE(frame->borderWidthLeft(), border);
        QTEST(generator.mainScope->getElementRect(inner), "rect");
    }

    void placeholderTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("evaluated");
        QTest::addColumn<QString>("translationTemplate");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("events");
        const QString pan = QStringLiteral("player.getPanN().toFixed(1)");
        const QString node = QStringLiteral("player.getCurrentNode()");
        QTest::newRow("plain") << "Hi \"you\"" << "\"Hi \\\"you\\\"\"" << "\"Hi \\\"you\\\"\"" << QStringList() << "";
        QTest::newRow("empty") << "" << "\"\"" << "\"\"" << QStringList() << "";
        QTest::newRow("expression alone") << ":=" << "" << "\"\"" << QStringList() << "";
        QTest::newRow("pan alone") << "$(ap)" << pan << "\"%1\"" << QStringList{pan} << "positionchanged";
        QTest::newRow("event once") << "$(ap)/$at" << pan + "+\"\\/\"+player.getTilt().toFixed(1)"
                                    << "\"%1\\/%2\"" << QStringList{pan, "player.getTilt().toFixed(1)"} << "positionchanged";
        QTest::newRow("first seen first") << "$(ap) at $(node)" << pan + "+\" at \"+" + node << "\"%1 at %2\""
                                          << QStringList{pan, node} << "changenode,positionchanged";
        QTest::newRow("twice") << "$(ap)$(ap)" << pan + "+\"\"+" + pan << "\"%1%1\"" << QStringList{pan}
                               << "positionchanged";
        QTest::newRow("unknown stays") << "$(nothing)" << "\"$(nothing)\"" << "\"$(nothing)\"" << QStringList() << "";
        QTest::newRow("missing variable removed") << "a$(*nothing)b" << "\"ab\"" << "\"a%1b\"" << QStringList{QString()}
                                                  << "";
        QTest::newRow("expression") << ":=$(ap) > 90 && a == \"x\"" << pan + " > 90 && a == \"x\"" << "\"%1 > 90 && a == \"x\"\""
                                    << QStringList{pan} << "positionchanged";
        QTest::newRow("script address") << "JavaScript: alert(1) " << "alert(1)" << "alert(1)" << QStringList() << "";
        QStringList many;
        QString text, templ = QStringLiteral("\"");
        const QStringList names{"node", "next", "prev", "back", "start", "ap", "at", "af", "ar", "an", "avf"};
        for (int i = 0; i < names.size(); ++i) {
            text += QStringLiteral("$(%1)").arg(names[i]);
            templ += QStringLiteral("%%1").arg(i + 1);
        }
        QTest::newRow("ten and more") << text << QString() << templ + "\"" << QStringList() << QString();
    }
    void placeholderTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, translationTemplate);
        const QSharedPointer<Skin> skin = newSkin();
        JavaScriptSkin generator(skin, QStringLiteral("images"), false);
        generator.createSkinElements();
        SkinText skinText(text);
        generator.mainScope->fullEvaluationString(&skinText, true);
        QCOMPARE(skinText.translationTemplate, translationTemplate);
        if (QString(QTest::currentDataTag()) == QLatin1String("ten and more")) {
            QCOMPARE(skinText.templateArguments.size(), 11);
            QCOMPARE(skinText.templateArguments.last(), QStringLiteral("player.getVFov().toFixed(2)"));
            return;
        }
        QTEST(skinText.evaluated, "evaluated");
        QTEST(skinText.templateArguments, "arguments");
        QStringList events;
        for (PlayerEvent e : std::as_const(skinText.events))
            events << playerEventMap.value(e);
        events.sort();
        QTEST(events.join(QLatin1Char(',')), "events");
    }

    void hostileValuesStayInsideTheirStrings()
    {
        const QSharedPointer<Skin> skin = newSkin();
        webSkins().last().build(skin);
        const QString script = generate(skin);
        // Neither the raw line break nor the closing tag of the value may appear.
        QVERIFY(!script.contains(QLatin1String("</script>")));
        QVERIFY(!script.contains(QStringLiteral("d\ne")));
    }

    void gzipRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("svg") << svgPicture();
        QTest::newRow("binary") << QByteArray(70000, '\x7f') + QByteArray("\0\1\2", 3);
    }
    void gzipRoundTrip()
    {
        QFETCH(QByteArray, data);
        const QByteArray packed = makeGzip(data);
        QVERIFY(packed.startsWith("\x1f\x8b\x08"));
        QCOMPARE(makeGzip(packed), packed);
        QCOMPARE(makeUngzip(packed), data);
        QCOMPARE(makeUngzip(data), data);
    }

    void gzipTrailerCannotAskForHugeBuffers()
    {
        QByteArray packed = makeGzip(svgPicture());
        packed.chop(4);
        packed += QByteArray("\xff\xff\xff\x7f", 4);
        QVERIFY(makeUngzip(packed).isEmpty());
        QVERIFY(makeUngzip(QByteArray("\x1f\x8b\x08", 3)).isEmpty());
    }

    void svgImagesRenderToPng_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("compressed");
        QTest::addColumn<bool>("svgAsPng");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("svg") << "images/a.svg" << false << false << QStringList{"images/a.png", "images/a.svg"};
        QTest::newRow("png only") << "images/a.svg" << false << true << QStringList{"images/a.png"};
        QTest::newRow("svgz") << "images/b.svgz" << true << false << QStringList{"images/b.png", "images/b.svgz"};
    }
    void svgImagesRenderToPng()
    {
        QFETCH(QString, name);
        QFETCH(bool, compressed);
        QFETCH(bool, svgAsPng);
        QFETCH(QStringList, files);
        JavaScriptSkin generator(newSkin(), QStringLiteral("images/"), false);
        QCOMPARE(generator.imageFolder, QStringLiteral("images"));
        generator.svgAsPng = svgAsPng;
        generator.addSvgImage(name, compressed ? makeGzip(svgPicture()) : svgPicture(), QSize(40, 80));
        QCOMPARE(generator.files.keys(), files);
        QImage png;
        QVERIFY(png.loadFromData(generator.files.value(files.first()), "PNG"));
        QCOMPARE(png.size(), QSize(40, 80));
        QCOMPARE(png.pixelColor(20, 40), QColor(Qt::red));
        if (files.size() > 1)
            QCOMPARE(generator.files.value(name), svgPicture());
    }

    void unchangedFilesAreNotRewritten()
    {
        QTemporaryDir dir;
        JavaScriptSkin generator(newSkin(), QStringLiteral("images"), false);
        generator.outputFolder = dir.path();
        generator.addImage(QStringLiteral("images/a.png"), "first");
        generator.addImage(QStringLiteral("images/b.png"), "same");
        QStringList written;
        generator.saveFiles(&written);
        QCOMPARE(written.size(), 2);
        const QString a = dir.filePath(QStringLiteral("images/a.png"));
        const QString b = dir.filePath(QStringLiteral("images/b.png"));
        // Files from an earlier run: an old time that a rewrite would replace.
        const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-1);
        for (const QString& path : {a, b}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        const QDateTime aTime = QFileInfo(a).lastModified();
        const QDateTime bTime = QFileInfo(b).lastModified();
        generator.addImage(QStringLiteral("images/a.png"), "other"); // same size, other bytes
        generator.saveFiles(nullptr);
        QCOMPARE(QFileInfo(b).lastModified(), bTime);
        QVERIFY(QFileInfo(a).lastModified() > aTime);
        QFile file(a);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("other"));
    }

    void filesStayInsideTheOutputFolder()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
        JavaScriptSkin generator(newSkin(), QStringLiteral("images"), false);
        generator.outputFolder = dir.filePath(QStringLiteral("out"));
        generator.addImage(QStringLiteral("../escaped.png"), "x");
        generator.saveFiles(nullptr);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("escaped.png"))));
    }
};

VISTREL_TEST_MAIN(TestJavaScriptSkin)
#include "tst_javascriptskin.moc"
