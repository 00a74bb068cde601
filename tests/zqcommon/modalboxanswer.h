#pragma once
// Answers the next modal message box of a test, so that code that runs a box
// with exec() can be tested offscreen.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <memory>

struct ModalBoxAnswer
{
    QString text;
    QString details;
    int boxes = 0;

    // Polls for a modal box and accepts it; keeps answering until disarmed.
    void arm()
    {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                details = box->detailedText();
                ++boxes;
                box->accept();
            }
        });
        timer->start(10);
    }

    std::unique_ptr<QTimer> timer;
};
