#pragma once
// Filling helpers shared by the vocabulary units; only initVsrConfigMaps uses them.

#include <QByteArray>
#include <QCoreApplication>
#include <QMap>
#include <QString>

#include <initializer_list>
#include <utility>
#include <type_traits>

// One value with its keyword and the English source of its label; a null
// keyword or label leaves that table without an entry for the value.
template <typename Key>
struct VsrVocabularyRow
{
    Key value;
    const char* keyword;
    const char* label;
};

template <typename Text>
Text vsrLiteral(const char* text)
{
    if constexpr (std::is_same_v<Text, QByteArray>)
        return QByteArray(text);
    else
        return QString::fromUtf8(text);
}

// Assigns by key, so a second fill replaces the entries of the first.
template <typename Key, typename Text>
void vsrFill(QMap<Key, Text>& keywords, std::type_identity_t<QMap<Key, QString>>* labels, const char* context,
             std::initializer_list<VsrVocabularyRow<std::type_identity_t<Key>>> rows)
{
    for (const auto& row : rows) {
        if (row.keyword)
            keywords.insert(row.value, vsrLiteral<Text>(row.keyword));
        if (labels && row.label)
            labels->insert(row.value, QCoreApplication::translate(context, row.label));
    }
}

// Keywords alone, for tables without labels.
template <typename Key, typename Text>
void vsrFillKeywords(QMap<Key, Text>& keywords,
                     std::initializer_list<std::pair<std::type_identity_t<Key>, const char*>> rows)
{
    for (const auto& row : rows)
        keywords.insert(row.first, vsrLiteral<Text>(row.second));
}

// Labels alone, for tables without keywords.
template <typename Key>
void vsrFillLabels(QMap<Key, QString>& labels, const char* context,
                   std::initializer_list<std::pair<std::type_identity_t<Key>, const char*>> rows)
{
    for (const auto& row : rows)
        labels.insert(row.first, QCoreApplication::translate(context, row.second));
}

void fillVsrInputMaps();
void fillVsrElementMaps();
void fillVsrAnimationMaps();
void fillVsrThumbnailTypes();
void fillVsrPlaceholders();
