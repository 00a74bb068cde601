#include "config/vsrconfigpanoramauserdata.h"

#include "config/vsrconfighelpers.h"
#include "zqstringtools.h"

VsrConfigPanoramaUserdata::VsrConfigPanoramaUserdata(QDomNode node) : ZqConfigNode(node)
{
    customPropsNode = VsrConfig::makeChildNode<ZqConfigCustomPropsValues>(this, "customprops");
    VsrConfig::readChildNodes(this, QStringLiteral("floorplancoordinates"), coordinatesList);
    readTagList(tags());
    cachedTitle = readValueString("title", QString());
}

VsrConfigPanoramaUserdata::~VsrConfigPanoramaUserdata()
{
    // The elements stay: they belong to the document, which may still be saved.
    delete customPropsNode;
    qDeleteAll(coordinatesList);
}

void VsrConfigPanoramaUserdata::setTitle(const QString& value)
{
    cachedTitle = value;
    writeValueString("title", value);
}

void VsrConfigPanoramaUserdata::setTags(const QString& value)
{
    readTagList(value);
    writeTagList();
}

VsrConfigPanoramaFloorplanCoordinates* VsrConfigPanoramaUserdata::pAddNewFloorplanCoordinates()
{
    return VsrConfig::appendNewChild(this, QStringLiteral("floorplancoordinates"), coordinatesList, this);
}

void VsrConfigPanoramaUserdata::pRemoveAllFloorplanCoordinates()
{
    while (!coordinatesList.isEmpty())
        VsrConfig::deleteChild(this, coordinatesList, coordinatesList.first());
}

void VsrConfigPanoramaUserdata::readTagList(const QString& text)
{
    tags_.clear();
    const QStringList parts = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (!tags_.contains(part))
            tags_.append(part);
    }
}

void VsrConfigPanoramaUserdata::writeTagList()
{
    writeValueString("tags", tags_.join(QLatin1Char('|')));
}

void VsrConfigPanoramaUserdata::addTag(const QString& tag)
{
    QString clean = tag;
    sanitizeText(clean);
    if (clean.isEmpty() || tags_.contains(clean))
        return;
    tags_.append(clean);
    writeTagList();
}

void VsrConfigPanoramaUserdata::removeTag(const QString& tag)
{
    if (tags_.removeOne(tag))
        writeTagList();
}

void VsrConfigPanoramaUserdata::clear()
{
    setAuthor(QString());
    setCopyright(QString());
    setComment(QString());
    setDateTime(QString());
    setTitle(QString());
    setSource(QString());
    setDescription(QString());
    setInformation(QString());
    setLatitude(QString());
    setLongitude(QString());
    setTags(QString());
    setCaptureDateTime(QDateTime());
    setCustomNodeId(QString());
}
