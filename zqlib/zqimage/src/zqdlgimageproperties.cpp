#include "zqdlgimageproperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

ZqSpinSlider::ZqSpinSlider(int minimum, int maximum, const QString& minimumText, const QString& maximumText,
                           QWidget* parent)
    : QWidget(parent)
{
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    spinBox = new QSpinBox(this);
    spinBox->setRange(minimum, maximum);
    slider = new QSlider(Qt::Horizontal, this);
    slider->setRange(minimum, maximum);
    box->addWidget(spinBox);
    box->addWidget(new QLabel(minimumText, this));
    box->addWidget(slider);
    box->addWidget(new QLabel(maximumText, this));
    // Each control ignores a value it already shows, so the pair does not loop.
    connect(spinBox, &QSpinBox::valueChanged, slider, &QSlider::setValue);
    connect(slider, &QSlider::valueChanged, spinBox, &QSpinBox::setValue);
}

ZqImagePropertiesWidget::ZqImagePropertiesWidget(QWidget* parent) : QWidget(parent)
{
    grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 100);
    setMinimumWidth(350);

    compression = new QComboBox(this);
    const QList<QPair<QString, QString>> items = {{tr("none"), "none"},
                                                  {tr("ZIP"), "zip"},
                                                  {tr("JPEG"), "jpeg"},
                                                  {tr("WebP"), "webp"},
                                                  {tr("JPEG XL"), "jxl"}};
    for (const auto& [text, value] : items)
        compression->addItem(text, value);
    addPropRow("compress", tr("Compression:"), compression, QStringLiteral("none"), Qt::AlignLeft);

    auto* noAlpha = new QCheckBox(tr("No alpha channel"), this);
    addPropRow("noalpha", tr("Transparency:"), noAlpha, false);

    auto* quality = new ZqSpinSlider(1, 100, QStringLiteral("Min"), QStringLiteral("Max"), this);
    quality->spinBox->setValue(90);
    addPropRow("quality", tr("Quality:"), quality, 90);

    auto* effort = new ZqSpinSlider(1, 10, QStringLiteral("Low"), QStringLiteral("High"), this);
    effort->spinBox->setValue(7);
    addPropRow("effort", tr("Effort:"), effort, 7);

    auto* strip = new QCheckBox(tr("Strip"), this);
    addPropRow("saveasstrip", tr("Organization:"), strip, false);

    connect(noAlpha, &QCheckBox::clicked, this, &ZqImagePropertiesWidget::emitValueChanged);
    connect(strip, &QCheckBox::clicked, this, &ZqImagePropertiesWidget::emitValueChanged);
    connect(quality->spinBox, &QSpinBox::valueChanged, this, &ZqImagePropertiesWidget::emitValueChanged);
    connect(effort->spinBox, &QSpinBox::valueChanged, this, &ZqImagePropertiesWidget::emitValueChanged);
    connect(compression, &QComboBox::currentIndexChanged, this, [this]() {
        updateProps(compression->currentData().toString());
        emitValueChanged();
    });

    updateProps(QStringLiteral("none"));
    setLayout(grid);
}

void ZqImagePropertiesWidget::addPropRow(const QByteArray& key, const QString& label, QWidget* field,
                                         const QVariant& defaultValue, Qt::Alignment alignment)
{
    auto* text = new QLabel(label, this);
    field->setObjectName(QString::fromLatin1(key));
    grid->addWidget(text, nextRow, 0);
    grid->addWidget(field, nextRow, 1, alignment);
    rows.insert(key, {text, field});
    defaults.insert(key, defaultValue);
    ++nextRow;
}

void ZqImagePropertiesWidget::setPropVisible(const QByteArray& key, bool visible)
{
    const auto it = rows.constFind(key);
    if (it != rows.constEnd()) {
        it->first->setVisible(visible);
        it->second->setVisible(visible);
    }
    if (visible)
        hidden.remove(key);
    else
        hidden.insert(key);
}

void ZqImagePropertiesWidget::updateProps(const QString& c)
{
    setPropVisible("quality", c == QLatin1String("webp") || c == QLatin1String("jpeg") || c == QLatin1String("jxl"));
    setPropVisible("effort", c == QLatin1String("jxl"));
    setPropVisible("noalpha", c == QLatin1String("none") || c == QLatin1String("zip") || c == QLatin1String("webp")
                                  || c == QLatin1String("jxl"));
    setPropVisible("saveasstrip",
                   currentFormat == QLatin1String("tiff") && (c == QLatin1String("zip") || c == QLatin1String("none")));
}

void ZqImagePropertiesWidget::setFileFormat(const QString& format)
{
    static const QMap<QString, QString> aliases = {{"btf", "tiff"}, {"tif", "tiff"}, {"jpg", "jpeg"}, {"psb", "psd"}};
    currentFormat = aliases.value(format, format);
    if (currentFormat == QLatin1String("tiff")) {
        updateProps(compression->currentData().toString());
        setPropVisible("compress", true);
    } else {
        setPropVisible("compress", false);
        updateProps(currentFormat);
    }
    emitHasSettings();
}

void ZqImagePropertiesWidget::fromProps(ZqImageProperties props)
{
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
        const QString key = QString::fromLatin1(it.key());
        const QVariant value = props.map.contains(key) ? props.map.value(key) : defaults.value(it.key());
        QWidget* field = it->second;
        if (auto* check = qobject_cast<QCheckBox*>(field)) {
            check->setChecked(value.toBool());
        } else if (auto* spin = qobject_cast<ZqSpinSlider*>(field)) {
            spin->spinBox->setValue(value.toInt());
        } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
            for (int i = 0; i < combo->count(); ++i) {
                if (combo->itemData(i).toString() == value.toString() && value.canConvert<QString>()) {
                    combo->setCurrentIndex(i);
                    break;
                }
            }
        }
    }
}

void ZqImagePropertiesWidget::toProps(ZqImageProperties& props)
{
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
        if (hidden.contains(it.key()))
            continue;
        const QString key = QString::fromLatin1(it.key());
        QWidget* field = it->second;
        if (auto* check = qobject_cast<QCheckBox*>(field))
            props.map.insert(key, check->isChecked());
        else if (auto* spin = qobject_cast<ZqSpinSlider*>(field))
            props.map.insert(key, spin->spinBox->value());
        else if (auto* combo = qobject_cast<QComboBox*>(field))
            props.map.insert(key, combo->currentData().toString());
    }
}

QMap<QString, QVariant> ZqImagePropertiesWidget::variantMap()
{
    ZqImageProperties props;
    toProps(props);
    return props.map;
}

void ZqImagePropertiesWidget::emitValueChanged()
{
    emit valueChanged();
}

void ZqImagePropertiesWidget::emitHasSettings()
{
    bool any = false;
    for (const auto& row : std::as_const(rows))
        any = any || row.first->isVisible() || row.second->isVisible();
    emit hasSettings(any);
}

void ZqImagePropertiesWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emitHasSettings();
}
