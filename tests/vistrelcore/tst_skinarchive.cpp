#include "vistreltest.h"

#include "filesizelimit.h"
#include "skintesttools.h"

#include "skin/skin.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementbutton.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementcode.h"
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
        auto skin = newSkin();
        auto keep = SkinElement::create<SkinElement>(skin);
        skin->rootElement->addElement(keep);
        QCOMPARE(skin->load(path, false), -2);
        QCOMPARE(skin->fileName, path);
        QVERIFY(skin->preview.qImage().isNull());
        QVERIFY(!skin->errorString.isEmpty());
        QVERIFY2(skin->errorString.contains(message), qPrintable(skin->errorString));
        QCOMPARE(skin->count(), 2);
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
        const auto result = VistrelTest::underFileSizeLimit(64 * 1024, [&] { return bigger->save(path, false); });
        QVERIFY(result);
        QCOMPARE(*result, 2);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("skin.zqsk")});
        auto back = newSkin();
        QCOMPARE(back->load(path, false), 0);
        QCOMPARE(back->localFiles.size(), 1);
        QCOMPARE(bigger->save(dir.filePath(QStringLiteral("no/such/folder/x.zqsk")), true), 1);
        QCOMPARE(bigger->fileName, dir.filePath(QStringLiteral("no/such/folder/x.zqsk")));
    }
};

VISTREL_TEST_MAIN(TestSkinArchive)
#include "tst_skinarchive.moc"
