#pragma once

#include <QListWidget>

class QUrl;

// A list of folders, one item each: the folder's name shown, its absolute path
// as the tool tip and the stored value. Folders can be dropped on it; Delete or
// Backspace removes the current one.
class AdditionalDirsList : public QListWidget
{
    Q_OBJECT
public:
    explicit AdditionalDirsList(QWidget* parent = nullptr);

    virtual void addListItem(const QString& path);
    virtual void addListItems(const QStringList& paths);
    // True when the URL names an existing folder.
    virtual bool validDragItem(QUrl* url);
    // The stored paths, in list order.
    QStringList paths() const;

    QString emptyText;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
