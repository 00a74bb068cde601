#include "zqtextforms.h"

#include <QLocale>
#include <QStringList>

QString zqColorToString(const QColor& color)
{
    if (color.alpha() > 254)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(QString::number(double(color.alphaF()), 'g', QLocale::FloatingPointShortest));
}

QColor zqStringToColor(const QString& text)
{
    if (!text.startsWith(QLatin1String("rgba("))) {
        QColor named;
        named.setNamedColor(text);
        return named;
    }
    QString inner = text.mid(5);
    inner.chop(1);
    const QStringList parts = inner.split(QLatin1Char(','));
    if (parts.size() < 4)
        return QColor();
    // An unreadable component counts as 0; QColor refuses values outside 0..255.
    const int red = parts.at(0).toInt();
    const int green = parts.at(1).toInt();
    const int blue = parts.at(2).toInt();
    if (red < 0 || red > 255 || green < 0 || green > 255 || blue < 0 || blue > 255)
        return QColor();
    QColor color(red, green, blue, 255);
    color.setAlphaF(float(parts.at(3).toDouble()));
    return color;
}

QJsonObject zqPointToJson(const QPointF& point)
{
    return QJsonObject{{QStringLiteral("x"), point.x()}, {QStringLiteral("y"), point.y()}};
}

QPointF zqPointFromJson(const QJsonObject& object)
{
    return QPointF(object.value(QLatin1String("x")).toDouble(0), object.value(QLatin1String("y")).toDouble(0));
}

QJsonObject zqSizeToJson(const QSize& size)
{
    return QJsonObject{{QStringLiteral("width"), size.width()}, {QStringLiteral("height"), size.height()}};
}

QSize zqSizeFromJson(const QJsonObject& object)
{
    // toInt gives 0 for a missing key, a non-number and a fraction alike.
    return QSize(object.value(QLatin1String("width")).toInt(0), object.value(QLatin1String("height")).toInt(0));
}

namespace {
// `path` is `folder` itself or lies inside it; compares whole path components.
bool isInside(const QString& path, const QString& folder)
{
    if (!path.startsWith(folder))
        return false;
    return path.size() == folder.size() || folder.endsWith(QLatin1Char('/')) || path.at(folder.size()) == QLatin1Char('/');
}
} // namespace

QString commonParent(const QDir& a, const QDir& b)
{
    const QString target = b.absolutePath();
    QDir candidate = a;
    while (!isInside(target, candidate.absolutePath())) {
        if (!candidate.cdUp())
            return QString();
    }
    return candidate.absolutePath();
}
