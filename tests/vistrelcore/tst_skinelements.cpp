#include "vistreltest.h"

#include "skintesttools.h"

#include "skin/skinelementaction.h"
#include "skin/skinelementbutton.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementcode.h"
#include "skin/skinelementcontainer.h"
#include "skin/skinelementlogicblock.h"
#include "skin/skinelementlogiccondition.h"
#include "skin/skinelementlogicexpression.h"
#include "skin/skinelementmarker.h"
#include "skin/skinelementmodifier.h"
#include "skin/skinelementnodeimage.h"
#include "skin/skinelementrectangle.h"
#include "skin/skinelementscrollarea.h"
#include "skin/skinelementtext.h"
#include "skin/skinelementvideo.h"
#include "skin/skinvariable.h"
#include "skin/zqskinimage.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "skinconfigfile/vsrconfigskinelement.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqviewingparameters.h"
#include "panoramanode/zqpanoramanode.h"
#include "config/keywords/vsrconfigmaps.h"
#include "zqprogress.h"

#include <QTemporaryDir>


// Reads one element node written as XML text into the first child of a fresh root.
static QSharedPointer<SkinElement> readElement(const QSharedPointer<Skin>& skin, const QString& body)
{
    QDomDocument doc;
    doc.setContent(QStringLiteral("<element>%1</element>").arg(body));
    VsrConfigSkinElement node(doc.documentElement());
    return skin->rootElement->loadChild(&node, nullptr);
}

static QString writeElement(const QSharedPointer<SkinElement>& element)
{
    QDomDocument doc;
    doc.appendChild(doc.createElement(QStringLiteral("element")));
    VsrConfigSkinElement node(doc.documentElement());
    int counter = 0;
    element->save(&node, nullptr, &counter);
    return doc.toString(-1);
}

class TestSkinElements : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initConfigMaps();
        initVsrConfigMaps();
    }

    void keywordFallbacks_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("check");
        QTest::addColumn<int>("expected");
        QTest::newRow("scrollbar unknown") << "<type>scrollarea</type><horscrollbar>x</horscrollbar>" << "hor" << 0;
        QTest::newRow("scrollbar absent") << "<type>scrollarea</type>" << "hor" << 2;
        QTest::newRow("inner width unknown") << "<type>scrollarea</type><innerwidthunit>x</innerwidthunit>" << "iw" << 5;
        QTest::newRow("inner height unknown") << "<type>scrollarea</type><innerheightunit>x</innerheightunit>" << "ih" << 0;
        QTest::newRow("font weight unknown") << "<type>text</type><fontweight>x</fontweight>" << "fw" << 0;
        QTest::newRow("font weight absent") << "<type>text</type>" << "fw" << 13;
        QTest::newRow("cursor none on text") << "<type>text</type><cursor>none</cursor>" << "cursor" << 1;
        QTest::newRow("button without cursor") << "<type>button</type>" << "cursor" << 2;
        QTest::newRow("container permeable") << "<type>container</type>" << "permeable" << 1;
        QTest::newRow("empty permeable") << "<type>container</type><permeable></permeable>" << "permeable" << 1;
        QTest::newRow("rectangle permeable") << "<type>rectangle</type>" << "permeable" << 0;
        QTest::newRow("anchor out of range") << "<type>rectangle</type><anchor>9</anchor>" << "anchor" << 0;
        QTest::newRow("alpha wins") << "<type>rectangle</type><alpha>0.3</alpha><Alpha>0.5</Alpha>" << "alpha%" << 30;
        QTest::newRow("Alpha when alpha is 1") << "<type>rectangle</type><alpha>1</alpha><Alpha>0.5</Alpha>" << "alpha%" << 50;
        QTest::newRow("split list of three") << "<type>rectangle</type><borderwidthsplitvalues>1</borderwidthsplitvalues>"
                                                "<borderwidthsplitvalues>2</borderwidthsplitvalues>"
                                                "<borderwidthsplitvalues>3</borderwidthsplitvalues>" << "split0" << -1;
        QTest::newRow("cloner repeat absent") << "<type>cloner</type>" << "repeat" << 0;
        QTest::newRow("cloner source unknown") << "<type>cloner</type><clonersource>x</clonersource>" << "source" << 0;
    }

    void keywordFallbacks()
    {
        QFETCH(QString, body);
        QFETCH(QString, check);
        auto skin = newSkin();
        auto e = readElement(skin, body);
        QVERIFY(e);
        int value = -99;
        if (check == QLatin1String("hor"))
            value = e.objectCast<SkinElementScrollarea>()->horScrollbar;
        else if (check == QLatin1String("iw"))
            value = e.objectCast<SkinElementScrollarea>()->innerWidthUnit;
        else if (check == QLatin1String("ih"))
            value = e.objectCast<SkinElementScrollarea>()->innerHeightUnit;
        else if (check == QLatin1String("fw"))
            value = e.objectCast<SkinElementText>()->fontWeight;
        else if (check == QLatin1String("cursor"))
            value = e->cursor;
        else if (check == QLatin1String("permeable"))
            value = e->permeable;
        else if (check == QLatin1String("anchor"))
            value = e->anchor;
        else if (check == QLatin1String("alpha%"))
            value = qRound(e->alpha * 100);
        else if (check == QLatin1String("split0"))
            value = e.objectCast<SkinElementRectangle>()->borderWidthSplitValues.at(0);
        else if (check == QLatin1String("repeat"))
            value = int(e.objectCast<SkinElementCloner>()->clonerRepeat);
        else if (check == QLatin1String("source"))
            value = e.objectCast<SkinElementCloner>()->clonerSource;
        QTEST(value, "expected");
    }

    void elementXmlForm()
    {
        auto skin = newSkin();
        auto rect = addTo<SkinElementRectangle>(skin->rootElement, QStringLiteral("r"));
        rect->guiVisible = false;
        rect->keyText = QStringLiteral(" ");
        auto action = QSharedPointer<SkinElementAction>::create(rect);
        rect->actions.append(action);  // type 0: not written
        const QString xml = writeElement(rect);
        QVERIFY(xml.contains(QStringLiteral("<guihide>1</guihide>")));
        QVERIFY(xml.contains(QStringLiteral("<keytext>Space</keytext>")));
        QVERIFY(!xml.contains(QStringLiteral("<action>")));
        QCOMPARE(xml.count(QStringLiteral("<width>")), 1);
        QVERIFY(xml.indexOf(QStringLiteral("<center>")) < xml.indexOf(QStringLiteral("<width>")));
        QVERIFY(xml.contains(QStringLiteral("<bordercolorsplitvalues>#ff000000</bordercolorsplitvalues>")));
        QVERIFY(!readElement(skin, QStringLiteral("<type>element</type><element><type>text</type></element>")));
        QVERIFY(!readElement(skin, QStringLiteral("<id>x</id>")));

        // Actions: legacy spellings, defaults of a read action, unchanged odd numbers.
        auto read = readElement(skin, QStringLiteral("<type>container</type><action><source>maouseup</source><type>togglevisible</type>"
                                                     "<actiontransitiondelay>-842150451</actiontransitiondelay></action>"
                                                     "<action><type>nosuchtype</type><source>click</source></action>"
                                                     "<modifier><type>rotate</type><source>pan</source><factor>abc</factor></modifier>"));
        QCOMPARE(read->actions.size(), 2);
        QCOMPARE(int(read->actions.at(0)->actionSource), 7);
        QCOMPARE(read->actions.at(0)->actionTransitionTime, -1);
        QCOMPARE(int(read->actions.at(0)->actionTransitionTimingFunction), 3);
        QCOMPARE(read->actions.at(0)->actionTransitionDelay, -842150451);
        QCOMPARE(int(read->actions.at(1)->actionType), 0);
        QCOMPARE(read->modifiers.at(0)->factor, 0.0f);
        const QString again = writeElement(read);
        QVERIFY(again.contains(QStringLiteral("<source>maouseup</source><type>t")));
        QVERIFY(again.contains(QStringLiteral("visible</type>")));
        QVERIFY(again.contains(QStringLiteral("<actiontransitiondelay>-842150451</actiontransitiondelay>")));
        QCOMPARE(again.count(QStringLiteral("<action>")), 1);
    }

    void logicBlocks()
    {
        auto skin = newSkin();
        auto rect = addTo<SkinElementRectangle>(skin->rootElement, QStringLiteral("r"));
        rect->m_xUnit = ElementUnitPercent;
        rect->m_dx = 12.5;
        rect->m_dy = 30;
        rect->splitBorderColor = true;
        rect->borderColorSplitValues = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(0, 0, 0, 128)};
        auto position = QSharedPointer<SkinElementLogicBlock>::create(rect, SkinElementLogicProperty(0));
        QCOMPARE(SkinElementLogicExpression(position.data(), position->logicProperty).newValue, QStringLiteral("12.50/30"));
        rect->m_useXPosCSS = true;
        rect->m_xPosCSS = QStringLiteral("calc(50%/2)");
        QCOMPARE(SkinElementLogicExpression(position.data(), position->logicProperty).newValue, QStringLiteral("calc(50%|2)/30"));
        position->additiveMode = true;
        QCOMPARE(SkinElementLogicExpression(position.data(), position->logicProperty).newValue, QStringLiteral("0/0"));
        auto border = QSharedPointer<SkinElementLogicBlock>::create(rect, SkinElementLogicProperty(7));
        QCOMPARE(SkinElementLogicExpression(border.data(), border->logicProperty).newValue,
                 QStringLiteral("255/0/0/255|0/255/0/255|0/0/255/255|0/0/0/128"));
        auto text = QSharedPointer<SkinElementLogicBlock>::create(rect, SkinElementLogicProperty(10));
        QVERIFY(SkinElementLogicExpression(text.data(), text->logicProperty).newValue.isEmpty());

        // Copies are deep and equal until changed; the placeholder name takes no part.
        auto expression = QSharedPointer<SkinElementLogicExpression>::create(border.data(), border->logicProperty);
        auto condition = QSharedPointer<SkinElementLogicCondition>::create(expression);
        condition->logicTrigger = SkinElementLogicTrigger(2);
        expression->conditions.append(condition);
        auto tiles = QSharedPointer<SkinElementLogicCondition>::create(expression);
        tiles->logicTrigger = SkinElementLogicTrigger(12);
        expression->conditions.append(tiles);
        border->expressions.append(expression);
        SkinElementLogicBlock copy(*border);
        QVERIFY(copy == *border);
        copy.expressions.at(0)->conditions.at(0)->placeholderName = QStringLiteral("p");
        QVERIFY(copy == *border);
        copy.expressions.at(0)->conditions.at(0)->compareValue = QStringLiteral("1");
        QVERIFY(copy != *border);
        QCOMPARE(border->expressions.at(0)->conditions.at(0)->compareValue, QStringLiteral("0"));
        QCOMPARE(border->getLogicBlockEventsList({}), (QSet<int>{7, 8, 2, 3}));
        rect->logicBlocks.append(border);
        QVERIFY(rect->hasLogicBlockWithTrigger(SkinElementLogicTrigger(12)));
        QCOMPARE(rect->getLogicBlocksWithTrigger(SkinElementLogicTrigger(12)).size(), 1);

        // Variable conditions: the event of the variable, and 33 for hotspot variables.
        auto* variable = new SkinVariable;
        variable->name = QStringLiteral("v");
        variable->propertyType = SkinVariablePropertyHotspot;
        skin->variables.append(variable);
        auto varBlock = QSharedPointer<SkinElementLogicBlock>::create(rect, SkinElementLogicProperty(4));
        auto varExpression = QSharedPointer<SkinElementLogicExpression>::create(varBlock.data(), varBlock->logicProperty);
        auto varCondition = QSharedPointer<SkinElementLogicCondition>::create(varExpression);
        varCondition->logicTrigger = SkinElementLogicTrigger(18);
        varCondition->variableName = QStringLiteral("v");
        varExpression->conditions.append(varCondition);
        varBlock->expressions.append(varExpression);
        QCOMPARE(varBlock->getLogicBlockEventsList({{900, QStringLiteral("v")}, {5, QStringLiteral("v")}}),
                 (QSet<int>{11, 10, 5, 33}));
        QCOMPARE(varBlock->getLogicBlockEventsList({}), (QSet<int>{11, 10, 0, 33}));
        SkinElementLogicBlock boolean(variable);
        variable->type = SkinVariableBoolean;
        QVERIFY(!boolean.supportsAdditiveMode());
        QCOMPARE(boolean.transitionTime, 0);
    }

    void analyses()
    {
        auto skin = newSkin();
        auto group = addTo<SkinElementContainer>(skin->rootElement, QStringLiteral("group"));
        auto item = addTo<SkinElementRectangle>(group, QStringLiteral("item"));
        auto inside = addTo<SkinElementRectangle>(item, QStringLiteral("twin"));
        auto beside = addTo<SkinElementRectangle>(group, QStringLiteral("twin"));
        QCOMPARE(item->findTargetElement(QStringLiteral("_self"), false), item.staticCast<SkinElement>());
        QCOMPARE(item->findTargetElement(QStringLiteral("$(parent)"), false), group.staticCast<SkinElement>());
        QCOMPARE(group->findTargetElement(QStringLiteral("_parent"), false), skin->rootElement);
        QCOMPARE(item->findTargetElement(QStringLiteral("twin"), false), inside.staticCast<SkinElement>());
        QCOMPARE(beside->findTargetElement(QStringLiteral("item"), false), item.staticCast<SkinElement>());
        QVERIFY(!item->findTargetElement(QStringLiteral("nothing"), false));

        item->cssClasses = QStringLiteral(".a  b .c ..d");
        QCOMPARE(item->cssClassesList(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral(".d")}));

        group->setIgnoreOnOutput(true);
        QVERIFY(inside->isIgnoredOnOutput());
        group->setIgnoreOnOutput(false);
        group->alpha = 0.5f;
        QVERIFY(inside->hasAlpha());
        group->alpha = 1;
        QVERIFY(!inside->hasAlpha());
        auto fader = QSharedPointer<SkinElementAction>::create(beside);
        fader->actionType = ActionTypeChangealpha;
        fader->actionTarget = QStringLiteral("item");
        beside->actions.append(fader);
        QVERIFY(inside->hasAlpha());

        auto video = addTo<SkinElementVideo>(skin->rootElement, QStringLiteral("yt"));
        video->videoType = ElementVideoTypeYouTube;
        bool youTube = false;
        bool vimeo = false;
        skin->checkExternalVideoApis(youTube, vimeo, {});
        QVERIFY(!youTube);
        auto mute = QSharedPointer<SkinElementAction>::create(beside);
        mute->actionType = SkinElementActionType(56);
        mute->actionTarget = QStringLiteral("_all");
        beside->actions.append(mute);
        skin->checkExternalVideoApis(youTube, vimeo, {});
        QVERIFY(youTube);
        QVERIFY(!vimeo);

        auto marker = addTo<SkinElementMarker>(skin->rootElement, QStringLiteral("m"));
        marker->normalCloneId = QStringLiteral("item");
        marker->activeCloneId = QStringLiteral("item");
        QCOMPARE(skin->findCloneParentElements().size(), 1);
        skin->markCloneParentElements();
        QVERIFY(item->cloneParent);
        marker->normalCloneId.clear();
        marker->activeCloneId.clear();
        skin->markCloneParentElements();
        QVERIFY(!item->cloneParent);

        skin->checkElementsKeyText();
        QVERIFY(skin->useKeyText);
        item->keyCode = 13;
        skin->checkElementsKeyText();
        QVERIFY(!skin->useKeyText);

        auto click = QSharedPointer<SkinElementAction>::create(group);
        click->actionSource = SkinElementActionSource(3);
        group->actions.append(click);
        QVERIFY(inside->hasActionOfTypeInAncestors(SkinElementActionSource(3)));
        group->actions.clear();
        skin->rootElement->actions.append(click);
        QVERIFY(!inside->hasActionOfTypeInAncestors(SkinElementActionSource(3)));
    }

    void codeText()
    {
        const QString code = QStringLiteral("/*!\n\"zqproperties\": [{\"id\": \"a\"}]\n<style>.x { font: 'A'; }</style>\n*/\nrun();");
        QCOMPARE(SkinElementCode::propertiesJsonText(code), QStringLiteral("{\"zqproperties\": [{\"id\": \"a\"}]}"));
        QCOMPARE(SkinElementCode::removeStartComment(code), QStringLiteral("\nrun();"));
        QCOMPARE(SkinElementCode::cssStylesText(code), QStringLiteral(".x { font: 'A'; }"));
        QCOMPARE(SkinElementCode::variablesJsonText(QStringLiteral("/*!\"zqvariables\":[[1],[2]]*/")),
                 QStringLiteral("{\"zqvariables\":[[1],[2]]}"));
        QVERIFY(SkinElementCode::variablesJsonText(QStringLiteral("/*!\"zqvariables\":[[1],[2]*/")).isEmpty());
        QCOMPARE(SkinElementCode::removeStartComment(QStringLiteral("/*! a /* b */ c */x/* y */z")), QStringLiteral("xz"));
        QVERIFY(SkinElementCode::removeStartComment(QStringLiteral("/*! a */ /* open")).isEmpty());
        QCOMPARE(SkinElementCode::removeStartComment(QStringLiteral("plain")), QStringLiteral("plain"));

        auto skin = newSkin();
        auto css = addTo<SkinElementCode>(skin->rootElement, QStringLiteral("css"));
        css->codeType = ElementCodeTypeCss;
        css->code = QStringLiteral(".a {\n  font-family: 'B';\n}");
        auto js = addTo<SkinElementCode>(skin->rootElement, QStringLiteral("js"));
        js->code = code;
        auto pre = addTo<SkinElementCode>(skin->rootElement, QStringLiteral("_pre_x"));
        pre->codeType = ElementCodeTypeCss;
        pre->code = QStringLiteral(".never {}");
        QVERIFY(pre->ignoreOnOutput());
        const QString all = skin->cssFromCodeElements();
        QVERIFY(all.contains(QStringLiteral(".a { font-family: \"B\"; }")));
        QVERIFY(all.contains(QStringLiteral(".x { font: \"A\"; }")));
        QVERIFY(!all.contains(QStringLiteral("never")));
    }

    void clonerRows_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::newRow("three") << "a|b|c" << "a" << "b" << "c";
        QTest::newRow("two") << "a|b" << "a" << "b" << "";
        QTest::newRow("one") << "abc" << "abc" << "abc" << "";
        QTest::newRow("four") << "a|b|c|d" << "a" << "b" << "c|d";
        QTest::newRow("empty") << "||" << "" << "" << "";
        QTest::newRow("no tag") << "|b" << "" << "b" << "";
    }

    void clonerRows()
    {
        QFETCH(QString, row);
        QTEST(SkinElementCloner::getTagFromTableRow(row), "tag");
        QTEST(SkinElementCloner::getTitleFromTableRow(row), "title");
        QTEST(SkinElementCloner::getDescriptionFromTableRow(row), "description");
    }

    void skinImages()
    {
        const QByteArray jpeg = encodedPicture(10, 6, Qt::green, "JPG");
        ZqSkinImage image;
        image.setRawImage(jpeg, QStringLiteral("x/A.JPG"));
        QCOMPARE(image.format(), QStringLiteral("jpg"));
        QCOMPARE(image.binData(), jpeg);
        QCOMPARE(image.mime(), QStringLiteral("image/jpeg"));
        image.setRawImage(jpeg, QStringLiteral("a.jpeg"));
        QCOMPARE(image.format(), QStringLiteral("png"));
        QVERIFY(image.rawData.isEmpty());
        QVERIFY(image.binData().startsWith("\x89PNG"));
        image.setRawImage(jpeg, QString());
        QCOMPARE(image.format(), QStringLiteral("jpg"));
        image.setRawImage(QByteArray("abc"), QString());
        QCOMPARE(image.format(), QStringLiteral("png"));
        QCOMPARE(image.rawData, QByteArray("abc"));
        QVERIFY(image.qImage().isNull());
        QVERIFY(!image.loadImage(QStringLiteral("/no/such/file.png")));
        QCOMPARE(image.rawData, QByteArray("abc"));
        QImage wide(1000, 600, QImage::Format_RGB32);
        image.setImage(wide, 4.0 / 3.0);
        QCOMPARE(image.qImage().size(), QSize(800, 600));

        const QByteArray svg("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50' viewBox='0 0 2 1'>"
                             "<rect width='2' height='1' fill='red'/></svg>");
        QCOMPARE(svgToImage(svg, QSize()).size(), QSize(200, 100));
        const QImage square = svgToImage(svg, QSize(300, 300));
        QCOMPARE(square.size(), QSize(300, 300));
        QCOMPARE(qAlpha(square.pixel(150, 10)), 0);
        QCOMPARE(qAlpha(square.pixel(150, 150)), 255);
        QVERIFY(svgToImage(QByteArray(), QSize(10, 10)).isNull());
    }

    void nodeImageRender()
    {
        // An equirectangular panorama: red ahead (pan 0), blue behind.
        QTemporaryDir dir;
        QImage pano(64, 32, QImage::Format_RGB32);
        pano.fill(Qt::blue);
        for (int y = 0; y < 32; ++y)
            for (int x = 16; x < 48; ++x)
                pano.setPixelColor(x, y, Qt::red);
        const QString file = dir.filePath(QStringLiteral("pano.png"));
        QVERIFY(pano.save(file));
        auto project = QSharedPointer<VsrPanoramaProject>::create();
        const QSharedPointer<ZqPanoramaNode> node = project->addNode(QStringLiteral("node1"));
        node->input()->inputFile->rawName = file;
        QVERIFY(node->loadImage(QSharedPointer<ZqProgress>::create()));
        node->viewingParameters()->defaultPan = 180;
        node->viewingParameters()->defaultFov = 30;
        project->addNode(QStringLiteral("node2"));

        QSharedPointer<Skin> skin(new Skin(project));
        skin->skinWPtr = skin;
        skin->clear();
        auto element = addTo<SkinElementNodeImage>(skin->rootElement, QStringLiteral("ni"));
        element->setWInPixel(40);
        element->setHInPixel(20);
        const auto picture = [&]() { return element->images.at(0)->qImage(); };

        element->nodeImageNodeId = QStringLiteral("{node1}");
        element->nodeImageThumbnailType = ThumbRectilinear;
        element->generateNodeImage();
        QCOMPARE(picture().size(), QSize(40, 20));
        QCOMPARE(picture().pixelColor(20, 10), QColor(Qt::blue));
        element->nodeImageView = ElementNodeImageViewSpecific;
        element->nodeImagePan = 0;
        element->nodeImageFov = 30;
        element->generateNodeImage();
        QCOMPARE(picture().pixelColor(20, 10), QColor(Qt::red));
        QCOMPARE(element->images.at(0)->format(), QStringLiteral("png"));
        QVERIFY(element->images.at(0)->rawData.isEmpty());

        // Loading renders again; the picture itself is never written.
        const QString xml = writeElement(element);
        QVERIFY(!xml.contains(QLatin1String("<image>")));
        const auto loaded = readElement(skin, xml.mid(9, xml.size() - 19)).objectCast<SkinElementNodeImage>();
        QVERIFY(loaded);
        QCOMPARE(loaded->images.at(0)->qImage(), picture());

        // A node that is missing or has no panorama shows the placeholder.
        const QSize placeholder = SkinElementNodeImage::placeholderImage().size();
        for (const char* id : {"node9", "node2"}) {
            element->nodeImageNodeId = QString::fromLatin1(id);
            element->generateNodeImage();
            QCOMPARE(picture().size(), placeholder);
        }
        // Without a tour project a named node gives no picture, an unnamed one the placeholder.
        const QSharedPointer<Skin> alone = newSkin();
        auto orphan = addTo<SkinElementNodeImage>(alone->rootElement, QStringLiteral("ni"));
        orphan->nodeImageNodeId = QStringLiteral("node1");
        orphan->generateNodeImage();
        QVERIFY(orphan->images.at(0)->qImage().isNull());
        orphan->nodeImageNodeId.clear();
        orphan->generateNodeImage();
        QCOMPARE(orphan->images.at(0)->qImage().size(), placeholder);
    }
};

VISTREL_TEST_MAIN(TestSkinElements)
#include "tst_skinelements.moc"
