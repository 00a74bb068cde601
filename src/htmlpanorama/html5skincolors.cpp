// The output's colours laid on a skin's exposed colours. Each sub-colour of an
// exposed colour names a colour as the skin uses it, the place where it is
// used (its category) and the elements it covers; wherever a covered element
// uses that colour there, it takes the colour the output gives: element
// colours, colour values of logic blocks, paints inside SVG markup and the
// colour placeholders of Lottie animations.
#include "htmlpanorama/zqhtmlpanorama.h"

#include "htmlpanorama/html5svgpaints.h"
#include "skin/skin.h"
#include "skin/skinelement.h"
#include "skin/skinelementexternal.h"
#include "skin/skinelementlogicblock.h"
#include "skin/skinelementlogicexpression.h"
#include "skin/skinelementlottie.h"
#include "skin/skinelementmap.h"
#include "skin/skinelementscrollarea.h"
#include "skin/skinelementseekbar.h"
#include "skin/skinelementsvg.h"
#include "skin/skinelementtext.h"
#include "skin/skinexternalizedcolor.h"

#include <QColor>
#include <QHash>

#include <algorithm>

namespace {
// The skin file keeps colours at eight bits a channel: compare at that precision.
bool sameSkinColour(const QColor& a, const QColor& b)
{
    return a.isValid() && b.isValid() && a.rgba() == b.rgba();
}

// The colour of `element` that `category` stands for; null when an element of
// its kind has no colour of that category.
QColor* categoryColour(SkinElement* element, SkinColorCategory category)
{
    if (auto* text = dynamic_cast<SkinElementText*>(element)) {
        switch (category) {
        case ColorCategoryTextbackground: return &text->backgroundColor;
        case ColorCategoryTextborder: return &text->borderColor;
        case ColorCategoryTexttext: return &text->textColor;
        default: return nullptr;
        }
    }
    if (auto* area = dynamic_cast<SkinElementScrollarea*>(element)) {
        switch (category) {
        case ColorCategoryScrollareabackground: return &area->backgroundColor;
        case ColorCategoryScrollareaborder: return &area->borderColor;
        case ColorCategoryScrollareascrollbarsbackground: return &area->scrollbarBackground;
        case ColorCategoryScrollareascrollbarsforeground: return &area->scrollbarForeground;
        case ColorCategoryScrollareascrollbarscorner: return &area->scrollbarsCorner;
        default: return nullptr;
        }
    }
    auto* rectangle = dynamic_cast<SkinElementRectangle*>(element);
    if (!rectangle)
        return nullptr;
    auto* map = dynamic_cast<SkinElementMap*>(element);
    // Plain rectangle colours reach every element drawn as a rectangle; a map has no border of that kind.
    if (category == ColorCategoryRectanglebackground)
        return &rectangle->backgroundColor;
    if (category == ColorCategoryRectangleborder)
        return map ? nullptr : &rectangle->borderColor;
    if (dynamic_cast<SkinElementExternal*>(element)) {
        if (category == ColorCategoryExternalimagebackground)
            return &rectangle->backgroundColor;
        if (category == ColorCategoryExternalimageborder)
            return &rectangle->borderColor;
        return nullptr;
    }
    if (map) {
        if (category == ColorCategoryMapborder)
            return &map->borderColor;
        if (category == ColorCategoryMapradar)
            return &map->radarColor;
        return nullptr;
    }
    if (auto* seekbar = dynamic_cast<SkinElementSeekbar*>(element)) {
        switch (category) {
        case ColorCategorySeekbarbackground: return &seekbar->backgroundColor;
        case ColorCategorySeekbarborder: return &seekbar->borderColor;
        case ColorCategorySeekbarplayback: return &seekbar->playbackProgressColor;
        case ColorCategorySeekbardownload: return &seekbar->downloadProgressColor;
        case ColorCategorySeekbarplayhead: return &seekbar->playheadColor;
        default: return nullptr;
        }
    }
    return nullptr;
}

// The property whose logic blocks `category` stands for on `element`; -1 for none.
int categoryLogicProperty(SkinElement* element, SkinColorCategory category)
{
    const bool text = dynamic_cast<SkinElementText*>(element);
    const bool area = dynamic_cast<SkinElementScrollarea*>(element);
    const bool rectangle = dynamic_cast<SkinElementRectangle*>(element) && !text;
    const bool external = dynamic_cast<SkinElementExternal*>(element);
    const bool map = dynamic_cast<SkinElementMap*>(element);
    switch (category) {
    case ColorCategoryRectanglebackgroundlb: return rectangle ? LogicPropertyBackgroundColor : -1;
    case ColorCategoryRectangleborderlb: return rectangle && !map ? LogicPropertyBorderColor : -1;
    case ColorCategoryTextbackgroundlb: return text ? LogicPropertyBackgroundColor : -1;
    case ColorCategoryTextborderlb: return text ? LogicPropertyBorderColor : -1;
    case ColorCategoryTexttextlb: return text ? LogicPropertyTextColor : -1;
    case ColorCategoryScrollareabackgroundlb: return area ? LogicPropertyBackgroundColor : -1;
    case ColorCategoryScrollareaborderlb: return area ? LogicPropertyBorderColor : -1;
    case ColorCategoryExternalimagebackgroundlb: return external ? LogicPropertyBackgroundColor : -1;
    case ColorCategoryExternalimageborderlb: return external ? LogicPropertyBorderColor : -1;
    case ColorCategoryMapborderlb: return map ? LogicPropertyBorderColor : -1;
    default: return -1;
    }
}

// A colour logic block keeps its values as "red/green/blue/alpha".
QColor logicColour(const QString& value)
{
    const QStringList parts = value.split(QLatin1Char('/'));
    if (parts.size() != 4)
        return QColor();
    int c[4];
    for (int i = 0; i < 4; ++i)
        c[i] = std::clamp(parts.at(i).toInt(), 0, 255);
    return QColor(c[0], c[1], c[2], c[3]);
}

QString logicValue(const QColor& colour)
{
    return QStringLiteral("%1/%2/%3/%4").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(colour.alpha());
}

// Lottie's colour form: components as fractions of one.
QString lottieColour(const QColor& colour)
{
    return QStringLiteral("[%1,%2,%3,%4]")
        .arg(QString::asprintf("%g", double(colour.redF())), QString::asprintf("%g", double(colour.greenF())),
             QString::asprintf("%g", double(colour.blueF())), QString::asprintf("%g", double(colour.alphaF())));
}

bool isSvgCategory(SkinColorCategory category)
{
    return category >= ColorCategorySvgfill && category <= ColorCategorySvglightingcolor;
}
} // namespace

void ZqHtmlPanorama::applyExternalizedColors(QSharedPointer<Skin> model, const QVariantMap& colours)
{
    if (!model || colours.isEmpty())
        return;
    const QList<QSharedPointer<SkinElement>> elements = model->findAllSkinElements(SkinElementType(1));
    // Every match is made against the skin as it was before this call, so that
    // two exposed colours can swap colours; the writes come afterwards.
    QList<QPair<QColor*, QColor>> colourWrites;
    QList<QPair<SkinElementLogicExpression*, QString>> logicWrites;
    QHash<SkinElement*, QList<SvgPaintChange>> svgChanges;
    QHash<SkinElementLottie*, QByteArray> lottieData;
    for (const SkinExternalizedColor* exposed : std::as_const(model->externalizedColors)) {
        if (!exposed || !colours.contains(exposed->title))
            continue;
        bool ok = false;
        const quint32 value = quint32(colours.value(exposed->title).toLongLong(&ok));
        if (!ok)
            continue;
        const QColor wanted = QColor::fromRgba(QRgb(value));
        // Placeholders in Lottie animations name the exposed colour by its title.
        const QByteArray placeholder = QStringLiteral("{<zqColor['%1']>}").arg(exposed->title).toUtf8();
        for (const QSharedPointer<SkinElement>& element : elements) {
            auto* lottie = dynamic_cast<SkinElementLottie*>(element.data());
            if (!lottie)
                continue;
            QByteArray& data = lottieData[lottie];
            if (data.isNull())
                data = lottie->lottieFile;
            data.replace(placeholder, lottieColour(wanted).toUtf8());
        }
        for (const SkinExternalizedColor::SubColor& sub : exposed->subColors) {
            const QColor& from = sub.first;
            const SkinColorCategory category = sub.second.first;
            const QStringList& ids = sub.second.second;
            QColor to = wanted;
            // Without alpha the colour keeps the opacity it has in the skin.
            if (!exposed->withAlpha)
                to.setAlpha(from.alpha());
            const bool everyElement = ids.contains(QStringLiteral("*"));
            for (const QSharedPointer<SkinElement>& element : elements) {
                if (!everyElement && !ids.contains(element->id))
                    continue;
                if (isSvgCategory(category)) {
                    if (dynamic_cast<SkinElementSvg*>(element.data()))
                        svgChanges[element.data()].append(SvgPaintChange{category, from, to});
                    continue;
                }
                if (QColor* colour = categoryColour(element.data(), category)) {
                    if (sameSkinColour(*colour, from))
                        colourWrites.append({colour, to});
                    continue;
                }
                const int property = categoryLogicProperty(element.data(), category);
                if (property < 0)
                    continue;
                for (const QSharedPointer<SkinElementLogicBlock>& block : std::as_const(element->logicBlocks)) {
                    if (!block || block->logicProperty != SkinElementLogicProperty(property))
                        continue;
                    for (const QSharedPointer<SkinElementLogicExpression>& expression : std::as_const(block->expressions))
                        if (expression && sameSkinColour(logicColour(expression->newValue), from))
                            logicWrites.append({expression.data(), logicValue(to)});
                }
            }
        }
    }
    for (const auto& [colour, to] : std::as_const(colourWrites))
        *colour = to;
    for (const auto& [expression, value] : std::as_const(logicWrites))
        expression->newValue = value;
    for (auto it = lottieData.cbegin(); it != lottieData.cend(); ++it)
        it.key()->lottieFile = it.value();
    for (const QSharedPointer<SkinElement>& element : elements) {
        const auto changes = svgChanges.constFind(element.data());
        if (changes == svgChanges.cend())
            continue;
        auto* svg = static_cast<SkinElementSvg*>(element.data());
        for (QByteArray* markup : {&svg->imageNormal, &svg->imageOver, &svg->imageActive})
            *markup = recolourSvgPaints(*markup, changes.value());
    }
}
