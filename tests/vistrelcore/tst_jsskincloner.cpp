// The generators of cloners and of the media elements (video, seek bar, external
// content, PDF): the code that settings select, and the small skins whose scripts the
// cloner, video and PDF script tests (tests/web/skin) run in a page.
#include "vistreltest.h"

#include "skintesttools.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinelement.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementcontainer.h"
#include "skin/skinelementexternal.h"
#include "skin/skinelementpdf.h"
#include "skin/skinelementrectangle.h"
#include "skin/skinelementscrollarea.h"
#include "skin/skinelementseekbar.h"
#include "skin/skinelementvideo.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "zqxmlcommon/zqxmlcommon.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <functional>

namespace {

const QString hostile = QStringLiteral("a'b\"c\\d\ne</script>f");

QString generate(const QSharedPointer<Skin>& skin, bool preview = false)
{
    JavaScriptSkin generator(skin, QStringLiteral("images"), preview);
    generator.createSkinElements();
    return generator.getCode().join(QLatin1Char('\n'));
}

QSharedPointer<SkinElementAction> act(const QSharedPointer<SkinElement>& on, SkinElementActionType type,
                                      const QString& target, const QString& value, const QString& value2 = {})
{
    auto a = QSharedPointer<SkinElementAction>::create(on);
    a->actionSource = ActionSourceClick;
    a->actionType = type;
    a->actionTarget = target;
    a->actionValue = value;
    a->actionValue2 = value2;
    on->actions << a;
    return a;
}

// A plain rectangle: a button of the test page, or a cell of a cloner's template.
QSharedPointer<SkinElementRectangle> rect(const QSharedPointer<SkinElement>& parent, const QString& id, double w = 20,
                                          double h = 20)
{
    auto e = addTo<SkinElementRectangle>(parent, id);
    e->m_borderWidth = 0;
    e->backgroundEnabled = false;
    e->width = float(w);
    e->height = float(h);
    return e;
}

QSharedPointer<SkinElementCloner> cloner(const QSharedPointer<SkinElement>& parent, const QString& id,
                                         SkinElementClonerSource source, double w = 50, double h = 20)
{
    auto c = addTo<SkinElementCloner>(parent, id);
    c->clonerSource = source;
    c->width = float(w);
    c->height = float(h);
    rect(c, id + QStringLiteral("_cell"), w, h);
    return c;
}

QSharedPointer<SkinElementContainer> frame(const QSharedPointer<SkinElement>& parent, const QString& id, double w,
                                           double h)
{
    auto f = addTo<SkinElementContainer>(parent, id);
    f->width = float(w);
    f->height = float(h);
    return f;
}

struct WebSkin {
    QString name;
    std::function<void(const QSharedPointer<Skin>&)> build;
};

QList<WebSkin> webSkins()
{
    QList<WebSkin> skins;
    // Node cloners: plain, filtered by two tags, and a grid of three rows.
    skins << WebSkin{QStringLiteral("clonernodes"), [](const QSharedPointer<Skin>& s) {
        auto box = frame(s->rootElement, QStringLiteral("frame"), 600, 400);
        cloner(box, QStringLiteral("all"), ElementClonerSourceNodes);
        auto reversed = cloner(box, QStringLiteral("reversed"), ElementClonerSourceNodes);
        reversed->clonerInvertOrder = true;
        auto tagged = cloner(box, QStringLiteral("tagged"), ElementClonerSourceNodes);
        tagged->filterTags = QStringList{QStringLiteral("red"), QStringLiteral(" big")};
        auto grid = cloner(box, QStringLiteral("grid"), ElementClonerSourceNodes);
        grid->clonerRepeat = 3;
        auto columns = cloner(box, QStringLiteral("columns"), ElementClonerSourceNodes);
        columns->clonerDirection = ElementDirectionVertical;
        columns->clonerRepeatUnit = ElementUnitColumns;
        columns->clonerRepeat = 2;
        columns->clonerInvert = true;
        auto pixels = cloner(box, QStringLiteral("pixels"), ElementClonerSourceNodes, 50, 100);
        pixels->clonerRepeatUnit = ElementUnitPixels;
        pixels->clonerRepeat = 250;
        act(rect(s->rootElement, QStringLiteral("filterblue")), ActionTypeSettext, QStringLiteral("tagged"),
            QStringLiteral("blue, big"));
        act(rect(s->rootElement, QStringLiteral("filternone")), ActionTypeSettext, QStringLiteral("tagged"), QString());
    }};
    // A tag table, with a node cloner in its template that inherits the row's tag.
    skins << WebSkin{QStringLiteral("clonertable"), [](const QSharedPointer<Skin>& s) {
        auto box = frame(s->rootElement, QStringLiteral("frame"), 600, 400);
        auto table = cloner(box, QStringLiteral("table"), ElementClonerSourceTable, 200, 40);
        table->tableContent = QStringList{QStringLiteral("red|Red ones|warm"), QStringLiteral("none|Nothing|"),
                                          QStringLiteral("|Everything"), hostile + QStringLiteral("|") + hostile};
        auto inner = cloner(table, QStringLiteral("inner"), ElementClonerSourceNodes, 20, 20);
        inner->filterTags = QStringList{QStringLiteral("big")};
        auto keep = cloner(box, QStringLiteral("keep"), ElementClonerSourceTable, 200, 40);
        keep->clonerSkipEmpty = false;
        keep->tableContent = QStringList{QStringLiteral("none|Nothing|")};
    }};
    // Two table levels above a node cloner: each level adds its row's tag.
    skins << WebSkin{QStringLiteral("clonernested"), [](const QSharedPointer<Skin>& s) {
        auto box = frame(s->rootElement, QStringLiteral("frame"), 600, 400);
        auto outer = cloner(box, QStringLiteral("outer"), ElementClonerSourceTable, 200, 40);
        outer->tableContent = QStringList{QStringLiteral("red|Red|")};
        auto middle = cloner(outer, QStringLiteral("middle"), ElementClonerSourceTable, 100, 40);
        middle->tableContent = QStringList{QStringLiteral("big|Big|")};
        cloner(middle, QStringLiteral("inner"), ElementClonerSourceNodes, 20, 20);
    }};
    // Hotspot cloners by skin id.
    skins << WebSkin{QStringLiteral("clonerhotspots"), [](const QSharedPointer<Skin>& s) {
        auto box = frame(s->rootElement, QStringLiteral("frame"), 600, 400);
        cloner(box, QStringLiteral("spots"), ElementClonerSourceHotspots);
        auto picked = cloner(box, QStringLiteral("picked"), ElementClonerSourceHotspots);
        picked->clonerFilterHsSkinId = QStringLiteral("info, door");
        act(rect(s->rootElement, QStringLiteral("pickdoor")), ActionTypeSettext, QStringLiteral("picked"),
            QStringLiteral("door,door"));
    }};
    // Paged cloners in a 400 by 300 frame with 100 pixel cells.
    skins << WebSkin{QStringLiteral("clonerpaged"), [](const QSharedPointer<Skin>& s) {
        auto box = frame(s->rootElement, QStringLiteral("frame"), 400, 300);
        auto row = cloner(box, QStringLiteral("row"), ElementClonerSourceNodes, 100, 20);
        row->clonerDirection = ElementDirectionSinglerow;
        auto centred = cloner(box, QStringLiteral("centred"), ElementClonerSourceNodes, 150, 20);
        centred->clonerDirection = ElementDirectionSinglerow;
        centred->clonerCenter = true;
        auto column = cloner(box, QStringLiteral("column"), ElementClonerSourceNodes, 20, 100);
        column->clonerDirection = ElementDirectionSinglecolumn;
        auto area = addTo<SkinElementScrollarea>(s->rootElement, QStringLiteral("area"));
        area->width = 200;
        area->height = 100;
        area->m_borderWidth = 0;
        area->backgroundEnabled = false;
        area->scrollbarsWidth = 10;
        area->vertScrollbar = ElementScrollbarYes;
        area->horScrollbar = ElementScrollbarNo;
        auto scrolled = cloner(area, QStringLiteral("scrolled"), ElementClonerSourceNodes, 50, 50);
        scrolled->clonerDirection = ElementDirectionVertical;
        scrolled->clonerRepeatUnit = ElementUnitPercent;
        scrolled->clonerRepeat = 100;
    }};
    // Columns sized to their content, and a cloner that follows its parent's width.
    skins << WebSkin{QStringLiteral("clonerauto"), [](const QSharedPointer<Skin>& s) {
        auto box = frame(s->rootElement, QStringLiteral("frame"), 500, 300);
        auto sized = cloner(box, QStringLiteral("sized"), ElementClonerSourceNodes, 100, 20);
        sized->clonerRepeat = 3;
        sized->clonerAutoSize = true;
        sized->clonerTransition = true;
        sized->clonerTransitionTime = 0.5;
        auto half = cloner(box, QStringLiteral("half"), ElementClonerSourceNodes, 50, 20);
        half->wUnit = ElementUnitPercent;
    }};
    // An HTML5 video shown and hidden by buttons, with a seek bar.
    skins << WebSkin{QStringLiteral("video"), [](const QSharedPointer<Skin>& s) {
        auto clip = addTo<SkinElementVideo>(s->rootElement, QStringLiteral("clip"));
        clip->width = 320;
        clip->height = 240;
        clip->fileOrUrl = QStringLiteral("/somewhere/clip.mp4");
        clip->muted = true;
        clip->visible = false;
        auto bar = addTo<SkinElementSeekbar>(s->rootElement, QStringLiteral("bar"));
        bar->width = 200;
        bar->height = 10;
        bar->setDy(250);
        bar->m_borderWidth = 0;
        bar->mediaElement = QStringLiteral("clip");
        act(rect(s->rootElement, QStringLiteral("show")), ActionTypeShow, QStringLiteral("clip"), {});
        act(rect(s->rootElement, QStringLiteral("hide")), ActionTypeHide, QStringLiteral("clip"), {});
    }};
    // Embedded players of the video services, one observed through its API.
    skins << WebSkin{QStringLiteral("videoservices"), [](const QSharedPointer<Skin>& s) {
        auto tube = addTo<SkinElementVideo>(s->rootElement, QStringLiteral("tube"));
        tube->videoType = ElementVideoTypeYouTube;
        tube->videoId = QStringLiteral("abc&t=30");
        auto ended = QSharedPointer<SkinElementAction>::create(tube);
        ended->actionSource = ActionSourceMediaEnded;
        ended->actionType = ActionTypeShow;
        ended->actionTarget = QStringLiteral("tube");
        tube->actions << ended;
        auto vimeo = addTo<SkinElementVideo>(s->rootElement, QStringLiteral("vimeo"));
        vimeo->videoType = ElementVideoTypeVimeo;
        vimeo->videoId = QStringLiteral("123#t=1m2s");
        vimeo->permeable = true;
        vimeo->loop = true;
        act(rect(s->rootElement, QStringLiteral("mute")), ActionTypeMute, QStringLiteral("vimeo"), {});
        act(rect(s->rootElement, QStringLiteral("other")), ActionTypeSettext, QStringLiteral("vimeo"), hostile);
    }};
    // Pictures by address: fitted and centred, natural size at the bottom right, and
    // one that loads only while shown.
    skins << WebSkin{QStringLiteral("external"), [](const QSharedPointer<Skin>& s) {
        const auto picture = [&](const QString& id, int scaling, int alignment) {
            auto e = addTo<SkinElementExternal>(s->rootElement, id);
            e->width = 200;
            e->height = 200;
            e->m_borderWidth = 0;
            e->backgroundEnabled = false;
            e->url = QStringLiteral("media/pic.png");
            e->externalScaling = SkinElementScaling(scaling);
            e->externalAlignment = alignment;
            e->externalEnlarge = false;
            return e;
        };
        picture(QStringLiteral("fit"), ElementScalingMin, 4)->altText = hostile;
        picture(QStringLiteral("plain"), ElementScalingNone, 8)->setDx(250);
        auto later = picture(QStringLiteral("later"), ElementScalingNone, 0);
        later->visible = false;
        later->setDy(250);
        act(rect(s->rootElement, QStringLiteral("showlater")), ActionTypeShow, QStringLiteral("later"), {});
        act(rect(s->rootElement, QStringLiteral("hidelater")), ActionTypeHide, QStringLiteral("later"), {});
        act(rect(s->rootElement, QStringLiteral("swap")), ActionTypeSettext, QStringLiteral("plain"), QStringLiteral("media/wide.png"));
    }};
    // A PDF element that opens at a page, a hidden one, and actions on both.
    skins << WebSkin{QStringLiteral("pdf"), [](const QSharedPointer<Skin>& s) {
        auto doc = addTo<SkinElementPdf>(s->rootElement, QStringLiteral("doc"));
        doc->width = 500;
        doc->height = 400;
        doc->pdfFile = QStringLiteral("/documents/manual.pdf");
        doc->pdfStartPage = 2;
        doc->pdfSidebar = false;
        doc->pdfAllowDownload = false;
        auto later = addTo<SkinElementPdf>(s->rootElement, QStringLiteral("later"));
        later->pdfFile = QStringLiteral("manual.pdf");
        later->visible = false;
        auto odd = addTo<SkinElementPdf>(s->rootElement, QStringLiteral("odd"));
        odd->pdfFile = QStringLiteral("/documents/it's \"odd\" & #1 <\\script>.pdf");
        odd->visible = false;
        act(rect(s->rootElement, QStringLiteral("page3")), ActionTypeSettext, QStringLiteral("doc"), QStringLiteral("3"),
            QStringLiteral("1"));
        act(rect(s->rootElement, QStringLiteral("showlater")), ActionTypeShow, QStringLiteral("later"), {});
        act(rect(s->rootElement, QStringLiteral("hidelater")), ActionTypeHide, QStringLiteral("later"), {});
    }};
    return skins;
}

// The output's common writer without a project, keeping its messages.
class MediaWriter : public ZqXmlCommon
{
public:
    MediaWriter() : ZqXmlCommon(QSharedPointer<VsrPanoramaProject>()) {}
    void addErrorMsg(const QString& message) override { errors << message; }
    QStringList errors;
};

} // namespace

class TestJsSkinCloner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initConfigMaps(); }

    // Writes the scripts of the script tests' tables where those tests ask for them.
    void scriptsForWebTests()
    {
        VISTREL_WEB_SCRIPT_FOLDER(folder);
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/media")));
        for (const WebSkin& web : webSkins()) {
            const QSharedPointer<Skin> skin = newSkin();
            web.build(skin);
            QVERIFY(writeWebScript(folder, web.name, generate(skin)));
        }
        // The pictures of the external content skin.
        for (const auto& [name, w, h] : {std::tuple{"pic", 80, 40}, std::tuple{"wide", 120, 30}}) {
            QImage picture(w, h, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(QDir(folder).filePath(QStringLiteral("media/%1.png").arg(QLatin1String(name)))));
        }
        // The document of the PDF skin: three pages, each saying its number.
        QPdfWriter pdf(QDir(folder).filePath(QStringLiteral("media/manual.pdf")));
        pdf.setPageSize(QPageSize(QPageSize::A5));
        QPainter painter(&pdf);
        const QList<QColor> colours{Qt::red, Qt::darkGreen, Qt::blue};
        for (int page = 1; page <= 3; ++page) {
            if (page > 1)
                pdf.newPage();
            painter.fillRect(QRect(0, 0, pdf.width(), pdf.height() / 4), colours.at(page - 1));
            QFont font = painter.font();
            font.setPixelSize(pdf.height() / 8);
            painter.setFont(font);
            painter.drawText(QRect(0, 0, pdf.width(), pdf.height()), Qt::AlignCenter, QStringLiteral("Page %1").arg(page));
        }
        painter.end();
    }

    // What the direction, repeat unit and paging settings select in the update code.
    void clonerGridCode_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("centre");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("horizontal rows") << 0 << int(ElementUnitRows) << false
                                         << QStringList{"curNumRows = me._%1.zqNumRepeat;", "column++;", "me._%1.zqNumCols++;"}
                                         << QStringList{"zqGoUp", "_hasUp", "parentWidth"};
        QTest::newRow("horizontal counts no columns")
            << 0 << int(ElementUnitColumns) << false << QStringList{"var curNumRows = 0;", "if (curNumRows < 1) curNumRows = 1;"}
            << QStringList{"curNumRows = me._%1.zqNumRepeat"};
        QTest::newRow("vertical pixels") << 1 << int(ElementUnitPixels) << false
                                         << QStringList{"curNumCols = me._%1.zqNumRepeat / me._%1.offsetWidth;", "me._%1.zqNumRows++;"}
                                         << QStringList{"zqGoDown"};
        QTest::newRow("single row pages by columns")
            << 2 << int(ElementUnitRows) << false
            << QStringList{"el.zqNumRepeat = 100;", "keepCloning = false;", "'%1_hasUp', me._%1.zqCloneOffset + me._%1.zqNumCols <",
                           "&& (!me._%1.zqCloneOffsetChanged)", "el.zqGoDown"}
            << QStringList{"centerOffsetHor = ((parentWidth"};
        QTest::newRow("single column centred")
            << 3 << int(ElementUnitRows) << true
            << QStringList{"'%1_hasUp', me._%1.zqCloneOffset + me._%1.zqNumRows <", " && false)",
                           "centerOffsetVert = ((parentHeight - me._%1.offsetTop) % me._%1.offsetHeight) / 2;",
                           "numNodes = tourNodes.length;"}
            << QStringList{"zqCloneOffsetChanged))"};
    }
    void clonerGridCode()
    {
        QFETCH(int, direction);
        QFETCH(int, unit);
        QFETCH(bool, centre);
        const QSharedPointer<Skin> skin = newSkin();
        auto c = cloner(skin->rootElement, QStringLiteral("c"), ElementClonerSourceNodes);
        c->clonerDirection = SkinElementDirection(direction);
        c->clonerRepeatUnit = SkinElementUnit(unit);
        c->clonerCenter = centre;
        const QString code = generate(skin);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        for (const QString& text : present)
            QVERIFY2(code.contains(QString(text).replace(QLatin1String("%1"), c->uid)), qPrintable(text));
        for (const QString& text : absent)
            QVERIFY2(!code.contains(QString(text).replace(QLatin1String("%1"), c->uid)), qPrintable(text));
    }

    // Tags of enclosing cloners join the filter as far up as each level inherits.
    void clonerInheritance_data()
    {
        QTest::addColumn<bool>("innerInherits");
        QTest::addColumn<bool>("middleInherits");
        QTest::addColumn<int>("concatLines");
        QTest::newRow("both inherit") << true << true << 3;
        QTest::newRow("the middle one does not") << true << false << 1;
        QTest::newRow("the inner one does not") << false << true << 1;
    }
    void clonerInheritance()
    {
        QFETCH(bool, innerInherits);
        QFETCH(bool, middleInherits);
        const QSharedPointer<Skin> skin = newSkin();
        auto outer = cloner(skin->rootElement, QStringLiteral("outer"), ElementClonerSourceTable);
        auto middle = cloner(outer, QStringLiteral("middle"), ElementClonerSourceTable);
        auto inner = cloner(middle, QStringLiteral("inner"), ElementClonerSourceNodes);
        middle->clonerInheritTags = middleInherits;
        inner->clonerInheritTags = innerInherits;
        const QString code = generate(skin);
        QCOMPARE(code.count(QStringLiteral("filter=filter.concat(parentScope._%1.zqFilter);").arg(middle->uid)), innerInherits ? 1 : 0);
        QCOMPARE(code.count(QStringLiteral("filter=filter.concat(parentScope.parentScope._%1.zqFilter);").arg(outer->uid)),
                 innerInherits && middleInherits ? 1 : 0);
        QFETCH(int, concatLines);
        QCOMPARE(code.count(QStringLiteral("filter=filter.concat(parentScope.")), concatLines);
    }

    // A scroll area whose content size is given in rows or columns measures its content.
    void scrollAreaRowsMeasure()
    {
        const QSharedPointer<Skin> skin = newSkin();
        auto area = addTo<SkinElementScrollarea>(skin->rootElement, QStringLiteral("area"));
        area->innerWidthUnit = ElementUnitRows;
        area->innerHeightUnit = ElementUnitColumns;
        area->innerWidth = 3;
        const QString code = generate(skin);
        QVERIFY(code.contains(QStringLiteral("var contentWidth = maxX - minX;")));
        QVERIFY(code.contains(QStringLiteral("var contentHeight = maxY - minY;")));
        QVERIFY(!code.contains(QStringLiteral("var contentWidth = 3;")));
    }

    // The files of file videos and PDF elements land in "media" under their own names.
    void mediaFilesCopied()
    {
        QTemporaryDir dir;
        const auto touch = [&](const QString& name) {
            QFile f(dir.filePath(name));
            return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
        };
        QVERIFY(touch(QStringLiteral("My Clip.mp4")) && touch(QStringLiteral("poster.jpg")) && touch(QStringLiteral("manual.pdf")));
        const QSharedPointer<Skin> skin = newSkin();
        auto clip = addTo<SkinElementVideo>(skin->rootElement, QStringLiteral("clip"));
        clip->fileOrUrl = dir.filePath(QStringLiteral("My Clip.mp4"));
        clip->posterFile = dir.filePath(QStringLiteral("poster.jpg"));
        auto stream = addTo<SkinElementVideo>(clip, QStringLiteral("stream"));
        stream->videoType = ElementVideoTypeURL;
        stream->fileOrUrl = dir.filePath(QStringLiteral("manual.pdf"));
        addTo<SkinElementPdf>(skin->rootElement, QStringLiteral("doc"))->pdfFile = dir.filePath(QStringLiteral("manual.pdf"));
        addTo<SkinElementPdf>(skin->rootElement, QStringLiteral("empty"));
        MediaWriter writer;
        writer.addSkinMediaElements(skin, dir.filePath(QStringLiteral("out")));
        QCOMPARE(writer.errors, QStringList());
        QCOMPARE(QDir(dir.filePath(QStringLiteral("out/media"))).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("My Clip.mp4"), QStringLiteral("manual.pdf"), QStringLiteral("poster.jpg")}));
        // The script names the video by its percent-encoded file name in that folder.
        QVERIFY(generate(skin).contains(QStringLiteral("me._clip.zqInitMedia('media\\/My%20Clip.mp4');")));
    }

    // Set-value actions hand the cloner a comma-separated filter; the empty text clears it.
    void clonerSetValue()
    {
        const QSharedPointer<Skin> skin = newSkin();
        auto c = cloner(skin->rootElement, QStringLiteral("c"), ElementClonerSourceNodes);
        act(rect(skin->rootElement, QStringLiteral("a")), ActionTypeSettext, QStringLiteral("c"), QStringLiteral("x, y"));
        act(rect(skin->rootElement, QStringLiteral("b")), ActionTypeSettext, QStringLiteral("c"), QString());
        const QString code = generate(skin);
        QVERIFY2(code.contains(QStringLiteral(".zqUpdate(me._%1.zqText.split(','));").arg(c->uid)), qPrintable(code));
        QVERIFY(code.contains(QStringLiteral("me._%1.zqText=\"\";").arg(c->uid)));
        QVERIFY(code.contains(QStringLiteral("me._%1.zqUpdate([]);").arg(c->uid)));
    }
};

VISTREL_TEST_MAIN(TestJsSkinCloner)
#include "tst_jsskincloner.moc"
