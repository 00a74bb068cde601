// The VR skin script generator: element placement in VR units, the factory, the
// marked comment of actions VR lacks, escaping, and the small skins whose scripts
// the script tests (tests/web/vr) run in the player's VR mode.
#include "vistreltest.h"

#include "skintesttools.h"

#include "htmlpanorama/skinscriptwriter.h"
#include "htmlskin/javascriptskin.h"
#include "htmlskin/jsskinhelpers.h"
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
#include "skin/skinlocalfile.h"
#include "skin/skinvariable.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "vrskin/vrskin.h"
#include "vrskin/vrskinbase.h"
#include "vrskin/vrskinelement.h"
#include "vrskin/vrskinelements.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

const QString hostile = QStringLiteral("a'b\"c\\d\ne</script>f");

template<class T>
QSharedPointer<T> addSized(const QSharedPointer<SkinElement>& parent, const QString& id, float w = 100, float h = 20,
                           int anchor = 0, double dx = 0, double dy = 0)
{
    auto e = addTo<T>(parent, id);
    if (auto r = e.template dynamicCast<SkinElementResizable>()) {
        r->width = w;
        r->height = h;
    }
    e->setAnchor(anchor);
    e->setDx(float(dx));
    e->setDy(float(dy));
    return e;
}

QSharedPointer<SkinElementText> addText(const QSharedPointer<SkinElement>& parent, const QString& id, const QString& text,
                                        float w = 100, float h = 20)
{
    auto e = addSized<SkinElementText>(parent, id, w, h);
    e->text = text;
    e->m_borderWidth = 0;
    return e;
}

QSharedPointer<SkinElementRectangle> addBox(const QSharedPointer<SkinElement>& parent, const QString& id, float w, float h,
                                            int anchor = 0, double dx = 0, double dy = 0)
{
    auto e = addSized<SkinElementRectangle>(parent, id, w, h, anchor, dx, dy);
    e->m_borderWidth = 0;
    return e;
}

QSharedPointer<SkinElementAction> addAction(const QSharedPointer<SkinElement>& element, SkinElementActionSource source,
                                            SkinElementActionType type, const QString& target = {}, const QString& value = {},
                                            int time = -1, SkinElementTimingFunction timing = TimingFunctionLinear)
{
    auto action = QSharedPointer<SkinElementAction>::create(element);
    action->actionSource = source;
    action->actionType = type;
    action->actionTarget = target;
    action->actionValue = value;
    action->actionTransitionTime = time;
    action->actionTransitionTimingFunction = timing;
    element->actions << action;
    return action;
}

// A logic block on the element: the property takes the value while the boolean variable holds.
QSharedPointer<SkinElementLogicBlock> addLogic(const QSharedPointer<SkinElement>& element, SkinElementLogicProperty property,
                                               const QString& variable, const QString& value, SkinElementTimingFunction timing,
                                               int time)
{
    auto block = QSharedPointer<SkinElementLogicBlock>::create(element, property);
    block->transitionEnabled = time > 0;
    block->transitionTime = time;
    block->transitionTimingFunction = timing;
    auto expression = QSharedPointer<SkinElementLogicExpression>::create(&block->expressions, element);
    auto condition = QSharedPointer<SkinElementLogicCondition>::create(expression);
    condition->logicTrigger = LogicTriggerVariable;
    condition->logicComparison = LogicComparisonEqual;
    condition->compareValue = QStringLiteral("true");
    condition->variableName = variable;
    expression->conditions << condition;
    expression->newValue = value;
    expression->logicBlock = block.data();
    block->expressions << expression;
    element->logicBlocks << block;
    return block;
}

SkinVariable* addVariable(const QSharedPointer<Skin>& skin, const QString& name, SkinVariableType type, const QString& value)
{
    auto* v = new SkinVariable;
    v->name = name;
    v->type = type;
    v->initValue = value;
    skin->variables << v;
    return v;
}

// The script; the files the generator would write beside it go into files when given.
QString generate(const QSharedPointer<Skin>& skin, QMap<QString, QByteArray>* files = nullptr)
{
    VrSkin generator(skin, QStringLiteral("images"), false);
    generator.createSkinElements();
    const QString code = generator.getCode().join(QLatin1Char('\n'));
    if (files)
        *files = generator.files;
    return code;
}

// One triangle of one unit, its buffer embedded.
QByteArray triangleGltf()
{
    QByteArray buffer;
    for (float v : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f})
        buffer.append(reinterpret_cast<const char*>(&v), sizeof v);
    return QStringLiteral(R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0,"name":"tri"}],)"
                          R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],)"
                          R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]}],)"
                          R"("bufferViews":[{"buffer":0,"byteLength":36}],)"
                          R"("buffers":[{"byteLength":36,"uri":"data:application/octet-stream;base64,%1"}]})")
        .arg(QString::fromLatin1(buffer.toBase64()))
        .toUtf8();
}

struct VrTestSkin {
    QString name;
    std::function<void(const QSharedPointer<Skin>&)> build;
};

// Every element kind, every action on a VR element, logic blocks, modifiers and hostile ids.
void buildEverything(const QSharedPointer<Skin>& s)
{
    const QSharedPointer<SkinElement> root = s->rootElement;
    addVariable(s, QStringLiteral("go"), SkinVariableBoolean, QStringLiteral("false"));
    auto container = addSized<SkinElementContainer>(root, QStringLiteral("container"), 300, 200);
    QList<QSharedPointer<SkinElement>> elements{
        container,
        addBox(container, QStringLiteral("rectangle"), 50, 50),
        addText(container, QStringLiteral("text"), QStringLiteral("$(nt) ") + hostile),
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
        addSized<SkinElementNodeImage>(container, QStringLiteral("nodeimage")),
        addTo<SkinElementMarker>(container, QStringLiteral("marker")),
        addBox(root, hostile, 10, 10),
    };
    auto look = addText(root, QStringLiteral("markerlook"), QStringLiteral("$(ut)"));
    auto marker = elements[18].dynamicCast<SkinElementMarker>();
    marker->normalCloneId = QStringLiteral("markerlook");
    marker->nodeId = QStringLiteral("{b}");
    auto templ = addTo<SkinElementHotspot>(root, QStringLiteral("template"));
    templ->distort = true;
    addText(templ, QStringLiteral("hstext"), QStringLiteral("$(hs)"));
    for (int source = ElementClonerSourceNodes; source <= ElementClonerSourceStates; ++source) {
        auto cloner = addSized<SkinElementCloner>(root, QStringLiteral("cloner%1").arg(source), 60, 40);
        cloner->clonerSource = SkinElementClonerSource(source);
        cloner->tableContent = QStringList{QStringLiteral("t|Title|Desc")};
        auto inner = addText(cloner, QStringLiteral("ctext%1").arg(source), QStringLiteral("$(ctitle)"));
        addAction(inner, ActionSourceNodeChanged, ActionTypeSetalpha, QStringLiteral("_self"), QStringLiteral("0.5"));
    }
    // Every action on an element (global actions are the web skin's own code).
    int n = 0;
    QList<int> types;
    for (int type = ActionTypeSetposition; type <= ActionTypeShow; ++type)
        types << type;
    types << ActionTypeTogglevisible << ActionTypeTriggerClick << ActionTypeSetsize << ActionTypeSetZIndex;
    for (int type : std::as_const(types)) {
        if (type >= ActionTypeStartAutoRotate && type <= ActionTypeToggleAutoRotate)
            continue;
        addAction(elements[n++ % elements.size()], ActionSourceClick, SkinElementActionType(type), QStringLiteral("rectangle"),
                  QStringLiteral("1/2/3/4"), 100, SkinElementTimingFunction(type % 6));
    }
    for (int p : {LogicPropertyPosition, LogicPropertyScaling, LogicPropertyAngle, LogicPropertyVisible, LogicPropertyAlpha,
                  LogicPropertyBackgroundColor})
        addLogic(elements[1], SkinElementLogicProperty(p), QStringLiteral("go"), QStringLiteral("1/2"), TimingFunctionEase, p % 2 ? 100 : 0);
    for (int type = ModifierTypeRotate; type <= ModifierTypeMovey; ++type) {
        for (int source = ModifierSourcePan; source <= ModifierSourceRoll; ++source) {
            auto m = QSharedPointer<SkinElementModifier>::create(elements[2]);
            m->type = SkinElementModifierType(type);
            m->source = SkinElementModifierSource(source);
            elements[2]->modifiers << m;
        }
    }
    elements[1]->zIndex = 2;
    elements[1]->cursor = ElementCursorPointer;
    addAction(elements[3], ActionSourceActivate, ActionTypeShow, QStringLiteral("rectangle"));
}

// The skins of the script tests, known there by name.
QList<VrTestSkin> vrSkins()
{
    QList<VrTestSkin> skins;
    skins << VrTestSkin{QStringLiteral("everything"), buildEverything};
    // Placement, size, render order and materials of a small tree.
    skins << VrTestSkin{QStringLiteral("layout"), [](const QSharedPointer<Skin>& s) {
        auto panel = addSized<SkinElementContainer>(s->rootElement, QStringLiteral("panel"), 400, 300, 0, 10, 20);
        auto box = addBox(panel, QStringLiteral("box"), 200, 100, 8, 20, 30);
        box->backgroundColor = QColor(255, 0, 0, 128);
        box->alpha = 0.5f;
        addText(panel, QStringLiteral("label"), QStringLiteral("Hello"), 120, 30);
        auto raised = addBox(s->rootElement, QStringLiteral("raised"), 50, 50, 4);
        raised->zIndex = 2;
        raised->backgroundColor = QColor(0, 0, 255);
        auto rot = addBox(s->rootElement, QStringLiteral("turned"), 40, 40, 4);
        rot->angle = 90;
        addBox(s->rootElement, QStringLiteral("_open_skin"), 32, 32);
        addBox(s->rootElement, QStringLiteral("_close_skin"), 32, 32);
        addBox(panel, QStringLiteral("_open_skin"), 8, 8)->id = QStringLiteral("_Open_skin");
        auto framed = addBox(s->rootElement, QStringLiteral("framed"), 100, 40, 2);
        framed->m_borderWidth = 2;
        framed->borderRadius = 30;
        framed->borderColor = QColor(0, 255, 0);
    }};
    // Clicks on "go_*" act on "box".
    skins << VrTestSkin{QStringLiteral("actions"), [](const QSharedPointer<Skin>& s) {
        addBox(s->rootElement, QStringLiteral("box"), 100, 50, 4);
        const QList<std::tuple<QString, SkinElementActionType, QString, int, SkinElementTimingFunction>> rows{
            {QStringLiteral("setpos"), ActionTypeSetposition, QStringLiteral("50/20"), -1, TimingFunctionLinear},
            {QStringLiteral("changepos"), ActionTypeChangeposition, QStringLiteral("50/20"), 1000, TimingFunctionLinear},
            {QStringLiteral("angle"), ActionTypeSetrotation, QStringLiteral("45"), -1, TimingFunctionLinear},
            {QStringLiteral("scale"), ActionTypeChangescale, QStringLiteral("2/0.5"), 1000, TimingFunctionEaseOut},
            {QStringLiteral("alpha"), ActionTypeSetalpha, QStringLiteral("0.25"), -1, TimingFunctionLinear},
            {QStringLiteral("fade"), ActionTypeChangealpha, QStringLiteral("0"), 1000, TimingFunctionStep},
            {QStringLiteral("hide"), ActionTypeHide, QString(), -1, TimingFunctionLinear},
            {QStringLiteral("show"), ActionTypeShow, QString(), -1, TimingFunctionLinear},
            {QStringLiteral("toggle"), ActionTypeTogglevisible, QString(), -1, TimingFunctionLinear},
            {QStringLiteral("size"), ActionTypeSetsize, QStringLiteral("10/10"), -1, TimingFunctionLinear},
        };
        int i = 0;
        for (const auto& [name, type, value, time, timing] : rows) {
            auto button = addBox(s->rootElement, QStringLiteral("go_") + name, 20, 20, 0, 0, 25 * i++);
            addAction(button, ActionSourceClick, type, QStringLiteral("box"), value, time, timing);
        }
    }};
    // One box per timing function, fading to 0 over 1000 ms while "go" is true.
    skins << VrTestSkin{QStringLiteral("logic"), [](const QSharedPointer<Skin>& s) {
        addVariable(s, QStringLiteral("go"), SkinVariableBoolean, QStringLiteral("false"));
        for (int t = TimingFunctionEase; t <= TimingFunctionStep; ++t) {
            auto box = addBox(s->rootElement, QStringLiteral("t%1").arg(t), 20, 20, 0, 30 * t, 0);
            addLogic(box, LogicPropertyAlpha, QStringLiteral("go"), QStringLiteral("0"), SkinElementTimingFunction(t), 1000);
        }
        auto tinted = addBox(s->rootElement, QStringLiteral("tinted"), 40, 20, 6);
        addLogic(tinted, LogicPropertyBackgroundColor, QStringLiteral("go"), QStringLiteral("0/0/255"), TimingFunctionLinear, 1000);
        addLogic(tinted, LogicPropertyBorderWidth, QStringLiteral("go"), QStringLiteral("3"), TimingFunctionLinear, 0);
        tinted->m_borderWidth = 1;
        auto mover = addBox(s->rootElement, QStringLiteral("mover"), 20, 20, 4);
        addLogic(mover, LogicPropertyPosition, QStringLiteral("go"), QStringLiteral("100/0"), TimingFunctionLinear, 0);
        addLogic(mover, LogicPropertyZIndex, QStringLiteral("go"), QStringLiteral("3"), TimingFunctionLinear, 0);
        auto said = addText(s->rootElement, QStringLiteral("said"), QStringLiteral("Wait"), 100, 20);
        addLogic(said, LogicPropertyText, QStringLiteral("go"), QStringLiteral("Go $(ut)"), TimingFunctionLinear, 0);
        addLogic(said, LogicPropertyCSSClasses, QStringLiteral("go"), QStringLiteral(".big  red"), TimingFunctionLinear, 0);
        auto external = addSized<SkinElementExternal>(s->rootElement, QStringLiteral("ext"), 40, 40, 2);
        addLogic(external, LogicPropertyExternalURL, QStringLiteral("go"), QStringLiteral("pics/a'b.png"), TimingFunctionLinear, 0);
        auto picture = addSized<SkinElementImage>(s->rootElement, QStringLiteral("pic"), 40, 40, 6);
        addLogic(picture, LogicPropertyImageBorderRadius, QStringLiteral("go"), QStringLiteral("10"), TimingFunctionLinear, 0);
    }};
    // A node cloner with a title text, node markers for both nodes and a node image.
    skins << VrTestSkin{QStringLiteral("nodes"), [](const QSharedPointer<Skin>& s) {
        auto cloner = addSized<SkinElementCloner>(s->rootElement, QStringLiteral("thumbs"), 80, 40);
        addText(cloner, QStringLiteral("thumbtitle"), QStringLiteral("$(ctitle)"), 80, 40);
        addBox(s->rootElement, QStringLiteral("normal"), 10, 10);
        addBox(s->rootElement, QStringLiteral("active"), 10, 10)->backgroundColor = QColor(0, 255, 0);
        for (const QString& node : {QStringLiteral("a"), QStringLiteral("b")}) {
            auto marker = addTo<SkinElementMarker>(s->rootElement, QStringLiteral("marker_") + node);
            marker->nodeId = QStringLiteral("{%1}").arg(node);
            marker->normalCloneId = QStringLiteral("normal");
            marker->activeCloneId = QStringLiteral("active");
        }
        addSized<SkinElementNodeImage>(s->rootElement, QStringLiteral("nodeimage"), 64, 32);
        s->markCloneParentElements();
    }};
    // Hotspot templates: the first by skin id, the last for any other id; hover fades the box.
    skins << VrTestSkin{QStringLiteral("hotspots"), [](const QSharedPointer<Skin>& s) {
        auto first = addTo<SkinElementHotspot>(s->rootElement, QStringLiteral("ht"));
        auto box = addBox(first, QStringLiteral("ht_box"), 40, 40, 4);
        addAction(box, ActionSourceEnter, ActionTypeSetalpha, QStringLiteral("_self"), QStringLiteral("0.5"));
        addAction(box, ActionSourceLeave, ActionTypeSetalpha, QStringLiteral("_self"), QStringLiteral("1"));
        auto other = addTo<SkinElementHotspot>(s->rootElement, QStringLiteral("ht_other"));
        addBox(other, QStringLiteral("ht_other_box"), 20, 20, 4);
    }};
    // A paging single-row table cloner in a 250-pixel strip, an inverted vertical node
    // cloner, and a button that sets the vertical cloner's tag filter.
    skins << VrTestSkin{QStringLiteral("cloners"), [](const QSharedPointer<Skin>& s) {
        auto strip = addSized<SkinElementContainer>(s->rootElement, QStringLiteral("strip"), 250, 50);
        auto pager = addSized<SkinElementCloner>(strip, QStringLiteral("pager"), 100, 40);
        pager->clonerDirection = ElementDirectionSinglerow;
        pager->clonerSource = ElementClonerSourceTable;
        pager->clonerSkipEmpty = false;
        pager->tableContent = QStringList{QStringLiteral("t1|One"), QStringLiteral("t2|Two"), QStringLiteral("t3|Three|Third")};
        addText(pager, QStringLiteral("pagertitle"), QStringLiteral("$(ctitle)"), 100, 40);
        auto column = addSized<SkinElementCloner>(s->rootElement, QStringLiteral("column"), 80, 40, 4);
        column->clonerDirection = ElementDirectionVertical;
        column->clonerRepeatUnit = ElementUnitColumns;
        column->clonerInvert = true;
        addBox(column, QStringLiteral("columnbox"), 80, 40);
        auto spots = addSized<SkinElementCloner>(s->rootElement, QStringLiteral("spots"), 100, 20, 2);
        spots->clonerSource = ElementClonerSourceHotspots;
        spots->clonerDirection = ElementDirectionVertical;
        spots->clonerRepeatUnit = ElementUnitColumns;
        addText(spots, QStringLiteral("spottitle"), QStringLiteral("$(ctitle)"), 100, 20);
        auto filter = addBox(s->rootElement, QStringLiteral("filter"), 20, 20, 8);
        addAction(filter, ActionSourceClick, ActionTypeSettext, QStringLiteral("column"), QStringLiteral("two"));
        s->markCloneParentElements();
    }};
    // Texts: automatic size, padding, ellipsis and a paged scroll bar.
    skins << VrTestSkin{QStringLiteral("texts"), [](const QSharedPointer<Skin>& s) {
        auto autoText = addText(s->rootElement, QStringLiteral("auto"), QStringLiteral("Hi"), 300, 100);
        autoText->autoSize = true;
        autoText->anchor = 4;
        autoText->setDx(0);
        autoText->setDy(0);
        addText(s->rootElement, QStringLiteral("plain"), QStringLiteral("Line"), 100, 40);
        addText(s->rootElement, QStringLiteral("padded"), QStringLiteral("Line"), 100, 40)->padding = 10;
        auto elided = addText(s->rootElement, QStringLiteral("elided"), QStringLiteral("A rather long line of words"), 60, 20);
        elided->elide = true;
        auto scroller = addText(s->rootElement, QStringLiteral("scroller"), QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix\nseven\neight"), 100, 40);
        scroller->scrollBar = true;
        scroller->wordWrap = true;
    }};
    // A model file (a one-triangle glTF) beside the skin.
    skins << VrTestSkin{QStringLiteral("model"), [](const QSharedPointer<Skin>& s) {
        auto model = addTo<SkinElementModel>(s->rootElement, QStringLiteral("gltf"));
        model->modelType = ElementModelTypeFile;
        model->scale3d = {1, 1, 1};
        model->position3d = {0, 0, -1};
        model->modelFile = new SkinLocalFile;
        model->modelFile->fileName = QStringLiteral("folder/tri.gltf");
        model->modelFile->data = triangleGltf();
    }};
    return skins;
}

// The web skin of a hotspot template with a three.js twin, as the HTML5 output writes it.
QString webSkinWithTwins()
{
    const QSharedPointer<Skin> s = newSkin();
    auto templ = addTo<SkinElementHotspot>(s->rootElement, QStringLiteral("ht"));
    addBox(templ, QStringLiteral("web_box"), 20, 20);
    auto twin = addTo<SkinElementHotspot>(s->rootElement, QStringLiteral("ht__3d"));
    addBox(twin, QStringLiteral("twin_box"), 30, 30, 4);
    JavaScriptSkin generator(s, QStringLiteral("images"), false);
    generator.withVrHotspots = true;
    generator.createSkinElements();
    return generator.getCode().join(QLatin1Char('\n'));
}

} // namespace

class TestVrSkin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initConfigMaps(); }

    // Writes the scripts of the VR table where the script tests ask for them.
    void scriptsForWebTests()
    {
        const QString folder = qEnvironmentVariable("VISTREL_VR_SCRIPTS");
        if (folder.isEmpty())
            QSKIP("only run for the script tests");
        QVERIFY(QDir().mkpath(folder));
        for (const VrTestSkin& vr : vrSkins()) {
            const QSharedPointer<Skin> skin = newSkin();
            vr.build(skin);
            QMap<QString, QByteArray> files;
            QFile file(QDir(folder).filePath(vr.name + QStringLiteral(".js")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(generate(skin, &files).toUtf8());
            // Files beside a skin go to <name>_files, which the script test copies into the tour.
            for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
                const QString path = QDir(folder).filePath(vr.name + QStringLiteral("_files/") + it.key());
                QVERIFY(QDir().mkpath(QFileInfo(path).path()));
                QFile extra(path);
                QVERIFY(extra.open(QIODevice::WriteOnly));
                extra.write(it.value());
            }
        }
        QFile web(QDir(folder).filePath(QStringLiteral("web_twins.js")));
        QVERIFY(web.open(QIODevice::WriteOnly));
        web.write(webSkinWithTwins().toUtf8());
        // The built-in VR skins as the output writes them.
        for (const QString& name : QDir(QStringLiteral(":/resources/vrskins")).entryList({QStringLiteral("*.zqsk")}, QDir::Files)) {
            const QSharedPointer<Skin> skin = newSkin();
            QCOMPARE(skin->load(QStringLiteral(":/resources/vrskins/") + name, false), 0);
            QFile file(QDir(folder).filePath(QStringLiteral("builtin_") + QFileInfo(name).completeBaseName() + QStringLiteral(".js")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(generate(skin).toUtf8());
        }
    }

    // Centre and size in units, and the shift that keeps the scaling centre in place.
    void vrRectangle_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<int>("border");
        QTest::addColumn<QRectF>("rect");
        QTest::newRow("top left") << 0 << 0.0 << 0.0 << 0 << QRectF(-1, 1, 2, 1);
        QTest::newRow("centre") << 4 << 0.0 << 0.0 << 0 << QRectF(0, 0, 2, 1);
        QTest::newRow("centre shifted") << 4 << 10.0 << 0.0 << 0 << QRectF(0.1, 0, 2, 1);
        QTest::newRow("bottom right") << 8 << 20.0 << 30.0 << 0 << QRectF(0.8, -0.7, 2, 1);
        QTest::newRow("border") << 0 << 0.0 << 0.0 << 10 << QRectF(-0.9, 0.9, 2.2, 1.2);
    }
    void vrRectangle()
    {
        QFETCH(int, anchor);
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(int, border);
        QFETCH(QRectF, rect);
        const QSharedPointer<Skin> skin = newSkin();
        auto parent = addSized<SkinElementContainer>(skin->rootElement, QStringLiteral("parent"), 400, 300);
        auto box = addBox(parent, QStringLiteral("box"), 200, 100, anchor, dx, dy);
        box->m_borderWidth = border;
        VrSkin generator(skin, QString(), false);
        VrSkinBase scope(&generator);
        VrSkinElementRectangle element(&scope, box);
        const QRectF got = element.getVrRectangle();
        QVERIFY2(qAbs(got.x() - rect.x()) < 1e-9 && qAbs(got.y() - rect.y()) < 1e-9, qPrintable(QStringLiteral("%1,%2").arg(got.x()).arg(got.y())));
        QCOMPARE(got.size(), rect.size());
    }

    void scaleOffset_data()
    {
        QTest::addColumn<int>("center");
        QTest::addColumn<QPointF>("offset");
        QTest::newRow("top left") << 0 << QPointF(-0.5, 0.25);
        QTest::newRow("centre") << 4 << QPointF(0, 0);
        QTest::newRow("bottom right") << 8 << QPointF(0.5, -0.25);
    }
    void scaleOffset()
    {
        QFETCH(int, center);
        QFETCH(QPointF, offset);
        const QSharedPointer<Skin> skin = newSkin();
        auto box = addBox(skin->rootElement, QStringLiteral("box"), 200, 100);
        box->scaleX = box->scaleY = 0.5f;
        box->center = center;
        VrSkin generator(skin, QString(), false);
        VrSkinBase scope(&generator);
        VrSkinElementRectangle element(&scope, box);
        QCOMPARE(element.getVrOffsetForScale(), offset);
    }

    // The generator class each element kind gets, a subclass before its base.
    void factory_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("generator");
        QTest::newRow("map is a rectangle") << "map" << typeid(VrSkinElementRectangle).name();
        QTest::newRow("scroll area") << "scrollarea" << typeid(VrSkinElementAbstractRectangle).name();
        QTest::newRow("swf") << "swf" << typeid(VrSkinElementResizable).name();
        QTest::newRow("cloner before container") << "cloner" << typeid(VrSkinElementCloner).name();
        QTest::newRow("node image before image") << "nodeimage" << typeid(VrSkinElementNodeImage).name();
        QTest::newRow("text before rectangle") << "text" << typeid(VrSkinElementText).name();
    }
    void factory()
    {
        QFETCH(QString, kind);
        QFETCH(QString, generator);
        const QSharedPointer<Skin> skin = newSkin();
        const QMap<QString, std::function<QSharedPointer<SkinElement>()>> make{
            {QStringLiteral("map"), [&] { return addTo<SkinElementMap>(skin->rootElement, kind); }},
            {QStringLiteral("scrollarea"), [&] { return addTo<SkinElementScrollarea>(skin->rootElement, kind); }},
            {QStringLiteral("swf"), [&] { return addTo<SkinElementSwf>(skin->rootElement, kind); }},
            {QStringLiteral("cloner"), [&] { return addTo<SkinElementCloner>(skin->rootElement, kind); }},
            {QStringLiteral("nodeimage"), [&] { return addTo<SkinElementNodeImage>(skin->rootElement, kind); }},
            {QStringLiteral("text"), [&] { return addTo<SkinElementText>(skin->rootElement, kind); }}};
        VrSkin vr(skin, QString(), false);
        VrSkinBase scope(&vr);
        const auto made = VrSkinElement::factory(&scope, make.value(kind)(), false);
        QCOMPARE(QString::fromLatin1(typeid(*made).name()), generator);
    }

    // The script: frame, canvas size, escaping, the root's uid and actions VR lacks.
    void scriptFile()
    {
        const QSharedPointer<Skin> skin = newSkin();
        skin->setWindowSize(1024, 768);
        auto box = addBox(skin->rootElement, hostile, 10, 10);
        auto button = addBox(skin->rootElement, QStringLiteral("button"), 10, 10);
        addAction(button, ActionSourceClick, ActionTypeSetsize, hostile, QStringLiteral("5/5"));
        addAction(button, ActionSourceClick, ActionTypeScrollIntoView, hostile);
        const QString code = generate(skin);
        QCOMPARE(skin->windowWidth(), 800);
        QCOMPARE(skin->windowHeight(), 600);
        QVERIFY(code.startsWith(QStringLiteral("// Larkwood Software - VR - Skin\n")));
        QVERIFY(code.contains(QStringLiteral("function vistrelVrSkin(player,base) {")));
        QVERIFY(code.contains(QStringLiteral("// action 83 not implemented")));
        QVERIFY(code.contains(QStringLiteral("// action 21 not implemented")));
        QVERIFY(!code.contains(QStringLiteral("var nodeMarker")));
        QVERIFY(!code.contains(QStringLiteral("addSkinHotspot3d")));
        // The hostile id reaches the script only escaped: no raw line break, quote or closing tag.
        QVERIFY(!code.contains(QStringLiteral("</script>")));
        QVERIFY(code.contains(QStringLiteral("el.userData.zqId=\"a\\'b\\\"c\\\\d\\ne<\\/script>f\";")));
        QVERIFY(code.contains(QStringLiteral("el.name = 'a\\'b\\\"c\\\\d\\ne<\\/script>f';")));
        Q_UNUSED(box);
    }

    // The output's skin writer hands VR skins to the VR generator, which writes their pictures.
    void outputWriter()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QSharedPointer<Skin> skin = newSkin();
        auto picture = addSized<SkinElementImage>(skin->rootElement, QStringLiteral("picture"), 32, 16);
        auto stored = QSharedPointer<ZqSkinImage>::create();
        stored->setRawImage(encodedPicture(32, 16, Qt::red, "PNG"), QStringLiteral("red.png"));
        picture->images = {stored};
        SkinScriptRequest request;
        request.skin = skin;
        request.vr = true;
        request.outputFolder = dir.path();
        request.imageFolder = QStringLiteral("images_vr");
        const SkinScriptResult result = generateSkinScript(request, {});
        QVERIFY(result.lines.contains(QStringLiteral("function vistrelVrSkin(player,base) {")));
        QCOMPARE(result.files, QStringList{dir.filePath(QStringLiteral("images_vr/picture.png"))});
        const QImage written(result.files.value(0));
        QCOMPARE(written.size(), QSize(32, 16));
        QVERIFY(result.lines.join(QLatin1Char('\n')).contains(QStringLiteral("load(basePath + 'images_vr\\/picture.png')")));
    }
};

QTEST_GUILESS_MAIN(TestVrSkin)
#include "tst_vrskin.moc"
