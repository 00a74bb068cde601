#pragma once

#include <QOpenGLFunctions>
#include <QOpenGLWidget>

// The least GL widget: clears to a dark red. Shows whether a GL context can
// be made at all, apart from everything the viewer needs.
class GlPanoViewerSimple : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT
public:
    using QOpenGLWidget::QOpenGLWidget;

protected:
    void initializeGL() override
    {
        initializeOpenGLFunctions();
        glClearColor(0.3f, 0.1f, 0.1f, 1.0f);
    }
    void paintGL() override { glClear(GL_COLOR_BUFFER_BIT); }
};
