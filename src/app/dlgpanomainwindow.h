#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QSharedPointer>

class QTimer;
class VsrPanoramaProject;
class ZqPanoProjectController;

// One project window: the least the application shell needs of it (loading a
// file or dropped media, whether it holds an untouched project, close and
// activation handling, the periodic temporary-space check).
class DlgPanoMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit DlgPanoMainWindow(int number, QWidget* parent = nullptr);
    ~DlgPanoMainWindow() override;

    void loadFile(const QString& fileName, const QString& projectFileName);
    void loadDroppedFile(const QStringList& files, bool replace);
    bool isNew() const;
    QSharedPointer<VsrPanoramaProject> panoProject() const;
    ZqPanoProjectController* controller() const { return projectController; }
    void openWebServer();
    void openBackupSkinFile(const QString& backupFile, const QString& skinFile);
    void hideFloatingWindows();
    void showFloatingWindows();
    bool hasBeenShown() const { return shown; }
    int number() const { return windowNumber; }

signals:
    void windowActivated();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateTitle();

    int windowNumber = 0;
    bool shown = false;
    ZqPanoProjectController* projectController = nullptr;
    QTimer* tempSpaceTimer = nullptr;
    QList<QPointer<QWidget>> hiddenFloating;
};

using DlgPanoMainWindowPtr = QPointer<DlgPanoMainWindow>;
