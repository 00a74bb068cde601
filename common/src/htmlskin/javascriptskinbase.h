#pragma once

#include "skinconfigfile/skinconfigmaps.h"

#include <QList>
#include <QMap>
#include <QRect>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QStringList>

class JavaScriptSkin;
class JsSkinElement;
class Skin;
class SkinElement;
class SkinElementAction;
class SkinElementLogicBlock;
class SkinElementLogicCondition;
class SkinElementLogicExpression;
class SkinElementRectangle;
class SkinText;
class SkinVariable;
class VsrPanoramaProject;

// One code scope of a skin script: the main skin function, or the class of a
// hotspot template, a cloner or a clone-parent element. It walks its part of the
// element tree, collects the generated lines by event key and turns skin actions,
// texts, conditions, modifiers and logic into script.
class JavaScriptSkinBase
{
public:
    enum Kind { MainSkin = 0, HotspotTemplate = 1, ClonerInstance = 2, CloneParent = 3 };

    explicit JavaScriptSkinBase(JavaScriptSkin* owner);
    JavaScriptSkinBase(const JavaScriptSkinBase&) = delete;
    JavaScriptSkinBase& operator=(const JavaScriptSkinBase&) = delete;

    virtual QStringList getTargetedAction(QSharedPointer<SkinElementAction> action, QSharedPointer<SkinElement> element,
                                          QSharedPointer<SkinElement> scopeRoot);
    virtual QStringList initElementsVisibilityProperties(QSharedPointer<SkinElement> element, bool visible,
                                                         bool conditional, QString expression);
    virtual QStringList getGlobalAction(QSharedPointer<SkinElementAction> action);
    virtual JsSkinElement* getJsElement(QSharedPointer<SkinElement> element);
    virtual QSharedPointer<Skin> getSkin() const;
    virtual QSharedPointer<VsrPanoramaProject> getProject() const;
    virtual QString setElementVisibility(const QString& element, bool visible);
    virtual ~JavaScriptSkinBase();
    virtual QStringList getCode();
    virtual void evaluationString(SkinText* text);
    virtual void addPlayerEvent(QList<PlayerEvent>* events, PlayerEvent event, const QString& name, QString& current);
    virtual void evaluationHotspotString(SkinText* text);
    virtual void evaluationClonerString(SkinText* text);
    virtual void evaluationClassString(SkinText* text);
    virtual void fullEvaluationString(SkinText* text, bool scriptUrlAllowed);
    virtual void evaluationUserdataString(SkinText* text);
    virtual void evaluationVariablesString(SkinText* text);
    virtual void addScriptEvents(QSharedPointer<SkinElement> element);
    virtual void getJavaScript(QSharedPointer<SkinElement> element, QSharedPointer<SkinElement> scopeRoot,
                               bool skipElementCode, int level);
    virtual void getElementSetup(QSharedPointer<SkinElement> element);
    virtual void addVariablesLogicBlockCode();
    virtual QRect getElementRect(QSharedPointer<SkinElement> element);
    virtual void getActions(QSharedPointer<SkinElement> element, QSharedPointer<SkinElement> scopeRoot);
    virtual QList<QString> filterActionCode(QSharedPointer<SkinElementAction> action, QList<QString> lines);
    virtual void getModifier(QSharedPointer<SkinElement> element);

    void codeMapAppendCode(int event, const QStringList& lines);
    static void appendStringListMap(QMap<QString, QStringList>* map, const QString& key, const QStringList& lines);
    QRect getDivRectangle(SkinElementRectangle* rectangle);
    void addImage(const QString& name, const QByteArray& data, bool flag = false);
    void addSvgImage(const QString& name, const QByteArray& data, QSize size, bool flag = false);
    QString outputPath() const;

    // Placeholders.
    static QString getHotspotIdStringForState();

    // Targeted and media actions.
    QStringList getMediaActionCode(QSharedPointer<SkinElementAction>& action, QSharedPointer<SkinElement>& target,
                                   QString& scriptTarget);
    void evaluateActionValues(QSharedPointer<SkinElementAction> action);

    // Conditions and logic.
    QString getTriggerString(QSharedPointer<SkinElement> element, SkinElementLogicTrigger trigger);
    static QString getStringComparisonString(SkinElementLogicComparison comparison, const QString& subject,
                                             const QString& value);
    QString getIfConditionString(QSharedPointer<SkinElementLogicCondition> condition,
                                 QSharedPointer<SkinElement> element, bool last);
    void appendIfStatement(QStringList& lines, QSharedPointer<SkinElementLogicExpression> expression,
                           QSharedPointer<SkinElement> element, bool elseBranch);
    QStringList getInitLogicStates(QSharedPointer<SkinElement> element);
    void appendVariableLogicBlockCode(SkinVariable* variable);
    void appendVariableLogicBlockCodeToEvent(QSharedPointer<SkinElementLogicBlock> block, const QStringList& code);

    QSharedPointer<SkinElement> rootElement;
    JavaScriptSkinBase* parentScope = nullptr;
    QList<JavaScriptSkinBase*> childScopes;
    QMap<QString, QStringList> codeMap;
    QMap<QSharedPointer<SkinElement>, QSharedPointer<JsSkinElement>> jsElements;
    int kind = MainSkin;
    bool userDataMembers = false;
    JavaScriptSkin* owner = nullptr;
    QString imageFolder;

protected:
    // The listener blocks of a code map: one player listener per non-empty key
    // that is not emitted in place.
    QStringList listenerCode(int indent) const;
    // "me._uid", with ".userData" in VR scopes.
    QString elementAccessor(const QSharedPointer<SkinElement>& element) const;
};
