#include "vistreltest.h"

#include "skintesttools.h"

#include "skin/skin.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementbutton.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementexternal.h"
#include "skin/skinelementlogicblock.h"
#include "skin/skinelementlogicexpression.h"
#include "skin/skinelementmap.h"
#include "skin/skinelementmodifier.h"
#include "skin/skinelementnodeimage.h"
#include "skin/skinelementrectangle.h"
#include "skin/skinelementscrollarea.h"
#include "skin/skinelementtext.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "config/keywords/vsrconfigmaps.h"
#include "zipfile/zipfile.h"

#include <QTemporaryDir>

// Loads a document written in an older form, from an archive like the old versions wrote.
static QSharedPointer<Skin> loadDocument(const QString& elements, int version, const QMap<QString, QByteArray>& files = {})
{
    QString xml = QStringLiteral("<?xml version='1.0' encoding='utf-8'?>\n<skin><elements>%1</elements>").arg(elements);
    if (version >= 0)
        xml += QStringLiteral("<version>%1</version>").arg(version);
    xml += QStringLiteral("</skin>");
    ZipFile zip;
    for (auto it = files.constBegin(); it != files.constEnd(); ++it)
        zip.addFile(it.value(), it.key());
    zip.addFile(xml.toUtf8(), QStringLiteral("skin.xml"));
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old%1.zqsk").arg(version));
    zip.save(path);
    auto skin = newSkin();
    if (skin->load(path, false) != 0)
        return {};
    return skin;
}

template<class T>
static QSharedPointer<T> first(const QSharedPointer<Skin>& skin)
{
    return skin->rootElement->children.value(0).objectCast<T>();
}

class TestSkinLegacy : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initConfigMaps();
        initVsrConfigMaps();
    }

    void oldPositions_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<double>("dx");
        QTest::newRow("top left") << 0 << 10.0;
        QTest::newRow("top centre") << 1 << 50.0;
        QTest::newRow("top right") << 2 << -90.0;
    }

    void oldPositions()
    {
        QFETCH(int, anchor);
        const auto skin = loadDocument(QStringLiteral("<element><type>text</type><anchor>%1</anchor><x>10</x>"
                                                      "<width>80</width><borderwidth>0</borderwidth></element>")
                                           .arg(anchor),
                                       2);
        QVERIFY(skin);
        QTEST(first<SkinElementText>(skin)->m_dx, "dx");
    }

    void oldRectangleSizesAndLogic()
    {
        const auto skin = loadDocument(
            QStringLiteral("<element><type>rectangle</type><width>100</width><height>6</height><borderwidth>2</borderwidth></element>"
                           "<element><type>rectangle</type><width>60</width><height>60</height><borderwidth>3</borderwidth>"
                           "<logicblock><logicproperty>size</logicproperty><expression><newvalue>50/20</newvalue></expression>"
                           "<expression><newvalue>50.5/20</newvalue></expression></logicblock></element>"
                           "<element><type>container</type><width>200</width><x>100</x><y>40</y>"
                           "<element><type>rectangle</type><borderwidth>0</borderwidth><logicblock><logicproperty>position</logicproperty>"
                           "<expression><newvalue>5/7</newvalue></expression></logicblock></element></element>"),
            2);
        QVERIFY(skin);
        auto a = skin->rootElement->children.at(0).objectCast<SkinElementRectangle>();
        QCOMPARE(a->width, 98.0f);
        QCOMPARE(a->height, 6.0f);
        auto b = skin->rootElement->children.at(1).objectCast<SkinElementRectangle>();
        QCOMPARE(b->logicBlocks.at(0)->expressions.at(0)->newValue, QStringLiteral("47/17"));
        QCOMPARE(b->logicBlocks.at(0)->expressions.at(1)->newValue, QStringLiteral("-3/17"));
        auto inner = skin->rootElement->children.at(2)->children.at(0);
        QCOMPARE(inner->logicBlocks.at(0)->expressions.at(0)->newValue, QStringLiteral("-95/-33"));
    }

    void oldImageFormats_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("withBytes");
        QTest::addColumn<int>("expected");
        QTest::newRow("v5 webp") << 5 << "image" << 3 << true << 2;
        QTest::newRow("v5 original with bytes") << 5 << "image" << 2 << true << 2;
        QTest::newRow("v5 original from pixels") << 5 << "image" << 2 << false << 3;
        QTest::newRow("v5 node image") << 5 << "nodeimage" << 2 << false << 3;
        QTest::newRow("v4 button") << 4 << "button" << 2 << false << 2;
        QTest::newRow("v4 node image") << 4 << "nodeimage" << 2 << false << 3;
        QTest::newRow("v6 untouched") << 6 << "image" << 3 << true << 3;
    }

    void oldImageFormats()
    {
        QFETCH(int, version);
        QFETCH(QString, type);
        QFETCH(int, stored);
        QFETCH(bool, withBytes);
        const QByteArray png = encodedPicture(4, 4, Qt::red, "PNG");
        // An entry named without a kept suffix is re-encoded: the picture has no stored bytes.
        const QString entry = withBytes ? QStringLiteral("pic.png") : QStringLiteral("pic.tif");
        const auto skin = loadDocument(QStringLiteral("<element><type>%1</type><image>%2</image><imageformat>%3</imageformat></element>")
                                           .arg(type, entry)
                                           .arg(stored),
                                       version, {{entry, png}});
        QVERIFY(skin);
        QTEST(first<SkinElementImage>(skin)->imageFormat, "expected");
    }

    void oldElementForms()
    {
        const QByteArray png = encodedPicture(4, 4, Qt::blue, "PNG");
        const auto skin = loadDocument(
            QStringLiteral(
                "<element><image>a.png</image><imageover>a.png</imageover><Alpha>0.5</Alpha>"
                "<action><type>scaleyfov</type><actionvalue>10</actionvalue></action>"
                "<action><type>toggleposition</type><actionvalue>10</actionvalue><actionvalue2>20</actionvalue2></action>"
                "<action><source>dectivate</source><type>tooglevisible</type></action>"
                "<action><source>mouseup</source><type>zoomin</type></action></element>"
                "<element><image>a.png</image></element>"
                "<element><type>element</type><element><type>text</type></element></element>"
                "<element><type>swf</type></element>"
                "<element><type>text</type><paddingtb>4</paddingtb></element>"
                "<element><type>scrollarea</type><innersizeauto>0</innersizeauto><innerwidth>500</innerwidth><innerheight>300</innerheight></element>"
                "<element><type>nodeimage</type><nodeimagedefaultview>0</nodeimagedefaultview></element>"
                "<element><type>map</type><mapprovider>googlemap</mapprovider><maptype>hybrid</maptype><mapid>x</mapid></element>"
                "<element><type>cloner</type><clonerexpose>1</clonerexpose><mask>0</mask></element>"
                "<element><type>external</type><true>1</true><false>0</false></element>"),
            0, {{QStringLiteral("a.png"), png}});
        QVERIFY(skin);
        const auto& top = skin->rootElement->children;
        QCOMPARE(top.size(), 8);
        auto button = top.at(0).objectCast<SkinElementButton>();
        QVERIFY(button);
        QCOMPARE(button->alpha, 0.5f);
        QCOMPARE(button->modifiers.size(), 1);
        QCOMPARE(int(button->modifiers.at(0)->type), 4);
        QCOMPARE(int(button->modifiers.at(0)->source), 7);
        QCOMPARE(button->modifiers.at(0)->offset, 10.0f);
        QCOMPARE(button->modifiers.at(0)->factor, 1.0f);
        QCOMPARE(button->actions.size(), 3);
        QCOMPARE(button->actions.at(0)->actionValue, QStringLiteral("10/20"));
        QVERIFY(button->actions.at(0)->actionValue2.isEmpty());
        QCOMPARE(int(button->actions.at(1)->actionSource), 18);
        QCOMPARE(int(button->actions.at(1)->actionType), 43);
        QCOMPARE(int(button->actions.at(2)->actionSource), 5);
        QCOMPARE(top.at(1)->elementType(), ElementTypeImage);
        auto text = top.at(2).objectCast<SkinElementText>();
        QCOMPARE(text->paddingSplitValues, (QList<int>{4, 1, 4, 1}));
        QVERIFY(text->splitPadding);
        auto area = top.at(3).objectCast<SkinElementScrollarea>();
        QCOMPARE(area->innerWidthUnit, ElementUnitPixels);
        QCOMPARE(area->innerWidth, 500.0f);
        QCOMPARE(top.at(4).objectCast<SkinElementNodeImage>()->nodeImageView, 2);
        QCOMPARE(top.at(5).objectCast<SkinElementMap>()->mapId, QStringLiteral("googlehybrid"));
        auto cloner = top.at(6).objectCast<SkinElementCloner>();
        QVERIFY(cloner->expose);
        QVERIFY(cloner->mask);
        auto external = top.at(7).objectCast<SkinElementExternal>();
        QVERIFY(external->externalEnlarge);
        QVERIFY(!external->externalClip);
        QCOMPARE(skin->version, 0);

        // Saved again, the skin is in the current form and converts no more.
        ZipFile zip;
        const QByteArray xml = skin->xmlString(&zip);
        QVERIFY(xml.contains("<version>6</version>"));
        QVERIFY(!xml.contains("<true>"));
        QVERIFY(!xml.contains("scaleyfov"));
    }
};

VISTREL_TEST_MAIN(TestSkinLegacy)
#include "tst_skinlegacy.moc"
