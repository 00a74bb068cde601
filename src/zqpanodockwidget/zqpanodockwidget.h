#pragma once

#include <QSharedPointer>
#include <QWeakPointer>
#include <QWidget>

#include "zqdockwidget/zqdockwidget.h"

class VsrPanoramaProject;
class ZqPanoProjectController;

// Base of the docks that work on the tour: they reach the window's controller
// and its project without keeping either alive.
class ZqPanoDockWidget : public ZqDockWidget
{
    Q_OBJECT
public:
    ZqPanoDockWidget(QSharedPointer<ZqPanoProjectController> controller, const QString& title,
                     const QString& objectName, QWidget* parent = nullptr);
    ~ZqPanoDockWidget() override;

    QSharedPointer<ZqPanoProjectController> controller() const { return controller_.toStrongRef(); }
    // The project the controller holds now; null once the controller is gone.
    QSharedPointer<VsrPanoramaProject> project() const;

private:
    QWeakPointer<ZqPanoProjectController> controller_;
    QWeakPointer<VsrPanoramaProject> project_;
};

// Base of the property panels: hidden until the properties dock shows it.
class ZqPanoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZqPanoWidget(QSharedPointer<ZqPanoProjectController> controller, QWidget* parent = nullptr);
    ~ZqPanoWidget() override;

    QSharedPointer<ZqPanoProjectController> controller() const { return controller_.toStrongRef(); }
    QSharedPointer<VsrPanoramaProject> project() const;

private:
    QWeakPointer<ZqPanoProjectController> controller_;
    QWeakPointer<VsrPanoramaProject> project_;
};
