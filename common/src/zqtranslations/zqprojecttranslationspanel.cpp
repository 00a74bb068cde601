#include "zqprojecttranslationspanel.h"

#include "translationstable.h"
#include "zqlanguageselector.h"
#include "zqtranslationsgenerator.h"

#include "panoramaproject/vsrpanoramaproject.h"
#include "zqpanoprojectcontroller/zqpanoprojectcontroller.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace {

// A small "i" that explains a row in its tool tip.
QLabel* infoIcon(const QString& text, QWidget* parent)
{
    auto* icon = new QLabel(parent);
    icon->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    icon->setToolTip(text);
    return icon;
}

QIcon iconOr(const QString& resource, const QIcon& fallback)
{
    const QIcon icon(resource);
    return icon.availableSizes().isEmpty() ? fallback : icon;
}

} // namespace

ZqProjectTranslationsPanel::ZqProjectTranslationsPanel(QSharedPointer<ZqPanoProjectController> controller_)
    : controller(controller_)
{
    setupPanel();
}

void ZqProjectTranslationsPanel::setupPanel()
{
    layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    const auto rowOf = [this](int row, const QString& label, const QList<QWidget*>& widgets) {
        if (!label.isEmpty())
            layout->addWidget(new QLabel(label, this), row, 0, Qt::AlignRight | Qt::AlignVCenter);
        auto* line = new QHBoxLayout;
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(2);
        for (QWidget* widget : widgets)
            line->addWidget(widget);
        line->addStretch();
        layout->addLayout(line, row, 1);
    };

    languageSelector = new ZqLanguageSelector(this, false);
    rowOf(0, tr("Project Language:"), {languageSelector});

    hotspotsCheckBox = new QCheckBox(tr("Hotspots"), this);
    rowOf(1, tr("Include Files:"), {hotspotsCheckBox, infoIcon(tr("This includes all media and URLs used in hotspots."), this)});
    mediaCheckBox = new QCheckBox(tr("Media"), this);
    rowOf(2, QString(),
          {mediaCheckBox, infoIcon(tr("This includes all pinned media elements, and also background sounds."), this)});

    folderEdit = new QLineEdit(this);
    folderEdit->setMinimumWidth(180);
    folderEdit->setPlaceholderText(tr("translations"));
    folderButton = new QToolButton(this);
    folderButton->setIcon(iconOr(QStringLiteral(":/images/outline/folder.png"), style()->standardIcon(QStyle::SP_DirOpenIcon)));
    folderButton->setToolTip(tr("Choose the translations folder"));
    rowOf(3, tr("Translations Folder:"), {folderEdit, folderButton});

    generateButton = new QToolButton(this);
    const QIcon translate(QStringLiteral(":/images/translate.png"));
    if (translate.availableSizes().isEmpty()) {
        generateButton->setText(tr("Generate"));
    } else {
        generateButton->setIcon(translate);
        generateButton->setIconSize(QSize(24, 24));
    }
    generateButton->setToolTip(tr("Write the translation template of the project into the translations folder"));
    rowOf(4, tr("Generate Translations Template:"), {generateButton});

    layout->addWidget(new QLabel(tr("Translations:"), this), 5, 0, Qt::AlignRight | Qt::AlignVCenter);
    translationsTable = new TranslationsTable(controller.toStrongRef(), this);
    layout->addWidget(translationsTable, 6, 0, 1, 2);

    connect(languageSelector, &ZqLanguageSelector::languageSelected, this,
            &ZqProjectTranslationsPanel::slotEmitLanguageSelected);
    connect(hotspotsCheckBox, &QCheckBox::stateChanged, this,
            &ZqProjectTranslationsPanel::slotEmitTranslationsSettingsChanged);
    connect(mediaCheckBox, &QCheckBox::stateChanged, this,
            &ZqProjectTranslationsPanel::slotEmitTranslationsSettingsChanged);
    connect(folderEdit, &QLineEdit::editingFinished, this, &ZqProjectTranslationsPanel::slotEmitTranslationsFolderChanged);
    connect(folderButton, &QToolButton::clicked, this, &ZqProjectTranslationsPanel::slotChooseFolder);
    connect(generateButton, &QToolButton::clicked, this, &ZqProjectTranslationsPanel::slotGenerateTranslations);
}

void ZqProjectTranslationsPanel::slotEmitLanguageSelected()
{
    emit languageSelected();
}

void ZqProjectTranslationsPanel::slotEmitTranslationsSettingsChanged()
{
    emit translationsSettingsChanged();
}

void ZqProjectTranslationsPanel::slotEmitTranslationsFolderChanged()
{
    emit translationsFolderChanged();
}

void ZqProjectTranslationsPanel::slotChooseFolder()
{
    const QSharedPointer<ZqPanoProjectController> live = controller.toStrongRef();
    if (!live || !live->project())
        return;
    const QSharedPointer<VsrPanoramaProject> project = live->project();
    const QString start = project->getAbsoluteFilename(folderEdit->text(), true);
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Translations Folder"), start);
    if (folder.isEmpty())
        return;
    folderEdit->setText(QDir::fromNativeSeparators(project->getRelativeFilename(folder)));
    emit translationsFolderChanged();
}

void ZqProjectTranslationsPanel::slotGenerateTranslations()
{
    const QSharedPointer<ZqPanoProjectController> live = controller.toStrongRef();
    if (!live)
        return;
    ZqTranslationsGenerator generator;
    generator.generateProjectTranslations(live->project());
}

void ZqProjectTranslationsPanel::setTranslationsFolder(const QString& folder)
{
    const QSharedPointer<ZqPanoProjectController> live = controller.toStrongRef();
    if (!live || !live->project())
        return;
    folderEdit->setText(folder);
    translationsTable->setTranslationsFolder(live->project()->getAbsoluteFilename(folder, true));
}

QString ZqProjectTranslationsPanel::translationsFolderText() const
{
    return QDir::fromNativeSeparators(folderEdit->text());
}
