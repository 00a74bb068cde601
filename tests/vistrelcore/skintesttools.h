#pragma once

#include "skin/skin.h"
#include "skin/skinelement.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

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

// The folder the script tests ask the generator's test program to write its scripts into
// (VISTREL_SKIN_SCRIPTS); the calling test function is skipped when there is none.
#define VISTREL_WEB_SCRIPT_FOLDER(folder)                                  \
    const QString folder = qEnvironmentVariable("VISTREL_SKIN_SCRIPTS"); \
    if (folder.isEmpty())                                                  \
        QSKIP("only run for the script tests");                            \
    QVERIFY(QDir().mkpath(folder))

// Writes one generated script as <name>.js into the folder.
inline bool writeWebScript(const QString& folder, const QString& name, const QString& code)
{
    QFile file(QDir(folder).filePath(name + QStringLiteral(".js")));
    return file.open(QIODevice::WriteOnly) && file.write(code.toUtf8()) >= 0;
}
