// The paints inside the SVG markup of a skin element, rewritten with the
// colours an output gives the skin's exposed colours. The scan reads
// presentation attributes, style attributes and the text of style elements;
// it does not evaluate selectors, inheritance or paint servers.
#include "htmlpanorama/html5svgpaints.h"

#include "htmlskin/javascriptskin.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>

#include <algorithm>

namespace {
struct PaintNames
{
    QString colour;
    QString opacity;
    bool noneSkipped;   // "none" is no paint
    bool inStyleSheet;  // also read from style elements
};

const PaintNames& paintNames(int index)
{
    static const PaintNames names[] = {{QStringLiteral("fill"), QStringLiteral("fill-opacity"), true, true},
                                       {QStringLiteral("stroke"), QStringLiteral("stroke-opacity"), true, true},
                                       {QStringLiteral("stop-color"), QStringLiteral("stop-opacity"), false, true},
                                       {QStringLiteral("flood-color"), QStringLiteral("flood-opacity"), false, false},
                                       {QStringLiteral("lighting-color"), QStringLiteral("lighting-opacity"), false, false}};
    return names[index];
}
constexpr int paintKinds = 5;

int paintIndex(SkinColorCategory category)
{
    const int index = int(category) - int(ColorCategorySvgfill);
    return index >= 0 && index < paintKinds ? index : -1;
}

// The skin file keeps colours at eight bits a channel: compare at that precision.
bool sameColour(const QColor& a, const QColor& b)
{
    return a.isValid() && b.isValid() && a.rgba() == b.rgba();
}

QString opacityText(const QColor& colour)
{
    return QString::asprintf("%g", double(colour.alphaF()));
}

// The colour written at the start of `text` (a hexadecimal form or an SVG
// keyword, then anything): its offset and length in `text`.
QColor colourAtStart(const QString& text, int& offset, int& length)
{
    offset = 0;
    while (offset < text.size() && text.at(offset).isSpace())
        ++offset;
    QString candidate = text.mid(offset).trimmed();
    QColor colour = QColor::fromString(candidate);
    // Shorter and shorter, but a three-letter keyword only when nothing follows it.
    while (!colour.isValid() && candidate.size() > 4) {
        candidate.chop(1);
        colour = QColor::fromString(candidate);
    }
    length = colour.isValid() ? int(candidate.size()) : 0;
    return colour;
}

// Length of the number at `position`, 0 when there is none.
int opacityLength(const QString& text, int position)
{
    for (int length = 14; length > 0; --length) {
        bool ok = false;
        (void)text.mid(position, length).toDouble(&ok);
        if (ok)
            return length;
    }
    return 0;
}

bool readOpacity(const QString& text, int position, float& opacity)
{
    const int length = opacityLength(text, position);
    if (length == 0)
        return false;
    bool ok = false;
    opacity = std::clamp(text.mid(position, length).toFloat(&ok), 0.0f, 1.0f);
    return ok;
}

// Sets one declaration of a style attribute, appending it when missing.
void setDeclaration(QString& style, const QString& name, const QString& value)
{
    const int at = int(style.indexOf(name + QLatin1Char(':')));
    if (at < 0) {
        style += QStringLiteral("; ") + name + QLatin1Char(':') + value;
        return;
    }
    const int start = at + int(name.size()) + 1;
    const int end = int(style.indexOf(QLatin1Char(';'), start));
    style.replace(start, (end < 0 ? int(style.size()) : end) - start, value);
}

// The change that applies to a paint, null when none does.
const SvgPaintChange* changeFor(const QList<SvgPaintChange>& changes, int index, const QColor& paint)
{
    for (const SvgPaintChange& change : changes)
        if (paintIndex(change.category) == index && sameColour(change.from, paint))
            return &change;
    return nullptr;
}

bool isBasicShape(const QString& tag)
{
    static const QStringList shapes{QStringLiteral("path"), QStringLiteral("rect"), QStringLiteral("circle"),
                                    QStringLiteral("ellipse"), QStringLiteral("polygon")};
    return shapes.contains(tag);
}

// A style element: every "{...}" block with its fill, stroke and stop colours.
bool rewriteStyleSheet(QDomElement element, const QList<SvgPaintChange>& changes)
{
    QString text;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        if (child.isText() || child.isCDATASection())
            text += child.toCharacterData().data();
    struct Edit
    {
        int position;
        int length;
        QString replacement;
    };
    QList<Edit> edits;
    for (int from = 0;;) {
        const int open = int(text.indexOf(QLatin1Char('{'), from));
        const int close = open < 0 ? -1 : int(text.indexOf(QLatin1Char('}'), open));
        if (close < 0)
            break;
        const QString block = text.mid(open, close - open + 1);
        from = close + 1;
        for (int index = 0; index < paintKinds; ++index) {
            const PaintNames& names = paintNames(index);
            if (!names.inStyleSheet)
                continue;
            const int at = int(block.indexOf(names.colour + QLatin1Char(':')));
            if (at < 0)
                continue;
            int value = at + int(names.colour.size()) + 1;
            while (value < block.size() && block.at(value) == QLatin1Char(' '))
                ++value;
            int offset = 0;
            int length = 0;
            QColor paint = colourAtStart(block.mid(value, 20), offset, length);
            if (!paint.isValid())
                continue;
            const int colourAt = open + value + offset;
            int opacityAt = -1;
            int opacityLen = 0;
            const int declared = int(block.indexOf(names.opacity + QLatin1Char(':')));
            if (declared >= 0) {
                const int position = declared + int(names.opacity.size()) + 1;
                float opacity = 1.0f;
                if (readOpacity(block, position, opacity)) {
                    paint.setAlphaF(opacity);
                    opacityAt = open + position;
                    opacityLen = opacityLength(block, position);
                }
            }
            const SvgPaintChange* change = changeFor(changes, index, paint);
            if (!change)
                continue;
            edits << Edit{colourAt, length, change->to.name(QColor::HexRgb)};
            const QString opacity = opacityText(change->to);
            if (opacityAt >= 0) {
                edits << Edit{opacityAt, opacityLen, opacity};
            } else if (change->to.alpha() < 255) {
                // Inside the block, after the colour's own declaration.
                const int end = colourAt + length;
                const QString declaration = names.opacity + QLatin1Char(':') + opacity + QLatin1Char(';');
                if (end < text.size() && text.at(end) == QLatin1Char(';'))
                    edits << Edit{end + 1, 0, declaration};
                else
                    edits << Edit{end, 0, QLatin1Char(';') + declaration};
            }
        }
    }
    if (edits.isEmpty())
        return false;
    // From the back, so that each edit lands where its text stood.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.position > b.position; });
    for (const Edit& edit : std::as_const(edits))
        text.replace(edit.position, edit.length, edit.replacement);
    QList<QDomNode> old;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        if (child.isText() || child.isCDATASection())
            old << child;
    for (QDomNode& child : old)
        element.removeChild(child);
    element.appendChild(element.ownerDocument().createTextNode(text));
    return true;
}

bool rewriteElement(QDomElement element, const QList<SvgPaintChange>& changes, bool& rootPaint)
{
    QColor paint[paintKinds];
    for (QColor& colour : paint)
        colour = QColor(Qt::black);
    QList<int> found;
    bool inStyle = false;
    bool hasClass = false;
    bool hasStyle = false;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        const QString name = attribute.name();
        const QString value = attribute.value();
        if (name == QLatin1String("class")) {
            hasClass = true;
            continue;
        }
        if (name == QLatin1String("style")) {
            hasStyle = true;
            for (int index = 0; index < paintKinds; ++index) {
                const PaintNames& names = paintNames(index);
                const int at = int(value.indexOf(names.colour + QLatin1Char(':')));
                if (at >= 0 && !found.contains(index)) {
                    int offset = 0;
                    int length = 0;
                    paint[index] = colourAtStart(value.mid(at + names.colour.size() + 1, 20), offset, length);
                    if (paint[index].isValid()) {
                        found << index;
                        inStyle = true;
                    }
                }
                const int declared = int(value.indexOf(names.opacity + QLatin1Char(':')));
                float opacity = 1.0f;
                if (declared >= 0 && paint[index].isValid()
                    && readOpacity(value, declared + int(names.opacity.size()) + 1, opacity))
                    paint[index].setAlphaF(opacity);
            }
            continue;
        }
        for (int index = 0; index < paintKinds; ++index) {
            const PaintNames& names = paintNames(index);
            if (name == names.colour) {
                if (names.noneSkipped && value.trimmed() == QLatin1String("none"))
                    break;
                // A reference or currentColor counts as black.
                QColor colour = QColor::fromString(value.trimmed());
                if (!colour.isValid())
                    colour = QColor(Qt::black);
                colour.setAlphaF(paint[index].isValid() ? paint[index].alphaF() : 1.0f);
                paint[index] = colour;
                found << index;
                if (index < 2 && element.tagName() == QLatin1String("svg"))
                    rootPaint = true;
                break;
            }
            if (name == names.opacity) {
                bool ok = false;
                const float opacity = value.trimmed().toFloat(&ok);
                if (paint[index].isValid())
                    paint[index].setAlphaF(ok ? std::clamp(opacity, 0.0f, 1.0f) : 0.0f);
                break;
            }
        }
    }
    // SVG fills a shape black when nothing else paints it.
    if (found.isEmpty() && !hasClass && !hasStyle && !rootPaint && isBasicShape(element.tagName()))
        found << 0;
    bool touched = false;
    QString style = element.attribute(QStringLiteral("style"));
    for (int index = 0; index < paintKinds; ++index) {
        if (!found.contains(index))
            continue;
        // Matched against the paints as read, so a rewritten paint is not matched again.
        const SvgPaintChange* change = changeFor(changes, index, paint[index]);
        if (!change)
            continue;
        const PaintNames& names = paintNames(index);
        const QString colour = change->to.name(QColor::HexRgb);
        const QString opacity = opacityText(change->to);
        if (inStyle) {
            setDeclaration(style, names.colour, colour);
            setDeclaration(style, names.opacity, opacity);
            element.setAttribute(QStringLiteral("style"), style);
        } else {
            element.setAttribute(names.colour, colour);
            element.setAttribute(names.opacity, opacity);
        }
        touched = true;
    }
    return touched;
}

bool rewriteNode(QDomNode node, const QList<SvgPaintChange>& changes, bool rootPaint)
{
    if (!node.isElement())
        return false;
    QDomElement element = node.toElement();
    bool touched = element.tagName() == QLatin1String("style") ? rewriteStyleSheet(element, changes)
                                                                : rewriteElement(element, changes, rootPaint);
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        touched = rewriteNode(child, changes, rootPaint) || touched;
    return touched;
}
} // namespace

QByteArray recolourSvgPaints(const QByteArray& markup, const QList<SvgPaintChange>& changes)
{
    if (changes.isEmpty() || markup.isEmpty())
        return markup;
    const QByteArray plain = markup.startsWith("\x1f\x8b") ? makeUngzip(markup) : markup;
    QDomDocument document;
    if (!document.setContent(plain, false))
        return markup;
    const QDomElement root = document.documentElement();
    if (root.isNull() || !rewriteNode(root, changes, false))
        return markup;
    return document.toByteArray(1);
}
