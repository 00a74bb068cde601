#pragma once

#include "skinconfigfile/skinconfigmaps.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWeakPointer>

class QRegularExpression;
class Skin;
class SkinElementAction;
class SkinElementModifier;
class SkinElementLogicBlock;
class VsrConfigSkinElement;
class ZipFile;

// Base of every element of a skin's element tree, and the root of the tree
// itself. Children are owned through shared pointers; the links to the parent
// and to the skin are weak, and every use first makes them strong.
// Positions are distances from an anchor point of the parent's content box;
// canvas positions and sizes are computed on every call, never stored.
class SkinElement : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int anchor READ anchorValue WRITE setAnchor)
    Q_PROPERTY(QString uid READ uidValue CONSTANT)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(bool visible MEMBER visible)
    Q_PROPERTY(float alpha MEMBER alpha)
    Q_PROPERTY(float angle MEMBER angle)
    Q_PROPERTY(float scaleX MEMBER scaleX)
    Q_PROPERTY(float scaleY MEMBER scaleY)
    Q_PROPERTY(int center MEMBER center)
    Q_PROPERTY(int zIndex MEMBER zIndex)
    Q_PROPERTY(bool permeable MEMBER permeable)
    Q_PROPERTY(bool ignoreOnOutput READ ignoreOnOutput WRITE setIgnoreOnOutput)
    Q_PROPERTY(QString cssClasses MEMBER cssClasses)
    Q_PROPERTY(QString cssStyles MEMBER cssStyles)
    Q_PROPERTY(QString cssStyleInner MEMBER cssStyleInner)
    Q_PROPERTY(int tabIndex MEMBER tabIndex)
    Q_PROPERTY(QVariant pos READ posToJS WRITE setPosFromJS)
    Q_PROPERTY(QVariant posX READ posXToJS WRITE setXPosFromJS)
    Q_PROPERTY(QVariant posY READ posYToJS WRITE setYPosFromJS)

public:
    explicit SkinElement(QSharedPointer<Skin> skin);
    SkinElement(const SkinElement& other);
    ~SkinElement() override;

    // Wraps a new element in the shared pointer that owns it and records it as
    // the element's own; loaders and factories create elements through this.
    template<class T, class... Args>
    static QSharedPointer<T> create(Args&&... args)
    {
        QSharedPointer<T> element(new T(std::forward<Args>(args)...));
        element->sharedSelf = element;
        return element;
    }

    virtual bool ignoreOnOutput() const { return m_ignoreOnOutput; }
    void setIgnoreOnOutput(bool value) { m_ignoreOnOutput = value; }

    // Geometry, in canvas pixels.
    virtual float ax() const;
    virtual float ay() const;
    virtual float x() const;
    virtual float y() const;
    virtual float xInUnits() const;
    virtual float yInUnits() const;
    virtual float rx() const { return m_rx; }
    virtual float ry() const { return m_ry; }
    virtual double dx() const { return m_dx; }
    virtual double dy() const { return m_dy; }
    virtual double dxInPx() const;
    virtual double dyInPx() const;
    virtual QString xPosCSS() const { return m_xPosCSS; }
    virtual QString yPosCSS() const { return m_yPosCSS; }
    virtual SkinElementUnit xUnit() const { return m_xUnit; }
    virtual QString xUnitStr() const;
    virtual SkinElementUnit yUnit() const { return m_yUnit; }
    virtual QString yUnitStr() const;
    virtual bool useXPosCSS() const { return m_useXPosCSS; }
    virtual bool useYPosCSS() const { return m_useYPosCSS; }
    virtual float w() const;
    virtual float h() const;
    virtual float wInPercent() const { return 0; }
    virtual float hInPercent() const { return 0; }
    virtual int borderWidth() const { return 0; }
    virtual int borderWidthLeft() const { return 0; }
    virtual int borderWidthRight() const { return 0; }
    virtual int borderWidthTop() const { return 0; }
    virtual int borderWidthBottom() const { return 0; }
    virtual int borderWidthHorCombined() const { return 0; }
    virtual int borderWidthVertCombined() const { return 0; }
    virtual void setX(float value);
    virtual void setY(float value);
    virtual void setXInUnits(float value);
    virtual void setYInUnits(float value);
    virtual void setDx(float value) { m_dx = value; }
    virtual void setDy(float value) { m_dy = value; }
    virtual void setXPosCSS(const QString& value) { m_xPosCSS = value; }
    virtual void setYPosCSS(const QString& value) { m_yPosCSS = value; }
    virtual void setUseXPosCSS(bool value) { m_useXPosCSS = value; }
    virtual void setUseYPosCSS(bool value) { m_useYPosCSS = value; }
    virtual void setXUnit(SkinElementUnit unit) { m_xUnit = unit; }
    virtual void changeXUnit(SkinElementUnit unit);
    virtual void setYUnit(SkinElementUnit unit) { m_yUnit = unit; }
    virtual void changeYUnit(SkinElementUnit unit);
    virtual void setXValue(float value) { m_rx = value; }
    virtual void setYValue(float value) { m_ry = value; }
    virtual void changeX(float d) { setX(x() + d); }
    virtual void changeY(float d) { setY(y() + d); }

    // Canvas picking and script positions.
    virtual bool hitTest(int px, int py, bool permeableFlag, QSharedPointer<SkinElement> expanded);
    virtual bool overlapTest(QRect r);
    virtual QVariant posToJS();
    virtual void setPosFromJS(QVariant value);
    virtual void setXPosFromJS(QVariant value);
    virtual void setYPosFromJS(QVariant value);

    // Element XML. The counter is shared by a whole save; a negative value
    // marks the root, which writes no keys of its own.
    virtual void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter);
    virtual void load(VsrConfigSkinElement* node, ZipFile* archive);

    virtual QRect rect();
    virtual QPointF pos() { return QPointF(x(), y()); }
    virtual QRect selectRect(bool flag);
    virtual QRect outlineRect(bool flag);
    virtual SkinElementType elementType() const { return ElementTypeElement; }

    void setAnchor(int value);
    int anchorValue() const { return anchor; }
    QString uidValue() const { return uid; }
    QVariant posXToJS() const { return QVariant(m_xPosCSS); }
    QVariant posYToJS() const { return QVariant(m_yPosCSS); }

    // Tree.
    QSharedPointer<Skin> skinSPtr() const { return skin.toStrongRef(); }
    QSharedPointer<SkinElement> selfSPtr() const { return sharedSelf.toStrongRef(); }
    QSharedPointer<SkinElement> parent() const { return m_parent.toStrongRef(); }
    int addElement(QSharedPointer<SkinElement> element);
    void insertElement(int index, QSharedPointer<SkinElement> element);
    bool removeElement(QSharedPointer<SkinElement> element);
    void setParent(QSharedPointer<SkinElement> newParent, int index);
    QSharedPointer<SkinElement> findElement(int px, int py, bool permeableFlag, QSharedPointer<SkinElement> expanded);
    bool findElement(QSharedPointer<SkinElement> element);
    // The pattern must match a whole identifier.
    QSharedPointer<SkinElement> findElement(const QRegularExpression& pattern);
    QSharedPointer<SkinElement> findElement(const QString& id, bool regExp);
    QSharedPointer<SkinElement> getTopClonerParent();
    bool testRegularChild(QSharedPointer<SkinElement> element);
    bool supportsSetValue() const;
    int count() const;
    int visibleCount(int depth);
    void setAllMarked(bool mark);
    void gatherIDs(QStringList* ids) const;
    QSharedPointer<SkinElement> loadChild(VsrConfigSkinElement* node, ZipFile* archive);

    // Queries of the script generators.
    QSharedPointer<SkinElementLogicBlock> getLogicBlockForProperty(SkinElementLogicProperty property) const;
    QSharedPointer<SkinElementLogicBlock> getSkinElementLogicBlockSPtr(SkinElementLogicBlock* block) const;
    bool hasLogicBlockWithTrigger(SkinElementLogicTrigger trigger) const;
    QList<QSharedPointer<SkinElementLogicBlock>> getLogicBlocksWithTrigger(SkinElementLogicTrigger trigger) const;
    bool hasLogicBlockEventType(PlayerEvent event, const QMap<int, QString>& variableEvents) const;
    QList<QSharedPointer<SkinElementLogicBlock>> getLogicBlocksWithEventType(PlayerEvent event,
                                                                            const QMap<int, QString>& variableEvents) const;
    bool hasChildWithLogicBlockEventType(PlayerEvent event, const QMap<int, QString>& variableEvents, bool includeSelf);
    bool hasActionOfType(SkinElementActionSource source) const;
    bool hasActionOfTypeInAncestors(SkinElementActionSource source);
    // The nearest ancestor of a kind, starting with the parent; null when there is none.
    template<class T>
    QSharedPointer<T> findParentOfType() const
    {
        for (QSharedPointer<SkinElement> p = parent(); p; p = p->parent()) {
            if (QSharedPointer<T> hit = p.template dynamicCast<T>())
                return hit;
        }
        return {};
    }
    // The first descendant of a kind, depth first, ignored elements included; the
    // element itself is not tested.
    template<class T>
    QSharedPointer<SkinElement> findChildOfType() const
    {
        for (const QSharedPointer<SkinElement>& child : children) {
            if (child.template dynamicCast<T>())
                return child;
            if (QSharedPointer<SkinElement> found = child->template findChildOfType<T>())
                return found;
        }
        return {};
    }

    // Analyses of the output generators.
    QSharedPointer<SkinElement> findTargetElement(const QString& target, bool regExp);
    bool isIgnoredOnOutput();
    QStringList cssClassesList() const;
    bool hasAlpha();

    // Old positions measured from the parent's edge, stored as distances from the anchor.
    void rxToDx(float value);
    void ryToDy(float value);

    QWeakPointer<SkinElement> sharedSelf;
    float m_rx = 0;
    float m_ry = 0;
    double m_dx = 0;
    double m_dy = 0;
    QString m_xPosCSS;
    QString m_yPosCSS;
    SkinElementUnit m_xUnit = ElementUnitPixels;
    SkinElementUnit m_yUnit = ElementUnitPixels;
    bool m_useXPosCSS = false;
    bool m_useYPosCSS = false;
    int anchor = 0;
    int center = 4;
    QWeakPointer<SkinElement> m_parent;
    QString id;
    QString uid;
    int zIndex = -10000;
    bool permeable = false;
    QString hotspotProxy;
    float alpha = 1.0f;
    float angle = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool visible = true;
    bool handCursor = false;
    SkinElementCursor cursor = ElementCursorInherit;
    bool m_ignoreOnOutput = false;
    QString cssClasses;
    QString cssStyles;
    QString cssStyleInner;
    int keyCode = -1;
    QString keyText;
    bool noTranslation = false;
    int tabIndex = -1;
    QString ariaLabel;
    QString ariaDescription;
    QString ariaDetails;
    QString ariaRole;
    bool ariaHidden = false;
    QString notes;
    bool marked = false;
    bool guiVisible = true;
    bool guiTreeOpen = true;
    bool guiLock = false;
    int treeDepth = 0;
    QColor highlightColor;
    QWeakPointer<Skin> skin;
    QList<QSharedPointer<SkinElement>> children;
    QList<QSharedPointer<SkinElementAction>> actions;
    QList<QSharedPointer<SkinElementModifier>> modifiers;
    QList<QSharedPointer<SkinElementLogicBlock>> logicBlocks;
    bool cloneParent = false;

protected:
    // Percentages refer to the parent's content size, or the canvas without a parent.
    float referenceWidth() const;
    float referenceHeight() const;
    static double roundTwoDecimals(double value);
};
