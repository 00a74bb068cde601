#pragma once

#include <QDoubleSpinBox>

// In-cell number editor of an editable table; losing the focus ends the edit.
class EditTableDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    using QDoubleSpinBox::QDoubleSpinBox;

signals:
    void editingFinished();
    void signalShowing();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
