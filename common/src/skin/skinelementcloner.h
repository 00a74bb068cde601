#pragma once

#include "skinelementcontainer.h"

// A container whose children are repeated once per entry of a data source.
class SkinElementCloner : public SkinElementContainer
{
    Q_OBJECT
public:
    explicit SkinElementCloner(QSharedPointer<Skin> skin);
    SkinElementCloner(const SkinElementCloner& other) = default;

    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    SkinElementType elementType() const override { return ElementTypeCloner; }

    // Table rows are "tag|title|description" without escapes.
    static QString getTagFromTableRow(const QString& row);
    static QString getTitleFromTableRow(const QString& row);
    static QString getDescriptionFromTableRow(const QString& row);
    void setFilterTags(const QStringList& tags) { filterTags = tags; }
    void setTableContent(const QStringList& rows) { tableContent = rows; }

    SkinElementDirection clonerDirection = ElementDirectionHorizontal;
    bool clonerInvert = false;
    bool clonerCenter = false;
    bool clonerInvertOrder = false;
    bool clonerAutoSize = false;
    bool clonerTransition = false;
    double clonerTransitionTime = 1.0;
    float clonerRepeat = 1.0f;
    SkinElementUnit clonerRepeatUnit = ElementUnitRows;
    SkinElementClonerSource clonerSource = ElementClonerSourceNodes;
    QStringList filterTags;
    QString clonerFilterHsSkinId;
    QStringList tableContent;
    bool expose = false;
    QString exposeDescription;
    bool clonerInheritTags = true;
    bool clonerSkipEmpty = true;
    bool clonerScrollToView = true;
};
