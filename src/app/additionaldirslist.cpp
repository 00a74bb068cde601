#include "additionaldirslist.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

AdditionalDirsList::AdditionalDirsList(QWidget* parent) : QListWidget(parent)
{
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
}

void AdditionalDirsList::addListItem(const QString& path)
{
    const QFileInfo info(path);
    // An existing folder is listed under its own name, with or without a closing "/".
    auto* item = new QListWidgetItem(info.isDir() ? QDir(path).dirName() : info.dir().dirName(), this);
    item->setData(Qt::ToolTipRole, info.absoluteFilePath());
    // Width 0 keeps the view's own width for the item.
    item->setSizeHint(QSize(0, 30));
}

void AdditionalDirsList::addListItems(const QStringList& paths)
{
    for (const QString& path : paths)
        addListItem(path);
}

bool AdditionalDirsList::validDragItem(QUrl* url)
{
    return url && url->isLocalFile() && QFileInfo(url->toLocalFile()).isDir();
}

QStringList AdditionalDirsList::paths() const
{
    QStringList result;
    for (int i = 0; i < count(); ++i)
        result << item(i)->data(Qt::ToolTipRole).toString();
    return result;
}

void AdditionalDirsList::dragEnterEvent(QDragEnterEvent* event)
{
    // The first item decides whether the drag is taken.
    QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && validDragItem(&urls.first())) {
        event->setDropAction(Qt::LinkAction);
        event->accept();
        return;
    }
    event->ignore();
}

void AdditionalDirsList::dragMoveEvent(QDragMoveEvent* event)
{
    event->setDropAction(Qt::LinkAction);
    event->accept();
}

void AdditionalDirsList::dropEvent(QDropEvent* event)
{
    QList<QUrl> urls = event->mimeData()->urls();
    for (QUrl& url : urls)
        if (validDragItem(&url))
            addListItem(QFileInfo(url.toLocalFile()).absoluteFilePath());
    event->setDropAction(Qt::LinkAction);
    event->accept();
}

void AdditionalDirsList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        delete currentItem();
        return;
    }
    event->ignore();
}

void AdditionalDirsList::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    if (count() > 0 || emptyText.isEmpty())
        return;
    QPainter painter(viewport());
    QFont font = painter.font();
    font.setPointSize(20);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, emptyText);
}
