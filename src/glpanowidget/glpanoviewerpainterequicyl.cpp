#include "glpanowidget/glpanoviewerpainterequicyl.h"

#include <QMatrix4x4>

#include <cmath>

#include "glpanowidget/glpanoviewer.h"
#include "remap/steps/mrxremapaction.h"

namespace {
constexpr double degPerRad = 57.29577951308232;

// Moves the edges of a tile that do not cross the horizon `margin` degrees
// towards it. With `poleGuard` only edges strictly between horizon and pole move.
QRectF withMargin(QRectF r, double m, bool poleGuard)
{
    double y = r.y();
    double h = r.height();
    const double bottom = y + h;
    if (bottom > 0 && (!poleGuard || bottom < 90))
        h -= m;
    if (y < 0 && (!poleGuard || y > -90)) {
        y += m;
        h -= m;
    }
    return QRectF(r.x(), y, r.width(), h);
}
} // namespace

GlPanoViewerPainterEquiCyl::GlPanoViewerPainterEquiCyl(GlPanoViewer* viewer) : GlPanoViewerPainter(viewer) {}

GlPanoViewerPainterEquiCyl::~GlPanoViewerPainterEquiCyl() = default;

QByteArray GlPanoViewerPainterEquiCyl::getVertexShaderSrc() const
{
    const QStringList lines = {contextIsES() ? "#version 100" : "#version 110",
                               "attribute highp vec4 posAttr;",
                               "varying highp vec4 pos;",
                               "uniform highp mat4 matrix;",
                               "void main(void)",
                               "{",
                               "\tgl_Position = matrix * posAttr;",
                               "\tpos = posAttr;",
                               "}"};
    return lines.join(QLatin1Char('\n')).toLatin1();
}

void GlPanoViewerPainterEquiCyl::addTonemapCode(QList<QString>& lines) const
{
    const QSharedPointer<VsrPanorama> pano = panorama.toStrongRef();
    if (!pano || pano->format() != ZqImageFormatFloat)
        return;
    lines << "  gl_FragColor.r = tonemap[1]*pow(gl_FragColor.r,tonemap[0]);"
          << "  gl_FragColor.g = tonemap[1]*pow(gl_FragColor.g,tonemap[0]);"
          << "  gl_FragColor.b = tonemap[1]*pow(gl_FragColor.b,tonemap[0]);" << "  gl_FragColor.a = gl_FragColor.a;";
}

QByteArray GlPanoViewerPainterEquiCyl::getFragmentShaderSrc(bool cylinder) const
{
    QStringList lines;
    if (contextIsES())
        lines << "#version 100" << "#ifdef GL_FRAGMENT_PRECISION_HIGH" << "precision highp float;" << "#endif";
    else
        lines << "#version 110";
    lines << "varying vec4 pos;" << "uniform sampler2D tileTexture;" << "uniform vec2 texOffset;"
          << "uniform vec2 texScale;" << "uniform vec2 tonemap;" << "void main()" << "{" << "vec2 panoc;"
          << "panoc.x=atan(float(pos.x),float(-pos.z));";
    lines << (cylinder ? "panoc.y=pos.y/length(pos.xz);" : "panoc.y=atan(float(pos.y),length(pos.xz));");
    lines << "vec2 texc;" << "texc.x=panoc.x*texScale.x+texOffset.x;" << "texc.y=panoc.y*texScale.y+texOffset.y;"
          << "if ((texc.x>=0.0) && (texc.x<=1.0) && (texc.y>=0.0) && (texc.y<=1.0)) {"
          << "  gl_FragColor = texture2D(tileTexture, texc);";
    addTonemapCode(lines);
    lines << "} else {" << "  discard;" << "}" << "}";
    return lines.join(QLatin1Char('\n')).toLatin1();
}

void GlPanoViewerPainterEquiCyl::setupShader(QSharedPointer<VsrPanorama> pano)
{
    GlPanoViewerPainter::setupShader(pano);
    cylinderProgram.removeAllShaders();
    sphereProgram.removeAllShaders();
    const int type = pano ? pano->panoType() : PanoTypeUnknown;
    if (type == PanoTypeCylindrical)
        initSingleShader(&cylinderProgram, QString::fromLatin1(getVertexShaderSrc()),
                         QString::fromLatin1(getFragmentShaderSrc(true)));
    else if (type == PanoTypeEquirectangular || type == PanoTypeVr180)
        initSingleShader(&sphereProgram, QString::fromLatin1(getVertexShaderSrc()),
                         QString::fromLatin1(getFragmentShaderSrc(false)));
    tileTextureLoc = texOffsetLoc = texScaleLoc = tonemapLoc = 0;
}

QOpenGLShaderProgram* GlPanoViewerPainterEquiCyl::getShader()
{
    if (panoType == PanoTypeCylindrical)
        return &cylinderProgram;
    if (panoType == PanoTypeEquirectangular || panoType == PanoTypeVr180)
        return &sphereProgram;
    return nullptr;
}

void GlPanoViewerPainterEquiCyl::updateShader(QSharedPointer<VsrPanorama> pano)
{
    QOpenGLShaderProgram* program = getShader();
    if (!program || !program->isLinked()) {
        setupShader(pano);
        program = getShader();
    }
    if (!program || !program->isLinked())
        return;
    program->bind();
    texOffsetLoc = program->uniformLocation("texOffset");
    texScaleLoc = program->uniformLocation("texScale");
    tileTextureLoc = program->uniformLocation("tileTexture");
    tonemapLoc = program->uniformLocation("tonemap");
}

QRectF GlPanoViewerPainterEquiCyl::getPanTiltRect(ZqImageTileLevel* level, unsigned column, unsigned row) const
{
    return getNormlizedRect(level, column, row, -hfov / 2);
}

ZqFrustrum3d<double> GlPanoViewerPainterEquiCyl::getFrustum() const
{
    const bool flat = panoType == PanoTypeFlat;
    const double pan = flat ? viewer->view.pan : normAngle(viewer->view.pan);
    ZqFrustrum3d<double> f;
    f.setCamValues(viewer->vFov(), viewportSize.width(), viewportSize.height(), 0.000001, 10);
    f.rotZDeg(viewer->view.roll);
    f.rotXDeg(viewer->view.tilt);
    f.rotYDeg(180 - pan);
    f.rotXDeg(viewer->levelingPitch);
    f.rotZDeg(-viewer->levelingRoll);
    return f;
}

void GlPanoViewerPainterEquiCyl::setupVertexGrid(ZqImageTileLevel* level, unsigned column, unsigned row, int n,
                                                 double m)
{
    const QRectF r = withMargin(getPanTiltRect(level, column, row), m, false);
    const double du = r.width() / n;
    const double dv = r.height() / n;
    const bool cylinder = panoType == PanoTypeCylindrical;
    const bool sphere = panoType == PanoTypeEquirectangular || panoType == PanoTypeVr180;
    if (!cylinder && !sphere)
        return;
    const double y0 = sphere ? std::min(r.y(), 90.0) : r.y();
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            const double p = double(float(r.x() + j * du)) * glPanoToRad;
            const double t = double(float(y0 + i * dv));
            if (sphere) {
                const double tr = t * glPanoToRad;
                gridVertices[vertexFloatCount++] = float(-std::sin(p) * std::cos(tr));
                gridVertices[vertexFloatCount++] = float(std::sin(tr));
                gridVertices[vertexFloatCount++] = float(-std::cos(p) * std::cos(tr));
            } else {
                gridVertices[vertexFloatCount++] = float(-std::sin(p));
                gridVertices[vertexFloatCount++] = float(t * glPanoToRad);
                gridVertices[vertexFloatCount++] = float(-std::cos(p));
            }
        }
    }
}

void GlPanoViewerPainterEquiCyl::addGridTriangles(int n)
{
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const unsigned a = unsigned(i * (n + 1) + j);
            const unsigned stride = unsigned(n) + 1;
            for (unsigned v : {a, a + stride, a + stride + 1, a, a + stride + 1, a + 1})
                gridIndices[indexCount++] = v;
        }
    }
}

bool GlPanoViewerPainterEquiCyl::checkVisible(ZqImageTileLevel* level, unsigned column, unsigned row, double m)
{
    for (int v = 0; v + 2 < vertexFloatCount; v += 3) {
        if (frustum.keeps(ZqVector3d<double>(gridVertices[v], gridVertices[v + 1], gridVertices[v + 2])))
            return true;
    }
    const QRectF r = withMargin(getPanTiltRect(level, column, row), m, true);
    auto corner = [](double p, double t) {
        return ZqClipPoint<double>(-std::cos(t * glPanoToRad) * std::sin(p * glPanoToRad), std::sin(t * glPanoToRad),
                                   -std::cos(t * glPanoToRad) * std::cos(p * glPanoToRad));
    };
    const double left = r.x();
    const double right = r.x() + r.width();
    const double top = r.y();
    const double bottom = r.y() + r.height();
    ZqPolygon3d<double> polygon = {corner(left, bottom), corner(right, bottom), corner(right, top), corner(left, top)};
    frustum.clip(polygon);
    return !polygon.isEmpty();
}

void GlPanoViewerPainterEquiCyl::setTextureUniforms(QRectF, QVector2D scale, QVector2D offset)
{
    QOpenGLShaderProgram* program = getShader();
    const QSharedPointer<VsrPanorama> pano = panorama.toStrongRef();
    program->setUniformValue(texOffsetLoc, offset);
    program->setUniformValue(texScaleLoc, scale);
    program->setUniformValue(tileTextureLoc, 0);
    if (pano && pano->format() == ZqImageFormatFloat)
        program->setUniformValue(tonemapLoc,
                                 QVector2D(float(1.0 / viewer->gamma), float(std::pow(2.0, viewer->exposure))));
    else
        program->setUniformValue(tonemapLoc, QVector2D(0.45454547f, 1.0f));
}

void GlPanoViewerPainterEquiCyl::paintTile(ZqImageTileLevel* level, unsigned column, unsigned row,
                                           QSharedPointer<ZqImageTileGl> record)
{
    QOpenGLShaderProgram* program = getShader();
    if (!program || !program->isLinked())
        return;
    const QRectF r = getPanTiltRect(level, column, row);
    setTextureUniforms(r, QVector2D(float(-degPerRad / r.width()), float(degPerRad / r.height())),
                       QVector2D(float(-r.x() / r.width()), float(-r.y() / r.height())));
    gl->glActiveTexture(GL_TEXTURE0);
    bindGLTexture(record->texture);
    const GLuint loc = GLuint(program->attributeLocation("posAttr"));
    gl->glVertexAttribPointer(loc, 3, GL_FLOAT, GL_FALSE, 0, gridVertices);
    gl->glEnableVertexAttribArray(loc);
    gl->glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, gridIndices);
    gl->glDisableVertexAttribArray(loc);
    ++tilesDrawn;
}

void GlPanoViewerPainterEquiCyl::paintVideo()
{
    QOpenGLShaderProgram* program = getShader();
    const QSharedPointer<VsrPanorama> pano = panorama.toStrongRef();
    if (!program || !program->isLinked() || !pano)
        return;
    const QRectF r = getPanTiltRect(nullptr, 0, 0);
    QVector2D scale(float(-degPerRad / r.width()), float(degPerRad / r.height()));
    QVector2D offset(float(-r.x() / r.width()), float(-r.y() / r.height()));
    if (pano->stereo) {
        const int axis = panoType == PanoTypeVr180 ? 0 : 1;
        scale[axis] *= 0.5f;
        offset[axis] *= 0.5f;
        if (pano->stereoPairInOrder)
            offset[axis] *= 3.0f;
    }
    if (viewer->videoFrameFlipped)
        scale[1] = -scale[1];
    if (panoType == PanoTypeVr180) {
        const QSharedPointer<ZqImage> frame = viewer->video() ? viewer->video()->frameImage : QSharedPointer<ZqImage>();
        if (frame && frame->width() >= 0 && frame->height() > 0)
            scale[1] *= float(0.5 * frame->width() / frame->height());
    }
    setTextureUniforms(r, scale, offset);
    bindGLTexture(viewer->videoTexture);
    const GLuint loc = GLuint(program->attributeLocation("posAttr"));
    gl->glVertexAttribPointer(loc, 3, GL_FLOAT, GL_FALSE, 0, gridVertices);
    gl->glEnableVertexAttribArray(loc);
    gl->glBlendFunc(GL_ONE, GL_ZERO);
    gl->glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, gridIndices);
    gl->glDisableVertexAttribArray(loc);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ++tilesDrawn;
}

void GlPanoViewerPainterEquiCyl::paint(QSize size)
{
    GlPanoViewerPainter::paint(size);
    const QSharedPointer<VsrPanorama> pano = panorama.toStrongRef();
    if (!pano || !gl)
        return;
    const QSharedPointer<ZqTiledImage> image = faceImage(0);
    if (!image) {
        qDebug() << "Not a tiled image!";
        return;
    }
    if (image->width() == 0 || image->height() == 0)
        return;
    tilesDrawn = 0;
    const bool flat = panoType == PanoTypeFlat;
    const double pan = flat ? viewer->view.pan : normAngle(viewer->view.pan);
    QMatrix4x4 matrix;
    matrix.perspective(float(viewer->vFov()), float(size.width()) / float(size.height()), 0.01f, 10.0f);
    matrix.rotate(float(viewer->view.roll), 0, 0, -1);
    matrix.rotate(float(viewer->view.tilt), -1, 0, 0);
    matrix.rotate(float(pan), 0, -1, 0);
    matrix.rotate(float(-viewer->levelingPitch), -1, 0, 0);
    matrix.rotate(float(viewer->levelingRoll), 0, 0, -1);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    hfov = panoType == PanoTypeVr180 ? 180.0 : (panoType == PanoTypeCylindrical ? pano->hfov : 360.0);
    const int chosen = findMultiresLevel();
    updateShader(pano);
    QOpenGLShaderProgram* program = getShader();
    if (!program || !program->isLinked())
        return;
    program->setUniformValue("matrix", matrix);
    if (viewer->videoTexture) {
        vertexFloatCount = indexCount = 0;
        setupVertexGrid(nullptr, 0, 0, 16, 0.1);
        addGridTriangles(16);
        paintVideo();
        viewer->checkGLErrors();
    } else {
        frustum = getFrustum();
        ZqTileImageGl& set = viewer->tileImages[0];
        QMutexLocker locker(&set.mutex);
        for (const QSharedPointer<ZqImageTileGl>& record : std::as_const(set.tiles))
            record->visible = false;
        resetTileStack();
        const int n = image->levelCount();
        for (int L = n - 1; L >= chosen; --L) {
            const int d = n - 1 - L;
            ZqImageTileLevel* level = image->level(L);
            const int cells = std::max(1, 16 >> d);
            const double m = 45.0 / level->heightTiles;
            QList<QPoint>* stack = tileStacks[0];
            while (!stack->isEmpty()) {
                const QPoint tile = stack->takeLast();
                vertexFloatCount = indexCount = 0;
                setupVertexGrid(level, unsigned(tile.x()), unsigned(tile.y()), cells, m);
                addGridTriangles(cells);
                if (d >= 2 && !checkVisible(level, unsigned(tile.x()), unsigned(tile.y()), m)) {
                    viewer->checkGLErrors();
                    continue;
                }
                if (L > 0)
                    addNextLevelTiles(image, L, tile.x(), tile.y());
                const QSharedPointer<ZqImageTileGl> record =
                    loadGlTile(level, unsigned(tile.x()), unsigned(tile.y()), d, image, 0);
                if (record && record->texture && record->uploaded && (d == 0 || L <= chosen + 2))
                    paintTile(level, unsigned(tile.x()), unsigned(tile.y()), record);
                viewer->checkGLErrors();
            }
            std::swap(tileStacks[0], nextTiles);
            nextTiles->clear();
        }
        viewer->checkGLErrors();
    }
    program->release();
    if (!viewer->videoTexture)
        viewer->releaseUnusedTextures(0, image);
}
