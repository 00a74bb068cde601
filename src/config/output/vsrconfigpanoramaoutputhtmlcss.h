#pragma once

#include "config/output/vsrconfigpanoramaoutputplayer.h"
#include "config/output/vsrconfigpanoramaoutputflyintransition.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcssautorotate.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcssresizeitem.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcsswebvr.h"
#include "config/output/vsrconfigpanoramaoutputsoundstransition.h"

#include <QList>

// The output item of an HTML5 tour: player settings, viewer controls, skin
// script, auto-rotation, VR and transitions. Its JSON form is how every HTML5
// item is stored in the project file and in output-item templates.
class VsrConfigPanoramaOutputHtmlCss : public VsrConfigPanoramaOutputPlayer
{
    Q_OBJECT
    Q_PROPERTY(VsrConfigPanoramaOutputHtmlCssAutorotate* autorotate READ autorotate)
    Q_PROPERTY(VsrConfigPanoramaOutputHtmlCssWebVR* webvr READ webvr)
    Q_PROPERTY(VsrConfigPanoramaOutputSoundsTransition* soundsTransition READ soundsTransition)
    Q_PROPERTY(VsrConfigPanoramaOutputFlyInTransition* flyInTransition READ flyInTransition)
    Q_PROPERTY(bool dblclickFullscreen READ dblclickFullscreen WRITE setDblclickFullscreen)
    Q_PROPERTY(bool massSimulation READ massSimulation WRITE setMassSimulation)
    Q_PROPERTY(int sensitivity READ sensitivity WRITE setSensitivity)
    Q_PROPERTY(bool locked READ locked WRITE setLocked)
    Q_PROPERTY(bool lockedWheel READ lockedWheel WRITE setLockedWheel)
    Q_PROPERTY(bool invertWheel READ invertWheel WRITE setInvertWheel)
    Q_PROPERTY(bool invertControl READ invertControl WRITE setInvertControl)
    Q_PROPERTY(float speedWheel READ speedWheel WRITE setSpeedWheel)
    Q_PROPERTY(bool keyboardLocked READ keyboardLocked WRITE setKeyboardLocked)
    Q_PROPERTY(bool keyboardZoomLocked READ keyboardZoomLocked WRITE setKeyboardZoomLocked)
    Q_PROPERTY(bool rubberBand READ rubberBand WRITE setRubberBand)
    Q_PROPERTY(bool zoomCenterCursor READ zoomCenterCursor WRITE setZoomCenterCursor)
    Q_PROPERTY(QString skinOutFilename READ skinOutFilename WRITE setSkinOutFilename)
    Q_PROPERTY(QStringList assets READ assets WRITE setAssets)
    Q_PROPERTY(bool smoothHsMovement READ smoothHsMovement WRITE setSmoothHsMovement)
public:
    explicit VsrConfigPanoramaOutputHtmlCss(QDomNode node = QDomNode());
    ~VsrConfigPanoramaOutputHtmlCss() override;

    void deleteCfgChilds() override;
    void createCfgChilds() override;
    QJsonObject toJson() override;
    // Fills a freshly built item.
    void fromJson(QJsonObject json) override;
    QString type() override { return QStringLiteral("html5"); }

    VsrConfigPanoramaOutputHtmlCssAutorotate* autorotate() const { return autorotateNode; }
    VsrConfigPanoramaOutputHtmlCssWebVR* webvr() const { return webvrNode; }
    VsrConfigPanoramaOutputSoundsTransition* soundsTransition() const { return soundsTransitionNode; }
    VsrConfigPanoramaOutputFlyInTransition* flyInTransition() const { return flyInTransitionNode; }

    // Extra single-resolution image sets of older projects; XML only.
    const QList<VsrConfigPanoramaOutputHtmlCssResizeItem*>& resizeItems() const { return resizeList; }
    VsrConfigPanoramaOutputHtmlCssResizeItem* addNewResizeItem();
    void removeResizeItem(VsrConfigPanoramaOutputHtmlCssResizeItem* item);
    void clearResizeItems();
    void removeEmptyResizeItems();

    bool dblclickFullscreen() { return readValueInteger("dblclickfullscreen", 0) != 0; }
    void setDblclickFullscreen(bool value) { writeValueInteger("dblclickfullscreen", value ? 1 : 0); }
    bool massSimulation() { return readValueInteger("masssimulation", 1) != 0; }
    void setMassSimulation(bool value) { writeValueInteger("masssimulation", value ? 1 : 0); }
    int sensitivity() { return readValueInteger("sensitivity", 8); }
    void setSensitivity(int value) { writeValueInteger("sensitivity", value); }
    bool locked() { return readValueInteger("locked", 0) != 0; }
    void setLocked(bool value) { writeValueInteger("locked", value ? 1 : 0); }
    bool lockedWheel() { return readValueInteger("lockedwheel", 0) != 0; }
    void setLockedWheel(bool value) { writeValueInteger("lockedwheel", value ? 1 : 0); }
    bool invertWheel() { return readValueInteger("invertwheel", 0) != 0; }
    void setInvertWheel(bool value) { writeValueInteger("invertwheel", value ? 1 : 0); }
    bool invertControl() { return readValueInteger("invertcontrol", 1) != 0; }
    void setInvertControl(bool value) { writeValueInteger("invertcontrol", value ? 1 : 0); }
    float speedWheel() { return float(readValueFloat("speedwheel", 1.0)); }
    void setSpeedWheel(float value) { writeValueFloat("speedwheel", value); }
    bool keyboardLocked() { return readValueInteger("keyboardlocked", 0) != 0; }
    void setKeyboardLocked(bool value) { writeValueInteger("keyboardlocked", value ? 1 : 0); }
    bool keyboardZoomLocked() { return readValueInteger("keyboardzoomlocked", 0) != 0; }
    void setKeyboardZoomLocked(bool value) { writeValueInteger("keyboardzoomlocked", value ? 1 : 0); }
    bool rubberBand() { return readValueInteger("rubberband", 0) != 0; }
    void setRubberBand(bool value) { writeValueInteger("rubberband", value ? 1 : 0); }
    bool zoomCenterCursor() { return readValueInteger("zoomcentercursor", 1) != 0; }
    void setZoomCenterCursor(bool value) { writeValueInteger("zoomcentercursor", value ? 1 : 0); }
    QString skinOutFilename() { return readValueString("skinoutfilename", QStringLiteral("skin.js")); }
    void setSkinOutFilename(const QString& value) { writeValueString("skinoutfilename", value); }
    QStringList assets() { return readValueStringList("assets", QStringList()); }
    void setAssets(const QStringList& value) { writeValueStringList("assets", value); }
    bool smoothHsMovement() { return readValueInteger("smoothhsmovement", 0) != 0; }
    void setSmoothHsMovement(bool value) { writeValueInteger("smoothhsmovement", value ? 1 : 0); }

private:
    VsrConfigPanoramaOutputHtmlCssAutorotate* autorotateNode = nullptr;
    VsrConfigPanoramaOutputHtmlCssWebVR* webvrNode = nullptr;
    VsrConfigPanoramaOutputSoundsTransition* soundsTransitionNode = nullptr;
    VsrConfigPanoramaOutputFlyInTransition* flyInTransitionNode = nullptr;
    QList<VsrConfigPanoramaOutputHtmlCssResizeItem*> resizeList;
};
