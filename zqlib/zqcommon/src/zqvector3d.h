#pragma once

#include <QString>
#include <QStringList>

// 3D vector of positions and rotations. Its text form "(x,y,z)" is what the XML
// configuration stores, so both directions use the C locale.
template<typename T>
struct ZqVector3d
{
    T x{};
    T y{};
    T z{};

    ZqVector3d() = default;
    ZqVector3d(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}

    // At most 6 significant digits, as %g writes them; lossy by design.
    QString toStringXYZ() const
    {
        return QStringLiteral("(%1,%2,%3)")
            .arg(QString::number(double(x), 'g', 6), QString::number(double(y), 'g', 6),
                 QString::number(double(z), 'g', 6));
    }

    // Accepts blanks around the brackets and around each number. On failure the
    // components parsed before the bad one stay set.
    bool parseString(const QString& text)
    {
        const QString trimmed = text.trimmed();
        if (trimmed.size() < 2 || !trimmed.startsWith(QLatin1Char('(')) || !trimmed.endsWith(QLatin1Char(')')))
            return false;
        const QStringList parts = trimmed.mid(1, trimmed.size() - 2).split(QLatin1Char(','));
        if (parts.size() != 3)
            return false;
        T* targets[3] = {&x, &y, &z};
        for (int i = 0; i < 3; ++i) {
            bool ok = false;
            const double v = parts[i].toDouble(&ok); // C locale, blanks allowed, no group separators
            if (!ok)
                return false;
            *targets[i] = T(v);
        }
        return true;
    }

    bool operator==(const ZqVector3d&) const = default;
};
