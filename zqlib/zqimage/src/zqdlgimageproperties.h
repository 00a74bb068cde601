#pragma once

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QVariant>
#include <QWidget>

#include "zqimageproperties.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QSlider;
class QSpinBox;

// A spin box and a slider kept in step, with a text at each end of the slider.
class ZqSpinSlider : public QWidget
{
    Q_OBJECT
public:
    ZqSpinSlider(int minimum, int maximum, const QString& minimumText, const QString& maximumText,
                 QWidget* parent = nullptr);

    QSpinBox* spinBox = nullptr;
    QSlider* slider = nullptr;
};

// The save options of an output image file: compression, quality, effort, no
// alpha and strips, each row shown only where the file format (and, for TIFF,
// the compression) uses it. Fields are named by their option key.
class ZqImagePropertiesWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZqImagePropertiesWidget(QWidget* parent = nullptr);

    // The file suffix or format key, lower case.
    void setFileFormat(const QString& format);
    QString fileFormat() const { return currentFormat; }
    // Every row from the record, its default where the record lacks the key.
    void fromProps(ZqImageProperties props);
    // The visible rows into the record; the keys of hidden rows stay as they are.
    void toProps(ZqImageProperties& props);
    QMap<QString, QVariant> variantMap();

    void addPropRow(const QByteArray& key, const QString& label, QWidget* field, const QVariant& defaultValue,
                    Qt::Alignment alignment = Qt::Alignment());
    void setPropVisible(const QByteArray& key, bool visible);
    // Visibility by compression (TIFF) or format text.
    void updateProps(const QString& compression);

signals:
    void valueChanged();
    void hasSettings(bool present);

public slots:
    void emitValueChanged();
    void emitHasSettings();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString currentFormat;
    QGridLayout* grid = nullptr;
    int nextRow = 0;
    QComboBox* compression = nullptr;
    QMap<QByteArray, QPair<QLabel*, QWidget*>> rows;
    QMap<QByteArray, QVariant> defaults;
    QSet<QByteArray> hidden;
};
