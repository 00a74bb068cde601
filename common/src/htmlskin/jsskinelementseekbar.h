#pragma once

#include "htmlskin/jsskinelementresizable.h"

// A seek bar: shows the played and buffered parts of a media source of the player or
// of a video element, and seeks it by press and drag.
class JsSkinElementSeekbar : public JsSkinElementRectangle
{
public:
    using JsSkinElementRectangle::JsSkinElementRectangle;
    ~JsSkinElementSeekbar() override;

    QStringList getInitCreateCode() override;
    QMap<QString, QString> getCssProperties() override;
    bool getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                                QStringList& body) override;
    QStringList getInitCode() override;
    QStringList getIsActiveCode() override;
    void getEvents() override;
    void getActivationEvents() override;
};
