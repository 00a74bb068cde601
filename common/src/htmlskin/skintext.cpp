#include "skintext.h"

#include "htmlskin/javascriptskin.h"
#include "skin/skinvariable.h"
#include "zqstringtools.h"

#include <QRegularExpression>

SkinText::SkinText(const QString& text)
{
    setText(text);
}

void SkinText::setText(QString text)
{
    if (text.startsWith(QLatin1String(":="))) {
        isExpression = true;
        text = text.mid(2);
    }
    sourceText = text;
    evaluated = text;
    translationTemplate = text;
}

// Argument numbers are written with a private marker while the template is edited,
// so that "%1" can never be read as the start of "%10" and a "%" the author wrote
// is never mistaken for an argument.
static QString argumentMarker(int n)
{
    return QStringLiteral("\x01%1\x02").arg(n);
}

static QString toPlainTemplate(QString text)
{
    static const QRegularExpression marker(QStringLiteral("\x01(\\d+)\x02"));
    QString out;
    qsizetype last = 0;
    auto it = marker.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        out += QLatin1Char('%') + m.captured(1);
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

static QString toMarkedTemplate(const QString& text)
{
    static const QRegularExpression argument(QStringLiteral("%(\\d+)"));
    QString out;
    qsizetype last = 0;
    auto it = argument.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        out += argumentMarker(m.captured(1).toInt());
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

void SkinText::replacePlaceholder(const QString& name, const QString& replacement, bool splice)
{
    if (name.isEmpty())
        return;
    QString open, close;
    if (splice && !isExpression && !replacement.isEmpty()) {
        open = singleQuoted ? QStringLiteral("'+") : QStringLiteral("\"+");
        close = singleQuoted ? QStringLiteral("+'") : QStringLiteral("+\"");
    }
    const QString before = evaluated;
    const QString full = QStringLiteral("$(") + name + QLatin1Char(')');
    const QString bare = QLatin1Char('$') + name;
    evaluated.replace(full, open + replacement + close);
    evaluated.replace(bare, open + replacement + close);
    if (evaluated == before)
        return;

    // Work on a marked copy of the template: only arguments this text made count.
    QString marked = translationTemplate;
    const int m = templateArguments.size();
    if (m > 0)
        marked = toMarkedTemplate(marked);
    int k = m + 1;
    marked.replace(full, argumentMarker(k));
    marked.replace(bare, argumentMarker(k));
    templateArguments << replacement;
    // Keep argument numbers in the order in which they first appear.
    for (int n = m; n >= 1; --n) {
        const qsizetype a = marked.indexOf(argumentMarker(k));
        const qsizetype b = marked.indexOf(argumentMarker(n));
        if (a >= 0 && (b < 0 || a < b)) {
            templateArguments.swapItemsAt(k - 1, n - 1);
            const QString swap = QStringLiteral("\x03");
            marked.replace(argumentMarker(n), swap);
            marked.replace(argumentMarker(k), argumentMarker(n));
            marked.replace(swap, argumentMarker(k));
            k = n;
        }
    }
    translationTemplate = toPlainTemplate(marked);
}

void SkinText::addEvent(PlayerEvent event)
{
    if (!events.contains(event))
        events << event;
}

void SkinText::replacePlaceholder(const QString& name, const QString& replacement, PlayerEvent event)
{
    const QString before = evaluated;
    replacePlaceholder(name, replacement, true);
    if (evaluated != before)
        addEvent(event);
}

void SkinText::replacePlaceholderWithParam(const QString& name, const QString& replacement)
{
    for (char d = '0'; d <= '9'; ++d) {
        QString n = name, r = replacement;
        n.replace(QLatin1Char('%'), QLatin1Char(d));
        r.replace(QLatin1Char('%'), QLatin1Char(d));
        replacePlaceholder(n, r, true);
    }
}

void SkinText::replacePlaceholderWithParam(const QString& name, const QString& replacement, PlayerEvent event)
{
    const QString before = evaluated;
    replacePlaceholderWithParam(name, replacement);
    if (evaluated != before)
        addEvent(event);
}

void SkinText::replaceVariablePlaceholder(SkinVariable* variable, const QString& replacement, JavaScriptSkin* generator)
{
    const QString before = evaluated;
    // A text holds the name escaped with it, an expression as written.
    QStringList names{variable->name};
    if (encodeJson(variable->name) != variable->name)
        names << encodeJson(variable->name);
    for (const QString& name : std::as_const(names)) {
        replacePlaceholder(QLatin1Char('*') + name, replacement, true);
        replacePlaceholder(QLatin1Char(';') + name, replacement, true);
    }
    if (evaluated == before)
        return;
    if (generator) {
        const int number = generator->variableEvents.key(variable->name, -1);
        if (number >= 0)
            addEvent(PlayerEvent(number));
    }
    if (variable->propertyType == SkinVariablePropertyUserdata || variable->propertyType == SkinVariablePropertyHotspot)
        addEvent(PlayerEventChangeNode);
    if (variable->propertyType == SkinVariablePropertyHotspot)
        addEvent(PlayerEventActiveHotspotChanged);
}

void SkinText::cleanEvString()
{
    if (evaluated.startsWith(QLatin1String("\"\"+")))
        evaluated.remove(0, 3);
    if (evaluated.startsWith(QLatin1String("''+")))
        evaluated.remove(0, 3);
    if (evaluated.endsWith(QLatin1String("+''")))
        evaluated.chop(3);
    if (evaluated.endsWith(QLatin1String("+\"\"")))
        evaluated.chop(3);
    if (isExpression && evaluated.length() >= 2)
        evaluated = evaluated.mid(1, evaluated.length() - 2);
}

bool isJavaScriptUrl(const QString& text)
{
    const QString lower = text.toLower();
    return lower.startsWith(QLatin1String("javascript:")) || lower.startsWith(QLatin1String("js:"));
}

void replacePlaceholder(QString& text, const QString& name, const QString& value)
{
    text.replace(QLatin1Char('$') + name, value);
    text.replace(QStringLiteral("$(") + name + QLatin1Char(')'), value);
}
