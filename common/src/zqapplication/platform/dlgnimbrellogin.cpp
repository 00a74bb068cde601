#include "dlgnimbrellogin.h"

#include "nimbrelauth.h"
#include "zqapplication/zqapplication.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DlgNimbrelLogin::DlgNimbrelLogin(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Nimbrel Login"));
    if (globalApp && !globalApp->nimbrelAuth)
        globalApp->createNimbrelConnection();
    auto* layout = new QVBoxLayout(this);
    statusLabel = new QLabel(tr("Log in to your account in your web browser."), this);
    statusLabel->setWordWrap(true);
    layout->addWidget(statusLabel);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    loginButton = buttons->addButton(tr("Log In"), QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    connect(loginButton, &QPushButton::clicked, this, &DlgNimbrelLogin::startLogin);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (globalApp && globalApp->nimbrelAuth)
        connect(globalApp->nimbrelAuth.data(), &NimbrelAuth::larkwoodAuthenticated, this,
                &DlgNimbrelLogin::websiteLoggedIn);
    else
        loginButton->setEnabled(false);
}

void DlgNimbrelLogin::startLogin()
{
    if (!globalApp || !globalApp->nimbrelAuth)
        return;
    statusLabel->setText(tr("Waiting for the login in your web browser..."));
    globalApp->nimbrelAuth->grant();
}

void DlgNimbrelLogin::websiteLoggedIn()
{
    statusLabel->setText(tr("Connecting to Nimbrel..."));
    ZqAsyncProgressPtr progress = globalApp->nimbrelRequestApiToken();
    connect(progress.data(), &ZqAsyncProgress::finished, this, [this](bool ok) {
        if (ok)
            accept();
        else
            statusLabel->setText(tr("The connection to Nimbrel failed. Please try again."));
    });
}
