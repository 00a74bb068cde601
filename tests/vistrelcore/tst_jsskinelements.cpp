// The element generators: position, size and style of every element, the code of
// actions on elements, and the small skins whose scripts the element table of the
// script tests (tests/web/skin) loads in a page.
#include "vistreltest.h"

#include "skintesttools.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinelement.h"
#include "htmlskin/jsskinelementresizable.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementcontainer.h"
#include "skin/skinelementexternal.h"
#include "skin/skinelementlogicblock.h"
#include "skin/skinelementlogiccondition.h"
#include "skin/skinelementlogicexpression.h"
#include "skin/skinelementnodeimage.h"
#include "skin/skinvariable.h"
#include "skin/skinelementrectangle.h"
#include "skin/skinelementscrollarea.h"
#include "skin/skinelementtext.h"
#include "skinconfigfile/skinconfigmaps.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <functional>

namespace {

const QString hostile = QStringLiteral("a'b\"c\\d\ne</script>f");

// A rectangle without border, so positions are the plain layout arithmetic, and
// without background, whose shorthand the script tests' page model cannot parse.
QSharedPointer<SkinElementRectangle> box(const QSharedPointer<SkinElement>& parent, const QString& id, int anchor,
                                         double dx, double dy, SkinElementUnit unit = ElementUnitPixels)
{
    auto e = addTo<SkinElementRectangle>(parent, id);
    e->m_borderWidth = 0;
    e->backgroundEnabled = false;
    e->width = unit == ElementUnitPercent ? 10 : 40;
    e->height = unit == ElementUnitPercent ? 10 : 20;
    e->wUnit = unit;
    e->hUnit = unit;
    e->setXUnit(unit);
    e->setYUnit(unit);
    e->anchor = anchor;
    e->setDx(float(dx));
    e->setDy(float(dy));
    return e;
}

QSharedPointer<SkinElementAction> act(const QSharedPointer<SkinElement>& on, SkinElementActionType type,
                                      const QString& target, const QString& value, int time = 0)
{
    auto a = QSharedPointer<SkinElementAction>::create(on);
    a->actionSource = ActionSourceClick;
    a->actionType = type;
    a->actionTarget = target;
    a->actionValue = value;
    a->actionTransitionTime = time;
    on->actions << a;
    return a;
}

// A logic block of an element driving a property, with one expression of one
// condition; with a block given, the expression is added to that block.
QSharedPointer<SkinElementLogicBlock> addLogic(const QSharedPointer<SkinElement>& e, SkinElementLogicProperty property,
                                               SkinElementLogicTrigger trigger, const QString& compare,
                                               const QString& newValue, const QString& variable = {},
                                               QSharedPointer<SkinElementLogicBlock> into = {})
{
    const bool added = bool(into);
    auto block = added ? into : QSharedPointer<SkinElementLogicBlock>::create(e, property);
    auto expression = QSharedPointer<SkinElementLogicExpression>::create(&block->expressions, e);
    expression->logicBlock = block.data();
    expression->newValue = newValue;
    auto condition = QSharedPointer<SkinElementLogicCondition>::create(expression);
    condition->logicTrigger = trigger;
    condition->logicComparison = LogicComparisonEqual;
    condition->compareValue = compare;
    condition->variableName = variable;
    expression->conditions << condition;
    block->expressions << expression;
    if (!added)
        e->logicBlocks << block;
    return block;
}

QString generate(const QSharedPointer<Skin>& skin)
{
    JavaScriptSkin generator(skin, QStringLiteral("images"), false);
    generator.createSkinElements();
    return generator.getCode().join(QLatin1Char('\n'));
}

// The generator of an element, made as the skin script does.
struct Generated {
    QSharedPointer<Skin> skin = newSkin();
    JavaScriptSkin generator{skin, QStringLiteral("images"), false};
    JsSkinElement* of(const QSharedPointer<SkinElement>& e)
    {
        if (!generator.mainScope || generator.mainScope->jsElements.isEmpty())
            generator.createSkinElements();
        return generator.mainScope->getJsElement(e);
    }
};

struct WebSkin {
    QString name;
    std::function<void(const QSharedPointer<Skin>&)> build;
};

QList<WebSkin> webSkins()
{
    QList<WebSkin> skins;
    // One box per anchor in pixels and per anchor in percent inside a frame the page resizes.
    skins << WebSkin{QStringLiteral("layout"), [](const QSharedPointer<Skin>& s) {
        auto frame = addTo<SkinElementContainer>(s->rootElement, QStringLiteral("frame"));
        frame->width = 400;
        frame->height = 300;
        for (int anchor = 0; anchor < 9; ++anchor) {
            box(frame, QStringLiteral("px%1").arg(anchor), anchor, 10, 5);
            box(frame, QStringLiteral("pc%1").arg(anchor), anchor, 5, -2.5, ElementUnitPercent);
        }
        auto scaled = box(frame, QStringLiteral("scaled"), 8, 10, 5);
        scaled->scaleX = 2;
        scaled->scaleY = 1.5;
        scaled->center = 8;
        auto css = box(frame, QStringLiteral("css"), 0, 0, 0);
        css->setUseXPosCSS(true);
        css->setXPosCSS(QStringLiteral("calc(50%+7px)"));
        css->useWidthCSS = true;
        css->widthCSS = QStringLiteral("calc(25%-4px)");
    }};
    // Buttons whose click acts on one box, or on every element whose id matches.
    skins << WebSkin{QStringLiteral("actions"), [](const QSharedPointer<Skin>& s) {
        auto target = box(s->rootElement, QStringLiteral("box"), 0, 0, 0);
        box(s->rootElement, QStringLiteral("item1"), 0, 0, 0);
        box(s->rootElement, QStringLiteral("item2"), 0, 0, 0);
        box(s->rootElement, QStringLiteral("other"), 0, 0, 0);
        const QList<std::tuple<QString, SkinElementActionType, QString, QString, int>> buttons{
            {QStringLiteral("move"), ActionTypeSetposition, QStringLiteral("box"), QStringLiteral("100/50"), 0},
            {QStringLiteral("glide"), ActionTypeChangeposition, QStringLiteral("box"), QStringLiteral("30/40"), 300},
            {QStringLiteral("nudge"), ActionTypeChangeRelativePosition, QStringLiteral("box"), QStringLiteral("10/0/25/"), 0},
            {QStringLiteral("toggle"), ActionTypeToggleposition, QStringLiteral("box"), QStringLiteral("20/20"), 0},
            {QStringLiteral("turn"), ActionTypeSetrotation, QStringLiteral("box"), QStringLiteral("45"), 0},
            {QStringLiteral("turnback"), ActionTypeTogglerotation, QStringLiteral("box"), QStringLiteral("90"), 0},
            {QStringLiteral("grow"), ActionTypeSetscale, QStringLiteral("box"), QStringLiteral("2/0,5"), 0},
            {QStringLiteral("resize"), ActionTypeSetsize, QStringLiteral("box"), QStringLiteral("80/$(ap)"), 0},
            {QStringLiteral("fade"), ActionTypeChangealpha, QStringLiteral("box"), QStringLiteral("0.25"), 200},
            {QStringLiteral("clear"), ActionTypeSetalpha, QStringLiteral("box"), QStringLiteral("0"), 0},
            {QStringLiteral("hide"), ActionTypeHide, QStringLiteral("box"), {}, 0},
            {QStringLiteral("show"), ActionTypeShow, QStringLiteral("box"), {}, 0},
            {QStringLiteral("flip"), ActionTypeTogglevisible, QStringLiteral("box"), {}, 0},
            {QStringLiteral("hideitems"), ActionTypeHide, QStringLiteral("#item[0-9]"), {}, 0},
            {QStringLiteral("moveitems"), ActionTypeSetposition, QStringLiteral("#item.*"), QStringLiteral("5/6"), 0},
            {QStringLiteral("layer"), ActionTypeSetZIndex, QStringLiteral("box"), QStringLiteral("7"), 0},
        };
        for (const auto& [id, type, on, value, time] : buttons)
            act(box(s->rootElement, id, 0, 0, 0), type, on, value, time);
        Q_UNUSED(target);
    }};
    // A lamp that lights up with a variable and moves while the pointer is over it.
    skins << WebSkin{QStringLiteral("logic"), [](const QSharedPointer<Skin>& s) {
        auto* on = new SkinVariable;
        on->name = QStringLiteral("on");
        on->type = SkinVariableBoolean;
        on->initValue = QStringLiteral("false");
        s->variables << on;
        auto lamp = box(s->rootElement, QStringLiteral("lamp"), 0, 0, 0);
        lamp->alpha = 0.2f;
        auto alpha = addLogic(lamp, LogicPropertyAlpha, LogicTriggerVariable, QStringLiteral("true"), QStringLiteral("1"),
                              QStringLiteral("on"));
        alpha->transitionEnabled = true;
        alpha->transitionTime = 250;
        alpha->transitionTimingFunction = SkinElementTimingFunction(1);
        addLogic(lamp, LogicPropertyPosition, LogicTriggerMouseOver, QStringLiteral("true"), QStringLiteral("20/30"))
            ->transitionEnabled = true;
        addLogic(lamp, LogicPropertyCSSClasses, LogicTriggerVariable, QStringLiteral("true"), QStringLiteral("lit, bright"),
                 QStringLiteral("on"));
    }};
    // A picture of node2 that is fully opaque while node2 is the current node.
    skins << WebSkin{QStringLiteral("activelogic"), [](const QSharedPointer<Skin>& s) {
        auto picture = addTo<SkinElementNodeImage>(s->rootElement, QStringLiteral("picture"));
        picture->nodeImageNodeId = QStringLiteral("{node2}");
        picture->alpha = 0.5f;
        addLogic(picture, LogicPropertyAlpha, LogicTriggerActive, QStringLiteral("true"), QStringLiteral("1"));
    }};
    // A scroll area showing a corner of a content three times its size each way.
    skins << WebSkin{QStringLiteral("scroll"), [](const QSharedPointer<Skin>& s) {
        auto area = addTo<SkinElementScrollarea>(s->rootElement, QStringLiteral("area"));
        area->width = 200;
        area->height = 100;
        area->m_borderWidth = 0;
        area->backgroundEnabled = false;
        area->scrollbarsWidth = 10;
        auto content = box(area, QStringLiteral("content"), 0, 0, 0);
        content->width = 600;
        content->height = 300;
    }};
    // External content that loads only while shown.
    skins << WebSkin{QStringLiteral("lazy"), [](const QSharedPointer<Skin>& s) {
        auto page = addTo<SkinElementExternal>(s->rootElement, QStringLiteral("page"));
        page->url = QStringLiteral("https://example.invalid/page");
        page->visible = false;
        page->unloadOnHide = true;
        act(box(s->rootElement, QStringLiteral("show"), 0, 0, 0), ActionTypeShow, QStringLiteral("page"), {});
        act(box(s->rootElement, QStringLiteral("hide"), 0, 0, 0), ActionTypeHide, QStringLiteral("page"), {});
    }};
    // Every string a user types, where the generators put it.
    skins << WebSkin{QStringLiteral("elementquoting"), [](const QSharedPointer<Skin>& s) {
        auto e = box(s->rootElement, hostile, 0, 0, 0);
        e->ariaLabel = hostile;
        e->ariaRole = hostile;
        e->cssClasses = hostile;
        e->cssStyles = QStringLiteral("font-family:'Open Sans'");
        auto css = box(s->rootElement, QStringLiteral("css"), 0, 0, 0);
        css->setUseXPosCSS(true);
        css->setXPosCSS(QStringLiteral("1px';window.injected=1;'"));
        auto placed = box(s->rootElement, QStringLiteral("placed"), 0, 0, 0);
        placed->setUseYPosCSS(true);
        placed->setYPosCSS(QStringLiteral("calc($(ap)px');window.injected=2;('')"));
        auto area = addTo<SkinElementScrollarea>(s->rootElement, QStringLiteral("area"));
        area->innerWidthUnit = ElementUnitRawcss;
        area->innerWidthCss = QStringLiteral("calc(100%1px');window.injected=3;('')");
        act(e, ActionTypeCenterNode, hostile, QStringLiteral("{") + hostile + QLatin1Char('}'));
    }};
    return skins;
}

// Every unit, anchor and element action of the element generators.
void buildAllKinds(const QSharedPointer<Skin>& s)
{
    auto frame = addTo<SkinElementContainer>(s->rootElement, QStringLiteral("frame"));
    frame->useSafeArea = true;
    frame->mask = true;
    QList<QSharedPointer<SkinElement>> all;
    for (int unit = ElementUnitPixels; unit <= ElementUnitAuto; ++unit) {
        for (int anchor = 0; anchor < 9; ++anchor) {
            auto e = box(frame, QStringLiteral("u%1a%2").arg(unit).arg(anchor), anchor, -3.5, 2, SkinElementUnit(unit));
            e->splitBorderRadius = anchor % 2;
            e->alpha = anchor / 8.0f;
            e->angle = float(anchor);
            e->tabIndex = anchor - 1;
            e->center = anchor;
            all << e;
        }
    }
    auto text = addTo<SkinElementText>(frame, QStringLiteral("text"));
    text->text = QStringLiteral("$(ap)");
    text->autoSize = true;
    all << text << addTo<SkinElementScrollarea>(frame, QStringLiteral("scroller"));
    all << addTo<SkinElementRectangle>(all.last(), QStringLiteral("scrolled"));
    for (int type = 0; type <= ActionType3DCameraMode; ++type)
        act(all[type % all.size()], SkinElementActionType(type), all[(type + 1) % all.size()]->id,
            QStringLiteral("1/2/3/4"), type % 3 - 1);
    act(all[0], ActionTypeSetsize, QStringLiteral("text"), QStringLiteral("$(ap)/2"), 10);
    const QStringList values{QStringLiteral("10/-"), QStringLiteral("calc(100%|3)/20"), QStringLiteral("2/-"),
                             QStringLiteral("45"), QStringLiteral("true"), QStringLiteral("0"),
                             QStringLiteral("255/0/0/128"), QStringLiteral("0/0/0|1/1/1|2/2/2|3/3/3"), QStringLiteral("4"),
                             QStringLiteral("1|2|3|4"), QStringLiteral("$(ap) text"), QStringLiteral("0/0/255"),
                             QStringLiteral("3"), QStringLiteral("https://x/$(ap)"), QString(), QStringLiteral("a.pdf"),
                             QStringLiteral("2"), QStringLiteral("a, b,,c"), QStringLiteral("1|2"),
                             QStringLiteral("-10000")};
    for (int property = LogicPropertyPosition; property <= LogicPropertyZIndex; ++property) {
        if (property == LogicPropertyVariable)
            continue;
        for (int i = 0; i < 2; ++i) {
            auto e = all[(property * 2 + i) % all.size()];
            auto b = addLogic(e, SkinElementLogicProperty(property), SkinElementLogicTrigger((property * 5 + i) % 37),
                              QStringLiteral("1"), values.value(property));
            b->additiveMode = i == 1;
            b->transitionEnabled = i == 0;
            addLogic(e, SkinElementLogicProperty(property), LogicTriggerActive, QStringLiteral("true"), QStringLiteral("-/-"),
                     {}, b);
        }
    }
    act(all[0], ActionTypeShow, QStringLiteral("#u.*"), {});
}

} // namespace

class TestJsSkinElements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initConfigMaps(); }
    // A format string filled with a missing argument means a line of a script came out unfilled.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^QString::arg: Argument missing"))); }

    // Writes the scripts of the element table where the script tests ask for them.
    void scriptsForWebTests()
    {
        VISTREL_WEB_SCRIPT_FOLDER(folder);
        QList<WebSkin> skins = webSkins();
        skins << WebSkin{QStringLiteral("allkinds"), buildAllKinds};
        for (const WebSkin& web : std::as_const(skins)) {
            const QSharedPointer<Skin> skin = newSkin();
            web.build(skin);
            QVERIFY(writeWebScript(folder, web.name, generate(skin)));
        }
    }

    // Where the style places an element: the property that holds each axis and its text.
    void positionExpressions_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("dx");
        QTest::addColumn<QString>("cssX");
        QTest::addColumn<QString>("expected");
        QTest::newRow("top left") << 0 << 0 << 10.0 << QString() << "left=10px top=2px";
        QTest::newRow("top right") << 2 << 0 << 10.0 << QString() << "right=10px top=2px";
        QTest::newRow("centre, negative offset")
            << 4 << 0 << -5.0 << QString()
            << "left=calc(50% - ((40px + 0px) / 2) - 5px) top=calc(50% - ((20px + 0px) / 2) + 2px)";
        QTest::newRow("bottom centre, percent")
            << 7 << 1 << 0.0 << QString() << "bottom=2% left=calc(50% - ((40% + 0px) / 2) + 0%)";
        QTest::newRow("rows count as percent") << 8 << 2 << 12.5 << QString() << "bottom=2% right=12.5%";
        QTest::newRow("raw css calc gets blanks") << 0 << 0 << 0.0 << "calc(100%-20px)" << "left=calc(100% - 20px) top=2px";
        QTest::newRow("empty raw css has no entry") << 0 << 0 << 0.0 << "" << "top=2px";
    }
    void positionExpressions()
    {
        QFETCH(int, anchor);
        QFETCH(int, unit);
        QFETCH(double, dx);
        QFETCH(QString, cssX);
        Generated g;
        auto e = box(g.skin->rootElement, QStringLiteral("e"), anchor, dx, 2, SkinElementUnit(unit));
        e->width = 40;
        e->height = 20;
        if (!cssX.isNull()) {
            e->setUseXPosCSS(true);
            e->setXPosCSS(cssX);
        }
        const QMap<QString, QString> css = g.of(e)->getCssProperties();
        QStringList placed;
        for (const char* name : {"bottom", "left", "right", "top"})
            if (css.contains(name))
                placed << QLatin1String(name) + QLatin1Char('=') + jsUnescaped(css.value(QLatin1String(name)));
        QTEST(placed.join(QLatin1Char(' ')), "expected");
    }

    // The style lines of whole elements: order, prefixed pairs, user CSS and defaults.
    void styleLines_data()
    {
        QTest::addColumn<std::function<void(SkinElementRectangle&)>>("setup");
        QTest::addColumn<QString>("expected");
        QTest::newRow("defaults") << std::function<void(SkinElementRectangle&)>([](SkinElementRectangle& r) {
            r.m_borderWidth = 1;
            r.backgroundEnabled = true;
        }) << "hs =''; hs+='background : #ffffff;'; hs+='border : 1px solid #000000;'; hs+='height : 20px;'; "
              "hs+='left : 0px;'; hs+='position : absolute;'; hs+='top : 0px;'; hs+='visibility : inherit;'; "
              "hs+='width : 40px;'; hs+='pointer-events:auto;'; el.setAttribute('style',hs); "
              "el.style.transformOrigin='50% 50%';";
        QTest::newRow("translucent border, radius, z-index, user css")
            << std::function<void(SkinElementRectangle&)>([](SkinElementRectangle& r) {
                   r.backgroundEnabled = false;
                   r.borderColor = QColor(255, 0, 0, 128);
                   r.borderRadius = 4;
                   r.zIndex = 3;
                   r.alpha = 0;
                   r.permeable = true;
                   r.cssStyles = QStringLiteral("  font-family:\n'A B'; ");
                   r.center = 8;
                   r.scaleX = 2;
               })
            << "hs =''; hs+='z-index: 3;'; hs+=cssPrefix + 'background-clip : padding-box;'; "
               "hs+='background-clip : padding-box;'; hs+='border : 0px solid rgba(255,0,0,0.501961);'; "
               "hs+='border-radius : 4px;'; hs+='height : 20px;'; hs+='left : 0px;'; hs+='opacity : 0;'; "
               "hs+='position : absolute;'; hs+='top : 0px;'; hs+='visibility : hidden;'; hs+='width : 40px;'; "
               "hs+='pointer-events:none;'; hs+='font-family: \\\"A B\\\";'; el.setAttribute('style',hs); "
               "el.style.transformOrigin='100% 100%'; el.style.transform=parameterToTransform(el.zqParameter);";
        QTest::newRow("split widths and colours")
            << std::function<void(SkinElementRectangle&)>([](SkinElementRectangle& r) {
                   r.splitBorderWidth = true;
                   r.borderWidthSplitValues = {1, 2, 3, 4};
                   r.splitBorderColor = true;
                   r.borderColorSplitValues = {Qt::red, Qt::green, Qt::blue, Qt::black};
                   r.splitBorderRadius = true;
                   r.borderRadiusSplitValues = {0, 0, 0, 0};
                   r.backgroundEnabled = true;
                   r.backgroundColor = QColor(0, 0, 255, 254);
               })
            << "hs =''; hs+='background : rgba(0,0,255,0.996078);'; hs+='border-color : #ff0000 #00ff00 #0000ff #000000;'; "
               "hs+='border-radius : 0px 0px 0px 0px;'; hs+='border-style : solid;'; hs+='border-width : 1px 2px 3px 4px;'; "
               "hs+='height : 20px;'; hs+='left : 0px;'; hs+='position : absolute;'; hs+='top : 0px;'; "
               "hs+='visibility : inherit;'; hs+='width : 40px;'; hs+='pointer-events:auto;'; "
               "el.setAttribute('style',hs); el.style.transformOrigin='50% 50%';";
    }
    void styleLines()
    {
        QFETCH(std::function<void(SkinElementRectangle&)>, setup);
        Generated g;
        auto e = box(g.skin->rootElement, QStringLiteral("e"), 0, 0, 0);
        setup(*e);
        QTEST(g.of(e)->getInitCssCode().join(QLatin1Char(' ')), "expected");
    }

    // The lines of actions on an element, as the skin files them under the click.
    void actionLines_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("time");
        QTest::addColumn<QString>("expected");
        const QString transition = QStringLiteral("if (player.transitionsDisabled) { \t%1.style.transition='none'; } else { "
                                                  "\t%1.style.transition='all %2 ease 0ms'; }");
        QTest::newRow("toggle reads its flag before the transition")
            << int(ActionTypeToggleposition) << "3/4" << -1
            << "var flag=T.zqPositonActive; " + transition.arg("T", "1000ms")
                   + " if (flag) { \tT.zqParameter.rx=0;T.zqParameter.ry=0; } else { "
                     "\tT.zqParameter.rx=3;T.zqParameter.ry=4; } \tT.style.transform=parameterToTransform(T.zqParameter); "
                     "T.zqPositonActive=!flag;";
        QTest::newRow("relative move with a y limit only")
            << int(ActionTypeSetRelativePosition) << "1/-2//9" << 0
            << "T.style.transition='none'; T.zqParameter.rx+=1;T.zqParameter.ry+=-2; if (-2>0) { "
               "\tif (T.zqParameter.ry>9) T.zqParameter.ry=9; } else { \tif (T.zqParameter.ry<9) T.zqParameter.ry=9; } "
               "T.style.transform=parameterToTransform(T.zqParameter);";
        QTest::newRow("resize with timers after the transition")
            << int(ActionTypeChangesize) << "50/10.5" << 300
            << transition.arg("T", "300ms")
                   + " T.style.width = '50px'; T.style.height = '' + \"10.5\" + 'px'; var that = me; var el = T; "
                     "setTimeout(function() {me = that; el.zqUpdatePosition();}, 350); "
                     "setTimeout(function() {skin.updateSize(T);}, 350);";
        QTest::newRow("scale from one comma number") << int(ActionTypeSetscale) << "1,5" << 0
                                                     << "T.style.transition='none'; T.zqParameter.sx=1.5;T.zqParameter.sy=1.5; "
                                                        "T.style.transform=parameterToTransform(T.zqParameter); "
                                                        "skin.updateSize(T);";
        QTest::newRow("a position naming no element gives no broken code")
            << int(ActionTypeSetposition) << "nothere" << 0 << "// action 16 not implemented";
        QTest::newRow("set text on a rectangle") << int(ActionTypeSettext) << "x" << 0 << "";
        QTest::newRow("unsupported") << int(ActionTypeSetcolrow) << "1" << 0 << "// action 96 not implemented";
    }
    void actionLines()
    {
        QFETCH(int, type);
        QFETCH(QString, value);
        QFETCH(int, time);
        Generated g;
        auto target = box(g.skin->rootElement, QStringLiteral("T"), 0, 0, 0);
        auto a = act(box(g.skin->rootElement, QStringLiteral("b"), 0, 0, 0), SkinElementActionType(type),
                     QStringLiteral("T"), value, time);
        JsSkinElement* generator = g.of(target);
        QVERIFY(generator);
        g.generator.mainScope->evaluateActionValues(a);
        QStringList preamble;
        const QStringList body = generator->getTargetActionCode(QStringLiteral("T"), a, preamble);
        QTEST((preamble + body).join(QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')), "expected");
    }

    // The one transition of all logic blocks of an element, and where a block's call is filed.
    void logicBlocks_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<QList<int>>("properties");
        QTest::addColumn<QList<bool>>("enabled");
        QTest::addColumn<int>("trigger");
        QTest::addColumn<QString>("transition");
        QTest::addColumn<QString>("calledAt");
        QTest::newRow("position bottom right") << 8 << QList<int>{LogicPropertyPosition} << QList<bool>{true}
                                               << int(LogicTriggerPan)
                                               << "right 1000ms ease 0ms, bottom 1000ms ease 0ms" << "_lateinit positionchanged";
        QTest::newRow("size centred, both transforms, visible alone adds nothing")
            << 4 << QList<int>{LogicPropertyAngle, LogicPropertySize, LogicPropertyScaling, LogicPropertyVisible}
            << QList<bool>{true, true, false, true} << int(LogicTriggerMouseOver)
            << "width 1000ms ease 0ms, height 1000ms ease 0ms, left 1000ms ease 0ms, top 1000ms ease 0ms, "
               "transform 0s, transform 1000ms ease 0ms"
            << "_lateinit mouseout mouseover";
        QTest::newRow("disabled size stays plain, radii share one entry")
            << 4 << QList<int>{LogicPropertySize, LogicPropertyBorderRadius, LogicPropertyImageBorderRadius}
            << QList<bool>{false, false, true} << int(LogicTriggerMouseDown)
            << "width 0s, height 0s, border-radius 1000ms ease 0ms" << "_lateinit mousedown mouseout mouseup";
        QTest::newRow("active") << 0 << QList<int>{LogicPropertyAlpha} << QList<bool>{false} << int(LogicTriggerActive)
                                << "opacity 0s" << "_lateinit changenode";
    }
    void logicBlocks()
    {
        QFETCH(int, anchor);
        QFETCH(QList<int>, properties);
        QFETCH(QList<bool>, enabled);
        QFETCH(int, trigger);
        Generated g;
        auto e = box(g.skin->rootElement, QStringLiteral("e"), anchor, 0, 0);
        for (qsizetype i = 0; i < properties.size(); ++i)
            addLogic(e, SkinElementLogicProperty(properties[i]), SkinElementLogicTrigger(trigger), QStringLiteral("true"),
                     QStringLiteral("1/1"))
                ->transitionEnabled = enabled[i];
        JsSkinElement* generator = g.of(e);
        generator->addElementLogicBlockCode();
        const QString init = generator->codeMap.value(QStringLiteral("_init")).join(QLatin1Char('\n'));
        const QRegularExpression transition(QStringLiteral("style.transition='([^']*)'"));
        const auto found = transition.match(init);
        QVERIFY(found.hasMatch());
        QTEST(found.captured(1), "transition");
        const QString call = QStringLiteral("me._%1.logicBlock_%2();").arg(e->uid, logicPropertyMap.value(SkinElementLogicProperty(properties[0])));
        QStringList keys;
        for (auto it = generator->codeMap.cbegin(); it != generator->codeMap.cend(); ++it)
            if (it.value().contains(call))
                keys << it.key();
        QTEST(keys.join(QLatin1Char(' ')), "calledAt");
    }

    // Where a scroll area's content layer sits and how large it is.
    void scrollContent_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("innerWidth");
        QTest::addColumn<QString>("expected");
        QTest::newRow("smaller, centred") << 4 << int(ElementUnitPixels) << 200
                                          << "height=102px left=50% margin-left=-100px margin-top=-50px overflow-x=hidden "
                                             "overflow-y=hidden position=absolute top=50% width=202px";
        QTest::newRow("larger stays at the corner") << 8 << int(ElementUnitPixels) << 400
                                                    << "height=402px left=0px overflow-x=hidden overflow-y=hidden "
                                                       "position=absolute top=0px width=402px";
        QTest::newRow("raw css") << 2 << int(ElementUnitRawcss) << 0
                                 << "height=50% left=0px overflow-x=hidden overflow-y=hidden position=absolute top=0px width=50%";
    }
    void scrollContent()
    {
        QFETCH(int, alignment);
        QFETCH(int, unit);
        QFETCH(int, innerWidth);
        Generated g;
        auto area = addTo<SkinElementScrollarea>(g.skin->rootElement, QStringLiteral("area"));
        area->width = 300;
        area->height = 300;
        area->m_borderWidth = 2;
        area->alignment = alignment;
        area->innerWidthUnit = area->innerHeightUnit = SkinElementUnit(unit);
        area->innerWidth = float(innerWidth);
        area->innerHeight = unit == ElementUnitRawcss ? 0 : (alignment == 8 ? 400 : 100);
        area->innerWidthCss = area->innerHeightCss = QStringLiteral("50%");
        auto* generator = dynamic_cast<JsSkinElementScrollarea*>(g.of(area));
        QVERIFY(generator);
        QStringList got;
        const QMap<QString, QString> css = generator->getContentCssProperties();
        for (auto it = css.cbegin(); it != css.cend(); ++it)
            got << it.key() + QLatin1Char('=') + it.value();
        QTEST(got.join(QLatin1Char(' ')), "expected");
    }

    // Pictures embedded in the script are cut into lines of 450 Base64 characters.
    void dataUrls_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("lastEnd");
        QTest::newRow("exactly one piece") << 336 << "hs" << 1 << "';";
        QTest::newRow("one character more") << 337 << "hs" << 2 << "';";
        QTest::newRow("unnamed") << 1000 << "" << 3 << "=='";
        QTest::newRow("empty") << 0 << "hs" << 1 << "base64,';";
    }
    void dataUrls()
    {
        QFETCH(int, bytes);
        QFETCH(QString, name);
        const QStringList lines = JsSkinElement::encodeAsDataURL(name, QByteArray(bytes, 'x'), QStringLiteral("image/png"));
        QTEST(int(lines.size()), "lines");
        QFETCH(QString, lastEnd);
        QVERIFY2(lines.last().endsWith(lastEnd), qPrintable(lines.last()));
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            QVERIFY(lines.at(i).endsWith(QLatin1Char('+')));
    }
};

VISTREL_TEST_MAIN(TestJsSkinElements)
#include "tst_jsskinelements.moc"
