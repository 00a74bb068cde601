// Project-wide tag lists.
#include "vsrpanoramaproject.h"

#include "panoramanode/zqpanoramanode.h"
#include "config/vsrconfigpanorama.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/keywords/vsrplaceholders.h"
#include "datamodel/zqprojectsettings.h"

QStringList VsrPanoramaProject::userdataTags()
{
    QStringList tags;
    for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList)) {
        for (const QString& tag : node->userdataTags()) {
            if (!tag.isEmpty() && !tags.contains(tag))
                tags.append(tag);
        }
    }
    return tags;
}

QStringList VsrPanoramaProject::autoTags() const
{
    const QStringList muted = mutedTags();
    QStringList tags;
    for (auto it = autoTagName.cbegin(); it != autoTagName.cend(); ++it) {
        if (!muted.contains(it.key()))
            tags.append(it.key());
    }
    return tags;
}

QStringList VsrPanoramaProject::mutedTags() const
{
    return masterNode_ ? settings_->mutedTags() : QStringList();
}

QVariantMap VsrPanoramaProject::exportAutoTags() const
{
    return masterNode_ ? settings_->exportAutoTags() : QVariantMap();
}

QStringList VsrPanoramaProject::userdataPlusExportAutoTags()
{
    QStringList tags = userdataTags();
    const QVariantMap exported = exportAutoTags();
    for (const QVariant& name : exported)
        tags.append(name.toString());
    return tags;
}

void VsrPanoramaProject::muteTag(const QString& tag, bool mute)
{
    const QSharedPointer<ZqProjectTagData> data = settings_->getTagData(tag);
    if (data->muted == mute)
        return;
    data->muted = mute;
    emit mutedTagsChanged();
}

QStringList VsrPanoramaProject::floorplanTags() const
{
    QStringList tags;
    VsrConfigPanoramaFloorplans* list = floorplans();
    if (!masterNode_ || !list)
        return tags;
    for (VsrConfigPanoramaFloorplanItem* item : list->floorplans()) {
        if (item->type() != FloorplanItemFile)
            continue;
        for (const QString& tag : item->floorplanTags().split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            if (!tags.contains(tag))
                tags.append(tag);
        }
    }
    return tags;
}
