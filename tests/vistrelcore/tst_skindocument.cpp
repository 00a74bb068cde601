#include "vistreltest.h"

#include "skintesttools.h"

#include "skin/skin.h"
#include "skin/skinelement.h"
#include "skin/skinelementbutton.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementcode.h"
#include "skin/skinelementcontainer.h"
#include "skin/skinelementrectangle.h"
#include "skin/skinelementseekbar.h"
#include "skin/skinelementtext.h"
#include "skin/skinelementtimer.h"
#include "skin/skinvariable.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "zqsettings.h"
#include "zqsystemtools.h"

#include <QRegularExpression>

namespace {

// Plain elements with the given ids, added to the parent in order.
QList<QSharedPointer<SkinElement>> addElements(const QSharedPointer<SkinElement>& parent, const QStringList& ids)
{
    QList<QSharedPointer<SkinElement>> elements;
    for (const QString& id : ids)
        elements << addTo<SkinElement>(parent, id);
    return elements;
}

QStringList uidsOf(const QList<QSharedPointer<SkinElement>>& elements)
{
    QStringList uids;
    for (const auto& element : elements)
        uids << element->uid;
    return uids;
}

} // namespace

class TestSkinDocument : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initConfigMaps(); }

    void freshSkin()
    {
        auto skin = newSkin();
        QCOMPARE(skin->windowWidth(), 640);
        QCOMPARE(skin->windowHeight(), 480);
        QCOMPARE(skin->grid, 1);
        QCOMPARE(skin->version, 6);
        QCOMPARE(skin->embeddedStylesheet.size(), 267);
        QCOMPARE(skin->count(), 1);
        QVERIFY(skin->findAllSkinElements(SkinElementType(1)).isEmpty());
        QCOMPARE(skin->rootElement->elementType(), ElementTypeElement);

        skin->marginLeft = 5;
        skin->marginLeftUnit = QStringLiteral("%");
        skin->language = QStringLiteral("de");
        skin->fileName = QStringLiteral("/x/skins/My.Skin.zqsk");
        skin->setTitle(QStringLiteral("T"));
        skin->skinNotes = QStringLiteral("n");
        skin->clear();
        QCOMPARE(skin->marginLeft, 5);
        QCOMPARE(skin->marginLeftUnit, QStringLiteral("%"));
        QCOMPARE(skin->language, QStringLiteral("de"));
        QVERIFY(skin->skinNotes.isEmpty());
        QCOMPARE(skin->title(), QStringLiteral("My"));

        // Without its self reference a skin is not cleared.
        Skin orphan{QSharedPointer<ZqProject>()};
        orphan.clear();
        QCOMPARE(orphan.windowWidth(), 0);
        QVERIFY(!orphan.rootElement);
    }

    void elementDefaults()
    {
        auto skin = newSkin();
        auto e = SkinElement::create<SkinElement>(skin);
        QCOMPARE(e->anchor, 0);
        QCOMPARE(e->center, 4);
        QCOMPARE(e->zIndex, -10000);
        QCOMPARE(e->cursor, ElementCursorInherit);
        QCOMPARE(e->keyCode, -1);
        QVERIFY(!e->highlightColor.isValid());
        QVERIFY(SkinElement::create<SkinElementContainer>(skin)->permeable);
        QVERIFY(SkinElement::create<SkinElementCloner>(skin)->permeable);
        QVERIFY(SkinElement::create<SkinElementTimer>(skin)->permeable);
        QVERIFY(SkinElement::create<SkinElementCode>(skin)->permeable);
        auto button = SkinElement::create<SkinElementButton>(skin);
        QVERIFY(button->handCursor);
        QCOMPARE(button->cursor, ElementCursorPointer);
        QCOMPARE(button->images.size(), 3);
        QCOMPARE(SkinElement::create<SkinElementSeekbar>(skin)->cursor, ElementCursorPointer);

        button->keyText = QStringLiteral("k");
        SkinElementButton copy(*button);
        QCOMPARE(copy.cursor, ElementCursorNone);
        QVERIFY(copy.keyText.isEmpty());
        QVERIFY(copy.children.isEmpty());
    }

    void uids()
    {
        auto skin = newSkin();
        const auto root = skin->rootElement;
        const auto elements = addElements(root, {QStringLiteral("Menu Button"), QStringLiteral("menu_button"),
                                                 QStringLiteral("3D View"), QStringLiteral("\u00dcber"), QString(),
                                                 QString(), QStringLiteral("a - b")});
        skin->assignUid();
        QCOMPARE(uidsOf(elements), (QStringList{QStringLiteral("menu_button0"), QStringLiteral("menu_button"),
                                                QStringLiteral("_3d_view"), QStringLiteral("ber"), QStringLiteral("_0"),
                                                QStringLiteral("_"), QStringLiteral("a_b")}));
        QVERIFY(root->uid.isEmpty());

        // Visited in the order x, x, x0: a suffix may take the base of a later element.
        auto skin2 = newSkin();
        const auto xs = addElements(skin2->rootElement, {QStringLiteral("x0"), QStringLiteral("x"), QStringLiteral("x")});
        skin2->assignUid();
        QCOMPARE(uidsOf(xs), (QStringList{QStringLiteral("x00"), QStringLiteral("x0"), QStringLiteral("x")}));

        QStringList ids;
        addTo<SkinElement>(elements.first(), QStringLiteral("menu_button"));
        root->gatherIDs(&ids);
        QCOMPARE(ids, (QStringList{QStringLiteral("Menu Button"), QStringLiteral("menu_button"), QStringLiteral("3D View"),
                                   QStringLiteral("\u00dcber"), QStringLiteral("a - b")}));
    }

    void treeOperations()
    {
        auto skin = newSkin();
        const auto root = skin->rootElement;
        auto a = addTo<SkinElement>(root, QStringLiteral("a"));
        auto b = addTo<SkinElement>(root, QStringLiteral("b"));
        auto c = addTo<SkinElement>(root, QStringLiteral("c"));
        auto d = SkinElement::create<SkinElement>(skin);
        QCOMPARE(root->addElement(d), 3);
        QCOMPARE(root->children.size(), 4);
        QCOMPARE(root->addElement(a), 4);
        QCOMPARE(root->children.last(), a);
        QCOMPARE(root->children.size(), 4);

        b->setParent(root, 3);
        QCOMPARE(root->children.last(), b);

        auto grandChild = addTo<SkinElement>(c, QStringLiteral("g"));
        addTo<SkinElement>(grandChild, QStringLiteral("gg"));
        QCOMPARE(skin->count(), 7);
        QVERIFY(!root->removeElement(SkinElement::create<SkinElement>(skin)));
        QVERIFY(root->removeElement(grandChild));
        QVERIFY(c->children.isEmpty());
        QVERIFY(!grandChild->parent());
        QCOMPARE(grandChild->children.size(), 1);

        QCOMPARE(skin->getSkinElementSPtr(root.data()), root);
        QVERIFY(!skin->getSkinElementSPtr(grandChild.data()));
        QVERIFY(!a->findElement(QStringLiteral("a"), false));
        auto btn = addTo<SkinElement>(c, QStringLiteral("btn1"));
        addTo<SkinElement>(c, QStringLiteral("mybtn1"));
        QCOMPARE(root->findElement(QRegularExpression(QStringLiteral("btn.*"))), btn);
        QCOMPARE(root->findElement(QStringLiteral(".*btn1"), true)->id, QStringLiteral("btn1"));
        QCOMPARE(skin->findAllSkinElements(SkinElementType(1)).size(), skin->count() - 1);
    }

    void clonersAndCounting()
    {
        auto skin = newSkin();
        const auto root = skin->rootElement;
        auto outer = addTo<SkinElementCloner>(root, QStringLiteral("outer"));
        auto inner = addTo<SkinElementCloner>(outer, QStringLiteral("inner"));
        auto leaf = addTo<SkinElement>(inner, QStringLiteral("leaf"));
        QCOMPARE(leaf->getTopClonerParent(), outer.staticCast<SkinElement>());
        QVERIFY(!outer->getTopClonerParent());
        QVERIFY(!root->testRegularChild(leaf));
        QVERIFY(root->testRegularChild(outer));

        auto skin2 = newSkin();
        auto first = addTo<SkinElement>(skin2->rootElement, QStringLiteral("1"));
        auto second = addTo<SkinElement>(skin2->rootElement, QStringLiteral("2"));
        second->guiTreeOpen = false;
        QList<QSharedPointer<SkinElement>> grand;
        for (int i = 0; i < 3; ++i)
            grand.append(addTo<SkinElement>(second, QString::number(i)));
        QCOMPARE(skin2->rootElement->visibleCount(-1), 2);
        QCOMPARE(grand.at(2)->treeDepth, 1);
        QCOMPARE(first->count(), 1);
    }

    void pointSearch()
    {
        auto skin = newSkin();
        const auto root = skin->rootElement;
        auto below = addTo<SkinElementRectangle>(root, QStringLiteral("below"));
        below->setRect(QRectF(0, 0, 100, 100));
        auto above = addTo<SkinElementContainer>(root, QStringLiteral("above"));
        above->setRect(QRectF(50, 0, 100, 100));
        QCOMPARE(root->findElement(60, 10, false, {}), above.staticCast<SkinElement>());
        QCOMPARE(root->findElement(60, 10, true, {}), below.staticCast<SkinElement>());
        QCOMPARE(root->findElement(140, 10, true, {}), above.staticCast<SkinElement>());
        above->guiVisible = false;
        QCOMPARE(root->findElement(140, 10, false, {}), root);
    }

    void defaultFolders()
    {
        const QDir appData = getAppDataDirectory();
        const QDir vr = Skin::defaultSkinDirectory(true);
        QVERIFY(vr.exists());
        QCOMPARE(vr.absolutePath(), appData.absoluteFilePath(QStringLiteral("LarkwoodSoftware/VrSkins")));
        QCOMPARE(Skin::defaultSkinComponentsDirectory().dirName(), QStringLiteral("SkinComponents"));
        settings.setValue(QStringLiteral("general/skin/dir"), QStringLiteral("/nowhere/skins"));
        QCOMPARE(Skin::defaultSkinDirectory(false).absolutePath(), QStringLiteral("/nowhere/skins"));
        settings.remove(QStringLiteral("general/skin/dir"));
    }
};

VISTREL_TEST_MAIN(TestSkinDocument)
#include "tst_skindocument.moc"
