#include "skin.h"

#include "skinelement.h"
#include "skinelementabstractrectangle.h"
#include "skinelementaction.h"
#include "skinelementcode.h"
#include "skinelementimage.h"
#include "skinelementlogicblock.h"
#include "skinelementlogicexpression.h"
#include "skinelementmap.h"
#include "skinelementmarker.h"
#include "skinelementvideo.h"
#include "skinexternalfile.h"
#include "skinexternalizedcolor.h"
#include "skinlocalfile.h"
#include "skinsound.h"
#include "skinvariable.h"
#include "skinconfigfile/vsrconfigskin.h"
#include "zipfile/zipfile.h"
#include "zqproject.h"
#include "zqsettings.h"
#include "zqsystemtools.h"

#include <QDebug>
#include <QDomDocument>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QQueue>

namespace {

// One record for each node, in document order; the extra arguments go to the record's load().
template <typename Record, typename Node, typename... Extra>
void appendLoaded(QList<Record*>& records, const QList<Node*>& nodes, Extra... extra)
{
    for (Node* node : nodes) {
        auto* record = new Record;
        record->load(node, extra...);
        records.append(record);
    }
}

const QString documentEntry = QStringLiteral("skin.xml");
const QString infoEntry = QStringLiteral("info.json");
const QString previewEntry = QStringLiteral("preview.png");

// The skin's own entries follow the element data in the archive: the last entry of
// such a name is the skin's, also in files whose element data took that name.
QByteArray ownEntryData(const ZipFile& zip, const QString& name)
{
    for (qsizetype i = zip.entries.size() - 1; i >= 0; --i) {
        if (zip.entries[i]->name == name)
            return zip.entries[i]->data;
    }
    return QByteArray();
}

QStringList entryNames(const QList<ZipFileEntry*>& entries)
{
    QStringList names;
    for (const ZipFileEntry* entry : entries)
        names.append(entry->name);
    return names;
}

} // namespace

Skin::Skin(QSharedPointer<ZqProject> project)
    : embeddedStylesheet(defaultStylesheet())
    , project_(project)
{
}

Skin::~Skin()
{
    rootElement.clear();
    deleteRecords();
}

QString Skin::defaultStylesheet()
{
    return VsrConfigSkin::defaultStylesheet();
}

void Skin::deleteRecords()
{
    qDeleteAll(sounds);
    sounds.clear();
    qDeleteAll(variables);
    variables.clear();
    qDeleteAll(externalFiles);
    externalFiles.clear();
    qDeleteAll(localFiles);
    localFiles.clear();
    qDeleteAll(externalizedColors);
    externalizedColors.clear();
}

void Skin::clear()
{
    const QSharedPointer<Skin> self = skinWPtr.toStrongRef();
    if (!self)
        return;
    grid = 1;
    windowWidth_ = 640;
    windowHeight_ = 480;
    title_.clear();
    preview.image = QImage();
    preview.formatName = QStringLiteral("png");
    preview.rawData.clear();
    skinNotes.clear();
    stackingOffset = 1.0;
    rootElement = SkinElement::create<SkinElement>(self);
    deleteRecords();
    unreadableEntries.clear();
    embeddedStylesheet = defaultStylesheet();
}

QString Skin::title() const
{
    if (!title_.isEmpty())
        return title_;
    return QFileInfo(fileName).baseName();
}

int Skin::count() const
{
    return rootElement ? rootElement->count() : 0;
}

QSharedPointer<SkinElement> Skin::getSkinElementSPtr(const SkinElement* element) const
{
    if (!rootElement)
        return {};
    QQueue<QSharedPointer<SkinElement>> queue;
    queue.enqueue(rootElement);
    while (!queue.isEmpty()) {
        const QSharedPointer<SkinElement> e = queue.dequeue();
        if (e.data() == element)
            return e;
        for (const QSharedPointer<SkinElement>& child : std::as_const(e->children))
            queue.enqueue(child);
    }
    return {};
}

QList<QSharedPointer<SkinElement>> Skin::findAllSkinElements(SkinElementType type) const
{
    QList<QSharedPointer<SkinElement>> result;
    if (!rootElement)
        return result;
    QList<QSharedPointer<SkinElement>> stack{rootElement};
    while (!stack.isEmpty()) {
        const QSharedPointer<SkinElement> e = stack.takeLast();
        if (e != rootElement && (int(type) == 1 || e->elementType() == type))
            result.append(e);
        for (const QSharedPointer<SkinElement>& child : std::as_const(e->children))
            stack.append(child);
    }
    return result;
}

SkinVariable* Skin::findVariable(const QString& name) const
{
    for (SkinVariable* v : variables) {
        if (v->name == name)
            return v;
    }
    return nullptr;
}

QString generateUid(QString text)
{
    text.replace(QLatin1Char(' '), QLatin1Char('_'));
    QString result;
    for (const QChar c : std::as_const(text)) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || c == QLatin1Char('_'))
            result.append(c);
    }
    if (result.isEmpty())
        return QStringLiteral("_");
    if (result.at(0).isDigit())
        result.prepend(QLatin1Char('_'));
    while (result.contains(QLatin1String("__")))
        result.replace(QLatin1String("__"), QLatin1String("_"));
    return result;
}

void Skin::assignUid()
{
    if (!rootElement)
        return;
    QSet<QString> used;
    QList<QSharedPointer<SkinElement>> stack{rootElement};
    while (!stack.isEmpty()) {
        const QSharedPointer<SkinElement> e = stack.takeLast();
        if (e != rootElement) {
            const QString base = generateUid(e->id.toLower());
            QString candidate = base;
            for (int n = 0; used.contains(candidate); ++n)
                candidate = base + QString::number(n);
            used.insert(candidate);
            e->uid = candidate;
        }
        for (const QSharedPointer<SkinElement>& child : std::as_const(e->children))
            stack.append(child);
    }
}

static QDir defaultFolder(const QString& settingKey, const QString& folderName)
{
    const QString configured = settings.value(QStringLiteral("general/%1").arg(settingKey), QString()).toString();
    if (!configured.isEmpty())
        return QDir(configured);
    QDir dir = getAppDataDirectory();
    for (const QString& name : {QStringLiteral("LarkwoodSoftware"), folderName}) {
        if (!dir.cd(name)) {
            dir.mkpath(name);
            dir.cd(name);
        }
    }
    return dir;
}

QDir Skin::defaultSkinDirectory(bool vr)
{
    return vr ? defaultFolder(QStringLiteral("skin/vrdir"), QStringLiteral("VrSkins"))
              : defaultFolder(QStringLiteral("skin/dir"), QStringLiteral("Skins"));
}

QDir Skin::defaultSkinComponentsDirectory()
{
    return defaultFolder(QStringLiteral("skin/componentsdir"), QStringLiteral("SkinComponents"));
}

void Skin::clone(Skin* source)
{
    if (!source)
        return;
    ZipFile zip;
    const QByteArray xml = source->xmlString(&zip);
    preview = source->preview;
    loadXml(xml, &zip);
}

// ---- archive and document ----

QByteArray Skin::xmlString(ZipFile* zip)
{
    assignUid();
    QDomDocument doc;
    QDomElement skinElement = doc.createElement(QStringLiteral("skin"));
    doc.appendChild(skinElement);
    VsrConfigSkin cfg(skinElement);
    cfg.writeValueInteger("grid", grid);
    cfg.writeValueInteger("width", windowWidth_);
    cfg.writeValueInteger("height", windowHeight_);
    cfg.writeValueInteger("marginleft", marginLeft);
    cfg.writeValueInteger("marginright", marginRight);
    cfg.writeValueInteger("margintop", marginTop);
    cfg.writeValueInteger("marginbottom", marginBottom);
    cfg.writeValueString("marginunits", QStringLiteral("%1|%2|%3|%4")
                                            .arg(marginLeftUnit, marginTopUnit, marginRightUnit, marginBottomUnit));
    cfg.writeValueString("language", language);
    cfg.writeValueString("embeddedstylesheet", embeddedStylesheet);
    cfg.writeValueString("skinnotes", skinNotes);
    cfg.writeValueFloat("stackingoffset", stackingOffset);
    cfg.writeValueInteger("version", 6);
    int counter = -1;
    if (rootElement)
        rootElement->save(cfg.elements, zip, &counter);
    int soundCounter = 0;
    for (SkinSound* sound : std::as_const(sounds)) {
        sound->save(cfg.addNewSound(), zip, &soundCounter);
        ++soundCounter;
    }
    for (SkinVariable* variable : std::as_const(variables))
        variable->save(cfg.addNewVariable());
    for (SkinExternalFile* file : std::as_const(externalFiles))
        file->save(cfg.addNewExternalFile());
    for (SkinLocalFile* file : std::as_const(localFiles))
        file->save(cfg.addNewLocalFile(), zip);
    QStringList ids;
    if (rootElement)
        rootElement->gatherIDs(&ids);
    for (SkinExternalizedColor* color : std::as_const(externalizedColors)) {
        bool inUse = false;
        for (const SkinExternalizedColor::SubColor& sub : std::as_const(color->subColors)) {
            if (sub.second.first == 0)
                continue;
            for (const QString& elementId : sub.second.second) {
                if (ids.contains(elementId))
                    inUse = true;
            }
        }
        if (inUse)
            color->save(cfg.addNewExternalizedColor());
    }
    return QByteArray("<?xml version='1.0' encoding='utf-8'?>\n") + doc.toString(2).toUtf8();
}

int Skin::save(const QString& path, bool remember)
{
    warningString.clear();
    ZipFile zip;
    const QByteArray xml = xmlString(&zip);
    zip.addFile(xml, documentEntry);
    if (!title_.isEmpty()) {
        QJsonObject info;
        info.insert(QStringLiteral("title"), title_);
        zip.addFile(QJsonDocument(info).toJson(QJsonDocument::Compact), infoEntry);
    }
    if (!preview.image.isNull())
        zip.addFile(preview.binData(), previewEntry);
    // Entries that could not be read stay in the file as they were stored, unless the
    // skin holds new data under their names now.
    QList<ZipFileEntry> carried;
    QStringList carriedNames;
    for (const ZipFileEntry& entry : std::as_const(unreadableEntries)) {
        if (zip.addDamagedEntry(entry)) {
            carried.append(entry);
            carriedNames.append(entry.name);
        }
    }
    const int result = zip.save(path);
    if (result != 0)
        return result;
    if (remember) {
        fileName = path;
        unreadableEntries = carried;
    }
    if (!carriedNames.isEmpty()) {
        warningString = QObject::tr("These parts of the skin could not be read when it was opened and were saved "
                                    "unchanged, still damaged: %1")
                            .arg(carriedNames.join(QStringLiteral(", ")));
        if (showErrors)
            QMessageBox::warning(nullptr, QObject::tr("Saving Skin"), warningString);
    }
    return 0;
}

QString Skin::assetEntryName(const QString& name)
{
    // No name made of an element's uid holds a '-', so the new name is free.
    for (const QString& own : {documentEntry, infoEntry, previewEntry}) {
        if (name.compare(own, Qt::CaseInsensitive) == 0)
            return QStringLiteral("element-") + name;
    }
    return name;
}

QString Skin::titleFromZip(ZipFile& zip)
{
    const QJsonDocument doc = QJsonDocument::fromJson(ownEntryData(zip, infoEntry));
    if (!doc.isObject())
        return QString();
    const QJsonValue value = doc.object().value(QStringLiteral("title"));
    return value.isString() ? value.toString() : QString();
}

int Skin::load(const QString& path, bool withErrors)
{
    warningString.clear();
    ZipFile zip;
    const int archiveResult = zip.load(path);
    showErrors = withErrors;
    const int result = loadXml(ownEntryData(zip, documentEntry), &zip);
    // Name the real cause when the archive itself could not be read or holds no document.
    if (result != 0) {
        if (archiveResult != 0)
            errorString = QObject::tr("The skin file %1 cannot be read.").arg(path);
        else if (entryNames(zip.damagedEntries).contains(documentEntry))
            errorString = QObject::tr("The skin file %1 is damaged: its skin document cannot be read.").arg(path);
        else if (zip.findFile(documentEntry) < 0)
            errorString = QObject::tr("The file %1 is not a skin archive: it holds no skin document.").arg(path);
        return result;
    }
    fileName = path;
    title_ = titleFromZip(zip);
    preview.setRawImage(ownEntryData(zip, previewEntry), previewEntry);
    unreadableEntries.clear();
    for (const ZipFileEntry* entry : std::as_const(zip.damagedEntries))
        unreadableEntries.append(*entry);
    if (!unreadableEntries.isEmpty()) {
        warningString = QObject::tr("The skin file %1 is damaged. These parts of it could not be read: %2\n"
                                    "Saving the skin keeps them as they are.")
                            .arg(path, entryNames(zip.damagedEntries).join(QStringLiteral(", ")));
        if (showErrors)
            QMessageBox::warning(nullptr, QObject::tr("Loading Skin"), warningString);
    }
    return 0;
}

int Skin::loadXml(const QByteArray& xml, ZipFile* zip)
{
    errorString.clear();
    QString text = QString::fromUtf8(xml);
    text.remove(QChar(0));
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    if (!doc.setContent(text, &message, &line, &column)) {
        errorString = QObject::tr("Skin error: %1\nLine %2, Column %3").arg(message).arg(line).arg(column);
        if (showErrors)
            QMessageBox::critical(nullptr, QObject::tr("Loading Skin"), errorString);
        return -2;
    }
    QDomElement root = doc.documentElement();
    if (root.isNull()) {
        errorString = QObject::tr("Skin error: the document has no root element");
        return -2;
    }
    const QSharedPointer<Skin> self = skinWPtr.toStrongRef();
    VsrConfigSkin cfg(root);
    grid = cfg.readValueInteger("grid", 1);
    windowWidth_ = cfg.readValueInteger("width", 640);
    windowHeight_ = cfg.readValueInteger("height", 480);
    marginLeft = cfg.readValueInteger("marginleft", 0);
    marginRight = cfg.readValueInteger("marginright", 0);
    marginTop = cfg.readValueInteger("margintop", 0);
    marginBottom = cfg.readValueInteger("marginbottom", 0);
    const QStringList units = cfg.readValueString("marginunits", QStringLiteral("px|px|px|px")).split(QLatin1Char('|'));
    if (units.size() == 4) {
        marginLeftUnit = units.at(0);
        marginTopUnit = units.at(1);
        marginRightUnit = units.at(2);
        marginBottomUnit = units.at(3);
    }
    language = cfg.readValueString("language", QString());
    embeddedStylesheet = cfg.readValueString("embeddedstylesheet", defaultStylesheet());
    skinNotes = cfg.readValueString("skinnotes", QString());
    stackingOffset = cfg.readValueFloat("stackingoffset", 1.0);
    version = cfg.readValueInteger("version", 0);

    rootElement = SkinElement::create<SkinElement>(self);
    rootElement->load(cfg.elements, zip);
    // Records replaced by a load are ours alone; nothing else keeps them.
    deleteRecords();
    for (VsrConfigSkinSound* node : std::as_const(cfg.sounds)) {
        auto* sound = new SkinSound(self);
        sound->load(node, zip);
        sounds.append(sound);
    }
    appendLoaded(variables, cfg.variables);
    appendLoaded(externalFiles, cfg.externalFiles);
    appendLoaded(localFiles, cfg.localFiles, zip);
    appendLoaded(externalizedColors, cfg.externalizedColors);
    assignUid();
    if (version <= 2) {
        for (const QSharedPointer<SkinElement>& e : elementsBreadthFirst())
            convertToV6Positioning(e, true);
    }
    if (version <= 5) {
        for (const QSharedPointer<SkinElement>& e : elementsBreadthFirst())
            convertLegacyImageFormat(e);
    }
    return 0;
}

QList<QSharedPointer<SkinElement>> Skin::elementsBreadthFirst() const
{
    QList<QSharedPointer<SkinElement>> result;
    if (!rootElement)
        return result;
    QQueue<QSharedPointer<SkinElement>> queue;
    for (const QSharedPointer<SkinElement>& child : std::as_const(rootElement->children))
        queue.enqueue(child);
    while (!queue.isEmpty()) {
        const QSharedPointer<SkinElement> e = queue.dequeue();
        result.append(e);
        for (const QSharedPointer<SkinElement>& child : std::as_const(e->children))
            queue.enqueue(child);
    }
    return result;
}

// ---- legacy conversions ----

static QString shortestNumber(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

void Skin::convertToV6Positioning(QSharedPointer<SkinElement> element, bool convertPosition)
{
    if (!element)
        return;
    if (convertPosition) {
        element->rxToDx(float(element->m_dx));
        element->ryToDy(float(element->m_dy));
    }
    auto* rectangle = qobject_cast<SkinElementAbstractRectangle*>(element.data());
    if (rectangle) {
        if (rectangle->wUnit == ElementUnitPixels && rectangle->w() - rectangle->borderWidthLeft() > 5)
            rectangle->width = rectangle->w() - rectangle->borderWidthLeft();
        if (rectangle->hUnit == ElementUnitPixels && rectangle->h() - rectangle->borderWidthTop() > 5)
            rectangle->height = rectangle->h() - rectangle->borderWidthTop();
    }
    const QSharedPointer<SkinElement> parent = element->parent();
    for (const QSharedPointer<SkinElementLogicBlock>& block : std::as_const(element->logicBlocks)) {
        for (const QSharedPointer<SkinElementLogicExpression>& expression : std::as_const(block->expressions)) {
            const QStringList parts = expression->newValue.split(QLatin1Char('/'));
            if (parts.size() < 2)
                continue;
            if (int(block->logicProperty) == 0) {
                double x = parts.at(0).toDouble();
                double y = parts.at(1).toDouble();
                const double pw = parent ? parent->w() : windowWidth_;
                const double ph = parent ? parent->h() : windowHeight_;
                if (element->xUnit() == ElementUnitPercent)
                    x = x * (pw / 100.0);
                if (element->yUnit() == ElementUnitPercent)
                    y = y * (ph / 100.0);
                const double a = element->ax();
                switch (element->anchor % 3) {
                case 1: x = x - a + double(element->w()) * 0.5; break;
                case 2: x = -(x - a + double(element->w())); break;
                default: x = x - a;
                }
                const double b = element->ay();
                switch (element->anchor / 3) {
                case 1: y = y - b + double(element->h()) * 0.5; break;
                case 2: y = -(y - b + double(element->h())); break;
                default: y = y - b;
                }
                if (element->xUnit() == ElementUnitPercent)
                    x = x / pw * 100.0;
                if (element->yUnit() == ElementUnitPercent)
                    y = y / ph * 100.0;
                expression->newValue = shortestNumber(x) + QLatin1Char('/') + shortestNumber(y);
            } else if (int(block->logicProperty) == 1 && rectangle && rectangle->borderWidth() > 0) {
                const int w = parts.at(0).toInt();
                const int h = parts.at(1).toInt();
                expression->newValue = QStringLiteral("%1/%2").arg(w - rectangle->borderWidth())
                                           .arg(h - rectangle->borderWidth());
            }
        }
    }
}

void Skin::convertLegacyImageFormat(QSharedPointer<SkinElement> element)
{
    auto* image = element ? qobject_cast<SkinElementImage*>(element.data()) : nullptr;
    if (!image || (image->imageFormat != 2 && image->imageFormat != 3))
        return;
    if (image->elementType() == ElementTypeNodeimage) {
        image->imageFormat = 3;
        return;
    }
    if (version != 5)
        return;
    if (image->imageFormat == 3)
        image->imageFormat = 2;
    else
        image->imageFormat = image->images.value(0) && !image->images.value(0)->rawData.isEmpty() ? 2 : 3;
}

// ---- analyses ----

void Skin::checkExternalVideoApis(bool& youTube, bool& vimeo, QSharedPointer<SkinElement> element)
{
    if (!rootElement)
        return;
    QStringList youTubeIds;
    QStringList vimeoIds;
    QStringList mediaTargets;
    static const QSet<int> mediaTypes{46, 47, 48, 49, 51, 53, 54, 55, 56, 57, 58, 63};
    QQueue<QSharedPointer<SkinElement>> queue;
    queue.enqueue(rootElement);
    while (!queue.isEmpty()) {
        const QSharedPointer<SkinElement> e = queue.dequeue();
        const bool ignored = e->ignoreOnOutput();
        if (e != rootElement && !ignored) {
            auto* video = qobject_cast<SkinElementVideo*>(e.data());
            if (video && (video->videoType == ElementVideoTypeYouTube || video->videoType == ElementVideoTypeVimeo)
                && (!element || element == e)) {
                const bool isYouTube = video->videoType == ElementVideoTypeYouTube;
                for (const QSharedPointer<SkinElementAction>& action : std::as_const(e->actions)) {
                    const int source = int(action->actionSource);
                    if (source == 17 || source == 18 || source == 21)
                        (isYouTube ? youTube : vimeo) = true;
                }
                (isYouTube ? youTubeIds : vimeoIds).append(e->id);
            }
            for (const QSharedPointer<SkinElementAction>& action : std::as_const(e->actions)) {
                if (mediaTypes.contains(int(action->actionType)))
                    mediaTargets.append(action->actionTarget);
            }
        }
        for (const QSharedPointer<SkinElement>& child : std::as_const(e->children)) {
            if (ignored)
                qDebug() << "Skipping children of element marked as ignore on output: " << e->id;
            else
                queue.enqueue(child);
        }
    }
    for (const QString& target : std::as_const(mediaTargets)) {
        if (youTubeIds.contains(target))
            youTube = true;
        else if (vimeoIds.contains(target))
            vimeo = true;
        if (target == QLatin1String("_main") || target == QLatin1String("_all")) {
            if (!youTubeIds.isEmpty())
                youTube = true;
            if (!vimeoIds.isEmpty())
                vimeo = true;
        }
    }
}

QSet<QSharedPointer<SkinElement>> Skin::findCloneParentElements()
{
    QSet<QSharedPointer<SkinElement>> result;
    if (!rootElement)
        return result;
    QQueue<QSharedPointer<SkinElement>> queue;
    queue.enqueue(rootElement);
    while (!queue.isEmpty()) {
        const QSharedPointer<SkinElement> e = queue.dequeue();
        QStringList ids;
        if (auto* marker = qobject_cast<SkinElementMarker*>(e.data()))
            ids = {marker->normalCloneId, marker->activeCloneId};
        else if (auto* map = qobject_cast<SkinElementMap*>(e.data()))
            ids = {map->mapMarkerCloneId};
        for (const QString& cloneId : std::as_const(ids)) {
            if (QSharedPointer<SkinElement> found = e->findTargetElement(cloneId, false))
                result.insert(found);
        }
        for (const QSharedPointer<SkinElement>& child : std::as_const(e->children))
            queue.enqueue(child);
    }
    return result;
}

void Skin::markCloneParentElements()
{
    if (!rootElement)
        return;
    QQueue<QSharedPointer<SkinElement>> queue;
    queue.enqueue(rootElement);
    while (!queue.isEmpty()) {
        const QSharedPointer<SkinElement> e = queue.dequeue();
        e->cloneParent = false;
        for (const QSharedPointer<SkinElement>& child : std::as_const(e->children))
            queue.enqueue(child);
    }
    for (const QSharedPointer<SkinElement>& e : findCloneParentElements())
        e->cloneParent = true;
}

void Skin::checkElementsKeyText()
{
    useKeyText = true;
    if (!rootElement)
        return;
    QQueue<QSharedPointer<SkinElement>> queue;
    queue.enqueue(rootElement);
    while (!queue.isEmpty()) {
        const QSharedPointer<SkinElement> e = queue.dequeue();
        if (e->keyCode != -1 && e->keyText.isEmpty()) {
            useKeyText = false;
            return;
        }
        for (const QSharedPointer<SkinElement>& child : std::as_const(e->children))
            queue.enqueue(child);
    }
}

QString Skin::cssFromCodeElements() const
{
    QString css;
    for (const QSharedPointer<SkinElement>& e : findAllSkinElements(ElementTypeCode)) {
        auto* code = qobject_cast<SkinElementCode*>(e.data());
        if (!code || code->ignoreOnOutput())
            continue;
        if (code->codeType == ElementCodeTypeCss)
            css += SkinElementCode::removeStartComment(code->code);
        else if (code->code.startsWith(QLatin1String("/*!")))
            css += SkinElementCode::cssStylesText(code->code);
    }
    css.replace(QLatin1Char('\''), QLatin1Char('"'));
    return css.simplified();
}
