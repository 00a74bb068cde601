#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// One column of an editable table.
struct ColumnData
{
    int width = 0;
    float ratio = 0;
    QString title;
    QString toolTip;
    bool sortable = false;
    int sortState = 0; // 0 not sorted, 1 "up", 2 "down"
};

// Custom-painted table behind the list editors. It stores no cell data: the
// derived table owns the rows, sets rowCount and answers per-cell questions;
// the table draws, tracks hover, selection, row drags, column resizes and
// sort clicks, and hands every edit back through the virtual operations.
class ZqEditTable : public QWidget
{
    Q_OBJECT
public:
    explicit ZqEditTable(QWidget* parent = nullptr);
    ~ZqEditTable() override;

    void addColumn(const QString& title, int width, const QString& toolTip = QString(), bool sortable = false);
    void insertColumn(const QString& title, int width, int position, bool sortable = false);
    void removeColumn(int index);
    void calculateColumnRatios();
    void updateTableHeight();

    void selectRow(int row);
    void selectAll();

    virtual QString getValueForRowColumn(int row, int column) = 0;
    virtual bool getIsRowHighlighted(int row);
    virtual QPixmap* getIconForRowColumn(int row, int column, Qt::Alignment& alignment, QString& toolTip);
    virtual int getCheckboxValueForRowColumn(int row, int column);
    virtual bool getCheckboxEnabledForRowColumn(int row, int column);
    virtual void openEditor(int row) = 0;
    virtual void insertElement(int row);
    virtual void deleteElement(int row) = 0;
    virtual void rearrangeElement(int from, int to);
    virtual void editCell(int row, int column);
    virtual void iconClicked(int row, int column);
    virtual void sortColumn(int column);

    int getIconXPosForRowColumn(int row, int column);
    int getIconXPosForIconRowColumn(QPixmap* icon, Qt::Alignment alignment, const QString& toolTip, int row,
                                    int column);
    // The cell's rectangle in widget pixels; derived tables put their editors on it.
    QRect cellRect(int row, int column) const;
    // The line under a height: -1 the header, rowCount the add line or below.
    int lineAt(int y) const;

    void paintHeader(QPainter* painter);
    int paintRowContent(QPainter& painter, int row, int& x, int& y, float opacity, const QColor& textColour);

    QList<ColumnData*> columns;
    int columnCount = 0;
    int rowCount = 0;
    int rowHeight = 24;
    int tableWidth = 29;
    int leftMargin = 12;
    int rightMargin = 16;
    int cellPadding = 5;
    QString rowName;
    bool multiSelection = false;
    bool showAddRow = true;
    bool insertAboveEnabled = false;
    bool showDeleteIcon = true;
    bool showRowHandle = true;
    bool showEmptyRow = false;
    bool keepSelectionOnFocusOut = false;
    QList<int> selectedRows;
    int selectionAnchor = -1;
    int hoverRow = -1;
    int actionRow = -1;
    int sortedColumn = -1;
    bool iconHover = false;
    bool contextMenuOpen = false;
    bool dragging = false;
    int dragRow = -1;
    int dragStartY = 0;
    int dragCurrentY = 0;
    bool resizing = false;
    int resizeColumn = -1;
    int resizeStartX = 0;
    int resizeStartWidth = 0;
    int resizeLastStartWidth = 0;
    QPointer<QWidget> scrollParentWidget;
    QTimer scrollTimer;
    bool scrollUp = false;
    bool scrollDown = false;
    int scrollDistance = 0;

signals:
    void selectionChanged();

public slots:
    virtual void showContextMenu(const QPoint& pos);
    void scrollParent();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

    QImage rowHandleImage, rowHandleFadedImage;
    QImage deleteInactiveImage, deleteInactiveFadedImage, deleteActiveImage;
    QImage addInactiveImage, addActiveImage;
    QImage sortImage, sortUpImage, sortDownImage;

private:
    static int iconWidth(const QPixmap* icon);
    QString elidedCellText(int row, int column, int iconSpace, QString* full = nullptr);
};
