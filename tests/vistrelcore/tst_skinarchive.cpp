#include "vistreltest.h"

#include "filesizelimit.h"
#include "skintesttools.h"

#include "skin/skin.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementbutton.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementcode.h"
#include "skin/skinelementcontainer.h"
#include "skin/skinelementexternal.h"
#include "skin/skinelementhotspot.h"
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
#include "skin/skinelementtext.h"
#include "skin/skinelementtimer.h"
#include "skin/skinelementvideo.h"
#include "skin/skinexternalfile.h"
#include "skin/skinexternalizedcolor.h"
#include "skin/skinlocalfile.h"
#include "skin/skinsound.h"
#include "skin/skinvariable.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "config/keywords/vsrconfigmaps.h"
#include "zipfile/zipfile.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

static QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

static QImage noise(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    return image;
}

// A skin holding every element kind and every kind of record.
static QSharedPointer<Skin> fullSkin()
{
    auto skin = newSkin();
    skin->setTitle(QStringLiteral("Everything"));
    skin->language = QStringLiteral("en");
    skin->skinNotes = QStringLiteral("notes");
    skin->setWindowSize(800, 600);
    skin->marginTop = 4;
    skin->marginTopUnit = QStringLiteral("%");
    skin->preview.setImage(noise(40, 30), -1);
    const auto root = skin->rootElement;

    auto image = addTo<SkinElementImage>(root, QStringLiteral("photo"));
    image->images[0]->setRawImage(encoded(noise(32, 16), "JPG"), QStringLiteral("a.jpg"));
    image->imageFormat = 2;
    auto button = addTo<SkinElementButton>(root, QStringLiteral("Button 1"));
    button->images[0]->setImage(noise(8, 8), -1);
    button->images[2]->setRawImage(encoded(noise(8, 8), "PNG"), QString());
    auto nodeImage = addTo<SkinElementNodeImage>(root, QStringLiteral("node"));
    nodeImage->nodeImageThumbnailType = 7;
    nodeImage->nodeImageView = 2;
    nodeImage->timestamp = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);
    auto map = addTo<SkinElementMap>(root, QStringLiteral("map"));
    map->radarColor = QColor(10, 20, 30, 128);
    map->mapMarkerCloneId = QStringLiteral("pin");
    auto rectangle = addTo<SkinElementRectangle>(root, QStringLiteral("box"));
    rectangle->splitBorderColor = true;
    rectangle->borderColorSplitValues = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(0, 0, 0, 128)};
    rectangle->borderRadius = 6;
    auto text = addTo<SkinElementText>(rectangle, QStringLiteral("label"));
    text->text = QStringLiteral("Hello <b>world</b>");
    text->textColor = QColor(1, 2, 3);
    text->fontWeight = ElementTextWeight600;
    text->keyText = QStringLiteral(" ");
    text->keyCode = 32;
    text->splitPadding = true;
    text->paddingSplitValues = {1, 2, 3, 4};
    auto container = addTo<SkinElementContainer>(root, QStringLiteral("group"));
    container->useSafeArea = true;
    container->m_xUnit = ElementUnitPercent;
    container->m_dx = 12.5;
    auto scroll = addTo<SkinElementScrollarea>(container, QStringLiteral("scroll"));
    scroll->innerWidthUnit = ElementUnitPixels;
    scroll->innerWidth = 640;
    scroll->horScrollbar = ElementScrollbarYes;
    auto timer = addTo<SkinElementTimer>(root, QStringLiteral("timer"));
    timer->timerType = ElementTimerTypeManual;
    timer->timerRepeat = ElementTimerRepeatToggle;
    auto hotspot = addTo<SkinElementHotspot>(root, QStringLiteral("ht_node"));
    hotspot->distort = true;
    auto svg = addTo<SkinElementSvg>(hotspot, QStringLiteral("icon"));
    svg->imageNormal = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 2 1'/>";
    svg->imageOver = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1 1'/>";
    auto external = addTo<SkinElementExternal>(root, QStringLiteral("ext"));
    external->url = QStringLiteral("_custom");
    external->exposeScalingWidth = 640;
    external->exposeScalingHeight = 480;
    addTo<SkinElementRectangle>(root, QStringLiteral("pin"));
    auto marker = addTo<SkinElementMarker>(root, QStringLiteral("marker"));
    marker->normalCloneId = QStringLiteral("pin");
    marker->nodeId = QStringLiteral("{node1}");
    auto cloner = addTo<SkinElementCloner>(root, QStringLiteral("cloner"));
    cloner->clonerSource = ElementClonerSourceTable;
    cloner->tableContent = {QStringLiteral("a|b|c"), QStringLiteral("||")};
    cloner->filterTags = {QStringLiteral("x"), QStringLiteral("y")};
    cloner->expose = true;
    addTo<SkinElementText>(cloner, QStringLiteral("row"));
    auto video = addTo<SkinElementVideo>(root, QStringLiteral("video"));
    video->videoType = ElementVideoTypeYouTube;
    video->videoId = QStringLiteral("abc");
    auto seekbar = addTo<SkinElementSeekbar>(root, QStringLiteral("seek"));
    seekbar->mediaElement = QStringLiteral("video");
    auto pdf = addTo<SkinElementPdf>(root, QStringLiteral("pdf"));
    pdf->pdfFile = QStringLiteral("doc.pdf");
    pdf->pdfStartPage = 3;
    auto lottie = addTo<SkinElementLottie>(root, QStringLiteral("anim"));
    lottie->lottieFile = "{\"v\":\"5.7\"}";
    lottie->lottieScaling = ElementScalingFill;
    auto code = addTo<SkinElementCode>(root, QStringLiteral("code"));
    code->codeType = ElementCodeTypeCss;
    code->code = QStringLiteral(".a { color: red; }");
    code->codeProps.insert(QStringLiteral("size"), QStringLiteral("12"));
    auto* codeExternal = new SkinExternalFile;
    codeExternal->fileType = SkinExternalFileType(0);
    codeExternal->url = QStringLiteral("https://example.org/a.js");
    code->externalFiles.append(codeExternal);
    auto* font = new SkinLocalFile;
    font->fileName = QStringLiteral("fonts/a.woff2");
    font->data = QByteArray(300, 'f');
    code->localFiles.append(font);
    auto model = addTo<SkinElementModel>(root, QStringLiteral("model"));
    model->modelType = ElementModelType(4);
    model->position3d = ZqVector3d<double>(1, 2, 3);
    model->modelFile = new SkinLocalFile;
    model->modelFile->fileName = QStringLiteral("m.glb");
    model->modelFile->data = QByteArray("glTF-bytes");

    auto action = QSharedPointer<SkinElementAction>::create(button);
    action->actionSource = SkinElementActionSource(3);
    action->actionType = SkinElementActionType(34);
    action->actionTarget = QStringLiteral("label");
    action->actionTransitionTime = -842150451;
    auto filter = QSharedPointer<SkinElementLogicExpression>::create(&action->filterExpressions, button);
    auto filterCondition = QSharedPointer<SkinElementLogicCondition>::create(filter);
    filterCondition->logicTrigger = SkinElementLogicTrigger(18);
    filterCondition->variableName = QStringLiteral("mode");
    filter->conditions.append(filterCondition);
    action->filterExpressions.append(filter);
    button->actions.append(action);
    auto modifier = QSharedPointer<SkinElementModifier>::create(button);
    modifier->type = SkinElementModifierType(1);
    modifier->source = SkinElementModifierSource(1);
    modifier->factor = -1.5f;
    button->modifiers.append(modifier);
    auto block = QSharedPointer<SkinElementLogicBlock>::create(text, SkinElementLogicProperty(5));
    block->transitionEnabled = true;
    auto expression = QSharedPointer<SkinElementLogicExpression>::create(block.data(), block->logicProperty);
    expression->newValue = QStringLiteral("0.5");
    auto condition = QSharedPointer<SkinElementLogicCondition>::create(expression);
    condition->logicTrigger = SkinElementLogicTrigger(3);
    condition->compareValue = QStringLiteral("true");
    expression->conditions.append(condition);
    block->expressions.append(expression);
    text->logicBlocks.append(block);

    for (int i = 0; i < 2; ++i) {
        auto* sound = new SkinSound(skin);
        sound->id = QStringLiteral("snd%1").arg(i);
        sound->data = QByteArray(100 + i, char('a' + i));
        skin->sounds.append(sound);
    }
    auto* variable = new SkinVariable;
    variable->name = QStringLiteral("mode");
    variable->type = SkinVariableText;
    variable->initValue = QStringLiteral("day");
    variable->expose = true;
    variable->metaData.limits = SkinVariableLimitsListComboBox;
    variable->metaData.listValues = {{QStringLiteral("day"), QStringLiteral("Day")},
                                     {QStringLiteral("night"), QStringLiteral("Night time")}};
    variable->logicBlock = QSharedPointer<SkinElementLogicBlock>::create(variable);
    auto varExpression = QSharedPointer<SkinElementLogicExpression>::create(variable->logicBlock.data(),
                                                                            variable->logicBlock->logicProperty);
    varExpression->newValue = QStringLiteral("night");
    variable->logicBlock->expressions.append(varExpression);
    skin->variables.append(variable);
    auto* style = new SkinExternalFile;
    style->url = QStringLiteral("https://example.org/a.css");
    skin->externalFiles.append(style);
    auto* local = new SkinLocalFile;
    local->fileName = QStringLiteral("readme");
    local->data = QByteArray("local data");
    skin->localFiles.append(local);
    auto* used = new SkinExternalizedColor;
    used->title = QStringLiteral("Accent");
    used->withAlpha = true;
    used->subColors.append({QColor(170, 0, 0, 170), {SkinColorCategory(1), {QStringLiteral("box")}}});
    skin->externalizedColors.append(used);
    auto* unused = new SkinExternalizedColor;
    unused->title = QStringLiteral("Unused");
    unused->subColors.append({QColor(Qt::blue), {SkinColorCategory(1), {QStringLiteral("nothing")}}});
    unused->subColors.append({QColor(Qt::blue), {SkinColorCategory(0), {QStringLiteral("box")}}});
    skin->externalizedColors.append(unused);
    return skin;
}

static QMap<QString, QByteArray> entries(const QString& path)
{
    ZipFile zip;
    zip.load(path);
    QMap<QString, QByteArray> result;
    for (const ZipFileEntry* entry : zip.entries)
        result.insert(entry->name, entry->data);
    return result;
}

static QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Position and length of the stored bytes of the first entry of that name, found by
// walking the local headers of the archive bytes; {-1, 0} when there is none.
static QPair<int, int> storedPayload(const QByteArray& archive, const QByteArray& name)
{
    auto u16 = [&](int at) { return int(quint8(archive[at])) | int(quint8(archive[at + 1])) << 8; };
    int at = 0;
    while (at + 30 <= archive.size() && archive.mid(at, 4) == QByteArray("PK\x03\x04", 4)) {
        const int size = u16(at + 18) | u16(at + 20) << 16;
        const int nameLength = u16(at + 26);
        const int start = at + 30 + nameLength + u16(at + 28);
        if (archive.mid(at + 30, nameLength) == name)
            return {start, size};
        at = start + size;
    }
    return {-1, 0};
}

class TestSkinArchive : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initConfigMaps();
        initVsrConfigMaps();
    }

    void roundTripEveryKind()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("full.zqsk"));
        auto skin = fullSkin();
        QCOMPARE(skin->save(first, true), 0);
        QCOMPARE(skin->fileName, first);

        auto back = newSkin();
        QCOMPARE(back->load(first, false), 0);
        QCOMPARE(back->title(), QStringLiteral("Everything"));
        QCOMPARE(back->windowWidth(), 800);
        QCOMPARE(back->marginTopUnit, QStringLiteral("%"));
        QCOMPARE(back->count(), skin->count());
        QCOMPARE(back->sounds.size(), 2);
        QCOMPARE(back->sounds.at(1)->data, QByteArray(101, 'b'));
        QCOMPARE(back->externalizedColors.size(), 1);
        QCOMPARE(back->externalizedColors.at(0)->subColors.at(0).first, QColor(170, 0, 0, 170));
        QCOMPARE(back->variables.at(0)->metaData.listValues.at(1).second, QStringLiteral("Night time"));
        QCOMPARE(back->variables.at(0)->logicBlock->variable, back->variables.at(0));
        QCOMPARE(back->preview.qImage().size(), QSize(40, 30));

        auto photo = back->rootElement->findElement(QStringLiteral("photo"), false).objectCast<SkinElementImage>();
        QVERIFY(photo);
        QCOMPARE(photo->images[0]->format(), QStringLiteral("jpg"));
        QCOMPARE(photo->images[0]->rawData, skin->rootElement->findElement(QStringLiteral("photo"), false)
                                                .objectCast<SkinElementImage>()->images[0]->rawData);
        auto label = back->rootElement->findElement(QStringLiteral("label"), false).objectCast<SkinElementText>();
        QCOMPARE(label->keyText, QStringLiteral(" "));
        QCOMPARE(label->paddingSplitValues, (QList<int>{1, 2, 3, 4}));
        QCOMPARE(*label->logicBlocks.at(0),
                 *skin->rootElement->findElement(QStringLiteral("label"), false)->logicBlocks.at(0));
        auto button = back->rootElement->findElement(QStringLiteral("Button 1"), false);
        QCOMPARE(button->actions.at(0)->actionTransitionTime, -842150451);
        QCOMPARE(button->actions.at(0)->filterExpressions.at(0)->conditions.at(0)->variableName, QStringLiteral("mode"));
        QCOMPARE(button->modifiers.at(0)->factor, -1.5f);
        auto model = back->rootElement->findElement(QStringLiteral("model"), false).objectCast<SkinElementModel>();
        QCOMPARE(model->modelFile->data, QByteArray("glTF-bytes"));
        auto code = back->rootElement->findElement(QStringLiteral("code"), false).objectCast<SkinElementCode>();
        QCOMPARE(code->localFiles.at(0)->data, QByteArray(300, 'f'));

        // Written again, the document and every entry come out the same.
        const QString second = dir.filePath(QStringLiteral("again.zqsk"));
        QCOMPARE(back->save(second, false), 0);
        const auto a = entries(first);
        const auto b = entries(second);
        QCOMPARE(b.keys(), a.keys());
        QCOMPARE(QString::fromUtf8(b.value(QStringLiteral("skin.xml"))), QString::fromUtf8(a.value(QStringLiteral("skin.xml"))));
        QCOMPARE(b, a);
        QVERIFY(a.contains(QStringLiteral("button_1__a.png")));
        QVERIFY(!a.contains(QStringLiteral("button_1__o.png")));
        QVERIFY(a.contains(QStringLiteral("snd_1.mp3")));
        QVERIFY(!a.value(QStringLiteral("skin.xml")).contains("Unused"));
        QVERIFY(a.value(QStringLiteral("skin.xml")).startsWith("<?xml version='1.0' encoding='utf-8'?>\n<skin>"));

        // A clone carries the same document.
        auto copy = newSkin();
        copy->clone(back.data());
        ZipFile z1, z2;
        QCOMPARE(copy->xmlString(&z1), back->xmlString(&z2));
    }

    // A skin written by an earlier build: keys renamed in both writer and reader show here.
    void pinnedFileReads()
    {
        auto skin = newSkin();
        QCOMPARE(skin->load(QDir(VistrelTest::dataDir()).filePath(QStringLiteral("pinned.zqsk")), false), 0);
        QCOMPARE(skin->title(), QStringLiteral("Pinned skin"));
        QCOMPARE(skin->windowWidth(), 800);
        QCOMPARE(skin->windowHeight(), 450);
        QCOMPARE(skin->grid, 10);
        QCOMPARE(skin->marginLeft, 8);
        QCOMPARE(skin->marginLeftUnit, QStringLiteral("%"));
        QCOMPARE(skin->marginTopUnit, QStringLiteral("px"));
        QCOMPARE(skin->language, QStringLiteral("en"));
        QCOMPARE(skin->skinNotes, QStringLiteral("format fixture"));
        QCOMPARE(skin->version, 6);
        QCOMPARE(skin->embeddedStylesheet, Skin::defaultStylesheet());
        QCOMPARE(skin->preview.qImage().size(), QSize(8, 6));
        QCOMPARE(skin->preview.qImage().pixelColor(3, 3), QColor(0, 128, 255));

        const auto& top = skin->rootElement->children;
        QStringList ids;
        for (const auto& e : top)
            ids << e->id;
        QCOMPARE(ids, (QStringList{QStringLiteral("menu"), QStringLiteral("logo"), QStringLiteral("backdrop"),
                                   QStringLiteral("spinner")}));

        auto menu = top.at(0).objectCast<SkinElementContainer>();
        QVERIFY(menu);
        QCOMPARE(menu->elementType(), ElementTypeContainer);
        QCOMPARE(menu->dx(), 10.0);
        QCOMPARE(menu->dy(), 20.0);
        QCOMPARE(menu->w(), 200.0f);
        QCOMPARE(menu->h(), 100.0f);
        QCOMPARE(menu->children.size(), 1);
        auto caption = menu->children.at(0).objectCast<SkinElementText>();
        QVERIFY(caption);
        QCOMPARE(caption->id, QStringLiteral("caption"));
        QCOMPARE(caption->dx(), 4.0);
        QCOMPARE(caption->dy(), 6.0);
        QCOMPARE(caption->text, QStringLiteral("Hello & <world>"));
        QCOMPARE(caption->textColor, QColor(17, 34, 51));
        QCOMPARE(caption->fontSize, 18);

        auto logo = top.at(1).objectCast<SkinElementImage>();
        QVERIFY(logo);
        QCOMPARE(logo->elementType(), ElementTypeImage);
        QCOMPARE(logo->xUnit(), ElementUnitPercent);
        QCOMPARE(logo->yUnit(), ElementUnitPixels);
        QCOMPARE(logo->dx(), 50.0);
        QCOMPARE(logo->dy(), 5.0);
        QCOMPARE(logo->anchor, 1);
        QCOMPARE(logo->width, 64.0f);
        QCOMPARE(logo->height, 32.0f);
        QCOMPARE(logo->images[0]->format(), QStringLiteral("png"));
        QCOMPARE(logo->images[0]->rawData.size(), 94);
        QVERIFY(logo->images[0]->rawData.startsWith("\x89PNG\r\n\x1a\n"));
        const QImage logoImage = logo->images[0]->qImage();
        QCOMPARE(logoImage.size(), QSize(4, 4));
        QCOMPARE(logoImage.pixelColor(2, 1), QColor(255, 0, 0));

        auto backdrop = top.at(2).objectCast<SkinElementRectangle>();
        QVERIFY(backdrop);
        QCOMPARE(backdrop->elementType(), ElementTypeRectangle);
        QCOMPARE(backdrop->dy(), 400.0);
        QCOMPARE(backdrop->width, 800.0f);
        QCOMPARE(backdrop->height, 50.0f);
        QCOMPARE(backdrop->backgroundColor, QColor(0, 0, 0, 128));
        QCOMPARE(backdrop->borderRadius, 6);
        QCOMPARE(backdrop->actions.size(), 1);
        const auto action = backdrop->actions.at(0);
        QCOMPARE(int(action->actionSource), 3);
        QCOMPARE(int(action->actionType), 7);
        QCOMPARE(action->actionValue, QStringLiteral("https://example.org/"));
        QCOMPARE(action->actionTarget, QStringLiteral("_blank"));

        auto spinner = top.at(3).objectCast<SkinElementLottie>();
        QVERIFY(spinner);
        QCOMPARE(spinner->elementType(), ElementTypeLottie);
        QCOMPARE(spinner->dx(), 700.0);
        QCOMPARE(spinner->dy(), 10.0);
        QCOMPARE(spinner->lottieFile, QByteArray("{\"v\":\"5.7\",\"fr\":30}"));
        QCOMPARE(spinner->lottieSpeed, 1.5);

        QCOMPARE(skin->variables.size(), 1);
        QCOMPARE(skin->variables.at(0)->name, QStringLiteral("mode"));
        QCOMPARE(skin->variables.at(0)->type, SkinVariableText);
        QCOMPARE(skin->variables.at(0)->initValue, QStringLiteral("day"));
        QVERIFY(skin->sounds.isEmpty());
    }

    // The archive of every kind passes unzip's test.
    void unzipAcceptsTheArchive()
    {
        VISTREL_REQUIRE_TOOL(unzip, "unzip");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("full.zqsk"));
        QCOMPARE(fullSkin()->save(path, true), 0);
        QByteArray out;
        QVERIFY2(VistrelTest::runTool(unzip, {QStringLiteral("-t"), path}, &out) == 0, out.constData());
    }

    // The document of every kind is well-formed for an independent XML parser.
    void xmllintAcceptsTheDocument()
    {
        VISTREL_REQUIRE_TOOL(xmllint, "xmllint");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("full.zqsk"));
        QCOMPARE(fullSkin()->save(path, true), 0);
        const QString xmlPath = dir.filePath(QStringLiteral("skin.xml"));
        QFile xmlFile(xmlPath);
        QVERIFY(xmlFile.open(QIODevice::WriteOnly));
        xmlFile.write(entries(path).value(QStringLiteral("skin.xml")));
        xmlFile.close();
        QByteArray err;
        QVERIFY2(VistrelTest::runTool(xmllint, {QStringLiteral("--noout"), xmlPath}, nullptr, &err) == 0,
                 err.constData());
    }

    void freshSkinDocument()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("plain.zqsk"));
        auto skin = newSkin();
        QCOMPARE(skin->save(path, false), 0);
        QVERIFY(skin->fileName.isEmpty());
        const auto content = entries(path);
        QCOMPARE(content.keys(), QStringList{QStringLiteral("skin.xml")});
        const QByteArray xml = content.value(QStringLiteral("skin.xml"));
        QVERIFY(!xml.contains("<language>"));
        QVERIFY(!xml.contains("<skinnotes>"));
        auto back = newSkin();
        back->version = 0;
        QCOMPARE(back->load(path, false), 0);
        QCOMPARE(back->version, 6);
        QCOMPARE(back->embeddedStylesheet, Skin::defaultStylesheet());
        QCOMPARE(back->title(), QStringLiteral("plain"));
    }

    void damagedArchives_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray() << false << QStringLiteral("cannot be read");
        QTest::newRow("empty file") << QByteArray() << true << QStringLiteral("no skin document");
        QTest::newRow("not a zip") << QByteArray(5000, 'x') << true << QStringLiteral("no skin document");
        ZipFile noDocument;
        noDocument.addFile("hello", QStringLiteral("readme.txt"));
        QTemporaryDir dir;
        noDocument.save(dir.filePath(QStringLiteral("a.zip")));
        QFile a(dir.filePath(QStringLiteral("a.zip")));
        a.open(QIODevice::ReadOnly);
        QTest::newRow("no skin.xml") << a.readAll() << true << QStringLiteral("no skin document");
        ZipFile broken;
        broken.addFile("<skin><elements><element></skin>", QStringLiteral("skin.xml"));
        broken.save(dir.filePath(QStringLiteral("b.zip")));
        QFile b(dir.filePath(QStringLiteral("b.zip")));
        b.open(QIODevice::ReadOnly);
        const QByteArray good = b.readAll();
        QTest::newRow("broken xml") << good << true << QStringLiteral("Skin error:");
        QByteArray damaged = good;
        damaged[30 + 8 + 3] = char(damaged[30 + 8 + 3] ^ 0x5a);
        QTest::newRow("damaged skin.xml") << damaged << true << QStringLiteral("damaged");
        // A sound skin cut short inside its document: reported as a fault of the file, which
        // the message names, not as a fault of the document.
        QVERIFY(newSkin()->save(dir.filePath(QStringLiteral("c.zqsk")), false) == 0);
        QFile c(dir.filePath(QStringLiteral("c.zqsk")));
        c.open(QIODevice::ReadOnly);
        const QByteArray sound = c.readAll();
        const qsizetype documentData = sound.indexOf("skin.xml") + 8;
        QTest::newRow("truncated") << sound.left(documentData + 16) << true << QStringLiteral("bad.zqsk");
    }

    void damagedArchives()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.zqsk"));
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // A failed load leaves the open skin as it was, its file name included.
        auto skin = newSkin();
        auto keep = SkinElement::create<SkinElement>(skin);
        skin->rootElement->addElement(keep);
        const QString previous = dir.filePath(QStringLiteral("previous.zqsk"));
        skin->fileName = previous;
        skin->setTitle(QStringLiteral("Kept"));
        skin->preview.setImage(noise(6, 4), -1);
        QCOMPARE(skin->load(path, false), -2);
        QCOMPARE(skin->fileName, previous);
        QCOMPARE(skin->title(), QStringLiteral("Kept"));
        QCOMPARE(skin->preview.qImage().size(), QSize(6, 4));
        QVERIFY(!skin->errorString.isEmpty());
        QVERIFY2(skin->errorString.contains(message), qPrintable(skin->errorString));
        QCOMPARE(skin->count(), 2);
    }

    // An entry that fails its check is named to the user, and a save keeps its stored
    // bytes instead of dropping it for good.
    void damagedEntryIsKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("skin.zqsk"));
        auto skin = newSkin();
        skin->setTitle(QStringLiteral("Damaged"));
        auto photo = addTo<SkinElementImage>(skin->rootElement, QStringLiteral("photo"));
        photo->images[0]->setRawImage(encoded(noise(24, 24), "PNG"), QStringLiteral("a.png"));
        auto* sound = new SkinSound(skin);
        sound->data = QByteArray(200, 's');
        skin->sounds.append(sound);
        QCOMPARE(skin->save(path, true), 0);

        QByteArray bytes = readFile(path);
        const auto [start, size] = storedPayload(bytes, "photo.png");
        QVERIFY(start > 0 && size > 100);
        bytes[start + size / 2] = char(bytes[start + size / 2] ^ 0x5a);
        const QByteArray damaged = bytes.mid(start, size);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        auto back = newSkin();
        QTest::ignoreMessage(QtDebugMsg, "photo.png - ZIP CRC Error!");
        QCOMPARE(back->load(path, false), 0);
        QCOMPARE(back->fileName, path);
        QVERIFY2(back->warningString.contains(QStringLiteral("photo.png")), qPrintable(back->warningString));
        QCOMPARE(back->title(), QStringLiteral("Damaged"));
        QCOMPARE(back->sounds.at(0)->data, QByteArray(200, 's'));

        // Saved over its own file, the damaged entry keeps the bytes it had.
        back->warningString.clear();
        QCOMPARE(back->save(path, true), 0);
        QVERIFY2(back->warningString.contains(QStringLiteral("photo.png")), qPrintable(back->warningString));
        const QByteArray saved = readFile(path);
        const auto [savedStart, savedSize] = storedPayload(saved, "photo.png");
        QVERIFY(savedStart > 0);
        QCOMPARE(saved.mid(savedStart, savedSize), damaged);

        auto again = newSkin();
        QTest::ignoreMessage(QtDebugMsg, "photo.png - ZIP CRC Error!");
        QCOMPARE(again->load(path, false), 0);
        QVERIFY(again->warningString.contains(QStringLiteral("photo.png")));
        QCOMPARE(again->sounds.at(0)->data, QByteArray(200, 's'));
        QCOMPARE(again->title(), QStringLiteral("Damaged"));

        // A new skin made in its place carries nothing of the old file.
        again->clear();
        QCOMPARE(again->save(path, true), 0);
        QVERIFY(again->warningString.isEmpty());
        QCOMPARE(storedPayload(readFile(path), "photo.png").first, -1);
    }

    // Element data never take the names of the skin's own entries, and those win on
    // reading, also in files written before, where the element's entry came first.
    void elementsDoNotShadowSkinEntries_data()
    {
        QTest::addColumn<bool>("older");
        QTest::newRow("written now") << false;
        QTest::newRow("written before") << true;
    }

    void elementsDoNotShadowSkinEntries()
    {
        QFETCH(bool, older);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("skin.zqsk"));
        const QByteArray animation = "{\"v\":\"5.7\"}";
        if (older) {
            ZipFile zip;
            zip.addFile(animation, QStringLiteral("info.json"));
            zip.addFile(encoded(noise(16, 16), "PNG"), QStringLiteral("preview.png"));
            zip.addFile("<skin><elements>"
                        "<element><type>lottie</type><id>Info</id><lottiefile>info.json</lottiefile></element>"
                        "<element><type>image</type><id>Preview</id><image>preview.png</image></element>"
                        "</elements><version>6</version></skin>",
                        QStringLiteral("skin.xml"));
            zip.addFile("{\"title\":\"Title\"}", QStringLiteral("info.json"));
            zip.addFile(encoded(noise(40, 30), "PNG"), QStringLiteral("preview.png"));
            QCOMPARE(zip.save(path), 0);
        } else {
            auto skin = newSkin();
            skin->setTitle(QStringLiteral("Title"));
            skin->preview.setImage(noise(40, 30), -1);
            addTo<SkinElementLottie>(skin->rootElement, QStringLiteral("Info"))->lottieFile = animation;
            addTo<SkinElementImage>(skin->rootElement, QStringLiteral("Preview"))
                ->images[0]->setRawImage(encoded(noise(16, 16), "PNG"), QStringLiteral("a.png"));
            QCOMPARE(skin->save(path, true), 0);
            ZipFile zip;
            zip.load(path);
            for (const QString& own : {QStringLiteral("skin.xml"), QStringLiteral("info.json"), QStringLiteral("preview.png")}) {
                int count = 0;
                for (const ZipFileEntry* entry : zip.entries)
                    count += entry->name.compare(own, Qt::CaseInsensitive) == 0;
                QCOMPARE(count, 1);
            }
        }

        auto back = newSkin();
        QCOMPARE(back->load(path, false), 0);
        QCOMPARE(back->title(), QStringLiteral("Title"));
        QCOMPARE(back->preview.qImage().size(), QSize(40, 30));
        auto lottie = back->rootElement->findElement(QStringLiteral("Info"), false).objectCast<SkinElementLottie>();
        QCOMPARE(lottie->lottieFile, animation);
        auto image = back->rootElement->findElement(QStringLiteral("Preview"), false).objectCast<SkinElementImage>();
        QCOMPARE(image->images[0]->qImage().size(), QSize(16, 16));
    }

    void failedSaveKeepsPreviousFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("skin.zqsk"));
        auto skin = fullSkin();
        QCOMPARE(skin->save(path, true), 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        auto bigger = fullSkin();
        auto* big = new SkinLocalFile;
        big->fileName = QStringLiteral("big.bin");
        QRandomGenerator random(3);
        for (int i = 0; i < 256 * 1024; ++i)
            big->data.append(char(random.generate()));
        bigger->localFiles.append(big);

        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Error writing file!"));
        const auto result = VistrelTest::underFileSizeLimit(61024, [&] { return bigger->save(path, false); });
        QVERIFY(result);
        QCOMPARE(*result, 2);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("skin.zqsk")});
        auto back = newSkin();
        QCOMPARE(back->load(path, false), 0);
        QCOMPARE(back->localFiles.size(), 1);
    }

    // A Save As that fails leaves the skin named after the file it came from.
    void failedSaveAsKeepsName()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("skin.zqsk"));
        auto skin = fullSkin();
        QCOMPARE(skin->save(path, true), 0);
        QCOMPARE(skin->fileName, path);
        QCOMPARE(skin->save(dir.filePath(QStringLiteral("no/such/folder/x.zqsk")), true), 1);
        QCOMPARE(skin->fileName, path);

        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Error writing file!"));
        const auto result = VistrelTest::underFileSizeLimit(
            1024, [&] { return skin->save(dir.filePath(QStringLiteral("other.zqsk")), true); });
        QVERIFY(result);
        QCOMPARE(*result, 2);
        QCOMPARE(skin->fileName, path);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("other.zqsk"))));
    }
};

VISTREL_TEST_MAIN(TestSkinArchive)
#include "tst_skinarchive.moc"
