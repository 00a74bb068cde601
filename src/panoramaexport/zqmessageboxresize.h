#pragma once

#include <QMessageBox>

// A message box whose width the user can change: a plain QMessageBox fixes
// its width again on every layout pass, which cuts off long error lists.
class ZqMessageBoxResize : public QMessageBox
{
    Q_OBJECT
public:
    explicit ZqMessageBoxResize(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
};
