#include "javascriptskinbase.h"

#include "datamodel/vsrpanoramaproject.h"
#include "htmlskin/javascriptskin.h"
#include "htmlskin/jsskinelement.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skin.h"
#include "skin/skinelement.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementhotspot.h"
#include "skin/skinelementrectangle.h"
#include "skin/skinelementscrollarea.h"
#include "zqstringtools.h"

#include <QDebug>

JavaScriptSkinBase::JavaScriptSkinBase(JavaScriptSkin* owner) : owner(owner)
{
    if (owner)
        imageFolder = owner->imageFolder;
}

JavaScriptSkinBase::~JavaScriptSkinBase()
{
    jsElements.clear();
}

QSharedPointer<Skin> JavaScriptSkinBase::getSkin() const
{
    return owner ? owner->skin.toStrongRef() : QSharedPointer<Skin>();
}

QSharedPointer<VsrPanoramaProject> JavaScriptSkinBase::getProject() const
{
    return owner ? owner->project.toStrongRef() : QSharedPointer<VsrPanoramaProject>();
}

QString JavaScriptSkinBase::setElementVisibility(const QString& element, bool visible)
{
    Q_UNUSED(element);
    Q_UNUSED(visible);
    return {};
}

JsSkinElement* JavaScriptSkinBase::getJsElement(QSharedPointer<SkinElement> element)
{
    const auto it = jsElements.constFind(element);
    return it == jsElements.constEnd() ? nullptr : it.value().data();
}

QStringList JavaScriptSkinBase::listenerCode(int indent) const
{
    QStringList lines;
    const QString tabs(indent, QLatin1Char('\t'));
    for (auto it = codeMap.constBegin(); it != codeMap.constEnd(); ++it) {
        if (it.key().startsWith(QLatin1Char('_')) || it.value().isEmpty())
            continue;
        // Variable keys carry the author's variable name: a string, escaped once.
        lines << tabs + QStringLiteral("player.addListener('") + encodeJson(it.key()) + QStringLiteral("', function(event) {");
        lines << srcIntend(it.value(), indent + 1);
        lines << tabs + QStringLiteral("});");
    }
    return lines;
}

QStringList JavaScriptSkinBase::getCode()
{
    const QSharedPointer<Skin> skin = getSkin();
    if (!skin)
        return {};
    kind = MainSkin;
    addVariablesLogicBlockCode();
    if (skin->rootElement)
        getJavaScript(skin->rootElement, skin->rootElement, true, 1);
    QStringList lines;
    lines << srcIntend(codeMap.value(JavaScriptSkin::onInitEv), 1);
    lines << srcIntend(codeMap.value(JavaScriptSkin::onLateInitEv), 1);
    lines << listenerCode(1);
    return lines;
}

void JavaScriptSkinBase::getJavaScript(QSharedPointer<SkinElement> element, QSharedPointer<SkinElement> scopeRoot,
                                       bool skipElementCode, int level)
{
    Q_UNUSED(level);
    if (!getJsElement(element)) {
        qDebug() << "Element missing!" << element->id;
        return;
    }
    if (!skipElementCode) {
        getElementSetup(element);
        getActions(element, scopeRoot);
        getModifier(element);
    }
    if (element.dynamicCast<SkinElementCloner>() && !(kind == ClonerInstance && element == scopeRoot))
        return;
    for (const QSharedPointer<SkinElement>& child : std::as_const(element->children)) {
        if (child->ignoreOnOutput() || child.dynamicCast<SkinElementHotspot>() || child->cloneParent)
            continue;
        getJavaScript(child, scopeRoot, false, 1);
        QString line;
        if (element == scopeRoot) {
            if (kind == MainSkin)
                line = QStringLiteral("me.divSkin.appendChild(me._%1);").arg(child->uid);
            else if (kind == ClonerInstance)
                line = QStringLiteral("me.__div.appendChild(me._%1);").arg(child->uid);
            else
                line = QStringLiteral("me._%1.appendChild(me._%2);").arg(element->uid, child->uid);
        } else if (element.dynamicCast<SkinElementScrollarea>()) {
            line = QStringLiteral("me._%1__content.appendChild(me._%2);").arg(element->uid, child->uid);
        } else {
            line = QStringLiteral("me._%1.appendChild(me._%2);").arg(element->uid, child->uid);
        }
        codeMap[JavaScriptSkin::onInitEv] << line;
    }
}

void JavaScriptSkinBase::getElementSetup(QSharedPointer<SkinElement> element)
{
    JsSkinElement* generator = getJsElement(element);
    if (!generator)
        return;
    codeMap[JavaScriptSkin::onInitEv] += generator->getInitCode();
    codeMap[JavaScriptSkin::onInitEv] += generator->getIsActiveCode();
    codeMap[JavaScriptSkin::onInitEv] += generator->getNodeIdCode();
    codeMap[JavaScriptSkin::onLateInitEv] += generator->getLateInitCode();
    codeMap[JavaScriptSkin::onViewerInitEv] += generator->getViewerInitCode();
    codeMap[JavaScriptSkin::onLoadedEv] += generator->getLoadedCode();
}

void JavaScriptSkinBase::addScriptEvents(QSharedPointer<SkinElement> element)
{
    if (JsSkinElement* generator = getJsElement(element)) {
        generator->getEvents();
        generator->getActivationEvents();
    }
}

void JavaScriptSkinBase::codeMapAppendCode(int event, const QStringList& lines)
{
    QString key;
    if (event < 100)
        key = playerEventMap.value(PlayerEvent(event));
    else
        key = JavaScriptSkin::onVariableChangedEv + (owner ? owner->variableEvents.value(event) : QString());
    codeMap[key] += lines;
}

void JavaScriptSkinBase::appendStringListMap(QMap<QString, QStringList>* map, const QString& key, const QStringList& lines)
{
    map->insert(key, map->value(key) + lines);
}

void JavaScriptSkinBase::addPlayerEvent(QList<PlayerEvent>* events, PlayerEvent event, const QString& name,
                                        QString& current)
{
    if (!events || name == current || events->contains(event))
        return;
    events->append(event);
    current = name;
}

QRect JavaScriptSkinBase::getElementRect(QSharedPointer<SkinElement> element)
{
    const int ox = getElementParentOfsX(element);
    const int oy = getElementParentOfsY(element);
    const int left = int(float(ox) + element->rx());
    const int top = int(float(oy) + element->ry());
    return QRect(left, top, int(element->w()), int(element->h()));
}

QRect JavaScriptSkinBase::getDivRectangle(SkinElementRectangle* rectangle)
{
    const QSharedPointer<Skin> skin = getSkin();
    if (!skin || !rectangle)
        return QRect(0, 0, 0, 0);
    const QSharedPointer<SkinElement> element = skin->getSkinElementSPtr(rectangle);
    const double ox = getElementParentOfsX(element);
    const double oy = getElementParentOfsY(element);
    const int left = int(ox + rectangle->rx() - 0.5 * rectangle->borderWidthLeft());
    const int top = int(oy + rectangle->ry() - 0.5 * rectangle->borderWidthTop());
    const int width = int(rectangle->w() - 0.5 * rectangle->borderWidthHorCombined());
    const int height = int(rectangle->h() - 0.5 * rectangle->borderWidthVertCombined());
    return QRect(left, top, width, height);
}

void JavaScriptSkinBase::addImage(const QString& name, const QByteArray& data, bool flag)
{
    Q_UNUSED(flag);
    if (owner)
        owner->addImage(name, data);
}

void JavaScriptSkinBase::addSvgImage(const QString& name, const QByteArray& data, QSize size, bool flag)
{
    Q_UNUSED(flag);
    if (owner)
        owner->addSvgImage(name, data, size);
}

QString JavaScriptSkinBase::outputPath() const
{
    return owner ? owner->outputFolder : QString();
}

QString JavaScriptSkinBase::elementAccessor(const QSharedPointer<SkinElement>& element) const
{
    return QStringLiteral("me._") + element->uid + (userDataMembers ? QStringLiteral(".userData") : QString());
}
