#include "zqmessagebox.h"

#include "zqapplication/zqconsolemessage.h"
#include "zqsettings.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

QPixmap informationPixmap(const QWidget* widget)
{
    QStyle* style = widget->style();
    const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, widget);
    const QIcon icon = style->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, widget);
    return icon.isNull() ? QPixmap() : icon.pixmap(size, size);
}

} // namespace

ZqMessageBox::ZqMessageBox(QWidget* parent, bool question)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    textLabel = new QLabel(this);
    textLabel->setObjectName(QStringLiteral("qt_msgbox_label"));
    textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                       | Qt::LinksAccessibleByKeyboard);
    textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textLabel->setOpenExternalLinks(true);
    textLabel->setContentsMargins(16, 0, 0, 0);
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    textLabel->setFont(bold);

    iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("qt_msgboxex_icon_label"));
    iconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    iconLabel->setPixmap(informationPixmap(this));

    buttonBox = new QDialogButtonBox(this);
    buttonBox->setObjectName(QStringLiteral("qt_msgbox_buttonbox"));
    buttonBox->setStandardButtons(question ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Ok);
    buttonBox->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ZqMessageBox::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ZqMessageBox::reject);

    doNotWarnCheckBox = new QCheckBox(tr("Do not warn again"), this);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(8);
    grid->setHorizontalSpacing(0);
    setContentsMargins(24, 15, 24, 20);
    grid->addWidget(iconLabel, 0, 0, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(textLabel, 0, 1);
    grid->setRowStretch(1, 100);
    grid->setRowMinimumHeight(2, 6);
    grid->addWidget(doNotWarnCheckBox, 3, 1);
    grid->addWidget(buttonBox, 4, 1);
    setLayout(grid);
}

void ZqMessageBox::setText(const QString& text)
{
    textLabel->setText(text);
}

void ZqMessageBox::setDoNotWarnText(const QString& text)
{
    doNotWarnCheckBox->setText(text);
}

void ZqMessageBox::setIgnoreId(const QString& id)
{
    ignoreId = id;
}

void ZqMessageBox::accept()
{
    if (!ignoreId.isEmpty() && doNotWarnCheckBox->isChecked())
        settings.setValue(ignoreKey(ignoreId), true);
    QDialog::accept();
}

QString ZqMessageBox::ignoreKey(const QString& id)
{
    return QStringLiteral("ignoremessage/") + id;
}

QString ZqMessageBox::derivedIgnoreId(const QString& text)
{
    // The digest bytes read as UTF-8 text (not hex), as stored by earlier versions.
    return QString::fromUtf8(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5));
}

bool ZqMessageBox::run(const QString& text, const QString& id, const QString& doNotWarnText, bool question)
{
    const QString ignore = id.isEmpty() ? derivedIgnoreId(text) : id;
    if (settings.value(ignoreKey(ignore), false).toBool())
        return true;
    // The command line has no widgets: the text goes to standard error and
    // the box counts as answered with its default button, OK.
    if (!zqHasWidgetApplication()) {
        zqConsoleMessage(QString(), text);
        return true;
    }
    ZqMessageBox box(nullptr, question);
    box.setText(text);
    if (!doNotWarnText.isEmpty())
        box.setDoNotWarnText(doNotWarnText);
    box.setIgnoreId(ignore);
    return box.exec() == QDialog::Accepted;
}

void ZqMessageBox::showMessage(const QString& text, const QString& ignoreId, const QString& doNotWarnText)
{
    run(text, ignoreId, doNotWarnText, false);
}

bool ZqMessageBox::showQuestion(const QString& text, const QString& ignoreId, const QString& doNotWarnText)
{
    return run(text, ignoreId, doNotWarnText, true);
}
