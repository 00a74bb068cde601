#pragma once

#include "linkhelper.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

#include <utility>

class VsrPanoramaProject;
class ZqPanoramaElement;
class ZqPanoramaNode;
class ZqProgress;
class QWidget;

// Key (id of the node holding a hotspot, id of the node it links to).
using ZqConnectionSet = QHash<std::pair<QString, QString>, int>;

// Puts node-link hotspots into the tour nodes, chosen by one of four
// strategies, placed by GPS or floor-plan position. Never edits the project:
// every hotspot goes to the project controller as one undoable command, and a
// run is one undo macro.
class ZqAutomaticLinking : public QObject
{
    Q_OBJECT
public:
    explicit ZqAutomaticLinking(QSharedPointer<VsrPanoramaProject> project);

    // The controller only gives the window that parents the message boxes
    // (its parent, when that is a widget).
    void autoLinkSpanningTree(QSharedPointer<ZqProgress> progress, QObject* controller, bool useFloorplan,
                              const QString& floorplanId);
    void autoLinkSequence(QSharedPointer<ZqProgress> progress, QObject* controller, bool useFloorplan,
                          const QString& floorplanId);
    void autoLinkComplete(QSharedPointer<ZqProgress> progress, QObject* controller, bool useFloorplan,
                          const QString& floorplanId);
    void autoLinkFromCurrent(QSharedPointer<ZqProgress> progress, QObject* controller, bool useFloorplan,
                             const QString& floorplanId);

    ZqConnectionSet getCurrentConnections();
    bool autoLinkCheckGps(const QList<QSharedPointer<ZqPanoramaNode>>& nodes, QObject* controller);
    bool autoLinkCheckFloorplan(const QList<QSharedPointer<ZqPanoramaNode>>& nodes, const QString& floorplanId,
                                QObject* controller);
    void linkTwoNode(LinkHelper* helper, ZqConnectionSet& connections, bool useFloorplan,
                     const QString& floorplanId);

signals:
    void createHotspotElement(QSharedPointer<ZqPanoramaNode> node, QString text,
                              QSharedPointer<ZqPanoramaElement> panoEl, bool openProperties);
    void beginUndoMacro(QString text);
    void endUndoMacro();

private:
    enum Strategy { SpanningTree, Sequence, Complete, FromCurrent };
    void run(Strategy strategy, QSharedPointer<ZqProgress> progress, QObject* controller, bool useFloorplan,
             const QString& floorplanId);
    void loopStep(int& counter, const QSharedPointer<ZqProgress>& progress);
    static QWidget* window(QObject* controller);

    QWeakPointer<VsrPanoramaProject> m_project;
    int m_counters[4] = {10, 10, 10, 10};
};
