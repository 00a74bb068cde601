#include "dlgpanomainwindow.h"

#include "app/vistrelapplication.h"
#include "datamodel/vsrpanoramaproject.h"
#include "zqpanoprojectcontroller/zqpanoprojectcontroller.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

DlgPanoMainWindow::DlgPanoMainWindow(int number, QWidget* parent)
    : QMainWindow(parent), windowNumber(number), projectController(new ZqPanoProjectController(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1280, 800);
    auto* placeholder = new QLabel(this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
    tempSpaceTimer = new QTimer(this);
    tempSpaceTimer->setInterval(10000);
    connect(tempSpaceTimer, &QTimer::timeout, this, [] {
        if (auto* app = qobject_cast<VistrelApplication*>(globalApp))
            app->checkTempSpace();
    });
    tempSpaceTimer->start();
    updateTitle();
}

DlgPanoMainWindow::~DlgPanoMainWindow()
{
    if (auto* app = qobject_cast<VistrelApplication*>(globalApp))
        app->removeWindow(this);
}

void DlgPanoMainWindow::updateTitle()
{
    const QString file = panoProject() ? panoProject()->projectFilename() : QString();
    setWindowTitle(getAppNameVersion() + QStringLiteral(" - ")
                   + (file.isEmpty() ? tr("Untitled") : QFileInfo(file).fileName()));
}

void DlgPanoMainWindow::loadFile(const QString& fileName, const QString& projectFileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("vsrt") || suffix == QLatin1String("bak")) {
        const auto project = panoProject();
        if (!project->load(fileName, ZqProgressPtr(), projectFileName)) {
            QMessageBox::critical(this, tr("Error"),
                                  tr("Error loading project '%1'!").arg(QFileInfo(fileName).fileName()));
        }
        projectController->clearUndoStack();
    } else if (suffix == QLatin1String("zqskc")) {
        if (zqApp)
            zqApp->openComponentFile(fileName);
    } else {
        projectController->addNodes({fileName}, ZqProgressPtr());
    }
    updateTitle();
}

void DlgPanoMainWindow::loadDroppedFile(const QStringList& files, bool replace)
{
    Q_UNUSED(replace)
    projectController->addNodes(files, ZqProgressPtr());
}

bool DlgPanoMainWindow::isNew() const
{
    return projectController->isNew();
}

QSharedPointer<VsrPanoramaProject> DlgPanoMainWindow::panoProject() const
{
    return projectController->project();
}

void DlgPanoMainWindow::openWebServer()
{
    if (zqApp)
        zqApp->openWebServer();
}

void DlgPanoMainWindow::openBackupSkinFile(const QString& backupFile, const QString& skinFile)
{
    Q_UNUSED(backupFile)
    Q_UNUSED(skinFile)
}

void DlgPanoMainWindow::hideFloatingWindows()
{
    for (QDockWidget* dock : findChildren<QDockWidget*>()) {
        if (dock->isFloating() && dock->isVisible()) {
            dock->hide();
            hiddenFloating << dock;
        }
    }
}

void DlgPanoMainWindow::showFloatingWindows()
{
    for (const QPointer<QWidget>& dock : std::as_const(hiddenFloating))
        if (dock)
            dock->show();
    hiddenFloating.clear();
}

void DlgPanoMainWindow::closeEvent(QCloseEvent* event)
{
    const auto project = panoProject();
    if (project && project->isModified()) {
        const auto answer = QMessageBox::question(this, tr("Save"), tr("The project has been modified.\nSave it?"),
                                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !projectController->saveFile())) {
            event->ignore();
            if (auto* app = qobject_cast<VistrelApplication*>(globalApp))
                app->cancelQuit();
            return;
        }
    }
    event->accept();
}

void DlgPanoMainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit windowActivated();
    QMainWindow::changeEvent(event);
}

void DlgPanoMainWindow::showEvent(QShowEvent* event)
{
    shown = true;
    QMainWindow::showEvent(event);
}
