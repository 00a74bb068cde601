#include "jsskinelementcode.h"

#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skinelementcode.h"
#include "skin/skinlocalfile.h"
#include "zqstringtools.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

JsSkinElementCode::~JsSkinElementCode() = default;

QStringList JsSkinElementCode::getInitCreateCode()
{
    QStringList lines = JsSkinElementResizable::getInitCreateCode();
    if (element && !element->permeable)
        lines << QStringLiteral("el.zqPermeable=false;");
    return lines;
}

QMap<QString, QString> JsSkinElementCode::getCssProperties()
{
    return JsSkinElementResizable::getCssProperties();
}

// A property id as the name of an object literal's member: bare when it is an
// identifier, otherwise a quoted string, so no id can break the script.
static QString codePropertyName(const QString& id)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]*$"));
    return identifier.match(id).hasMatch() ? id : QLatin1Char('"') + encodeJson(id) + QLatin1Char('"');
}

// The value of one custom property as script, empty for a type the script does not know.
static QString codePropertyValue(const QString& type, const QVariant& value)
{
    const QString text = value.toString();
    if (type == QLatin1String("checkbox")) {
        const bool off = text.isEmpty() || text == QLatin1String("0") || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
        return off ? QStringLiteral("false") : QStringLiteral("true");
    }
    if (type == QLatin1String("text") || type == QLatin1String("color") || type == QLatin1String("combobox"))
        return jsQuoted(text);
    if (type == QLatin1String("spinbox"))
        return QString::number(text.trimmed().toInt());
    if (type == QLatin1String("doublespinbox")) {
        const double number = text.trimmed().toDouble();
        return QString::number(std::isfinite(number) ? number : 0.0, 'g', QLocale::FloatingPointShortest);
    }
    return {};
}

QStringList JsSkinElementCode::getLateInitCode()
{
    const auto code = element.dynamicCast<SkinElementCode>();
    if (!code)
        return {};
    for (const SkinLocalFile* file : std::as_const(code->localFiles)) {
        if (file && scope)
            scope->addImage(file->fileName, file->data, false);
    }
    if (code->codeType != ElementCodeTypeJavascript)
        return {};
    const QString object = elementObject();
    QStringList lines;
    if (!code->codeProps.isEmpty()) {
        lines << object + QStringLiteral(".zqproperties = {");
        for (auto it = code->codeProps.cbegin(); it != code->codeProps.cend(); ++it) {
            const QString value = codePropertyValue(code->codePropsTypes.value(it.key()).toString(), it.value());
            if (!value.isEmpty())
                lines << QStringLiteral("\t%1: %2,").arg(codePropertyName(it.key()), value);
        }
        lines << QStringLiteral("};");
    }
    lines << QStringLiteral("el = %1;").arg(object);
    QString script = SkinElementCode::removeStartComment(code->code);
    if (!script.endsWith(QLatin1Char(';')))
        script += QLatin1Char(';');
    lines << script;
    return lines;
}
