#include "jsskinelementseekbar.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementseekbar.h"
#include "zqstringtools.h"

#include <cmath>

JsSkinElementSeekbar::~JsSkinElementSeekbar() = default;

QStringList JsSkinElementSeekbar::getInitCreateCode()
{
    QStringList lines = JsSkinElementRectangle::getInitCreateCode();
    const auto* bar = dynamic_cast<SkinElementSeekbar*>(element.data());
    if (!bar)
        return lines;
    if (bar->playheadEnabled)
        lines << QStringLiteral("%1__playhead=document.createElement('div');").arg(elementObject());
    lines << QStringLiteral("el.mediaEl = null;") << QStringLiteral("el.fromBufferSource = false;")
          << QStringLiteral("el.zqMediaId = '%1';").arg(encodeJson(bar->mediaElement));
    return lines;
}

QMap<QString, QString> JsSkinElementSeekbar::getCssProperties()
{
    // Border, radius and background come with the bar's own lines.
    return JsSkinElementResizable::getCssProperties();
}

QStringList JsSkinElementSeekbar::getInitCode()
{
    QStringList lines = JsSkinElementRectangle::getInitCode();
    const auto* bar = dynamic_cast<SkinElementSeekbar*>(element.data());
    if (!bar)
        return lines;
    const QString me = elementObject();
    const QString head = me + QStringLiteral("__playhead");
    const bool playhead = bar->playheadEnabled;
    const float height = bar->h();
    const float diameter = std::max(float(bar->playheadSize), height);
    const int half = int(std::lround(diameter / 2));
    const int radius = bar->borderRadius;
    const int left0 = radius - half;
    const float top = (height - diameter) * 0.5f;
    const int border = bar->borderWidth();
    const QString played = cssRgbaColor(bar->playbackProgressColor);
    const QString loaded = cssRgbaColor(bar->downloadProgressColor);
    const QString background = bar->backgroundEnabled ? cssRgbaColor(bar->backgroundColor) : QStringLiteral("rgba(0,0,0,0)");
    const QString flat = bar->backgroundEnabled ? bar->backgroundColor.name() : QStringLiteral("rgba(0,0,0,0)");
    // The seek time of a position x along the bar, by the kind of source.
    const QStringList seekDrag{QStringLiteral("if (%1.fromBufferSource) {"),
                               QStringLiteral("\t%1.mediaEl.bufferSoundSetDragTime(x / %1.clientWidth * %1.mediaEl.bufferSoundDuration());"),
                               QStringLiteral("} else {"), QStringLiteral("\tvar t = x / %1.clientWidth * %1.mediaEl.duration;"),
                               QStringLiteral("\tif (!isNaN(t)) %1.mediaEl.currentTime = t;"), QStringLiteral("}")};
    QStringList seekSet = seekDrag;
    seekSet[1] = QStringLiteral("\t%1.mediaEl.bufferSoundSetTime(x / %1.clientWidth * %1.mediaEl.bufferSoundDuration());");
    // A touch move or end carries its position in the touch lists only.
    const QString pageX = QStringLiteral("var pageX = (e.changedTouches && e.changedTouches.length > 0) ? e.changedTouches[0].pageX : e.pageX;");
    QStringList code{QStringLiteral("%1.mouseTouchHandling = function(e) {"),
                     QStringLiteral("\tif (!(e.buttons == 1 || (e.buttons == null && e.which == 1) || e.type == 'touchstart')) return;"),
                     QStringLiteral("\tif (%1.mediaEl == null) return;"), QStringLiteral("\tvar x;"),
                     QStringLiteral("\tif (e.target == %1) {"),
                     QStringLiteral("\t\tif (e.type == 'touchstart') {"),
                     QStringLiteral("\t\t\tx = e.targetTouches[0].pageX - e.target.getBoundingClientRect().left;"),
                     QStringLiteral("\t\t} else {"), QStringLiteral("\t\t\tx = e.offsetX;"), QStringLiteral("\t\t}")};
    code << srcIntend(seekDrag, 2) << QStringLiteral("\t}");
    code << (playhead ? QStringLiteral("\tif (e.target == %1 || e.target == %2) {") : QStringLiteral("\tif (e.target == %1) {"))
         << QStringLiteral("\t\tdocument.onmousemove = document.ontouchmove = function(e) {") << QLatin1String("\t\t\t") + pageX
         << QStringLiteral("\t\t\tvar x = pageX - %1.getBoundingClientRect().x;") << srcIntend(seekDrag, 3)
         << QStringLiteral("\t\t};") << QStringLiteral("\t\tdocument.onmouseup = document.ontouchend = function(e) {")
         << QLatin1String("\t\t\t") + pageX << QStringLiteral("\t\t\tvar x = pageX - %1.getBoundingClientRect().x;")
         << srcIntend(seekSet, 3)
         << QStringLiteral("\t\t\tdocument.onmousemove = document.ontouchmove = document.onmouseup = document.ontouchend = null;")
         << QStringLiteral("\t\t};") << QStringLiteral("\t}") << QStringLiteral("}")
         << QStringLiteral("%1.onmousedown = %1.ontouchstart = %1.mouseTouchHandling;");
    // Connecting: detach from the previous source, look the id up, attach.
    code << QStringLiteral("%1.zqConnectToMediaEl = function() {") << QStringLiteral("\tvar disableSeekbar = function() {");
    if (playhead)
        code << QStringLiteral("\t\t%2.style.visibility = 'hidden';");
    code << QStringLiteral("\t\t%1.style.background = '%3';").replace(QLatin1String("%3"), flat)
         << QStringLiteral("\t\t%1.zqConnected = false;") << QStringLiteral("\t};")
         << QStringLiteral("\tif (%1.mediaEl != null) {") << QStringLiteral("\t\tif (%1.fromBufferSource) {")
         << QStringLiteral("\t\t\tplayer.removeEventListener('bufferSoundTimeupdate', %1.updatePlayback);")
         << QStringLiteral("\t\t\tif (%1.zqActivate) player.removeEventListener('bufferSoundPlay', %1.bufferSoundActivate);")
         << QStringLiteral("\t\t\tif (%1.zqDeactivate) {")
         << QStringLiteral("\t\t\t\tplayer.removeEventListener('bufferSoundPause', %1.bufferSoundDeactivate);")
         << QStringLiteral("\t\t\t\tplayer.removeEventListener('bufferSoundStop', %1.bufferSoundDeactivate);")
         << QStringLiteral("\t\t\t\tplayer.removeEventListener('bufferSoundEnded', %1.bufferSoundDeactivate);")
         << QStringLiteral("\t\t\t}")
         << QStringLiteral("\t\t\tif (%1.zqMediaEnded) player.removeEventListener('bufferSoundEnded', %1.bufferSoundMediaEnded);")
         << QStringLiteral("\t\t} else {") << QStringLiteral("\t\t\t%1.mediaEl.removeEventListener('progress', %1.updatePlayback);")
         << QStringLiteral("\t\t\t%1.mediaEl.removeEventListener('canplay', %1.updatePlayback);")
         << QStringLiteral("\t\t\t%1.mediaEl.removeEventListener('timeupdate', %1.updatePlayback);")
         << QStringLiteral("\t\t\tif (%1.zqActivate) %1.mediaEl.removeEventListener('play', %1.zqActivate);")
         << QStringLiteral("\t\t\tif (%1.zqDeactivate) {")
         << QStringLiteral("\t\t\t\t%1.mediaEl.removeEventListener('ended', %1.zqDeactivate);")
         << QStringLiteral("\t\t\t\t%1.mediaEl.removeEventListener('pause', %1.zqDeactivate);") << QStringLiteral("\t\t\t}")
         << QStringLiteral("\t\t\tif (%1.zqMediaEnded) %1.mediaEl.removeEventListener('ended', %1.zqMediaEnded);")
         << QStringLiteral("\t\t}") << QStringLiteral("\t}")
         << QStringLiteral("\t%1.mediaEl = player.getMediaObject(%1.zqMediaId);") << QStringLiteral("\tif (%1.mediaEl) {")
         << QStringLiteral("\t\t%1.fromBufferSource = false;") << QStringLiteral("\t} else {")
         << QStringLiteral("\t\t%1.mediaEl = player.getMediaBufferSourceObject(%1.zqMediaId);")
         << QStringLiteral("\t\t%1.fromBufferSource = true;") << QStringLiteral("\t}")
         << QStringLiteral("\tif (%1.mediaEl != null) {");
    if (playhead)
        code << QStringLiteral("\t\t%2.style.visibility = 'inherit';")
             << QStringLiteral("\t\t%2.style.left = '%3px';").replace(QLatin1String("%3"), QString::number(left0));
    code << QStringLiteral("\t\tif (%1.fromBufferSource) {")
         << QStringLiteral("\t\t\tplayer.addListener('bufferSoundTimeupdate', %1.updatePlayback);")
         << QStringLiteral("\t\t\tif (%1.zqActivate) {")
         << QStringLiteral("\t\t\t\t%1.bufferSoundActivate = function(args) { if (args['id'] == %1.mediaEl.id) %1.zqActivate(); };")
         << QStringLiteral("\t\t\t\tplayer.addListener('bufferSoundPlay', %1.bufferSoundActivate);") << QStringLiteral("\t\t\t}")
         << QStringLiteral("\t\t\tif (%1.zqDeactivate) {")
         << QStringLiteral("\t\t\t\t%1.bufferSoundDeactivate = function(args) { if (args['id'] == %1.mediaEl.id) %1.zqDeactivate(); };")
         << QStringLiteral("\t\t\t\tplayer.addListener('bufferSoundPause', %1.bufferSoundDeactivate);")
         << QStringLiteral("\t\t\t\tplayer.addListener('bufferSoundStop', %1.bufferSoundDeactivate);")
         << QStringLiteral("\t\t\t\tplayer.addListener('bufferSoundEnded', %1.bufferSoundDeactivate);") << QStringLiteral("\t\t\t}")
         << QStringLiteral("\t\t\tif (%1.zqMediaEnded) {")
         << QStringLiteral("\t\t\t\t%1.bufferSoundMediaEnded = function(args) { if (args['id'] == %1.mediaEl.id) %1.zqMediaEnded(); };")
         << QStringLiteral("\t\t\t\tplayer.addListener('bufferSoundEnded', %1.bufferSoundMediaEnded);") << QStringLiteral("\t\t\t}")
         << QStringLiteral("\t\t} else {") << QStringLiteral("\t\t\t%1.mediaEl.addEventListener('progress', %1.updatePlayback);")
         << QStringLiteral("\t\t\t%1.mediaEl.addEventListener('canplay', %1.updatePlayback);")
         << QStringLiteral("\t\t\t%1.mediaEl.addEventListener('timeupdate', %1.updatePlayback);")
         << QStringLiteral("\t\t\tif (%1.zqActivate) %1.mediaEl.addEventListener('play', %1.zqActivate);")
         << QStringLiteral("\t\t\tif (%1.zqDeactivate) {") << QStringLiteral("\t\t\t\t%1.mediaEl.addEventListener('ended', %1.zqDeactivate);")
         << QStringLiteral("\t\t\t\t%1.mediaEl.addEventListener('pause', %1.zqDeactivate);") << QStringLiteral("\t\t\t}")
         << QStringLiteral("\t\t\tif (%1.zqMediaEnded) %1.mediaEl.addEventListener('ended', %1.zqMediaEnded);")
         << QStringLiteral("\t\t}") << QStringLiteral("\t\t%1.zqConnected = true;") << QStringLiteral("\t} else {")
         << QStringLiteral("\t\tdisableSeekbar();") << QStringLiteral("\t}")
         << QStringLiteral("\tvar mediaElements = me.findElements(%1.zqMediaId);")
         << QStringLiteral("\tif (mediaElements.length > 0 && !mediaElements[0].hasChildNodes()) disableSeekbar();")
         << QStringLiteral("}");
    // Redrawing: the played part, then the buffered ranges ahead of it.
    code << QStringLiteral("%1.updatePlayback = function(args) {") << QStringLiteral("\tif (!%1.zqConnected) return;")
         << QStringLiteral("\tvar mediaEl = %1.mediaEl;") << QStringLiteral("\tif (mediaEl == null) return;")
         << QStringLiteral("\tif (!(mediaEl.readyState || (%1.fromBufferSource && args && args['id'] == mediaEl.id))) return;")
         << QStringLiteral("\tvar fraction = %1.fromBufferSource ? mediaEl.bufferSoundCurrentTime() / mediaEl.bufferSoundDuration() : "
                           "mediaEl.currentTime / mediaEl.duration;")
         << QStringLiteral("\tfraction = Math.min(fraction, 1.0);") << QStringLiteral("\tvar offset = 0;");
    if (playhead)
        code << QStringLiteral("\t%2.style.left = (Math.round((%1.clientWidth - %4 + %5) * fraction) + %3) + 'px';")
                    .replace(QLatin1String("%3"), QString::number(left0))
                    .replace(QLatin1String("%4"), QString::number(2 * radius))
                    .replace(QLatin1String("%5"), QString::number(border))
             << QStringLiteral("\toffset = Math.round(100.0 * %3 / %1.clientWidth);").replace(QLatin1String("%3"), QString::number(radius));
    code << QStringLiteral("\tvar position = offset + Math.round(fraction * (100 - 2 * offset));")
         << QStringLiteral("\tvar gradient = 'linear-gradient(90deg, %P 0%, %P ' + position + '%';")
         << QStringLiteral("\tif (%1.fromBufferSource) {")
         << QStringLiteral("\t\tgradient += ', %L ' + position + '%, %L 100%';") << QStringLiteral("\t} else {")
         << QStringLiteral("\t\tvar end = position;") << QStringLiteral("\t\tfor (var i = 0; i < mediaEl.buffered.length; i++) {")
         << QStringLiteral("\t\t\tvar rangeStart = Math.round(mediaEl.buffered.start(i) / mediaEl.duration * 100.0);")
         << QStringLiteral("\t\t\tvar rangeEnd = Math.ceil(mediaEl.buffered.end(i) / mediaEl.duration * 100.0);")
         << QStringLiteral("\t\t\tif (rangeEnd <= end) continue;") << QStringLiteral("\t\t\tif (rangeStart < end) {")
         << QStringLiteral("\t\t\t\tgradient += ', %L ' + end + '%';") << QStringLiteral("\t\t\t} else {")
         << QStringLiteral("\t\t\t\tgradient += ', %B ' + end + '%, %B ' + rangeStart + '%, %L ' + rangeStart + '%';")
         << QStringLiteral("\t\t\t}") << QStringLiteral("\t\t\tgradient += ', %L ' + rangeEnd + '%';")
         << QStringLiteral("\t\t\tend = rangeEnd;") << QStringLiteral("\t\t}")
         << QStringLiteral("\t\tif (end < 100) gradient += ', %B ' + end + '%';") << QStringLiteral("\t}")
         << QStringLiteral("\t%1.style.background = gradient + ')';") << QStringLiteral("}");
    if (playhead)
        code << QStringLiteral("%1.appendChild(%2);");
    for (QString& line : code)
        line.replace(QLatin1String("%1"), me)
            .replace(QLatin1String("%2"), head)
            .replace(QLatin1String("%P"), played)
            .replace(QLatin1String("%L"), loaded)
            .replace(QLatin1String("%B"), background);
    lines << code << getRectCss();
    if (playhead) {
        const QString d = QString::number(double(diameter), 'g', 17);
        lines << QStringLiteral("var hs_playhead = '';")
              << QStringLiteral("hs_playhead += 'height: %1px;width: %1px;border: 0px;position: absolute;';").arg(d)
              << QStringLiteral("hs_playhead += 'left: %1px;top: %2px;';").arg(left0).arg(QString::number(double(top), 'g', 17))
              << QStringLiteral("hs_playhead += 'border-radius: %1px;';").arg(half)
              << QStringLiteral("hs_playhead += cssPrefix + 'border-radius: %1px;';").arg(half)
              << QStringLiteral("hs_playhead += 'background-color: %1;';").arg(cssRgbaColor(bar->playheadColor));
    }
    lines << QStringLiteral("%1.setAttribute('style', hs);").arg(me);
    if (playhead)
        lines << QStringLiteral("%1.setAttribute('style', hs_playhead);").arg(head);
    return lines;
}

QStringList JsSkinElementSeekbar::getIsActiveCode()
{
    const QString me = elementObject();
    return {QStringLiteral("%1.zqIsActive=function() {").arg(me),
            QStringLiteral("\treturn %1.mediaEl != null && !%1.mediaEl.paused && !%1.mediaEl.ended;").arg(me),
            QStringLiteral("}")};
}

void JsSkinElementSeekbar::getEvents()
{
    JsSkinElementRectangle::getEvents();
    onChangeNodeId({elementObject() + QStringLiteral(".zqConnectToMediaEl();")});
    onUpdateSize({elementObject() + QStringLiteral(".updatePlayback();")});
}

void JsSkinElementSeekbar::getActivationEvents()
{
    // Activation comes from the media events the connection wires.
}

bool JsSkinElementSeekbar::getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                                  QStringList& preamble, QStringList& body)
{
    Q_UNUSED(preamble);
    body << QStringLiteral("%1.zqMediaId = %2;").arg(target, action->evaluatedValue.isEmpty() ? QStringLiteral("''") : action->evaluatedValue)
         << QStringLiteral("%1.zqConnectToMediaEl();").arg(target) << QStringLiteral("%1.updatePlayback();").arg(target);
    return true;
}
