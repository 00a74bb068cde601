#include "zqpanoramaprojectfilter.h"

#include "panoramanode/zqpanoramanode.h"
#include "config/vsrconfigpanorama.h"
#include "vsrpanoramaproject.h"
#include "datamodel/zqdmuserdata.h"
#include "zqsettings.h"

#include <QLocale>

namespace {

constexpr double milesPerKilometre = 0.62137119;

// The unit system of distances shown to the user: 0 metric, else imperial.
int distanceUnits()
{
    const int fallback = QLocale::system().measurementSystem() == QLocale::MetricSystem ? 0 : 1;
    return settings.value(QStringLiteral("general/%1").arg(QStringLiteral("units")), fallback).toInt();
}

QStringList userdataTexts(const ZqDMUserdata& u)
{
    return {u.title(), u.description, u.author, u.dateTime, u.copyright, u.source, u.information, u.comment};
}

bool anyContains(const QStringList& texts, const QString& part)
{
    return std::any_of(texts.cbegin(), texts.cend(),
                       [&](const QString& t) { return t.contains(part, Qt::CaseInsensitive); });
}

} // namespace

ZqPanoramaProjectFilter::ZqPanoramaProjectFilter(VsrPanoramaProject* project_)
    : project(project_)
{
    connect(project, &VsrPanoramaProject::nodelistChanged, this, &ZqPanoramaProjectFilter::setFilterDirty);
}

void ZqPanoramaProjectFilter::setFilterDirty()
{
    filteredCount = -1;
}

void ZqPanoramaProjectFilter::emitFilterChanged()
{
    filteredCount = -1;
    emit filterChanged();
}

void ZqPanoramaProjectFilter::setFilterDistance(const QString& distance)
{
    filterDistance = distance;
    emitFilterChanged();
}

void ZqPanoramaProjectFilter::setLiveFilterDistance(const QString& distance)
{
    liveFilterDistance = distance;
    emitFilterChanged();
}

void ZqPanoramaProjectFilter::invertFilterDistance()
{
    invertDistance = !invertDistance;
    emitFilterChanged();
}

void ZqPanoramaProjectFilter::addFilterText(const QString& text)
{
    if (filterTexts.contains(text))
        return;
    filterTexts.append(text);
    emitFilterChanged();
}

void ZqPanoramaProjectFilter::removeFilterText(const QString& text)
{
    if (!filterTexts.contains(text))
        return;
    filterTexts.removeOne(text);
    textScopes.remove(text);
    invertedTexts.removeOne(text);
    emitFilterChanged();
}

void ZqPanoramaProjectFilter::invertFilterText(const QString& text)
{
    if (!invertedTexts.removeOne(text))
        invertedTexts.append(text);
    emitFilterChanged();
}

void ZqPanoramaProjectFilter::setLiveFilterText(const QString& text)
{
    liveFilterText = text;
    emitFilterChanged();
}

void ZqPanoramaProjectFilter::setTextScope(TextScope scope, const QString& text)
{
    textScopes.insert(text, scope);
    emitFilterChanged();
}

void ZqPanoramaProjectFilter::setFilterTags(const QStringList& tags)
{
    filterTags = tags;
    invertedTags.removeIf([&](const QString& tag) { return !filterTags.contains(tag); });
    emitFilterChanged();
}

void ZqPanoramaProjectFilter::removeFilterTag(const QString& tag)
{
    if (!filterTags.contains(tag))
        return;
    filterTags.removeOne(tag);
    invertedTags.removeOne(tag);
    emitFilterChanged();
}

void ZqPanoramaProjectFilter::invertFilterTag(const QString& tag)
{
    if (!invertedTags.removeOne(tag))
        invertedTags.append(tag);
    emitFilterChanged();
}

void ZqPanoramaProjectFilter::clearFilter()
{
    filterTexts.clear();
    textScopes.clear();
    filterTags.clear();
    invertedTags.clear();
    invertedTexts.clear();
    filterDistance.clear();
    invertDistance = false;
    filteredCount = -1;
    emit filterChanged();
    emit filterCleared();
}

bool ZqPanoramaProjectFilter::filterProjectNode(QSharedPointer<ZqPanoramaNode> node) const
{
    if (!node)
        return false;
    if (!filterTags.isEmpty()) {
        const QStringList tags = node->userdataTags() + node->floorplanTags() + node->modelTags() + node->autoTags();
        for (const QString& tag : filterTags) {
            if (invertedTags.contains(tag) == tags.contains(tag))
                return false;
        }
    }

    const QStringList texts = userdataTexts(*node->userdata());
    for (const QString& text : filterTexts) {
        const bool found = textScopes.value(text, Userdata) != Userdata
                               ? node->imageFilename(true).contains(text, Qt::CaseInsensitive)
                               : anyContains(texts, text);
        if (found == invertedTexts.contains(text))
            return false;
    }
    if (!liveFilterText.isEmpty() && !anyContains(texts, liveFilterText))
        return false;

    if (!filterDistance.isEmpty() || !liveFilterDistance.isEmpty()) {
        const QSharedPointer<ZqPanoramaNode> current = project->currentNode();
        if (!current || current == node)
            return true;
        double d = node->gpsLocation().distance(current->gpsLocation());
        if (distanceUnits() != 0)
            d *= milesPerKilometre;
        if (!filterDistance.isEmpty() && (filterDistance.toDouble() >= d) == invertDistance)
            return false;
        if (!liveFilterDistance.isEmpty() && !(liveFilterDistance.toDouble() >= d))
            return false;
    }
    return true;
}

QList<QSharedPointer<ZqPanoramaNode>> ZqPanoramaProjectFilter::getFilteredNodes() const
{
    QList<QSharedPointer<ZqPanoramaNode>> result;
    for (const QSharedPointer<ZqPanoramaNode>& node : project->allNodes()) {
        if (filterProjectNode(node))
            result.append(node);
    }
    return result;
}

QSet<QSharedPointer<ZqPanoramaNode>> ZqPanoramaProjectFilter::getFilteredNodeSet() const
{
    const QList<QSharedPointer<ZqPanoramaNode>> nodes = getFilteredNodes();
    return QSet<QSharedPointer<ZqPanoramaNode>>(nodes.cbegin(), nodes.cend());
}

int ZqPanoramaProjectFilter::filteredNodesCount()
{
    if (filteredCount == -1)
        filteredCount = int(getFilteredNodeSet().size());
    return filteredCount;
}

bool ZqPanoramaProjectFilter::isEmpty() const
{
    return filterTexts.isEmpty() && filterTags.isEmpty() && filterDistance.isEmpty() && liveFilterText.isEmpty()
           && liveFilterDistance.isEmpty();
}
