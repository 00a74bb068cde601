// GL life of the viewer: set-up, overlay programs, frames, resizes, errors.
#include <QCoreApplication>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QPainter>

#include "glpanowidget/glpanoloadworker.h"
#include "glpanowidget/glpanoviewer.h"
#include "zqimagetools.h"
#include "zqtiledimage.h"

namespace {
const QStringList textureVertex = {
    "attribute vec4 a_position;", "attribute vec2 a_texc;", "varying vec2 v_texc;", "uniform mat4 matrix;",
    "uniform lowp float u_alpha;", "void main() {", "v_texc = a_texc;", "gl_Position = matrix * a_position;", "}"};
const QStringList texture3DVertex = {"attribute vec4 a_position;",
                                     "attribute vec2 a_texc;",
                                     "varying vec2 v_texc;",
                                     "uniform mat4 matrix_local;",
                                     "uniform mat4 matrix_world;",
                                     "uniform mat4 matrix_proj;",
                                     "uniform lowp float u_alpha;",
                                     "void main() {",
                                     "v_texc = a_texc;",
                                     "gl_Position = matrix_proj * matrix_world * matrix_local * a_position;",
                                     "}"};
const QStringList colorVertexVertex = {"attribute vec4 a_position;",
                                       "attribute vec4 a_color;",
                                       "varying vec4 v_color;",
                                       "uniform mat4 matrix_local;",
                                       "uniform mat4 matrix_world;",
                                       "uniform mat4 matrix_proj;",
                                       "uniform lowp float u_alpha;",
                                       "void main() {",
                                       "v_color = a_color;",
                                       "gl_Position = matrix_proj * matrix_world * matrix_local * a_position;",
                                       "}"};
const QStringList stippleVertex = {"attribute vec4 a_position;", "uniform mat4 matrix;", "uniform lowp float u_alpha;",
                                   "varying mediump vec2 v_xy;",  "void main() {",        "gl_Position = matrix * a_position;",
                                   "v_xy = a_position.xy;",       "}"};
const QStringList textureFragment = {"uniform sampler2D s_texture;",
                                     "uniform lowp float u_alpha;",
                                     "varying mediump vec2 v_texc;",
                                     "void main(void) {",
                                     "lowp vec4 c;",
                                     "c = texture2D( s_texture, v_texc);",
                                     "gl_FragColor.rgb= c.rgb;",
                                     "gl_FragColor.a= c.a*u_alpha;",
                                     "}"};
const QStringList colorFragment = {"uniform lowp float u_alpha;", "uniform lowp vec3 u_color;", "void main(void) {",
                                   "gl_FragColor = vec4(u_color, u_alpha);", "}"};
const QStringList colorVertexFragment = {"varying vec4 v_color;", "void main(void) {", "gl_FragColor = v_color;", "}"};
const QStringList stippleFragment = {
    "varying mediump vec2 v_xy;", "uniform lowp float u_isvert;", "uniform lowp vec4 u_color1;",
    "uniform lowp vec4 u_color2;", "void main(void) {",
    "gl_FragColor = mod(u_isvert > 0.0 ? v_xy.y : v_xy.x, 2.0) >= 1.0 ? u_color1 : u_color2;", "}"};
} // namespace

bool GlPanoViewer::isOpenGLES() const
{
    return context() && context()->isOpenGLES();
}

QStringList GlPanoViewer::vertexHeader() const
{
    return {isOpenGLES() ? "#version 100" : "#version 110"};
}

QStringList GlPanoViewer::fragmentHeader() const
{
    if (isOpenGLES())
        return {"#version 100", "#ifdef GL_FRAGMENT_PRECISION_HIGH", "precision highp float;", "#endif"};
    return {"#version 120"};
}

int GlPanoViewer::checkGLErrors()
{
    if (!gl)
        return 0;
    int count = 0;
    for (GLenum error = gl->glGetError(); error != GL_NO_ERROR; error = gl->glGetError()) {
        ++count;
        switch (error) {
        case GL_INVALID_ENUM:
            qDebug() << "OpenGL Error Invalid enum! " << error;
            break;
        case GL_INVALID_VALUE:
            qDebug() << "OpenGL Error Invalid value! " << error;
            break;
        case 1284:
            qDebug() << "OpenGL Error Stack Underflow! " << error;
            break;
        default:
            qDebug() << "OpenGL Error" << error;
            break;
        }
        // A lost context reports errors for ever.
        if (count > 1000)
            break;
    }
    return count;
}

void GlPanoViewer::initSingleShader(QOpenGLShaderProgram* program, const QString& vertexSource,
                                    const QString& fragmentSource)
{
    program->removeAllShaders();
    if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertexSource))
        qDebug().noquote() << "Error Vertex shader:" << program->log();
    if (!program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragmentSource))
        qDebug().noquote() << "Error Fragment shader:" << program->log();
    if (!program->link())
        qDebug().noquote() << "Error shader linking:" << program->log();
    if (!program->bind())
        qDebug().noquote() << "Error shader binding:" << program->log();
}

void GlPanoViewer::onAboutToBlock()
{
    static QElapsedTimer sinceLast;
    qDebug() << "Timer block " << (sinceLast.isValid() ? sinceLast.restart() : (sinceLast.start(), 0));
}

void GlPanoViewer::initializeGL()
{
    glInitialized = true;
    if (isOpenGLES())
        qWarning() << "OpenGL ES Context!";
    glInfo.clear();
    gl = context() ? context()->functions() : nullptr;
    if (gl) {
        qApp->setProperty("openGLVendor", QString::fromLatin1(reinterpret_cast<const char*>(gl->glGetString(GL_VENDOR))));
        qApp->setProperty("openGLRenderer",
                          QString::fromLatin1(reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER))));
    }
    if (isOpenGLES())
        glInfo.append(QStringLiteral("ES"));
    // The placeholder tells which GL the viewer runs on.
    QImage face = getHolodeck(2);
    {
        QPainter painter(&face);
        QFont font = painter.font();
        font.setPixelSize(8);
        painter.setFont(font);
        painter.setPen(QColor("#555"));
        const int h = face.height();
        painter.drawText(QRect(QPoint(5, h - 13), QPoint(1004, h + 6)), Qt::AlignLeft,
                         QStringLiteral("OpenGL: ") + glInfo.join(QLatin1Char(',')));
    }
    if (placeholderPanorama && placeholderPanorama->cubeFaces[2])
        placeholderPanorama->cubeFaces[2]->fromQImage(face, ZqImageFormat8);
    if (!gl) {
        QMessageBox::information(this, QString(), glInfo.join(QLatin1Char('\n')));
        qWarning() << "Could not obtain required OpenGL 2.0 context version";
        return;
    }
    qApp->setProperty("openGLSummary", glInfo.join(QStringLiteral(", ")));
    QOpenGLWidget::initializeGL();
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDisable(GL_DEPTH_TEST);
    checkGLErrors();
    gl->glDisable(GL_STENCIL_TEST);
    checkGLErrors();
    gl->glEnable(GL_BLEND);
    checkGLErrors();
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    checkGLErrors();
    gl->glClearStencil(0);
    if (!loader) {
        loader = new GlPanoLoadWorker(this);
        loader->start(QThread::InheritPriority);
    }
    buildOverlayPrograms();
}

void GlPanoViewer::buildOverlayPrograms()
{
    const QString vh = vertexHeader().join(QLatin1Char('\n')) + QLatin1Char('\n');
    const QString fh = fragmentHeader().join(QLatin1Char('\n')) + QLatin1Char('\n');
    auto source = [](const QString& header, const QStringList& lines) { return header + lines.join(QLatin1Char('\n')); };

    debugProgram = new QOpenGLShaderProgram(this);
    debugProgram->addShaderFromSourceCode(QOpenGLShader::Vertex,
                                          "attribute highp vec4 posAttr;\nattribute lowp vec4 colAttr;\nvarying lowp vec4 "
                                          "col;\nuniform highp mat4 matrix;\nvoid main() {\n   col = colAttr;\n   "
                                          "gl_Position = matrix * posAttr;\n}\n");
    debugProgram->addShaderFromSourceCode(QOpenGLShader::Fragment,
                                          "varying lowp vec4 col;\nvoid main() {\n   gl_FragColor = col;\n\tgl_FragColor.r=1.0;}\n");
    debugProgram->link();
    debugPosLoc = debugProgram->attributeLocation("posAttr");
    debugColLoc = debugProgram->attributeLocation("colAttr");
    debugMatrixLoc = debugProgram->uniformLocation("matrix");

    textureProgram = new QOpenGLShaderProgram(this);
    initSingleShader(textureProgram, source(vh, textureVertex), source(fh, textureFragment));
    texturePositionLoc = textureProgram->attributeLocation("a_position");
    textureTexcLoc = textureProgram->attributeLocation("a_texc");
    textureAlphaLoc = textureProgram->uniformLocation("u_alpha");
    textureMatrixLoc = textureProgram->uniformLocation("matrix");

    texture3DProgram = new QOpenGLShaderProgram(this);
    initSingleShader(texture3DProgram, source(vh, texture3DVertex), source(fh, textureFragment));
    texture3DPositionLoc = texture3DProgram->attributeLocation("a_position");
    texture3DTexcLoc = texture3DProgram->attributeLocation("a_texc");
    texture3DAlphaLoc = texture3DProgram->uniformLocation("u_alpha");
    texture3DLocalLoc = texture3DProgram->uniformLocation("matrix_local");
    texture3DWorldLoc = texture3DProgram->uniformLocation("matrix_world");
    texture3DProjLoc = texture3DProgram->uniformLocation("matrix_proj");

    colorProgram = new QOpenGLShaderProgram(this);
    initSingleShader(colorProgram, source(vh, textureVertex), source(fh, colorFragment));
    colorPositionLoc = colorProgram->attributeLocation("a_position");
    colorAlphaLoc = colorProgram->uniformLocation("u_alpha");
    colorMatrixLoc = colorProgram->uniformLocation("matrix");
    colorColorLoc = colorProgram->uniformLocation("u_color");

    color3DProgram = new QOpenGLShaderProgram(this);
    initSingleShader(color3DProgram, source(vh, texture3DVertex), source(fh, colorFragment));
    color3DPositionLoc = color3DProgram->attributeLocation("a_position");
    color3DAlphaLoc = color3DProgram->uniformLocation("u_alpha");
    color3DColorLoc = color3DProgram->uniformLocation("u_color");
    color3DLocalLoc = color3DProgram->uniformLocation("matrix_local");
    color3DWorldLoc = color3DProgram->uniformLocation("matrix_world");
    color3DProjLoc = color3DProgram->uniformLocation("matrix_proj");

    colorVertex3DProgram = new QOpenGLShaderProgram(this);
    initSingleShader(colorVertex3DProgram, source(vh, colorVertexVertex), source(fh, colorVertexFragment));
    colorVertex3DPositionLoc = colorVertex3DProgram->attributeLocation("a_position");
    colorVertex3DColorLoc = colorVertex3DProgram->attributeLocation("a_color");
    colorVertex3DLocalLoc = colorVertex3DProgram->uniformLocation("matrix_local");
    colorVertex3DWorldLoc = colorVertex3DProgram->uniformLocation("matrix_world");
    colorVertex3DProjLoc = colorVertex3DProgram->uniformLocation("matrix_proj");

    stippleProgram = new QOpenGLShaderProgram(this);
    initSingleShader(stippleProgram, source(vh, stippleVertex), source(fh, stippleFragment));
    stipplePositionLoc = stippleProgram->attributeLocation("a_position");
    stippleColor1Loc = stippleProgram->uniformLocation("u_color1");
    stippleColor2Loc = stippleProgram->uniformLocation("u_color2");
    stippleMatrixLoc = stippleProgram->uniformLocation("matrix");
    stippleIsVertLoc = stippleProgram->uniformLocation("u_isvert");
    stippleProgram->release();
}

void GlPanoViewer::paintEvent(QPaintEvent* event)
{
    QOpenGLWidget::paintEvent(event);
}

void GlPanoViewer::paintGL()
{
    QOpenGLWidget::paintGL();
    if (!isValid())
        return;
    if (gl) {
        gl->glViewport(0, 0, int(width() * devicePixelRatioF()), int(height() * devicePixelRatioF()));
        checkGLErrors();
    }
    updatePending = false;
    gl = context() ? context()->functions() : nullptr;
    if (!gl) {
        qWarning() << "Could not obtain required OpenGL context version";
        return;
    }
    needsFrame |= updateMovement();
    if (!isVisible())
        return;
    const qint64 elapsed = frameTimer.isValid() ? frameTimer.restart() : (frameTimer.start(), 0);
    if (elapsed > 0)
        fps = 1000.0f / float(elapsed);
    gl->glClearColor(0, 0, 0, 1);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const QSharedPointer<VsrPanorama> pano = panorama.toStrongRef();
    paintPanorama(pano, size());
    checkGLErrors();
    bool changedTiles = false;
    bindMultiresTiles(changedTiles);
    needsFrame |= changedTiles;
    checkGLErrors();
}

void GlPanoViewer::resizeGL(int w, int h)
{
    const double scale = useDevicePixelRatio ? devicePixelRatioF() : 1.0;
    if (gl)
        gl->glViewport(0, 0, int(w * scale), int(h * scale));
    checkLimits();
    updateScreenIccProfile();
    emit changed();
}
