#pragma once

// Shared handling of the child node objects of the skin configuration nodes.
// A child node is a QObject child of its owner: it lives until the owner is
// destroyed, also after it was taken out of the owner's lists, so pointers that
// callers still hold stay valid that long.

#include "zqconfignode.h"

#include <QDomElement>
#include <QList>

template<class T>
T* adoptChildNode(ZqConfigNode* owner, T* child)
{
    child->setParent(owner);
    return child;
}

// A new empty child element with the tag, appended last, and its node object.
template<class T>
T* appendChildNode(ZqConfigNode* owner, const QString& tag)
{
    QDomNode parent = owner->domNode();
    const QDomElement element = parent.ownerDocument().createElement(tag);
    T* child = adoptChildNode(owner, new T(element));
    parent.appendChild(element);
    return child;
}

template<class T>
T* appendChildNode(ZqConfigNode* owner, QList<T*>& list, const QString& tag)
{
    QDomNode parent = owner->domNode();
    const QDomElement element = parent.ownerDocument().createElement(tag);
    T* child = adoptChildNode(owner, new T(element));
    list.append(child);
    parent.appendChild(element);
    return child;
}

// Takes the child's element out of the owner's element when it is a child of it.
inline void detachChildElement(ZqConfigNode* owner, ZqConfigNode* child)
{
    QDomNode element = child->domNode();
    if (!element.isNull() && element.parentNode() == owner->domNode())
        owner->domNode().removeChild(element);
}

template<class T>
void takeChildNode(ZqConfigNode* owner, QList<T*>& list, T* child)
{
    if (!child)
        return;
    detachChildElement(owner, child);
    list.removeOne(child);
}

template<class T>
void takeAllChildNodes(ZqConfigNode* owner, QList<T*>& list)
{
    while (!list.isEmpty())
        takeChildNode(owner, list, list.first());
}

template<class T>
void deleteChildNodes(QList<T*>& list)
{
    qDeleteAll(list);
    list.clear();
}
