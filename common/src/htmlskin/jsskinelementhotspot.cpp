#include "jsskinelementhotspot.h"

JsSkinElementHotspot::~JsSkinElementHotspot() = default;

QStringList JsSkinElementHotspot::getNodeIdCode()
{
    if (!element)
        return {};
    return {QStringLiteral("el.zqElementNodeId=function() {"),
            QStringLiteral("\tif ((me.hotspot.url!='') && (me.hotspot.url.charAt(0)=='{')) { // }"),
            QStringLiteral("\t\treturn me.hotspot.url.substr(1, me.hotspot.url.length - 2);"),
            QStringLiteral("\t} else {"),
            QStringLiteral("\t\tif ((this.parentNode) && (this.parentNode.zqElementNodeId)) {"),
            QStringLiteral("\t\t\treturn this.parentNode.zqElementNodeId();"),
            QStringLiteral("\t\t} else {"),
            QStringLiteral("\t\t\treturn player.getCurrentNode();"),
            QStringLiteral("\t\t}"),
            QStringLiteral("\t}"),
            QStringLiteral("}")};
}
