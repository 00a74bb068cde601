#pragma once

#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include "skinconfigfile/skinconfigmaps.h"

class JavaScriptSkinBase;
class SkinElement;
class SkinElementAction;
class SkinElementLogicBlock;
class ZqProgress;

// The code generator of one skin element: its creation and setup code, its own
// event code by event key, and the code of targeted actions on it. The base serves
// every element kind; kinds with code of their own derive from it.
class JsSkinElement
{
public:
    JsSkinElement(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element);
    JsSkinElement(const JsSkinElement&) = delete;
    JsSkinElement& operator=(const JsSkinElement&) = delete;
    virtual ~JsSkinElement();

    static QSharedPointer<JsSkinElement> factory(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element,
                                                 bool preview);

    virtual QStringList getInitCode();
    // The first creation lines: the element's node, the drag guard inside scroll
    // areas and the accessibility updater; kinds with nodes of their own append.
    virtual QStringList getInitCreateCode();
    // The style of the element's node as CSS property name to value; a name
    // beginning with "@" is written also behind the vendor prefix, a value
    // beginning with "!" is a script expression. Values are escaped for a
    // single-quoted script literal.
    virtual QMap<QString, QString> getCssProperties();
    virtual QStringList getInitCssCode();
    // Position and size as CSS value texts, unescaped.
    virtual QString xPosCSSFormatted();
    virtual QString yPosCSSFormatted();
    virtual QString getWidthCSSFormatted();
    virtual QString getHeightCSSFormatted();
    // The position texts escaped for a single-quoted literal, placeholders turned
    // into script concatenations.
    QString xPosCSSFormattedEvaluated();
    QString yPosCSSFormattedEvaluated();
    // Border width of the parent when it is rectangle-like.
    int getParentBorder() const;
    virtual int getBorder() const;
    // Style lines appending a CSS property map to "hs".
    static QStringList cssMapLines(const QMap<QString, QString>& properties);
    // The element's extra CSS for its inner node: white space runs reduced, escaped
    // for a single-quoted literal.
    virtual QString innerCSS();
    // Base64 of data as a script string literal, in pieces of 450 characters.
    static QStringList encodeAsDataURL(const QString& name, const QByteArray& data, const QString& mime);

    bool inCloneParent() const;
    bool inHotspotTemplate() const;
    bool inCloner() const;
    int clonerSource() const;
    QString uid() const;
    virtual QStringList getIsActiveCode();
    virtual QStringList getNodeIdCode();
    virtual QStringList getLateInitCode();
    virtual QStringList getViewerInitCode();
    virtual QStringList getLoadedCode();
    virtual void getEvents();
    virtual void getActivationEvents();
    // Logic blocks: each property that a block drives becomes a function of the
    // element that picks the state whose conditions hold and applies its value,
    // run at late initialisation and after every event its conditions read.
    virtual void addElementLogicBlockCode();
    virtual void appendElementLogicBlockCode(SkinElementLogicProperty property,
                                             QSharedPointer<SkinElementLogicBlock> block, QString name,
                                             QString transition);
    virtual void appendElementLogicBlockCodeToEvent(QSharedPointer<SkinElementLogicBlock> block, QList<QString> lines);
    // The code of an action on this element: preamble lines go to extra, the body
    // is returned. Each operation below appends the lines of the action types it
    // knows and answers whether it knew the type.
    virtual QStringList getTargetActionCode(QString scriptTarget, QSharedPointer<SkinElementAction> action,
                                            QStringList& extra);
    virtual bool getCodePositionActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                        QStringList& preamble, QStringList& body);
    virtual bool getActionCodeChangeSize(QSharedPointer<SkinElementAction> action, const QString& target,
                                         QStringList& preamble, QStringList& body);
    virtual bool getCodeAngleActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                     QStringList& preamble, QStringList& body);
    virtual bool getCodeScaleActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                     QStringList& preamble, QStringList& body);
    virtual bool getCodeMapActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                   QStringList& preamble, QStringList& body);
    virtual bool getCodeMiscActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                    QStringList& preamble, QStringList& body);
    virtual bool getCodeVisibleActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                       QStringList& preamble, QStringList& body);
    virtual bool getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                        QStringList& preamble, QStringList& body);
    // x and y (or width and height) of a position or size action: integers or
    // script expressions; empty when the value names no element.
    static QPair<QString, QString> getActionTargetPos(QSharedPointer<SkinElementAction> action);
    virtual bool generateImages(QSharedPointer<ZqProgress> progress);

    QStringList initElementsVisibilityProperties(bool visible, bool conditional, const QString& expression);

    // Event collectors: each appends to the list of its key, creating it when absent.
    void append(const QString& key, const QList<QString>& lines);
    void codeMapAppendCode(int event, const QStringList& lines);
    void onInit(const QList<QString>& lines);
    void onLateInit(const QList<QString>& lines);
    void onLoaded(const QList<QString>& lines);
    void onClick(const QList<QString>& lines);
    void onDoubleClick(const QList<QString>& lines);
    void onPressed(const QList<QString>& lines);
    void onMouseDown(const QList<QString>& lines);
    void onMouseUp(const QList<QString>& lines);
    void onMouseEnter(const QList<QString>& lines);
    void onMouseOut(const QList<QString>& lines);
    // One-line forms of the pointer hooks, for generators that add a statement at a time.
    void onClick(QString line);
    void onMouseDown(QString line);
    void onMouseUp(QString line);
    void onMouseEnter(QString line);
    void onMouseOut(QString line);
    void onMouseHover(const QList<QString>& lines);
    void onImagesReady(const QList<QString>& lines);
    void onBeforeNodeChange(const QList<QString>& lines);
    void onLoadedLevels(const QList<QString>& lines);
    void onReloadLevels(const QList<QString>& lines);
    void onEnterFullscreen(const QList<QString>& lines);
    void onExitFullscreen(const QList<QString>& lines);
    void onActivate(const QList<QString>& lines);
    void onDeactivate(const QList<QString>& lines);
    void onChangeNodeId(const QList<QString>& lines);
    void onMediaEnded(const QList<QString>& lines);
    void onPlayerStateChanged(const QList<QString>& lines);
    void onEnterVr(const QList<QString>& lines);
    void onExitVr(const QList<QString>& lines);
    void onPlayerClick(const QList<QString>& lines);
    void onPlayerDoubleClick(const QList<QString>& lines);
    void onPlayerDown(const QList<QString>& lines);
    void onPlayerUp(const QList<QString>& lines);
    void onConditionTimer(const QList<QString>& lines);
    void onUpdateSize(const QList<QString>& lines);
    void onTimer(const QList<QString>& lines);
    void onVariableChanged(const QString& name, const QList<QString>& lines);
    bool hasOnPressed();
    bool hasOnEnter();
    bool hasOnHover();
    bool hasActivateCode();

    // "me._" and the element's uid.
    QString elementObject() const;

    JavaScriptSkinBase* scope = nullptr;
    QSharedPointer<SkinElement> element;
    QMap<QString, QStringList> codeMap;

protected:
    // The lines that apply a logic block's property: for a state's value, or for
    // the designed value when value is null.
    QStringList logicPropertyLines(SkinElementLogicProperty property, const SkinElementLogicBlock& block,
                                   const QString* value, bool additive);
    // A position or size text escaped once, evaluated when it holds placeholders.
    QString evaluatedCss(const QString& expression);
};
