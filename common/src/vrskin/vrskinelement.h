#pragma once

#include "htmlskin/jsskinelement.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

class VrSkinBase;

// Animated properties of VR elements: the keyword names the transition record
// and the target value slot in the generated code.
enum VrTransitionProperty : int {
    VrTransitionPosX = 0,
    VrTransitionPosY = 1,
    VrTransitionAngle = 2,
    VrTransitionAlpha = 3,
    VrTransitionScale = 4,
    VrTransitionBackgroundColor = 5,
    VrTransitionBorderColor = 6,
    VrTransitionBorderWidth = 7,
    VrTransitionBorderRadius = 8,
    VrTransitionInnerBorderRadius = 9,
    VrTransitionTextColor = 10,
};
QString vrTransitionKeyword(VrTransitionProperty property);

// The code generator of one element of the VR skin: the element becomes a three.js
// object kept as "me._uid", its state in the object's userData. The base carries
// the code every element shares (placement, render order, opacity and visibility
// through the object tree, pointer cursor, activation) and the action and
// transition code; kinds with geometry derive from it.
class VrSkinElement : public JsSkinElement
{
public:
    VrSkinElement(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element);
    ~VrSkinElement() override;

    static QSharedPointer<JsSkinElement> factory(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element,
                                                 bool preview);

    QStringList getInitCode() override;
    QStringList getInitCreateCode() override;
    QStringList getIsActiveCode() override;
    QStringList getNodeIdCode() override;
    QStringList getLateInitCode() override;
    QStringList getViewerInitCode() override;
    QStringList getLoadedCode() override;
    void getEvents() override;
    void getActivationEvents() override;

    bool getCodePositionActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                                QStringList& body) override;
    bool getActionCodeChangeSize(QSharedPointer<SkinElementAction> action, const QString& target,
                                 QStringList& preamble, QStringList& body) override;
    bool getCodeAngleActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                             QStringList& body) override;
    bool getCodeScaleActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                             QStringList& body) override;
    bool getCodeMapActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                           QStringList& body) override;
    bool getCodeMiscActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                            QStringList& body) override;
    bool getCodeVisibleActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                               QStringList& body) override;

    void addElementLogicBlockCode() override;
    void appendElementLogicBlockCode(SkinElementLogicProperty property, QSharedPointer<SkinElementLogicBlock> block,
                                     QString name, QString transition) override;

    virtual bool isVrElement() const { return true; }
    // Centre of the element relative to its parent's centre and its outer size, in units.
    virtual QRectF getVrRectangle();
    // The shift that keeps the scaling centre in place when the object scales about its middle.
    QPointF getVrOffsetForScale();
    // Outer size in pixels, borders included.
    virtual QSizeF outerSize();

    QStringList getBaseInitCreateCode(const QStringList& lines);
    QStringList getEmptyElementInitCreateCode();
    QStringList get3StatesOpacityInternalCode();
    QStringList setElementAlphaLines(QSharedPointer<SkinElement> target, double alpha, QString expression);
    static QStringList getZIndexTraverseChildrenCode(const QString& object, int zIndex);
    static QString getThreeColor(const QColor& color);
    static QString getClassesArrayString(const QStringList& classes);
    static QStringList setElementVisibilityLines(const QString& target, bool visible);
    static QStringList getTransitionCode(QSharedPointer<SkinElement> owner, VrTransitionProperty property,
                                         SkinElementTimingFunction timing, int duration, int delay,
                                         QSharedPointer<SkinElement> animated, const QString& target);
    static QStringList getScaleOffsetsCode(QSharedPointer<SkinElement> animated, const QString& target);
    // The scale offsets followed by the shift that swaps the old offset for the new one.
    static QStringList getScaleFollowUpCode(QSharedPointer<SkinElement> animated, const QString& target);
    // The opacity lines for an object expression.
    static QStringList alphaLines(const QString& target, double alpha);
    static bool hasParentWithCursor(const QSharedPointer<SkinElement>& element, SkinElementCursor cursor);
    static double pxToVr(double px) { return px / 100.0; }
    static QString pxToVrStr(double px);
    // Number formats of the generated code.
    static QString g6(double value);
    static QString f2(double value);

protected:
    // True when the creation code of the kind defines its own opacity setter.
    virtual bool ownOpacitySetter() const { return false; }
    bool inVrSkin() const;
    int currentRenderOrder() const;
    float currentStackDepth() const;
};
