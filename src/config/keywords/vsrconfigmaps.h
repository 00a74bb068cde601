#pragma once
// Project vocabulary: every enumeration of the project data with the keyword
// stored in files and the label shown in the interface. The tables are global,
// filled by initVsrConfigMaps() on the main thread before any reader runs, and
// then only read, from any thread, without locks.

#include "config/keywords/vsranimationmaps.h"
#include "config/keywords/vsrelementmaps.h"
#include "config/keywords/vsrinputmaps.h"
#include "config/keywords/vsrplaceholders.h"
#include "thumbnails/thumbnailproperty.h"
#include "zqconfigmaps.h"

#include <QMap>

#include <type_traits>

// Fills every project keyword, label and list table. Labels are translated with
// the translators installed at this moment, so a language change calls it again;
// list tables are rebuilt, never appended to twice.
void initVsrConfigMaps();

// Keyword (or label) of a value; the fallback when the value has no entry.
template <typename Key, typename Text>
Text vsrKeyword(const QMap<Key, Text>& table, std::type_identity_t<Key> value,
                const std::type_identity_t<Text>& fallback = Text())
{
    const auto it = table.constFind(value);
    return it == table.constEnd() ? fallback : it.value();
}

// Value of a keyword: the first entry in ascending value order whose keyword
// equals the text exactly (case-sensitive, nothing trimmed); the default when
// none does. The tables shared with the foundation library are keyed by int and
// give the enumeration as int.
template <typename Key, typename Text>
Key vsrValue(const QMap<Key, Text>& table, const std::type_identity_t<Text>& keyword,
             std::type_identity_t<Key> defaultValue)
{
    return keyForKeyword<Key, Text>(table, keyword, defaultValue);
}
