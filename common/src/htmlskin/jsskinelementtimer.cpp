#include "jsskinelementtimer.h"

#include "skin/skinelementaction.h"
#include "skin/skinelementtimer.h"

JsSkinElementTimer::~JsSkinElementTimer() = default;

QStringList JsSkinElementTimer::getInitCreateCode()
{
    QStringList lines = JsSkinElementResizable::getInitCreateCode();
    const auto timer = element.dynamicCast<SkinElementTimer>();
    if (!timer)
        return lines;
    if (!timer->permeable)
        lines << QStringLiteral("el.zqPermeable=false;");
    switch (timer->timerType) {
    case ElementTimerTypeLoaded:
        // A placeholder hour until the configuration has loaded.
        lines << QStringLiteral("el.zqTimestamp=skin.zqCurrentTime;") << QStringLiteral("el.zqLastIsActive=false;")
              << QStringLiteral("el.zqTimeout=3600000;");
        break;
    case ElementTimerTypeInit:
        lines << QStringLiteral("el.zqTimestamp=skin.zqCurrentTime;") << QStringLiteral("el.zqLastIsActive=true;")
              << QStringLiteral("el.zqTimeout=%1;").arg(timer->timeout);
        break;
    default:
        lines << QStringLiteral("el.zqTimestamp=0;") << QStringLiteral("el.zqLastIsActive=false;")
              << QStringLiteral("el.zqTimeout=%1;").arg(timer->timeout);
        break;
    }
    return lines;
}

QStringList JsSkinElementTimer::getLoadedCode()
{
    const auto timer = element.dynamicCast<SkinElementTimer>();
    if (!timer || timer->timerType != ElementTimerTypeLoaded)
        return {};
    return {elementObject() + QStringLiteral(".zqTimestamp=skin.zqCurrentTime;"),
            elementObject() + QStringLiteral(".zqTimeout=%1;").arg(timer->timeout)};
}

QStringList JsSkinElementTimer::getIsActiveCode()
{
    const auto timer = element.dynamicCast<SkinElementTimer>();
    if (!timer)
        return JsSkinElementResizable::getIsActiveCode();
    const QString t = elementObject();
    const QString test =
        timer->timerRepeat == ElementTimerRepeatToggle
            ? QStringLiteral("\treturn (%1.zqTimestamp==0 ? false : (Math.floor((skin.zqCurrentTime - %1.zqTimestamp) / "
                             "%1.zqTimeout) % 2 == 0));")
                  .arg(t)
            : QStringLiteral("\treturn (%1.zqTimestamp + %1.zqTimeout) >= skin.zqCurrentTime;").arg(t);
    return {t + QStringLiteral(".zqIsActive=function() {"), test, QStringLiteral("}")};
}

bool JsSkinElementTimer::getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                                QStringList& preamble, QStringList& body)
{
    Q_UNUSED(preamble);
    body << QStringLiteral("%1.zqTimeout=Number(%2) * 1000.0;").arg(target, action->evaluatedValue)
         << QStringLiteral("%1.zqTimestamp=skin.zqCurrentTime;").arg(target);
    return true;
}

void JsSkinElementTimer::getActivationEvents() {}
