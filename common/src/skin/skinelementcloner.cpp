#include "skinelementcloner.h"

#include "skin.h"
#include "skinkeywords.h"
#include "skinconfigfile/vsrconfigskinelement.h"

SkinElementCloner::SkinElementCloner(QSharedPointer<Skin> skin)
    : SkinElementContainer(skin)
{
}

QString SkinElementCloner::getTagFromTableRow(const QString& row)
{
    return row.section(QLatin1Char('|'), 0, 0);
}

QString SkinElementCloner::getTitleFromTableRow(const QString& row)
{
    if (!row.contains(QLatin1Char('|')))
        return row;
    return row.section(QLatin1Char('|'), 1, 1);
}

QString SkinElementCloner::getDescriptionFromTableRow(const QString& row)
{
    if (row.count(QLatin1Char('|')) < 2)
        return QString();
    return row.section(QLatin1Char('|'), 2);
}

void SkinElementCloner::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElementContainer::save(node, archive, counter);
    if (!own)
        return;
    SkinKeywords::setElementType(node, ElementTypeCloner);
    SkinKeywords::write(node, "clonerdirection", elementDirectionMap, clonerDirection);
    node->writeValueInteger("clonerinvert", clonerInvert);
    node->writeValueInteger("clonercenter", clonerCenter);
    node->writeValueInteger("clonerinvertorder", clonerInvertOrder);
    node->writeValueInteger("clonerautosize", clonerAutoSize);
    node->writeValueInteger("clonertransition", clonerTransition);
    node->writeValueFloat("clonertransitiontime", clonerTransitionTime);
    node->writeValueFloat("clonerrepeat", clonerRepeat);
    SkinKeywords::setUnit(node, "clonerrepeatunit", clonerRepeatUnit);
    SkinKeywords::write(node, "clonersource", elementClonerSourceMap, clonerSource);
    node->writeValueString("clonerfiltertags", filterTags.join(QLatin1Char('|')));
    node->writeValueString("clonerfilterhsskinid", clonerFilterHsSkinId);
    node->writeValueStringList("clonertitles", tableContent);
    node->writeValueInteger("expose", expose);
    node->writeValueString("exposedescription", exposeDescription);
    node->writeValueInteger("clonerexpose", expose);
    node->writeValueString("clonerexposedescription", exposeDescription);
    node->writeValueInteger("clonerinherittags", clonerInheritTags);
    node->writeValueInteger("clonerskipempty", clonerSkipEmpty);
    node->writeValueInteger("clonerscrolltoview", clonerScrollToView);
}

void SkinElementCloner::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    const QSharedPointer<Skin> s = skinSPtr();
    if (!s)
        return;
    SkinElementContainer::load(node, archive);
    clonerDirection = SkinKeywords::read(node, "clonerdirection", elementDirectionMap, QStringLiteral("horizontal"),
                                         ElementDirectionHorizontal);
    clonerInvert = node->readValueInteger("clonerinvert", 0) != 0;
    clonerCenter = node->readValueInteger("clonercenter", 0) != 0;
    clonerInvertOrder = node->readValueInteger("clonerinvertorder", 0) != 0;
    clonerAutoSize = node->readValueInteger("clonerautosize", 0) != 0;
    clonerTransition = node->readValueInteger("clonertransition", 0) != 0;
    clonerTransitionTime = node->readValueFloat("clonertransitiontime", 1);
    clonerRepeat = float(node->readValueFloat("clonerrepeat", 0));
    clonerRepeatUnit = SkinKeywords::read(node, "clonerrepeatunit", elementUnitMap, QStringLiteral("rows"), ElementUnitRows);
    clonerSource = SkinKeywords::read(node, "clonersource", elementClonerSourceMap, QStringLiteral("nodes"),
                                      ElementClonerSourceNodes);
    filterTags = node->readValueString("clonerfiltertags", QString()).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    clonerFilterHsSkinId = node->readValueString("clonerfilterhsskinid", QString());
    tableContent = node->readValueStringList("clonertitles", QStringList());
    if (s->version <= 5) {
        expose = node->readValueInteger("clonerexpose", 0) != 0;
        exposeDescription = node->readValueString("clonerexposedescription", QString());
    } else {
        expose = node->readValueInteger("expose", 0) != 0;
        exposeDescription = node->readValueString("exposedescription", QString());
    }
    clonerInheritTags = node->readValueInteger("clonerinherittags", 1) != 0;
    clonerSkipEmpty = node->readValueInteger("clonerskipempty", 1) != 0;
    clonerScrollToView = node->readValueInteger("clonerscrolltoview", 1) != 0;
    if (s->version <= 2)
        mask = true;
}
