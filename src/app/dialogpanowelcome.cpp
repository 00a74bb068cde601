#include "dialogpanowelcome.h"

#include "app/vistrelapplication.h"
#include "zqsettings.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

DialogPanoWelcome::DialogPanoWelcome(QMainWindow* parent) : DialogWelcome(parent, false)
{
    setWindowTitle(tr("Welcome"));
    resize(820, 520);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(QStringLiteral("<h1>%1</h1>").arg(tr("Welcome to Vistrel")), this);
    layout->addWidget(header);

    auto* columns = new QGridLayout;
    auto* newButton = new QPushButton(tr("New Project"), this);
    auto* openButton = new QPushButton(tr("Open Project..."), this);
    connect(newButton, &QPushButton::clicked, this, &DialogPanoWelcome::newProject);
    connect(openButton, &QPushButton::clicked, this, &DialogPanoWelcome::openProject);
    columns->addWidget(newButton, 0, 0);
    columns->addWidget(openButton, 1, 0);
    columns->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(tr("Recent Projects")), this), 2, 0);
    recentList = new QListWidget(this);
    for (const QString& file : ZqSettings().value(QStringLiteral("general/recentfiles")).toStringList()) {
        auto* item = new QListWidgetItem(QFileInfo(file).fileName(), recentList);
        item->setData(Qt::UserRole, file);
        item->setToolTip(file);
    }
    connect(recentList, &QListWidget::itemActivated, this, &DialogPanoWelcome::openRecentProject);
    columns->addWidget(recentList, 3, 0);
    auto* started = new QPushButton(tr("Getting Started"), this);
    auto* documentation = new QPushButton(tr("Documentation"), this);
    connect(started, &QPushButton::clicked, this, &DialogPanoWelcome::showGettingStarted);
    connect(documentation, &QPushButton::clicked, this, &DialogPanoWelcome::showDocumentation);
    columns->addWidget(started, 4, 0);
    columns->addWidget(documentation, 5, 0);

    columns->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(tr("News")), this), 0, 1);
    newsDocument = new QTextDocument(this);
    newsDocument->setDefaultFont(font());
    newsBrowser = new QTextBrowser(this);
    newsBrowser->setOpenExternalLinks(true);
    newsBrowser->setDocument(newsDocument);
    columns->addWidget(newsBrowser, 1, 1, 5, 1);
    columns->setColumnStretch(1, 1);
    layout->addLayout(columns, 1);
    layout->addWidget(createFooterFrame());
}

void DialogPanoWelcome::newProject()
{
    hide();
    accept();
}

void DialogPanoWelcome::openProject()
{
    hide();
    accept();
    if (auto* app = qobject_cast<VistrelApplication*>(globalApp))
        app->openFile();
}

void DialogPanoWelcome::openRecentProject(QListWidgetItem* item)
{
    hide();
    accept();
    if (!item)
        return;
    if (auto* app = qobject_cast<VistrelApplication*>(globalApp))
        app->newPanoramaWindow(item->data(Qt::UserRole).toString(), true);
}
