#include "jsskinelementcloner.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "skin/skinelementcloner.h"
#include "zqstringtools.h"

JsSkinElementCloner::~JsSkinElementCloner() = default;

static QString quoted(const QString& text)
{
    return QLatin1Char('"') + encodeJson(text) + QLatin1Char('"');
}

QStringList JsSkinElementCloner::getInitCreateCode()
{
    QStringList lines = JsSkinElementResizable::getInitCreateCode();
    const auto cloner = element.dynamicCast<SkinElementCloner>();
    if (!cloner)
        return lines;
    QStringList filter;
    for (const QString& tag : std::as_const(cloner->filterTags))
        filter << quoted(tag);
    lines << QStringLiteral("el.zqInstances=[];");
    lines << QStringLiteral("el.zqCurrentFilter=[%1];").arg(filter.join(QLatin1Char(',')));
    QStringList rows;
    for (const QString& row : std::as_const(cloner->tableContent))
        rows << QStringLiteral("{'tag':%1,'title':%2,'description':%3,'nodecount':0,'firstnode':''}")
                    .arg(quoted(SkinElementCloner::getTagFromTableRow(row)),
                         quoted(SkinElementCloner::getTitleFromTableRow(row)),
                         quoted(SkinElementCloner::getDescriptionFromTableRow(row)));
    lines << QStringLiteral("el.zqTable=[%1];").arg(rows.join(QLatin1Char(',')));
    QString items;
    switch (cloner->clonerSource) {
    case ElementClonerSourceTable:
        items = QStringLiteral("this.zqTable");
        break;
    case ElementClonerSourceNodes:
        items = QStringLiteral("player.getNodeIds()");
        break;
    case ElementClonerSourceHotspots:
        items = QStringLiteral("player.getPointHotspotIds()");
        break;
    case ElementClonerSourceTranslations:
        items = QStringLiteral("player.getProjectTranslations().map(function(t) { return {'tag':t.langCode,'title':t.langName}; })");
        break;
    default:
        items = QStringLiteral("[]");
        break;
    }
    const QString w = QString::number(int(cloner->w()));
    const QString h = QString::number(int(cloner->h()));
    const QString uid = cloner->uid;
    lines << QStringLiteral("el.zqUpdate=function() {")
          << QStringLiteral("\twhile (this.zqInstances.length>0) {")
          << QStringLiteral("\t\tthis.removeChild(this.zqInstances.pop().__div);") << QStringLiteral("\t}")
          << QStringLiteral("\tvar items=%1;").arg(items)
          << QStringLiteral("\tfor (var i=0;i<items.length;i++) {")
          << QStringLiteral("\t\tvar parameter={'top':'0px','left':(i*%1)+'px','width':'%1px','height':'%2px','index':i,'title':''};")
                 .arg(w, h)
          << QStringLiteral("\t\tvar inst=new SkinCloner_%1_Class(items[i], me, this, parameter);").arg(uid)
          << QStringLiteral("\t\tthis.zqInstances.push(inst);") << QStringLiteral("\t\tthis.appendChild(inst.__div);")
          << QStringLiteral("\t}") << QStringLiteral("\tplayer.triggerEvent('clonerchanged');")
          << QStringLiteral("};");
    return lines;
}

QStringList JsSkinElementCloner::getLateInitCode()
{
    const auto cloner = element.dynamicCast<SkinElementCloner>();
    if (cloner && cloner->clonerSource == ElementClonerSourceTable)
        return {elementObject() + QStringLiteral(".zqUpdate();")};
    return {};
}

QStringList JsSkinElementCloner::getLoadedCode()
{
    const auto cloner = element.dynamicCast<SkinElementCloner>();
    if (cloner && cloner->clonerSource != ElementClonerSourceTable)
        return {elementObject() + QStringLiteral(".zqUpdate();")};
    return {};
}
