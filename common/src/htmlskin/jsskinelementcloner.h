#pragma once

#include "htmlskin/jsskinelementresizable.h"

class SkinElementCloner;

// A cloner: one instance of its class per item of its source, laid out as a grid of
// cells of the cloner's own size, paged in the single row and column modes.
class JsSkinElementCloner : public JsSkinElementResizable
{
public:
    using JsSkinElementResizable::JsSkinElementResizable;
    ~JsSkinElementCloner() override;

    QStringList getInitCreateCode() override;
    QMap<QString, QString> getCssProperties() override;
    bool getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                                QStringList& body) override;
    QStringList getViewerInitCode() override;
    void getEvents() override;
    // Centres a list shorter than a page; countExpression counts the filtered items.
    void getCenterOffsetCode(QStringList& lines, const QString& countExpression);

private:
    SkinElementCloner* cloner() const;
    bool paged() const;
    bool countsColumns() const;
    QStringList updateFunction();
    QStringList autoPositionFunction();
    QStringList filterFunctions();
    QStringList gridCountCode();
    QStringList parentRoomCode(bool horizontal);
    QStringList inheritedFilterCode();
    QStringList loopHead();
    QStringList loopBody();
};
