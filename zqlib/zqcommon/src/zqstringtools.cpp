#include "zqstringtools.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QJsonDocument>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QUrl>

QString shortenString(QString text, int maxLength)
{
    if (text.length() <= maxLength)
        return text;
    QString head = text.left(qMax(0, maxLength - 1));
    const qsizetype blank = head.lastIndexOf(QLatin1Char(' '));
    if (blank >= (2 * maxLength) / 3)
        head.truncate(blank);
    return head + QChar(0x2026);
}

void shortenStringToFitWidth(QString& text, int width, QPainter* painter)
{
    if (!painter)
        return;
    text = painter->fontMetrics().elidedText(text, Qt::ElideRight, width);
}

QString shortenFilePath(QString path, int maxLength)
{
    if (path.length() <= maxLength)
        return path;
    const QString slashed = QDir::fromNativeSeparators(path);
    const QFileInfo info(slashed);
    const QString fileName = info.fileName();
    const QStringList parts = info.path().split(QLatin1Char('/'));
    const qsizetype fileLength = fileName.length();

    QString head = parts.at(0) + QLatin1Char('/');
    qsizetype firstCandidate = 1;
    if (parts.size() >= 2) {
        head += parts.at(1) + QLatin1Char('/');
        firstCandidate = 2;
    }
    QString tail;
    bool leftOut = false;
    for (qsizetype i = parts.size() - 1; i >= firstCandidate; --i) {
        if (parts.at(i).length() + head.length() + 5 + fileLength + tail.length() < maxLength) {
            tail.prepend(parts.at(i) + QLatin1Char('/'));
        } else {
            leftOut = true;
            break;
        }
    }
    if (leftOut)
        head += QChar(0x2026) + QLatin1Char('/');
    return QDir::toNativeSeparators(shortenString(head + tail + fileName, maxLength));
}

namespace {
QString numericReference(char32_t codePoint)
{
    return QStringLiteral("&#%1;").arg(quint32(codePoint));
}

// Code point at i, a surrogate pair taken whole (i moves to its second unit);
// a lone surrogate stands for itself.
char32_t codePointAt(const QString& text, qsizetype& i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        ++i;
        return QChar::surrogateToUcs4(c, text.at(i));
    }
    return c.unicode();
}
} // namespace

namespace {
// Characters above ASCII become decimal references; `ascii` writes the rest.
template <typename AsciiRule>
QString encodeEntities(const QString& text, AsciiRule ascii)
{
    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t cp = codePointAt(text, i);
        if (cp > 0x7F)
            out += numericReference(cp);
        else
            ascii(char(cp), out);
    }
    return out;
}
} // namespace

QString encodeHtmlEntities(QString text)
{
    return encodeEntities(text, [](char c, QString& out) {
        switch (c) {
        case '\t': case '\n': case '\r': out += QLatin1Char(' '); return;
        case '"': out += QLatin1String("&quot;"); return;
        case '&': out += QLatin1String("&amp;"); return;
        case '\'': out += QLatin1String("&#39;"); return;
        case '<': out += QLatin1String("&lt;"); return;
        case '>': out += QLatin1String("&gt;"); return;
        default:
            if (c >= 0x20)
                out += QLatin1Char(c);
        }
    });
}

QString encodeXmlEntities(QString text, bool keepMarkup)
{
    return encodeEntities(text, [keepMarkup](char c, QString& out) {
        if (!keepMarkup) {
            switch (c) {
            case '"': out += QLatin1String("&quot;"); return;
            case '&': out += QLatin1String("&amp;"); return;
            case '\'': out += QLatin1String("&apos;"); return;
            case '<': out += QLatin1String("&lt;"); return;
            case '>': out += QLatin1String("&gt;"); return;
            default: break;
            }
        }
        out += QLatin1Char(c);
    });
}

QString removeHtmlTags(QString text)
{
    static const QRegularExpression tag(QStringLiteral("<(.)[^>]*>"));
    return text.remove(tag);
}

QByteArray escapeJson(QString text)
{
    QByteArray out;
    out.reserve(text.size() + 16);
    for (const QChar ch : std::as_const(text)) {
        const char16_t c = ch.unicode();
        switch (c) {
        case '\t': out += "\\t"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\\': out += "\\\\"; continue;
        case '/': out += "\\/"; continue;
        case '\'': out += "\\'"; continue;
        case '"': out += "\\\""; continue;
        default: break;
        }
        if (c < 0x20 || (c >= 0x80 && c <= 0xFF))
            out += "\\x" + QByteArray::number(c, 16).rightJustified(2, '0');
        else if (c > 0xFF)
            out += "\\u" + QByteArray::number(c, 16).rightJustified(4, '0');
        else
            out += char(c);
    }
    return out;
}

QString encodeJson(QString text)
{
    return QString::fromLatin1(escapeJson(text));
}

bool validJsonString(QString text)
{
    return !QJsonDocument::fromJson(text.toUtf8()).isNull();
}

bool validJsonObject(QString text)
{
    return QJsonDocument::fromJson(text.toUtf8()).isObject();
}

QString json2String(QJsonObject object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QStringList srcIntend(QStringList lines, int depth)
{
    if (depth <= 0)
        return lines;
    const QString prefix(depth, QLatin1Char('\t'));
    for (QString& line : lines)
        line.prepend(prefix);
    return lines;
}

QString useDefault(QString value, QString defaultValue)
{
    return value.isEmpty() ? defaultValue : value;
}

bool checkBrackets(QString text)
{
    if (text.count(QLatin1Char('(')) != text.count(QLatin1Char(')'))) {
        qDebug() << "( ) brackets don't match";
        return false;
    }
    if (text.count(QLatin1Char('{')) != text.count(QLatin1Char('}'))) {
        qDebug() << "{ } brackets don't match";
        return false;
    }
    return true;
}

QString percentEncode(QString text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "/"));
}

QString urlSafeString(QString text)
{
    static const QRegularExpression reserved(QStringLiteral("[\\!\\*'\\(\\);:@&=+%\\$,/\\?#\\[\\]]+"));
    // Latin-1 bytes read back as UTF-8: ASCII passes, anything else is replaced.
    return QString::fromUtf8(text.toLatin1()).remove(reserved);
}

namespace {
void spaceOperator(QString& text, QChar op)
{
    const QString spaced = QLatin1Char(' ') + op + QLatin1Char(' ');
    qsizetype i = 0;
    while ((i = text.indexOf(op, i)) != -1) {
        const bool before = i > 0 && (text.at(i - 1) == QLatin1Char(' ') || text.at(i - 1) == QLatin1Char('('));
        const bool after = i + 1 < text.size() && text.at(i + 1) == QLatin1Char(' ');
        if (before && after) {
            ++i;
        } else {
            text.replace(i, 1, spaced);
            i += spaced.size();
        }
    }
}
} // namespace

QString sanitizeCssCalcString(QString text)
{
    if (!text.startsWith(QLatin1String("calc")))
        return text;
    spaceOperator(text, QLatin1Char('+'));
    spaceOperator(text, QLatin1Char('-'));
    return text;
}

QString formattedSize(qint64 bytes)
{
    const QLocale locale = QLocale::system();
    QString number;
    QString unit;
    const double value = double(bytes);
    if (bytes > 999999999999LL) {
        number = locale.toString(value / 1e12, 'f', 3);
        unit = QStringLiteral("TB");
    } else if (bytes > 999999999LL) {
        number = locale.toString(value / 1e9, 'f', 3);
        unit = QStringLiteral("GB");
    } else if (bytes > 999999LL) {
        number = locale.toString(value / 1e6, 'f', 3);
        unit = QStringLiteral("MB");
    } else if (bytes > 999LL) {
        number = locale.toString(value / 1000.0, 'f', 3);
        unit = QStringLiteral("kB");
    } else {
        number = locale.toString(bytes);
        unit = QStringLiteral("B");
    }
    number.truncate(5);
    if (number.endsWith(locale.decimalPoint()))
        number.chop(locale.decimalPoint().size());
    return number + QLatin1Char(' ') + unit;
}

QString zqReplaceChunk(QString& text, QString chunk)
{
    const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n')) + 1;
    text.replace(lineStart, chunk.size(), chunk);
    return text;
}

QString zqParseCR(QString text, QString output)
{
    if (output.isEmpty() || !output.contains(QLatin1Char('\r')))
        return text + output;
    const QStringList pieces = output.split(QLatin1Char('\r'));
    for (const QString& piece : pieces)
        zqReplaceChunk(text, piece);
    return text;
}

QString zqBase32Encode(QByteArray data)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz234567";
    QString out;
    out.reserve((data.size() * 8 + 4) / 5);
    quint32 buffer = 0;
    int bits = 0;
    for (const char byte : std::as_const(data)) {
        buffer = (buffer << 8) | quint8(byte);
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            out += QLatin1Char(alphabet[(buffer >> bits) & 31]);
        }
    }
    if (bits > 0)
        out += QLatin1Char(alphabet[(buffer << (5 - bits)) & 31]);
    return out;
}

void sanitizeText(QString& text)
{
    // No Unicode properties: \w is ASCII letters, digits and "_" only.
    static const QRegularExpression disallowed(QStringLiteral("[^\\w\\-=]"));
    text.remove(disallowed);
}
