#include "jsskinelementlottie.h"

#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skinelementlottie.h"
#include "zqstringtools.h"

#include <QLocale>

JsSkinElementLottie::~JsSkinElementLottie() = default;

QMap<QString, QString> JsSkinElementLottie::getCssProperties()
{
    QMap<QString, QString> css = JsSkinElementResizable::getCssProperties();
    if (const auto lottie = element.dynamicCast<SkinElementLottie>())
        css.insert(QStringLiteral("background"), cssRgbaColor(lottie->background));
    return css;
}

// The SVG aspect rule for the scaling and the alignment cell.
static QString lottieAspectRatio(SkinElementScaling scaling, int alignment)
{
    if (scaling != ElementScalingMin && scaling != ElementScalingMax)
        return QStringLiteral("none");
    static const char* const x[] = {"xMin", "xMid", "xMax"};
    static const char* const y[] = {"YMin", "YMid", "YMax"};
    const int cell = qBound(0, alignment, 8);
    return QStringLiteral("%1%2 %3")
        .arg(QLatin1String(x[cell % 3]), QLatin1String(y[cell / 3]),
             scaling == ElementScalingMin ? QStringLiteral("meet") : QStringLiteral("slice"));
}

QStringList JsSkinElementLottie::getInitCreateCode()
{
    QStringList lines = JsSkinElementResizable::getInitCreateCode();
    const auto lottie = element.dynamicCast<SkinElementLottie>();
    if (!lottie)
        return lines;
    const QString name = (scope ? scope->imageFolder : QString()) + QLatin1Char('/') + uid() + QStringLiteral(".json");
    if (scope)
        scope->addImage(name, lottie->lottieFile, false);
    const bool hover = lottie->lottieHover != ElementLottieHoverActionNone;
    lines << QStringLiteral("el.zqLottie = lottie.loadAnimation({") << QStringLiteral("\tcontainer: el,")
          << QStringLiteral("\tpath: basePath + '%1',").arg(encodeJson(name))
          << QStringLiteral("\tautoplay: %1,").arg(lottie->lottieAutoPlay && !hover ? QStringLiteral("true") : QStringLiteral("false"))
          << QStringLiteral("\tloop: %1,").arg(lottie->lottieLoop == 0 ? QStringLiteral("true") : QString::number(lottie->lottieLoop - 1))
          << QStringLiteral("\trendererSettings: {")
          << QStringLiteral("\t\tpreserveAspectRatio: '%1'").arg(lottieAspectRatio(lottie->lottieScaling, lottie->lottieAlignment))
          << QStringLiteral("\t}") << QStringLiteral("});");
    if (lottie->lottieSpeed != 1.0)
        lines << QStringLiteral("el.zqLottie.setSpeed(%1);").arg(QString::number(lottie->lottieSpeed, 'g', QLocale::FloatingPointShortest));
    const QString object = elementObject();
    if (lottie->lottieBackwards)
        lines << QStringLiteral("el.zqLottie.setDirection(-1);")
              << QStringLiteral("el.zqLottie.addEventListener('data_ready', function() {")
              << QStringLiteral("\t%1.zqLottie.goToAndStop(%1.zqLottie.getDuration(true), true);").arg(object)
              << QStringLiteral("});");
    if (lottie->hasActionOfType(ActionSourceMediaEnded))
        lines << QStringLiteral("el.zqLottie.addEventListener('complete', function() {")
              << QStringLiteral("\t%1.zqMediaEnded();").arg(object) << QStringLiteral("});");
    return lines;
}

QStringList JsSkinElementLottie::getLateInitCode()
{
    const auto lottie = element.dynamicCast<SkinElementLottie>();
    if (!lottie || lottie->lottieHover == ElementLottieHoverActionNone)
        return {};
    const QString o = elementObject();
    const QString a = o + QStringLiteral(".zqLottie");
    QStringList lines;
    lines << QStringLiteral("%1.loop = %2;").arg(a, lottie->lottieHover == ElementLottieHoverActionPlayLoop ? QStringLiteral("true")
                                                                                                          : QStringLiteral("false"))
          << QStringLiteral("%1.addEventListener('mouseenter', function() {").arg(o) << QStringLiteral("\t%1.stop();").arg(a)
          << QStringLiteral("\t%1.setDirection(1);").arg(a) << QStringLiteral("\t%1.play();").arg(a) << QStringLiteral("});");
    if (lottie->lottieHover == ElementLottieHoverActionPlayonceandback) {
        // Once a backward run is back at the start, the next entry plays forwards.
        lines << QStringLiteral("%1.addEventListener('complete', function() {").arg(a)
              << QStringLiteral("\tif(%1.currentFrame == 0) {").arg(a) << QStringLiteral("\t\t%1.setDirection(1);").arg(a)
              << QStringLiteral("\t}") << QStringLiteral("});")
              << QStringLiteral("%1.addEventListener('mouseleave', function() {").arg(o)
              << QStringLiteral("\t%1.setDirection(-1);").arg(a) << QStringLiteral("\t%1.play();").arg(a) << QStringLiteral("});");
    } else {
        lines << QStringLiteral("%1.addEventListener('mouseleave', function() {").arg(o)
              << QStringLiteral("\t%1.goToAndStop(0);").arg(a) << QStringLiteral("});");
    }
    return lines;
}

void JsSkinElementLottie::getEvents() {}
