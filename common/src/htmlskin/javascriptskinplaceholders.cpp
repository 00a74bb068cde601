// Placeholder passes of the code scope: skin texts become script expressions.
#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinhelpers.h"
#include "htmlskin/skintext.h"
#include "datamodel/vsrpanoramaproject.h"
#include "skin/skin.h"
#include "skin/skinelementcloner.h"
#include "skin/skinvariable.h"
#include "zqstringtools.h"

namespace {
struct PlaceholderRow {
    const char* name;
    const char* replacement;
    PlayerEvent event;
    bool withEvent;
};
}

QString JavaScriptSkinBase::getHotspotIdStringForState()
{
    return QStringLiteral("me.hotspot ? me.hotspot.id : (player.hotspot ? player.hotspot.id : '')");
}

void JavaScriptSkinBase::evaluationString(SkinText* text)
{
    if (!text->sourceText.contains(QLatin1Char('$')))
        return;
    static const PlaceholderRow first[] = {
        {"node", "player.getCurrentNode()", PlayerEventChangeNode, true},
        {"next", "player.getNextNode()", PlayerEventChangeNode, true},
        {"prev", "player.getPrevNode()", PlayerEventChangeNode, true},
        {"back", "player.getLastVisitedNode()", PlayerEventChangeNode, true},
        {"start", "player.getStartNode()", PlayerEventChangeNode, true},
        {"ap", "player.getPanN().toFixed(1)", PlayerEventPositionChanged, true},
        {"at", "player.getTilt().toFixed(1)", PlayerEventPositionChanged, true},
        {"af", "player.getFov().toFixed(2)", PlayerEventPositionChanged, true},
        {"ar", "player.getRoll().toFixed(1)", PlayerEventPositionChanged, true},
        {"an", "player.getPanNorth().toFixed(1)", PlayerEventPositionChanged, true},
        {"avf", "player.getVFov().toFixed(2)", PlayerEventPositionChanged, true},
        {"ahf", "player.getHFov().toFixed(2)", PlayerEventPositionChanged, true},
        {"adf", "player.getDFov().toFixed(2)", PlayerEventPositionChanged, true},
        {"ao", "player.getProjection().toFixed(0)", PlayerEventProjectionChanged, true},
        {"p", "(player.getPercentLoaded()*100.0).toFixed(0)", PlayerEventDownloadProgress, true},
        {"b", "(player.getPercentLoaded()*100000.0).toFixed(0)", PlayerEventDownloadProgress, true},
        {"t", "(100000.0).toFixed(0)", PlayerEventDownloadProgress, true},
        {"B", "(player.getPercentLoaded()*100.0).toFixed(1)", PlayerEventDownloadProgress, true},
        {"T", "(100.0).toFixed(1)", PlayerEventDownloadProgress, true},
        {"r", "player.getBasePath()", PlayerEventSizeChanged, false},
        {"sr", "basePath", PlayerEventSizeChanged, false},
        {"ver", "navigator.appVersion", PlayerEventSizeChanged, false},
    };
    static const PlaceholderRow hotspot[] = {
        {"hs", "player.hotspot.title", PlayerEventActiveHotspotChanged, true},
        {"hd", "player.hotspot.description", PlayerEventActiveHotspotChanged, true},
        {"hu", "player.hotspot.url", PlayerEventActiveHotspotChanged, true},
        {"ht", "player.hotspot.target", PlayerEventActiveHotspotChanged, true},
        {"hid", "player.hotspot.id", PlayerEventActiveHotspotChanged, true},
    };
    auto run = [text](const PlaceholderRow& row) {
        if (row.withEvent)
            text->replacePlaceholder(QLatin1String(row.name), QLatin1String(row.replacement), row.event);
        else
            text->replacePlaceholder(QLatin1String(row.name), QLatin1String(row.replacement), true);
    };
    for (const PlaceholderRow& row : first)
        run(row);
    evaluationUserdataString(text);
    for (const PlaceholderRow& row : hotspot)
        run(row);
    evaluationVariablesString(text);
}

static const char* const distanceUnits[][2] = {
    {"hDm", ""}, {"hDk", " * 0.001"}, {"hDf", " * 3.28084"}, {"hDmi", " * 0.000621371"}, {"hDy", " * 1.09361"}};

void JavaScriptSkinBase::evaluationHotspotString(SkinText* text)
{
    static const PlaceholderRow rows[] = {
        {"hs", "player._(me.hotspot.title)", PlayerEventChangeNode, true},
        {"hd", "player._(me.hotspot.description)", PlayerEventChangeNode, true},
        {"hu", "player._(me.hotspot.url)", PlayerEventChangeNode, true},
        {"ht", "player._(me.hotspot.target)", PlayerEventChangeNode, true},
        {"hi", "me.hotspot.id", PlayerEventChangeNode, true},
        {"hap", "me.hotspot.pan", PlayerEventChangeNode, true},
        {"hat", "me.hotspot.tilt", PlayerEventChangeNode, true},
        {"cnode", "me.zqUserdata.nodeid", PlayerEventChangeNode, true},
        {"hc", "me.hotspot.customimage", PlayerEventChangeNode, true},
        {"hid", "me.hotspot.id", PlayerEventChangeNode, true},
        {"hSid", "me.hotspot.skinid", PlayerEventChangeNode, true},
    };
    for (const PlaceholderRow& row : rows)
        text->replacePlaceholder(QLatin1String(row.name), QLatin1String(row.replacement), row.event);
    // Rows with a digit read the number of decimals from the name.
    for (const auto& unit : distanceUnits) {
        const QString name = QLatin1String(unit[0]);
        const QString factor = QLatin1String(unit[1]);
        text->replacePlaceholderWithParam(name + QStringLiteral(":%"),
                                          QStringLiteral("(Number(me.hotspot.distance%1)).toFixed(%)").arg(factor),
                                          PlayerEventChangeNode);
        text->replacePlaceholder(name, QStringLiteral("(Number(me.hotspot.distance%1)).toFixed(1)").arg(factor),
                                 PlayerEventChangeNode);
    }
}

void JavaScriptSkinBase::evaluationClonerString(SkinText* text)
{
    // The link is spliced as an expression of its own, so that it can also stand as
    // an argument of the translation template.
    text->replacePlaceholder(QStringLiteral("hu"), QStringLiteral("'{'+me.zqNodeId+'}'"), true);
    text->replacePlaceholder(QStringLiteral("hs"), QStringLiteral("me.zqUserdata.title"), true);
    const QString distance = QStringLiteral("player.getNodeDistance(player.getCurrentNode(), me.zqNodeId)");
    for (const auto& unit : distanceUnits) {
        const QString name = QLatin1String(unit[0]);
        const QString factor = QLatin1String(unit[1]);
        const QString value = factor.isEmpty() ? distance : QStringLiteral("(") + distance + factor + QStringLiteral(")");
        text->replacePlaceholderWithParam(name + QStringLiteral(":%"), value + QStringLiteral(".toFixed(%)"));
        text->replacePlaceholder(name, value + QStringLiteral(".toFixed(1)"), true);
    }
    static const PlaceholderRow rows[] = {
        {"ctag", "me.zqTag", PlayerEventClonerChanged, true},
        {"cptag", "me.parentScope.zqTag", PlayerEventClonerChanged, false},
        {"cpptag", "me.parentScope.parentScope.zqTag", PlayerEventClonerChanged, false},
        {"ctitle", "me.zqTitle", PlayerEventClonerChanged, true},
        {"cdesc", "me.zqDescription", PlayerEventClonerChanged, true},
        {"cnodecount", "me.zqNodeCount", PlayerEventClonerChanged, true},
        {"cnode", "me.zqNodeId", PlayerEventClonerChanged, false},
    };
    for (const PlaceholderRow& row : rows) {
        if (row.withEvent)
            text->replacePlaceholder(QLatin1String(row.name), QLatin1String(row.replacement), row.event);
        else
            text->replacePlaceholder(QLatin1String(row.name), QLatin1String(row.replacement), true);
    }
    evaluationUserdataString(text);
}

void JavaScriptSkinBase::evaluationClassString(SkinText* text)
{
    // The link is spliced as an expression of its own, so that it can also stand as
    // an argument of the translation template.
    text->replacePlaceholder(QStringLiteral("hu"), QStringLiteral("'{'+me.zqNodeId+'}'"), true);
    text->replacePlaceholder(QStringLiteral("hs"), QStringLiteral("me.zqUserdata.title"), true);
    evaluationUserdataString(text);
}

void JavaScriptSkinBase::fullEvaluationString(SkinText* text, bool scriptUrlAllowed)
{
    const auto cloner = rootElement.dynamicCast<SkinElementCloner>();
    const bool hotspotCloner = cloner && cloner->clonerSource == ElementClonerSourceHotspots;
    if (scriptUrlAllowed && isJavaScriptUrl(text->sourceText)) {
        text->setText(text->sourceText.mid(text->sourceText.indexOf(QLatin1Char(':')) + 1).trimmed());
        return;
    }
    QString processed = text->sourceText;
    if (const auto project = getProject())
        processed = project->processTextField(processed);
    else
        processed = ZqProject::processTextFieldStatic(processed, nullptr);
    // An expression the author wrote stays as written; only texts become string literals.
    if (text->isExpression)
        text->setText(QLatin1Char('"') + processed + QLatin1Char('"'));
    else
        text->setText(QLatin1Char('"') + encodeJson(processed) + QLatin1Char('"'));
    if (kind == HotspotTemplate || hotspotCloner)
        evaluationHotspotString(text);
    if (kind == ClonerInstance)
        evaluationClonerString(text);
    if (kind == CloneParent)
        evaluationClassString(text);
    evaluationString(text);
    text->cleanEvString();
}

void JavaScriptSkinBase::evaluationUserdataString(SkinText* text)
{
    if (!text->sourceText.contains(QLatin1Char('$')))
        return;
    enum Form { Translated, Plain, Digits };
    struct UserRow {
        const char* name;
        Form form;
        const char* suffix;
    };
    auto apply = [text](const QString& prefix, const UserRow& row) {
        const QString name = QLatin1String(row.name);
        const QString suffix = QLatin1String(row.suffix);
        switch (row.form) {
        case Translated:
            text->replacePlaceholder(name, QStringLiteral("player._(") + prefix + suffix, PlayerEventChangeNode);
            break;
        case Plain:
            text->replacePlaceholder(name, prefix + suffix, PlayerEventChangeNode);
            break;
        case Digits:
            text->replacePlaceholderWithParam(name, QStringLiteral("(") + prefix + suffix, PlayerEventChangeNode);
            break;
        }
    };
    const QString source = text->sourceText;
    QString prefix = QStringLiteral("me.zqUserdata");
    if (source.contains(QLatin1String("$u")) || source.contains(QLatin1String("$(u"))) {
        static const UserRow rows[] = {
            {"ut", Translated, ".title)"},       {"ud", Translated, ".description)"},
            {"ua", Translated, ".author)"},      {"ue", Translated, ".datetime)"},
            {"ur", Translated, ".capturedatetime)"}, {"uc", Translated, ".copyright)"},
            {"us", Translated, ".source)"},      {"ui", Translated, ".information)"},
            {"uo", Translated, ".comment)"},     {"unode", Plain, ".nodeid"},
            {"ucnode", Plain, ".customnodeid"},  {"un", Plain, ".customnodeid"},
            {"utag", Plain, ".tags"},
        };
        for (const UserRow& row : rows)
            apply(prefix, row);
    }
    static const UserRow location[] = {
        {"lat", Plain, ".latitude"},       {"lng", Plain, ".longitude"},
        {"alt:%", Digits, ".altitude).toFixed(%)"}, {"alt", Plain, ".altitude"},
        {"altf:%", Digits, ".altitude * 3.28084).toFixed(%)"}, {"altf", Plain, ".altitude * 3.28084"},
        {"hdg", Plain, ".heading"},        {"svl", Plain, ".streetviewlink"},
    };
    for (const UserRow& row : location)
        apply(prefix, row);
    if (source.contains(QLatin1String("$up")) || source.contains(QLatin1String("$(up"))) {
        prefix = QStringLiteral("player.getNodeUserdata('_master')");
        static const UserRow rows[] = {
            {"upt", Translated, ".title)"},  {"upd", Translated, ".description)"}, {"upa", Translated, ".author)"},
            {"upe", Translated, ".datetime)"}, {"upc", Translated, ".copyright)"}, {"ups", Translated, ".source)"},
            {"upi", Translated, ".information)"}, {"upo", Translated, ".comment)"},
        };
        for (const UserRow& row : rows)
            apply(prefix, row);
    }
    if (source.contains(QLatin1String("$uf")) || source.contains(QLatin1String("$(uf"))) {
        prefix = QStringLiteral("player.getNodeUserdata('_first')");
        static const UserRow rows[] = {
            {"uft", Translated, ".title)"},  {"ufd", Translated, ".description)"}, {"ufa", Translated, ".author)"},
            {"ufe", Translated, ".datetime)"}, {"ufr", Translated, ".capturedatetime)"},
            {"ufc", Translated, ".copyright)"}, {"ufs", Translated, ".source)"},
            {"ufi", Translated, ".information)"}, {"ufo", Translated, ".comment)"},
        };
        for (const UserRow& row : rows)
            apply(prefix, row);
    }
}

void JavaScriptSkinBase::evaluationVariablesString(SkinText* text)
{
    const QSharedPointer<Skin> skin = getSkin();
    for (;;) {
        qsizetype start = text->evaluated.indexOf(QLatin1String("$(*"));
        if (start < 0)
            start = text->evaluated.indexOf(QLatin1String("$(;"));
        if (start < 0)
            return;
        const qsizetype end = text->evaluated.indexOf(QLatin1Char(')'), start);
        if (end < 0)
            return;
        // In a text the name was escaped with it; the skin and the player know it as written.
        const QString escapedName = text->evaluated.mid(start + 3, end - start - 3);
        const QString name = text->isExpression ? escapedName : jsUnescaped(escapedName);
        const QString hotspotId = getHotspotIdStringForState();
        QString replacement = QStringLiteral("player.getVariableValue(%1, %2)").arg(jsQuoted(name), hotspotId);
        SkinVariable* variable = skin ? skin->findVariable(name) : nullptr;
        if (variable && kind != MainSkin) {
            if (variable->propertyType == SkinVariablePropertyUserdata)
                replacement = QStringLiteral("player.getNodeUserdataPropValue(me.zqUserdata.nodeid, %1)").arg(jsQuoted(name));
            else if (variable->propertyType == SkinVariablePropertyHotspot)
                replacement = QStringLiteral("player.getHotspotPropValue(player.getCurrentNode(), %1, %2)")
                                  .arg(hotspotId, jsQuoted(name));
        }
        if (variable) {
            if (owner)
                owner->registerVariableEvent(variable);
            const QString before = text->evaluated;
            text->replaceVariablePlaceholder(variable, replacement, owner);
            if (text->evaluated == before)
                text->evaluated.remove(start, end - start + 1);
        } else {
            const QString before = text->evaluated;
            text->replacePlaceholder(QLatin1Char('*') + escapedName, QString(), true);
            text->replacePlaceholder(QLatin1Char(';') + escapedName, QString(), true);
            if (text->evaluated == before)
                text->evaluated.remove(start, end - start + 1);
        }
    }
}
