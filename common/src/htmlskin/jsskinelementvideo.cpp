#include "jsskinelementvideo.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skin.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementseekbar.h"
#include "skin/skinelementvideo.h"
#include "zqstringtools.h"

#include <QFileInfo>
#include <QQueue>

const QString JsSkinElementVideo::youTubeHost = QStringLiteral("https://www.youtube.com");
const QString JsSkinElementVideo::vimeoHost = QStringLiteral("https://player.vimeo.com");

JsSkinElementVideo::JsSkinElementVideo(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element, bool preview)
    : JsSkinElementResizable(scope, std::move(element)), preview(preview)
{
}

JsSkinElementVideo::~JsSkinElementVideo() = default;

static SkinElementVideo* videoOf(const QSharedPointer<SkinElement>& element)
{
    return dynamic_cast<SkinElementVideo*>(element.data());
}

// Whether the element needs the service's script interface to be driven or observed.
static bool needsApi(const QSharedPointer<SkinElement>& element, JavaScriptSkinBase* scope)
{
    const QSharedPointer<Skin> skin = scope ? scope->getSkin() : QSharedPointer<Skin>();
    if (!skin)
        return false;
    bool youTube = false;
    bool vimeo = false;
    skin->checkExternalVideoApis(youTube, vimeo, element);
    return youTube || vimeo;
}

// "media/" and the percent-encoded file name that the output copies there.
static QString mediaPath(const QString& file)
{
    return QStringLiteral("media/") + percentEncode(QFileInfo(file).fileName());
}

QStringList JsSkinElementVideo::seekbarIds() const
{
    QStringList ids;
    const QSharedPointer<Skin> skin = scope ? scope->getSkin() : QSharedPointer<Skin>();
    if (!skin || !skin->rootElement)
        return ids;
    QQueue<QSharedPointer<SkinElement>> queue;
    for (const auto& child : std::as_const(skin->rootElement->children))
        queue.enqueue(child);
    while (!queue.isEmpty()) {
        const QSharedPointer<SkinElement> e = queue.dequeue();
        if (const auto* bar = dynamic_cast<SkinElementSeekbar*>(e.data()); bar && bar->mediaElement == element->id)
            ids << bar->id;
        for (const auto& child : std::as_const(e->children))
            queue.enqueue(child);
    }
    return ids;
}

QMap<QString, QString> JsSkinElementVideo::getCssProperties()
{
    QMap<QString, QString> css = JsSkinElementResizable::getCssProperties();
    if (preview) {
        css.insert(QStringLiteral("background-color"), QStringLiteral("white"));
        css.insert(QStringLiteral("background-image"), QStringLiteral("url(\"media/skin_video_bg.png\")"));
        css.insert(QStringLiteral("background-repeat"), QStringLiteral("repeat"));
    }
    return css;
}

QStringList JsSkinElementVideo::getInitCreateCode()
{
    QStringList lines = JsSkinElement::getInitCreateCode();
    SkinElementVideo* video = videoOf(element);
    if (!video)
        return lines;
    const QString me = elementObject();
    if (preview) {
        lines << QStringLiteral("%1.zqInitMedia = function(media) {};").arg(me);
        return lines;
    }
    const QString id = encodeJson(video->id);
    const bool html5 = video->videoType == ElementVideoTypeFile || video->videoType == ElementVideoTypeURL;
    // The poster stands in a member: a file name's percent signs must not meet the
    // placeholders of the lines below.
    if (html5 && !video->posterFile.isEmpty())
        lines << QStringLiteral("el.zqPoster = '") + encodeJson(video->videoType == ElementVideoTypeFile ? mediaPath(video->posterFile)
                                                                                                      : video->posterFile)
                     + QStringLiteral("';");
    lines << QStringLiteral("el.seekbars = [];");
    for (const QString& bar : seekbarIds())
        lines << QStringLiteral("el.seekbars.push('%1');").arg(encodeJson(bar));
    if (video->videoType == ElementVideoTypeYouTube)
        lines << QStringLiteral("el.zqYoutubeApiReady = function() {") << QStringLiteral("\tskin.zqYoutubeApiLoaded = true;")
              << QStringLiteral("};");
    QStringList body{QStringLiteral("var notifySeekbars = function() {"),
                     QStringLiteral("\tfor (var i = 0; i < %1.seekbars.length; i++) {"),
                     QStringLiteral("\t\tvar seekbars = me.findElements(%1.seekbars[i]);"),
                     QStringLiteral("\t\tif (seekbars.length > 0) seekbars[0].zqConnectToMediaEl();"), QStringLiteral("\t}"),
                     QStringLiteral("};"), QStringLiteral("while (%1.hasChildNodes()) {"),
                     QStringLiteral("\t%1.removeChild(%1.lastChild);"), QStringLiteral("}")};
    if (html5)
        body << QStringLiteral("if (%1__vid) %1__vid.pause();");
    body << QStringLiteral("if (media == '') {") << QStringLiteral("\tnotifySeekbars();")
         << QStringLiteral("\tif (!%1.zqVideoNotLoaded && %1.zqDeactivate && player.isPlaying('%2')) %1.zqDeactivate();")
         << QStringLiteral("\t%1.zqVideoNotLoaded = true;");
    if (html5)
        body << QStringLiteral("\tvar mediaObject = player.getMediaObject('%2');")
             << QStringLiteral("\tif (mediaObject) mediaObject.autoplay = false;");
    body << QStringLiteral("\treturn;") << QStringLiteral("}") << QStringLiteral("%1.zqVideoNotLoaded = false;");
    body << (html5 ? html5Lines() : embeddedLines());
    const bool api = needsApi(element, scope);
    if (api && video->videoType == ElementVideoTypeVimeo)
        body << vimeoApiLines();
    if (api && video->videoType == ElementVideoTypeYouTube)
        body << youTubeApiLines();
    if ((video->hasActionOfType(ActionSourceActivate) || video->hasActionOfType(ActionSourceDeactivate))
        && video->videoType != ElementVideoTypeYouTube) {
        if (video->videoType == ElementVideoTypeVimeo)
            body << QStringLiteral("if (%1.zqActivate) %1.zqApiPlayer.on('play', %1.zqActivate);")
                 << QStringLiteral("if (%1.zqDeactivate) {") << QStringLiteral("\t%1.zqApiPlayer.on('pause', %1.zqDeactivate);")
                 << QStringLiteral("\t%1.zqApiPlayer.on('ended', %1.zqDeactivate);") << QStringLiteral("}");
        else
            body << QStringLiteral("if (%1.zqActivate) %1__vid.addEventListener('play', %1.zqActivate);")
                 << QStringLiteral("if (%1.zqDeactivate) {") << QStringLiteral("\t%1__vid.addEventListener('ended', %1.zqDeactivate);")
                 << QStringLiteral("\t%1__vid.addEventListener('pause', %1.zqDeactivate);") << QStringLiteral("}");
    }
    if (video->hasActionOfType(ActionSourceMediaEnded)) {
        if (video->videoType == ElementVideoTypeVimeo)
            body << QStringLiteral("if (%1.zqMediaEnded) %1.zqApiPlayer.on('ended', %1.zqMediaEnded);");
        else if (html5)
            body << QStringLiteral("if (%1.zqMediaEnded) %1__vid.addEventListener('ended', %1.zqMediaEnded);");
    }
    body << QStringLiteral("%1.zqVideoSource = media;");
    if (video->videoType == ElementVideoTypeYouTube)
        body << QStringLiteral("if (skin.zqYoutubeApiLoaded) %1.zqYoutubeApiReady();");
    for (QString& line : body)
        line.replace(QLatin1String("%1"), me).replace(QLatin1String("%2"), id);
    lines << QStringLiteral("el.zqInitMedia = function(media) {") << srcIntend(body, 1) << QStringLiteral("};");
    return lines;
}

QStringList JsSkinElementVideo::html5Lines()
{
    SkinElementVideo* video = videoOf(element);
    const bool file = video->videoType == ElementVideoTypeFile;
    mediaSource = file ? mediaPath(video->fileOrUrl) : video->fileOrUrl;
    QStringList lines{QStringLiteral("%1__vid = document.createElement('video');"),
                      QStringLiteral("%1__vid.className = 'zqskin zqskin_video';"),
                      QStringLiteral("%1__vid.setAttribute('width', '100%');"), QStringLiteral("%1__vid.setAttribute('height', '100%');"),
                      QStringLiteral("%1__vid.setAttribute('crossOrigin', 'anonymous');"),
                      QStringLiteral("%1__vid.setAttribute('controlsList', 'nodownload');"),
                      QStringLiteral("%1__vid.setAttribute('disablepictureinpicture', 'true');"),
                      QStringLiteral("%1__vid.setAttribute('oncontextmenu', 'return false;');")};
    if (video->autoplay)
        lines << QStringLiteral("%1__vid.setAttribute('autoplay', '');");
    if (video->videoControls)
        lines << QStringLiteral("%1__vid.setAttribute('controls', '');");
    if (video->loop)
        lines << QStringLiteral("%1__vid.setAttribute('loop', '');");
    if (video->muted)
        lines << QStringLiteral("%1__vid.muted = true;") << QStringLiteral("%1__vid.volume = 0.0;");
    lines << QStringLiteral("%1__source = document.createElement('source');");
    if (!video->posterFile.isEmpty())
        lines << QStringLiteral("%1__vid.setAttribute('poster', %1.zqPoster);");
    lines << QStringLiteral("%1__source.setAttribute('src', media);") << QStringLiteral("%1__vid.setAttribute('playsinline', 'playsinline');")
          << QStringLiteral("%1__vid.setAttribute('style', ';');") << QStringLiteral("%1__vid.style.outline = 'none';")
          << QStringLiteral("%1__vid.appendChild(%1__source);") << QStringLiteral("%1.appendChild(%1__vid);")
          << QStringLiteral("var videoEl = player.registerVideoElement('%2', %1__vid);")
          << QStringLiteral("videoEl.autoplay = %1;").arg(video->autoplay ? QStringLiteral("true") : QStringLiteral("false"))
          << QStringLiteral("player.changeVolume('%2', 0.0);") << QStringLiteral("notifySeekbars();");
    return lines;
}

QStringList JsSkinElementVideo::embeddedLines()
{
    SkinElementVideo* video = videoOf(element);
    mediaSource = video->videoId;
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    QStringList lines{QStringLiteral("%1__vid = document.createElement('iframe');"),
                      QStringLiteral("%1__vid.className = 'zqskin zqskin_video';")};
    // The id may hold any character: the page encodes it for the address.
    if (video->videoType == ElementVideoTypeYouTube)
        lines << QStringLiteral("var zqYoutubeMedia = media;") << QStringLiteral("var zqTimeParam = '';")
              << QStringLiteral("if (media.indexOf('&') != -1) {")
              << QStringLiteral("\tzqTimeParam = 'start=' + encodeURIComponent(media.substring(media.indexOf('&') + 3)) + '&';")
              << QStringLiteral("\tzqYoutubeMedia = media.substring(0, media.indexOf('&'));") << QStringLiteral("}")
              << QStringLiteral("var zqVideoParams = '?' + zqTimeParam + 'autoplay=%3&controls=%4&loop=%5&enablejsapi=%6&rel=0';")
                     .replace(QLatin1String("%3"), flag(video->autoplay))
                     .replace(QLatin1String("%4"), flag(video->videoControls))
                     .replace(QLatin1String("%5"), flag(video->loop))
                     .replace(QLatin1String("%6"), flag(needsApi(element, scope)))
              << QStringLiteral("var zqVideoUrl = '%3/embed/' + encodeURIComponent(zqYoutubeMedia) + zqVideoParams;")
                     .replace(QLatin1String("%3"), youTubeHost);
    else
        lines << QStringLiteral("var zqVimeoMedia = media;") << QStringLiteral("var zqTimeParam = '';")
              << QStringLiteral("if (media.indexOf('#') != -1) {")
              << QStringLiteral("\tzqTimeParam = media.substring(media.indexOf('#'));")
              << QStringLiteral("\tzqVimeoMedia = media.substring(0, media.indexOf('#'));") << QStringLiteral("}")
              << QStringLiteral("var zqVideoUrl = '%3/video/' + encodeURIComponent(zqVimeoMedia) + '?autoplay=%4&loop=%5&rel=0' + zqTimeParam;")
                     .replace(QLatin1String("%3"), vimeoHost)
                     .replace(QLatin1String("%4"), flag(video->autoplay))
                     .replace(QLatin1String("%5"), flag(video->loop));
    lines << QStringLiteral("%1__vid.setAttribute('src', zqVideoUrl);") << QStringLiteral("%1__vid.setAttribute('width', '100%');")
          << QStringLiteral("%1__vid.setAttribute('height', '100%');")
          << QStringLiteral("%1__vid.setAttribute('allow', 'accelerometer; autoplay; clipboard-write; encrypted-media; gyroscope; "
                            "picture-in-picture; web-share');")
          << QStringLiteral("%1__vid.setAttribute('referrerpolicy', 'strict-origin-when-cross-origin');")
          << QStringLiteral("%1__vid.setAttribute('allowfullscreen', 'true');")
          << QStringLiteral("%1__vid.setAttribute('style', 'border:none; %3; ;');")
                 .replace(QLatin1String("%3"), video->permeable ? QStringLiteral("pointer-events:none;") : QString())
          << QStringLiteral("%1.appendChild(%1__vid);");
    return lines;
}

// The player's mute and volume events reach the embedded player through its API.
QStringList JsSkinElementVideo::vimeoApiLines()
{
    const QString skinObject = QStringLiteral("skin._") + uid();
    return {QStringLiteral("%1.zqApiPlayerType = 'vimeo';"),
            QStringLiteral("%1.zqApiPlayer = new Vimeo.Player(%1__vid);"),
            QStringLiteral("if (player.getPlayerMuted()) %1.zqApiPlayer.setVolume(0);"),
            QStringLiteral("player.addListener('elementmuted', function(event) {"),
            QStringLiteral("\tif (event.id != '%2' && event.id != '_all' && event.id != '_main') return;"),
            QStringLiteral("\tvar api = %3.zqApiPlayer;").replace(QLatin1String("%3"), skinObject),
            QStringLiteral("\tif (event.state == 0) api.setVolume(1);"), QStringLiteral("\telse if (event.state == 1) api.setVolume(0);"),
            QStringLiteral("\telse if (event.state == -1) api.getVolume().then(function(volume) { api.setVolume(volume > 0 ? 0 : 1); });"),
            QStringLiteral("});"), QStringLiteral("player.addListener('elementvolume', function(event) {"),
            QStringLiteral("\tif (event.id != '%2' && event.id != '_main') return;"),
            QStringLiteral("\tvar api = %3.zqApiPlayer;").replace(QLatin1String("%3"), skinObject),
            QStringLiteral("\tif (event.type == 'set') api.setVolume(event.volume);"),
            QStringLiteral("\telse if (event.type == 'change') api.getVolume().then(function(volume) { api.setVolume(volume + event.volume); });"),
            QStringLiteral("});")};
}

QStringList JsSkinElementVideo::youTubeApiLines()
{
    if (scope && scope->owner)
        scope->owner->youTubeApi = true;
    const QString skinObject = QStringLiteral("skin._") + uid();
    QStringList lines{QStringLiteral("%1__vid.id = 'youtube-video';"), QStringLiteral("%1.zqYoutubeApiReady = function() {"),
                      QStringLiteral("\t%1.zqApiPlayerType = 'youtube';"), QStringLiteral("\t%1.zqApiPlayerReady = false;"),
                      QStringLiteral("\t%1.zqApiPlayer = new YT.Player('youtube-video', {"), QStringLiteral("\t\tevents: {"),
                      QStringLiteral("\t\t\t'onReady': function() {"), QStringLiteral("\t\t\t\t%3.zqApiPlayerReady = true;"),
                      QStringLiteral("\t\t\t\tif (player.getPlayerMuted()) %3.zqApiPlayer.mute();"), QStringLiteral("\t\t\t},"),
                      QStringLiteral("\t\t\t'onStateChange': function(event) {"),
                      QStringLiteral("\t\t\t\tif (event.data == 0 && %3.zqMediaEnded) %3.zqMediaEnded();"),
                      QStringLiteral("\t\t\t\tif (event.data == 1 && %3.zqActivate) %3.zqActivate();"),
                      QStringLiteral("\t\t\t\tif ((event.data == 0 || event.data == 2) && %3.zqDeactivate) %3.zqDeactivate();"),
                      QStringLiteral("\t\t\t}"), QStringLiteral("\t\t}"), QStringLiteral("\t});"),
                      QStringLiteral("\tplayer.addListener('elementmuted', function(event) {"),
                      QStringLiteral("\t\tif (event.id != '%2' && event.id != '_all' && event.id != '_main') return;"),
                      QStringLiteral("\t\tvar api = %3.zqApiPlayer;"), QStringLiteral("\t\tif (event.state == 0) api.unMute();"),
                      QStringLiteral("\t\telse if (event.state == 1) api.mute();"),
                      QStringLiteral("\t\telse if (event.state == -1) { if (api.isMuted()) api.unMute(); else api.mute(); }"),
                      QStringLiteral("\t});"), QStringLiteral("\tplayer.addListener('elementvolume', function(event) {"),
                      QStringLiteral("\t\tif (event.id != '%2' && event.id != '_main') return;"),
                      QStringLiteral("\t\tvar api = %3.zqApiPlayer;"),
                      QStringLiteral("\t\tif (event.type == 'set') api.setVolume(event.volume * 100);"),
                      QStringLiteral("\t\telse if (event.type == 'change') api.setVolume(api.getVolume() + event.volume * 100);"),
                      QStringLiteral("\t});"), QStringLiteral("};")};
    for (QString& line : lines)
        line.replace(QLatin1String("%3"), skinObject);
    return lines;
}

void JsSkinElementVideo::getEvents()
{
    JsSkinElementResizable::getEvents();
    SkinElementVideo* video = videoOf(element);
    if (!video)
        return;
    if (mediaSource.isEmpty() && !preview)
        mediaSource = video->videoType == ElementVideoTypeFile ? mediaPath(video->fileOrUrl)
                      : video->videoType == ElementVideoTypeURL ? video->fileOrUrl
                                                                : video->videoId;
    const QString me = elementObject();
    const QString source = QLatin1Char('\'') + encodeJson(mediaSource) + QLatin1Char('\'');
    if (video->visible && video->alpha > 0.0f)
        onLateInit({QStringLiteral("%1.zqInitMedia(%2);").arg(me, source)});
    else
        onLateInit({QStringLiteral("%1.zqVideoSource = %2;").arg(me, source), QStringLiteral("%1.zqVideoNotLoaded = true;").arg(me)});
}

void JsSkinElementVideo::getActivationEvents()
{
    // Activation comes from the media events of the loaded video.
}

QStringList JsSkinElementVideo::getIsActiveCode()
{
    SkinElementVideo* video = videoOf(element);
    if (!video || video->videoType == ElementVideoTypeYouTube || video->videoType == ElementVideoTypeVimeo)
        return JsSkinElementResizable::getIsActiveCode();
    const QString me = elementObject();
    return {QStringLiteral("%1.zqIsActive=function() {").arg(me),
            QStringLiteral("\treturn %1__vid != null && !%1__vid.paused && !%1__vid.ended;").arg(me), QStringLiteral("}")};
}

bool JsSkinElementVideo::getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                                QStringList& preamble, QStringList& body)
{
    Q_UNUSED(preamble);
    body << QStringLiteral("%1.zqInitMedia(player._(%2));")
                .arg(target, action->evaluatedValue.isEmpty() ? QStringLiteral("''") : action->evaluatedValue);
    return true;
}
