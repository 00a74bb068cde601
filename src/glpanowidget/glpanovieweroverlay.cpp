// Drawing operations for what the editing viewers paint over the panorama.
#include <QMatrix4x4>

#include <cmath>
#include <vector>

#include "glpanowidget/glpanoviewer.h"
#include "remap/steps/mrxremapaction.h"

namespace {
const unsigned quadIndices[6] = {0, 2, 1, 0, 3, 2};
const float quadTexcoords[8] = {0, 0, 1, 0, 1, 1, 0, 1};

QVector3D rgb(const QColor& color)
{
    return QVector3D(float(color.redF()), float(color.greenF()), float(color.blueF()));
}

std::vector<unsigned> sequence(unsigned count)
{
    std::vector<unsigned> indices(count);
    for (unsigned i = 0; i < count; ++i)
        indices[i] = i;
    return indices;
}
} // namespace

QMatrix4x4 GlPanoViewer::screenProjection() const
{
    QMatrix4x4 m;
    m.ortho(0, float(width()), 0, float(height()), -1, 1);
    return m;
}

QMatrix4x4 GlPanoViewer::sceneProjection() const
{
    QMatrix4x4 m;
    m.perspective(float(vFov()), float(width()) / float(std::max(1, height())), 0.01f, 100.0f);
    return m;
}

QMatrix4x4 GlPanoViewer::viewRotation() const
{
    QMatrix4x4 m;
    m.rotate(float(view.tilt), -1, 0, 0);
    m.rotate(float(isFlat() ? view.pan : normAngle(view.pan)), 0, -1, 0);
    return m;
}

QMatrix4x4 GlPanoViewer::levelingRotation() const
{
    QMatrix4x4 m;
    m.rotate(float(levelingPitch), 1, 0, 0);
    m.rotate(float(levelingRoll), 0, 0, -1);
    return m;
}

namespace {
void textureParameters(QOpenGLFunctions* gl)
{
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glEnable(GL_BLEND);
    gl->glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    gl->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}
} // namespace

void GlPanoViewer::setupTextureShader(float alpha)
{
    gl->glDisable(GL_DEPTH_TEST);
    textureProgram->bind();
    textureProgram->setUniformValue(textureMatrixLoc, screenProjection());
    textureProgram->setUniformValue(textureAlphaLoc, alpha);
    textureProgram->enableAttributeArray(texturePositionLoc);
    textureProgram->enableAttributeArray(textureTexcLoc);
    textureParameters(gl);
}

void GlPanoViewer::disableTextureShader()
{
    textureProgram->disableAttributeArray(texturePositionLoc);
    textureProgram->disableAttributeArray(textureTexcLoc);
    textureProgram->release();
    checkGLErrors();
}

void GlPanoViewer::setupTexture3DShader(float alpha)
{
    gl->glDisable(GL_DEPTH_TEST);
    texture3DProgram->bind();
    texture3DProgram->setUniformValue(texture3DAlphaLoc, alpha);
    texture3DProgram->enableAttributeArray(texture3DPositionLoc);
    texture3DProgram->enableAttributeArray(texture3DTexcLoc);
    textureParameters(gl);
}

void GlPanoViewer::disableTexture3DShader()
{
    texture3DProgram->disableAttributeArray(texture3DPositionLoc);
    texture3DProgram->disableAttributeArray(texture3DTexcLoc);
    texture3DProgram->release();
}

void GlPanoViewer::setupColorShader()
{
    gl->glDisable(GL_DEPTH_TEST);
    colorProgram->bind();
    colorProgram->setUniformValue(colorMatrixLoc, screenProjection());
    colorProgram->enableAttributeArray(colorPositionLoc);
}

void GlPanoViewer::disableColorShader()
{
    colorProgram->disableAttributeArray(colorPositionLoc);
    colorProgram->release();
}

void GlPanoViewer::setupColor3DShader()
{
    gl->glDisable(GL_DEPTH_TEST);
    color3DProgram->bind();
    color3DProgram->enableAttributeArray(color3DPositionLoc);
}

void GlPanoViewer::disableColor3DShader()
{
    color3DProgram->disableAttributeArray(color3DPositionLoc);
    color3DProgram->release();
}

void GlPanoViewer::setupColorVertex3DShader()
{
    gl->glDisable(GL_DEPTH_TEST);
    colorVertex3DProgram->bind();
    colorVertex3DProgram->enableAttributeArray(colorVertex3DPositionLoc);
    colorVertex3DProgram->enableAttributeArray(colorVertex3DColorLoc);
}

void GlPanoViewer::disableColorVertex3DShader()
{
    colorVertex3DProgram->disableAttributeArray(colorVertex3DPositionLoc);
    colorVertex3DProgram->disableAttributeArray(colorVertex3DColorLoc);
    colorVertex3DProgram->release();
}

void GlPanoViewer::setupStippleShader()
{
    gl->glDisable(GL_DEPTH_TEST);
    stippleProgram->bind();
    stippleProgram->setUniformValue(stippleMatrixLoc, screenProjection());
    stippleProgram->enableAttributeArray(stipplePositionLoc);
}

void GlPanoViewer::paintQuad(QRectF rect)
{
    paintQuad(QPolygonF({rect.topLeft(), rect.topLeft() + QPointF(rect.width(), 0),
                         rect.topLeft() + QPointF(rect.width(), rect.height()), rect.topLeft() + QPointF(0, rect.height())}));
}

void GlPanoViewer::paintQuad(float cx, float cy, float half)
{
    paintQuad(QPolygonF({QPointF(cx - half, cy - half), QPointF(cx + half, cy - half), QPointF(cx + half, cy + half),
                         QPointF(cx - half, cy + half)}));
}

void GlPanoViewer::paintQuad(QPolygonF polygon)
{
    if (polygon.size() < 4)
        return;
    float vertices[8];
    for (int i = 0; i < 4; ++i) {
        vertices[2 * i] = float(polygon[i].x());
        vertices[2 * i + 1] = float(polygon[i].y());
    }
    textureProgram->setAttributeArray(texturePositionLoc, vertices, 2);
    textureProgram->setAttributeArray(textureTexcLoc, quadTexcoords, 2);
    gl->glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, quadIndices);
}

void GlPanoViewer::paintQuad3D(double pan, double tilt, double rotationX, double rotationY, double rotationZ, double fov,
                               QSizeF size, double stretch, bool levelled)
{
    QMatrix4x4 local;
    local.rotate(float(rotationZ), 0, 0, -1);
    local.rotate(float(rotationY), 0, -1, 0);
    local.rotate(float(rotationX), -1, 0, 0);
    local.scale(1, float(stretch / 100.0), 1);
    const double a = size.width() / size.height();
    const double t = std::tan(fov / 2 * glPanoToRad);
    QMatrix4x4 world = viewRotation();
    if (levelled)
        world *= levelingRotation();
    world.rotate(float(pan), 0, 1, 0);
    world.rotate(float(tilt), 1, 0, 0);
    world.translate(0, 0, float(-(a / 2) / t));
    texture3DProgram->setUniformValue(texture3DLocalLoc, local);
    texture3DProgram->setUniformValue(texture3DWorldLoc, world);
    texture3DProgram->setUniformValue(texture3DProjLoc, sceneProjection());
    const float h = float(a / 2);
    const float vertices[12] = {-h, -0.5f, 0, h, -0.5f, 0, h, 0.5f, 0, -h, 0.5f, 0};
    texture3DProgram->setAttributeArray(texture3DPositionLoc, vertices, 3);
    texture3DProgram->setAttributeArray(texture3DTexcLoc, quadTexcoords, 2);
    gl->glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, quadIndices);
}

void GlPanoViewer::paintQuadColor(QRectF rect, QColor color, float alpha)
{
    colorProgram->setUniformValue(colorColorLoc, rgb(color));
    colorProgram->setUniformValue(colorAlphaLoc, alpha);
    const float vertices[8] = {float(rect.left()), float(rect.top()), float(rect.right()), float(rect.top()),
                               float(rect.right()), float(rect.bottom()), float(rect.left()), float(rect.bottom())};
    colorProgram->setAttributeArray(colorPositionLoc, vertices, 2);
    gl->glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, quadIndices);
}

void GlPanoViewer::paintPolygon(QPolygon polygon, QColor color, float alpha, bool outline)
{
    colorProgram->setUniformValue(colorColorLoc, rgb(color));
    colorProgram->setUniformValue(colorAlphaLoc, alpha);
    std::vector<float> vertices;
    vertices.reserve(size_t(polygon.size()) * 2);
    for (const QPoint& p : std::as_const(polygon)) {
        vertices.push_back(float(p.x()));
        vertices.push_back(float(p.y()));
    }
    const std::vector<unsigned> indices = sequence(unsigned(polygon.size()));
    colorProgram->setAttributeArray(colorPositionLoc, vertices.data(), 2);
    gl->glDrawElements(outline ? GL_LINE_LOOP : GL_TRIANGLE_FAN, GLsizei(indices.size()), GL_UNSIGNED_INT,
                       indices.data());
}

void GlPanoViewer::paintPolygon3D(ZqVector3d<double>* points, unsigned count, QColor color, float alpha, bool outline)
{
    color3DProgram->setUniformValue(color3DColorLoc, rgb(color));
    color3DProgram->setUniformValue(color3DAlphaLoc, alpha);
    color3DProgram->setUniformValue(color3DLocalLoc, QMatrix4x4());
    color3DProgram->setUniformValue(color3DWorldLoc, viewRotation());
    color3DProgram->setUniformValue(color3DProjLoc, sceneProjection());
    std::vector<float> vertices;
    vertices.reserve(size_t(count) * 3);
    for (unsigned i = 0; i < count; ++i) {
        vertices.push_back(float(points[i].x));
        vertices.push_back(float(points[i].y));
        vertices.push_back(float(points[i].z));
    }
    const std::vector<unsigned> indices = sequence(count);
    color3DProgram->setAttributeArray(color3DPositionLoc, vertices.data(), 3);
    gl->glDrawElements(outline ? GL_LINE_LOOP : GL_TRIANGLE_FAN, GLsizei(count), GL_UNSIGNED_INT, indices.data());
}

void GlPanoViewer::paintSoundArea(QColor color, float pan, float tilt, float panSize, float tiltSize, int segments,
                                  float radius, float fieldSize, bool levelled)
{
    QMatrix4x4 world = viewRotation();
    if (levelled)
        world *= levelingRotation();
    colorVertex3DProgram->setUniformValue(colorVertex3DLocalLoc, QMatrix4x4());
    colorVertex3DProgram->setUniformValue(colorVertex3DWorldLoc, world);
    colorVertex3DProgram->setUniformValue(colorVertex3DProjLoc, sceneProjection());
    if (fieldSize < 0)
        fieldSize = float(vFov());
    if (segments < 1)
        return;
    const int N = segments;
    const double SP = double(panSize) + fieldSize;
    const double ST = double(tiltSize) + fieldSize;
    const std::vector<unsigned> indices = sequence(unsigned(4 * N + 2));
    for (int j = 0; j < 2 * N; ++j) {
        std::vector<float> positions;
        std::vector<float> colors;
        const double v0 = tilt + (j - N) * ST / N;
        const double v1 = tilt + (j + 1 - N) * ST / N;
        for (int k = 0; k <= 2 * N; ++k) {
            const double h = -pan + (k - N) * SP / N;
            const double rowDist = std::abs((j + 0.5 - N) * ST / N);
            const double colDist = std::abs((k + 0.5 - N) * SP / N);
            float c[4] = {float(color.redF()), float(color.greenF()), float(color.blueF()), float(color.alphaF())};
            double s = 1;
            if (fieldSize > 0 && (rowDist > tiltSize || colDist > panSize)) {
                const double w = (1 - std::max(0.0, colDist - panSize) / fieldSize) *
                                 (1 - std::max(0.0, rowDist - tiltSize) / fieldSize);
                for (float& component : c)
                    component = float(0.3 + 0.7 * w * component);
                s = 1 - 0.1 * w;
            }
            for (double v : {v0, v1}) {
                const double hr = h * glPanoToRad;
                const double vr = v * glPanoToRad;
                positions.push_back(float(radius * s * std::sin(hr) * std::cos(vr)));
                positions.push_back(float(radius * s * std::sin(vr)));
                positions.push_back(float(-radius * s * std::cos(hr) * std::cos(vr)));
                colors.insert(colors.end(), std::begin(c), std::end(c));
            }
        }
        colorVertex3DProgram->setAttributeArray(colorVertex3DPositionLoc, positions.data(), 3);
        colorVertex3DProgram->setAttributeArray(colorVertex3DColorLoc, colors.data(), 4);
        gl->glDrawElements(GL_TRIANGLE_STRIP, GLsizei(indices.size()), GL_UNSIGNED_INT, indices.data());
    }
}

void GlPanoViewer::paintSoundCircle(QColor color, double pan, double tilt, float fieldSize, int segments, float radius,
                                    float innerAngle, bool levelled)
{
    color3DProgram->setUniformValue(color3DColorLoc, rgb(color));
    color3DProgram->setUniformValue(color3DAlphaLoc, float(color.alphaF()));
    QMatrix4x4 world = viewRotation();
    if (levelled)
        world *= levelingRotation();
    world.rotate(float(pan), 0, 1, 0);
    world.rotate(float(tilt), 1, 0, 0);
    color3DProgram->setUniformValue(color3DLocalLoc, QMatrix4x4());
    color3DProgram->setUniformValue(color3DWorldLoc, world);
    color3DProgram->setUniformValue(color3DProjLoc, sceneProjection());
    if (fieldSize < 0)
        fieldSize = float(vFov());
    if (segments < 1)
        return;
    const int N = segments;
    const std::vector<unsigned> indices = sequence(unsigned(4 * N + 2));
    std::vector<float> positions;
    for (int i = 0; i < N; ++i) {
        const double a0 = (innerAngle + double(i) * fieldSize / N) * glPanoToRad;
        const double a1 = (innerAngle + double(i + 1) * fieldSize / N) * glPanoToRad;
        if (fieldSize > 0 && innerAngle >= 0) {
            const double w = 1.0 - double(i) / N;
            color3DProgram->setUniformValue(color3DColorLoc,
                                            QVector3D(float(0.3 + 0.7 * w * color.redF()), float(0.3 + 0.7 * w * color.greenF()),
                                                      float(0.3 + 0.7 * w * color.blueF())));
            color3DProgram->setUniformValue(color3DAlphaLoc, float(0.3 + 0.7 * w * color.alphaF()));
        }
        positions.clear();
        for (int k = 0; k <= 2 * N; ++k) {
            const double theta = k * 360.0 / (2 * N) * glPanoToRad;
            for (double a : {a0, a1}) {
                positions.push_back(float(radius * std::sin(a) * std::sin(theta)));
                positions.push_back(float(-radius * std::sin(a) * std::cos(theta)));
                positions.push_back(float(-radius * std::cos(a)));
            }
        }
        color3DProgram->setAttributeArray(color3DPositionLoc, positions.data(), 3);
        gl->glDrawElements(GL_TRIANGLE_STRIP, GLsizei(indices.size()), GL_UNSIGNED_INT, indices.data());
    }
}

void GlPanoViewer::drawLine(QPoint from, QPoint to, QColor color, float alpha)
{
    colorProgram->setUniformValue(colorColorLoc, rgb(color));
    colorProgram->setUniformValue(colorAlphaLoc, alpha);
    const float vertices[4] = {float(from.x()), float(from.y()), float(to.x()), float(to.y())};
    static const unsigned indices[2] = {0, 1};
    colorProgram->setAttributeArray(colorPositionLoc, vertices, 2);
    gl->glDrawElements(GL_LINES, 2, GL_UNSIGNED_INT, indices);
}

namespace {
void stippleLine(QOpenGLShaderProgram* program, QOpenGLFunctions* gl, int positionLoc, int isVertLoc, int color1Loc,
                 int color2Loc, QPoint from, QPoint to, bool vertical, QColor dark, QColor light)
{
    program->setUniformValue(isVertLoc, vertical ? 1.0f : 0.0f);
    program->setUniformValue(color1Loc, QVector4D(float(dark.redF()), float(dark.greenF()), float(dark.blueF()), 1));
    program->setUniformValue(color2Loc, QVector4D(float(light.redF()), float(light.greenF()), float(light.blueF()), 1));
    const float vertices[4] = {float(from.x()), float(from.y()), float(to.x()), float(to.y())};
    static const unsigned indices[2] = {0, 1};
    program->setAttributeArray(positionLoc, vertices, 2);
    gl->glDrawElements(GL_LINES, 2, GL_UNSIGNED_INT, indices);
}
} // namespace

void GlPanoViewer::paintCenterMarker(QColor color)
{
    const int W = width();
    const int H = height();
    gl->glLineWidth(1.2f);
    setupStippleShader();
    stippleLine(stippleProgram, gl, stipplePositionLoc, stippleIsVertLoc, stippleColor1Loc, stippleColor2Loc,
                QPoint(W / 2, 0), QPoint(W / 2, H), true, Qt::black, color);
    stippleLine(stippleProgram, gl, stipplePositionLoc, stippleIsVertLoc, stippleColor1Loc, stippleColor2Loc,
                QPoint(W / 4, H / 2), QPoint(3 * (W / 4), H / 2), false, Qt::black, color);
    stippleProgram->disableAttributeArray(stipplePositionLoc);
    stippleProgram->release();
    checkGLErrors();
}

void GlPanoViewer::paintGrid(int divisions, QColor color)
{
    const int W = width();
    const int H = height();
    const int cell = std::max(W, H) / (divisions + 1);
    gl->glLineWidth(1.2f);
    setupColorShader();
    drawLine(QPoint(W / 2, 0), QPoint(W / 2, H), Qt::red, 1);
    drawLine(QPoint(0, H / 2), QPoint(W, H / 2), Qt::red, 1);
    const bool dashed = color == QColor(Qt::gray);
    if (dashed) {
        disableColorShader();
        setupStippleShader();
    }
    auto line = [&](QPoint from, QPoint to, bool vertical) {
        if (dashed)
            stippleLine(stippleProgram, gl, stipplePositionLoc, stippleIsVertLoc, stippleColor1Loc, stippleColor2Loc,
                        from, to, vertical, Qt::black, QColor(127, 127, 127));
        else
            drawLine(from, to, color, 1);
    };
    if (cell > 0 && W >= 2) {
        for (int o = cell;; o += cell) {
            line(QPoint(W / 2 + o, 0), QPoint(W / 2 + o, H), true);
            line(QPoint(W / 2 - o, 0), QPoint(W / 2 - o, H), true);
            if (o >= W / 2)
                break;
        }
    }
    if (cell > 0 && H >= 2) {
        for (int o = cell;; o += cell) {
            line(QPoint(0, H / 2 + o), QPoint(W, H / 2 + o), false);
            line(QPoint(0, H / 2 - o), QPoint(W, H / 2 - o), false);
            if (o >= H / 2)
                break;
        }
    }
    if (dashed) {
        stippleProgram->disableAttributeArray(stipplePositionLoc);
        stippleProgram->release();
    } else {
        disableColorShader();
    }
    checkGLErrors();
}
