#pragma once

#include <QColor>
#include <QObject>

// The colour type of a skin's export scripts ("Color"): a QColor with the
// forms the scripts need to read and write the exposed colours (0xAARRGGBB).
class ScriptColor : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE ScriptColor() = default;
    Q_INVOKABLE explicit ScriptColor(const QString& name) : color(QColor::fromString(name)) {}
    Q_INVOKABLE explicit ScriptColor(double value) { setRgb(value); }
    Q_INVOKABLE ScriptColor(int r, int g, int b, int a = 255) { setRgb(r, g, b, a); }

    Q_INVOKABLE bool isValid() const { return color.isValid(); }
    Q_INVOKABLE QString name() const { return color.name(); }
    Q_INVOKABLE int red() const { return color.red(); }
    Q_INVOKABLE int green() const { return color.green(); }
    Q_INVOKABLE int blue() const { return color.blue(); }
    Q_INVOKABLE int alpha() const { return color.alpha(); }
    Q_INVOKABLE double redF() const { return color.redF(); }
    Q_INVOKABLE double greenF() const { return color.greenF(); }
    Q_INVOKABLE double blueF() const { return color.blueF(); }
    Q_INVOKABLE double alphaF() const { return color.alphaF(); }
    Q_INVOKABLE int hue() const { return color.hue(); }
    Q_INVOKABLE int hslSaturation() const { return color.hslSaturation(); }
    Q_INVOKABLE int hsvSaturation() const { return color.hsvSaturation(); }
    Q_INVOKABLE int saturation() const { return color.saturation(); }
    Q_INVOKABLE int value() const { return color.value(); }
    Q_INVOKABLE int lightness() const { return color.lightness(); }
    Q_INVOKABLE double hueF() const { return color.hueF(); }
    Q_INVOKABLE double hslSaturationF() const { return color.hslSaturationF(); }
    Q_INVOKABLE double hsvSaturationF() const { return color.hsvSaturationF(); }
    Q_INVOKABLE double saturationF() const { return color.saturationF(); }
    Q_INVOKABLE double valueF() const { return color.valueF(); }
    Q_INVOKABLE double lightnessF() const { return color.lightnessF(); }
    Q_INVOKABLE void lighter(double factor) { color = color.lighter(int(factor)); }
    Q_INVOKABLE void darker(double factor) { color = color.darker(int(factor)); }
    // Numbers are 0xAARRGGBB; JavaScript hands them over as doubles.
    Q_INVOKABLE void setRgb(double value) { color = QColor::fromRgb(QRgb(quint32(qint64(value))) | 0xff000000u); }
    Q_INVOKABLE void setRgb(int r, int g, int b, int a = 255);
    Q_INVOKABLE double rgb() const { return double(color.rgb() & 0x00ffffffu); }
    Q_INVOKABLE double rgba() const { return double(quint32(color.rgba())); }
    Q_INVOKABLE void setRgbF(double r, double g, double b, double a = 1.0) { color.setRgbF(float(r), float(g), float(b), float(a)); }
    Q_INVOKABLE void setRgba(double value) { color = QColor::fromRgba(QRgb(quint32(qint64(value)))); }

    QColor color;
};
