#pragma once

#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class JavaScriptSkinBase;
class SkinElement;
class SkinElementAction;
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
    virtual QStringList getIsActiveCode();
    virtual QStringList getNodeIdCode();
    virtual QStringList getLateInitCode();
    virtual QStringList getViewerInitCode();
    virtual QStringList getLoadedCode();
    virtual void getEvents();
    virtual void getActivationEvents();
    virtual void addElementLogicBlockCode();
    virtual QStringList getTargetActionCode(QString scriptTarget, QSharedPointer<SkinElementAction> action,
                                            QStringList& extra);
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
    // Creation of the element's div with the properties every element shares.
    QStringList getInitCreateCode(const QString& kindName);
    // Shows, hides or fades the element named by scriptTarget.
    QStringList visibilityActionCode(const QString& scriptTarget, QSharedPointer<SkinElementAction> action);
};
