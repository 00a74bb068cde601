#include "jsskinelementresizable.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skinelementscrollarea.h"
#include "zqstringtools.h"

#include <utility>

namespace {

// The vertical bar's code is the horizontal bar's with its axis words exchanged;
// longer words come first so that no shorter one cuts into them.
const std::pair<const char*, const char*> kVerticalWords[] = {
    {"elHorScrollFg", "elVertScrollFg"},
    {"elHorScrollBg", "elVertScrollBg"},
    {"__horScrollFg", "__vertScrollFg"},
    {"__horScrollBg", "__vertScrollBg"},
    {"horTouchEnd", "vertTouchend"},
    {".hor", ".vert"},
    {"zqHorScrollVisible", "zqVertScrollVisible"},
    {"zqHPercentVisible", "zqVPercentVisible"},
    {"zqDragLastX", "zqDragLastY"},
    {"zqDragInertiaX", "zqDragInertiaY"},
    {"zqScrollPosX", "zqScrollPosY"},
    {"zqScrollWidth", "zqScrollHeight"},
    {"zqScrollByX", "zqScrollByY"},
    {"zqContentWidth", "zqContentHeight"},
    {"zqContentLeftOffset", "zqContentTopOffset"},
    {"scrollCurrX", "scrollCurrY"},
    {"diffX", "diffY"},
    {"clientX", "clientY"},
    {"offsetX", "offsetY"},
    {"deltaX", "deltaY"},
    {"rect.left", "rect.top"},
    {"offsetLeft", "offsetTop"},
    {"offsetWidth", "offsetHeight"},
    {"style.left", "style.top"},
};

QStringList vertical(QStringList lines)
{
    for (QString& line : lines)
        for (const auto& [from, to] : kVerticalWords)
            line.replace(QLatin1String(from), QLatin1String(to));
    return lines;
}

// Lines without a placeholder stay as they are (arg() would warn for each).
QString lineWithUid(const QString& line, const QString& uid)
{
    return line.contains(QLatin1String("%1")) ? line.arg(uid) : line;
}

QStringList withUid(QStringList lines, const QString& uid)
{
    for (QString& line : lines)
        line = lineWithUid(line, uid);
    return lines;
}

// The step and smooth scroll functions of the horizontal axis; the handle is
// clamped to its track, and the content follows the handle.
QStringList horizontalScrollFunctions()
{
    const QString guard =
        QStringLiteral("\tif(!me._%1.zqHorScrollVisible || diffX == 0 || me._%1.zqHPercentVisible >= 1.0) return;");
    const QStringList place{
        QStringLiteral("\tme._%1__horScrollFg.style.left = me._%1.zqScrollPosX + 'px';"),
        QStringLiteral("\tlet percentScrolled = me._%1.zqScrollPosX / (me._%1__horScrollBg.offsetWidth - me._%1__horScrollFg.offsetWidth);"),
        QStringLiteral("\tme._%1__content.style.left = -(Math.round((me._%1.zqContentWidth * (1.0 - me._%1.zqHPercentVisible)) * percentScrolled)) + me._%1.zqContentLeftOffset + 'px';"),
        QStringLiteral("\tme._%1.zqScrollPosXPercent = (me._%1__horScrollFg.offsetLeft / me._%1__horScrollBg.offsetWidth);"),
    };
    const QString room = QStringLiteral("me._%1__horScrollBg.offsetWidth - me._%1__horScrollFg.offsetWidth");
    QStringList lines{QStringLiteral("me._%1.zqScrollByX = function(diffX) {"), guard,
                      QStringLiteral("\tme._%1.zqScrollPosX = (me._%1__horScrollFg.offsetLeft + diffX);"),
                      QStringLiteral("\tme._%1.zqScrollPosX = Math.max(me._%1.zqScrollPosX, 0);"),
                      QStringLiteral("\tme._%1.zqScrollPosX = Math.min(me._%1.zqScrollPosX, ") + room + QStringLiteral(");")};
    lines << place << QStringLiteral("}");
    lines << QStringLiteral("me._%1.zqScrollByXSmooth = function(diffX) {") << guard
          << QStringLiteral("\tvar scrollPerInterval = diffX / 25;") << QStringLiteral("\tvar scrollCurrX = 0;")
          << QStringLiteral("\tvar id = setInterval(function() {") << QStringLiteral("\t\tscrollCurrX += scrollPerInterval;")
          << QStringLiteral("\t\tme._%1.zqScrollPosX += scrollPerInterval;")
          << QStringLiteral("\t\tif (diffX > 0 && (scrollCurrX >= diffX || me._%1.zqScrollPosX >= ") + room + QStringLiteral(")) {")
          << QStringLiteral("\t\t\tme._%1.zqScrollPosX = Math.min(me._%1.zqScrollPosX, ") + room + QStringLiteral(");")
          << QStringLiteral("\t\t\tclearInterval(id);") << QStringLiteral("\t\t}")
          << QStringLiteral("\t\tif (diffX < 0 && (scrollCurrX <= diffX || me._%1.zqScrollPosX <= 0)) {")
          << QStringLiteral("\t\t\tme._%1.zqScrollPosX = Math.max(me._%1.zqScrollPosX, 0);")
          << QStringLiteral("\t\t\tclearInterval(id);") << QStringLiteral("\t\t}") << place << QStringLiteral("\t}, 10);")
          << QStringLiteral("}");
    return lines;
}

// Fills the uid (%1) and the bar thickness (%2) in without reading them as templates.
QStringList filled(QStringList lines, const QString& uid, const QString& thickness)
{
    for (QString& line : lines)
        line.replace(QLatin1String("%1"), uid).replace(QLatin1String("%2"), thickness);
    return lines;
}

// The vertical form of lines that name the other bar: its flag must not turn with the axis.
QStringList verticalBesideOtherBar(QStringList lines)
{
    for (QString& line : lines)
        line.replace(QLatin1String("zqVertScrollVisible"), QLatin1String("@other"));
    lines = vertical(lines);
    for (QString& line : lines)
        line.replace(QLatin1String("@other"), QLatin1String("zqHorScrollVisible"));
    return lines;
}

const QString kWindowsTouch = QStringLiteral("player.getOS() == 1 && navigator.maxTouchPoints > 0");

} // namespace

QStringList JsSkinElementScrollarea::getInitCreateCode()
{
    QStringList lines = JsSkinElementAbstractRectangle::getInitCreateCode();
    const auto area = element.dynamicCast<SkinElementScrollarea>();
    if (!area)
        return lines;
    const QString uid = element->uid;
    const QString type = elementTypeMap.value(element->elementType());
    lines << QStringLiteral("els=%1__content=document.createElement('div');").arg(elementObject())
          << QStringLiteral("els.className='zqskin zqskin_subelement zqskin_%1';").arg(type)
          << QStringLiteral("el.zqContent=els;") << QStringLiteral("el.appendChild(els);");
    for (const char* member : {"zqHorScrollVisible = false", "zqVertScrollVisible = false", "zqContentLeftOffset = 0",
                               "zqContentTopOffset = 0", "zqContentWidth = 0", "zqContentHeight = 0",
                               "zqDragInertiaX = 0", "zqDragInertiaY = 0", "zqVPercentVisible = 1.0",
                               "zqHPercentVisible = 1.0", "zqInInteraction = false", "zqIsDragging = false"})
        lines << QStringLiteral("el.%1;").arg(QLatin1String(member));
    lines << QStringLiteral("hs ='';") << cssMapLines(getContentCssProperties())
          << QStringLiteral("els.setAttribute('style',hs);");
    const QStringList horizontal = horizontalScrollFunctions();
    lines << withUid(horizontal, uid) << withUid(vertical(horizontal), uid);
    const QString t = QString::number(area->scrollbarsWidth);
    QStringList intoView{QStringLiteral("me._%1.zqScrollIntoView = function(posX, posY, width, height) {")};
    for (const bool v : {false, true}) {
        const QStringList axis{
            QStringLiteral("\tif (me._%1.zqHorScrollVisible) {"),
            QStringLiteral("\t\tif (posX < 0) {"),
            QStringLiteral("\t\t\tvar diffX = Math.floor(posX * me._%1.zqHPercentVisible);"),
            QStringLiteral("\t\t\tme._%1.zqScrollByXSmooth(diffX);"),
            QStringLiteral("\t\t} else if (posX + width > me._%1.clientWidth - (me._%1.zqVertScrollVisible ? %2 : 0)) {"),
            QStringLiteral("\t\t\tvar diffX = Math.ceil(((posX + width) - (me._%1.clientWidth - (me._%1.zqVertScrollVisible ? %2 : 0))) * me._%1.zqHPercentVisible);"),
            QStringLiteral("\t\t\tme._%1.zqScrollByXSmooth(diffX);"),
            QStringLiteral("\t\t}"),
            QStringLiteral("\t}"),
        };
        QStringList a = axis;
        if (v) {
            a = verticalBesideOtherBar(a);
            for (QString& line : a)
                line.replace(QLatin1String("posX"), QLatin1String("posY"))
                    .replace(QLatin1String("width"), QLatin1String("height"))
                    .replace(QLatin1String("clientWidth"), QLatin1String("clientHeight"));
        }
        intoView << a;
    }
    lines << filled(intoView, uid, t) << QStringLiteral("}");
    addContentDragCode(lines);
    if (area->horScrollbar != ElementScrollbarNo)
        addBarCode(lines, false);
    if (area->vertScrollbar != ElementScrollbarNo)
        addBarCode(lines, true);
    if (area->horScrollbar != ElementScrollbarNo || area->vertScrollbar != ElementScrollbarNo) {
        lines << QStringLiteral("elCornerBg = me._%1__cornerBg = document.createElement('div');").arg(uid)
              << QStringLiteral("el.appendChild(elCornerBg);")
              << QStringLiteral("elCornerBg.setAttribute('style', 'position: absolute; right: 0px; bottom: 0px; "
                                "visibility: hidden; width: %1px; height: %1px; background-color: %2;');")
                     .arg(t, cssRgbaColor(area->scrollbarsCorner))
              << QStringLiteral("elCornerBg.className='zqskin zqskin_%1_scrollcorner';").arg(type);
    }
    return lines;
}

void JsSkinElementScrollarea::addBarCode(QStringList& lines, bool vertical)
{
    const auto area = element.dynamicCast<SkinElementScrollarea>();
    const QString uid = element->uid;
    const QString type = elementTypeMap.value(element->elementType());
    const QString t = QString::number(area->scrollbarsWidth);
    const QString w = jsNumber(area->w());
    const QString h = jsNumber(area->h());
    const QString track = cssRgbaColor(area->scrollbarBackground);
    const QString handle = cssRgbaColor(area->scrollbarForeground);
    const QString style = QStringLiteral("setAttribute('style', 'position: absolute; %1; visibility: hidden; width: %2px; "
                                         "height: %3px; background-color: %4; pointer-events: auto;');");
    if (!vertical) {
        lines << QStringLiteral("elHorScrollBg = me._%1__horScrollBg = document.createElement('div');").arg(uid)
              << QStringLiteral("el.appendChild(elHorScrollBg);")
              << QStringLiteral("elHorScrollBg.") + style.arg(QStringLiteral("left: 0px; bottom: 0px"), w, t, track)
              << QStringLiteral("elHorScrollBg.className='zqskin zqskin_%1_hscrollbg';").arg(type)
              << QStringLiteral("elHorScrollFg = me._%1__horScrollFg = document.createElement('div');").arg(uid)
              << QStringLiteral("elHorScrollBg.appendChild(elHorScrollFg);")
              << QStringLiteral("elHorScrollFg.className='zqskin zqskin_%1_hscrollfg';").arg(type)
              << QStringLiteral("elHorScrollFg.") + style.arg(QStringLiteral("left: 0px; top: 0px"), w, t, handle)
              << QStringLiteral("me._%1.zqScrollPosX = 0;").arg(uid)
              << QStringLiteral("me._%1.zqScrollPosXPercent = 0.0;").arg(uid);
    } else {
        lines << QStringLiteral("elVertScrollBg = me._%1__vertScrollBg = document.createElement('div');").arg(uid)
              << QStringLiteral("el.appendChild(elVertScrollBg);")
              << QStringLiteral("elVertScrollBg.") + style.arg(QStringLiteral("right: 0px; top: 0px"), t, h, track)
              << QStringLiteral("elVertScrollBg.className='zqskin zqskin_%1_vscrollbg';").arg(type)
              << QStringLiteral("elVertScrollFg = me._%1__vertScrollFg = document.createElement('div');").arg(uid)
              << QStringLiteral("elVertScrollBg.appendChild(elVertScrollFg);")
              << QStringLiteral("elVertScrollFg.") + style.arg(QStringLiteral("left: 0px; top: 0px"), t, h, handle)
              << QStringLiteral("elVertScrollFg.className='zqskin zqskin_%1_vscrollfg';").arg(type)
              << QStringLiteral("me._%1.zqScrollPosY = 0;").arg(uid)
              << QStringLiteral("me._%1.zqScrollPosYPercent = 0.0;").arg(uid);
    }
    // The horizontal handlers; "@inertia" marks where a handle drag ends.
    const QStringList handlers{
        QStringLiteral("elHorScrollFg.onmousedown = function(e) {"),
        QStringLiteral("\tif (") + kWindowsTouch + QStringLiteral(") return;"),
        QStringLiteral("\te = e || window.event;"),
        QStringLiteral("\te.preventDefault();"),
        QStringLiteral("\te.stopPropagation();"),
        QStringLiteral("\tme._%1.zqDragLastX = e.clientX;"),
        QStringLiteral("\tdocument.addEventListener('mouseup', me._%1.horMouseupListener = function() {"),
        QStringLiteral("@inertia"),
        QStringLiteral("\t\tdocument.removeEventListener('mouseup', me._%1.horMouseupListener);"),
        QStringLiteral("\t\tdocument.removeEventListener('mousemove', me._%1.horMousemoveListener);"),
        QStringLiteral("\t});"),
        QStringLiteral("\tdocument.addEventListener('mousemove', me._%1.horMousemoveListener = function(e) {"),
        QStringLiteral("\t\te = e || window.event;"),
        QStringLiteral("\t\te.preventDefault();"),
        QStringLiteral("\t\tvar diffX = e.clientX - me._%1.zqDragLastX;"),
        QStringLiteral("\t\tme._%1.zqDragInertiaX = diffX;"),
        QStringLiteral("\t\tme._%1.zqDragLastX = e.clientX;"),
        QStringLiteral("\t\tme._%1.zqScrollByX(diffX);"),
        QStringLiteral("\t});"),
        QStringLiteral("}"),
        QStringLiteral("elHorScrollFg.ontouchstart = function(e) {"),
        QStringLiteral("\te = e || window.event;"),
        QStringLiteral("\te.preventDefault();"),
        QStringLiteral("\te.stopPropagation();"),
        QStringLiteral("\tvar t = e.touches;"),
        QStringLiteral("\tme._%1.zqDragLastX = t ? t[0].clientX : e.clientX;"),
        QStringLiteral("\tme._%1.horTouchEnd = function() {"),
        QStringLiteral("@inertia"),
        QStringLiteral("\t\tdocument.removeEventListener('touchend', me._%1.horTouchendListener);"),
        QStringLiteral("\t\tdocument.removeEventListener('touchmove', me._%1.horTouchmoveListener);"),
        QStringLiteral("\t\tdocument.removeEventListener('pointerup', me._%1.horPointerupListener);"),
        QStringLiteral("\t\tdocument.removeEventListener('pointermove', me._%1.horPointermoveListener);"),
        QStringLiteral("\t}"),
        QStringLiteral("\tdocument.addEventListener('touchend', me._%1.horTouchendListener = function() { me._%1.horTouchEnd(); });"),
        QStringLiteral("\tif (") + kWindowsTouch + QStringLiteral(") {"),
        QStringLiteral("\t\tdocument.addEventListener('pointerup', me._%1.horPointerupListener = function() { me._%1.horTouchEnd(); });"),
        QStringLiteral("\t}"),
        QStringLiteral("\tme._%1.horTouchmove = function(e) {"),
        QStringLiteral("\t\te = e || window.event;"),
        QStringLiteral("\t\te.preventDefault();"),
        QStringLiteral("\t\tvar t = e.touches;"),
        QStringLiteral("\t\tvar diffX = (t ? t[0].clientX : e.clientX) - me._%1.zqDragLastX;"),
        QStringLiteral("\t\tme._%1.zqDragInertiaX = diffX;"),
        QStringLiteral("\t\tme._%1.zqDragLastX = t ? t[0].clientX : e.clientX;"),
        QStringLiteral("\t\tme._%1.zqScrollByX(diffX);"),
        QStringLiteral("\t}"),
        QStringLiteral("\tdocument.addEventListener('touchmove', me._%1.horTouchmoveListener = function(e) { me._%1.horTouchmove(e); });"),
        QStringLiteral("\tif (") + kWindowsTouch + QStringLiteral(") {"),
        QStringLiteral("\t\tdocument.addEventListener('pointermove', me._%1.horPointermoveListener = function(e) { me._%1.horTouchmove(e); });"),
        QStringLiteral("\t}"),
        QStringLiteral("}"),
        QStringLiteral("if (") + kWindowsTouch + QStringLiteral(") {"),
        QStringLiteral("\telHorScrollFg.onpointerdown = elHorScrollFg.ontouchstart;"),
        QStringLiteral("}"),
        QStringLiteral("elHorScrollBg.onmousedown = function(e) {"),
        QStringLiteral("\te = e || window.event;"),
        QStringLiteral("\te.preventDefault();"),
        QStringLiteral("\tvar diffX = me._%1.zqScrollWidth;"),
        QStringLiteral("\tif (e.offsetX < me._%1.zqScrollPosX) {"),
        QStringLiteral("\t\tdiffX = diffX * -1;"),
        QStringLiteral("\t}"),
        QStringLiteral("\tme._%1.zqScrollByXSmooth(diffX);"),
        QStringLiteral("}"),
        QStringLiteral("elHorScrollBg.ontouchstart = function(e) {"),
        QStringLiteral("\te = e || window.event;"),
        QStringLiteral("\te.preventDefault();"),
        QStringLiteral("\te.stopPropagation();"),
        QStringLiteral("\tvar t = e.touches;"),
        QStringLiteral("\tvar rect = me._%1__horScrollBg.getBoundingClientRect();"),
        QStringLiteral("\tvar diffX = me._%1.zqScrollWidth;"),
        QStringLiteral("\tif ((t[0].clientX - rect.left) < me._%1.zqScrollPosX) {"),
        QStringLiteral("\t\tdiffX = diffX * -1;"),
        QStringLiteral("\t}"),
        QStringLiteral("\tme._%1.zqScrollByXSmooth(diffX);"),
        QStringLiteral("}"),
        QStringLiteral("el.addEventListener('wheel', function(e) {"),
        QStringLiteral("\te.preventDefault();"),
        QStringLiteral("\tvar wheelDelta = Math.sign(e.deltaX);"),
        QStringLiteral("\tme._%1.zqScrollByXSmooth(30 * me._%1.zqHPercentVisible * wheelDelta);"),
        QStringLiteral("});"),
    };
    for (const QString& line : vertical ? ::vertical(handlers) : handlers) {
        if (line == QLatin1String("@inertia")) {
            if (vertical)
                addInertiaYCode(lines);
            else
                addInertiaXCode(lines);
        } else {
            lines << lineWithUid(line, uid);
        }
    }
}

void JsSkinElementScrollarea::addInertiaXCode(QStringList& lines)
{
    lines << withUid({QStringLiteral("\t\tlet inertiaInterval = setInterval(function() {"),
                      QStringLiteral("\t\t\tme._%1.zqDragInertiaX *= 0.96;"),
                      QStringLiteral("\t\t\tme._%1.zqScrollByX(me._%1.zqDragInertiaX);"),
                      QStringLiteral("\t\t\tif (Math.abs(me._%1.zqDragInertiaX) < 1.0) {"),
                      QStringLiteral("\t\t\t\tclearInterval(inertiaInterval);"), QStringLiteral("\t\t\t}"),
                      QStringLiteral("\t\t\t}, 10);")},
                     element->uid);
}

void JsSkinElementScrollarea::addInertiaYCode(QStringList& lines)
{
    QStringList y;
    addInertiaXCode(y);
    lines << vertical(y);
}

void JsSkinElementScrollarea::addContentDragCode(QStringList& lines)
{
    const QStringList drag{
        QStringLiteral("me._%1__content.mousetouchend = e => {"),
        QStringLiteral("\tlet inertiaInterval = setInterval(function() {"),
        QStringLiteral("\t\tme._%1.zqDragInertiaX *= 0.96;"),
        QStringLiteral("\t\tme._%1.zqDragInertiaY *= 0.96;"),
        QStringLiteral("\t\tme._%1.zqScrollByX(me._%1.zqDragInertiaX);"),
        QStringLiteral("\t\tme._%1.zqScrollByY(me._%1.zqDragInertiaY);"),
        QStringLiteral("\t\tif (Math.abs(me._%1.zqDragInertiaX) < 1.0 && Math.abs(me._%1.zqDragInertiaY) < 1.0) {"),
        QStringLiteral("\t\t\tclearInterval(inertiaInterval);"),
        QStringLiteral("\t\t}"),
        QStringLiteral("\t\t}, 10);"),
        QStringLiteral("\tme._%1.zqInInteraction = false;"),
        QStringLiteral("\tsetTimeout(function() { me._%1.zqIsDragging = false; }, 100);"),
        QStringLiteral("}"),
        QStringLiteral("me._%1__content.mousetouchmove = e => {"),
        QStringLiteral("\tif (!me._%1.zqInInteraction) return;"),
        QStringLiteral("\te = e || window.event;"),
        QStringLiteral("\tif (e.buttons==0) {"),
        QStringLiteral("\t\tme._%1__content.mousetouchend();"),
        QStringLiteral("\t\treturn;"),
        QStringLiteral("\t}"),
        QStringLiteral("\te.preventDefault();"),
        QStringLiteral("\tvar t = e.touches;"),
        QStringLiteral("\tvar eventX = t ? t[0].clientX : e.clientX;"),
        QStringLiteral("\tvar eventY = t ? t[0].clientY : e.clientY;"),
        QStringLiteral("\tif (Math.abs(eventX - me._%1.zqDragStartX) > 10 || Math.abs(eventY - me._%1.zqDragStartY) > 10) me._%1.zqIsDragging = true;"),
        QStringLiteral("\tvar diffX = (eventX - me._%1.zqDragLastX) * me._%1.zqHPercentVisible;"),
        QStringLiteral("\tvar diffY = (eventY - me._%1.zqDragLastY) * me._%1.zqVPercentVisible;"),
        QStringLiteral("\tme._%1.zqDragInertiaX = -diffX;"),
        QStringLiteral("\tme._%1.zqDragInertiaY = -diffY;"),
        QStringLiteral("\tme._%1.zqDragLastX = eventX;"),
        QStringLiteral("\tme._%1.zqDragLastY = eventY;"),
        QStringLiteral("\tme._%1.zqScrollByX(-diffX);"),
        QStringLiteral("\tme._%1.zqScrollByY(-diffY);"),
        QStringLiteral("}"),
        QStringLiteral("me._%1__content.mousetouchstart = e => {"),
        QStringLiteral("\te = e || window.event;"),
        QStringLiteral("\tvar t = e.touches;"),
        QStringLiteral("\tme._%1.zqDragLastX = me._%1.zqDragStartX = t ? t[0].clientX : e.clientX;"),
        QStringLiteral("\tme._%1.zqDragLastY = me._%1.zqDragStartY = t ? t[0].clientY : e.clientY;"),
        QStringLiteral("\tme._%1.zqInInteraction = true;"),
        QStringLiteral("}"),
        QStringLiteral("els.onmousedown = me._%1__content.mousetouchstart;"),
        QStringLiteral("els.ontouchstart = me._%1__content.mousetouchstart;"),
        QStringLiteral("if (") + kWindowsTouch + QStringLiteral(") {"),
        QStringLiteral("\tels.onpointerdown = me._%1__content.mousetouchstart;"),
        QStringLiteral("}"),
        QStringLiteral("document.addEventListener('mouseup', me._%1.contentMouseupListener = function() { me._%1__content.mousetouchend(); });"),
        QStringLiteral("document.addEventListener('touchend', me._%1.contentTouchendListener = function() { me._%1__content.mousetouchend(); });"),
        QStringLiteral("document.addEventListener('mousemove', me._%1.contentMousemoveListener = function() { me._%1__content.mousetouchmove(); });"),
        QStringLiteral("document.addEventListener('touchmove', me._%1.contentTouchmoveListener = function() { me._%1__content.mousetouchmove(); });"),
        QStringLiteral("if (") + kWindowsTouch + QStringLiteral(") {"),
        QStringLiteral("\tdocument.addEventListener('pointerup', me._%1.pointerupListener = function() { me._%1__content.mousetouchend(); });"),
        QStringLiteral("\tdocument.addEventListener('pointermove', me._%1.pointermoveListener = function() { me._%1__content.mousetouchmove(); });"),
        QStringLiteral("}"),
    };
    lines << withUid(drag, element->uid);
}

void JsSkinElementScrollarea::getEvents()
{
    JsSkinElementAbstractRectangle::getEvents();
    if (element.dynamicCast<SkinElementScrollarea>())
        onUpdateSize(sizeUpdateCode());
}

// Measures the content, shows the bars it needs, sizes tracks and handles and
// keeps the scroll position as a fraction of the track across resizes.
QStringList JsSkinElementScrollarea::sizeUpdateCode()
{
    const auto area = element.dynamicCast<SkinElementScrollarea>();
    const QString t = QString::number(area->scrollbarsWidth);
    QStringList l{
        QStringLiteral("var horScrollWasVisible = me._%1.zqHorScrollVisible;"),
        QStringLiteral("var vertScrollWasVisible = me._%1.zqVertScrollVisible;"),
        QStringLiteral("me._%1__content.style.left = '0px';"),
        QStringLiteral("me._%1__content.style.top = '0px';"),
        QStringLiteral("me._%1.zqContentLeftOffset = 0;"),
        QStringLiteral("me._%1.zqContentTopOffset = 0;"),
        QStringLiteral("var offsetWidthWithScale = me._%1.getBoundingClientRect().width;"),
        QStringLiteral("var offsetHeightWithScale = me._%1.getBoundingClientRect().height;"),
        QStringLiteral("var domRectContent = me._%1__content.getBoundingClientRect();"),
        QStringLiteral("var minX = 0, minY = 0, maxX = 0, maxY = 0;"),
        QStringLiteral("var stack = [me._%1__content];"),
        QStringLiteral("while (stack.length > 0) {"),
        QStringLiteral("\tvar e = stack.pop();"),
        QStringLiteral("\tvar hidden = e.style && e.style.display == 'none';"),
        QStringLiteral("\tif (e != me._%1__content && e.getBoundingClientRect && !hidden && (e.offsetWidth != 0 || e.offsetHeight != 0)) {"),
        QStringLiteral("\t\tvar r = e.getBoundingClientRect();"),
        QStringLiteral("\t\tminX = Math.min(minX, r.left - domRectContent.left);"),
        QStringLiteral("\t\tmaxX = Math.max(maxX, r.left - domRectContent.left + r.width);"),
        QStringLiteral("\t\tminY = Math.min(minY, r.top - domRectContent.top);"),
        QStringLiteral("\t\tmaxY = Math.max(maxY, r.top - domRectContent.top + r.height);"),
        QStringLiteral("\t}"),
        QStringLiteral("\tif (e.hasChildNodes() && !hidden && !(e.style && e.style.overflow == 'hidden')) {"),
        QStringLiteral("\t\tfor (var i = 0; i < e.childNodes.length; i++) stack.push(e.childNodes[i]);"),
        QStringLiteral("\t}"),
        QStringLiteral("}"),
        QStringLiteral("if (minX < 0) me._%1.zqContentLeftOffset = -minX;"),
        QStringLiteral("if (minY < 0) me._%1.zqContentTopOffset = -minY;"),
        QStringLiteral("me._%1__content.style.left = me._%1.zqContentLeftOffset + 'px';"),
        QStringLiteral("me._%1__content.style.top = me._%1.zqContentTopOffset + 'px';"),
    };
    l = filled(l, element->uid, t);
    struct Axis {
        SkinElementUnit unit;
        float inner;
        QString css;
        int place;
        SkinElementScrollbar mode;
    };
    const Axis axes[2] = {
        {area->innerWidthUnit, area->innerWidth, area->innerWidthCss, area->alignment % 3, area->horScrollbar},
        {area->innerHeightUnit, area->innerHeight, area->innerHeightCss, area->alignment / 3, area->vertScrollbar},
    };
    for (int v = 0; v < 2; ++v) {
        const Axis& a = axes[v];
        QStringList x;
        if (a.unit == ElementUnitRawcss)
            x << QStringLiteral("me._%1__content.style.width = @css;")
              << QStringLiteral("var contentWidth = me._%1__content.clientWidth;");
        // Rows and columns mean nothing for a content layer: it is measured as for auto.
        else if (a.unit == ElementUnitAuto || a.unit == ElementUnitRows || a.unit == ElementUnitColumns)
            x << QStringLiteral("var contentWidth = maxX - minX;");
        else if (a.unit == ElementUnitPercent)
            x << QStringLiteral("var contentWidth = me._%1.clientWidth * ") + jsNumber(a.inner / 100.0) + QLatin1Char(';');
        else
            x << QStringLiteral("var contentWidth = ") + jsNumber(a.inner) + QLatin1Char(';');
        if (a.unit != ElementUnitRawcss)
            x << QStringLiteral("me._%1__content.style.width = contentWidth + 'px';");
        x << QStringLiteral("me._%1.zqContentWidth = contentWidth / (offsetWidthWithScale / me._%1.offsetWidth);");
        // A content smaller than the room left beside the other bar sits where the alignment says.
        const QString room = v ? QStringLiteral("me._%1.clientWidth") : QStringLiteral("offsetWidthWithScale");
        if (a.place == 0) {
            x << (a.mode != ElementScrollbarNo
                      ? QStringLiteral("me._%1__content.style.left = -Math.round(me._%1.zqScrollPosX / me._%1.zqHPercentVisible) + me._%1.zqContentLeftOffset + 'px';")
                      : QStringLiteral("me._%1__content.style.left = me._%1.zqContentLeftOffset + 'px';"))
              << QStringLiteral("me._%1__content.style.marginLeft = '0px';");
        } else {
            x << QStringLiteral("var containerWidth = ") + room + QStringLiteral(" - (me._%1.zqVertScrollVisible ? %2 : 0);")
              << QStringLiteral("if (contentWidth < containerWidth) {");
            if (a.place == 1)
                x << QStringLiteral("\tme._%1__content.style.left = '50%';")
                  << QStringLiteral("\tme._%1__content.style.marginLeft = (contentWidth / -2 - (me._%1.zqVertScrollVisible ? %2 / 2 : 0)) + 'px';");
            else
                x << QStringLiteral("\tme._%1__content.style.right = (me._%1.zqVertScrollVisible ? %2 : 0) + 'px';")
                  << QStringLiteral("\tme._%1__content.style.left = '';")
                  << QStringLiteral("\tme._%1__content.style.marginRight = '0px';");
            x << QStringLiteral("} else {") << QStringLiteral("\tme._%1__content.style.left = me._%1.zqContentLeftOffset + 'px';")
              << QStringLiteral("\tme._%1__content.style.marginLeft = '0px';") << QStringLiteral("}");
        }
        if (v) {
            x = verticalBesideOtherBar(x);
            for (QString& line : x) {
                line.replace(QLatin1String("maxX - minX"), QLatin1String("maxY - minY"))
                    .replace(QLatin1String("contentWidth"), QLatin1String("contentHeight"))
                    .replace(QLatin1String("containerWidth"), QLatin1String("containerHeight"))
                    .replace(QLatin1String("offsetWidthWithScale"), QLatin1String("offsetHeightWithScale"))
                    .replace(QLatin1String("clientWidth"), QLatin1String("clientHeight"))
                    .replace(QLatin1String("style.width"), QLatin1String("style.height"))
                    .replace(QLatin1String("marginLeft"), QLatin1String("marginTop"))
                    .replace(QLatin1String("marginRight"), QLatin1String("marginBottom"))
                    .replace(QLatin1String("style.right"), QLatin1String("style.bottom"));
            }
        }
        // The raw CSS goes in last, so that nothing in it is read as a placeholder.
        x = filled(x, element->uid, t);
        for (QString& line : x)
            line.replace(QLatin1String("@css"), QLatin1Char('\'') + encodeJson(a.css) + QLatin1Char('\''));
        l << x;
    }
    QStringList r;
    const auto show = [](const char* bar, bool on) {
        const QString value = on ? QStringLiteral("inherit") : QStringLiteral("hidden");
        return QStringList{QStringLiteral("me._%1__%2Bg.style.visibility = '%3';").arg(QStringLiteral("%1"), QLatin1String(bar), value),
                           QStringLiteral("me._%1__%2Fg.style.visibility = '%3';").arg(QStringLiteral("%1"), QLatin1String(bar), value)};
    };
    const SkinElementScrollbar hor = area->horScrollbar;
    const SkinElementScrollbar ver = area->vertScrollbar;
    if (hor == ElementScrollbarYes) {
        r << show("horScroll", true) << QStringLiteral("me._%1.zqHorScrollVisible = true;");
    } else if (hor == ElementScrollbarAuto) {
        r << QStringLiteral("if (contentWidth > Math.ceil(offsetWidthWithScale)) {") << srcIntend(show("horScroll", true), 1)
          << QStringLiteral("\tme._%1.zqHorScrollVisible = true;") << QStringLiteral("} else {")
          << srcIntend(show("horScroll", false), 1) << QStringLiteral("\tme._%1.zqHorScrollVisible = false;") << QStringLiteral("}");
    }
    if (ver == ElementScrollbarYes) {
        r << show("vertScroll", true) << QStringLiteral("me._%1.zqVertScrollVisible = true;");
    } else if (ver == ElementScrollbarAuto) {
        r << QStringLiteral("if ((me._%1.zqHorScrollVisible && contentHeight > me._%1.clientHeight - %2) || (!me._%1.zqHorScrollVisible && contentHeight > me._%1.clientHeight)) {")
          << srcIntend(show("vertScroll", true), 1) << QStringLiteral("\tme._%1.zqVertScrollVisible = true;");
        if (hor != ElementScrollbarNo)
            r << QStringLiteral("\tif (!me._%1.zqHorScrollVisible && contentWidth > offsetWidthWithScale - me._%1__vertScrollBg.getBoundingClientRect().width) {")
              << srcIntend(show("horScroll", true), 2) << QStringLiteral("\t\tme._%1.zqHorScrollVisible = true;") << QStringLiteral("\t}");
        r << QStringLiteral("} else {") << srcIntend(show("vertScroll", false), 1)
          << QStringLiteral("\tme._%1.zqVertScrollVisible = false;") << QStringLiteral("}");
    }
    if (hor != ElementScrollbarNo) {
        QStringList g{
            QStringLiteral("if (me._%1.zqHorScrollVisible) {"),
            QStringLiteral("\tme._%1.zqAvailableHeight = me._%1.clientHeight - %2;"),
            QStringLiteral("\tif (me._%1.zqVertScrollVisible) {"),
            QStringLiteral("\t\tme._%1.zqAvailableWidth = me._%1.clientWidth - %2;"),
            QStringLiteral("\t\tme._%1.zqAvailableWidthWithScale = offsetWidthWithScale - me._%1__horScrollBg.getBoundingClientRect().height;"),
            QStringLiteral("\t} else {"),
            QStringLiteral("\t\tme._%1.zqAvailableWidth = me._%1.clientWidth;"),
            QStringLiteral("\t\tme._%1.zqAvailableWidthWithScale = offsetWidthWithScale;"),
            QStringLiteral("\t}"),
            QStringLiteral("\tme._%1__horScrollBg.style.width = me._%1.zqAvailableWidth + 'px';"),
            QStringLiteral("\tme._%1.zqHPercentVisible = contentWidth > 0 ? Math.min(1.0, me._%1.zqAvailableWidthWithScale / contentWidth) : 0.0;"),
            QStringLiteral("\tme._%1.zqScrollWidth = Math.round(me._%1__horScrollBg.offsetWidth * me._%1.zqHPercentVisible);"),
            QStringLiteral("\tme._%1__horScrollFg.style.width = me._%1.zqScrollWidth + 'px';"),
            QStringLiteral("\tme._%1.zqScrollPosX = Math.min(me._%1.zqScrollPosXPercent * me._%1.zqAvailableWidth, me._%1__horScrollBg.offsetWidth - me._%1__horScrollFg.offsetWidth);"),
            QStringLiteral("\tme._%1__horScrollFg.style.left = me._%1.zqScrollPosX + 'px';"),
            QStringLiteral("\tif (me._%1.zqHPercentVisible < 1.0) {"),
            QStringLiteral("\t\tlet percentScrolled = me._%1.zqScrollPosX / (me._%1__horScrollBg.offsetWidth - me._%1__horScrollFg.offsetWidth);"),
            QStringLiteral("\t\tme._%1__content.style.left = -(Math.round((me._%1.zqContentWidth * (1.0 - me._%1.zqHPercentVisible)) * percentScrolled)) + me._%1.zqContentLeftOffset + 'px';"),
            QStringLiteral("\t}"),
            QStringLiteral("} else {"),
            QStringLiteral("\tme._%1.zqAvailableHeight = me._%1.clientHeight;"),
            QStringLiteral("\tme._%1.zqScrollPosX = 0;"),
            QStringLiteral("\tme._%1.zqScrollPosXPercent = 0.0;"),
        };
        if (area->alignment % 3 == 0)
            g << QStringLiteral("\tme._%1__content.style.left = me._%1.zqContentLeftOffset + 'px';");
        g << QStringLiteral("}");
        r << g;
    }
    if (ver != ElementScrollbarNo) {
        QStringList g{
            QStringLiteral("if (me._%1.zqVertScrollVisible) {"),
            QStringLiteral("\tme._%1.zqAvailableWidth = me._%1.clientWidth - %2;"),
            QStringLiteral("\tif (me._%1.zqHorScrollVisible) {"),
            QStringLiteral("\t\tme._%1.zqAvailableHeight = me._%1.clientHeight - %2;"),
            QStringLiteral("\t\tme._%1.zqAvailableHeightWithScale = offsetHeightWithScale - me._%1__vertScrollBg.getBoundingClientRect().width;"),
            QStringLiteral("\t\tme._%1__cornerBg.style.visibility = 'inherit';"),
            QStringLiteral("\t} else {"),
            QStringLiteral("\t\tme._%1.zqAvailableHeight = me._%1.clientHeight;"),
            QStringLiteral("\t\tme._%1.zqAvailableHeightWithScale = offsetHeightWithScale;"),
            QStringLiteral("\t\tme._%1__cornerBg.style.visibility = 'hidden';"),
            QStringLiteral("\t}"),
            QStringLiteral("\tme._%1__vertScrollBg.style.height = me._%1.zqAvailableHeight + 'px';"),
            QStringLiteral("\tme._%1.zqVPercentVisible = contentHeight > 0 ? Math.min(1.0, me._%1.zqAvailableHeightWithScale / contentHeight) : 0.0;"),
            QStringLiteral("\tme._%1.zqScrollHeight = Math.round(me._%1__vertScrollBg.offsetHeight * me._%1.zqVPercentVisible);"),
            QStringLiteral("\tme._%1__vertScrollFg.style.height = me._%1.zqScrollHeight + 'px';"),
            QStringLiteral("\tme._%1.zqScrollPosY = Math.min(me._%1.zqScrollPosYPercent * me._%1.zqAvailableHeight, me._%1__vertScrollBg.offsetHeight - me._%1__vertScrollFg.offsetHeight);"),
            QStringLiteral("\tme._%1__vertScrollFg.style.top = me._%1.zqScrollPosY + 'px';"),
            QStringLiteral("\tif (me._%1.zqVPercentVisible < 1.0) {"),
            QStringLiteral("\t\tlet percentScrolled = me._%1.zqScrollPosY / (me._%1__vertScrollBg.offsetHeight - me._%1__vertScrollFg.offsetHeight);"),
            QStringLiteral("\t\tme._%1__content.style.top = -(Math.round((me._%1.zqContentHeight * (1.0 - me._%1.zqVPercentVisible)) * percentScrolled)) + me._%1.zqContentTopOffset + 'px';"),
            QStringLiteral("\t}"),
            QStringLiteral("} else {"),
            QStringLiteral("\tme._%1.zqAvailableWidth = me._%1.clientWidth;"),
            QStringLiteral("\tme._%1.zqScrollPosY = 0;"),
            QStringLiteral("\tme._%1.zqScrollPosYPercent = 0.0;"),
        };
        if (area->alignment / 3 == 0)
            g << QStringLiteral("\tme._%1__content.style.top = me._%1.zqContentTopOffset + 'px';");
        g << QStringLiteral("\tme._%1__cornerBg.style.visibility = 'hidden';") << QStringLiteral("}");
        r << g;
    }
    r << QStringLiteral("if (horScrollWasVisible != me._%1.zqHorScrollVisible || vertScrollWasVisible != me._%1.zqVertScrollVisible) {")
      << QStringLiteral("\tskin.updateSize(me._%1);") << QStringLiteral("\tme._%1.zqUpdatePosition();") << QStringLiteral("}");
    return l + filled(r, element->uid, t);
}
