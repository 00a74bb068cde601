#pragma once
// Answers the modal dialogs that the code under test opens with exec(), one
// after another, from a script of answers, so that it can run offscreen.

#include <QApplication>
#include <QAbstractButton>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

class ModalDialogDriver
{
public:
    using Answer = std::function<void(QWidget*)>;

    ModalDialogDriver()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
        timer.start(5);
    }

    // Presses a message box's button.
    void press(QMessageBox::StandardButton button)
    {
        answers.append([button](QWidget* widget) {
            if (auto* box = qobject_cast<QMessageBox*>(widget))
                box->button(button) ? box->button(button)->click() : box->done(button);
        });
    }
    // Gives an input dialog its text or item and confirms it.
    void enter(const QString& text)
    {
        answers.append([text](QWidget* widget) {
            if (auto* input = qobject_cast<QInputDialog*>(widget)) {
                input->setTextValue(text);
                input->accept();
            }
        });
    }
    // Cancels whatever dialog is shown.
    void cancel()
    {
        answers.append([](QWidget* widget) {
            if (auto* dialog = qobject_cast<QDialog*>(widget))
                dialog->reject();
        });
    }
    void custom(Answer answer) { answers.append(std::move(answer)); }

    // Texts of the message boxes and labels of the input dialogs seen, in order.
    QStringList seen;
    // Dialogs that came when no answer was left; they were cancelled.
    int unexpected = 0;

private:
    void poll()
    {
        QWidget* widget = QApplication::activeModalWidget();
        if (!widget || widget == handled || !widget->isVisible())
            return;
        handled = widget;
        if (auto* box = qobject_cast<QMessageBox*>(widget))
            seen.append(box->text());
        else if (auto* input = qobject_cast<QInputDialog*>(widget))
            seen.append(input->labelText());
        else
            seen.append(widget->metaObject()->className());
        if (answers.isEmpty()) {
            ++unexpected;
            if (auto* dialog = qobject_cast<QDialog*>(widget))
                dialog->reject();
            return;
        }
        answers.takeFirst()(widget);
    }

    QList<Answer> answers;
    QPointer<QWidget> handled;
    QTimer timer;
};
