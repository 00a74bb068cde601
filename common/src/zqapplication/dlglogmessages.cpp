#include "dlglogmessages.h"

#include "zqapplication.h"

#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

DlgLogMessages::DlgLogMessages(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(tr("Log Messages"));
    auto* layout = new QVBoxLayout(this);
    // The log only grows: it scrolls inside a window of a readable size.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    label = new QLabel(scroll);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(label);
    layout->addWidget(scroll);
    resize(640, 360);
    updateMessages();
}

void DlgLogMessages::updateMessages()
{
    QString text = QStringLiteral("Log Messages\n");
    if (zqApp) {
        for (const ZqLogMessage& message : std::as_const(zqApp->logMessages))
            text += message.time.toString(Qt::TextDate) + QLatin1String(" - ") + message.source
                + QLatin1String(" - ") + message.text + QLatin1Char('\n');
    }
    label->setText(text);
}
