#pragma once

#include "skin/skin.h"
#include "skin/skinelement.h"

// A skin as its owner makes it: shared, with its self reference, then cleared.
inline QSharedPointer<Skin> newSkin()
{
    QSharedPointer<Skin> skin(new Skin(QSharedPointer<ZqProject>()));
    skin->skinWPtr = skin;
    skin->clear();
    return skin;
}

template<class T>
inline QSharedPointer<T> addTo(const QSharedPointer<SkinElement>& parent, const QString& id)
{
    QSharedPointer<T> e = SkinElement::create<T>(parent->skinSPtr());
    e->id = id;
    parent->addElement(e);
    return e;
}
