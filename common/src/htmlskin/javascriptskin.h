#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWeakPointer>

class JavaScriptSkinBase;
class Skin;
class SkinElement;
class SkinVariable;
class VsrPanoramaProject;
class ZqProgress;

// One node picture that the output renders for the skin's node image elements.
struct SkinNodeImageRequest
{
    int thumbnailType = 6;
    int projection = 0;
    double pan = 0;
    double tilt = 0;
    double fov = 70;
    double roll = 0;
    QSize size;
    QDateTime timestamp;
    QString fileName;  // relative to the output folder
    QString path;      // the output folder joined with the file name
    int quality = 90;
    int imageFormat = 0;  // 0 PNG, 1 JPEG, any other WebP
};

// The generator of one skin script: builds the code scopes and element generators of
// a skin, assembles the script file and collects the images written beside it.
class JavaScriptSkin
{
public:
    JavaScriptSkin(QSharedPointer<Skin> skin, QString imageFolder, bool preview);
    JavaScriptSkin(const JavaScriptSkin&) = delete;
    JavaScriptSkin& operator=(const JavaScriptSkin&) = delete;

    virtual QStringList getCode();
    virtual ~JavaScriptSkin();
    virtual void createSkinElements();
    virtual bool generateImages(QSharedPointer<ZqProgress> progress);
    virtual void saveFiles(QStringList* writtenFiles);

    void createSkinElement(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element);
    QList<JavaScriptSkinBase*> getBaseList() const;
    JavaScriptSkinBase* findBase(QSharedPointer<SkinElement> element) const;
    void addImage(const QString& name, const QByteArray& data);
    void addSvgImage(const QString& name, QByteArray data, QSize size);
    void findDuplicateNodeImages();

    // Pieces of the script file.
    void initSkinVars();
    void registerVariableEvents();
    void registerVariableEvent(SkinVariable* variable);
    // The hotspot factory of the web templates, or with vr that of their three.js forms.
    QStringList getHotspotCode(bool vr);
    static QStringList getCodeMarker();
    QStringList getCodeKeyEvents();
    static QStringList getCodeUpdateSize();
    static QStringList getCodeFindElement();
    static QStringList getCodeLanguageChanged();
    QStringList getCommonPlayerFunctions();
    void setClonerTablesFromConfiguration();
    void setMediaFromConfiguration();

    QSharedPointer<Skin> skinSPtr() const { return skin.toStrongRef(); }
    void setProject(QSharedPointer<VsrPanoramaProject> value) { project = value; }

    // Event keys of the code maps.
    static const QString onInitEv, onLateInitEv, onTimerEv;
    static const QString onViewerInitEv, onLoadedEv, onBeforeNodeChangeEv, onChangeNodeIdEv, onLoadedLevelsEv,
        onReloadLevelsEv, onEnterFullscreenEv, onExitFullscreenEv, onUpdateSizeEv, onPlayerStateChangedEv,
        onPositionChangedEv, onImagesReadyEv, onTilesRequestedEv, onTilesReadyEv, onVisitedNodesChangedEv,
        onViewModeChangedEv, onProjectionChangedEv, onPolyModeChangedEv, onAutoRotateChangedEv, onGyroAvailableEv,
        onGyroChangedEv, onHasTouchEv, onVrChangedEv, onVrEnterEv, onVrExitEv, onClonerChangedEv, onPlayerClickEv,
        onPlayerDoubleClickEv, onPlayerDownEv, onPlayerUpEv, onHotspotsUpdatedEv, onActiveHotspotChangedEv,
        onSoundsPermittedChangedEv, onLanguageChangedEv, on3dCameraModeChangedEv, onMutedChangedEv;
    static const QString onVariableChangedEv;
    static const QString onHotspotProxyClickEv, onHotspotProxyDoubleClickEv, onHotspotProxyOverEv,
        onHotspotProxyOutEv;
    static const QString onConditionTimerEv, onConditionResizeEv, onConditionNodeChangeEv, onClickEv,
        onDoubleClickEv, onMouseDownEv, onMouseUpEv, onMouseEnterEv, onMouseHoverEv, onMouseMoveEv, onMouseOutEv,
        onTouchEndEv, onPressedEv, onActivateEv, onDeactivateEv, onMediaEndedEv;

    bool withVrHotspots = false;
    QStringList variableCode;
    QString outputFolder;
    int maxInlineSize = 10000;
    QString hotspotClassPrefix = QStringLiteral("SkinHotspotClass");
    bool youTubeApi = false;
    JavaScriptSkinBase* mainScope = nullptr;
    QWeakPointer<Skin> skin;
    QWeakPointer<VsrPanoramaProject> project;
    QMap<QString, QVariant> parameterMap;
    QMap<QString, QVariant> tableMap;
    QMap<QString, QVariant> mediaMap;
    QString translations;
    QString imageFolder;
    bool preview = false;
    QMap<QString, QByteArray> files;
    // Node pictures to render, by node id.
    QMultiMap<QString, SkinNodeImageRequest> nodeImageRequests;
    QMap<int, QString> variableEvents;
    bool compressSvg = false;
    bool svgAsPng = false;
    QMap<int, QStringList> keyClickCode;
    QMap<int, QStringList> keyDownCode;
    QMap<int, QStringList> keyUpCode;
    QMap<int, QStringList> keyPressedCode;
    QMap<int, QString> keyTexts;
};

// Gzip form of SVG images (one member, no optional header fields).
QByteArray makeGzip(const QByteArray& data);
QByteArray makeUngzip(const QByteArray& data);
quint32 readUInt32(const QByteArray& data, int position);
