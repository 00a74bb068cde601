#include "dlglogmessages.h"

#include "zqapplication.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

DlgLogMessages::DlgLogMessages(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(tr("Log Messages"));
    auto* layout = new QVBoxLayout(this);
    label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(label);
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
