#include "jsskinelementexternal.h"

#include "htmlskin/jsskinhelpers.h"
#include "skin/skinelementexternal.h"
#include "zqstringtools.h"

JsSkinElementExternal::~JsSkinElementExternal() = default;

QStringList JsSkinElementExternal::getInitCreateCode()
{
    QStringList lines = JsSkinElementRectangle::getInitCreateCode();
    const auto external = element.dynamicCast<SkinElementExternal>();
    if (!external)
        return lines;
    const QString address = QLatin1Char('"') + encodeJson(external->url) + QLatin1Char('"');
    lines << QStringLiteral("el.zqText=%1;").arg(isAbsPath(address) ? address : QStringLiteral("basePath + ") + address);
    lines << QStringLiteral("els=document.createElement('iframe');");
    lines << QStringLiteral("els.setAttribute('style','position:absolute;left:0px;top:0px;width:100%;height:100%;border:0px;');");
    lines << QStringLiteral("el.zqSubElement=els;");
    // Content waits until the element is shown when it is released on hide.
    if (external->visible || !external->unloadOnHide)
        lines << QStringLiteral("els.src=el.zqText;");
    lines << QStringLiteral("el.appendChild(els);");
    return lines;
}
