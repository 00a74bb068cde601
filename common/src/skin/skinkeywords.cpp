#include "skinkeywords.h"

SkinElementType SkinKeywords::elementType(ZqConfigNode* node)
{
    return read(node, "type", elementTypeMap, QStringLiteral("none"), ElementTypeNone);
}

void SkinKeywords::setElementType(ZqConfigNode* node, SkinElementType value)
{
    write(node, "type", elementTypeMap, value);
}

SkinElementUnit SkinKeywords::unit(ZqConfigNode* node, const QByteArray& key)
{
    return read(node, key, elementUnitMap, QStringLiteral("pixels"), ElementUnitPixels);
}

void SkinKeywords::setUnit(ZqConfigNode* node, const QByteArray& key, SkinElementUnit value)
{
    write(node, key, elementUnitMap, value);
}

SkinElementCursor SkinKeywords::cursor(ZqConfigNode* node)
{
    return read(node, "cursor", elementCursorMap, QStringLiteral("none"), ElementCursorNone);
}

void SkinKeywords::setCursor(ZqConfigNode* node, SkinElementCursor value)
{
    write(node, "cursor", elementCursorMap, value);
}

SkinElementActionType SkinKeywords::actionType(ZqConfigNode* node)
{
    return actionTypeFromKeyword(node->readValueString("type", QStringLiteral("none")), SkinElementActionType(0));
}

void SkinKeywords::setActionType(ZqConfigNode* node, SkinElementActionType value)
{
    node->writeValueString("type", actionTypeKeyword(value));
}

SkinElementActionSource SkinKeywords::actionSource(ZqConfigNode* node)
{
    QString text = node->readValueString("source", QStringLiteral("none"));
    if (text == QLatin1String("dectivate"))
        text = QStringLiteral("deactivate");
    return keyForKeyword(actionSourceMap, text, SkinElementActionSource(0));
}

void SkinKeywords::setActionSource(ZqConfigNode* node, SkinElementActionSource value)
{
    write(node, "source", actionSourceMap, value);
}

int SkinKeywords::nodeImageThumbnailType(ZqConfigNode* node)
{
    const QString text = node->readValueString("nodeimagethumbnailtype", QString());
    for (const ThumbnailProperty& record : thumbTypes) {
        if (record.name == text)
            return int(record.type);
    }
    return text.isEmpty() ? 1 : 0;
}

void SkinKeywords::setNodeImageThumbnailType(ZqConfigNode* node, int type)
{
    for (const ThumbnailProperty& record : thumbTypes) {
        if (int(record.type) == type) {
            node->writeValueString("nodeimagethumbnailtype", record.name);
            return;
        }
    }
}
