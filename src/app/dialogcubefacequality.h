#pragma once

#include <QDialog>

class QCheckBox;
class QSlider;
class QSpinBox;

// Gives each cube face of a web output its own JPEG quality; 0 in the
// caller's array means the face uses the output's quality.
class DialogCubefaceQuality : public QDialog
{
    Q_OBJECT
public:
    DialogCubefaceQuality(QWidget* parent, int defaultQuality, int* faceQualities);

    void updateDataToUI();
    void updateUIToData();

    QCheckBox* faceCheck[6] = {};
    QSpinBox* faceSpin[6] = {};
    QSlider* faceSlider[6] = {};

public slots:
    void saveAndClose();
    void setEnableQuality();

private:
    int defaultQuality = 0;
    int* qualities = nullptr;
};
