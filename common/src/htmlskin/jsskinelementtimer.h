#pragma once

#include "htmlskin/jsskinelementresizable.h"

// A timer: no content, only its start, timeout and active test against the skin
// clock; the scope polls the test on every tick and runs its activate and
// deactivate code on a change.
class JsSkinElementTimer : public JsSkinElementResizable
{
public:
    using JsSkinElementResizable::JsSkinElementResizable;
    ~JsSkinElementTimer() override;

    QStringList getInitCreateCode() override;
    QStringList getLoadedCode() override;
    QStringList getIsActiveCode() override;
    // Sets a new timeout in seconds and starts the timer again.
    bool getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                                QStringList& body) override;
    // The polling replaces the node change check of other elements.
    void getActivationEvents() override;
};
