#include "jsskinelementresizable.h"

#include "htmlskin/jsskinhelpers.h"
#include "skin/skinelementabstractrectangle.h"
#include "skin/skinelementcontainer.h"
#include "skin/skinelementrectangle.h"
#include "skin/skinelementscrollarea.h"
#include "zqstringtools.h"

JsSkinElementResizable::~JsSkinElementResizable() = default;
JsSkinElementContainer::~JsSkinElementContainer() = default;
JsSkinElementAbstractRectangle::~JsSkinElementAbstractRectangle() = default;
JsSkinElementRectangle::~JsSkinElementRectangle() = default;
JsSkinElementScrollarea::~JsSkinElementScrollarea() = default;

QMap<QString, QString> JsSkinElementScrollarea::getCssProperties()
{
    QMap<QString, QString> css = JsSkinElementAbstractRectangle::getCssProperties();
    css.insert(QStringLiteral("overflow"), QStringLiteral("hidden"));
    return css;
}

QStringList JsSkinElementScrollarea::getLoadedCode()
{
    return element ? QStringList{elementObject() + QStringLiteral(".zqUpdatePosition();")} : QStringList();
}

QMap<QString, QString> JsSkinElementScrollarea::getContentCssProperties()
{
    QMap<QString, QString> css;
    const auto area = element.dynamicCast<SkinElementScrollarea>();
    if (!area)
        return css;
    css.insert(QStringLiteral("position"), QStringLiteral("absolute"));
    const auto px = [](double value) { return jsNumber(value) + QStringLiteral("px"); };
    struct Axis {
        int place;
        float content;
        float size;
        SkinElementUnit unit;
        QString css;
        int border;
        const char* near;
        const char* far;
        const char* margin;
        const char* extent;
        const char* overflow;
    };
    const Axis axes[2] = {
        {area->alignment % 3, area->getAutoMaxX(), area->w(), area->innerWidthUnit, area->innerWidthCss,
         area->borderWidthLeft(), "left", "right", "margin-left", "width", "overflow-y"},
        {area->alignment / 3, area->getAutoMaxY(), area->h(), area->innerHeightUnit, area->innerHeightCss,
         area->borderWidthTop(), "top", "bottom", "margin-top", "height", "overflow-x"},
    };
    for (const Axis& a : axes) {
        // A content smaller than the area sits where the alignment says.
        const bool smaller = a.size > a.content && a.unit != ElementUnitRawcss;
        if (smaller && a.place == 2) {
            css.insert(QLatin1String(a.far), QStringLiteral("0px"));
        } else if (smaller && a.place == 1) {
            css.insert(QLatin1String(a.near), QStringLiteral("50%"));
            css.insert(QLatin1String(a.margin), px(-double(a.content) / 2));
        } else {
            css.insert(QLatin1String(a.near), QStringLiteral("0px"));
        }
        if (a.unit == ElementUnitAuto) {
            css.insert(QLatin1String(a.overflow), QStringLiteral("visible"));
            css.insert(QLatin1String(a.extent), px(a.content));
        } else {
            css.insert(QLatin1String(a.overflow), QStringLiteral("hidden"));
            css.insert(QLatin1String(a.extent), a.unit == ElementUnitRawcss ? encodeJson(a.css) : px(double(a.content) + a.border));
        }
    }
    return css;
}

SkinElementResizable* JsSkinElementResizable::resizable() const
{
    return dynamic_cast<SkinElementResizable*>(element.data());
}

QMap<QString, QString> JsSkinElementResizable::getCssProperties()
{
    QMap<QString, QString> css = JsSkinElement::getCssProperties();
    if (SkinElementResizable* e = resizable(); e && e->mask)
        css.insert(QStringLiteral("overflow"), QStringLiteral("hidden"));
    return css;
}

static QString cssSizeExpression(bool useCss, const QString& css, SkinElementUnit unit, float stored, float pixels)
{
    if (useCss)
        return sanitizeCssCalcString(css);
    if (unit == ElementUnitPercent)
        return jsNumber(stored) + QLatin1Char('%');
    return jsNumber(pixels) + QStringLiteral("px");
}

QString JsSkinElementResizable::getWidthCSSFormatted()
{
    SkinElementResizable* e = resizable();
    return e ? cssSizeExpression(e->useWidthCSS, e->widthCSS, e->wUnit, e->width, e->w())
             : JsSkinElement::getWidthCSSFormatted();
}

QString JsSkinElementResizable::getHeightCSSFormatted()
{
    SkinElementResizable* e = resizable();
    return e ? cssSizeExpression(e->useHeightCSS, e->heightCSS, e->hUnit, e->height, e->h())
             : JsSkinElement::getHeightCSSFormatted();
}

QStringList JsSkinElementResizable::getImageBorderCss() const
{
    SkinElementResizable* e = resizable();
    if (!e)
        return {};
    if (!e->splitImageBorderRadius)
        return e->imageBorderRadius >= 1
                   ? QStringList{QStringLiteral("hs+='border-radius: %1px;';").arg(e->imageBorderRadius)}
                   : QStringList();
    const QList<int>& r = e->imageBorderRadiusSplitValues;
    if (r.size() < 4 || std::none_of(r.begin(), r.end(), [](int v) { return v >= 1; }))
        return {};
    return {QStringLiteral("hs+='border-radius: %1px %2px %3px %4px;';").arg(r[0]).arg(r[1]).arg(r[2]).arg(r[3])};
}

QMap<QString, QString> JsSkinElementContainer::getCssProperties()
{
    QMap<QString, QString> css = JsSkinElementResizable::getCssProperties();
    const auto container = element.dynamicCast<SkinElementContainer>();
    if (container && container->useSafeArea) {
        css.insert(QStringLiteral("left"), QStringLiteral("env(safe-area-inset-left)"));
        css.insert(QStringLiteral("top"), QStringLiteral("env(safe-area-inset-top)"));
        css.insert(QStringLiteral("width"),
                   QStringLiteral("calc(100% - env(safe-area-inset-left) - env(safe-area-inset-right))"));
        css.insert(QStringLiteral("height"),
                   QStringLiteral("calc(100% - env(safe-area-inset-top) - env(safe-area-inset-bottom))"));
    }
    return css;
}

QStringList JsSkinElementContainer::getInitCreateCode()
{
    QStringList lines = JsSkinElement::getInitCreateCode();
    if (element && !element->permeable)
        lines << QStringLiteral("el.zqPermeable=false;");
    return lines;
}

static QString cssHexColor(const QColor& color)
{
    return color.name(QColor::HexRgb);
}

QMap<QString, QString> JsSkinElementAbstractRectangle::getRectangleCssProperties()
{
    QMap<QString, QString> css;
    auto* e = dynamic_cast<SkinElementAbstractRectangle*>(element.data());
    if (!e)
        return css;
    if (e->backgroundEnabled && e->backgroundColor.isValid())
        css.insert(QStringLiteral("background"), e->backgroundColor.alpha() <= 254 ? cssRgbaColor(e->backgroundColor)
                                                                                   : cssHexColor(e->backgroundColor));
    const bool transparent = e->borderTransparent();
    const auto colorText = [transparent](const QColor& c) {
        return transparent ? cssRgbaColor(c) : (c.isValid() ? cssHexColor(c) : QString());
    };
    const QList<int>& w = e->borderWidthSplitValues;
    if (!e->splitBorderWidth && !e->splitBorderColor) {
        css.insert(QStringLiteral("border"), QStringLiteral("%1px solid %2").arg(e->borderWidth()).arg(colorText(e->borderColor)));
    } else {
        css.insert(QStringLiteral("border-style"), QStringLiteral("solid"));
        css.insert(QStringLiteral("border-width"),
                   e->splitBorderWidth ? QStringLiteral("%1px %2px %3px %4px")
                                             .arg(w.value(0))
                                             .arg(w.value(1))
                                             .arg(w.value(2))
                                             .arg(w.value(3))
                                       : QStringLiteral("%1px").arg(e->borderWidth()));
        if (e->splitBorderColor) {
            QStringList colors;
            for (int i = 0; i < 4; ++i)
                colors << colorText(e->borderColorSplitValues.value(i));
            css.insert(QStringLiteral("border-color"), colors.join(QLatin1Char(' ')));
        } else {
            css.insert(QStringLiteral("border-color"), colorText(e->borderColor));
        }
    }
    if (transparent)
        css.insert(QStringLiteral("@background-clip"), QStringLiteral("padding-box"));
    return css;
}

QMap<QString, QString> JsSkinElementAbstractRectangle::getCssProperties()
{
    QMap<QString, QString> css = JsSkinElementResizable::getCssProperties();
    css.insert(getRectangleCssProperties());
    return css;
}

int JsSkinElementAbstractRectangle::getBorder() const
{
    return element ? element->borderWidth() : 0;
}

QStringList JsSkinElementAbstractRectangle::getRectCss()
{
    return cssMapLines(getRectangleCssProperties());
}

QMap<QString, QString> JsSkinElementRectangle::getRectangleCssProperties()
{
    QMap<QString, QString> css = JsSkinElementAbstractRectangle::getRectangleCssProperties();
    auto* e = dynamic_cast<SkinElementRectangle*>(element.data());
    if (!e)
        return css;
    const QList<int>& r = e->borderRadiusSplitValues;
    if (e->splitBorderRadius)
        css.insert(QStringLiteral("border-radius"),
                   QStringLiteral("%1px %2px %3px %4px").arg(r.value(0)).arg(r.value(1)).arg(r.value(2)).arg(r.value(3)));
    else if (e->borderRadius > 0)
        css.insert(QStringLiteral("border-radius"), QStringLiteral("%1px").arg(e->borderRadius));
    return css;
}
