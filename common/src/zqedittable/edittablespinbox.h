#pragma once

#include <QSpinBox>

// In-cell integer editor of an editable table; losing the focus ends the edit.
class EditTableSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

signals:
    void editingFinished();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
