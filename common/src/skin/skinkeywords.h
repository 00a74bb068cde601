#pragma once

#include "skinconfigfile/skinconfigmaps.h"
#include "thumbnails/thumbnailproperty.h"
#include "zqconfigmaps.h"
#include "zqconfignode.h"

// Typed keyword accessors of the skin's configuration nodes: an enumeration
// value is stored as its keyword. An absent key reads as the default keyword,
// a text that is in no row gives the accessor's own fallback; a value without
// a keyword writes an empty text (nothing in a fresh node).
class SkinKeywords
{
public:
    template<typename E>
    static E read(ZqConfigNode* node, const QByteArray& key, const QMap<E, QString>& table,
                  const QString& defaultKeyword, E fallback)
    {
        return keyForKeyword(table, node->readValueString(key, defaultKeyword), fallback);
    }

    template<typename E>
    static void write(ZqConfigNode* node, const QByteArray& key, const QMap<E, QString>& table, E value)
    {
        node->writeValueString(key, table.value(value));
    }

    static SkinElementType elementType(ZqConfigNode* node);
    static void setElementType(ZqConfigNode* node, SkinElementType value);
    static SkinElementUnit unit(ZqConfigNode* node, const QByteArray& key);
    static void setUnit(ZqConfigNode* node, const QByteArray& key, SkinElementUnit value);
    static SkinElementCursor cursor(ZqConfigNode* node);
    static void setCursor(ZqConfigNode* node, SkinElementCursor value);

    // Reads any of the keywords of a type; writes its first one.
    static SkinElementActionType actionType(ZqConfigNode* node);
    static void setActionType(ZqConfigNode* node, SkinElementActionType value);
    // "dectivate" was written by old versions for "deactivate".
    static SkinElementActionSource actionSource(ZqConfigNode* node);
    static void setActionSource(ZqConfigNode* node, SkinElementActionSource value);

    // First record of the type when written; absent or empty reads 1, an unknown word 0.
    static int nodeImageThumbnailType(ZqConfigNode* node);
    static void setNodeImageThumbnailType(ZqConfigNode* node, int type);
};
