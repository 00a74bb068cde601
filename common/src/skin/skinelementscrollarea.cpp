#include "skinelementscrollarea.h"

#include "skin.h"
#include "skinkeywords.h"
#include "skinconfigfile/vsrconfigskinelement.h"

#include <QQueue>

SkinElementScrollarea::SkinElementScrollarea(QSharedPointer<Skin> skin)
    : SkinElementAbstractRectangle(skin)
{
}

QList<SkinElement*> SkinElementScrollarea::measuredDescendants() const
{
    QList<SkinElement*> result;
    for (const QSharedPointer<SkinElement>& child : children) {
        QQueue<SkinElement*> queue;
        queue.enqueue(child.data());
        while (!queue.isEmpty()) {
            SkinElement* e = queue.dequeue();
            result.append(e);
            if (e->elementType() == ElementTypeScrollarea)
                continue;
            for (const QSharedPointer<SkinElement>& grandChild : std::as_const(e->children))
                queue.enqueue(grandChild.data());
        }
    }
    return result;
}

float SkinElementScrollarea::getAutoMaxX() const
{
    switch (innerWidthUnit) {
    case ElementUnitPercent:
        return innerWidth * w() / 100.0f;
    case ElementUnitRawcss:
        return w();
    case ElementUnitAuto: {
        float m = 0;
        for (SkinElement* e : measuredDescendants())
            m = qMax(m, e->x() + e->w() + float(e->borderWidthHorCombined()) - x() - 1.0f);
        return m;
    }
    default:
        return innerWidth;
    }
}

float SkinElementScrollarea::getAutoMaxY() const
{
    switch (innerHeightUnit) {
    case ElementUnitPercent:
        return innerHeight * h() / 100.0f;
    case ElementUnitRawcss:
        return h();
    case ElementUnitAuto: {
        float m = 0;
        for (SkinElement* e : measuredDescendants())
            m = qMax(m, e->y() + e->h() + float(e->borderWidthVertCombined()) - y() - 1.0f);
        return m;
    }
    default:
        return innerHeight;
    }
}

float SkinElementScrollarea::getAutoMinX() const
{
    if (innerWidthUnit != ElementUnitAuto)
        return 0;
    float m = 100000;
    for (SkinElement* e : measuredDescendants())
        m = qMin(m, e->x() - x());
    return m;
}

float SkinElementScrollarea::getAutoMinY() const
{
    if (innerHeightUnit != ElementUnitAuto)
        return 0;
    float m = 100000;
    for (SkinElement* e : measuredDescendants())
        m = qMin(m, e->y() - y());
    return m;
}

void SkinElementScrollarea::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElementAbstractRectangle::save(node, archive, counter);
    if (!own)
        return;
    SkinKeywords::setElementType(node, ElementTypeScrollarea);
    SkinKeywords::setUnit(node, "innerwidthunit", innerWidthUnit);
    SkinKeywords::setUnit(node, "innerheightunit", innerHeightUnit);
    node->writeValueFloat("innerwidthv7", innerWidth);
    node->writeValueFloat("innerheightv7", innerHeight);
    node->writeValueString("innerwidthcss", innerWidthCss);
    node->writeValueString("innerheightcss", innerHeightCss);
    node->writeValueInteger("alignment", alignment);
    SkinKeywords::write(node, "horscrollbar", elementScrollbarMap, horScrollbar);
    SkinKeywords::write(node, "vertscrollbar", elementScrollbarMap, vertScrollbar);
    node->writeValueColor("scrollbarforeground", scrollbarForeground);
    node->writeValueColor("scrollbarbackground", scrollbarBackground);
    node->writeValueColor("scrollbarscorner", scrollbarsCorner);
    node->writeValueInteger("scrollbarswidth", scrollbarsWidth);
}

void SkinElementScrollarea::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    const QSharedPointer<Skin> s = skinSPtr();
    if (!s)
        return;
    SkinElementAbstractRectangle::load(node, archive);
    innerWidthUnit = SkinKeywords::read(node, "innerwidthunit", elementUnitMap, QStringLiteral("auto"), ElementUnitAuto);
    innerHeightUnit = SkinKeywords::read(node, "innerheightunit", elementUnitMap, QStringLiteral("auto"),
                                         ElementUnitPixels);
    innerWidth = float(node->readValueFloat("innerwidthv7", 0));
    innerHeight = float(node->readValueFloat("innerheightv7", 0));
    innerWidthCss = node->readValueString("innerwidthcss", QString());
    innerHeightCss = node->readValueString("innerheightcss", QString());
    if (s->version <= 3) {
        innerWidth = float(node->readValueInteger("innerwidth", 0));
        innerHeight = float(node->readValueInteger("innerheight", 0));
        const SkinElementUnit unit = node->readValueInteger("innersizeauto", 1) != 0 ? ElementUnitAuto : ElementUnitPixels;
        innerWidthUnit = unit;
        innerHeightUnit = unit;
    }
    alignment = node->readValueInteger("alignment", 0);
    horScrollbar = SkinKeywords::read(node, "horscrollbar", elementScrollbarMap, QStringLiteral("auto"), ElementScrollbarNo);
    vertScrollbar = SkinKeywords::read(node, "vertscrollbar", elementScrollbarMap, QStringLiteral("auto"),
                                       ElementScrollbarNo);
    scrollbarForeground = node->readValueColor("scrollbarforeground", QColor(Qt::lightGray));
    scrollbarBackground = node->readValueColor("scrollbarbackground", QColor(Qt::darkGray));
    scrollbarsCorner = node->readValueColor("scrollbarscorner", QColor(Qt::white));
    scrollbarsWidth = node->readValueInteger("scrollbarswidth", 15);
}
