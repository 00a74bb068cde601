#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

// Notice after a copy; "Do not show this message again" switches all of them off.
class ZqCopyMessageBox : public QDialog
{
    Q_OBJECT
public:
    explicit ZqCopyMessageBox(QWidget* parent = nullptr);

    void setText(const QString& text);
    // Returns 0 at once, showing nothing, while copy messages are switched off.
    int exec() override;

    QLabel* textLabel = nullptr;
    QCheckBox* doNotShowCheckBox = nullptr;

public slots:
    void accept() override;
};
