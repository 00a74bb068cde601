#pragma once

#include "skinelementrectangle.h"

// A rectangle showing a text.
class SkinElementText : public SkinElementRectangle
{
    Q_OBJECT
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QColor textColor MEMBER textColor)
public:
    explicit SkinElementText(QSharedPointer<Skin> skin);
    SkinElementText(const SkinElementText& other) = default;

    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    SkinElementType elementType() const override { return ElementTypeText; }

    int paddingHorCombined() const;
    int paddingVertCombined() const;
    void setPaddingSplitValueList(const QList<int>& values) { paddingSplitValues = values; }

    QString text = QStringLiteral("text");
    int textAlign = 1;
    int textAlignVert = 0;
    QColor textColor;
    bool defaultFont = true;
    int fontSize = 14;
    SkinElementTextWeight fontWeight = ElementTextWeightInherit;
    bool wordWrap = false;
    bool autoSize = false;
    bool scrollBar = false;
    bool elide = false;
    int padding = 0;
    bool splitPadding = false;
    QList<int> paddingSplitValues{-1, -1, -1, -1};
};
