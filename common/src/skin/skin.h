#pragma once

#include "skinconfigfile/skinconfigmaps.h"
#include "zipfile/zipfile.h"
#include "zqskinimage.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

class SkinElement;
class SkinExternalFile;
class SkinExternalizedColor;
class SkinLocalFile;
class SkinSound;
class SkinVariable;
class ZqProject;

// The skin document: canvas settings, the element tree under one root element
// and the skin-level records, read from and written to a skin archive (.zqsk).
// Its owner wraps it in a shared pointer and stores the weak form in skinWPtr
// before clearing or loading it.
class Skin
{
public:
    explicit Skin(QSharedPointer<ZqProject> project);
    virtual ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    // 0 written; 1 cannot be opened for writing; 2 written incompletely. The
    // previous file stays untouched unless the new one was written completely, and
    // fileName changes (when remembered) only then. Entries the load found damaged
    // are written back as they were stored (warningString lists them).
    virtual int save(const QString& fileName, bool remember);
    // 0 read; -2 not a readable skin (errorString says why), the skin left as it was.
    // Damaged entries of a readable skin are listed in warningString.
    virtual int load(const QString& fileName, bool showErrors);
    virtual void clone(Skin* source);

    QByteArray xmlString(ZipFile* zip);
    int loadXml(const QByteArray& xml, ZipFile* zip);
    static QString titleFromZip(ZipFile& zip);
    // The name an element's data entry takes: never one of the skin's own entries.
    static QString assetEntryName(const QString& name);

    void clear();
    void setWindowSize(int width, int height)
    {
        windowWidth_ = width;
        windowHeight_ = height;
    }
    void setWindowWidth(int width) { windowWidth_ = width; }
    void setWindowHeight(int height) { windowHeight_ = height; }
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    QString title() const;
    void setTitle(const QString& text) { title_ = text; }
    QSharedPointer<ZqProject> project() const { return project_.toStrongRef(); }

    int count() const;
    QSharedPointer<SkinElement> getSkinElementSPtr(const SkinElement* element) const;
    QList<QSharedPointer<SkinElement>> findAllSkinElements(SkinElementType type) const;
    SkinVariable* findVariable(const QString& name) const;
    void assignUid();

    static QDir defaultSkinDirectory(bool vr);
    static QDir defaultSkinComponentsDirectory();
    static QString defaultStylesheet();

    // Conversions of documents written by older versions.
    void convertToV6Positioning(QSharedPointer<SkinElement> element, bool convertPosition);
    void convertLegacyImageFormat(QSharedPointer<SkinElement> element);

    // Analyses for the output generators.
    void checkExternalVideoApis(bool& youTube, bool& vimeo, QSharedPointer<SkinElement> element);
    QSet<QSharedPointer<SkinElement>> findCloneParentElements();
    void markCloneParentElements();
    void checkElementsKeyText();
    QString cssFromCodeElements() const;

    int windowWidth_ = 0;
    int windowHeight_ = 0;
    int marginLeft = 0;
    QString marginLeftUnit = QStringLiteral("px");
    int marginTop = 0;
    QString marginTopUnit = QStringLiteral("px");
    int marginRight = 0;
    QString marginRightUnit = QStringLiteral("px");
    int marginBottom = 0;
    QString marginBottomUnit = QStringLiteral("px");
    QString title_;
    QString language;
    QString embeddedStylesheet;
    QString skinNotes;
    double stackingOffset = 1.0;
    ZqSkinImage preview;
    QWeakPointer<Skin> skinWPtr;
    QWeakPointer<ZqProject> project_;
    QString fileName;
    int grid = 0;
    int version = 6;
    bool showErrors = false;
    bool removedOnLoad = false;
    bool useKeyText = true;
    // Why the last load failed; empty after a successful one.
    QString errorString;
    // What the last load or save has to tell the user although it succeeded.
    QString warningString;
    // Entries of the skin's file that failed their check when it was read, kept as stored.
    QList<ZipFileEntry> unreadableEntries;
    QSharedPointer<SkinElement> rootElement;
    QList<SkinSound*> sounds;
    QList<SkinVariable*> variables;
    QList<SkinExternalFile*> externalFiles;
    QList<SkinLocalFile*> localFiles;
    QList<SkinExternalizedColor*> externalizedColors;

    // Every element but the root, level by level, children in their order.
    QList<QSharedPointer<SkinElement>> elementsBreadthFirst() const;

private:
    void deleteRecords();
};

// A script-safe identifier made of a text.
QString generateUid(QString text);
