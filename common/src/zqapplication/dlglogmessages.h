#pragma once

#include <QWidget>

class QLabel;

// Window listing the application log, oldest first.
class DlgLogMessages : public QWidget
{
    Q_OBJECT
public:
    explicit DlgLogMessages(QWidget* parent = nullptr);

    QLabel* label = nullptr;

public slots:
    void updateMessages();
};
