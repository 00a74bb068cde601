#pragma once

#include "htmlskin/jsskinelement.h"

#include <QSharedPointer>

class SkinElementText;
class SkinText;

// A text element: its text with placeholders, translated and updated after the
// player events the text depends on.
class JsSkinElementText : public JsSkinElement
{
public:
    using JsSkinElement::JsSkinElement;
    ~JsSkinElementText() override;

    QStringList getInitCode() override;
    void getEvents() override;
    QStringList getTargetActionCode(QString scriptTarget, QSharedPointer<SkinElementAction> action,
                                    QStringList& extra) override;
    SkinElementText* skinElement() const;

private:
    // The element's text, evaluated once per generation.
    SkinText* evaluatedText();
    QSharedPointer<SkinText> text;
};
