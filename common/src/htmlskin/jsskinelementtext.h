#pragma once

#include "htmlskin/jsskinelementresizable.h"

#include <QSharedPointer>

class SkinElementText;
class SkinText;

// A text element: an outer div holding the text div, whose text with
// placeholders is translated and updated after the player events it depends on.
class JsSkinElementText : public JsSkinElementRectangle
{
public:
    using JsSkinElementRectangle::JsSkinElementRectangle;
    ~JsSkinElementText() override;

    QStringList getInitCreateCode() override;
    QStringList getInitCode() override;
    QMap<QString, QString> getCssProperties() override;
    QString getWidthCSSFormatted() override;
    QString getHeightCSSFormatted() override;
    bool getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                                QStringList& body) override;
    SkinElementText* skinElement() const;

private:
    // The element's text, evaluated once per generation.
    SkinText* evaluatedText();
    QSharedPointer<SkinText> text;
};
