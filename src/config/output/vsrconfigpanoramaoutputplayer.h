#pragma once

#include "config/output/vsrconfigpanoramaoutputitem.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutputhotspotstyle.h"
#include "config/output/vsrconfigpanoramaoutputhotspottext.h"
#include "config/output/vsrconfigpanoramaoutputleveltile.h"
#include "config/output/vsrconfigpanoramaoutputmenulink.h"
#include "config/output/vsrconfigpanoramaoutputtransition.h"

#include <QColor>
#include <QList>

// What the tour player needs of a web output: images and tiles, skins, window,
// context menu, hotspots and the node transition. Only ever the base of the
// HTML5 item.
class VsrConfigPanoramaOutputPlayer : public VsrConfigPanoramaOutputItem
{
    Q_OBJECT
    Q_PROPERTY(VsrConfigPanoramaOutputHotspotText* hotspotText READ hotspotText)
    Q_PROPERTY(VsrConfigPanoramaOutputHotspotStyle* hotspotStyle READ hotspotStyle)
    Q_PROPERTY(VsrConfigPanoramaOutputTransition* transition READ transition)
    Q_PROPERTY(int tileSize READ tileSize WRITE setTileSize)
    Q_PROPERTY(int subtiles READ subtiles WRITE setSubtiles)
    Q_PROPERTY(int windowWidth READ windowWidth WRITE setWindowWidth)
    Q_PROPERTY(int windowHeight READ windowHeight WRITE setWindowHeight)
    Q_PROPERTY(bool exportHotspots READ exportHotspots WRITE setExportHotspots)
    Q_PROPERTY(int preview READ preview WRITE setPreview)
    Q_PROPERTY(int previewResolution READ previewResolution WRITE setPreviewResolution)
    Q_PROPERTY(int previewQuality READ previewQuality WRITE setPreviewQuality)
    Q_PROPERTY(QColor previewTrackColor READ previewTrackColor WRITE setPreviewTrackColor)
    Q_PROPERTY(QString skinFile READ skinFile WRITE setSkinFile)
    Q_PROPERTY(QString vrSkinFile READ vrSkinFile WRITE setVrSkinFile)
    Q_PROPERTY(QVariantMap skinConfiguration READ skinConfiguration WRITE setSkinConfiguration)
    Q_PROPERTY(QVariantMap skinTablesConfiguration READ skinTablesConfiguration WRITE setSkinTablesConfiguration)
    Q_PROPERTY(QVariantMap skinMediaConfiguration READ skinMediaConfiguration WRITE setSkinMediaConfiguration)
    Q_PROPERTY(QVariantMap skinColorsConfiguration READ skinColorsConfiguration WRITE setSkinColorsConfiguration)
    Q_PROPERTY(QVariantMap vrSkinConfiguration READ vrSkinConfiguration WRITE setVrSkinConfiguration)
    Q_PROPERTY(QVariantMap vrSkinTablesConfiguration READ vrSkinTablesConfiguration WRITE setVrSkinTablesConfiguration)
    Q_PROPERTY(QVariantMap vrSkinMediaConfiguration READ vrSkinMediaConfiguration WRITE setVrSkinMediaConfiguration)
    Q_PROPERTY(QVariantMap vrSkinColorsConfiguration READ vrSkinColorsConfiguration WRITE setVrSkinColorsConfiguration)
    Q_PROPERTY(QString cubeFileName READ cubeFileName WRITE setCubeFileName)
    Q_PROPERTY(QString cubeFaceNaming READ cubeFaceNaming WRITE setCubeFaceNaming)
    Q_PROPERTY(QString skinImagePath READ skinImagePath WRITE setSkinImagePath)
    Q_PROPERTY(bool skinSvgToPng READ skinSvgToPng WRITE setSkinSvgToPng)
    Q_PROPERTY(bool skinExportXml READ skinExportXml WRITE setSkinExportXml)
    Q_PROPERTY(int skinMaxInlineSize READ skinMaxInlineSize WRITE setSkinMaxInlineSize)
    Q_PROPERTY(int fovModeOld READ fovModeOld WRITE setFovModeOld)
    Q_PROPERTY(bool hideAboutBox READ hideAboutBox WRITE setHideAboutBox)
    Q_PROPERTY(bool fullscreenContext READ fullscreenContext WRITE setFullscreenContext)
    Q_PROPERTY(bool vrContext READ vrContext WRITE setVrContext)
    Q_PROPERTY(bool projectionsContext READ projectionsContext WRITE setProjectionsContext)
    Q_PROPERTY(QString customMenuText READ customMenuText WRITE setCustomMenuText)
    Q_PROPERTY(QString customMenuLink READ customMenuLink WRITE setCustomMenuLink)
    Q_PROPERTY(bool scaleToFit READ scaleToFit WRITE setScaleToFit)
    Q_PROPERTY(QString hotspotImagePath READ hotspotImagePath WRITE setHotspotImagePath)
    Q_PROPERTY(bool no3dDistortion READ no3dDistortion WRITE setNo3dDistortion)
    Q_PROPERTY(int levelTileEnabled READ levelTileEnabled WRITE setLevelTileEnabled)
    Q_PROPERTY(int levelTileFormat READ levelTileFormat WRITE setLevelTileFormat)
    Q_PROPERTY(QString levelTileFilename READ levelTileFilename WRITE setLevelTileFilename)
    Q_PROPERTY(bool levelTileOverlap READ levelTileOverlap WRITE setLevelTileOverlap)
    Q_PROPERTY(double levelSwitchBias READ levelSwitchBias WRITE setLevelSwitchBias)
    Q_PROPERTY(double levelSwitchBiasHidpi READ levelSwitchBiasHidpi WRITE setLevelSwitchBiasHidpi)
    Q_PROPERTY(int levelTileSize READ levelTileSize WRITE setLevelTileSize)
    Q_PROPERTY(int outputTileSize READ outputTileSize WRITE setOutputTileSize)
    Q_PROPERTY(int levelTileGenerateFiles READ levelTileGenerateFiles WRITE setLevelTileGenerateFiles)
    Q_PROPERTY(int levelNumLoaded READ levelNumLoaded WRITE setLevelNumLoaded)
    Q_PROPERTY(int levelNumEmbeded READ levelNumEmbeded WRITE setLevelNumEmbeded)
    Q_PROPERTY(int levelNumDecoded READ levelNumDecoded WRITE setLevelNumDecoded)
public:
    explicit VsrConfigPanoramaOutputPlayer(QDomNode node = QDomNode());
    ~VsrConfigPanoramaOutputPlayer() override;

    void deleteCfgChilds() override;
    void createCfgChilds() override;

    VsrConfigPanoramaOutputHotspotText* hotspotText() const { return hotspotTextNode; }
    VsrConfigPanoramaOutputHotspotStyle* hotspotStyle() const { return hotspotStyleNode; }
    VsrConfigPanoramaOutputTransition* transition() const { return transitionNode; }

    // Lists in the order of the elements and of the JSON arrays; removed nodes
    // stay alive, owned by the player.
    const QList<VsrConfigPanoramaOutputLevelTile*>& tileLevels() const { return tileLevelList; }
    VsrConfigPanoramaOutputLevelTile* addNewLevelTile();
    void removeTileLevel(VsrConfigPanoramaOutputLevelTile* level);
    void clearTileLevels();
    // Widest first; only the list is reordered, not the elements.
    void sortTileLevels();
    void removeEmptyTileLevels();

    const QList<VsrConfigPanoramaOutputMenuLink*>& menuLinks() const { return menuLinkList; }
    VsrConfigPanoramaOutputMenuLink* addNewMenuLink();
    void removeMenuLink(VsrConfigPanoramaOutputMenuLink* link);
    // A position past the end appends.
    void insertMenuLink(int position, const QString& text, const QString& url);
    void clearMenuLinks();

    // The tile size without the overlap pixels.
    int calcOutputTileSize();

    int tileSize() { return readValueInteger("tilesize", 0); }
    void setTileSize(int value) { writeValueInteger("tilesize", value); }
    int subtiles() { return readValueInteger("subtiles", 1); }
    void setSubtiles(int value) { writeValueInteger("subtiles", value); }
    int windowWidth() { return readValueInteger("windowwidth", 640); }
    void setWindowWidth(int value) { writeValueInteger("windowwidth", value); }
    int windowHeight() { return readValueInteger("windowheight", 480); }
    void setWindowHeight(int value) { writeValueInteger("windowheight", value); }
    bool exportHotspots() { return readValueInteger("exporthotspots", 1) != 0; }
    void setExportHotspots(bool value) { writeValueInteger("exporthotspots", value ? 1 : 0); }
    // 0 none, 1 grayscale, 2 color, 3 sepia, 4 blur; missing reads as color.
    int preview();
    void setPreview(int value);
    int previewResolution() { return readValueInteger("previewresolution", 4); }
    void setPreviewResolution(int value) { writeValueInteger("previewresolution", value); }
    int previewQuality() { return readValueInteger("previewquality", 25); }
    void setPreviewQuality(int value) { writeValueInteger("previewquality", value); }
    QColor previewTrackColor() { return readValueColor("previewcolor", QColor(128, 128, 128)); }
    void setPreviewTrackColor(const QColor& value) { writeValueColor("previewcolor", value); }
    QString skinFile() { return readValueString("skinfile", QString()); }
    void setSkinFile(const QString& value) { writeValueString("skinfile", value); }
    QString vrSkinFile() { return readValueString("vrskinfile", QString()); }
    void setVrSkinFile(const QString& value) { writeValueString("vrskinfile", value); }
    QVariantMap skinConfiguration() { return readValueMap("skinconfiguration"); }
    void setSkinConfiguration(const QVariantMap& value) { writeValueMap("skinconfiguration", value); }
    QVariantMap skinTablesConfiguration() { return readValueMap("skintablesconfiguration"); }
    void setSkinTablesConfiguration(const QVariantMap& value) { writeValueMap("skintablesconfiguration", value); }
    QVariantMap skinMediaConfiguration() { return readValueMap("skinmediaconfiguration"); }
    void setSkinMediaConfiguration(const QVariantMap& value) { writeValueMap("skinmediaconfiguration", value); }
    QVariantMap skinColorsConfiguration() { return readValueMap("skincolorsconfiguration"); }
    void setSkinColorsConfiguration(const QVariantMap& value) { writeValueMap("skincolorsconfiguration", value); }
    QVariantMap vrSkinConfiguration() { return readValueMap("vrskinconfiguration"); }
    void setVrSkinConfiguration(const QVariantMap& value) { writeValueMap("vrskinconfiguration", value); }
    QVariantMap vrSkinTablesConfiguration() { return readValueMap("vrskintablesconfiguration"); }
    void setVrSkinTablesConfiguration(const QVariantMap& value) { writeValueMap("vrskintablesconfiguration", value); }
    QVariantMap vrSkinMediaConfiguration() { return readValueMap("vrskinmediaconfiguration"); }
    void setVrSkinMediaConfiguration(const QVariantMap& value) { writeValueMap("vrskinmediaconfiguration", value); }
    QVariantMap vrSkinColorsConfiguration() { return readValueMap("vrskincolorsconfiguration"); }
    void setVrSkinColorsConfiguration(const QVariantMap& value) { writeValueMap("vrskincolorsconfiguration", value); }
    QString cubeFileName() { return readValueString("cubefilename", QStringLiteral("images/$n_o.jpg")); }
    void setCubeFileName(const QString& value) { writeValueString("cubefilename", value); }
    QString cubeFaceNaming() { return readValueString("cubefacenaming", QStringLiteral("_5")); }
    void setCubeFaceNaming(const QString& value) { writeValueString("cubefacenaming", value); }
    QString skinImagePath() { return readValueString("skinimagepath", QStringLiteral("images")); }
    void setSkinImagePath(const QString& value) { writeValueString("skinimagepath", value); }
    bool skinSvgToPng() { return readValueInteger("skinSvgToPng", 0) != 0; }
    void setSkinSvgToPng(bool value) { writeValueInteger("skinSvgToPng", value ? 1 : 0); }
    bool skinExportXml() { return readValueInteger("skinExportXml", 0) != 0; }
    void setSkinExportXml(bool value) { writeValueInteger("skinExportXml", value ? 1 : 0); }
    int skinMaxInlineSize() { return readValueInteger("skinMaxInlineSize", 10000); }
    void setSkinMaxInlineSize(int value) { writeValueInteger("skinMaxInlineSize", value); }
    FovMode fovModeOld() { return vsrValue(fovModeMap, readValueByteArray("fovmode", "vertical"), FovModeVertical); }
    void setFovModeOld(int value) { writeValueByteArray("fovmode", vsrKeyword(fovModeMap, FovMode(value))); }
    bool hideAboutBox() { return readValueInteger("hideaboutbox", 0) != 0; }
    void setHideAboutBox(bool value) { writeValueInteger("hideaboutbox", value ? 1 : 0); }
    bool fullscreenContext() { return readValueInteger("fullscreencontext", 1) != 0; }
    void setFullscreenContext(bool value) { writeValueInteger("fullscreencontext", value ? 1 : 0); }
    bool vrContext() { return readValueInteger("vrcontext", 1) != 0; }
    void setVrContext(bool value) { writeValueInteger("vrcontext", value ? 1 : 0); }
    bool projectionsContext() { return readValueInteger("projectionscontext", 0) != 0; }
    void setProjectionsContext(bool value) { writeValueInteger("projectionscontext", value ? 1 : 0); }
    QString customMenuText() { return readValueString("custommenutext", QString()); }
    void setCustomMenuText(const QString& value) { writeValueString("custommenutext", value); }
    QString customMenuLink() { return readValueString("custommenulink", QString()); }
    void setCustomMenuLink(const QString& value) { writeValueString("custommenulink", value); }
    bool scaleToFit() { return readValueInteger("scaletofit", 1) != 0; }
    void setScaleToFit(bool value) { writeValueInteger("scaletofit", value ? 1 : 0); }
    QString hotspotImagePath() { return readValueString("hotspotimagepath", QStringLiteral("images")); }
    void setHotspotImagePath(const QString& value) { writeValueString("hotspotimagepath", value); }
    bool no3dDistortion() { return readValueInteger("nodistortion", 0) != 0; }
    void setNo3dDistortion(bool value) { writeValueInteger("nodistortion", value ? 1 : 0); }
    bool levelTileEnabled() { return readValueInteger("leveltileenabled", 1) != 0; }
    void setLevelTileEnabled(bool value) { writeValueInteger("leveltileenabled", value ? 1 : 0); }
    int levelTileFormat() { return readValueInteger("leveltileformat", 0); }
    void setLevelTileFormat(int value) { writeValueInteger("leveltileformat", value); }
    QString levelTileFilename() { return readValueString("leveltilefilename", QStringLiteral("tiles/$y/cf_%c/l_%l/c_%x/tile_%y.jpg")); }
    void setLevelTileFilename(const QString& value) { writeValueString("leveltilefilename", value); }
    bool levelTileOverlap() { return readValueInteger("leveltileoverlap", 1) != 0; }
    void setLevelTileOverlap(bool value) { writeValueInteger("leveltileoverlap", value ? 1 : 0); }
    double levelSwitchBias() { return readValueFloat("levelswitchbias", 0.4); }
    void setLevelSwitchBias(double value) { writeValueFloat("levelswitchbias", value); }
    double levelSwitchBiasHidpi() { return readValueFloat("levelswitchbiashidpi", 1.0); }
    void setLevelSwitchBiasHidpi(double value) { writeValueFloat("levelswitchbiashidpi", value); }
    int levelTileSize() { return readValueInteger("leveltilesize", 510); }
    void setLevelTileSize(int value) { writeValueInteger("leveltilesize", value); }
    int outputTileSize() { return readValueInteger("outputtilesize", 1024); }
    void setOutputTileSize(int value) { writeValueInteger("outputtilesize", value); }
    bool levelTileGenerateFiles() { return readValueInteger("leveltilegeneratefiles", 1) != 0; }
    void setLevelTileGenerateFiles(bool value) { writeValueInteger("leveltilegeneratefiles", value ? 1 : 0); }
    int levelNumLoaded() { return readValueInteger("levelnumloaded", 1); }
    void setLevelNumLoaded(int value) { writeValueInteger("levelnumloaded", value); }
    int levelNumEmbeded() { return readValueInteger("levelnumembeded", 0); }
    void setLevelNumEmbeded(int value) { writeValueInteger("levelnumembeded", value); }
    int levelNumDecoded() { return readValueInteger("levelnumdecoded", 1); }
    void setLevelNumDecoded(int value) { writeValueInteger("levelnumdecoded", value); }

protected:
    // Made by the HTML5 item, which also fills the lists from its JSON form.
    VsrConfigPanoramaOutputHotspotText* hotspotTextNode = nullptr;
    VsrConfigPanoramaOutputHotspotStyle* hotspotStyleNode = nullptr;
    QList<VsrConfigPanoramaOutputMenuLink*> menuLinkList;
    QList<VsrConfigPanoramaOutputLevelTile*> tileLevelList;

private:
    VsrConfigPanoramaOutputTransition* transitionNode = nullptr;
};

// Orders tile levels widest first.
bool panoramaOutputLevelTileGreaterThan(VsrConfigPanoramaOutputLevelTile* a, VsrConfigPanoramaOutputLevelTile* b);
