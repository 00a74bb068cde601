#pragma once

#include "app/dialogwelcome.h"

class QListWidget;

// The welcome window of the program: new and open project, recent projects,
// getting started, documentation and the news.
class DialogPanoWelcome : public DialogWelcome
{
    Q_OBJECT
public:
    explicit DialogPanoWelcome(QMainWindow* parent);

public slots:
    void newProject() override;
    void openProject() override;
    void openRecentProject(QListWidgetItem* item) override;

private:
    QListWidget* recentList = nullptr;
};
