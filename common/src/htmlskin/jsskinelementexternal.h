#pragma once

#include "htmlskin/jsskinelementresizable.h"

// External content: a picture by address (a hotspot's custom image, a placeholder
// text, an exposed project file or a URL), scaled and aligned in the element.
class JsSkinElementExternal : public JsSkinElementRectangle
{
public:
    using JsSkinElementRectangle::JsSkinElementRectangle;
    ~JsSkinElementExternal() override;

    QStringList getInitCreateCode() override;
    QMap<QString, QString> getCssProperties() override;
    bool getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                                QStringList& body) override;
    QStringList getLateInitCode() override;
    void getEvents() override;

private:
    QStringList sourceLines(const QString& evaluated);
    // The file name of the exposed picture written beside the script; empty when
    // the picture cannot be read.
    QString exposeImage();
};
