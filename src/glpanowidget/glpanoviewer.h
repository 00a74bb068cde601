#pragma once

#include <QElapsedTimer>
#include <QMetaObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>
#include <QPointer>
#include <QReadWriteLock>
#include <QSharedPointer>
#include <QTimer>
#include <QWeakPointer>

#include "config/keywords/vsrinputmaps.h"
#include "glpanowidget/zqimagetilegl.h"
#include "panoremap/vsrpanorama.h"
#include "panoremap/zqvideopanorama.h"
#include "zqpantiltfov.h"
#include "zqresourcestack.h"
#include "zqvector3d.h"

class GlPanoLoadWorker;
class GlPanoViewerPainterRemap;
class GlPanoViewerPainterEquiCyl;
class GlPanoViewerPainterCube;
class GlPanoViewerPainterFlat;

// Interactive view of one node's panorama. Holds the view state with its
// limits, the painters (one is chosen per frame by panorama type and display
// projection), the GL records of the tiles drawn, the tile loader thread and
// the screen colour transform. It never changes the project: owners hand it a
// panorama and view settings and follow changed(). The painters and the
// editing viewers built on it read the public state directly.
class GlPanoViewer : public QOpenGLWidget
{
    Q_OBJECT
public:
    explicit GlPanoViewer(QWidget* parent = nullptr);
    ~GlPanoViewer() override;

    QSize sizeHint() const override { return QSize(480, 320); }
    QSize minimumSizeHint() const override { return QSize(50, 50); }

    virtual void setupPanorama(QSharedPointer<VsrPanorama> pano);
    virtual FovMode fovMode() const { return fovModeValue; }
    virtual void setFovMode(FovMode mode);
    virtual void setCurrentTime(double time) { currentTime = time; }
    virtual void updateViewer() {}
    virtual void setProjection(const Projection& projection, const Projection& from, double blend);

    // View state.
    void setPan(double pan);
    void setPanRaw(double pan);
    void setTilt(double tilt);
    void setRoll(double roll);
    void setFov(double fov, bool noCheck = false);
    void setVFov(double vfov, bool noCheck = false);
    void changeFov(double delta);
    void changeFovLog(double delta);
    void normalizePan();
    void setLeveling(double pitch, double roll);
    void setPanRange(double min, double max);
    void setTiltRange(double min, double max);
    void setFovRange(double min, double max, bool fovPixel);
    void checkLimits();
    double vFov() const;
    double hFov() const;
    double getMinFov() const;
    bool isFlat() const;
    bool isRectilinear() const;
    QSharedPointer<ZqVideoPanorama> video() const { return videoPlayer; }
    bool videoLoaded() const;
    bool hasVideo() const;

    // Movement and input.
    bool updateMovement();
    void moveToView(double pan, double tilt, double fov);
    void moveStep();
    void setWheelDirection();
    void getPositionRawAngles(int x, int y, double& pan, double& tilt);
    void getPositionAngles(int x, int y, double& pan, double& tilt, bool applyLeveling = true, int precision = -1);
    void setTargetProjection(const Projection& target);
    void transitionProjection();

    // GL.
    int checkGLErrors();
    static void initSingleShader(QOpenGLShaderProgram* program, const QString& vertexSource,
                                 const QString& fragmentSource);
    bool noGLFunctions() const { return glInitialized && !gl; }
    bool isOpenGLES() const;
    bool only8BitTextures() const { return isOpenGLES(); }
    // First lines of the overlay shader sources for this context.
    QStringList vertexHeader() const;
    QStringList fragmentHeader() const;

    // Tile textures.
    void bindMultiresTiles(bool& changed);
    void bindTileAsTexture(QSharedPointer<ZqImageTileGl> record);
    void releaseUnusedTextures(int face, QSharedPointer<ZqImage> image);
    void releaseAllTextures();
    GLuint bindCubeAsTexture(QSharedPointer<ZqImageTile>* faces, int texture);
    int countTileTextures();

    // Screen colour management.
    void clearColorTransformation();
    void updateScreenIccProfile();

    // Overlay drawing, after the panorama of a frame.
    void setupTextureShader(float alpha);
    void disableTextureShader();
    void setupTexture3DShader(float alpha);
    void disableTexture3DShader();
    void setupColorShader();
    void disableColorShader();
    void setupColor3DShader();
    void disableColor3DShader();
    void setupColorVertex3DShader();
    void disableColorVertex3DShader();
    void setupStippleShader();
    void paintQuad(QRectF rect);
    void paintQuad(float cx, float cy, float half);
    void paintQuad(QPolygonF polygon);
    void paintQuad3D(double pan, double tilt, double rotationX, double rotationY, double rotationZ, double fov,
                     QSizeF size, double stretch, bool levelled);
    void paintQuadColor(QRectF rect, QColor color, float alpha);
    void paintPolygon(QPolygon polygon, QColor color, float alpha, bool outline);
    void paintPolygon3D(ZqVector3d<double>* points, unsigned count, QColor color, float alpha, bool outline);
    void paintSoundArea(QColor color, float pan, float tilt, float panSize, float tiltSize, int segments,
                        float radius, float fieldSize, bool levelled);
    void paintSoundCircle(QColor color, double pan, double tilt, float fieldSize, int segments, float radius,
                          float innerAngle, bool levelled);
    void drawLine(QPoint from, QPoint to, QColor color, float alpha);
    void paintCenterMarker(QColor color);
    void paintGrid(int divisions, QColor color);
    // Matrices the overlays share.
    QMatrix4x4 screenProjection() const;
    QMatrix4x4 sceneProjection() const;
    QMatrix4x4 viewRotation() const;
    QMatrix4x4 levelingRotation() const;

    // The panorama shown now (the placeholder when there is nothing usable).
    QSharedPointer<VsrPanorama> shownPanorama() const { return panorama.toStrongRef(); }

    // View records.
    ZqPanTiltFov view;
    ZqPanTiltFov targetView;
    ZqPanTiltFov viewVelocity;
    ZqPanTiltFov pressView;
    ZqPanTiltFov minView{-180, -90, 0.0001};
    ZqPanTiltFov maxView{180, 90, 170};
    ZqPanTiltFov moveTarget;
    double moveDelta[3] = {0, 0, 0};
    int moveElapsed = 0;
    bool moving = false;
    bool checkLimitsEnabled = true;
    FovMode fovModeValue = FovModeHorizontal;
    bool fovPixel = false;
    bool noScaleToFit = false;
    double levelingPitch = 0;
    double levelingRoll = 0;
    double gamma = 2.2;
    double exposure = 0.0;
    Projection projection = ProjectionRectilinear;
    Projection fromProjection = ProjectionUnknown;
    double projectionBlend = 1.0;
    Projection pendingProjection = ProjectionUnknown;
    double currentTime = 0;
    double levelBias = 0;
    bool useDevicePixelRatio = true;
    bool dragGrabMode = true;
    bool invertWheel = false;
    bool levelingMode = false;

    // Panorama and rendering.
    QWeakPointer<VsrPanorama> panorama;
    QSharedPointer<VsrPanorama> placeholderPanorama;
    QMetaObject::Connection imageUpdatedConnection;
    QMetaObject::Connection imageInvalidConnection;
    int lastPanoType = PanoTypeUnknown;
    GlPanoViewerPainterRemap* remapPainter = nullptr;
    GlPanoViewerPainterEquiCyl* equiCylPainter = nullptr;
    GlPanoViewerPainterCube* cubePainter = nullptr;
    GlPanoViewerPainterFlat* flatPainter = nullptr;
    ZqTileImageGl tileImages[6];
    GLuint cubeTexture = 0;
    QSharedPointer<ZqVideoPanorama> videoPlayer;
    GLuint videoTexture = 0;
    bool videoFrameFlipped = false;
    GlPanoLoadWorker* loader = nullptr;
    QOpenGLFunctions* gl = nullptr;
    bool glInitialized = false;
    QStringList glInfo;
    bool updatePending = false;
    bool needsFrame = false;
    int idleFrameCountdown = 1;
    int moveCountdown = 0;
    QTimer timer;
    QElapsedTimer frameTimer;
    float fps = 0;
    int tileTextureCount = 0;
    ZqResourceStack<QByteArray> uploadBuffers;
    // Painter the last frame used; for tests and diagnostics.
    void* lastPainter = nullptr;

    // Overlay programs and their locations (65535 until queried).
    QPointer<QOpenGLShaderProgram> textureProgram, texture3DProgram, colorProgram, color3DProgram,
        colorVertex3DProgram, stippleProgram;
    QOpenGLShaderProgram* debugProgram = nullptr;
    int texturePositionLoc = 0xffff, textureTexcLoc = 0xffff, textureAlphaLoc = 0xffff, textureMatrixLoc = 0xffff;
    int texture3DPositionLoc = 0xffff, texture3DTexcLoc = 0xffff, texture3DAlphaLoc = 0xffff,
        texture3DLocalLoc = 0xffff, texture3DWorldLoc = 0xffff, texture3DProjLoc = 0xffff;
    int colorPositionLoc = 0xffff, colorAlphaLoc = 0xffff, colorMatrixLoc = 0xffff, colorColorLoc = 0xffff;
    int color3DPositionLoc = 0xffff, color3DAlphaLoc = 0xffff, color3DColorLoc = 0xffff,
        color3DLocalLoc = 0xffff, color3DWorldLoc = 0xffff, color3DProjLoc = 0xffff;
    int colorVertex3DPositionLoc = 0xffff, colorVertex3DColorLoc = 0xffff, colorVertex3DLocalLoc = 0xffff,
        colorVertex3DWorldLoc = 0xffff, colorVertex3DProjLoc = 0xffff;
    int stipplePositionLoc = 0xffff, stippleColor1Loc = 0xffff, stippleColor2Loc = 0xffff,
        stippleMatrixLoc = 0xffff, stippleIsVertLoc = 0xffff;
    int debugPosLoc = 0xffff, debugColLoc = 0xffff, debugMatrixLoc = 0xffff;

    // Colour transform (cmsHTRANSFORM and cmsHPROFILE handles) under its lock.
    QByteArray screenIccProfile;
    void* sourceProfile = nullptr;
    void* targetProfile = nullptr;
    void* colorTransform = nullptr;
    QByteArray targetProfileData;
    QReadWriteLock colorTransformLock;

    // Input.
    bool leftButtonDown = false;
    bool rightButtonDown = false;
    bool zoomInKey = false;
    bool zoomOutKey = false;
    QPoint pressPos;
    QPoint mousePos;
    double dragPanOffset = 0;

signals:
    void changed();
    void videoPanoTimeChanged(double time);

public slots:
    void setCheckLimitsEnabled(bool value);
    void setCheckLimitsDisabled(bool value);
    void setGammaExposure(double gamma, double exposure);
    void refreshAllTextures();
    void markDirty();
    void emitVideoPanoTimeChanged(double time) { emit videoPanoTimeChanged(time); }
    void onTimer();
    void onAboutToBlock();
    void onFrameSwapped() {}
    void panoImageUpdated();
    void panoImageInvalid();
    bool setTargetProfile(QSharedPointer<ZqImage> srcImg, QByteArray targetIccProfile);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

    // Draws the panorama with the painter its type and the display call for.
    void paintPanorama(QSharedPointer<VsrPanorama> pano, QSize size);

private:
    void init();
    // Writes a changed view value into view and targetView, limits and signals.
    void storeView(double ZqPanTiltFov::*field, double value, bool limit = true);
    void buildOverlayPrograms();
    void onScreenChanged(QScreen* screen);
};

// Smallest step of a stored field of view; smaller values are ignored.
constexpr double glPanoMinFovStep = 5e-7;
constexpr double glPanoToRad = M_PI / 180.0;
constexpr double glPanoToDeg = 180.0 / M_PI;
