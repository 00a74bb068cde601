#pragma once
// Shared plumbing of the configuration node classes: how a node finds, makes and
// drops the node objects of its child elements. Every list of child nodes works
// the same way, so the rules live here once.

#include "zqconfignode.h"
#include "zqvector3d.h"

#include <QDomElement>
#include <QList>

// The type name under which vector values appear in property declarations.
using ZqVector3dD = ZqVector3d<double>;

namespace VsrConfig {

// A new element in the document of `owner`; null when the owner is detached,
// so that the node built over it is detached as well.
inline QDomElement createElement(const ZqConfigNode* owner, const QString& tag)
{
    const QDomNode n = owner->domNode();
    QDomDocument doc = n.isDocument() ? n.toDocument() : n.ownerDocument();
    return doc.isNull() ? QDomElement() : doc.createElement(tag);
}

// A node of class T over `element`, a child object of the owner named `name`.
template<class T>
T* makeNamedChild(ZqConfigNode* owner, const QDomNode& element, const QString& name)
{
    T* child = new T(element);
    child->setParent(owner);
    child->setObjectName(name);
    return child;
}

// Builds a node of class T over the first child element `tag` of the owner,
// appending the element when missing; the node becomes a child object of the
// owner named after the element.
template<class T>
T* makeChildNode(ZqConfigNode* owner, const char* tag)
{
    return makeNamedChild<T>(owner, owner->findAddNode(QByteArray(tag)), QString::fromLatin1(tag));
}

// One node of class T per direct child element named exactly `tag`, in
// document order; the nodes get no parent, the list owns them.
template<class T>
void readChildNodes(const ZqConfigNode* owner, const QString& tag, QList<T*>& list)
{
    for (QDomElement e = owner->domNode().firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag))
        list.append(new T(e));
}

// Creates an element `tag` and a node of class T over it, a child object of
// `parent`; the node goes last into the list and its element last into the
// owner's element.
template<class T>
T* appendNewChild(ZqConfigNode* owner, const QString& tag, QList<T*>& list, QObject* parent)
{
    QDomElement e = createElement(owner, tag);
    T* child = new T(e);
    child->setParent(parent);
    list.append(child);
    if (!e.isNull()) {
        QDomNode ownerNode = owner->domNode();
        ownerNode.appendChild(e);
    }
    return child;
}

// Takes the child's element out of the owner's element when it is a child there.
inline void removeElement(ZqConfigNode* owner, const ZqConfigNode* child)
{
    QDomNode element = child->domNode();
    QDomNode ownerNode = owner->domNode();
    if (!element.isNull() && !ownerNode.isNull() && element.parentNode() == ownerNode)
        ownerNode.removeChild(element);
}

// Removes the child's element and its first list entry without destroying the
// node: a node that has no parent yet is handed to `keeper`, which frees it.
template<class T>
void removeChild(ZqConfigNode* owner, QList<T*>& list, T* child, QObject* keeper)
{
    if (!child)
        return;
    removeElement(owner, child);
    if (list.removeOne(child) && !child->parent())
        child->setParent(keeper);
}

// Removes the child's element and list entry and destroys the node.
template<class T>
void deleteChild(ZqConfigNode* owner, QList<T*>& list, T* child)
{
    if (!child)
        return;
    removeElement(owner, child);
    list.removeOne(child);
    delete child;
}

} // namespace VsrConfig
