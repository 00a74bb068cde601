#include "vistreltest.h"

#include "zqedittable/edittablecombobox.h"
#include "zqedittable/edittablelineedit.h"
#include "zqedittable/zqedittable.h"
#include "zqapplication/zqapplication.h"

#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>

#include <memory>

namespace {

// A list editor over a list of (name, value) rows that applies every edit the
// table hands it, as the property panels do.
class NameTable : public ZqEditTable
{
public:
    explicit NameTable(QWidget* parent = nullptr) : ZqEditTable(parent)
    {
        addColumn("Name", 100, "The row's name", true);
        addColumn("Value", 50, QString(), true);
        rowName = "Name";
        icon = QPixmap(32, 32);
        icon.fill(Qt::red);
    }
    void setRows(const QStringList& names)
    {
        rows = names;
        rowCount = int(rows.size());
        updateTableHeight();
    }
    QString getValueForRowColumn(int row, int column) override
    {
        return column == 0 ? rows.value(row) : QString::number(row * 10);
    }
    QPixmap* getIconForRowColumn(int row, int column, Qt::Alignment& alignment, QString& toolTip) override
    {
        if (column != 1 || row != iconRow)
            return nullptr;
        alignment = Qt::AlignLeft;
        toolTip = "Icon tip";
        return &icon;
    }
    void openEditor(int row) override
    {
        calls << QString("open %1").arg(row);
        if (row == rowCount)
            setRows(rows << "new");
    }
    void deleteElement(int row) override
    {
        calls << QString("delete %1").arg(row);
        rows.removeAt(row);
        setRows(rows);
    }
    void insertElement(int row) override
    {
        calls << QString("insert %1").arg(row);
        rows.insert(row, "inserted");
        setRows(rows);
    }
    void rearrangeElement(int from, int to) override
    {
        calls << QString("move %1 %2").arg(from).arg(to);
        const QString moved = rows.takeAt(from);
        rows.insert(qMin(to > from ? to - 1 : to, int(rows.size())), moved);
        setRows(rows);
    }
    void editCell(int row, int column) override { calls << QString("edit %1 %2").arg(row).arg(column); }
    void iconClicked(int row, int column) override { calls << QString("icon %1 %2").arg(row).arg(column); }
    void sortColumn(int column) override
    {
        calls << QString("sort %1 %2").arg(column).arg(columns.at(column)->sortState);
        std::sort(rows.begin(), rows.end());
        if (columns.at(column)->sortState == 1)
            std::reverse(rows.begin(), rows.end());
        update();
    }

    QStringList rows;
    QStringList calls;
    QPixmap icon;
    int iconRow = -1;
};

QPoint cellPoint(const ZqEditTable& table, int line, int x = 60)
{
    return QPoint(x, (line + 1) * table.rowHeight + table.rowHeight / 2);
}

// The pointer moving over the table with no button held.
void hover(QWidget* widget, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// A double click as the window system delivers it: press, release, then the double click.
void doubleClick(QWidget* widget, QPoint pos, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(widget, Qt::LeftButton, modifiers, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, modifiers, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, modifiers, pos);
}

} // namespace

class TestZqEditTable : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void height_data();
    void height();
    void columnWidthsFollowTheWidget();
    void addAndDeleteIcons();
    void cellAndIconClicks();
    void doubleClickOpensTheEditor();
    void dragRearranges_data();
    void dragRearranges();
    void sortingAlternates();
    void columnResizeKeepsTwentyPixels_data();
    void columnResizeKeepsTwentyPixels();
    void selection();
    void insertAboveFromTheMenu();
    void toolTips();
    void lineEditFinishesOnce();
    void comboBoxEditItem();
    void dragPastTheEdgeScrolls();
    void screenshot();

private:
    std::unique_ptr<NameTable> table;
};

void TestZqEditTable::init()
{
    table = std::make_unique<NameTable>();
    table->setRows({"alpha", "bravo", "charlie", "delta", "echo", "foxtrot"});
    table->resize(400, table->height());
    table->show();
    table->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(table.get()));
}

void TestZqEditTable::height_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("addRow");
    QTest::addColumn<bool>("emptyRow");
    QTest::addColumn<int>("height");

    QTest::newRow("empty with add line") << 0 << true << false << 50;
    QTest::newRow("empty with empty line") << 0 << false << true << 50;
    QTest::newRow("empty with both") << 0 << true << true << 74;
    QTest::newRow("empty with neither") << 0 << false << false << 26;
    QTest::newRow("three rows") << 3 << true << true << 122;
}

void TestZqEditTable::height()
{
    QFETCH(int, rows);
    QFETCH(bool, addRow);
    QFETCH(bool, emptyRow);
    QFETCH(int, height);
    table->showAddRow = addRow;
    table->showEmptyRow = emptyRow;
    table->setRows(QStringList(rows, "x"));
    QCOMPARE(table->height(), height);
}

void TestZqEditTable::columnWidthsFollowTheWidget()
{
    // Each column added recomputes the widths: the first takes all of A = 101
    // before the second comes, which then makes A = 151.
    NameTable fresh;
    QCOMPARE(fresh.columns.at(0)->width, 101);
    QCOMPARE(fresh.columns.at(1)->width, 50);
    QCOMPARE(fresh.columns.at(0)->ratio, float(101.0 / 151.0));
    fresh.resize(400, 100);
    fresh.show();
    QTRY_COMPARE(fresh.columns.at(0)->width, 248);
    QCOMPARE(fresh.columns.at(1)->width, 124);
    QCOMPARE(fresh.cellRect(2, 1), QRect(12 + 248, 72, 124, 24));
}

void TestZqEditTable::addAndDeleteIcons()
{
    const int iconX = table->width() - 8;
    QTest::mouseClick(table.get(), Qt::LeftButton, {}, cellPoint(*table, table->rowCount, iconX));
    QCOMPARE(table->calls, QStringList{"open 6"});
    QCOMPARE(table->rows.size(), 7);

    QTest::mouseClick(table.get(), Qt::LeftButton, {}, cellPoint(*table, 1));
    QCOMPARE(table->selectedRows, QList<int>{1});
    QSignalSpy changed(table.get(), &ZqEditTable::selectionChanged);
    QTest::mousePress(table.get(), Qt::LeftButton, {}, cellPoint(*table, 1, iconX));
    QCOMPARE(table->calls.last(), QStringLiteral("delete 1"));
    QCOMPARE(table->rows, QStringList({"alpha", "charlie", "delta", "echo", "foxtrot", "new"}));
    QVERIFY(table->selectedRows.isEmpty());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(table->actionRow, -1);
}

void TestZqEditTable::cellAndIconClicks()
{
    table->iconRow = 2;
    const QRect value = table->cellRect(2, 1);
    // The icon is drawn 19 pixels wide but answers clicks over its full 32.
    QTest::mousePress(table.get(), Qt::LeftButton, {}, QPoint(value.x() + 5 + 30, value.center().y()));
    QTest::mousePress(table.get(), Qt::LeftButton, {}, QPoint(value.x() + 5 + 40, value.center().y()));
    QTest::mousePress(table.get(), Qt::LeftButton, {}, cellPoint(*table, 3));
    QCOMPARE(table->calls, QStringList({"icon 2 1", "edit 2 1", "edit 3 0"}));
}

void TestZqEditTable::doubleClickOpensTheEditor()
{
    doubleClick(table.get(), cellPoint(*table, 4));
    QCOMPARE(table->calls.filter("open"), QStringList{"open 4"});
    table->multiSelection = true;
    table->selectAll();
    table->calls.clear();
    QTest::mouseDClick(table.get(), Qt::LeftButton, Qt::ShiftModifier, cellPoint(*table, 4));
    QTest::mouseRelease(table.get(), Qt::LeftButton, Qt::ShiftModifier, cellPoint(*table, 4));
    QVERIFY(table->calls.filter("open").isEmpty());
}

void TestZqEditTable::dragRearranges_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("onto"); // line dropped on: -1 header, 6 the add line
    QTest::addColumn<QString>("call");
    QTest::addColumn<QStringList>("rows");

    const QStringList same = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot"};
    QTest::newRow("down onto a row goes after it") << 0 << 2 << "move 0 3"
                                                  << QStringList{"bravo", "charlie", "alpha", "delta", "echo", "foxtrot"};
    QTest::newRow("up onto a row goes before it") << 2 << 0 << "move 2 0"
                                                 << QStringList{"charlie", "alpha", "bravo", "delta", "echo", "foxtrot"};
    QTest::newRow("onto itself") << 3 << 3 << "" << same;
    QTest::newRow("last onto the add line") << 5 << 6 << "" << same;
    QTest::newRow("onto the add line goes last") << 0 << 6 << "move 0 7"
                                                 << QStringList{"bravo", "charlie", "delta", "echo", "foxtrot", "alpha"};
    QTest::newRow("onto the header goes first") << 4 << -1 << "move 4 0"
                                                << QStringList{"echo", "alpha", "bravo", "charlie", "delta", "foxtrot"};
}

void TestZqEditTable::dragRearranges()
{
    QFETCH(int, from);
    QFETCH(int, onto);
    QFETCH(QString, call);
    QFETCH(QStringList, rows);
    QTest::mousePress(table.get(), Qt::LeftButton, {}, cellPoint(*table, from, 5));
    QVERIFY(table->dragging);
    QTest::mouseMove(table.get(), cellPoint(*table, onto, 5));
    QTest::mouseRelease(table.get(), Qt::LeftButton, {}, cellPoint(*table, onto, 5));
    QVERIFY(!table->dragging);
    QCOMPARE(table->calls, call.isEmpty() ? QStringList() : QStringList{call});
    QCOMPARE(table->rows, rows);
}

void TestZqEditTable::sortingAlternates()
{
    const QPoint nameHeader(40, 12);
    QTest::mouseClick(table.get(), Qt::LeftButton, {}, nameHeader);
    QCOMPARE(table->columns.at(0)->sortState, 2);
    QTest::mouseClick(table.get(), Qt::LeftButton, {}, nameHeader);
    QCOMPARE(table->columns.at(0)->sortState, 1);
    QCOMPARE(table->rows.first(), QStringLiteral("foxtrot"));
    QTest::mouseClick(table.get(), Qt::LeftButton, {}, QPoint(table->cellRect(0, 1).center().x(), 12));
    QCOMPARE(table->columns.at(0)->sortState, 0);
    QCOMPARE(table->columns.at(1)->sortState, 2);
    QCOMPARE(table->sortedColumn, 1);
    QCOMPARE(table->calls, QStringList({"sort 0 2", "sort 0 1", "sort 1 2"}));
    // Next to a border the press resizes instead of sorting.
    const int border = table->cellRect(0, 1).x();
    QTest::mousePress(table.get(), Qt::LeftButton, {}, QPoint(border + 1, 12));
    QVERIFY(table->resizing);
    QCOMPARE(table->calls.size(), 3);
    QTest::mouseRelease(table.get(), Qt::LeftButton, {}, QPoint(border + 1, 12));
}

void TestZqEditTable::columnResizeKeepsTwentyPixels_data()
{
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    QTest::newRow("a little right") << 24 << 272 << 100;
    QTest::newRow("far right") << 500 << 352 << 20;
    QTest::newRow("far left") << -500 << 20 << 352;
}

void TestZqEditTable::columnResizeKeepsTwentyPixels()
{
    QFETCH(int, shift);
    QFETCH(int, first);
    QFETCH(int, last);
    const int border = table->cellRect(0, 1).x();
    QTest::mousePress(table.get(), Qt::LeftButton, {}, QPoint(border, 12));
    QTest::mouseMove(table.get(), QPoint(border + shift, 12));
    QTest::mouseRelease(table.get(), Qt::LeftButton, {}, QPoint(border + shift, 12));
    QCOMPARE(table->columns.at(0)->width, first);
    QCOMPARE(table->columns.at(1)->width, last);
}

void TestZqEditTable::selection()
{
    table->multiSelection = true;
    QSignalSpy changed(table.get(), &ZqEditTable::selectionChanged);
    QTest::mouseClick(table.get(), Qt::LeftButton, {}, cellPoint(*table, 5));
    QTest::mouseClick(table.get(), Qt::LeftButton, Qt::ShiftModifier, cellPoint(*table, 2));
    QCOMPARE(table->selectedRows, QList<int>({2, 3, 4, 5}));
    QCOMPARE(table->selectionAnchor, 5);
    // A right press keeps a multiple selection it lies in.
    QTest::mousePress(table.get(), Qt::RightButton, {}, cellPoint(*table, 3));
    QCOMPARE(table->selectedRows, QList<int>({2, 3, 4, 5}));
    // On an unselected row it selects that row alone, silently.
    QTest::mousePress(table.get(), Qt::RightButton, {}, cellPoint(*table, 0));
    QCOMPARE(table->selectedRows, QList<int>{0});
    QCOMPARE(changed.count(), 2);
    QTest::mouseClick(table.get(), Qt::LeftButton, Qt::ControlModifier, cellPoint(*table, 0));
    QVERIFY(table->selectedRows.isEmpty());
    QCOMPARE(changed.count(), 3);
    QTest::mouseClick(table.get(), Qt::LeftButton, Qt::ControlModifier, cellPoint(*table, 3));
    QCOMPARE(table->selectedRows, QList<int>{3});
    QCOMPARE(table->selectionAnchor, 3);
    table->selectRow(3);
    QCOMPARE(changed.count(), 4); // already that row: no signal
    table->selectAll();
    QCOMPARE(table->selectedRows.size(), 6);
    QCOMPARE(changed.count(), 5);
}

void TestZqEditTable::insertAboveFromTheMenu()
{
    table->insertAboveEnabled = true;
    QString entry;
    QTimer::singleShot(50, [&entry] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            entry = menu->actions().first()->text();
            menu->setActiveAction(menu->actions().first());
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    table->showContextMenu(cellPoint(*table, 2));
    QCOMPARE(entry, QStringLiteral("Insert Name Above"));
    QCOMPARE(table->calls, QStringList{"insert 2"});
    QCOMPARE(table->rows.at(2), QStringLiteral("inserted"));
}

void TestZqEditTable::toolTips()
{
    table->rows[1] = QString(80, 'w');
    table->iconRow = 3;
    const auto tipAt = [this](QPoint pos) {
        hover(table.get(), pos);
        QHelpEvent help(QEvent::ToolTip, pos, table->mapToGlobal(pos));
        QApplication::sendEvent(table.get(), &help);
        const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        for (int i = 0; i < 100 && QToolTip::isVisible(); ++i)
            QTest::qWait(10);
        return text;
    };
    QCOMPARE(tipAt(QPoint(40, 12)), QStringLiteral("The row's name"));
    QCOMPARE(tipAt(cellPoint(*table, 1)), QString(80, 'w'));
    QCOMPARE(tipAt(cellPoint(*table, 2)), QString());
    QCOMPARE(tipAt(QPoint(table->cellRect(3, 1).x() + 20, cellPoint(*table, 3).y())), QStringLiteral("Icon tip"));
}

void TestZqEditTable::lineEditFinishesOnce()
{
    auto* editor = new EditTableLineEdit(table.get());
    editor->setGeometry(table->cellRect(1, 0));
    editor->show();
    editor->setFocus();
    QSignalSpy finished(editor, &QLineEdit::editingFinished);
    QTest::keyClicks(editor, "new name");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(finished.count(), 1);
    QVERIFY(editor->isHidden());
    table->setFocus();
    QCOMPARE(finished.count(), 1);
}

void TestZqEditTable::comboBoxEditItem()
{
    EditTableComboBox box(table.get());
    box.addItems({"North", "South"});
    box.setEditItem("Other...");
    QSignalSpy typed(&box, &EditTableComboBox::textEditingFinished);
    box.setCurrentIndex(1);
    QVERIFY(!box.isEditable());
    box.setCurrentIndex(0);
    QVERIFY(box.isEditable());
    QVERIFY(box.currentText().isEmpty());
    box.lineEdit()->setText("East");
    emit box.lineEdit()->editingFinished();
    QCOMPARE(typed.count(), 1);
    box.setCurrentIndex(2);
    QVERIFY(!box.isEditable());
}

void TestZqEditTable::dragPastTheEdgeScrolls()
{
    QScrollArea area;
    auto* long_ = new NameTable(&area);
    long_->setRows(QStringList(40, "row"));
    area.setWidget(long_);
    area.setWidgetResizable(true);
    area.resize(300, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QScrollBar* bar = area.verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QTest::mousePress(long_, Qt::LeftButton, {}, cellPoint(*long_, 1, 5));
    QTest::mouseMove(long_, cellPoint(*long_, 12, 5)); // 100 pixels below the area
    QVERIFY(long_->scrollDown);
    QTRY_VERIFY(bar->value() >= 20);
    QTest::mouseMove(long_, cellPoint(*long_, 3, 5)); // back inside
    QVERIFY(!long_->scrollTimer.isActive());
    QTest::mouseRelease(long_, Qt::LeftButton, {}, cellPoint(*long_, 3, 5));
    QCOMPARE(long_->calls, QStringList{"move 1 4"});
}

void TestZqEditTable::screenshot()
{
    const QString folder = qEnvironmentVariable("VISTREL_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("VISTREL_SCREENSHOTS names no folder");
    // In the application's dark palette, which the shipped sort images are drawn for.
    QScrollArea area;
    QPalette dark = area.palette();
    ZqApplication::setupDarkTheme(dark);
    area.setPalette(dark);
    auto* shown = new NameTable(&area);
    shown->setRows({"Lobby", "Staircase", "A name far too long to fit into its column", "Garden"});
    shown->iconRow = 1;
    shown->selectRow(2);
    shown->columns.at(0)->sortState = 2;
    area.setWidget(shown);
    area.setWidgetResizable(true);
    area.resize(420, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    shown->setFocus();
    QVERIFY(area.grab().save(folder + "/edit-table.png"));
}

VISTREL_TEST_MAIN(TestZqEditTable)
#include "tst_zqedittable.moc"
