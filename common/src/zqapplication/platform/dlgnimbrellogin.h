#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The cloud login: the user logs in on the maker's website in the browser;
// the login is then exchanged for the cloud API token.
class DlgNimbrelLogin : public QDialog
{
    Q_OBJECT
public:
    explicit DlgNimbrelLogin(QWidget* parent = nullptr);

    QLabel* statusLabel = nullptr;
    QPushButton* loginButton = nullptr;

public slots:
    void startLogin();

private:
    void websiteLoggedIn();
};
