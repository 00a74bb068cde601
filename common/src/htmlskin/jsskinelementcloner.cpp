#include "jsskinelementcloner.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skin.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementcloner.h"
#include "zqstringtools.h"

JsSkinElementCloner::~JsSkinElementCloner() = default;

// A project text as a double-quoted script literal.
static QString quoted(const QString& text)
{
    return QLatin1Char('"') + encodeJson(text) + QLatin1Char('"');
}

SkinElementCloner* JsSkinElementCloner::cloner() const
{
    return dynamic_cast<SkinElementCloner*>(element.data());
}

bool JsSkinElementCloner::paged() const
{
    const auto direction = cloner()->clonerDirection;
    return direction == ElementDirectionSinglerow || direction == ElementDirectionSinglecolumn;
}

bool JsSkinElementCloner::countsColumns() const
{
    const auto direction = cloner()->clonerDirection;
    return direction == ElementDirectionVertical || direction == ElementDirectionSinglerow;
}

QMap<QString, QString> JsSkinElementCloner::getCssProperties()
{
    QMap<QString, QString> properties = JsSkinElementResizable::getCssProperties();
    // The div is one cell; the instances lie outside it.
    properties.insert(QStringLiteral("overflow"), QStringLiteral("visible"));
    return properties;
}

QStringList JsSkinElementCloner::getInitCreateCode()
{
    SkinElementCloner* c = cloner();
    if (!c || !scope || !scope->getSkin())
        return {};
    QStringList lines = JsSkinElement::getInitCreateCode();
    if (!c->permeable)
        lines << QStringLiteral("el.zqPermeable=false;");
    lines << QStringLiteral("el.zqNumRepeat = %1;").arg(paged() ? QStringLiteral("100") : jsNumber(c->clonerRepeat));
    lines << QStringLiteral("el.zqNumRows = 0;") << QStringLiteral("el.zqNumCols = 0;") << QStringLiteral("el.zqCloneOffset = 0;")
          << QStringLiteral("el.zqCloneOffsetChanged = false;") << QStringLiteral("el.zqWidth = %1;").arg(jsNumber(c->w()))
          << QStringLiteral("el.zqHeight = %1;").arg(jsNumber(c->h())) << QStringLiteral("el.zqSizeChanged = false;")
          << QStringLiteral("el.zqUpdating = false;") << QStringLiteral("el.zqFilter = [];")
          << QStringLiteral("el.zqFilterHsSkinId = '';") << QStringLiteral("el.zqInstances = [];")
          << QStringLiteral("el.zqNumFilterPassed = 0;");
    if (paged()) {
        const QString page = c->clonerDirection == ElementDirectionSinglerow ? QStringLiteral("zqNumCols")
                                                                             : QStringLiteral("zqNumRows");
        lines << withObject({QStringLiteral("el.zqGoUp = function() {"),
                             QStringLiteral("\tif (%1.zqCloneOffset + %1.%2 < %1.zqNumFilterPassed) {"),
                             QStringLiteral("\t\t%1.zqCloneOffset += %1.%2;"),
                             QStringLiteral("\t\t%1.zqCloneOffsetChanged = true;"), QStringLiteral("\t\t%1.zqUpdate();"),
                             QStringLiteral("\t}"), QStringLiteral("}"), QStringLiteral("el.zqGoDown = function() {"),
                             QStringLiteral("\tif (%1.zqCloneOffset > 0) {"), QStringLiteral("\t\t%1.zqCloneOffset -= %1.%2;"),
                             QStringLiteral("\t\t%1.zqCloneOffset = Math.max(%1.zqCloneOffset, 0);"),
                             QStringLiteral("\t\t%1.zqCloneOffsetChanged = true;"), QStringLiteral("\t\t%1.zqUpdate();"),
                             QStringLiteral("\t}"), QStringLiteral("}")},
                            elementObject())
                     .replaceInStrings(QStringLiteral("%2"), page);
    }
    if (c->clonerAutoSize)
        lines << autoPositionFunction();
    lines << filterFunctions();
    lines << QStringLiteral("el.zqUpdate = function(filter) {") << srcIntend(updateFunction(), 1) << QStringLiteral("}");
    lines << QStringLiteral("el.zqFilter = [];");
    for (int i = 0; i < c->filterTags.size(); ++i)
        lines << QStringLiteral("el.zqFilter[%1] = %2;").arg(i).arg(quoted(c->filterTags.at(i)));
    switch (c->clonerSource) {
    case ElementClonerSourceTable:
        lines << QStringLiteral("el.zqTagTable = [");
        for (const QString& row : std::as_const(c->tableContent))
            lines << QStringLiteral("\t{tag:%1,title:%2,description:%3},")
                         .arg(quoted(SkinElementCloner::getTagFromTableRow(row)),
                              quoted(SkinElementCloner::getTitleFromTableRow(row)),
                              quoted(SkinElementCloner::getDescriptionFromTableRow(row)));
        lines << QStringLiteral("\t];");
        if (c->clonerInvertOrder)
            lines << QStringLiteral("\tel.zqTagTable = el.zqTagTable.reverse();");
        break;
    case ElementClonerSourceTranslations: lines << QStringLiteral("el.zqTranslations = [];"); break;
    case ElementClonerSourceHotspots:
        lines << QStringLiteral("el.zqFilterHsSkinId = %1;").arg(quoted(c->clonerFilterHsSkinId));
        break;
    case ElementClonerSourceFloorPlans: lines << QStringLiteral("el.zqFloorplans = [];"); break;
    case ElementClonerSourceStates: lines << QStringLiteral("el.zqStates = 0;"); break;
    default: break;
    }
    return lines;
}

QStringList JsSkinElementCloner::filterFunctions()
{
    const auto source = cloner()->clonerSource;
    if (source == ElementClonerSourceHotspots)
        return {QStringLiteral("el.getFilteredHotspots = function(pointHotspots, filter) {"),
                QStringLiteral("\tif (filter == '') return pointHotspots;"),
                QStringLiteral("\tvar entries = Array.isArray(filter) ? filter : String(filter).split(',');"),
                QStringLiteral("\tvar result = [];"), QStringLiteral("\tfor (var i = 0; i < pointHotspots.length; i++) {"),
                QStringLiteral("\t\tvar hotspot = player.getHotspot(pointHotspots[i]);"),
                QStringLiteral("\t\tfor (var j = 0; j < entries.length; j++) {"),
                QStringLiteral("\t\t\tif (String(entries[j]).trim() == hotspot['skinid']) result.push(pointHotspots[i]);"),
                QStringLiteral("\t\t}"), QStringLiteral("\t}"), QStringLiteral("\treturn result;"), QStringLiteral("}")};
    if (source == ElementClonerSourceNodes || source == ElementClonerSourceTable)
        return {QStringLiteral("el.getFilteredNodes = function(tourNodes, filter) {"),
                QStringLiteral("\tvar filteredNodes = [];"), QStringLiteral("\tfor (var i = 0; i < tourNodes.length; i++) {"),
                QStringLiteral("\t\tvar nodeData = player.getNodeUserdata(tourNodes[i]);"),
                QStringLiteral("\t\tvar passed = true;"), QStringLiteral("\t\tif (filter.length > 0) {"),
                QStringLiteral("\t\t\tif (!nodeData['tags']) passed = false;"),
                QStringLiteral("\t\t\tfor (var j = 0; passed && j < filter.length; j++) {"),
                QStringLiteral("\t\t\t\tif (nodeData['tags'].indexOf(filter[j].trim()) == -1) passed = false;"),
                QStringLiteral("\t\t\t}"), QStringLiteral("\t\t}"), QStringLiteral("\t\tif (passed) filteredNodes.push(tourNodes[i]);"),
                QStringLiteral("\t}"), QStringLiteral("\treturn filteredNodes;"), QStringLiteral("}")};
    return {};
}

// parentWidth or parentHeight: the room the cloner's parent gives it, which inside a
// scroll area is what the area leaves beside its bars.
QStringList JsSkinElementCloner::parentRoomCode(bool horizontal)
{
    const QString name = horizontal ? QStringLiteral("parentWidth") : QStringLiteral("parentHeight");
    const QString client = horizontal ? QStringLiteral("clientWidth") : QStringLiteral("clientHeight");
    const QString available = horizontal ? QStringLiteral("zqAvailableWidth") : QStringLiteral("zqAvailableHeight");
    QStringList lines{
        QStringLiteral("var %2 = 0;"),
        QStringLiteral("var clonerParent = %1.parentNode;"),
        QStringLiteral("if (clonerParent && clonerParent.classList.contains('zqskin_subelement') && clonerParent.parentNode) {"),
        QStringLiteral("\tvar clonerArea = clonerParent.parentNode;"),
        QStringLiteral("\t%2 = clonerArea.classList.contains('zqskin_scrollarea') ? clonerArea.%4 : clonerArea.%3;"),
        QStringLiteral("} else if (clonerParent) {"), QStringLiteral("\t%2 = clonerParent.%3;"), QStringLiteral("}"),
        // A scroll area without bars never sets its room; it counts as none.
        QStringLiteral("if (!%2 && clonerParent && clonerParent.parentNode) %2 = clonerParent.parentNode.%3;")};
    for (QString& line : lines)
        line.replace(QLatin1String("%1"), elementObject())
            .replace(QLatin1String("%2"), name)
            .replace(QLatin1String("%3"), client)
            .replace(QLatin1String("%4"), available);
    return lines;
}

QStringList JsSkinElementCloner::gridCountCode()
{
    SkinElementCloner* c = cloner();
    const bool columns = countsColumns();
    const QString count = columns ? QStringLiteral("curNumCols") : QStringLiteral("curNumRows");
    QStringList lines{QStringLiteral("var %1 = 0;").arg(count)};
    const auto unit = c->clonerRepeatUnit;
    const QString object = elementObject();
    if (paged() || unit == ElementUnitPercent) {
        lines << parentRoomCode(columns);
        if (columns)
            lines << QStringLiteral("curNumCols = Math.floor(((parentWidth - %1.offsetLeft) * %1.zqNumRepeat / 100.0) / %1.offsetWidth);")
                         .replace(QLatin1String("%1"), object);
        else
            lines << QStringLiteral("curNumRows = Math.floor(((parentHeight - %1.offsetTop) * %1.zqNumRepeat / 100.0) / %1.offsetHeight);")
                         .replace(QLatin1String("%1"), object);
    } else if (unit == ElementUnitPixels) {
        lines << QStringLiteral("%1 = %2.zqNumRepeat / %2.%3;")
                     .arg(count, object, columns ? QStringLiteral("offsetWidth") : QStringLiteral("offsetHeight"));
    } else if ((columns && unit == ElementUnitColumns) || (!columns && unit == ElementUnitRows)) {
        lines << QStringLiteral("%1 = %2.zqNumRepeat;").arg(count, object);
    }
    lines << QStringLiteral("if (%1 < 1) %1 = 1;").arg(count);
    return lines;
}

QStringList JsSkinElementCloner::inheritedFilterCode()
{
    SkinElementCloner* c = cloner();
    const QSharedPointer<Skin> skin = scope ? scope->getSkin() : QSharedPointer<Skin>();
    QStringList lines;
    if (!skin)
        return lines;
    QString prefix;
    const SkinElementCloner* inheriting = c;
    for (QSharedPointer<SkinElement> e = skin->getSkinElementSPtr(c); e && (e = e->parent());) {
        const auto outer = e.dynamicCast<SkinElementCloner>();
        if (!outer)
            continue;
        prefix += QStringLiteral("parentScope.");
        if (inheriting->clonerInheritTags)
            lines << QStringLiteral("if (%1zqTag) filter.push(%1zqTag);").arg(prefix)
                  << QStringLiteral("filter=filter.concat(%1_%2.zqFilter);").arg(prefix, outer->uid);
        inheriting = outer.data();
    }
    lines << QStringLiteral("if (me.zqTag) filter.push(me.zqTag);");
    return lines;
}

void JsSkinElementCloner::getCenterOffsetCode(QStringList& lines, const QString& countExpression)
{
    SkinElementCloner* c = cloner();
    if (!paged() || !c->clonerCenter)
        return;
    lines << QStringLiteral("numNodes = %1;").arg(countExpression);
    QStringList centre;
    if (c->clonerDirection == ElementDirectionSinglerow)
        centre << QStringLiteral("if ((parentWidth - %1.offsetLeft) > (%1.offsetWidth * numNodes)) {")
               << QStringLiteral("\tcenterOffsetHor = ((parentWidth - %1.offsetLeft) - (%1.offsetWidth * numNodes)) / 2;")
               << QStringLiteral("}");
    else
        centre << QStringLiteral("if ((parentHeight - %1.offsetTop) > (%1.offsetHeight * numNodes)) {")
               << QStringLiteral("\tcenterOffsetVert = ((parentHeight - %1.offsetTop) - (%1.offsetHeight * numNodes)) / 2;")
               << QStringLiteral("}");
    lines << withObject(centre, elementObject());
}

QStringList JsSkinElementCloner::loopHead()
{
    SkinElementCloner* c = cloner();
    const QString object = elementObject();
    QStringList lines;
    switch (c->clonerSource) {
    case ElementClonerSourceTable:
        lines << QStringLiteral("%1.zqNumFilterPassed = 0;") << QStringLiteral("var firstNode;")
              << QStringLiteral("for (var i = 0; i < el.zqTagTable.length; i++) {") << QStringLiteral("\tvar cItem = el.zqTagTable[i];")
              << QStringLiteral("\tfirstNode = '';") << QStringLiteral("\tcItem.nodecount = 0;")
              << QStringLiteral("\tfor (var j = 0; j < tourNodes.length; j++) {")
              << QStringLiteral("\t\tvar tags = player.getNodeUserdata(tourNodes[j])['tags'];")
              << QStringLiteral("\t\tif (cItem.tag != '' && !(tags && tags.indexOf(cItem.tag) != -1)) continue;")
              << QStringLiteral("\t\tvar passed = true;")
              << QStringLiteral("\t\tif (tags && filter.length > 0) {")
              << QStringLiteral("\t\t\tfor (var k = 0; k < filter.length; k++) {")
              << QStringLiteral("\t\t\t\tif (tags.indexOf(filter[k].trim()) == -1) passed = false;") << QStringLiteral("\t\t\t}")
              << QStringLiteral("\t\t}") << QStringLiteral("\t\tif (!passed) continue;") << QStringLiteral("\t\tcItem.nodecount++;")
              << QStringLiteral("\t\tif (firstNode == '') firstNode = tourNodes[j];") << QStringLiteral("\t}")
              << QStringLiteral("\tcItem.firstnode=firstNode;");
        if (c->clonerSkipEmpty)
            lines << QStringLiteral("\tif (cItem.nodecount == 0) continue;");
        lines << QStringLiteral("\t%1.zqNumFilterPassed++;")
              << QStringLiteral("\tvar nodeId = {tag: cItem.tag, title: cItem.title, description: cItem.description, "
                                "nodecount: cItem.nodecount, firstnode: cItem.firstnode};");
        break;
    case ElementClonerSourceTranslations:
        getCenterOffsetCode(lines, QStringLiteral("el.zqTranslations.length"));
        lines << QStringLiteral("%1.zqNumFilterPassed = el.zqTranslations.length;")
              << QStringLiteral("for (var i = 0; i < el.zqTranslations.length; i++) {")
              << QStringLiteral("\tvar cItem = el.zqTranslations[i];")
              << QStringLiteral("\tvar nodeId = {tag: cItem.langCode, title: cItem.langName};");
        break;
    case ElementClonerSourceHotspots:
        lines << QStringLiteral("pointHotspots = %1.getFilteredHotspots(pointHotspots, filter);");
        getCenterOffsetCode(lines, QStringLiteral("pointHotspots.length"));
        lines << QStringLiteral("%1.zqNumFilterPassed = pointHotspots.length;")
              << QStringLiteral("for (var i = 0; i < pointHotspots.length; i++) {")
              << QStringLiteral("\tvar nodeId = pointHotspots[i];");
        break;
    case ElementClonerSourceFloorPlans:
        getCenterOffsetCode(lines, QStringLiteral("el.zqFloorplans.length"));
        lines << QStringLiteral("%1.zqNumFilterPassed = el.zqFloorplans.length;")
              << QStringLiteral("for (var i = 0; i < el.zqFloorplans.length; i++) {")
              << QStringLiteral("\tvar cItem = player.getMapDetails(el.zqFloorplans[i]);")
              << QStringLiteral("\tvar nodeId = {tag: el.zqFloorplans[i], title: cItem.title};");
        break;
    case ElementClonerSourceStates:
        getCenterOffsetCode(lines, QStringLiteral("el.zqStates"));
        lines << QStringLiteral("%1.zqNumFilterPassed = el.zqStates;")
              << (c->clonerInvertOrder ? QStringLiteral("for (var i = el.zqStates -1; i >= 0; i--) {")
                                       : QStringLiteral("for (var i = 0; i < el.zqStates; i++) {"))
              << QStringLiteral("\tvar nodeId = {tag: i, title: player.getStateTitle(i)};");
        break;
    default:
        lines << QStringLiteral("tourNodes = %1.getFilteredNodes(tourNodes, filter);");
        getCenterOffsetCode(lines, QStringLiteral("tourNodes.length"));
        lines << QStringLiteral("%1.zqNumFilterPassed = tourNodes.length;")
              << QStringLiteral("for (var i = 0; i < tourNodes.length; i++) {") << QStringLiteral("\tvar nodeId = tourNodes[i];")
              << QStringLiteral("\tvar nodeData = player.getNodeUserdata(nodeId);");
        break;
    }
    return withObject(lines, object);
}

QStringList JsSkinElementCloner::loopBody()
{
    SkinElementCloner* c = cloner();
    const auto direction = c->clonerDirection;
    const QString rowSign = direction == ElementDirectionVertical && c->clonerInvert ? QStringLiteral("-") : QString();
    const QString columnSign = direction == ElementDirectionHorizontal && c->clonerInvert ? QStringLiteral("-") : QString();
    QStringList lines{QStringLiteral("if (!keepCloning || i < %1.zqCloneOffset) continue;"), QStringLiteral("var parameter={};"),
                      QStringLiteral("parameter.top = centerOffsetVert + (") + rowSign + QStringLiteral("row * %1.zqHeight) + 'px';"),
                      QStringLiteral("parameter.left = centerOffsetHor + (") + columnSign
                          + QStringLiteral("column * %1.zqWidth) + 'px';"),
                      c->wUnit == ElementUnitPercent ? QStringLiteral("parameter.width = '100%';")
                                                     : QStringLiteral("parameter.width = %1.zqWidth + 'px';"),
                      c->hUnit == ElementUnitPercent ? QStringLiteral("parameter.height = '100%';")
                                                     : QStringLiteral("parameter.height = %1.zqHeight + 'px';"),
                      QStringLiteral("parameter.index = currentIndex;")};
    if (c->clonerSource == ElementClonerSourceNodes)
        lines << QStringLiteral("parameter.title=nodeData['title'];");
    lines << QStringLiteral("var inst = new SkinCloner_%1_Class(nodeId, me, el, parameter);").arg(c->uid)
          << QStringLiteral("currentIndex++;");
    if (c->clonerAutoSize)
        lines << (direction == ElementDirectionHorizontal || direction == ElementDirectionSinglerow
                      ? QStringLiteral("inst.__div.style['width'] = '0px';")
                      : QStringLiteral("inst.__div.style['height'] = '0px';"));
    lines << QStringLiteral("el.zqInstances.push(inst);") << QStringLiteral("el.appendChild(inst.__div);")
          << QStringLiteral("inst.__div.zqObj=inst;") << QStringLiteral("skin.updateSize(inst.__div);");
    if (countsColumns()) {
        lines << QStringLiteral("column++;") << QStringLiteral("if (column >= %1.zqNumCols) {");
        if (direction == ElementDirectionSinglerow)
            lines << QStringLiteral("\tkeepCloning = false;");
        else
            lines << QStringLiteral("\tcolumn = 0;") << QStringLiteral("\trow++;") << QStringLiteral("\t%1.zqNumRows++;");
    } else {
        lines << QStringLiteral("row++;") << QStringLiteral("if (row >= %1.zqNumRows) {");
        if (direction == ElementDirectionSinglecolumn)
            lines << QStringLiteral("\tkeepCloning = false;");
        else
            lines << QStringLiteral("\trow = 0;") << QStringLiteral("\tcolumn++;") << QStringLiteral("\t%1.zqNumCols++;");
    }
    lines << QStringLiteral("}");
    return withObject(lines, elementObject());
}

QStringList JsSkinElementCloner::updateFunction()
{
    SkinElementCloner* c = cloner();
    const auto source = c->clonerSource;
    const bool nodeLike = source == ElementClonerSourceNodes || source == ElementClonerSourceTable;
    const bool columns = countsColumns();
    QStringList lines{QStringLiteral("if(%1.zqUpdating == true) return;"), QStringLiteral("%1.zqUpdating = true;"),
                      QStringLiteral("var el = %1;")};
    lines << gridCountCode();
    if (nodeLike) {
        lines << QStringLiteral("if (typeof filter=='object') {") << QStringLiteral("\tel.zqFilter = filter;")
              << QStringLiteral("} else {") << QStringLiteral("\tfilter = el.zqFilter;") << QStringLiteral("};");
        if (c->clonerInheritTags) {
            // Inherited tags go into a copy: pushed into the stored filter they would pile
            // up with every update, and the unchanged test would never hold.
            lines << QStringLiteral("filter = filter.slice();") << inheritedFilterCode();
        }
        lines << QStringLiteral("filter=filter.sort();");
    } else if (source == ElementClonerSourceHotspots) {
        lines << QStringLiteral("if (typeof filter=='object') {") << QStringLiteral("\tel.zqFilterHsSkinId = filter.join();")
              << QStringLiteral("} else {") << QStringLiteral("\tfilter = el.zqFilterHsSkinId;") << QStringLiteral("};");
    }
    QString same = nodeLike ? QStringLiteral("(el.zqInstances.length > 0) && (filter.length === el.zqCurrentFilter.length) && "
                                             "(filter.every(function(value, index) { return value === el.zqCurrentFilter[index] }) )")
                            : QStringLiteral("false");
    if (paged())
        same += c->clonerCenter ? QStringLiteral(" && false") : QStringLiteral(" && (!%1.zqCloneOffsetChanged)");
    const QString counted = columns ? QStringLiteral("zqNumCols") : QStringLiteral("zqNumRows");
    const QString count = columns ? QStringLiteral("curNumCols") : QStringLiteral("curNumRows");
    lines << QStringLiteral("if ((%1.") + counted + QStringLiteral(" == ") + count + QStringLiteral(") && (!%1.zqSizeChanged) && ")
                 + same + QStringLiteral(") {")
          << QStringLiteral("\t%1.zqUpdating = false;") << QStringLiteral("\treturn;") << QStringLiteral("} else {")
          << QStringLiteral("\t%1.zqSizeChanged = false;")
          << (columns ? QStringLiteral("\t%1.zqNumRows = 1;") : QStringLiteral("\t%1.zqNumCols = 1;"))
          << QStringLiteral("\t%1.") + counted + QStringLiteral(" = ") + count + QLatin1Char(';')
          << QStringLiteral("\tvar centerOffsetHor = 0;") << QStringLiteral("\tvar centerOffsetVert = 0;");
    if (paged() && c->clonerCenter) {
        if (c->clonerDirection == ElementDirectionSinglerow)
            lines << QStringLiteral("\tcenterOffsetHor = ((parentWidth - %1.offsetLeft) % %1.offsetWidth) / 2;");
        else
            lines << QStringLiteral("\tcenterOffsetVert = ((parentHeight - %1.offsetTop) % %1.offsetHeight) / 2;");
        lines << QStringLiteral("\tvar numNodes = 0;");
    }
    lines << QStringLiteral("\t%1.zqCloneOffsetChanged = false;") << QStringLiteral("}");
    lines << QStringLiteral("el.zqCurrentFilter = filter;") << QStringLiteral("el.zqInstances = [];")
          << QStringLiteral("while (el.firstChild) {") << QStringLiteral("\tel.removeChild(el.firstChild);") << QStringLiteral("}");
    if (nodeLike) {
        lines << QStringLiteral("var tourNodes = player.getNodeIds();") << QStringLiteral("if (tourNodes.length == 0) {")
              << QStringLiteral("\t%1.zqUpdating = false;") << QStringLiteral("\treturn;") << QStringLiteral("}");
        if (c->clonerInvertOrder)
            lines << QStringLiteral("tourNodes = tourNodes.reverse();");
    } else if (source == ElementClonerSourceHotspots) {
        lines << QStringLiteral("var pointHotspots = player.getPointHotspotIds();");
        if (c->clonerInvertOrder)
            lines << QStringLiteral("pointHotspots = pointHotspots.reverse();");
    }
    lines << QStringLiteral("var row = 0;") << QStringLiteral("var column = 0;") << QStringLiteral("var currentIndex = 0;")
          << QStringLiteral("var keepCloning = true;");
    lines << loopHead() << srcIntend(loopBody(), 1) << QStringLiteral("}");
    if (paged()) {
        lines << QStringLiteral("player.setVariableValue('%2_hasDown', %1.zqCloneOffset > 0);").replace(QLatin1String("%2"), c->uid)
              << QStringLiteral("player.setVariableValue('%2_hasUp', %1.zqCloneOffset + %1.%3 < %1.zqNumFilterPassed);")
                     .replace(QLatin1String("%2"), c->uid)
                     .replace(QLatin1String("%3"), c->clonerDirection == ElementDirectionSinglerow ? QStringLiteral("zqNumCols")
                                                                                                   : QStringLiteral("zqNumRows"));
    }
    lines << QStringLiteral("%1.zqNodeCount = %1.zqNumFilterPassed;");
    if (c->clonerAutoSize)
        lines << QStringLiteral("%1.zqAutoPosition(true);");
    lines << QStringLiteral("%1.zqUpdating = false;") << QStringLiteral("player.triggerEvent('clonerchanged');")
          << QStringLiteral("var contentParent = %1.parentNode;")
          << QStringLiteral("if (contentParent && contentParent.classList.contains('zqskin_subelement') && contentParent.parentNode && "
                            "contentParent.parentNode.classList.contains('zqskin_scrollarea')) {")
          << QStringLiteral("\tcontentParent.parentNode.zqUpdatePosition();") << QStringLiteral("}");
    return withObject(lines, elementObject());
}

QStringList JsSkinElementCloner::autoPositionFunction()
{
    SkinElementCloner* c = cloner();
    const auto direction = c->clonerDirection;
    const bool byColumn = direction == ElementDirectionHorizontal || direction == ElementDirectionSinglerow;
    const QString time = jsNumber(c->clonerTransitionTime);
    // Column form; the row form swaps the axis names.
    QString pos = QStringLiteral("currXPos"), outer = QStringLiteral("zqNumCols"), inner = QStringLiteral("zqNumRows"),
            maxName = QStringLiteral("colMaxWidth"), side = QStringLiteral("left"), size = QStringLiteral("width"),
            client = QStringLiteral("clientWidth"), scroll = QStringLiteral("scrollWidth");
    if (!byColumn) {
        pos = QStringLiteral("currYPos");
        std::swap(outer, inner);
        maxName = QStringLiteral("rowMaxHeight");
        side = QStringLiteral("top");
        size = QStringLiteral("height");
        client = QStringLiteral("clientHeight");
        scroll = QStringLiteral("scrollHeight");
    }
    QStringList body{QStringLiteral("var %1 = 0;").arg(pos), QStringLiteral("var numElements = me._%1.zqInstances.length;").arg(c->uid),
                     QStringLiteral("var currElement = 0;"),
                     QStringLiteral("for (var i = 0; i < me._%1.%2; i++) {").arg(c->uid, outer),
                     QStringLiteral("\tvar %1 = 0;").arg(maxName),
                     QStringLiteral("\tfor (var j = 0; j < me._%1.%2; j++) {").arg(c->uid, inner),
                     QStringLiteral("\t\tif (currElement < numElements) {"),
                     QStringLiteral("\t\t\tvar child = me._%1.childNodes[currElement];").arg(c->uid)};
    if (c->clonerTransition)
        body << QStringLiteral("\t\t\tif (!init) {")
             << QStringLiteral("\t\t\t\tif (child.%1 < child.%2 && currElement < numElements - 1) {").arg(client, scroll)
             << QStringLiteral("\t\t\t\t\tchild.style.transition = '%1 ' + %2 + 's, %3 ' + %2 + 's';").arg(side, time, size)
             << QStringLiteral("\t\t\t\t} else {")
             << QStringLiteral("\t\t\t\t\tchild.style.transition = '%1 ' + %2 + 's';").arg(side, time)
             << QStringLiteral("\t\t\t\t}") << QStringLiteral("\t\t\t}") << QStringLiteral("\t\t\tchild.style.overflow = 'hidden';");
    body << QStringLiteral("\t\t\tchild.style['%1'] = %2 + 'px';").arg(side, pos)
         << QStringLiteral("\t\t\tchild.style['%1'] = '0px';").arg(size)
         << QStringLiteral("\t\t\tif (child.%1 > %2) %2 = child.%1;").arg(scroll, maxName)
         << QStringLiteral("\t\t\tchild.style['%1'] = %2 + 'px';").arg(size, maxName) << QStringLiteral("\t\t}")
         << QStringLiteral("\t\tcurrElement++;") << QStringLiteral("\t}") << QStringLiteral("\t%1 += %2;").arg(pos, maxName)
         << QStringLiteral("}");
    if (c->clonerTransition)
        body << QStringLiteral("setTimeout(function() {") << QStringLiteral("\tvar p = me._%1.parentNode;").arg(c->uid)
             << QStringLiteral("\twhile (p != null && p !== me.divSkin) {")
             << QStringLiteral("\t\tif (p.zqType == 'scrollarea' && p.zqUpdatePosition) p.zqUpdatePosition();")
             << QStringLiteral("\t\tp = p.parentNode;") << QStringLiteral("\t}")
             << QStringLiteral("}, %1);").arg(jsNumber(c->clonerTransitionTime * 1000));
    return QStringList{QStringLiteral("el.zqAutoPosition = function(init) {")} + srcIntend(body, 1) + QStringList{QStringLiteral("}")};
}

bool JsSkinElementCloner::getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                                 QStringList& preamble, QStringList& body)
{
    Q_UNUSED(preamble);
    const QString value = action->evaluatedValue.isEmpty() ? QStringLiteral("\"\"") : action->evaluatedValue;
    body << QStringLiteral("%1.zqText=%2;").arg(target, value);
    if (value != QLatin1String("\"\""))
        body << QStringLiteral("if (%1.zqText=='') {").arg(target) << QStringLiteral("\t%1.zqUpdate([]);").arg(target)
             << QStringLiteral("} else {") << QStringLiteral("\t%1.zqUpdate(%1.zqText.split(','));").arg(target)
             << QStringLiteral("}");
    else
        body << QStringLiteral("%1.zqUpdate([]);").arg(target);
    body << QStringLiteral("skin.updateSize(skin.divSkin);");
    return true;
}

QStringList JsSkinElementCloner::getViewerInitCode()
{
    return {elementObject() + QStringLiteral(".zqUpdate();")};
}

void JsSkinElementCloner::getEvents()
{
    JsSkinElementResizable::getEvents();
    SkinElementCloner* c = cloner();
    if (!c)
        return;
    QStringList size;
    if (c->wUnit == ElementUnitPercent && !c->useWidthCSS)
        size << QStringLiteral("var pw = this.parentNode.clientWidth;")
             << QStringLiteral("var newWidth = (pw*%1)/100.0;").arg(jsNumber(c->width))
             << QStringLiteral("if (newWidth != this.zqWidth) {") << QStringLiteral("\tthis.zqWidth = newWidth;")
             << QStringLiteral("\tthis.zqSizeChanged = true;") << QStringLiteral("}");
    if (c->hUnit == ElementUnitPercent && !c->useHeightCSS)
        size << QStringLiteral("var ph = this.parentNode.clientHeight;")
             << QStringLiteral("var newHeight = (ph*%1)/100.0;").arg(jsNumber(c->height))
             << QStringLiteral("if (newHeight != this.zqHeight) {") << QStringLiteral("\tthis.zqHeight = newHeight;")
             << QStringLiteral("\tthis.zqSizeChanged = true;") << QStringLiteral("}");
    size << elementObject() + QStringLiteral(".zqUpdate();");
    onUpdateSize(size);
    if (c->clonerScrollToView)
        append(JavaScriptSkin::onConditionNodeChangeEv,
               {QStringLiteral("var cnode=player.getCurrentNode();"), QStringLiteral("for (var i = 0; i < this.childNodes.length; i++) {"),
                QStringLiteral("\tvar child = this.childNodes[i];"),
                QStringLiteral("\tif (child.zqObj && child.zqObj.zqNodeId == cnode) {"),
                QStringLiteral("\t\tvar childOffX = child.offsetLeft;"), QStringLiteral("\t\tvar childOffY = child.offsetTop;"),
                QStringLiteral("\t\tvar p = child.parentNode;"), QStringLiteral("\t\twhile (p != null && p !== skin.divSkin) {"),
                QStringLiteral("\t\t\tif (p.zqType == 'scrollarea') {"),
                QStringLiteral("\t\t\t\tp.zqScrollIntoView(childOffX, childOffY, child.clientWidth, child.clientHeight);"),
                QStringLiteral("\t\t\t}"), QStringLiteral("\t\t\tchildOffX += p.offsetLeft;"),
                QStringLiteral("\t\t\tchildOffY += p.offsetTop;"), QStringLiteral("\t\t\tp = p.parentNode;"), QStringLiteral("\t\t}"),
                QStringLiteral("\t}"), QStringLiteral("}")});
    QStringList loaded;
    const QString object = elementObject();
    switch (c->clonerSource) {
    case ElementClonerSourceTranslations:
        loaded << QStringLiteral("%1.zqTranslations = player.getProjectTranslations();").arg(object);
        if (c->clonerInvertOrder)
            loaded << QStringLiteral("%1.zqTranslations = %1.zqTranslations.reverse();").arg(object);
        break;
    case ElementClonerSourceFloorPlans:
        loaded << QStringLiteral("%1.zqFloorplans = player.getFloorplanIDs();").arg(object);
        if (c->clonerInvertOrder)
            loaded << QStringLiteral("%1.zqFloorplans = %1.zqFloorplans.reverse();").arg(object);
        break;
    case ElementClonerSourceStates: loaded << QStringLiteral("%1.zqStates = player.getStatesCount();").arg(object); break;
    default: break;
    }
    if (!loaded.isEmpty())
        append(JavaScriptSkin::onLoadedEv, loaded << object + QStringLiteral(".zqUpdate();"));
}
