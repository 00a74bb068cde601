#include "jsskinhelpers.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinelement.h"
#include "htmlskin/skintext.h"
#include "skin/skinelementrectangle.h"
#include "skin/zqskinimage.h"
#include "zqimageimagetools.h"
#include "zqimagetools.h"
#include "zqstringtools.h"

#include <QDebug>
#include <QRegularExpression>

QStringList withObject(QStringList lines, const QString& object)
{
    for (QString& line : lines)
        line.replace(QLatin1String("%1"), object);
    return lines;
}

QStringList placeholderListeners(JavaScriptSkinBase* scope, QList<PlayerEvent> events, const QString& call)
{
    if (events.contains(PlayerEventTimer))
        events = {PlayerEventTimer};
    QStringList lines;
    for (PlayerEvent event : std::as_const(events)) {
        const QString key = int(event) < 100 ? playerEventMap.value(event)
                                             : JavaScriptSkin::onVariableChangedEv
                                                   + (scope && scope->owner ? scope->owner->variableEvents.value(int(event))
                                                                            : QString());
        lines << QStringLiteral("player.addListener('%1', function() {").arg(encodeJson(key)) << QLatin1Char('\t') + call
              << QStringLiteral("});");
    }
    return lines;
}

QString jsNumber(double value)
{
    return QString::number(value, 'g', 6);
}

QString jsMember(const QString& prefix, const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]*$"));
    if (identifier.match(prefix + name).hasMatch())
        return QLatin1Char('.') + prefix + name;
    return QStringLiteral("[\"") + encodeJson(prefix + name) + QStringLiteral("\"]");
}

QString jsQuoted(const QString& text)
{
    return QLatin1Char('\'') + encodeJson(text) + QLatin1Char('\'');
}

QString jsUnescaped(const QString& escaped)
{
    QString out;
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const QChar c = escaped[i];
        if (c != QLatin1Char('\\') || i + 1 >= escaped.size()) {
            out += c;
            continue;
        }
        const QChar k = escaped[++i];
        if (k == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (k == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (k == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if ((k == QLatin1Char('x') || k == QLatin1Char('u')) && i + (k == QLatin1Char('x') ? 2 : 4) < escaped.size()) {
            const int digits = k == QLatin1Char('x') ? 2 : 4;
            bool ok = false;
            const ushort code = escaped.mid(i + 1, digits).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += digits;
            } else {
                out += k;
            }
        } else {
            out += k;
        }
    }
    return out;
}

QStringList addProxyClause(const QString& proxy, const QString& code)
{
    // The filter is the author's text: it goes into the script as a string only.
    if (proxy == QLatin1String("*"))
        return {code};
    QStringList lines;
    if (proxy.startsWith(QLatin1Char('{'))) {
        lines << QStringLiteral("if (event.url=='") + encodeJson(proxy) + QStringLiteral("') {");
    } else if (proxy.startsWith(QLatin1Char('#'))) {
        lines << QStringLiteral("var pat=new RegExp('") + encodeJson(proxy.mid(1)) + QStringLiteral("', '');");
        lines << QStringLiteral("if (pat.test(event.id)) {");
    } else {
        lines << QStringLiteral("if (event.id=='") + encodeJson(proxy) + QStringLiteral("') {");
    }
    lines << QStringLiteral("\t") + code << QStringLiteral("}");
    return lines;
}

QStringList addTransition(const QString& element, const QString& duration, const QString& timing, const QString& delay)
{
    return {QStringLiteral("if (player.transitionsDisabled) {"),
            QStringLiteral("\t%1.style.transition='none';").arg(element), QStringLiteral("} else {"),
            QStringLiteral("\t%1.style.transition='all %2 %3 %4';").arg(element, duration, timing, delay),
            QStringLiteral("}")};
}

static QString unquoted(QString text)
{
    if (text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.length() - 2);
    return text;
}

int strToInt(QString text, bool* ok)
{
    bool good = false;
    const int value = unquoted(text).toInt(&good, 10);
    if (ok)
        *ok = good;
    return good ? value : 0;
}

bool isStrFloat(QString text)
{
    bool good = false;
    unquoted(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&good);
    return good;
}

double strToFloat(QString text)
{
    bool good = false;
    const double value = unquoted(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&good);
    return good ? value : 0.0;
}

QString cssRgbaColor(const QColor& color)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(jsNumber(color.alphaF()));
}

static QSharedPointer<SkinElementRectangle> parentRectangle(const QSharedPointer<SkinElement>& element)
{
    if (!element)
        return {};
    return element->parent().dynamicCast<SkinElementRectangle>();
}

int getElementParentBorderX(QSharedPointer<SkinElement> element)
{
    const auto parent = parentRectangle(element);
    return parent ? parent->borderWidthLeft() : 0;
}

int getElementParentBorderY(QSharedPointer<SkinElement> element)
{
    const auto parent = parentRectangle(element);
    return parent ? parent->borderWidthTop() : 0;
}

int getElementParentOfsX(QSharedPointer<SkinElement> element)
{
    return -((getElementParentBorderX(element) + 1) / 2);
}

int getElementParentOfsY(QSharedPointer<SkinElement> element)
{
    return -((getElementParentBorderY(element) + 1) / 2);
}

bool isAbsPath(const QString& value)
{
    return value.contains(QLatin1Char(':')) || value.startsWith(QLatin1String("\"/"))
           || value.startsWith(QLatin1String("\"./")) || !value.startsWith(QLatin1Char('"'));
}

QStringList setElementAlpha(JsSkinElement* generator, double alpha, const QString& element)
{
    QStringList lines;
    lines << QStringLiteral("%1.style.opacity='%2';").arg(element, jsNumber(alpha));
    const bool shown = alpha > 0;
    if (shown)
        lines << QStringLiteral("%1.style.visibility=%1.zqVisible?'inherit':'hidden';").arg(element);
    else
        lines << QStringLiteral("%1.style.visibility='hidden';").arg(element);
    if (generator && generator->scope)
        lines << generator->scope->initElementsVisibilityProperties(generator->element, shown, false, element);
    return lines;
}

QStringList getUpdateTextFunction(const QString& element, SkinText* text)
{
    QStringList lines;
    lines << element + QStringLiteral(".zqUpdateText=function() {");
    lines << QStringLiteral("\tvar params = [];");
    for (const QString& argument : std::as_const(text->templateArguments)) {
        if (argument.contains(QLatin1String("player._(")))
            lines << QStringLiteral("\tparams.push(String(") + argument + QStringLiteral("));");
        else
            lines << QStringLiteral("\tparams.push(player._(String(") + argument + QStringLiteral(")));");
    }
    lines << QStringLiteral("\tvar hs = player._(") + text->translationTemplate + QStringLiteral(", params);");
    lines << QStringLiteral("\tif (hs!=this.zqText) {") << QStringLiteral("\t\tthis.zqText=hs;")
          << QStringLiteral("\t\tthis.zqTextDiv.innerHTML=hs;")
          << QStringLiteral("\t\tif (this.zqUpdatePosition) this.zqUpdatePosition();") << QStringLiteral("\t}")
          << QStringLiteral("}");
    return lines;
}

QStringList getImageUpdateTextFunction(const QString& element, const QString& altText)
{
    return {element + QStringLiteral(".zqUpdateText=function() {"),
            QStringLiteral("\tlet altText = player._('") + altText + QStringLiteral("');"),
            QStringLiteral("\t") + element + QStringLiteral(".zqSubElement.setAttribute('alt', altText);"),
            QStringLiteral("\tif (") + element + QStringLiteral(".zqSubElementOver) {"),
            QStringLiteral("\t\t") + element + QStringLiteral(".zqSubElementOver.setAttribute('alt', altText);"),
            QStringLiteral("\t}"),
            QStringLiteral("\tif (") + element + QStringLiteral(".zqSubElementActive) {"),
            QStringLiteral("\t\t") + element + QStringLiteral(".zqSubElementActive.setAttribute('alt', altText);"),
            QStringLiteral("\t}"),
            QStringLiteral("}")};
}

void getCssCalcCenterString(QStringList& lines, int indent, bool horizontal, const QString& element,
                            const QString& size, int border, const QString& offset)
{
    const QString tabs(qMax(indent, 0), QLatin1Char('\t'));
    const QString side = horizontal ? QStringLiteral("left") : QStringLiteral("top");
    QString line;
    if (offset != QLatin1String("0px") && offset != QLatin1String("0%"))
        line = QStringLiteral("%1.style.%2 = 'calc(50% - (%3 / 2) - (%4px / 2) + %5)';")
                   .arg(element, side, size, QString::number(border), offset);
    else if (border != 0)
        line = QStringLiteral("%1.style.%2 = 'calc(50% - (%3 / 2) - (%4px / 2))';")
                   .arg(element, side, size, QString::number(border));
    else
        line = QStringLiteral("%1.style.%2 = 'calc(50% - (%3 / 2))';").arg(element, side, size);
    lines << tabs + line;
}

QStringList getUpdatePositionAfterTransitionCode(const QString& element, double duration)
{
    return {QStringLiteral("var that = me;"), QStringLiteral("var el = %1;").arg(element),
            QStringLiteral("setTimeout(function() {me = that; el.zqUpdatePosition();}, %1);").arg(jsNumber(duration + 50))};
}

QStringList getUpdateSizeAfterTransitionCode(const QString& element, double duration)
{
    return {QStringLiteral("setTimeout(function() {skin.updateSize(%1);}, %2);").arg(element, jsNumber(duration + 50))};
}

QColor strToColorValue(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() < 3) {
        qDebug() << text << " is not a color value!";
        return QColor();
    }
    const int r = parts[0].toInt();
    const int g = parts[1].toInt();
    const int b = parts[2].toInt();
    QColor color;
    if (r >= 0 && r <= 255 && g >= 0 && g <= 255 && b >= 0 && b <= 255)
        color = QColor(r, g, b);
    if (parts.size() > 3 && color.isValid())
        color.setAlpha(qBound(0, parts[3].toInt(), 255));
    return color;
}

void getImageData(QString& name, int format, int quality, const ZqSkinImage& image, QByteArray& bytes, QString& mime)
{
    if (format == 1) {
        name += QStringLiteral(".jpg");
        bytes = getImageJpeg(image.qImage(), quality);
        mime = QStringLiteral("image/jpeg");
        return;
    }
    if (format == 3) {
        name += QStringLiteral(".webp");
        bytes = getImageWebP(image.qImage(), quality);
        mime = QStringLiteral("image/webp");
        return;
    }
    if (format == 2 && !image.binData().isEmpty()) {
        name += QLatin1Char('.') + image.format();
        bytes = image.binData();
        mime = image.mime();
        return;
    }
    name += QStringLiteral(".png");
    bytes = getImagePNG(image.qImage());
    mime = QStringLiteral("image/png");
}
