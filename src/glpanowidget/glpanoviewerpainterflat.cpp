#include "glpanowidget/glpanoviewerpainterflat.h"

#include <QMatrix4x4>

#include <cmath>

#include "glpanowidget/glpanoviewer.h"
#include "remap/steps/mrxremapaction.h"

GlPanoViewerPainterFlat::GlPanoViewerPainterFlat(GlPanoViewer* viewer) : GlPanoViewerPainter(viewer) {}

GlPanoViewerPainterFlat::~GlPanoViewerPainterFlat() = default;

void GlPanoViewerPainterFlat::setupShader(QSharedPointer<VsrPanorama>)
{
    const bool es = contextIsES();
    const QStringList vertex = {es ? "#version 100" : "#version 110",
                                "attribute vec4 a_position;\n",
                                "attribute vec2 a_texc;\n",
                                "varying vec2 v_texc;\n",
                                "uniform mat4 matrix;\n",
                                "void main() {\n",
                                "\tv_texc = a_texc;\n",
                                "\tgl_Position = matrix * a_position;\n",
                                "}\n"};
    QStringList fragment;
    if (es)
        fragment << "#version 100" << "#ifdef GL_FRAGMENT_PRECISION_HIGH" << "precision highp float;" << "#endif";
    else
        fragment << "#version 120";
    fragment << "uniform sampler2D s_texture;" << "varying mediump vec2 v_texc;" << "void main(void) {"
             << "\tgl_FragColor = texture2D( s_texture, v_texc);" << "}";
    initSingleShader(&flatProgram, vertex.join(QLatin1Char('\n')), fragment.join(QLatin1Char('\n')));
    positionLoc = flatProgram.attributeLocation("a_position");
    texcoordLoc = flatProgram.attributeLocation("a_texc");
    matrixLoc = flatProgram.uniformLocation("matrix");
}

int GlPanoViewerPainterFlat::findMultiresLevel()
{
    int h = int(viewportSize.height() * 100.0 / viewer->vFov());
    if (viewer->useDevicePixelRatio)
        h = int(h * viewer->devicePixelRatioF());
    const QSharedPointer<ZqTiledImage> image = faceImage(0);
    if (!image)
        return 0;
    int i = 0;
    while (image->levelCount() >= i + 2 && int(image->level(i + 1)->height) > h)
        ++i;
    return i;
}

void GlPanoViewerPainterFlat::paint(QSize size)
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
    if (flatProgram.isLinked())
        flatProgram.bind();
    else
        setupShader(pano);
    if (!flatProgram.isLinked())
        return;
    gl->glEnableVertexAttribArray(GLuint(positionLoc));
    gl->glEnableVertexAttribArray(GLuint(texcoordLoc));
    gl->glDisable(GL_DEPTH_TEST);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const int chosen = findMultiresLevel();
    ZqTileImageGl& set = viewer->tileImages[0];
    {
        QMutexLocker locker(&set.mutex);
        for (const QSharedPointer<ZqImageTileGl>& record : std::as_const(set.tiles))
            record->visible = false;
        const double a = double(viewportSize.width()) / viewportSize.height();
        const double z = viewer->vFov() / 100.0;
        const double pan = pano->panoType() == PanoTypeFlat ? viewer->view.pan : normAngle(viewer->view.pan);
        const double tilt = viewer->view.tilt;
        const int n = image->levelCount();
        static const float texcoords[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        static const unsigned indices[6] = {0, 2, 1, 0, 3, 2};
        for (int L = n - 1; L >= chosen; --L) {
            const int d = n - 1 - L;
            ZqImageTileLevel* level = image->level(L);
            const double Wl = level->width;
            const double Hl = level->height;
            QMatrix4x4 matrix;
            matrix.ortho(float(-a * z), float(a * z), float(-z), float(z), 0, 2);
            matrix.translate(float(pan / 50), float(-tilt / 50), 0);
            flatProgram.setUniformValue(matrixLoc, matrix);
            const int x0 = int((Wl + Hl * (-a * z - pan / 50)) / 2);
            const int x1 = int((Wl + Hl * (a * z - pan / 50)) / 2);
            const int y0 = int(Hl * (1 - z - tilt / 50) / 2);
            const int y1 = int(Hl * (1 + z - tilt / 50) / 2);
            const int c0 = std::max(0, x0 / 512);
            const int c1 = std::min(x1 / 512 + 1, int(level->widthTiles) - 1);
            const int r0 = std::max(0, y0 / 512);
            const int r1 = std::min(y1 / 512 + 1, int(level->heightTiles) - 1);
            for (int r = r0; r <= r1; ++r) {
                for (int c = c0; c <= c1; ++c) {
                    const QSharedPointer<ZqImageTileGl> record = loadGlTile(level, unsigned(c), unsigned(r), d, image, 0);
                    if (!record || !record->texture || !record->uploaded || !(d == 0 || L <= chosen + 3))
                        continue;
                    gl->glActiveTexture(GL_TEXTURE0);
                    bindGLTexture(record->texture);
                    const float xl = float((2 * std::min(c * 512.0, Wl) - Wl) / Hl);
                    const float xr = float((2 * std::min((c + 1) * 512.0, Wl) - Wl) / Hl);
                    const float yt = float(-(2 * std::min(r * 512.0, Hl) - Hl) / Hl);
                    const float yb = float(-(2 * std::min((r + 1) * 512.0, Hl) - Hl) / Hl);
                    const float corners[8] = {xl, yt, xr, yt, xr, yb, xl, yb};
                    gl->glVertexAttribPointer(GLuint(positionLoc), 2, GL_FLOAT, GL_FALSE, 0, corners);
                    gl->glVertexAttribPointer(GLuint(texcoordLoc), 2, GL_FLOAT, GL_FALSE, 0, texcoords);
                    gl->glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, indices);
                    ++tilesDrawn;
                }
            }
        }
        viewer->checkGLErrors();
    }
    gl->glDisableVertexAttribArray(GLuint(positionLoc));
    gl->glDisableVertexAttribArray(GLuint(texcoordLoc));
    flatProgram.release();
    viewer->releaseUnusedTextures(0, image);
}
