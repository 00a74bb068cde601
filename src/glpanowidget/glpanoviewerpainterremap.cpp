#include "glpanowidget/glpanoviewerpainterremap.h"

#include <QMatrix4x4>

#include <cmath>

#include "glpanowidget/glpanoviewer.h"
#include "remap/steps/mrxremapactioncombine.h"
#include "remap/steps/mrxremapactioncropcircle.h"
#include "remap/steps/mrxremapactioncylindrical.h"
#include "remap/steps/mrxremapactionequirectangular.h"
#include "remap/steps/mrxremapactionrectilinear.h"
#include "remap/steps/mrxremapactionrotate.h"

#ifndef GL_TEXTURE_CUBE_MAP
#define GL_TEXTURE_CUBE_MAP 0x8513
#endif
#ifndef GL_TEXTURE_WRAP_R
#define GL_TEXTURE_WRAP_R 0x8072
#endif

namespace {
constexpr int maxTilesPerFrame = 50;
}

GlPanoViewerPainterRemap::GlPanoViewerPainterRemap(GlPanoViewer* viewer) : GlPanoViewerPainter(viewer) {}

GlPanoViewerPainterRemap::~GlPanoViewerPainterRemap()
{
    remap.reset();
    rotateAction = nullptr;
    projectionAction = nullptr;
}

void GlPanoViewerPainterRemap::setBlend(float blend)
{
    if (auto* combine = dynamic_cast<MrxRemapActionCombine*>(projectionAction))
        combine->f = blend;
}

void GlPanoViewerPainterRemap::setupRemapStack(MrxRemap& chain, QSharedPointer<VsrPanorama> pano)
{
    const bool flat = pano && pano->panoType() == PanoTypeFlat;
    const Projection p = flat ? ProjectionRectilinear : viewer->projection;
    chain.reset();
    rotateAction = nullptr;
    projectionAction = nullptr;
    if (viewer->fromProjection != ProjectionUnknown && viewer->fromProjection != p) {
        auto* combine = new MrxRemapActionCombine();
        combine->f = 0.5f;
        combine->first = MrxRemapAction::getProjectionAction(p, 90, 1);
        combine->second = MrxRemapAction::getProjectionAction(viewer->fromProjection, 90, 1);
        if (combine->first && combine->second)
            projectionAction = combine;
        else
            delete combine;
    } else {
        projectionAction = MrxRemapAction::getProjectionAction(p, 90, 1);
    }
    if (!flat && (p == ProjectionMirrorball || p == ProjectionOrtho || p == ProjectionAngular))
        chain.addAction(new MrxRemapActionCropCircle(0, 1, 1));
    if (!projectionAction)
        return;
    chain.addAction(projectionAction);
    rotateAction = new MrxRemapActionRotate(0, 0, 0);
    chain.addAction(rotateAction);
    switch (pano ? pano->panoType() : PanoTypeUnknown) {
    case PanoTypeCylindrical:
        chain.addAction(new MrxRemapActionCylindrical(float(pano->hfov)));
        chain.sourceWraps = pano->hfov == 360.0;
        break;
    case PanoTypeEquirectangular:
        chain.addAction(new MrxRemapActionEquirectangular(360));
        chain.sourceWraps = true;
        break;
    case PanoTypeVr180:
        chain.addAction(new MrxRemapActionEquirectangular(180));
        chain.sourceWraps = false;
        break;
    default:
        chain.addAction(new MrxRemapActionRectilinear(90));
        break;
    }
}

void GlPanoViewerPainterRemap::setupShader(QSharedPointer<VsrPanorama> pano)
{
    remapProgram = QSharedPointer<QOpenGLShaderProgram>::create();
    cubeProgram = QSharedPointer<QOpenGLShaderProgram>::create();
    GlPanoViewerPainter::setupShader(pano);
    setupRemapStack(remap, pano);
    remap.prepare();
    const bool es = contextIsES();
    const bool cubic = pano && pano->panoType() == PanoTypeCubic;
    const bool floating = pano && pano->format() == ZqImageFormatFloat;

    MrxRemapperShaderState state;
    QStringList stepTexts;
    for (MrxRemapAction* action : remap.actions())
        stepTexts.append(QString::fromLatin1(action->getGLShaderCode(&state)));
    state.uniforms.removeDuplicates();

    // Fragments interpolate vPosition at pixel centres already, so dst is the
    // pixel centre the remap engine samples too.
    const QStringList vertex = {es ? "#version 100" : "#version 110",
                                "varying vec2 dst;",
                                "uniform vec2 dstSize;",
                                "uniform mat4 matrix;",
                                "attribute vec4 vPosition;",
                                "void main(void)",
                                "{",
                                "\tgl_Position = matrix * vPosition;",
                                "\tdst.x= -1.0 + 2.0*(vPosition.x / dstSize.x);",
                                "\tdst.y= (-1.0 * dstSize.y + 2.0*vPosition.y) / dstSize.x;",
                                "}"};
    QStringList preamble = {es ? "#version 100" : "#version 120", "#define M_PI 3.14159265358979323846"};
    if (es)
        preamble << "#ifdef GL_FRAGMENT_PRECISION_HIGH" << "precision highp float;" << "#else"
                 << "precision mediump float;" << "#endif";
    else
        preamble << "#ifdef GL_FRAGMENT_PRECISION_HIGH" << "#endif";

    QStringList fragment = preamble;
    fragment << "varying vec2 dst;" << "uniform sampler2D tileTexture;" << "uniform vec2 tonemap;"
             << "uniform vec2 srcScale;" << "uniform vec2 srcOffset;";
    fragment << state.uniforms;
    fragment << "void main()" << "{" << "vec4 direction;" << "vec2 src;" << "vec2 srcCord;" << "vec2 texc;";
    fragment << stepTexts;
    fragment << "srcCord=src * srcScale + srcOffset;" << "texc=srcCord;" << "if (";
    if (cubic)
        fragment << "(direction.z<0.0) && ";
    fragment << "(texc.x>=0.0) && (texc.x<=1.0) && (texc.y>=0.0) && (texc.y<=1.0)) {"
             << "  gl_FragColor = texture2D(tileTexture, texc);";
    if (floating)
        fragment << "  gl_FragColor = vec4(tonemap[1],tonemap[1],tonemap[1],1.0)*pow(gl_FragColor, "
                    "vec4(tonemap[0],tonemap[0],tonemap[0],1));";
    fragment << "} else {" << "  discard;" << "}" << "}";
    fragmentSource = fragment.join(QLatin1Char('\n')).toLatin1();
    const QString vertexSource = vertex.join(QLatin1Char('\n'));
    initSingleShader(remapProgram.data(), vertexSource, QString::fromLatin1(fragmentSource));
    vPositionLoc = remapProgram->attributeLocation("vPosition");

    if (cubic) {
        MrxRemapperShaderState cubeState;
        QStringList cubeTexts;
        for (MrxRemapAction* action : remap.actions()) {
            const QByteArray text = action->getGLShaderCode(&cubeState);
            if (cubeState.stage != 3)
                cubeTexts.append(QString::fromLatin1(text));
        }
        cubeState.uniforms.removeDuplicates();
        QStringList cube = preamble;
        cube << "varying vec2 dst;" << "uniform samplerCube cubeTexture;" << "uniform vec2 tonemap;";
        cube << cubeState.uniforms;
        cube << "void main()" << "{" << "vec4 direction;" << "vec2 texc;";
        cube << cubeTexts;
        cube << "  direction.z=-direction.z;" << "  gl_FragColor = textureCube(cubeTexture, direction.xyz);" << "}";
        initSingleShader(cubeProgram.data(), vertexSource, cube.join(QLatin1Char('\n')));
    }
    updateRemapShader(pano, 0);
}

void GlPanoViewerPainterRemap::updateRemapShader(QSharedPointer<VsrPanorama> pano, int face)
{
    const bool flat = pano && pano->panoType() == PanoTypeFlat;
    const double pan = flat ? viewer->view.pan : normAngle(viewer->view.pan);
    const double tilt = viewer->view.tilt;
    const double roll = viewer->view.roll;
    QMatrix4x4 m;
    m.rotate(float(roll), 0, 0, -1);
    m.rotate(float(tilt), -1, 0, 0);
    m.rotate(float(pan), 0, -1, 0);
    m.rotate(float(-viewer->levelingPitch), -1, 0, 0);
    m.rotate(float(viewer->levelingRoll), 0, 0, -1);
    if (face >= 0 && face <= 3)
        m.rotate(float(90 * face), 0, -1, 0);
    else if (face == 4)
        m.rotate(-90, -1, 0, 0);
    else if (face == 5)
        m.rotate(90, -1, 0, 0);

    if (rotateAction) {
        rotateAction->setIdentity();
        if (face >= 0 && face <= 3)
            rotateAction->rotY(float(-90 * face));
        else if (face == 4)
            rotateAction->rotX(90);
        else if (face == 5)
            rotateAction->rotX(-90);
        rotateAction->rotZ(float(-viewer->levelingRoll));
        rotateAction->rotX(float(viewer->levelingPitch));
        rotateAction->rotY(float(-pan));
        rotateAction->rotX(float(-tilt));
        rotateAction->rotZ(float(-roll));
    }

    const double fov = viewer->hFov();
    const double fovRad = fov * M_PI / 180.0;
    for (QOpenGLShaderProgram* program : {remapProgram.data(), cubeProgram.data()}) {
        if (!program || !program->isLinked())
            continue;
        program->bind();
        program->setUniformValue("dstSize", QVector2D(float(viewer->width()), float(viewer->height())));
        program->setUniformValue("matRotate", m);
        program->setUniformValue("rectDstDistance", float(std::tan(fovRad / 2)));
        program->setUniformValue("fisheyeDistance", float(fovRad));
        program->setUniformValue("stereoDistance", float(std::tan(fovRad / 4)));
        program->setUniformValue("rectSrcDistance", 1.0f);
        program->setUniformValue("directionBlend", float(viewer->projectionBlend));
        if (pano && pano->format() == ZqImageFormatFloat)
            program->setUniformValue("tonemap",
                                     QVector2D(float(1.0 / viewer->gamma), float(std::pow(2.0, viewer->exposure))));
    }
    if (viewportSize.width() >= 0 && viewportSize.height() >= 0)
        remap.setDestinationSize(viewportSize);
    if (projectionAction)
        projectionAction->updateHFov(float(fov));
}

int GlPanoViewerPainterRemap::findMultiresLevel()
{
    double f = viewportSize.width() * double(remap.scalingFactor()) * 0.5;
    if (viewer->useDevicePixelRatio)
        f *= viewer->devicePixelRatioF();
    f *= std::pow(2.0, viewer->levelBias);
    return findMultiresLevelFromWidth(f);
}

void GlPanoViewerPainterRemap::setupVertexGrid(ZqImageTileLevel* level, unsigned column, unsigned row, int n, int face,
                                               double k)
{
    QRectF r = getNormlizedRect(level, column, row, 1);
    if (panoType == PanoTypeEquirectangular || panoType == PanoTypeVr180) {
        const double top = std::clamp(r.top(), -0.5, 0.5);
        const double bottom = std::clamp(r.bottom(), -0.5, 0.5);
        r.setTop(top);
        r.setBottom(bottom);
    }
    if (panoType == PanoTypeEquirectangular || panoType == PanoTypeCylindrical || panoType == PanoTypeVr180) {
        const double left = std::clamp(r.left(), -1.0, 1.0);
        const double right = std::clamp(r.right(), -1.0, 1.0);
        r.setLeft(left);
        r.setRight(right);
    }
    const QList<MrxRemapAction*>& actions = remap.actions();
    double cx = 0;
    double cy = 0;
    int valid = 0;
    vertexFloatCount = 0;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            // A backward run starts from the source point at the plane stage
            // and ends with the screen point in src.
            MrxRemapperState state;
            state.stage = 1;
            state.dst[0] = r.x() + i * r.width() / n;
            state.dst[1] = r.y() + j * r.height() / n;
            state.srcFace = face;
            state.dstFace = face;
            state.weight = 1;
            bool ok = !actions.isEmpty();
            for (qsizetype a = actions.size() - 1; ok && a >= 0; --a)
                ok = actions[a]->executeInv(&state);
            float x = std::numeric_limits<float>::quiet_NaN();
            float y = 0;
            if (ok && std::isfinite(state.src[0]) && std::isfinite(state.src[1])) {
                x = float(state.src[0]);
                y = float(state.src[1]);
                if (std::abs(x) <= 10 && std::abs(y) <= 10) {
                    cx += x;
                    cy += y;
                    ++valid;
                }
            }
            gridVertices[vertexFloatCount++] = x;
            gridVertices[vertexFloatCount++] = y;
        }
    }
    if (valid == 0)
        k = 0;
    else {
        cx /= valid;
        cy /= valid;
    }
    const double W = viewportSize.width();
    const double H = viewportSize.height();
    for (int v = 0; v < vertexFloatCount; v += 2) {
        const double x = gridVertices[v];
        const double y = gridVertices[v + 1];
        gridVertices[v] = float(((x - cx) * k + x) * W / 2 + W / 2);
        gridVertices[v + 1] = float(-((y - cy) * k + y) * W / 2 + H / 2);
    }
}

void GlPanoViewerPainterRemap::addGridTriangles(int n)
{
    const float W = float(viewportSize.width());
    const float H = float(viewportSize.height());
    indexCount = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const unsigned a = unsigned(j * (n + 1) + i);
            const unsigned b = a + 1;
            const unsigned c = a + unsigned(n) + 1;
            const unsigned d = a + unsigned(n) + 2;
            bool left = false, right = false, below = false, above = false;
            for (unsigned v : {a, b, c, d}) {
                const float x = gridVertices[2 * v];
                const float y = gridVertices[2 * v + 1];
                left |= x < W;
                right |= x >= 0;
                below |= y < H;
                above |= y >= 0;
            }
            if (!(left && right && below && above))
                continue;
            for (unsigned v : {a, c, d, a, d, b})
                gridIndices[indexCount++] = v;
        }
    }
}

void GlPanoViewerPainterRemap::setupScreenVertices()
{
    const float W = float(viewportSize.width());
    const float H = float(viewportSize.height());
    const float vertices[8] = {0, 0, W, 0, 0, H, W, H};
    std::copy(std::begin(vertices), std::end(vertices), gridVertices);
    vertexFloatCount = 8;
    const unsigned indices[6] = {0, 3, 2, 0, 1, 3};
    std::copy(std::begin(indices), std::end(indices), gridIndices);
    indexCount = 6;
}

void GlPanoViewerPainterRemap::paint(QSize size)
{
    GlPanoViewerPainter::paint(size);
    const QSharedPointer<VsrPanorama> pano = panorama.toStrongRef();
    if (!pano || !gl)
        return;
    const int chosen = findMultiresLevel();
    if (remapProgram && remapProgram->isLinked())
        remapProgram->bind();
    else
        setupShader(pano);
    if (!remapProgram || !remapProgram->isLinked())
        return;
    QMatrix4x4 matrix;
    matrix.ortho(0, float(viewportSize.width()), 0, float(viewportSize.height()), -1, 1);
    remapProgram->setUniformValue("matrix", matrix);
    if (cubeProgram && cubeProgram->isLinked()) {
        cubeProgram->bind();
        cubeProgram->setUniformValue("matrix", matrix);
        remapProgram->bind();
    }
    tilesDrawn = 0;
    const double k = dynamic_cast<MrxRemapActionCombine*>(projectionAction) ? 0.3 : 0.05;
    const bool cubic = panoType == PanoTypeCubic;
    if (cubic)
        setupCubeMap(pano);
    resetTileStack();
    const QSharedPointer<ZqTiledImage> levelImage = faceImage(0);
    if (levelImage && levelImage->width() > 0)
        imageAspect = double(levelImage->height()) / levelImage->width();
    resetGlTileVisibility();
    viewer->checkGLErrors();
    const int faces = cubic ? 6 : 1;
    if (viewer->videoTexture) {
        updateRemapShader(pano, 0);
        setupScreenVertices();
        paintVideo();
    } else if (levelImage) {
        const int n = levelImage->levelCount();
        bool stop = false;
        for (int L = n - 1; L >= chosen && !stop; --L) {
            const int d = n - 1 - L;
            const int cells = cubic ? (d < 2 ? 16 : std::max(1, 16 >> (d - 1))) : (d < 5 ? 16 : std::max(1, 16 >> (d - 4)));
            for (int face = 0; face < faces && !stop; ++face) {
                const QSharedPointer<ZqTiledImage> image = faceImage(face);
                if (!image) {
                    qDebug() << "Not a tiled image!";
                    stop = true;
                    break;
                }
                ZqTileImageGl& set = viewer->tileImages[face];
                QMutexLocker locker(&set.mutex);
                updateRemapShader(pano, face);
                viewer->checkGLErrors();
                QList<QPoint>* stack = tileStacks[face];
                if (image->levelCount() >= L + 1) {
                    ZqImageTileLevel* level = image->level(L);
                    while (!stack->isEmpty() && tilesDrawn <= maxTilesPerFrame) {
                        const QPoint tile = stack->takeLast();
                        indexCount = 0;
                        vertexFloatCount = 0;
                        if (d > 0) {
                            setupVertexGrid(level, unsigned(tile.x()), unsigned(tile.y()), cells, face, k);
                            addGridTriangles(cells);
                            if (indexCount == 0)
                                continue;
                        } else {
                            setupScreenVertices();
                        }
                        if (cubic && d == 0) {
                            if (face == 0 && viewer->cubeTexture && cubeProgram && cubeProgram->isLinked()) {
                                paintCubemap();
                                remapProgram->bind();
                            }
                        } else {
                            const QSharedPointer<ZqImageTileGl> record =
                                loadGlTile(level, unsigned(tile.x()), unsigned(tile.y()), d, image, face);
                            if (record && record->texture && record->uploaded && (d == 0 || L <= chosen + 3))
                                paintTile(level, unsigned(tile.x()), unsigned(tile.y()), record);
                        }
                        if (L > 0)
                            addNextLevelTiles(image, L, tile.x(), tile.y());
                    }
                    if (tilesDrawn > maxTilesPerFrame)
                        stack->clear();
                }
                std::swap(tileStacks[face], nextTiles);
                nextTiles->clear();
            }
        }
    }
    for (int face = 0; face < faces; ++face) {
        const QSharedPointer<ZqTiledImage> image = faceImage(face);
        viewer->releaseUnusedTextures(face, image);
    }
    updateRemapShader(pano, 0);
    gl->glDisable(GL_CULL_FACE);
    remapProgram->release();
}

void GlPanoViewerPainterRemap::paintTile(ZqImageTileLevel* level, unsigned c, unsigned r,
                                         QSharedPointer<ZqImageTileGl> record)
{
    if (!remapProgram || !remapProgram->isLinked())
        return;
    remapProgram->bind();
    remapProgram->setUniformValue("tileTexture", 0);
    const double W = level->width;
    const double H = level->height;
    const double fx = c == level->widthTiles - 1 ? (W - c * 512.0) / 512.0 : 1.0;
    const double fy = r == level->heightTiles - 1 ? (H - r * 512.0) / 512.0 : 1.0;
    const bool cubic = panoType == PanoTypeCubic;
    const double s = cubic ? double(float(W * 0.5 / 512.0)) : W * 0.5 / 512.0;
    const double oy = cubic ? (s - r) / fy : (imageAspect * s - r) / fy;
    remapProgram->setUniformValue("srcOffset", QVector2D(float((s - c) / fx), float(oy)));
    remapProgram->setUniformValue("srcScale", QVector2D(float(s / fx), float(s / fy)));
    gl->glActiveTexture(GL_TEXTURE0);
    bindGLTexture(record->texture);
    gl->glVertexAttribPointer(GLuint(vPositionLoc), 2, GL_FLOAT, GL_FALSE, 0, gridVertices);
    gl->glEnableVertexAttribArray(GLuint(vPositionLoc));
    viewer->checkGLErrors();
    gl->glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, gridIndices);
    gl->glDisableVertexAttribArray(GLuint(vPositionLoc));
    remapProgram->release();
    ++tilesDrawn;
}

void GlPanoViewerPainterRemap::paintVideo()
{
    const QSharedPointer<VsrPanorama> pano = panorama.toStrongRef();
    if (remapProgram && remapProgram->isLinked() && pano) {
        remapProgram->bind();
        remapProgram->setUniformValue("tileTexture", 0);
        double v = 1.0;
        double hs = 0.5;
        QVector2D offset(0.5f, 0.5f);
        if (panoType == PanoTypeVr180) {
            const QSharedPointer<ZqImage> frame = viewer->video() ? viewer->video()->frameImage : QSharedPointer<ZqImage>();
            v = frame && frame->width() > 0 && frame->height() > 0 ? 0.25 * frame->width() / frame->height() : 0.5;
        }
        if (pano->stereo) {
            if (panoType == PanoTypeVr180) {
                offset = QVector2D(pano->stereoPairInOrder ? 0.75f : 0.25f, 0.5f);
                hs = 0.25;
            } else {
                offset = QVector2D(0.5f, pano->stereoPairInOrder ? 0.75f : 0.25f);
                v = 0.5;
            }
        }
        remapProgram->setUniformValue("srcOffset", offset);
        remapProgram->setUniformValue("srcScale",
                                      QVector2D(float(hs), float(viewer->videoFrameFlipped ? v : -v)));
    }
    bindGLTexture(viewer->videoTexture);
    gl->glBlendFunc(GL_ONE, GL_ZERO);
    gl->glVertexAttribPointer(GLuint(vPositionLoc), 2, GL_FLOAT, GL_FALSE, 0, gridVertices);
    gl->glEnableVertexAttribArray(GLuint(vPositionLoc));
    gl->glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, gridIndices);
    gl->glDisableVertexAttribArray(GLuint(vPositionLoc));
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ++tilesDrawn;
}

void GlPanoViewerPainterRemap::setupCubeMap(QSharedPointer<VsrPanorama> pano)
{
    QSharedPointer<ZqImageTile> faces[6];
    bool changed = false;
    for (int face = 0; face < 6; ++face) {
        const QSharedPointer<ZqTiledImage> image = pano->cubeFaces[face].objectCast<ZqTiledImage>();
        if (!image || image->width() == 0 || image->height() == 0 || image->levelCount() == 0)
            return;
        ZqTileImageGl& set = viewer->tileImages[face];
        QMutexLocker locker(&set.mutex);
        const int n = image->levelCount();
        const QSharedPointer<ZqImageTileGl> record = loadGlTile(image->level(n - 1), 0, 0, 0, image, face);
        if (!record || !record->tile)
            return;
        ZqImageTile* tile = record->tile.data();
        if (viewer->cubeTexture) {
            faces[face] = record->tile;
            if (zqTileVersion(tile) != record->version) {
                record->version = zqTileVersion(tile);
                changed = true;
            }
            continue;
        }
        if (tile->state == TileEmpty || tile->state == TileWriting || tile->state == TileSwapped ||
            tile->image.load() != image.data())
            return;
        const QSharedPointer<QMutex> mutex = tile->tileMutex();
        if (!mutex->tryLock())
            return;
        image->loadTile(tile, false, false, true);
        record->version = zqTileVersion(tile);
        record->baseLevel = true;
        record->uploaded = true;
        faces[face] = record->tile;
    }
    if (!viewer->cubeTexture)
        viewer->cubeTexture = viewer->bindCubeAsTexture(faces, -1);
    else if (changed)
        viewer->bindCubeAsTexture(faces, int(viewer->cubeTexture));
}

void GlPanoViewerPainterRemap::paintCubemap()
{
    viewer->checkGLErrors();
    gl->glBindTexture(GL_TEXTURE_CUBE_MAP, viewer->cubeTexture);
    if (!contextIsES()) {
        gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    }
    gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (cubeProgram && cubeProgram->isLinked()) {
        cubeProgram->bind();
        cubeProgram->setUniformValue("cubeTexture", 0);
        gl->glVertexAttribPointer(GLuint(vPositionLoc), 2, GL_FLOAT, GL_FALSE, 0, gridVertices);
        gl->glEnableVertexAttribArray(GLuint(vPositionLoc));
        viewer->checkGLErrors();
        gl->glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, gridIndices);
        viewer->checkGLErrors();
        gl->glDisableVertexAttribArray(GLuint(vPositionLoc));
        cubeProgram->release();
    }
    gl->glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    tilesDrawn += 6;
}
