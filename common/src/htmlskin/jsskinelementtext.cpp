#include "jsskinelementtext.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jscommonskinelements.h"
#include "htmlskin/jsskinhelpers.h"
#include "htmlskin/skintext.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementtext.h"
#include "zqstringtools.h"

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

QStringList JsSkinElementText::getInitCreateCode()
{
    QStringList lines = JsSkinElementRectangle::getInitCreateCode();
    SkinElementText* e = skinElement();
    if (!e)
        return lines;
    lines << QStringLiteral("els=%1__text=document.createElement('div');").arg(elementObject());
    if (e->tabIndex != -1 && e->scrollBar)
        lines << QStringLiteral("els.setAttribute('tabindex', '%1');").arg(e->tabIndex);
    lines << QStringLiteral("el.zqTextDiv=els;");
    return lines;
}

QStringList JsSkinElementText::getInitCode()
{
    QStringList lines = JsSkinElementRectangle::getInitCode();
    SkinElementText* e = skinElement();
    if (!e)
        return lines;
    const QString object = elementObject();
    lines << QStringLiteral("hs='';");
    if (e->permeable)
        lines << QStringLiteral("hs+='pointer-events: none;';");
    // An auto-sized text draws its box on the text div, which takes the text's size.
    if (e->autoSize)
        lines << getRectCss();
    for (const QString& declaration : commonTextCssStyles(*e, false, false))
        lines << QStringLiteral("hs+='%1';").arg(declaration);
    lines << QStringLiteral("els.setAttribute('style',hs);");
    if (isJavaScriptUrl(e->text)) {
        QString script = e->text.mid(e->text.indexOf(QLatin1Char(':')) + 1).trimmed();
        if (!script.endsWith(QLatin1Char(';')))
            script += QLatin1Char(';');
        lines << QStringLiteral("els.innerHTML=") + script;
    } else {
        SkinText* t = evaluatedText();
        lines << getUpdateTextFunction(object, t);
        lines << object + QStringLiteral(".zqUpdateText();");
        lines << placeholderListeners(scope, t->events, object + QStringLiteral(".zqUpdateText();"));
    }
    lines << QStringLiteral("el.appendChild(els);");
    return lines;
}

QMap<QString, QString> JsSkinElementText::getCssProperties()
{
    SkinElementText* e = skinElement();
    if (!e)
        return JsSkinElementRectangle::getCssProperties();
    QMap<QString, QString> css = e->autoSize ? JsSkinElementResizable::getCssProperties()
                                             : JsSkinElementRectangle::getCssProperties();
    css.insert(QStringLiteral("color"), e->textColor.isValid() ? cssRgbaColor(e->textColor) : QStringLiteral("#000000"));
    if (e->autoSize) {
        if (!e->wordWrap)
            css.insert(QStringLiteral("width"), QStringLiteral("auto"));
        css.insert(QStringLiteral("height"), QStringLiteral("auto"));
        const bool centreX = e->anchor % 3 == 1 && !e->wordWrap;
        const bool centreY = e->anchor / 3 == 1;
        if (centreX || centreY)
            css.insert(QStringLiteral("transform"), QStringLiteral("translate(%1, %2);")
                                                        .arg(centreX ? QStringLiteral("-50%") : QStringLiteral("0px"),
                                                             centreY ? QStringLiteral("-50%") : QStringLiteral("0px")));
    }
    return css;
}

QString JsSkinElementText::getWidthCSSFormatted()
{
    SkinElementText* e = skinElement();
    if (!e || !e->autoSize)
        return JsSkinElementRectangle::getWidthCSSFormatted();
    if (!e->wordWrap)
        return QStringLiteral("0px");
    const QString width = JsSkinElementRectangle::getWidthCSSFormatted();
    const int border = e->borderWidthHorCombined();
    return border >= 1 ? QStringLiteral("calc(%1 + %2px)").arg(width).arg(border) : width;
}

QString JsSkinElementText::getHeightCSSFormatted()
{
    SkinElementText* e = skinElement();
    return e && e->autoSize ? QStringLiteral("0px") : JsSkinElementRectangle::getHeightCSSFormatted();
}

bool JsSkinElementText::getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                               QStringList& preamble, QStringList& body)
{
    Q_UNUSED(preamble);
    if (action->evaluatedText) {
        body << srcIntend(getUpdateTextFunction(target, action->evaluatedText.data()), 1);
        body << target + QStringLiteral(".zqUpdateText();") << target + QStringLiteral(".zqTextDiv.scrollTop = 0;");
    }
    return true;
}
