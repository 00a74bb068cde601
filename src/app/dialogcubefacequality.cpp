#include "dialogcubefacequality.h"

#include "zqimagetools.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

DialogCubefaceQuality::DialogCubefaceQuality(QWidget* parent, int quality, int* faceQualities)
    : QDialog(parent), defaultQuality(quality), qualities(faceQualities)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DialogCubefaceQuality::saveAndClose);
    connect(buttons, &QDialogButtonBox::rejected, this, &DialogCubefaceQuality::reject);
    auto* grid = new QGridLayout(this);
    for (int face = 0; face < 6; ++face) {
        faceCheck[face] = new QCheckBox(cubefaceName[face], this);
        faceSpin[face] = new QSpinBox(this);
        faceSpin[face]->setRange(1, 100);
        faceSlider[face] = new QSlider(Qt::Horizontal, this);
        faceSlider[face]->setRange(1, 100);
        grid->addWidget(faceCheck[face], face, 0);
        grid->addWidget(faceSpin[face], face, 1);
        grid->addWidget(new QLabel(tr("low"), this), face, 2);
        grid->addWidget(faceSlider[face], face, 3);
        grid->addWidget(new QLabel(tr("high"), this), face, 4);
        connect(faceSlider[face], &QSlider::valueChanged, faceSpin[face], &QSpinBox::setValue);
        connect(faceSpin[face], &QSpinBox::valueChanged, faceSlider[face], &QSlider::setValue);
        connect(faceCheck[face], &QCheckBox::toggled, faceSpin[face], &QWidget::setEnabled);
        connect(faceCheck[face], &QCheckBox::toggled, faceSlider[face], &QWidget::setEnabled);
        faceCheck[face]->setChecked(true);
        faceCheck[face]->setChecked(false);
        connect(faceCheck[face], &QCheckBox::toggled, this, &DialogCubefaceQuality::setEnableQuality);
    }
    grid->setColumnStretch(3, 1);
    setEnableQuality();
    grid->addWidget(buttons, 6, 0, 1, 5);
    setWindowTitle(tr("Cube Face Quality"));
    updateDataToUI();
}

void DialogCubefaceQuality::setEnableQuality()
{
    for (int face = 0; face < 6; ++face)
        if (!faceCheck[face]->isChecked())
            faceSpin[face]->setValue(defaultQuality);
}

void DialogCubefaceQuality::updateDataToUI()
{
    if (!qualities)
        return;
    for (int face = 0; face < 6; ++face) {
        faceCheck[face]->setChecked(qualities[face] != 0);
        faceSpin[face]->setValue(qualities[face] != 0 ? qualities[face] : defaultQuality);
    }
}

void DialogCubefaceQuality::updateUIToData()
{
    if (!qualities)
        return;
    for (int face = 0; face < 6; ++face)
        qualities[face] = faceCheck[face]->isChecked() ? faceSpin[face]->value() : 0;
}

void DialogCubefaceQuality::saveAndClose()
{
    updateUIToData();
    accept();
}
