#include "skinelementmarker.h"

#include "skin.h"
#include "skinkeywords.h"
#include "skinconfigfile/vsrconfigskinelement.h"

SkinElementMarker::SkinElementMarker(QSharedPointer<Skin> skin)
    : SkinElement(skin)
{
}

QRect SkinElementMarker::outlineRect(bool skipClones)
{
    const QSharedPointer<Skin> s = skinSPtr();
    if (!s)
        return QRect();
    const int left = int(x());
    const int top = int(y());
    QRect result(QPoint(left, top), QPoint(left - 1, top - 1));
    if (skipClones || !s->rootElement)
        return result;
    for (const QString& cloneId : {normalCloneId, activeCloneId}) {
        const QSharedPointer<SkinElement> source = s->rootElement->findElement(cloneId, false);
        if (!source)
            continue;
        const QRect o = source->outlineRect(true);
        result = result.united(QRect(QPoint(left, top), QPoint(left - o.left() + o.right(), top - o.top() + o.bottom())));
    }
    return result;
}

QRect SkinElementMarker::selectRect(bool flag)
{
    const int left = int(x() - 5.0f);
    const int top = int(y() - 5.0f);
    return QRect(left, top, 25, 25).united(outlineRect(flag)).adjusted(-2, -2, 2, 2);
}

void SkinElementMarker::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElement::save(node, archive, counter);
    if (!own)
        return;
    SkinKeywords::setElementType(node, ElementTypeMark);
    node->writeValueString("normalcloneid", normalCloneId);
    node->writeValueString("activecloneid", activeCloneId);
    node->writeValueString("nodeid", nodeId);
}

void SkinElementMarker::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    SkinElement::load(node, archive);
    normalCloneId = node->readValueString("normalcloneid", QString());
    activeCloneId = node->readValueString("activecloneid", QString());
    nodeId = node->readValueString("nodeid", QString());
}
