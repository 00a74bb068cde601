// The generators of pictures, buttons, SVG, Lottie, timers, node markers, hotspot
// templates, node images and code elements: the lines and files they make, and the
// small skins whose scripts the media table of the script tests (tests/web/skin)
// runs in a page.
#include "vistreltest.h"

#include "skintesttools.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinelement.h"
#include "htmlskin/jsskinelementnodeimage.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementbutton.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementcode.h"
#include "skin/skinelementhotspot.h"
#include "skin/skinelementimage.h"
#include "skin/skinelementlottie.h"
#include "skin/skinelementmarker.h"
#include "skin/skinelementnodeimage.h"
#include "skin/skinelementrectangle.h"
#include "skin/skinelementsvg.h"
#include "skin/skinelementtimer.h"
#include "skin/skinlocalfile.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "zqprogress.h"
#include "zqstringtools.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <functional>

namespace {

const QString hostile = QStringLiteral("a'b\"c\\d\ne</script>f");

QSharedPointer<SkinElementAction> act(const QSharedPointer<SkinElement>& on, SkinElementActionSource source,
                                      SkinElementActionType type, const QString& target, const QString& value = {})
{
    auto a = QSharedPointer<SkinElementAction>::create(on);
    a->actionSource = source;
    a->actionType = type;
    a->actionTarget = target;
    a->actionValue = value;
    on->actions << a;
    return a;
}

// A picture of noise, which no encoder shrinks much: a file-sized image.
QImage noise(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, random.generate() | 0xff000000u);
    return picture;
}

QImage plain(const QColor& color, int w = 8, int h = 8)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

QByteArray svgDocument(const QString& color, int padding = 0)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\" viewBox=\"0 0 40 40\">"
                          "<!--%1--><rect width=\"40\" height=\"40\" fill=\"%2\"/></svg>")
        .arg(QString(padding, QLatin1Char('x')), color)
        .toUtf8();
}

// A Lottie animation of one square moving across in one second at 30 frames.
QByteArray lottieDocument()
{
    return R"({"v":"5.7.4","fr":30,"ip":0,"op":30,"w":100,"h":100,"nm":"move","ddd":0,"assets":[],
"layers":[{"ddd":0,"ind":1,"ty":1,"nm":"square","sr":1,"ks":{"o":{"a":0,"k":100},"r":{"a":0,"k":0},
"p":{"a":1,"k":[{"t":0,"s":[10,50,0],"i":{"x":[1],"y":[1]},"o":{"x":[0],"y":[0]}},{"t":30,"s":[90,50,0]}]},
"a":{"a":0,"k":[10,10,0]},"s":{"a":0,"k":[100,100,100]}},"ao":0,"sw":20,"sh":20,"sc":"#ff0000",
"ip":0,"op":30,"st":0,"bm":0}]})";
}

template<class T>
QSharedPointer<T> sized(const QSharedPointer<SkinElement>& parent, const QString& id, float w, float h, float x = 0,
                        float y = 0)
{
    auto e = addTo<T>(parent, id);
    e->width = w;
    e->height = h;
    e->setDx(x);
    e->setDy(y);
    return e;
}

QSharedPointer<SkinElementRectangle> rectangle(const QSharedPointer<SkinElement>& parent, const QString& id, bool visible)
{
    auto e = sized<SkinElementRectangle>(parent, id, 20, 20);
    e->visible = visible;
    return e;
}

// The skin script generator of a skin, with its elements made.
struct Generated {
    QSharedPointer<Skin> skin = newSkin();
    QSharedPointer<JavaScriptSkin> generator;
    JavaScriptSkin& make()
    {
        if (!generator) {
            generator = QSharedPointer<JavaScriptSkin>::create(skin, QStringLiteral("images"), false);
            generator->createSkinElements();
        }
        return *generator;
    }
    JsSkinElement* of(const QSharedPointer<SkinElement>& e)
    {
        make();
        QList<JavaScriptSkinBase*> scopes = generator->getBaseList();
        scopes << generator->mainScope;
        for (JavaScriptSkinBase* scope : std::as_const(scopes)) {
            if (JsSkinElement* g = scope->getJsElement(e))
                return g;
        }
        return nullptr;
    }
    QString code() { return make().getCode().join(QLatin1Char('\n')); }
};

// The lines a generator put under an event, without the hover and press
// bookkeeping that every element with such handlers gets.
QStringList own(const JsSkinElement* generator, const QString& key)
{
    QStringList lines = generator->codeMap.value(key);
    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("me.elementMouse")); });
    return lines;
}

struct WebSkin {
    QString name;
    std::function<void(const QSharedPointer<Skin>&)> build;
    // Files the test writes beside the script, as the output will.
    std::function<void(const QSharedPointer<Skin>&, const QDir&)> extra;
};

QList<WebSkin> webSkins()
{
    QList<WebSkin> skins;
    // A small inline picture, a large one written as a file, a button and an SVG image.
    skins << WebSkin{QStringLiteral("pictures"), [](const QSharedPointer<Skin>& s) {
        auto small = sized<SkinElementImage>(s->rootElement, QStringLiteral("small"), 40, 40, 0, 0);
        small->images[0]->setImage(plain(Qt::red), -1);
        auto large = sized<SkinElementImage>(s->rootElement, QStringLiteral("large"), 80, 80, 50, 0);
        large->images[0]->setImage(noise(80, 80), -1);
        large->lazyLoading = true;
        large->altText = hostile;
        auto button = sized<SkinElementButton>(s->rootElement, QStringLiteral("button"), 40, 40, 0, 100);
        button->images[0]->setImage(plain(Qt::red), -1);
        button->images[1]->setImage(plain(Qt::green), -1);
        button->images[2]->setImage(noise(80, 80), -1);
        auto svg = sized<SkinElementSvg>(s->rootElement, QStringLiteral("vector"), 40, 40, 100, 100);
        svg->imageNormal = svgDocument(QStringLiteral("red"));
        svg->imageOver = svgDocument(QStringLiteral("lime"), 12000);
        svg->imageActive = svgDocument(QStringLiteral("blue"));
        svg->altText = QStringLiteral("Vector");
    }, {}};
    // A toggling timer driving a lamp and a counter, and a manual one-shot started by a button.
    skins << WebSkin{QStringLiteral("timers"), [](const QSharedPointer<Skin>& s) {
        rectangle(s->rootElement, QStringLiteral("lamp"), false);
        rectangle(s->rootElement, QStringLiteral("counter"), true);
        rectangle(s->rootElement, QStringLiteral("flag"), false);
        auto blink = sized<SkinElementTimer>(s->rootElement, QStringLiteral("blink"), 10, 10);
        blink->timerType = ElementTimerTypeLoaded;
        blink->timerRepeat = ElementTimerRepeatToggle;
        blink->timeout = 1000;
        act(blink, ActionSourceActivate, ActionTypeShow, QStringLiteral("lamp"));
        act(blink, ActionSourceActivate, ActionTypeSetRelativePosition, QStringLiteral("counter"), QStringLiteral("10/0"));
        act(blink, ActionSourceDeactivate, ActionTypeHide, QStringLiteral("lamp"));
        auto once = sized<SkinElementTimer>(s->rootElement, QStringLiteral("once"), 10, 10);
        once->timerType = ElementTimerTypeManual;
        once->timeout = 60000;
        act(once, ActionSourceActivate, ActionTypeShow, QStringLiteral("flag"));
        act(once, ActionSourceDeactivate, ActionTypeHide, QStringLiteral("flag"));
        auto start = rectangle(s->rootElement, QStringLiteral("start"), true);
        act(start, ActionSourceClick, ActionTypeSettext, QStringLiteral("once"), QStringLiteral("0.5"));
    }, {}};
    // Node markers bound to a node, to a tag and with a click of their own; a hotspot template.
    skins << WebSkin{QStringLiteral("markers"), [](const QSharedPointer<Skin>& s) {
        auto dot = rectangle(s->rootElement, QStringLiteral("dot"), true);
        dot->anchor = 4;
        dot->m_borderWidth = 2;
        dot->width = 100;
        dot->height = 40;
        rectangle(s->rootElement, QStringLiteral("ring"), true);
        const auto marker = [&](const QString& id, const QString& node) {
            auto m = addTo<SkinElementMarker>(s->rootElement, id);
            m->setDx(50);
            m->setDy(50);
            m->nodeId = node;
            m->normalCloneId = QStringLiteral("dot");
            m->activeCloneId = QStringLiteral("ring");
            return m;
        };
        marker(QStringLiteral("m2"), QStringLiteral("{node2}"));
        marker(QStringLiteral("mtag"), QStringLiteral("outdoor"));
        marker(QStringLiteral("mhostile"), hostile);
        auto own = marker(QStringLiteral("mown"), QStringLiteral("{node2}"));
        rectangle(s->rootElement, QStringLiteral("clicked"), true);
        act(own, ActionSourceClick, ActionTypeHide, QStringLiteral("clicked"));
        auto info = addTo<SkinElementHotspot>(s->rootElement, QStringLiteral("info"));
        rectangle(info, QStringLiteral("infobox"), true);
    }, {}};
    // A node image of a fixed node and one per hotspot in a template; the test draws their pictures.
    skins << WebSkin{QStringLiteral("nodeimages"), [](const QSharedPointer<Skin>& s) {
        auto fixed = sized<SkinElementNodeImage>(s->rootElement, QStringLiteral("fixed"), 60, 40);
        fixed->nodeImageNodeId = QStringLiteral("{node2}");
        fixed->altText = QStringLiteral("Node 2");
        auto info = addTo<SkinElementHotspot>(s->rootElement, QStringLiteral("info"));
        auto thumb = sized<SkinElementNodeImage>(info, QStringLiteral("thumb"), 60, 40);
        thumb->imageFormat = 1;
    }, [](const QSharedPointer<Skin>&, const QDir& dir) {
        QDir().mkpath(dir.filePath(QStringLiteral("images")));
        plain(Qt::blue, 120, 80).save(dir.filePath(QStringLiteral("images/fixed.png")));
        plain(Qt::green, 120, 80).save(dir.filePath(QStringLiteral("images/thumb_node2.jpg")));
    }};
    // An endless animation, and one that plays while hovered.
    skins << WebSkin{QStringLiteral("lottie"), [](const QSharedPointer<Skin>& s) {
        auto anim = sized<SkinElementLottie>(s->rootElement, QStringLiteral("anim"), 100, 100);
        anim->lottieFile = lottieDocument();
        anim->lottieLoop = 0;
        anim->background = QColor(0, 0, 255, 128);
        auto hover = sized<SkinElementLottie>(s->rootElement, QStringLiteral("hover"), 100, 100, 150, 0);
        hover->lottieFile = lottieDocument();
        hover->lottieHover = ElementLottieHoverActionPlayOnce;
    }, {}};
    // Code reading its properties, hostile values among them, and an embedded file.
    skins << WebSkin{QStringLiteral("code"), [](const QSharedPointer<Skin>& s) {
        auto code = sized<SkinElementCode>(s->rootElement, QStringLiteral("code"), 100, 30);
        code->code = QStringLiteral("/*! {\"zqproperties\":[]} */\nwindow.codeProps = me._code.zqproperties;\n"
                                    "window.codeScope = [typeof player, typeof skin, typeof basePath];\n"
                                    "el.textContent = me._code.zqproperties.title\n");
        code->codeProps = {{QStringLiteral("title"), hostile},
                           {QStringLiteral("on"), QStringLiteral("yes")},
                           {QStringLiteral("off"), QStringLiteral("FALSE")},
                           {QStringLiteral("count"), QStringLiteral("7")},
                           {QStringLiteral("ratio"), QStringLiteral("0.5")},
                           {QStringLiteral("odd"), QStringLiteral("x")},
                           {QStringLiteral("my-prop"), QStringLiteral("dash")},
                           {hostile, QStringLiteral("id")}};
        code->codePropsTypes = {{QStringLiteral("title"), QStringLiteral("text")},
                                {QStringLiteral("on"), QStringLiteral("checkbox")},
                                {QStringLiteral("off"), QStringLiteral("checkbox")},
                                {QStringLiteral("count"), QStringLiteral("spinbox")},
                                {QStringLiteral("ratio"), QStringLiteral("doublespinbox")},
                                {QStringLiteral("odd"), QStringLiteral("slider")},
                                {QStringLiteral("my-prop"), QStringLiteral("combobox")},
                                {hostile, QStringLiteral("text")}};
        auto* file = new SkinLocalFile;
        file->fileName = QStringLiteral("data/info.txt");
        file->data = "embedded";
        code->localFiles << file;
    }, {}};
    return skins;
}

QSharedPointer<VsrPanoramaProject> tourOfThree()
{
    auto project = QSharedPointer<VsrPanoramaProject>::create();
    for (const char* id : {"n1", "n2", "n3"})
        project->addNode(QLatin1String(id));
    const auto link = [](const QString& id, HotspotLinkType type, const QString& url) {
        auto h = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
        h->id = id;
        h->linkType = type;
        h->url = url;
        return h;
    };
    project->findNode(QStringLiteral("n1"))->elements << link(QStringLiteral("h1"), HotspotLinkNode, QStringLiteral("{n2}"))
                                                      << link(QStringLiteral("h2"), HotspotLinkDetail, QString())
                                                      << link(QStringLiteral("h3"), HotspotLinkUrl, QStringLiteral("https://x"))
                                                      << link(QStringLiteral("h4"), HotspotLinkNode, QStringLiteral("{gone}"));
    return project;
}

} // namespace

class TestJsSkinMedia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initConfigMaps(); }

    // Writes the scripts and files of the media table where the script tests ask for them.
    void scriptsForWebTests()
    {
        VISTREL_WEB_SCRIPT_FOLDER(folder);
        const QDir dir(folder);
        for (const WebSkin& web : webSkins()) {
            Generated g;
            web.build(g.skin);
            JavaScriptSkin& generator = g.make();
            generator.outputFolder = folder;
            const QString code = g.code();
            generator.saveFiles(nullptr);
            if (web.extra)
                web.extra(g.skin, dir);
            QVERIFY(writeWebScript(folder, web.name, code));
        }
    }

    // The one-line hooks append to the same lists as the list forms, in call order,
    // each generator keeping its own.
    void eventHooks()
    {
        Generated g;
        auto a = rectangle(g.skin->rootElement, QStringLiteral("a"), true);
        auto b = rectangle(g.skin->rootElement, QStringLiteral("b"), true);
        JsSkinElement* ga = g.of(a);
        JsSkinElement* gb = g.of(b);
        ga->onClick(QStringLiteral("one;"));
        ga->onClick(QStringList{QStringLiteral("two;"), QStringLiteral("three;")});
        ga->onClick(QString());
        ga->onClick(QStringLiteral("one;"));
        ga->onMouseEnter(QStringLiteral("enter;"));
        ga->onMouseOut(QStringLiteral("out;"));
        ga->onMouseDown(QStringLiteral("down;"));
        ga->onMouseUp(QStringLiteral("up;"));
        QCOMPARE(ga->codeMap.value(QStringLiteral("click")),
                 (QStringList{QStringLiteral("one;"), QStringLiteral("two;"), QStringLiteral("three;"), QString(),
                              QStringLiteral("one;")}));
        QCOMPARE(ga->codeMap.value(QStringLiteral("mouseover")), QStringList{QStringLiteral("enter;")});
        QCOMPARE(ga->codeMap.value(QStringLiteral("mouseout")), QStringList{QStringLiteral("out;")});
        QCOMPARE(ga->codeMap.value(QStringLiteral("mousedown")), QStringList{QStringLiteral("down;")});
        QCOMPARE(ga->codeMap.value(QStringLiteral("mouseup")), QStringList{QStringLiteral("up;")});
        QVERIFY(gb->codeMap.isEmpty());
    }

    // A picture goes inline while its bytes are fewer than the limit, else to a file.
    void imageInlineOrFile_data()
    {
        QTest::addColumn<int>("limitOffset");
        QTest::addColumn<bool>("zeroLimit");
        QTest::addColumn<bool>("inlined");
        QTest::newRow("one byte fewer than the limit") << 1 << false << true;
        QTest::newRow("exactly the limit") << 0 << false << false;
        QTest::newRow("no inline size") << 0 << true << false;
    }
    void imageInlineOrFile()
    {
        QFETCH(int, limitOffset);
        QFETCH(bool, zeroLimit);
        QFETCH(bool, inlined);
        Generated g;
        auto e = sized<SkinElementImage>(g.skin->rootElement, QStringLiteral("pic"), 40, 40);
        // The stored file travels as it is, so its size is known to the byte.
        const QByteArray png = encodedPicture(30, 30, Qt::red, "PNG") + QByteArray(2000, '\0');
        e->images[0]->setRawImage(png, QStringLiteral("pic.png"));
        e->imageFormat = 2;
        g.make().maxInlineSize = zeroLimit ? 0 : int(png.size()) + limitOffset;
        const QString code = g.code();
        QCOMPARE(code.contains(QStringLiteral("hs='data:image/png;base64,")), inlined);
        QCOMPARE(code.contains(QStringLiteral("hs=basePath + 'images\\/pic.png';")), !inlined);
        QCOMPARE(g.generator->files.contains(QStringLiteral("images/pic.png")), !inlined);
        if (!inlined)
            QCOMPARE(g.generator->files.value(QStringLiteral("images/pic.png")), png);
        // Long data URLs run over several lines, each but the last continued by "+".
        QVERIFY(!inlined || code.contains(QRegularExpression(QStringLiteral("\\+\\n\\t+'"))));
        QVERIFY(code.contains(QStringLiteral("player.checkLoaded.push(els);")));
        QVERIFY(!code.contains(QStringLiteral("loading")));
        QVERIFY(!code.contains(QStringLiteral("zqUpdateText=function")));
    }

    // The image format decides the bytes, the extension and the MIME type.
    void imageFormats_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("magic");
        // Qt reads GIF but does not write it: a one-pixel red GIF by hand.
        const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
                             "\x00\x02\x02D\x01\x00;",
                             35);
        QTest::newRow("png") << 0 << QByteArray() << "images/pic.png" << QByteArray("\x89PNG");
        QTest::newRow("jpeg") << 1 << QByteArray() << "images/pic.jpg" << QByteArray("\xff\xd8");
        QTest::newRow("webp") << 3 << QByteArray() << "images/pic.webp" << QByteArray("RIFF");
        QTest::newRow("original gif") << 2 << gif << "images/pic.gif" << QByteArray("GIF8");
        QTest::newRow("original without bytes") << 2 << QByteArray() << "images/pic.png" << QByteArray("\x89PNG");
    }
    void imageFormats()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, stored);
        QFETCH(QString, file);
        QFETCH(QByteArray, magic);
        Generated g;
        auto e = sized<SkinElementImage>(g.skin->rootElement, QStringLiteral("pic"), 4, 4);
        if (stored.isEmpty())
            e->images[0]->setImage(plain(Qt::red, 4, 4), -1);
        else
            e->images[0]->setRawImage(stored, QStringLiteral("x.gif"));
        e->imageFormat = format;
        g.make().maxInlineSize = 0;
        const QString code = g.code();
        QVERIFY2(code.contains(QStringLiteral("hs=basePath + '%1';").arg(encodeJson(file))), qPrintable(file));
        QVERIFY(g.generator->files.value(file).startsWith(magic));
        if (!stored.isEmpty())
            QCOMPARE(g.generator->files.value(file), stored);
    }

    // A button swaps its img's source by the pictures it has; a release with both
    // pictures asks the player whether the device is a touch device.
    void buttonEvents_data()
    {
        QTest::addColumn<bool>("over");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QStringList>("enter");
        QTest::addColumn<QStringList>("down");
        QTest::addColumn<QStringList>("up");
        const QString normal = QStringLiteral("me._b__img.src=me._b__img.zqNormalSrc;");
        const QString over = QStringLiteral("me._b__img.src=me._b__img.zqOverSrc;");
        const QString down = QStringLiteral("me._b__img.src=me._b__img.zqDownSrc;");
        QTest::newRow("none") << false << false << QStringList() << QStringList() << QStringList();
        QTest::newRow("over") << true << false << QStringList{over} << QStringList() << QStringList();
        QTest::newRow("active") << false << true << QStringList() << QStringList{down} << QStringList{normal};
        QTest::newRow("both") << true << true << QStringList{over} << QStringList{down}
                              << QStringList{QStringLiteral("if (skin.player.getHasTouch()) {"), QLatin1Char('\t') + normal,
                                             QStringLiteral("} else {"), QLatin1Char('\t') + over, QStringLiteral("}")};
    }
    void buttonEvents()
    {
        QFETCH(bool, over);
        QFETCH(bool, active);
        Generated g;
        auto b = sized<SkinElementButton>(g.skin->rootElement, QStringLiteral("b"), 8, 8);
        b->images[0]->setImage(plain(Qt::red), -1);
        if (over)
            b->images[1]->setImage(plain(Qt::green), -1);
        if (active)
            b->images[2]->setImage(noise(80, 80), -1);
        const QString code = g.code();
        JsSkinElement* gen = g.of(b);
        QTEST(own(gen, QStringLiteral("mouseover")), "enter");
        QTEST(own(gen, QStringLiteral("mousedown")), "down");
        QTEST(own(gen, QStringLiteral("mouseup")), "up");
        QCOMPARE(code.contains(QStringLiteral("zqOverSrc=hs;")), over);
        QCOMPARE(code.contains(QStringLiteral("zqDownSrc=hs;")), active);
        // A small over picture inline, the large active one in the __a file.
        QCOMPARE(g.generator->files.contains(QStringLiteral("images/b__a.png")), active);
        QVERIFY(!g.generator->files.contains(QStringLiteral("images/b__o.png")));
    }

    // SVG documents inline below the limit; above it a file and a PNG rendering,
    // only the PNG when the output asks for pictures.
    void svgSources_data()
    {
        QTest::addColumn<int>("limitOffset");
        QTest::addColumn<bool>("asPng");
        QTest::addColumn<QString>("src");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("one byte fewer") << 1 << false << "me._v__imgo.setAttribute('src',hs);" << QStringList();
        QTest::newRow("exactly the limit") << 0 << false << "me._v__imgo.setAttribute('src',basePath + 'images\\/v__o.svg');"
                                           << QStringList{QStringLiteral("images/v__o.png"), QStringLiteral("images/v__o.svg")};
        QTest::newRow("as picture") << 0 << true << "me._v__imgo.setAttribute('src',basePath + 'images\\/v__o.png');"
                                    << QStringList{QStringLiteral("images/v__o.png")};
    }
    void svgSources()
    {
        QFETCH(int, limitOffset);
        QFETCH(bool, asPng);
        QFETCH(QString, src);
        Generated g;
        auto v = sized<SkinElementSvg>(g.skin->rootElement, QStringLiteral("v"), 40, 40);
        v->imageNormal = svgDocument(QStringLiteral("red"));
        v->imageOver = svgDocument(QStringLiteral("lime"), 100);
        g.make().maxInlineSize = int(v->imageOver.size()) + limitOffset;
        g.make().svgAsPng = asPng;
        const QString code = g.code();
        QVERIFY2(code.contains(src), qPrintable(code));
        QTEST(QStringList(g.generator->files.keys()), "files");
        // Only an over picture: entering and leaving switch, pressing does nothing.
        JsSkinElement* gen = g.of(v);
        QCOMPARE(own(gen, QStringLiteral("mouseout")),
                 (QStringList{QStringLiteral("me._v__img.style.visibility='inherit';"),
                              QStringLiteral("me._v__imgo.style.visibility='hidden';")}));
        QVERIFY(own(gen, QStringLiteral("mousedown")).isEmpty());
    }

    // A compressed document stored as it came goes inline unpacked, as browsers need it.
    void svgCompressedInline()
    {
        Generated g;
        auto v = sized<SkinElementSvg>(g.skin->rootElement, QStringLiteral("v"), 40, 40);
        v->imageNormal = makeGzip(svgDocument(QStringLiteral("red")));
        const QString code = g.code();
        const QRegularExpression data(QStringLiteral("hs='data:image/svg\\+xml;base64,([^']*)'"));
        const QRegularExpressionMatch match = data.match(code);
        QVERIFY(match.hasMatch());
        QCOMPARE(QByteArray::fromBase64(match.captured(1).toLatin1()), svgDocument(QStringLiteral("red")));
    }

    // The load call of a Lottie animation follows the element's playback settings.
    void lottieOptions_data()
    {
        QTest::addColumn<int>("loop");
        QTest::addColumn<int>("hover");
        QTest::addColumn<int>("scaling");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<double>("speed");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("endless, min, centre") << 0 << 0 << 1 << 4 << 1.0 << false
                                               << QStringList{"\tautoplay: true,", "\tloop: true,", "preserveAspectRatio: 'xMidYMid meet'"};
        QTest::newRow("once, max, top left") << 1 << 0 << 2 << 0 << 1.5 << false
                                             << QStringList{"\tloop: 0,", "'xMinYMin slice'", "el.zqLottie.setSpeed(1.5);"};
        QTest::newRow("three plays, bottom right") << 3 << 0 << 1 << 8 << 0.25 << false
                                                   << QStringList{"\tloop: 2,", "'xMaxYMax meet'", "setSpeed(0.25);"};
        QTest::newRow("hover waits, fill stretches") << 1 << 1 << 5 << 4 << 1.0 << false
                                                     << QStringList{"\tautoplay: false,", "preserveAspectRatio: 'none'",
                                                                    "me._l.zqLottie.goToAndStop(0);"};
        QTest::newRow("back and forth") << 1 << 3 << 3 << 0 << 1.0 << false
                                        << QStringList{"'none'", "if(me._l.zqLottie.currentFrame == 0) {",
                                                       "me._l.zqLottie.setDirection(-1);"};
        // Backwards from the last frame, telling its end to the element's actions.
        QTest::newRow("backwards, ended") << 1 << 0 << 1 << 0 << 1.0 << true
                                          << QStringList{"el.zqLottie.setDirection(-1);",
                                                         "me._l.zqLottie.goToAndStop(me._l.zqLottie.getDuration(true), true);",
                                                         "el.zqLottie.addEventListener('complete', function() {",
                                                         "me._l.zqMediaEnded();"};
    }
    void lottieOptions()
    {
        QFETCH(int, loop);
        QFETCH(int, hover);
        QFETCH(int, scaling);
        QFETCH(int, alignment);
        QFETCH(double, speed);
        QFETCH(bool, backwards);
        QFETCH(QStringList, expected);
        Generated g;
        auto l = sized<SkinElementLottie>(g.skin->rootElement, QStringLiteral("l"), 50, 50);
        l->lottieFile = lottieDocument();
        l->lottieLoop = loop;
        l->lottieHover = SkinElementLottieHoverAction(hover);
        l->lottieScaling = SkinElementScaling(scaling);
        l->lottieAlignment = alignment;
        l->lottieSpeed = speed;
        l->background = QColor(255, 0, 0, 128);
        l->lottieBackwards = backwards;
        if (backwards)
            act(l, ActionSourceMediaEnded, ActionTypeHide, QStringLiteral("l"));
        const QString code = g.code();
        for (const QString& piece : expected)
            QVERIFY2(code.contains(piece), qPrintable(piece + QStringLiteral("\n") + code));
        QCOMPARE(code.contains(QStringLiteral("setSpeed")), speed != 1.0);
        // No media-ended action, no complete listener in the creation code.
        QCOMPARE(code.count(QStringLiteral("addEventListener('complete'")), hover == 3 || backwards ? 1 : 0);
        QVERIFY(code.contains(QStringLiteral("background : rgba(255,0,0,0.501961);")));
        QCOMPARE(g.generator->files.value(QStringLiteral("images/l.json")), lottieDocument());
    }

    // Creation, start and active test of each timer kind.
    void timerCode_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<bool>("permeable");
        QTest::addColumn<QStringList>("created");
        QTest::addColumn<bool>("restartsOnLoad");
        QTest::newRow("loaded") << 0 << 0 << true
                                << QStringList{"el.zqTimestamp=skin.zqCurrentTime;", "el.zqLastIsActive=false;", "el.zqTimeout=3600000;"}
                                << true;
        QTest::newRow("init, not permeable") << 1 << 1 << false
                                             << QStringList{"el.zqPermeable=false;", "el.zqTimestamp=skin.zqCurrentTime;",
                                                            "el.zqLastIsActive=true;", "el.zqTimeout=2500;"}
                                             << false;
        QTest::newRow("manual") << 3 << 0 << true
                                << QStringList{"el.zqTimestamp=0;", "el.zqLastIsActive=false;", "el.zqTimeout=2500;"} << false;
    }
    void timerCode()
    {
        QFETCH(int, type);
        QFETCH(int, repeat);
        QFETCH(bool, permeable);
        QFETCH(QStringList, created);
        QFETCH(bool, restartsOnLoad);
        Generated g;
        auto t = sized<SkinElementTimer>(g.skin->rootElement, QStringLiteral("t"), 10, 10);
        t->timerType = SkinElementTimerType(type);
        t->timerRepeat = SkinElementTimerRepeat(repeat);
        t->timeout = 2500;
        t->permeable = permeable;
        JsSkinElement* gen = g.of(t);
        const QStringList base = gen->JsSkinElement::getInitCreateCode();
        QCOMPARE(gen->getInitCreateCode().mid(base.size()), created);
        const QStringList restart{"me._t.zqTimestamp=skin.zqCurrentTime;", "me._t.zqTimeout=2500;"};
        QCOMPARE(gen->getLoadedCode(), restartsOnLoad ? restart : QStringList());
        const QString test = gen->getIsActiveCode().value(1);
        QVERIFY(test.contains(repeat ? QStringLiteral("Math.floor((skin.zqCurrentTime - me._t.zqTimestamp) / me._t.zqTimeout) % 2 == 0")
                                     : QStringLiteral("(me._t.zqTimestamp + me._t.zqTimeout) >= skin.zqCurrentTime")));
        auto action = QSharedPointer<SkinElementAction>::create(t);
        action->actionType = ActionTypeSettext;
        action->evaluatedValue = QStringLiteral("\"2.5\"");
        QStringList pre;
        QCOMPARE(gen->getTargetActionCode(QStringLiteral("me._t"), action, pre),
                 (QStringList{"me._t.zqTimeout=Number(\"2.5\") * 1000.0;", "me._t.zqTimestamp=skin.zqCurrentTime;"}));
        QVERIFY(pre.isEmpty());
    }

    // A marker's instance sits with its anchor point on the marker; a marker opens its
    // node only without a click action of its own.
    void markerCode_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<QString>("node");
        QTest::addColumn<bool>("ownClick");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QStringList>("click");
        QTest::newRow("top left, node") << 0 << "{kitchen}" << false << "0px" << "0px"
                                        << QStringList{QStringLiteral("player.openNext('{kitchen}');")};
        QTest::newRow("centre, tag") << 4 << "outdoor" << false << "-52px" << "-22px"
                                     << QStringList{QStringLiteral("player.openNext('outdoor');")};
        QTest::newRow("bottom right, own click") << 8 << "{kitchen}" << true << "-104px" << "-44px" << QStringList();
        QTest::newRow("no node") << 0 << "" << false << "0px" << "0px" << QStringList();
    }
    void markerCode()
    {
        QFETCH(int, anchor);
        QFETCH(QString, node);
        QFETCH(bool, ownClick);
        Generated g;
        auto dot = rectangle(g.skin->rootElement, QStringLiteral("dot"), true);
        dot->width = 100;
        dot->height = 40;
        dot->m_borderWidth = 2;
        dot->anchor = anchor;
        auto m = addTo<SkinElementMarker>(g.skin->rootElement, QStringLiteral("m"));
        m->nodeId = node;
        m->activeCloneId = QStringLiteral("dot");
        m->normalCloneId = QStringLiteral("nothing");
        if (ownClick)
            act(m, ActionSourceClick, ActionTypeHide, QStringLiteral("dot"));
        act(dot, ActionSourceNodeChanged, ActionTypeHide, QStringLiteral("dot"));
        const QString code = g.code();
        // The instance hears the node change through the marker; its own set-up stays its own.
        QCOMPARE(g.of(m)->codeMap.value(QStringLiteral("changenode")).filter(QStringLiteral("zqEvent_")),
                 QStringList{QStringLiteral("me._m__activeInst.zqEvent_changenode();")});
        QVERIFY(!code.contains(QStringLiteral("zqEvent__init")));
        QFETCH(QString, left);
        QFETCH(QString, top);
        QVERIFY(code.contains(QStringLiteral("me._m__active.style.left='%1';").arg(left)));
        QVERIFY(code.contains(QStringLiteral("me._m__active.style.top='%1';").arg(top)));
        QVERIFY(code.contains(QStringLiteral("me._m__active.style.visibility='hidden';")));
        // The missing normal instance leaves a null ahead of the active one.
        QVERIFY(code.indexOf(QStringLiteral("me._m.zqMarkerInstances.push(null);"))
                < code.indexOf(QStringLiteral("me._m.zqMarkerInstances.push(clonedActiveElement);")));
        QStringList click = g.of(m)->codeMap.value(QStringLiteral("click"));
        if (ownClick)
            click = click.filter(QStringLiteral("openNext"));
        QTEST(click, "click");
    }

    // Node pictures are rendered at twice the element's size, the height from the
    // projection's aspect where it fixes one.
    void nodeImageSize_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QSize>("size");
        QTest::newRow("equirectangular") << 7 << QSize(200, 100);
        QTest::newRow("rectilinear") << 6 << QSize(200, 160);
        QTest::newRow("angular") << 1 << QSize(200, 200);
    }
    void nodeImageSize()
    {
        QFETCH(int, type);
        Generated g;
        auto n = sized<SkinElementNodeImage>(g.skin->rootElement, QStringLiteral("n"), 100, 80);
        n->nodeImageThumbnailType = type;
        QTEST(dynamic_cast<JsSkinElementNodeImage*>(g.of(n))->getImageSize(), "size");
    }

    // Which pictures a node image asks the output for, and the sources its script names.
    void nodeImageRequests_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("view");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("src");
        QTest::newRow("fixed node") << "main" << 2 << QStringList{"images/n.png"}
                                    << "els.setAttribute('src',basePath + 'images/n.png');";
        QTest::newRow("node cloner") << "nodes" << 0 << QStringList{"images/n_n1.png", "images/n_n2.png", "images/n_n3.png"}
                                     << "if (nodeId) els.setAttribute('src',basePath + \"images/n_\" + nodeId + \".png\");";
        QTest::newRow("hotspot targets") << "template" << 1 << QStringList{"images/n_n1_h1.png", "images/n_n1_h2.png"}
                                         << "els.setAttribute('src',basePath + \"images/n_\" + player.getCurrentNode() + \"_\" + "
                                            "me.hotspot.id + \".png\");";
        QTest::newRow("hotspot cloner, detail only") << "hotspots" << 0 << QStringList{"images/n_n1_h2.png"}
                                                     << "if (nodeId) els";
        // Scopes without a hotspot or a node: no picture rather than a script error.
        QTest::newRow("node cloner, hotspot view") << "nodes" << 1 << QStringList{"images/n_n1_h1.png", "images/n_n1_h2.png"}
                                                   << "if (me.hotspot) els.setAttribute('src',basePath + \"images/n_\"";
        QTest::newRow("translation cloner") << "translations" << 0 << QStringList{"images/n.png"} << "el.zqNodeId='';";
    }
    void nodeImageRequests()
    {
        QFETCH(QString, where);
        QFETCH(int, view);
        QFETCH(QString, src);
        Generated g;
        QSharedPointer<SkinElement> parent = g.skin->rootElement;
        if (where == QLatin1String("template")) {
            parent = addTo<SkinElementHotspot>(parent, QStringLiteral("info"));
        } else if (where != QLatin1String("main")) {
            auto cloner = sized<SkinElementCloner>(parent, QStringLiteral("c"), 100, 100);
            cloner->clonerSource = where == QLatin1String("nodes")          ? ElementClonerSourceNodes
                                   : where == QLatin1String("translations") ? ElementClonerSourceTranslations
                                                                            : ElementClonerSourceHotspots;
            parent = cloner;
        }
        auto n = sized<SkinElementNodeImage>(parent, QStringLiteral("n"), 50, 40);
        n->nodeImageView = view;
        n->nodeImageNodeId = QStringLiteral("{n2}");
        const auto project = tourOfThree();
        g.make().setProject(project);
        QVERIFY(g.generator->generateImages({}));
        QStringList files;
        for (const SkinNodeImageRequest& request : std::as_const(g.generator->nodeImageRequests))
            files << request.fileName;
        files.sort();
        QTEST(files, "files");
        for (const SkinNodeImageRequest& request : std::as_const(g.generator->nodeImageRequests))
            QCOMPARE(request.size, QSize(100, 80));
        const QString code = g.code();
        QVERIFY2(code.contains(src), qPrintable(code));
    }

    // A cancelled run asks for no more node pictures; a running one names its step.
    void nodeImageCancel()
    {
        Generated g;
        auto cloner = sized<SkinElementCloner>(g.skin->rootElement, QStringLiteral("c"), 100, 100);
        auto n = sized<SkinElementNodeImage>(cloner, QStringLiteral("n"), 50, 40);
        const auto project = tourOfThree();
        g.make().setProject(project);
        auto* generator = dynamic_cast<JsSkinElementNodeImage*>(g.of(n));
        auto progress = QSharedPointer<ZqProgress>::create();
        progress->setCanceled(true);
        QVERIFY(generator->generateImages(progress));
        QCOMPARE(g.generator->nodeImageRequests.size(), 0);
        progress = QSharedPointer<ZqProgress>::create();
        QVERIFY(generator->generateImages(progress));
        QCOMPARE(g.generator->nodeImageRequests.size(), 3);
        QCOMPARE(progress->label(), QStringLiteral("Generating Node Images"));
    }

    // Equal node images in node cloners share the first one's pictures.
    void nodeImageDuplicates()
    {
        Generated g;
        auto cloner = sized<SkinElementCloner>(g.skin->rootElement, QStringLiteral("c"), 100, 100);
        auto a = sized<SkinElementNodeImage>(cloner, QStringLiteral("a"), 50, 40);
        auto b = sized<SkinElementNodeImage>(cloner, QStringLiteral("b"), 50, 40);
        auto other = sized<SkinElementNodeImage>(cloner, QStringLiteral("c2"), 50, 41);
        const auto project = tourOfThree();
        g.make().setProject(project);
        auto* ga = dynamic_cast<JsSkinElementNodeImage*>(g.of(a));
        auto* gb = dynamic_cast<JsSkinElementNodeImage*>(g.of(b));
        QCOMPARE(gb->duplicateOf, ga);
        QCOMPARE(ga->duplicateOf, nullptr);
        QCOMPARE(dynamic_cast<JsSkinElementNodeImage*>(g.of(other))->duplicateOf, nullptr);
        g.generator->generateImages({});
        QStringList files;
        for (const SkinNodeImageRequest& request : std::as_const(g.generator->nodeImageRequests))
            files << request.fileName;
        QCOMPARE(files.filter(QStringLiteral("images/a_")).size(), 3);
        QCOMPARE(files.filter(QStringLiteral("images/b_")), QStringList());
        QVERIFY(g.code().contains(QStringLiteral("if (nodeId) els.setAttribute('src',basePath + \"images/a_\" + nodeId")));
    }

    // The property object of a code element: ids in order, values by their type,
    // unknown types left out; CSS elements run nothing but still ship their files.
    void codeProperties()
    {
        Generated g;
        auto code = sized<SkinElementCode>(g.skin->rootElement, QStringLiteral("c"), 10, 10);
        code->code = QStringLiteral("run()\n");
        code->permeable = false;
        code->codeProps = {{QStringLiteral("b"), QStringLiteral("7.5")}, {QStringLiteral("a"), QStringLiteral("false")},
                           {QStringLiteral("B"), QStringLiteral("2")}, {QStringLiteral("z"), QStringLiteral("x")}};
        code->codePropsTypes = {{QStringLiteral("b"), QStringLiteral("spinbox")}, {QStringLiteral("a"), QStringLiteral("checkbox")},
                                {QStringLiteral("B"), QStringLiteral("doublespinbox")}};
        auto* file = new SkinLocalFile;
        file->fileName = QStringLiteral("x.css");
        file->data = "p{}";
        code->localFiles << file;
        JsSkinElement* gen = g.of(code);
        QCOMPARE(gen->getLateInitCode(), (QStringList{"me._c.zqproperties = {", "\tB: 2,", "\ta: false,", "\tb: 0,", "};",
                                                       "el = me._c;", "run()\n;"}));
        QCOMPARE(gen->getInitCreateCode().last(), QStringLiteral("el.zqPermeable=false;"));
        QCOMPARE(g.generator->files.value(QStringLiteral("x.css")), QByteArray("p{}"));
        g.generator->files.clear();
        code->codeType = ElementCodeTypeCss;
        QCOMPARE(gen->getLateInitCode(), QStringList());
        QCOMPARE(g.generator->files.value(QStringLiteral("x.css")), QByteArray("p{}"));
        code->codeType = ElementCodeTypeJavascript;
        code->codeProps.clear();
        code->code.clear();
        QCOMPARE(gen->getLateInitCode(), (QStringList{"el = me._c;", ";"}));
    }
};

VISTREL_TEST_MAIN(TestJsSkinMedia)
#include "tst_jsskinmedia.moc"
