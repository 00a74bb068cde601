#include "vistreltest.h"

#include "zqanchorwidget.h"
#include "zqcolorbutton.h"

#include <QColorDialog>
#include <QSignalSpy>
#include <QTimer>

// The anchor picker and the colour button.
class TestSmallWidgets : public QObject
{
    Q_OBJECT
private slots:
    void anchorPress_data()
    {
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<bool>("centerColumn");
        QTest::addColumn<bool>("useColumns");
        QTest::addColumn<int>("id");
        QTest::newRow("centre") << QPoint(12, 12) << true << true << 4;
        QTest::newRow("centre column not allowed") << QPoint(12, 12) << false << true << 3;
        QTest::newRow("bottom right") << QPoint(20, 20) << true << true << 8;
        QTest::newRow("top left") << QPoint(1, 1) << true << true << 0;
        QTest::newRow("rows only") << QPoint(20, 12) << true << false << 3;
    }

    void anchorPress()
    {
        QFETCH(QPoint, position);
        QFETCH(bool, centerColumn);
        QFETCH(bool, useColumns);
        QFETCH(int, id);
        ZqAnchorWidget anchor;
        anchor.allowCenterColumn = centerColumn;
        anchor.useColumns = useColumns;
        QSignalSpy spy(&anchor, &ZqAnchorWidget::idChanged);
        QTest::mousePress(&anchor, Qt::LeftButton, {}, position);
        QCOMPARE(anchor.currentId(), id);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toInt(), id);
        // The same cell again changes nothing.
        QTest::mousePress(&anchor, Qt::LeftButton, {}, position);
        QCOMPARE(spy.size(), 1);
    }

    void anchorDragBeyondGrid()
    {
        ZqAnchorWidget anchor;
        anchor.show();
        QTest::mousePress(&anchor, Qt::LeftButton, {}, QPoint(12, 2));
        QCOMPARE(anchor.currentId(), 1);
        QSignalSpy spy(&anchor, &ZqAnchorWidget::idChanged);
        QMouseEvent beyond(QEvent::MouseMove, QPointF(30, 2), anchor.mapToGlobal(QPointF(30, 2)), Qt::NoButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&anchor, &beyond);
        QCOMPARE(anchor.currentId(), 1);
        QCOMPARE(spy.size(), 0);
        // Division toward zero: a little left of the widget is still column 0.
        QMouseEvent left(QEvent::MouseMove, QPointF(-3, 2), anchor.mapToGlobal(QPointF(-3, 2)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&anchor, &left);
        QCOMPARE(anchor.currentId(), 0);
        // Moving without the button held does nothing.
        QMouseEvent hover(QEvent::MouseMove, QPointF(20, 20), anchor.mapToGlobal(QPointF(20, 20)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&anchor, &hover);
        QCOMPARE(anchor.currentId(), 0);
    }

    void anchorNormalisesIds()
    {
        ZqAnchorWidget anchor;
        QSignalSpy spy(&anchor, &ZqAnchorWidget::idChanged);
        anchor.setCurrentId(9);
        QCOMPARE(anchor.currentId(), -1);
        QCOMPARE(spy.size(), 0);
        anchor.setCurrentId(5);
        anchor.setCurrentId(9);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.last().first().toInt(), -1);
        anchor.useColumns = false;
        anchor.setCurrentId(5);
        QCOMPARE(anchor.currentId(), 3);
        anchor.useColumns = true;
        anchor.useRows = false;
        anchor.setCurrentId(7);
        QCOMPARE(anchor.currentId(), 1);
    }

    void anchorPaintsFullWidthBarsWithoutColumns()
    {
        ZqAnchorWidget anchor;
        anchor.useColumns = false;
        anchor.setCurrentId(3);
        QImage image(23, 23, QImage::Format_ARGB32);
        image.fill(Qt::red);
        anchor.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QColor chosen = anchor.palette().color(QPalette::WindowText);
        const QColor other = anchor.palette().color(QPalette::Dark);
        QCOMPARE(image.pixel(0, 10), chosen.rgb());
        QCOMPARE(image.pixel(22, 10), chosen.rgb());
        QCOMPARE(image.pixel(22, 2), other.rgb());
        QCOMPARE(image.pixel(22, 7), qRgb(255, 0, 0)); // the gap between bars
    }

    void colorSwatch()
    {
        ZqColorButton button;
        button.setColor(QColor(255, 0, 0, 128), false);
        QImage icon = button.icon().pixmap(19, 19).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon.pixelColor(0, 0), QColor(Qt::white));
        QCOMPARE(icon.pixelColor(4, 4), QColor(255, 0, 0));
        QCOMPARE(icon.pixelColor(15, 15).alpha(), 128);
        QCOMPARE(icon.pixelColor(15, 15).red(), 255);

        button.setTransparent(true);
        QCOMPARE(button.color(), QColor(255, 0, 0, 0));
        icon = button.icon().pixmap(19, 19).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon.pixelColor(0, 0), QColor(Qt::white));
        QCOMPARE(icon.pixelColor(12, 12), QColor(Qt::white));
        QCOMPARE(icon.pixelColor(12, 2), QColor(Qt::lightGray));
        QCOMPARE(icon.pixelColor(18, 18).alpha(), 0);

        button.setColor(Qt::blue, true);
        QVERIFY(button.isUndefined());
        icon = button.icon().pixmap(19, 19).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon.pixelColor(9, 9).alpha(), 0);
    }

    void colorDialogChoosesWithAlpha_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("useAlpha");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("alpha kept") << true << true << QColor(10, 200, 30, 77);
        QTest::newRow("no alpha") << true << false << QColor(10, 200, 30);
        QTest::newRow("not editable") << false << true << QColor(Qt::black);
    }

    void colorDialogChoosesWithAlpha()
    {
        QFETCH(bool, editable);
        QFETCH(bool, useAlpha);
        QFETCH(QColor, expected);
        ZqColorButton button;
        button.setColor(Qt::black, false);
        button.setEditable(editable);
        button.setUseAlpha(useAlpha);
        button.show();
        QSignalSpy clicked(&button, &ZqColorButton::signalClicked);
        QSignalSpy changed(&button, &ZqColorButton::signalColorChanged);
        int dialogs = 0;
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
                ++dialogs;
                QVERIFY(dialog->testOption(QColorDialog::ShowAlphaChannel) == useAlpha);
                dialog->setCurrentColor(QColor(10, 200, 30, 77));
                dialog->accept();
            }
        });
        answer.start(10);
        QTimer::singleShot(300, &answer, &QTimer::stop);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(dialogs, editable ? 1 : 0);
        QCOMPARE(button.color(), expected);
        QCOMPARE(changed.size(), editable ? 1 : 0);
    }
};

VISTREL_TEST_MAIN(TestSmallWidgets)
#include "tst_zqsmallwidgets.moc"
