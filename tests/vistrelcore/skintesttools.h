#pragma once

#include "skin/skin.h"
#include "skin/skinelement.h"

#include <QBuffer>
#include <QImage>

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

// A plain picture of one colour, encoded in the given format.
inline QByteArray encodedPicture(int w, int h, const QColor& color, const char* format)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}
