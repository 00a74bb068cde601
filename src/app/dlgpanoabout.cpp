#include "dlgpanoabout.h"

#include "app/vistrelapplication.h"
#include "zqimagereaderwriter.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const auto kInteraction = Qt::TextInteractionFlags(13);
}

DlgPanoAbout::DlgPanoAbout(QWidget* parent) : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(tabs, 1);
    layout->addWidget(buttons, 0);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* about = new QLabel(getAboutText());
    about->setContentsMargins(10, 10, 10, 10);
    about->setOpenExternalLinks(true);
    about->setAutoFillBackground(false);
    about->setTextInteractionFlags(kInteraction);
    tabs->addTab(about, tr("About"));

    auto* legal = new QLabel;
    legal->setBackgroundRole(QPalette::Base);
    legal->setAutoFillBackground(true);
    legal->setTextFormat(Qt::RichText);
    legal->setOpenExternalLinks(true);
    legal->setTextInteractionFlags(kInteraction);
    legal->setContentsMargins(10, 10, 10, 10);
    legal->setWordWrap(true);
    legal->setText(getLegal());
    auto* scroll = new QScrollArea;
    scroll->setWidget(legal);
    scroll->setWidgetResizable(true);
    tabs->addTab(scroll, tr("Legal"));
    setWindowTitle(tr("About Vistrel"));
}

QString DlgPanoAbout::getAboutText()
{
    const bool command = QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
    const bool rtl = layoutDirection() != Qt::LeftToRight;
    const QString mark = rtl ? QString(QChar(0x202D)) : QString();
    auto* app = qobject_cast<VistrelApplication*>(globalApp);
    QString text = QStringLiteral("<h1>Vistrel</h1><br>");
    text += QStringLiteral("<b>") + tr("Panorama Tour Builder") + QStringLiteral("</b><br>");
    text += tr("Version:&nbsp;%1").arg(QCoreApplication::applicationVersion() + QLatin1Char(' ') + tr("64bit"))
            + QStringLiteral("<br>");
    text += tr("Revision:") + QStringLiteral("&nbsp;") + mark + VistrelApplication::buildRevision() + QLatin1Char('/')
            + QStringLiteral(QT_VERSION_STR) + QStringLiteral("<br>");
    if (command) {
        text += tr("Some sample text, to test the translation process.") + QStringLiteral("<br>");
        text += tr("Commit:") + QStringLiteral("&nbsp;") + mark + (app ? app->zqCommitString() : QString())
                + QStringLiteral("<br>");
    }
    const QString date = QStringLiteral(__DATE__);
    text += QStringLiteral("Build date: %1, %2<br>").arg(date, QStringLiteral(__TIME__)).replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    text += tr("Copyright &copy; 2007-%1 Larkwood Software. All rights reserved.").arg(date.mid(7, 4))
            + QStringLiteral("<br><br>");
    const QString row = rtl ? QStringLiteral("<tr><td>%2</td><td>%1</td></tr>") : QStringLiteral("<tr><td>%1</td><td>%2</td></tr>");
    text += QStringLiteral("<table>");
    text += row.arg(tr("Web:"), QStringLiteral("<a href=\"https://www.larkwoodsoftware.com\">www.larkwoodsoftware.com</a>"));
    text += row.arg(tr("email:"), QStringLiteral("<a href=\"mailto:support@larkwoodsoftware.com\">support@larkwoodsoftware.com</a>"));
    text += QStringLiteral("</table><br><br>");
    text += tr("OpenGL:") + QStringLiteral("&nbsp;") + mark;
    for (const QString& value : {app ? app->openGLVendor : QString(), app ? app->openGLRenderer : QString(),
                                 app ? app->openGLNotes : QString()})
        text += QStringLiteral("<br>&nbsp;&nbsp;&nbsp;") + value.toHtmlEscaped();
    text += QStringLiteral("<br>");
    //: Put your name and link here. This will appear in the 'About' dialog
    const QString credit = QCoreApplication::translate(
        "CurrentLanguage", "Translated by Your Name (<a href=\"https://www.example.com\">www.example.com</a>)");
    if (!currentLanguage.isEmpty() && currentLanguage != QLatin1String("en") && !credit.contains(QLatin1String("Your Name")))
        text += QStringLiteral("<p style='white-space:pre'>") + credit + QStringLiteral("</p>");
    if (command)
        text += QStringLiteral("<p>") + ZqImageReaderWriter::libVersions().join(QStringLiteral("<br>")) + QStringLiteral("</p>");
    return QStringLiteral("<table height=\"100%\" width=\"100%\"><tr><td align=\"center\"><img "
                          "src=\":/images/icon_flat_512.png\" hspace=\"20\" width=\"256\" height=\"256\"></td><td>")
           + text + QStringLiteral("</td></tr></table>");
}

QString DlgPanoAbout::getLegal()
{
    QFile file(QStringLiteral(":/resources/legal.html"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = file.readAll();
    const qsizetype marker = bytes.indexOf("<!-- MACAPPSTORE -->");
    if (marker > 0)
        bytes.truncate(marker);
    return QString::fromUtf8(bytes);
}

void DlgPanoAbout::aboutQt()
{
    QMessageBox::aboutQt(this, QString());
}
