#include "jscommonskinelements.h"

#include "htmlskin/jsskinhelpers.h"
#include "skin/skinelementtext.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "zqstringtools.h"

#include <algorithm>

int commonGetPadding(const SkinElementText& text)
{
    int radius = text.borderRadius;
    if (text.splitBorderRadius && !text.borderRadiusSplitValues.isEmpty())
        radius = *std::max_element(text.borderRadiusSplitValues.begin(), text.borderRadiusSplitValues.end());
    return radius / 4;
}

QStringList commonTextCssStyles(const SkinElementText& text, bool fixedPixelWidth, bool reserveScrollbar)
{
    QStringList css{QStringLiteral("box-sizing: border-box;")};
    if (text.autoSize && !text.wordWrap)
        css << QStringLiteral("width: auto;");
    else if (fixedPixelWidth)
        css << QStringLiteral("width: %1px;").arg(jsNumber(double(text.w() - (reserveScrollbar ? 20.0f : 0.0f))));
    else
        css << QStringLiteral("width: 100%;");
    if (fixedPixelWidth || text.autoSize)
        css << QStringLiteral("height: auto;");
    else if (text.textAlignVert <= 0)
        css << QStringLiteral("height: 100%;");
    else
        css << QStringLiteral("height: auto;") << QStringLiteral("max-height: 100%;");
    if (!text.defaultFont)
        css << QStringLiteral("font-size: %1px;").arg(text.fontSize)
            << QStringLiteral("font-weight: %1;").arg(elementTextWeightMap.value(text.fontWeight));
    if (fixedPixelWidth)
        css << QStringLiteral("color: %1;").arg(text.textColor.isValid() ? cssRgbaColor(text.textColor) : QStringLiteral("#000000"));
    static const char* const align[] = {"left", "center", "right", "justify"};
    css << QStringLiteral("text-align: %1;")
               .arg(text.textAlign >= 0 && text.textAlign < 4 ? QLatin1String(align[text.textAlign]) : QLatin1String(""));
    if (!text.autoSize && !fixedPixelWidth && text.textAlignVert > 0) {
        css << QStringLiteral("position: absolute;");
        if (text.textAlignVert == 1)
            css << QStringLiteral("top: 50%;") << QStringLiteral("transform: translate(0, -50%);");
        else if (text.textAlignVert == 2)
            css << QStringLiteral("bottom: 0px;");
    }
    css << QStringLiteral("white-space: %1;")
               .arg(text.wordWrap ? QStringLiteral("pre-line") : text.elide ? QStringLiteral("nowrap") : QStringLiteral("pre"));
    const int r = commonGetPadding(text);
    if (text.splitPadding) {
        const QList<int>& p = text.paddingSplitValues;
        css << QStringLiteral("padding: %1px %2px %3px %4px;").arg(p.value(0) + r).arg(p.value(1) + r).arg(p.value(2) + r).arg(p.value(3) + r);
    } else {
        css << QStringLiteral("padding: %1px;").arg(text.padding + r);
    }
    css << QStringLiteral("overflow: hidden;");
    if (text.scrollBar)
        css << QStringLiteral("overflow-y: auto;");
    if (text.elide && !text.wordWrap && !text.autoSize)
        css << QStringLiteral("text-overflow: ellipsis;");
    if (!text.cssStyleInner.isEmpty()) {
        QString inner = encodeJson(text.cssStyleInner.simplified());
        if (!inner.isEmpty() && !inner.endsWith(QLatin1Char(';')))
            inner += QLatin1Char(';');
        css << inner;
    }
    return css;
}
