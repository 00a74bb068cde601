#include "htmltemplateform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTextEdit>
#include <QUrl>

#include "zqcolorbutton.h"
#include "zqproject.h"
#include "zqtextforms.h"

HtmlTemplateForm::HtmlTemplateForm(QSharedPointer<ZqProject> p) : project(p), container(new QWidget)
{
    layout = new QGridLayout(container);
}

HtmlTemplateForm::~HtmlTemplateForm()
{
    delete container;
}

void HtmlTemplateForm::linkActivated(const QString& link)
{
    QDesktopServices::openUrl(QUrl(link));
}

void HtmlTemplateForm::addLabel(const QString& label, bool top)
{
    auto* l = new QLabel(label + ":");
    layout->addWidget(l, row, 0, top ? Qt::AlignTop : Qt::AlignVCenter);
}

void HtmlTemplateForm::addText(const QString& label)
{
    auto* l = new QLabel(label);
    connect(l, &QLabel::linkActivated, this, &HtmlTemplateForm::linkActivated);
    layout->addWidget(l, row++, 0, 1, 2);
}

void HtmlTemplateForm::addLine()
{
    auto* line = new QFrame;
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    layout->addWidget(line, row++, 0, 1, 2);
}

void HtmlTemplateForm::addLineEdit(const QString& id, const QString& label, int len, const QString& def)
{
    addLabel(label);
    auto* edit = new QLineEdit(def);
    if (len != 0)
        edit->setMaxLength(len);
    layout->addWidget(edit, row++, 1);
    widgets.insert(id, edit);
}

void HtmlTemplateForm::addTextArea(const QString& id, const QString& label, const QString& def)
{
    addLabel(label, true);
    auto* box = new QWidget;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    auto* area = new QTextEdit;
    area->setPlainText(def);
    area->setFixedHeight(60);
    auto* button = new QPushButton(QIcon(QStringLiteral(":/images/actions/edit.png")), QString());
    button->setToolTip(tr("Open Editor."));
    line->addWidget(area);
    line->addWidget(button, 0, Qt::AlignTop);
    connect(button, &QPushButton::clicked, area, [area, button, label]() {
        bool ok = false;
        const QString text =
            QInputDialog::getMultiLineText(button, QString(), label + ":", area->toPlainText(), &ok);
        if (ok)
            area->setPlainText(text);
    });
    layout->addWidget(box, row++, 1);
    widgets.insert(id, area);
}

void HtmlTemplateForm::addCheckBox(const QString& id, const QString& label, bool def)
{
    addLabel(label);
    auto* box = new QCheckBox;
    box->setChecked(def);
    layout->addWidget(box, row++, 1);
    widgets.insert(id, box);
}

void HtmlTemplateForm::addSpinBox(const QString& id, const QString& label, int def, int minRange, int maxRange)
{
    addLabel(label);
    auto* box = new QWidget;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    auto* spin = new QSpinBox;
    spin->setRange(minRange, maxRange);
    spin->setValue(def);
    line->addWidget(spin);
    line->addStretch();
    layout->addWidget(box, row++, 1);
    widgets.insert(id, spin);
}

void HtmlTemplateForm::addComboBox(const QString& id, const QString& label, const QVariantMap& items,
                                   const QString& def)
{
    addLabel(label);
    auto* box = new QWidget;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    auto* combo = new QComboBox;
    for (auto it = items.constBegin(); it != items.constEnd(); ++it)
        combo->addItem(it.value().toString(), it.key());
    const int selected = combo->findData(def);
    combo->setCurrentIndex(selected >= 0 ? selected : 0);
    line->addWidget(combo);
    line->addStretch();
    layout->addWidget(box, row++, 1);
    widgets.insert(id, combo);
}

void HtmlTemplateForm::addColorButton(const QString& id, const QString& label, const QString& def)
{
    addLabel(label);
    auto* box = new QWidget;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    auto* button = new ZqColorButton;
    button->setColor(QColor::isValidColorName(def) ? QColor::fromString(def) : QColor());
    line->addWidget(button);
    line->addStretch();
    layout->addWidget(box, row++, 1);
    widgets.insert(id, button);
}

void HtmlTemplateForm::addFileNameInput(const QString& id, const QString& label, const QString& text,
                                        const QString& filter, const QString& def)
{
    if (!project.toStrongRef())
        return;
    addLabel(label);
    auto* box = new QWidget;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(def);
    auto* button = new QPushButton(tr("Open..."));
    line->addWidget(edit);
    line->addWidget(button);
    fileInputs.insert(button, FileInputParameter{text, filter.isEmpty() ? tr("Any File (*.*)") : filter, edit});
    connect(button, &QPushButton::clicked, this, &HtmlTemplateForm::openFileNameInput);
    layout->addWidget(box, row++, 1);
    widgets.insert(id, edit);
}

void HtmlTemplateForm::addOutputFormat(const QString& text, const QString& ext)
{
    formats.append(HtmlTemplateExtention{text, ext});
}

void HtmlTemplateForm::openFileNameInput()
{
    const auto p = project.toStrongRef();
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!p || !button || !fileInputs.contains(button))
        return;
    const FileInputParameter parameter = fileInputs.value(button);
    QString start = p->expandFilename(QDir::fromNativeSeparators(parameter.edit->text()), true);
    if (start.isEmpty())
        start = p->basePath(true);
    if (start.isEmpty())
        start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString chosen = QFileDialog::getOpenFileName(layout->parentWidget(), parameter.caption, start,
                                                        parameter.filter);
    if (!chosen.isEmpty())
        parameter.edit->setText(QDir::toNativeSeparators(p->getRelativeFilename(chosen)));
}

QVariantMap HtmlTemplateForm::formValues() const
{
    QVariantMap values;
    for (auto it = widgets.constBegin(); it != widgets.constEnd(); ++it) {
        QWidget* w = it.value();
        if (auto* box = qobject_cast<QCheckBox*>(w))
            values.insert(it.key(), box->isChecked());
        else if (auto* spin = qobject_cast<QSpinBox*>(w))
            values.insert(it.key(), spin->value());
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            values.insert(it.key(), combo->currentIndex() >= 0 ? combo->currentData().toString() : QString());
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            values.insert(it.key(), edit->text());
        else if (auto* area = qobject_cast<QTextEdit*>(w))
            values.insert(it.key(), area->toPlainText());
        else if (auto* color = qobject_cast<ZqColorButton*>(w))
            values.insert(it.key(), zqColorToString(color->color()));
    }
    return values;
}

void HtmlTemplateForm::setFormValues(const QVariantMap& values)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        QWidget* w = widgets.value(it.key());
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            box->setChecked(it.value().toBool());
        } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
            spin->setValue(it.value().toInt());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            const int index = combo->findData(it.value().toString());
            if (index >= 0)
                combo->setCurrentIndex(index);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setText(it.value().toString());
        } else if (auto* area = qobject_cast<QTextEdit*>(w)) {
            area->setPlainText(it.value().toString());
        } else if (auto* color = qobject_cast<ZqColorButton*>(w)) {
            color->setColor(zqStringToColor(it.value().toString()));
        }
    }
}
