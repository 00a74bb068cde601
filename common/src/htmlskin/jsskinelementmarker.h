#pragma once

#include "htmlskin/jsskinelement.h"

// A node marker: bound to a node (its id in braces) or to a node tag, it shows an
// instance of one skin element while inactive and of another while active, and
// opens its node when clicked. The skin's node change code switches the states.
class JsSkinElementMarker : public JsSkinElement
{
public:
    using JsSkinElement::JsSkinElement;
    ~JsSkinElementMarker() override;

    QStringList getInitCreateCode() override;
    QStringList getLateInitCode() override;
    QStringList getIsActiveCode() override;
    QStringList getNodeIdCode() override;
    void getEvents() override;
    // The skin's marker update calls activate and deactivate itself.
    void getActivationEvents() override;

private:
    // The instance lines of one state; active names the active one. False when the
    // id names no element.
    bool appendInstance(QStringList& lines, const QString& cloneId, bool active);
};
