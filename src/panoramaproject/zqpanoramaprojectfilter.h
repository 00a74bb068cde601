#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class VsrPanoramaProject;
class ZqPanoramaNode;

// Which nodes of a project the node views show: search texts with a scope and
// an inversion, a live search text, tags (has / has not) and a distance from
// the current node. A node passes when it passes every part that is set.
class ZqPanoramaProjectFilter : public QObject
{
    Q_OBJECT
public:
    enum TextScope { Userdata = 0, Filename = 1 };

    explicit ZqPanoramaProjectFilter(VsrPanoramaProject* project);

    void emitFilterChanged();
    void setFilterDistance(const QString& distance);
    void setLiveFilterDistance(const QString& distance);
    void invertFilterDistance();
    void addFilterText(const QString& text);
    void removeFilterText(const QString& text);
    void invertFilterText(const QString& text);
    void setLiveFilterText(const QString& text);
    void setTextScope(TextScope scope, const QString& text);
    void setFilterTags(const QStringList& tags);
    void removeFilterTag(const QString& tag);
    void invertFilterTag(const QString& tag);
    void clearFilter();

    bool filterProjectNode(QSharedPointer<ZqPanoramaNode> node) const;
    QList<QSharedPointer<ZqPanoramaNode>> getFilteredNodes() const;
    QSet<QSharedPointer<ZqPanoramaNode>> getFilteredNodeSet() const;
    int filteredNodesCount();
    bool isEmpty() const;

    QString filterDistance;
    QString liveFilterDistance;
    QStringList filterTexts;
    QString liveFilterText;
    QMap<QString, TextScope> textScopes;
    QStringList filterTags;
    QStringList invertedTags;
    QStringList invertedTexts;
    bool invertDistance = false;
    int filteredCount = -1;

signals:
    void filterChanged();
    void filterCleared();

public slots:
    void setFilterDirty();

private:
    VsrPanoramaProject* project;
};
