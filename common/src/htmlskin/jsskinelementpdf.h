#pragma once

#include "htmlskin/jsskinelementresizable.h"

// A PDF document in the shipped web viewer, in a frame of the element.
class JsSkinElementPdf : public JsSkinElementRectangle
{
public:
    JsSkinElementPdf(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element, bool preview);
    ~JsSkinElementPdf() override;

    QStringList getInitCreateCode() override;
    QMap<QString, QString> getCssProperties() override;
    bool getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                                QStringList& body) override;

private:
    bool preview = false;
    QString documentPath;
};
