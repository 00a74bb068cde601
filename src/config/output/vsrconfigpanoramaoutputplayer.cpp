#include "config/output/vsrconfigpanoramaoutputplayer.h"

#include "config/vsrconfighelpers.h"

#include <algorithm>

namespace {

const QString levelTileTag = QStringLiteral("leveltile");
const QString menuLinkTag = QStringLiteral("menulink");

// Preview modes have no table; their keywords are fixed here.
const char* const previewKeywords[] = {"none", "grayscale", "color", "sepia", "blur"};

} // namespace

bool panoramaOutputLevelTileGreaterThan(VsrConfigPanoramaOutputLevelTile* a, VsrConfigPanoramaOutputLevelTile* b)
{
    return a->width() > b->width();
}

VsrConfigPanoramaOutputPlayer::VsrConfigPanoramaOutputPlayer(QDomNode node) : VsrConfigPanoramaOutputItem(node)
{
    transitionNode = VsrConfig::makeChildNode<VsrConfigPanoramaOutputTransition>(this, "transition");
    VsrConfig::readChildNodes(this, menuLinkTag, menuLinkList);
    // The single link of older projects moves behind the list.
    const QString legacyText = customMenuText();
    if (!legacyText.isEmpty()) {
        VsrConfigPanoramaOutputMenuLink* link = addNewMenuLink();
        link->setText(legacyText);
        link->setUrl(customMenuLink());
        setCustomMenuText(QString());
        setCustomMenuLink(QString());
    }
    VsrConfigPanoramaOutputPlayer::createCfgChilds();
}

VsrConfigPanoramaOutputPlayer::~VsrConfigPanoramaOutputPlayer()
{
    VsrConfigPanoramaOutputPlayer::deleteCfgChilds();
    delete transitionNode;
    qDeleteAll(menuLinkList);
    delete hotspotTextNode;
    delete hotspotStyleNode;
}

void VsrConfigPanoramaOutputPlayer::deleteCfgChilds()
{
    qDeleteAll(tileLevelList);
    tileLevelList.clear();
}

void VsrConfigPanoramaOutputPlayer::createCfgChilds()
{
    VsrConfig::readChildNodes(this, levelTileTag, tileLevelList);
}

int VsrConfigPanoramaOutputPlayer::preview()
{
    const QByteArray text = readValueByteArray("preview", QByteArray());
    if (text.isEmpty())
        return 2;
    for (int i = 0; i < 5; ++i) {
        if (text == previewKeywords[i])
            return i;
    }
    return 0;
}

void VsrConfigPanoramaOutputPlayer::setPreview(int value)
{
    if (value >= 0 && value < 5)
        writeValueByteArray("preview", previewKeywords[value]);
}

VsrConfigPanoramaOutputLevelTile* VsrConfigPanoramaOutputPlayer::addNewLevelTile()
{
    return VsrConfig::appendNewChild(this, levelTileTag, tileLevelList, this);
}

void VsrConfigPanoramaOutputPlayer::removeTileLevel(VsrConfigPanoramaOutputLevelTile* level)
{
    VsrConfig::removeChild(this, tileLevelList, level, this);
}

void VsrConfigPanoramaOutputPlayer::clearTileLevels()
{
    while (!tileLevelList.isEmpty())
        VsrConfig::deleteChild(this, tileLevelList, tileLevelList.first());
}

void VsrConfigPanoramaOutputPlayer::sortTileLevels()
{
    std::sort(tileLevelList.begin(), tileLevelList.end(), panoramaOutputLevelTileGreaterThan);
}

void VsrConfigPanoramaOutputPlayer::removeEmptyTileLevels()
{
    for (qsizetype i = tileLevelList.size() - 1; i >= 0; --i) {
        if (tileLevelList.at(i)->width() == 0)
            removeTileLevel(tileLevelList.at(i));
    }
}

VsrConfigPanoramaOutputMenuLink* VsrConfigPanoramaOutputPlayer::addNewMenuLink()
{
    return VsrConfig::appendNewChild(this, menuLinkTag, menuLinkList, this);
}

void VsrConfigPanoramaOutputPlayer::removeMenuLink(VsrConfigPanoramaOutputMenuLink* link)
{
    VsrConfig::removeChild(this, menuLinkList, link, this);
}

void VsrConfigPanoramaOutputPlayer::insertMenuLink(int position, const QString& text, const QString& url)
{
    // Past the end (or into an empty list) the link is appended.
    if (position < 0 || position > menuLinkList.size() || menuLinkList.isEmpty()) {
        VsrConfigPanoramaOutputMenuLink* link = addNewMenuLink();
        link->setText(text);
        link->setUrl(url);
        return;
    }
    QDomElement e = VsrConfig::createElement(this, menuLinkTag);
    auto* link = new VsrConfigPanoramaOutputMenuLink(e);
    link->setParent(this);
    link->setText(text);
    link->setUrl(url);
    if (!e.isNull()) {
        const bool atEnd = position == menuLinkList.size();
        const QDomNode neighbour = menuLinkList.at(atEnd ? position - 1 : position)->domNode();
        if (neighbour.parentNode() != node)
            node.appendChild(e);
        else if (atEnd)
            node.insertAfter(e, neighbour);
        else
            node.insertBefore(e, neighbour);
    }
    menuLinkList.insert(position, link);
}

void VsrConfigPanoramaOutputPlayer::clearMenuLinks()
{
    while (!menuLinkList.isEmpty())
        VsrConfig::deleteChild(this, menuLinkList, menuLinkList.first());
}

int VsrConfigPanoramaOutputPlayer::calcOutputTileSize()
{
    const int size = outputTileSize();
    return levelTileOverlap() ? size - 2 : size;
}
