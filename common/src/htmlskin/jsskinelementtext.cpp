#include "jsskinelementtext.h"

#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinhelpers.h"
#include "htmlskin/skintext.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementtext.h"

JsSkinElementText::~JsSkinElementText() = default;

SkinElementText* JsSkinElementText::skinElement() const
{
    return dynamic_cast<SkinElementText*>(element.data());
}

SkinText* JsSkinElementText::evaluatedText()
{
    if (!text) {
        SkinElementText* e = skinElement();
        text = QSharedPointer<SkinText>::create(e ? e->text : QString());
        if (scope)
            scope->fullEvaluationString(text.data(), false);
    }
    return text.data();
}

QStringList JsSkinElementText::getInitCode()
{
    QStringList lines = getInitCreateCode(QStringLiteral("text"));
    if (!element)
        return lines;
    const QString object = elementObject();
    lines << QStringLiteral("els=%1__text=document.createElement('div');").arg(object);
    lines << QStringLiteral("el.zqTextDiv=els;");
    lines << QStringLiteral("el.zqText='';");
    lines << QStringLiteral("els.setAttribute('style','position:absolute;left:0px;top:0px;width:100%;height:100%;');");
    lines << QStringLiteral("el.appendChild(els);");
    lines << getUpdateTextFunction(object, evaluatedText());
    lines << object + QStringLiteral(".zqUpdateText();");
    return lines;
}

void JsSkinElementText::getEvents()
{
    // The text is built again after every event its placeholders depend on.
    for (PlayerEvent event : std::as_const(evaluatedText()->events))
        codeMapAppendCode(int(event), {elementObject() + QStringLiteral(".zqUpdateText();")});
}

QStringList JsSkinElementText::getTargetActionCode(QString scriptTarget, QSharedPointer<SkinElementAction> action,
                                                   QStringList& extra)
{
    if (action->actionType == ActionTypeSettext && action->evaluatedText) {
        QStringList lines = getUpdateTextFunction(scriptTarget, action->evaluatedText.data());
        lines << scriptTarget + QStringLiteral(".zqUpdateText();");
        return lines;
    }
    return JsSkinElement::getTargetActionCode(scriptTarget, action, extra);
}
