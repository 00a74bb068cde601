#include "jsskinelementmarker.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skin.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementmarker.h"
#include "zqstringtools.h"

JsSkinElementMarker::~JsSkinElementMarker() = default;

QStringList JsSkinElementMarker::getInitCreateCode()
{
    QStringList lines = JsSkinElement::getInitCreateCode();
    const auto marker = element.dynamicCast<SkinElementMarker>();
    if (!marker)
        return lines;
    lines << QStringLiteral("el.zqMarkerNodeId='%1';").arg(encodeJson(marker->nodeId))
          << QStringLiteral("el.zqMarkerInstances = [];") << QStringLiteral("nodeMarker.push(el);");
    return lines;
}

QStringList JsSkinElementMarker::getNodeIdCode()
{
    return {QStringLiteral("el.zqElementNodeId=function() {"), QStringLiteral("\tvar id=String(this.zqMarkerNodeId);"),
            QStringLiteral("\tif (id.charAt(0)=='{') { // }"), QStringLiteral("\t\treturn id.substr(1, id.length - 2);"),
            QStringLiteral("\t}"), QStringLiteral("\treturn '';"), QStringLiteral("}")};
}

QStringList JsSkinElementMarker::getIsActiveCode()
{
    return {elementObject() + QStringLiteral(".zqIsActive=function() {"), QStringLiteral("\treturn this.zqIsMarkerActive==true;"),
            QStringLiteral("}")};
}

// Offset that puts the instance's anchor point on the marker's origin, on one axis.
static int markerAnchorOffset(int place, float size, int nearBorder, int farBorder)
{
    if (place == 1)
        return -int(float(nearBorder) + size / 2);
    if (place == 2)
        return -int(size + float(nearBorder + farBorder));
    return 0;
}

bool JsSkinElementMarker::appendInstance(QStringList& lines, const QString& cloneId, bool active)
{
    const QString m = elementObject();
    const QString part = active ? QStringLiteral("__active") : QStringLiteral("__normal");
    const QString member = active ? QStringLiteral("zqMarkerActive") : QStringLiteral("zqMarkerNormal");
    const QSharedPointer<SkinElement> instance = cloneId.isEmpty() ? QSharedPointer<SkinElement>()
                                                                   : element->findTargetElement(cloneId, false);
    if (!instance) {
        lines << QStringLiteral("%1.%2=null;").arg(m, member) << QStringLiteral("%1.zqMarkerInstances.push(null);").arg(m);
        return false;
    }
    const QString local = active ? QStringLiteral("clonedActiveElement") : QStringLiteral("clonedNormalElement");
    lines << QStringLiteral("var %1 = new SkinElement_%2_Class(this,%3);").arg(local, instance->uid, m)
          << QStringLiteral("%1%2 = %3._%4;").arg(m, part, local, instance->uid)
          << QStringLiteral("%1%2Inst = %3;").arg(m, part, local)
          << QStringLiteral("%1%2.style.visibility='%3';").arg(m, part, active ? QStringLiteral("hidden") : QStringLiteral("inherit"));
    const int left = markerAnchorOffset(instance->anchor % 3, instance->w(), instance->borderWidthLeft(), instance->borderWidthRight());
    const int top = markerAnchorOffset(instance->anchor / 3, instance->h(), instance->borderWidthTop(), instance->borderWidthBottom());
    lines << QStringLiteral("%1%2.style.left='%3px';").arg(m, part).arg(left)
          << QStringLiteral("%1%2.style.top='%3px';").arg(m, part).arg(top)
          << QStringLiteral("%1.%2=%1%3;").arg(m, member, part)
          << QStringLiteral("%1.zqMarkerInstances.push(%2);").arg(m, local);
    // The instance's own handlers hear the events through the marker.
    const JavaScriptSkinBase* base = scope && scope->owner ? scope->owner->findBase(instance) : nullptr;
    if (!base)
        return true;
    for (auto it = base->codeMap.constBegin(); it != base->codeMap.constEnd(); ++it) {
        if (it.key().startsWith(QLatin1Char('_')) || it.value().isEmpty())
            continue;
        append(it.key(), {m + part + QStringLiteral("Inst") + jsMember(QStringLiteral("zqEvent_"), it.key()) + QStringLiteral("();")});
    }
    return true;
}

QStringList JsSkinElementMarker::getLateInitCode()
{
    const auto marker = element.dynamicCast<SkinElementMarker>();
    if (!marker || !scope || !scope->getSkin())
        return {};
    QStringList lines;
    const bool hasNormal = appendInstance(lines, marker->normalCloneId, false);
    const bool hasActive = appendInstance(lines, marker->activeCloneId, true);
    const QString m = elementObject();
    for (const auto& [present, part] : {std::pair{hasActive, QStringLiteral("__active")}, std::pair{hasNormal, QStringLiteral("__normal")}}) {
        if (!present)
            continue;
        lines << QStringLiteral("if (%1.firstChild) {").arg(m)
              << QStringLiteral("\t%1.insertBefore(%1%2,%1.firstChild);").arg(m, part) << QStringLiteral("} else {")
              << QStringLiteral("\t%1.appendChild(%1%2);").arg(m, part) << QStringLiteral("}");
    }
    lines << QStringLiteral("for (var i = 0; i < %1.childNodes.length; i++) {").arg(m)
          << QStringLiteral("\t%1.zqMarkerInstances.push(%1.childNodes[i]);").arg(m) << QStringLiteral("}");
    return lines;
}

void JsSkinElementMarker::getEvents()
{
    const auto marker = element.dynamicCast<SkinElementMarker>();
    if (!marker || marker->nodeId.isEmpty() || marker->hasActionOfType(ActionSourceClick))
        return;
    onClick(QStringLiteral("player.openNext('%1');").arg(encodeJson(marker->nodeId)));
}

void JsSkinElementMarker::getActivationEvents() {}
