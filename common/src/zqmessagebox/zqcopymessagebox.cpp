#include "zqcopymessagebox.h"

#include "zqsettings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace {

QString showKey()
{
    return QStringLiteral("general/%1").arg(QStringLiteral("showcopymessage"));
}

} // namespace

ZqCopyMessageBox::ZqCopyMessageBox(QWidget* parent) : QDialog(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto* iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("qt_msgboxex_icon_label"));
    iconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this);
    if (!icon.isNull())
        iconLabel->setPixmap(icon.pixmap(size, size));
    textLabel = new QLabel(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    doNotShowCheckBox = new QCheckBox(tr("Do not show this message again"), this);
    grid->addWidget(iconLabel, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(textLabel, 0, 1);
    grid->addWidget(buttons, 2, 0, 1, 2);
    grid->addWidget(doNotShowCheckBox, 3, 1);
    connect(buttons, &QDialogButtonBox::accepted, this, &ZqCopyMessageBox::accept);
}

void ZqCopyMessageBox::setText(const QString& text)
{
    textLabel->setText(text);
}

int ZqCopyMessageBox::exec()
{
    if (!settings.value(showKey(), true).toBool())
        return 0;
    return QDialog::exec();
}

void ZqCopyMessageBox::accept()
{
    if (doNotShowCheckBox->isChecked())
        settings.setValue(showKey(), false);
    QDialog::accept();
}
