#include "animationexport/zqanimationrangedialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

#include "animationexport/zqtimecodeedit.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"

ZqAnimationRangeDialog::ZqAnimationRangeDialog(QSharedPointer<VsrPanoramaProject> project, int frameCount_,
                                               int frameRate_, QList<std::pair<QString, QString>> clips,
                                               QWidget* parent)
    : QDialog(parent), frameCount(frameCount_), frameRate(std::max(1, frameRate_))
{
    setWindowTitle(tr("Render Animation"));
    startFrame = 0;
    endFrame = frameCount;

    auto* group = new QGroupBox(tr("Range"), this);
    auto* groupLayout = new QVBoxLayout(group);
    allFramesButton = new QRadioButton(tr("All Frames"), group);
    allClipsButton = new QRadioButton(tr("All Clips as Separate Videos"), group);
    groupLayout->addWidget(allFramesButton);
    groupLayout->addWidget(allClipsButton);

    auto* clipRow = new QHBoxLayout();
    clipButton = new QRadioButton(tr("Clip:"), group);
    clipCombo = new QComboBox(group);
    for (const auto& [nodeId, name] : clips) {
        const ZqPanoramaNodeSPtr node = project ? project->findNode(nodeId) : nullptr;
        if (!node)
            continue;
        QVariantMap data;
        data.insert(nodeId, name);
        clipCombo->addItem(QStringLiteral("%1-%2").arg(node->displayName(0), name), data);
    }
    clipRow->addWidget(clipButton);
    clipRow->addWidget(clipCombo);
    clipRow->addStretch();
    groupLayout->addLayout(clipRow);

    auto* rangeRow = new QHBoxLayout();
    rangeButton = new QRadioButton(group);
    startSpin = new QSpinBox(group);
    startSpin->setRange(0, frameCount);
    startSpin->setValue(0);
    startTime = new ZqTimecodeEdit(group);
    startTime->setText(QStringLiteral("00:00"));
    startTime->setPlaceholderText(tr("Start"));
    startTime->hide();
    endSpin = new QSpinBox(group);
    endSpin->setRange(-1, frameCount);
    endSpin->setValue(-1);
    endSpin->setSpecialValueText(tr("Last Frame"));
    endTime = new ZqTimecodeEdit(group);
    endTime->setText(QStringLiteral("00:00"));
    endTime->setPlaceholderText(tr("End"));
    endTime->hide();
    unitCombo = new QComboBox(group);
    unitCombo->addItem(tr("Frame"), UnitFrame);
    unitCombo->addItem(tr("Time"), UnitTime);
    unitCombo->addItem(tr("Timecode"), UnitTimecode);
    rangeRow->addWidget(rangeButton);
    rangeRow->addWidget(startSpin);
    rangeRow->addWidget(startTime);
    rangeRow->addWidget(new QLabel(QStringLiteral("-"), group));
    rangeRow->addWidget(endSpin);
    rangeRow->addWidget(endTime);
    rangeRow->addWidget(unitCombo);
    rangeRow->addStretch();
    groupLayout->addLayout(rangeRow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    auto* box = new QDialogButtonBox(this);
    box->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    box->addButton(tr("Render"), QDialogButtonBox::AcceptRole);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(box);

    buttons = new QButtonGroup(this);
    buttons->setExclusive(true);
    for (QRadioButton* button : {allFramesButton, allClipsButton, clipButton, rangeButton})
        buttons->addButton(button);

    timeValidator =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]{1,2}:[0-9]{2,2}$")), this);
    timecodeValidator = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[0-9]{1,2}:[0-9]{2,2}:[0-9]{2,2}$")), this);

    connect(clipCombo, &QComboBox::currentIndexChanged, this, &ZqAnimationRangeDialog::renderClipSelected);
    connect(buttons, &QButtonGroup::buttonToggled, this, &ZqAnimationRangeDialog::renderRangeToggled);
    connect(startSpin, &QSpinBox::editingFinished, this, &ZqAnimationRangeDialog::startFrameChanged);
    connect(endSpin, &QSpinBox::editingFinished, this, &ZqAnimationRangeDialog::endFrameChanged);
    connect(startTime, &ZqTimecodeEdit::inputAccepted, this, &ZqAnimationRangeDialog::startTimeChanged);
    connect(endTime, &ZqTimecodeEdit::inputAccepted, this, &ZqAnimationRangeDialog::endTimeChanged);
    connect(unitCombo, &QComboBox::currentIndexChanged, this, &ZqAnimationRangeDialog::durationUnitChanged);

    allFramesButton->setChecked(true);
}

int ZqAnimationRangeDialog::unit() const
{
    return unitCombo->currentData().toInt();
}

void ZqAnimationRangeDialog::renderRangeToggled()
{
    rangeSelected = rangeButton->isChecked();
    clipSelected = clipButton->isChecked();
    allClipsSelected = allClipsButton->isChecked();
    clipCombo->setEnabled(clipSelected);
    for (QWidget* widget : std::initializer_list<QWidget*>{startSpin, endSpin, startTime, endTime, unitCombo})
        widget->setEnabled(rangeSelected);
    clipName.clear();
    if (rangeSelected) {
        startFrame = startSpin->value();
        endFrame = endSpin->value() == -1 ? frameCount : endSpin->value();
    } else {
        startFrame = 0;
        endFrame = frameCount;
    }
    if (clipSelected)
        renderClipSelected();
}

void ZqAnimationRangeDialog::renderClipSelected()
{
    const QVariantMap data = clipCombo->currentData().toMap();
    if (data.isEmpty())
        return;
    clipNodeId = data.firstKey();
    clipName = data.value(clipNodeId).toString();
}

void ZqAnimationRangeDialog::startFrameChanged()
{
    startFrame = startSpin->value();
    if (endSpin->value() != -1 && endSpin->value() < startFrame) {
        endSpin->setValue(startFrame);
        endFrame = startFrame;
    }
}

void ZqAnimationRangeDialog::endFrameChanged()
{
    endFrame = endSpin->value() == -1 ? frameCount : endSpin->value();
    if (endSpin->value() != -1 && startSpin->value() > endFrame) {
        startSpin->setValue(endFrame);
        startFrame = endFrame;
    }
}

bool ZqAnimationRangeDialog::timeInputValid(ZqTimecodeEdit* field, int frame)
{
    QString text = field->text();
    if (text.isEmpty())
        return true;
    const bool timecode = unit() == UnitTimecode;
    QRegularExpressionValidator* validator = timecode ? timecodeValidator : timeValidator;
    int position = 0;
    if (validator->validate(text, position) == QValidator::Acceptable)
        return true;
    QMessageBox::warning(this, tr("Warning"),
                         timecode ? tr("Your input was invalid.\nTimecode must be entered as MM:SS:FF (where MM are "
                                       "the minutes, SS the seconds, and FF the frames).")
                                  : tr("Your input was invalid.\nTime must be entered as MM:SS (where MM are the "
                                       "minutes and SS the seconds)."),
                         QMessageBox::Ok);
    field->setText(framesToTime(frame, timecode));
    return false;
}

void ZqAnimationRangeDialog::startTimeChanged()
{
    if (!timeInputValid(startTime, startFrame))
        return;
    startFrame = framesFromTime(startTime->text());
    if (endFrame < startFrame) {
        startFrame = endFrame;
        startTime->setText(framesToTime(startFrame, unit() == UnitTimecode));
    }
}

void ZqAnimationRangeDialog::endTimeChanged()
{
    if (!timeInputValid(endTime, endFrame))
        return;
    endFrame = framesFromTime(endTime->text());
    if (endFrame < startFrame) {
        endFrame = startFrame;
        endTime->setText(framesToTime(endFrame, unit() == UnitTimecode));
    }
}

void ZqAnimationRangeDialog::durationUnitChanged()
{
    const int u = unit();
    startSpin->setVisible(u == UnitFrame);
    endSpin->setVisible(u == UnitFrame);
    startTime->setVisible(u != UnitFrame);
    endTime->setVisible(u != UnitFrame);
    if (u == UnitTimecode) {
        startTime->setText(framesToTime(startFrame, true));
        endTime->setText(framesToTime(endFrame, true));
        startTime->setValidator(timecodeValidator);
        endTime->setValidator(timecodeValidator);
    } else if (u == UnitTime) {
        const QString s = framesToTime(startFrame, false);
        const QString e = framesToTime(endFrame, false);
        startFrame = framesFromTime(s);
        endFrame = framesFromTime(e);
        startTime->setText(s);
        endTime->setText(e);
        startTime->setValidator(timeValidator);
        endTime->setValidator(timeValidator);
    } else {
        startSpin->setValue(startFrame);
        endSpin->setValue(endFrame == frameCount ? -1 : endFrame);
    }
}

QString ZqAnimationRangeDialog::framesToTime(int frames, bool timecode)
{
    if (frames == frameCount)
        return QString();
    const int minutes = frames / frameRate / 60;
    const int seconds = (frames / frameRate) % 60;
    const QString time =
        QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
    if (!timecode)
        return time;
    return time + QStringLiteral(":%1").arg(frames % frameRate, 2, 10, QLatin1Char('0'));
}

int ZqAnimationRangeDialog::framesFromTime(QString text)
{
    if (text.isEmpty())
        return frameCount;
    const auto number = [](const QString& part) -> qint64 {
        bool ok = false;
        const int value = part.toInt(&ok);
        return ok ? value : 0;
    };
    const int first = int(text.indexOf(QLatin1Char(':')));
    const int last = int(text.lastIndexOf(QLatin1Char(':')));
    const qint64 minutes = number(text.left(first));
    const qint64 seconds = number(text.mid(first + 1, 2));
    const qint64 frames = first != last ? number(text.mid(last + 1)) : 0;
    const qint64 total = frames + (seconds + minutes * 60) * frameRate;
    return int(std::clamp<qint64>(total, INT_MIN, INT_MAX));
}
