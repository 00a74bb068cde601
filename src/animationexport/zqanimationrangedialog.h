#pragma once

#include <QDialog>
#include <QList>
#include <QSharedPointer>
#include <QString>

#include <utility>

class QButtonGroup;
class QComboBox;
class QRadioButton;
class QRegularExpressionValidator;
class QSpinBox;
class VsrPanoramaProject;
class ZqTimecodeEdit;

// Asks what of a video animation to render: all frames, every clip as a video
// of its own, one clip, or a frame range in frames, time (MM:SS) or timecode
// (MM:SS:FF). The caller reads the public results after exec() is accepted.
class ZqAnimationRangeDialog : public QDialog
{
    Q_OBJECT
public:
    ZqAnimationRangeDialog(QSharedPointer<VsrPanoramaProject> project, int frameCount, int frameRate,
                           QList<std::pair<QString, QString>> clips, QWidget* parent = nullptr);

    QString framesToTime(int frames, bool timecode);
    int framesFromTime(QString text);

    int startFrame = 0;
    int endFrame = 0;
    QString clipName;
    QString clipNodeId;
    bool rangeSelected = false;
    bool clipSelected = false;
    bool allClipsSelected = false;

    // The widgets, for the dock's and the tests' use.
    QRadioButton* allFramesButton = nullptr;
    QRadioButton* allClipsButton = nullptr;
    QRadioButton* clipButton = nullptr;
    QRadioButton* rangeButton = nullptr;
    QComboBox* clipCombo = nullptr;
    QSpinBox* startSpin = nullptr;
    QSpinBox* endSpin = nullptr;
    ZqTimecodeEdit* startTime = nullptr;
    ZqTimecodeEdit* endTime = nullptr;
    QComboBox* unitCombo = nullptr;

public slots:
    void renderClipSelected();
    void renderRangeToggled();
    void startFrameChanged();
    void endFrameChanged();
    void startTimeChanged();
    void endTimeChanged();
    void durationUnitChanged();

private:
    enum Unit { UnitFrame = 0, UnitTime = 1, UnitTimecode = 2 };
    int unit() const;
    // Checks a time field; shows the warning and restores `frame` when its text is not acceptable.
    bool timeInputValid(ZqTimecodeEdit* field, int frame);

    int frameCount = 0;
    int frameRate = 1;
    QButtonGroup* buttons = nullptr;
    QRegularExpressionValidator* timeValidator = nullptr;
    QRegularExpressionValidator* timecodeValidator = nullptr;
};
