#include "zqpanodockwidget.h"

#include "panoramaproject/vsrpanoramaproject.h"
#include "zqpanoprojectcontroller/zqpanoprojectcontroller.h"

namespace {

QSharedPointer<VsrPanoramaProject> projectOf(const QWeakPointer<ZqPanoProjectController>& controller)
{
    const auto live = controller.toStrongRef();
    return live ? live->project() : nullptr;
}

} // namespace

ZqPanoDockWidget::ZqPanoDockWidget(QSharedPointer<ZqPanoProjectController> controller, const QString& title,
                                   const QString& objectName, QWidget* parent)
    : ZqDockWidget(title, QString(), parent), controller_(controller), project_(controller ? controller->project() : nullptr)
{
    setObjectName(objectName);
}

ZqPanoDockWidget::~ZqPanoDockWidget() = default;

QSharedPointer<VsrPanoramaProject> ZqPanoDockWidget::project() const
{
    return projectOf(controller_);
}

ZqPanoWidget::ZqPanoWidget(QSharedPointer<ZqPanoProjectController> controller, QWidget* parent)
    : QWidget(parent), controller_(controller), project_(controller ? controller->project() : nullptr)
{
    hide();
}

ZqPanoWidget::~ZqPanoWidget() = default;

QSharedPointer<VsrPanoramaProject> ZqPanoWidget::project() const
{
    return projectOf(controller_);
}
