#include "zqfilenamepattern.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
QString valueText(const QVariant& value, bool upper)
{
    if (value.typeId() == QMetaType::Int)
        return QString::number(qint64(value.toInt()) + (upper ? 1 : 0));
    QString text = value.toString();
    if (upper) {
        // Face numbers become one-based and face letters upper case.
        for (QChar& c : text) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                c = QChar(c.unicode() + 1);
            else
                c = c.toUpper();
        }
    }
    return text;
}
} // namespace

void expandPatternFilename(QMap<QChar, QVariant> map, QString& pattern)
{
    qsizetype from = 0;
    qsizetype start;
    while ((start = pattern.indexOf(QLatin1Char('%'), from)) != -1) {
        qsizetype pos = start + 1;
        while (pos < pattern.size() && pattern.at(pos) == QLatin1Char('0'))
            ++pos;
        const qsizetype width = pos - start;
        QString text;
        qsizetype end = pattern.size();
        if (pos < pattern.size()) {
            end = pos + 1;
            const QChar letter = QChar::fromLatin1(pattern.at(pos).toLatin1());
            const QChar key = letter.toLower();
            const auto it = map.constFind(key);
            if (it != map.constEnd())
                text = valueText(it.value(), key != letter);
        }
        text = text.rightJustified(width, QLatin1Char('0'));
        pattern.replace(start, end - start, text);
        // Continue after the inserted value so that a "%" inside a value cannot
        // make the expansion run forever.
        from = start + text.size();
    }
}

QString getTargetStringFromPanTiltFov(double pan, double tilt, double fov)
{
    return QStringLiteral("%1/%2/%3").arg(pan, 0, 'f', 1).arg(tilt, 0, 'f', 1).arg(fov, 0, 'f', 1);
}

bool getPanTiltFovFromTargetString(const QString& text, double& pan, double& tilt, double& fov)
{
    static const QString number = QStringLiteral("[-+]?[0-9]*\\.?[0-9]+");
    static const QRegularExpression target(
        QRegularExpression::anchoredPattern(number + "/" + number + "/" + number));
    if (!target.match(text).hasMatch())
        return false;
    const QStringList parts = text.split(QLatin1Char('/'));
    pan = parts.at(0).toDouble();
    tilt = parts.at(1).toDouble();
    fov = parts.at(2).toDouble();
    return true;
}
