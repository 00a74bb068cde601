// The output's colours laid on a skin's exposed colours: every element colour
// that an exposed colour names takes the colour the output item gives for it.
#include "htmlpanorama/zqhtmlpanorama.h"

#include "skin/skin.h"
#include "skin/skinelement.h"
#include "skin/skinexternalizedcolor.h"

#include <QColor>

namespace {
// The element property that a colour category stands for; empty for the
// categories the output cannot set by property.
const char* categoryProperty(SkinColorCategory category)
{
    switch (category) {
    case ColorCategoryRectanglebackground:
    case ColorCategoryTextbackground:
    case ColorCategoryScrollareabackground:
    case ColorCategoryExternalimagebackground:
        return "backgroundColor";
    case ColorCategoryRectangleborder:
    case ColorCategoryTextborder:
    case ColorCategoryScrollareaborder:
    case ColorCategoryExternalimageborder:
    case ColorCategoryMapborder:
        return "borderColor";
    case ColorCategoryTexttext:
        return "textColor";
    default:
        return nullptr;
    }
}
} // namespace

void ZqHtmlPanorama::applyExternalizedColors(QSharedPointer<Skin> model, const QVariantMap& colours)
{
    if (!model || colours.isEmpty())
        return;
    QMultiMap<QString, QSharedPointer<SkinElement>> byId;
    for (const QSharedPointer<SkinElement>& element : model->findAllSkinElements(SkinElementType(1)))
        byId.insert(element->id, element);
    for (const SkinExternalizedColor* exposed : std::as_const(model->externalizedColors)) {
        if (!exposed || !colours.contains(exposed->title))
            continue;
        bool ok = false;
        const quint32 value = quint32(colours.value(exposed->title).toLongLong(&ok));
        if (!ok)
            continue;
        const QColor wanted = QColor::fromRgba(QRgb(value));
        for (const SkinExternalizedColor::SubColor& sub : exposed->subColors) {
            const char* property = categoryProperty(sub.second.first);
            if (!property)
                continue;
            for (const QString& id : sub.second.second) {
                for (auto it = byId.constFind(id); it != byId.constEnd() && it.key() == id; ++it) {
                    const QVariant current = it.value()->property(property);
                    if (!current.isValid())
                        continue;
                    QColor color = wanted;
                    // Without alpha the element keeps its own opacity.
                    if (!exposed->withAlpha)
                        color.setAlpha(current.value<QColor>().alpha());
                    it.value()->setProperty(property, color);
                }
            }
        }
    }
}
