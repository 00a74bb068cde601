#include "zqprogressdialog.h"

#include "zqprogresswidget.h"

#include <QVBoxLayout>

ZqProgressDialog::ZqProgressDialog(QWidget* parent) : QDialog(parent)
{
    setWindowModality(parent && parent->isVisible() ? Qt::WindowModal : Qt::ApplicationModal);
    setWindowTitle(tr("Progress"));
    auto* layout = new QVBoxLayout(this);
    m_progressWidget = new ZqProgressWidget(this, false);
    layout->addWidget(m_progressWidget);
    show();
}

QSharedPointer<ZqProgress> ZqProgressDialog::getProgress()
{
    return m_progressWidget ? m_progressWidget->getProgress() : QSharedPointer<ZqProgress>();
}

void ZqProgressDialog::connectToAsync(QSharedPointer<ZqAsyncProgress> job, bool deleteWhenFinished)
{
    if (m_progressWidget)
        m_progressWidget->connectToAsync(job, deleteWhenFinished);
}

void ZqProgressDialog::disableCancel()
{
    if (m_progressWidget)
        m_progressWidget->disableCancel();
}

bool ZqProgressDialog::collectErrors()
{
    return m_progressWidget && m_progressWidget->collectErrors();
}

void ZqProgressDialog::setCollectErrors(bool collect)
{
    if (m_progressWidget)
        m_progressWidget->setCollectErrors(collect);
}

bool ZqProgressDialog::showCollectedErrors()
{
    return m_progressWidget && m_progressWidget->showCollectedErrors();
}
