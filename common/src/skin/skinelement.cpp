#include "skinelement.h"

#include "skin.h"
#include "skinelementaction.h"
#include "skinelementbutton.h"
#include "skinelementcloner.h"
#include "skinelementcode.h"
#include "skinelementexternal.h"
#include "skinelementhotspot.h"
#include "skinelementlogicblock.h"
#include "skinelementlogiccondition.h"
#include "skinelementlogicexpression.h"
#include "skinelementlottie.h"
#include "skinelementmap.h"
#include "skinelementmarker.h"
#include "skinelementmodel.h"
#include "skinelementmodifier.h"
#include "skinelementnodeimage.h"
#include "skinelementpdf.h"
#include "skinelementscrollarea.h"
#include "skinelementseekbar.h"
#include "skinelementsvg.h"
#include "skinelementtext.h"
#include "skinelementtimer.h"
#include "skinelementvideo.h"
#include "skinkeywords.h"
#include "skinvariable.h"
#include "skinconfigfile/vsrconfigskinelement.h"

#include <QMessageBox>
#include <QQueue>
#include <QRegularExpression>
#include <cmath>

SkinElement::SkinElement(QSharedPointer<Skin> owner)
    : skin(owner)
{
}

SkinElement::SkinElement(const SkinElement& other)
    : QObject()
    , m_rx(other.m_rx)
    , m_ry(other.m_ry)
    , m_dx(other.m_dx)
    , m_dy(other.m_dy)
    , m_xUnit(other.m_xUnit)
    , m_yUnit(other.m_yUnit)
    , m_useXPosCSS(other.m_useXPosCSS)
    , m_useYPosCSS(other.m_useYPosCSS)
    , anchor(other.anchor)
    , center(other.center)
    , m_parent(other.m_parent)
    , id(other.id)
    , uid(other.uid)
    , zIndex(other.zIndex)
    , permeable(other.permeable)
    , alpha(other.alpha)
    , angle(other.angle)
    , scaleX(other.scaleX)
    , scaleY(other.scaleY)
    , visible(other.visible)
    , handCursor(other.handCursor)
    , cursor(ElementCursorNone)
    , m_ignoreOnOutput(other.m_ignoreOnOutput)
    , cssClasses(other.cssClasses)
    , cssStyles(other.cssStyles)
    , cssStyleInner(other.cssStyleInner)
    , keyCode(other.keyCode)
    , noTranslation(other.noTranslation)
    , tabIndex(other.tabIndex)
    , ariaLabel(other.ariaLabel)
    , ariaDescription(other.ariaDescription)
    , ariaDetails(other.ariaDetails)
    , ariaRole(other.ariaRole)
    , ariaHidden(other.ariaHidden)
    , notes(other.notes)
    , marked(other.marked)
    , guiVisible(other.guiVisible)
    , guiTreeOpen(other.guiTreeOpen)
    , guiLock(other.guiLock)
    , skin(other.skin)
{
}

SkinElement::~SkinElement()
{
    children.clear();
    actions.clear();
    modifiers.clear();
    logicBlocks.clear();
}

// ---- geometry ----

float SkinElement::referenceWidth() const
{
    if (const QSharedPointer<SkinElement> p = parent())
        return p->w();
    const QSharedPointer<Skin> s = skinSPtr();
    return s ? float(s->windowWidth()) : 0.0f;
}

float SkinElement::referenceHeight() const
{
    if (const QSharedPointer<SkinElement> p = parent())
        return p->h();
    const QSharedPointer<Skin> s = skinSPtr();
    return s ? float(s->windowHeight()) : 0.0f;
}

double SkinElement::roundTwoDecimals(double value)
{
    double v = value * 100.0;
    v += v > 0 ? 0.5 : -0.5;
    return double(qint64(v)) / 100.0;
}

float SkinElement::ax() const
{
    const QSharedPointer<Skin> s = skinSPtr();
    if (!s)
        return 0;
    const QSharedPointer<SkinElement> p = parent();
    const double b = p ? p->borderWidthLeft() : 0;
    const double origin = p ? p->x() : 0;
    const double width = p ? p->w() : s->windowWidth();
    switch (anchor % 3) {
    case 1:
        return float(origin + b + width * 0.5);
    case 2:
        return float(origin + b + width);
    default:
        return float(origin + b);
    }
}

float SkinElement::ay() const
{
    const QSharedPointer<Skin> s = skinSPtr();
    if (!s)
        return 0;
    const QSharedPointer<SkinElement> p = parent();
    const double b = p ? p->borderWidthTop() : 0;
    const double origin = p ? p->y() : 0;
    const double height = p ? p->h() : s->windowHeight();
    switch (anchor / 3) {
    case 1:
        return float(origin + b + height * 0.5);
    case 2:
        return float(origin + b + height);
    default:
        return float(origin + b);
    }
}

double SkinElement::dxInPx() const
{
    if (m_xUnit == ElementUnitPixels)
        return m_dx;
    return double(referenceWidth()) * m_dx / 100.0;
}

double SkinElement::dyInPx() const
{
    if (m_yUnit == ElementUnitPixels)
        return m_dy;
    return double(referenceHeight()) * m_dy / 100.0;
}

float SkinElement::x() const
{
    const double d = dxInPx();
    const double a = ax();
    switch (anchor % 3) {
    case 1:
        return float(a + d - double(w()) * 0.5 - borderWidthLeft());
    case 2:
        return float(a - d - double(w()) - borderWidthHorCombined());
    default:
        return float(a + d);
    }
}

float SkinElement::y() const
{
    const double d = dyInPx();
    const double a = ay();
    switch (anchor / 3) {
    case 1:
        return float(a + d - double(h()) * 0.5 - borderWidthTop());
    case 2:
        return float(a - d - double(h()) - borderWidthVertCombined());
    default:
        return float(a + d);
    }
}

void SkinElement::setX(float value)
{
    const double a = ax();
    double t;
    switch (anchor % 3) {
    case 1:
        t = double(value) - a + double(w()) * 0.5 + borderWidthLeft();
        break;
    case 2:
        t = a - double(value) - double(w()) - borderWidthHorCombined();
        break;
    default:
        t = double(value) - a;
    }
    if (m_xUnit == ElementUnitPixels)
        m_dx = std::round(t);
    else if (referenceWidth() != 0)  // inside a parent without size no percentage places anything
        m_dx = roundTwoDecimals(t / referenceWidth() * 100.0);
}

void SkinElement::setY(float value)
{
    const double a = ay();
    double t;
    switch (anchor / 3) {
    case 1:
        t = double(value) - a + double(h()) * 0.5 + borderWidthTop();
        break;
    case 2:
        t = a - double(value) - double(h()) - borderWidthVertCombined();
        break;
    default:
        t = double(value) - a;
    }
    if (m_yUnit == ElementUnitPixels)
        m_dy = std::round(t);
    else if (referenceHeight() != 0)
        m_dy = roundTwoDecimals(t / referenceHeight() * 100.0);
}

float SkinElement::xInUnits() const
{
    if (!skinSPtr())
        return 0;
    const float v = x();
    if (m_xUnit == ElementUnitPercent)
        return referenceWidth() != 0 ? float(roundTwoDecimals(double(v) / referenceWidth() * 100.0)) : 0.0f;
    return v;
}

float SkinElement::yInUnits() const
{
    if (!skinSPtr())
        return 0;
    const float v = y();
    if (m_yUnit == ElementUnitPercent)
        return referenceHeight() != 0 ? float(roundTwoDecimals(double(v) / referenceHeight() * 100.0)) : 0.0f;
    return v;
}

void SkinElement::setXInUnits(float value)
{
    if (!skinSPtr())
        return;
    if (m_xUnit == ElementUnitPercent)
        value = value * referenceWidth() / 100.0f;
    setX(value);
}

void SkinElement::setYInUnits(float value)
{
    if (!skinSPtr())
        return;
    if (m_yUnit == ElementUnitPercent)
        value = value * referenceHeight() / 100.0f;
    setY(value);
}

QString SkinElement::xUnitStr() const
{
    return m_xUnit == ElementUnitPixels ? QStringLiteral("px") : QStringLiteral("%");
}

QString SkinElement::yUnitStr() const
{
    return m_yUnit == ElementUnitPixels ? QStringLiteral("px") : QStringLiteral("%");
}

float SkinElement::w() const
{
    if (parent())
        return 0;
    const QSharedPointer<Skin> s = skinSPtr();
    return s ? float(s->windowWidth()) : 0.0f;
}

float SkinElement::h() const
{
    if (parent())
        return 0;
    const QSharedPointer<Skin> s = skinSPtr();
    return s ? float(s->windowHeight()) : 0.0f;
}

void SkinElement::changeXUnit(SkinElementUnit unit)
{
    if (unit == m_xUnit)
        return;
    const double d = m_dx;
    const double ref = referenceWidth();
    m_xUnit = unit;
    if (unit != ElementUnitPercent)
        m_dx = d * ref / 100.0;
    else if (ref != 0)
        m_dx = d / ref * 100.0;
}

void SkinElement::changeYUnit(SkinElementUnit unit)
{
    if (unit == m_yUnit)
        return;
    const double d = m_dy;
    const double ref = referenceHeight();
    m_yUnit = unit;
    if (unit != ElementUnitPercent)
        m_dy = d * ref / 100.0;
    else if (ref != 0)
        m_dy = d / ref * 100.0;
}

void SkinElement::setAnchor(int value)
{
    if (value < 0 || value > 8)
        return;
    const float px = x();
    const float py = y();
    anchor = value;
    setX(px);
    setY(py);
}

// ---- canvas picking ----

QRect SkinElement::rect()
{
    return QRect(int(x()), int(y()), int(w() + borderWidthHorCombined()), int(h() + borderWidthVertCombined()));
}

QRect SkinElement::selectRect(bool)
{
    return QRect(int(x() - 2), int(y() - 2), int(w() + 4), int(h() + 4));
}

QRect SkinElement::outlineRect(bool flag)
{
    QRect result = rect();
    const auto snapshot = children;
    for (const QSharedPointer<SkinElement>& child : snapshot)
        result = result.united(child->outlineRect(flag));
    return result;
}

bool SkinElement::overlapTest(QRect r)
{
    return r.intersects(rect());
}

bool SkinElement::hitTest(int px, int py, bool, QSharedPointer<SkinElement> expanded)
{
    if (!skinSPtr())
        return false;
    const QSharedPointer<SkinElement> p = parent();
    const bool skipClipping = (p && p == expanded) || (!p && !expanded);
    if (!skipClipping) {
        for (QSharedPointer<SkinElement> a = p; a; a = a->parent()) {
            if (a->elementType() == ElementTypeScrollarea && a != expanded
                && !a->selectRect(false).contains(px, py))
                return false;
        }
    }
    return selectRect(false).contains(px, py) && !guiLock;
}

QVariant SkinElement::posToJS()
{
    QVariantMap map;
    map.insert(QStringLiteral("x"), xPosCSS());
    map.insert(QStringLiteral("y"), yPosCSS());
    return map;
}

void SkinElement::setPosFromJS(QVariant value)
{
    if (!value.canConvert<QVariantMap>())
        return;
    const QVariantMap map = value.toMap();
    if (map.contains(QStringLiteral("x")))
        setXPosFromJS(map.value(QStringLiteral("x")));
    if (map.contains(QStringLiteral("y")))
        setYPosFromJS(map.value(QStringLiteral("y")));
}

void SkinElement::setXPosFromJS(QVariant value)
{
    const int type = value.typeId();
    if (type == QMetaType::Int || type == QMetaType::Double) {
        m_useXPosCSS = false;
        m_dx = value.toFloat();
    } else if (type == QMetaType::QString) {
        m_useXPosCSS = true;
        m_xPosCSS = value.toString();
    }
}

void SkinElement::setYPosFromJS(QVariant value)
{
    const int type = value.typeId();
    if (type == QMetaType::Int || type == QMetaType::Double) {
        m_useYPosCSS = false;
        m_dy = value.toFloat();
    } else if (type == QMetaType::QString) {
        m_useYPosCSS = true;
        m_yPosCSS = value.toString();
    }
}

// ---- tree ----

void SkinElement::setParent(QSharedPointer<SkinElement> newParent, int index)
{
    if (!skinSPtr())
        return;
    if (const QSharedPointer<SkinElement> old = parent()) {
        for (int i = 0; i < old->children.size(); ++i) {
            if (old->children.at(i).data() == this) {
                old->children.removeAt(i);
                break;
            }
        }
    }
    m_parent = newParent;
    if (!newParent)
        return;
    for (const QSharedPointer<SkinElement>& child : std::as_const(newParent->children)) {
        if (child.data() == this)
            return;
    }
    const QSharedPointer<SkinElement> self = selfSPtr();
    if (!self)
        return;
    if (index < 0 || index > newParent->children.size())
        newParent->children.append(self);
    else
        newParent->children.insert(index, self);
}

int SkinElement::addElement(QSharedPointer<SkinElement> element)
{
    if (!skinSPtr() || !element)
        return 0;
    const int before = int(children.size());
    element->setParent(selfSPtr(), -1);
    return before;
}

void SkinElement::insertElement(int index, QSharedPointer<SkinElement> element)
{
    if (!skinSPtr() || !element)
        return;
    element->setParent(selfSPtr(), index);
}

bool SkinElement::removeElement(QSharedPointer<SkinElement> element)
{
    if (!element)
        return false;
    for (const QSharedPointer<SkinElement>& child : std::as_const(children)) {
        if (child == element) {
            element->setParent(QSharedPointer<SkinElement>(), -1);
            return true;
        }
    }
    const auto snapshot = children;
    for (const QSharedPointer<SkinElement>& child : snapshot) {
        if (child->removeElement(element))
            return true;
    }
    return false;
}

QSharedPointer<SkinElement> SkinElement::findElement(int px, int py, bool permeableFlag,
                                                     QSharedPointer<SkinElement> expanded)
{
    const QSharedPointer<Skin> s = skinSPtr();
    if (!s || !guiVisible)
        return {};
    QSharedPointer<SkinElement> fallback;
    const auto snapshot = children;
    for (int i = int(snapshot.size()) - 1; i >= 0; --i) {
        const QSharedPointer<SkinElement> hit = snapshot.at(i)->findElement(px, py, permeableFlag, expanded);
        if (!hit)
            continue;
        if (!permeableFlag || !hit->permeable)
            return hit;
        fallback = hit;
    }
    if (hitTest(px, py, permeableFlag, expanded) && !fallback)
        return s->getSkinElementSPtr(this);
    return fallback;
}

bool SkinElement::findElement(QSharedPointer<SkinElement> element)
{
    for (const QSharedPointer<SkinElement>& child : std::as_const(children)) {
        if (child == element)
            return true;
    }
    const auto snapshot = children;
    for (const QSharedPointer<SkinElement>& child : snapshot) {
        if (child->findElement(element))
            return true;
    }
    return false;
}

QSharedPointer<SkinElement> SkinElement::findElement(const QRegularExpression& pattern)
{
    const QRegularExpression whole(QRegularExpression::anchoredPattern(pattern.pattern()), pattern.patternOptions());
    const auto snapshot = children;
    for (const QSharedPointer<SkinElement>& child : snapshot) {
        if (whole.match(child->id).hasMatch())
            return child;
        if (QSharedPointer<SkinElement> found = child->findElement(pattern))
            return found;
    }
    return {};
}

QSharedPointer<SkinElement> SkinElement::findElement(const QString& text, bool regExp)
{
    if (regExp)
        return findElement(QRegularExpression(text));
    const auto snapshot = children;
    for (const QSharedPointer<SkinElement>& child : snapshot) {
        if (child->id == text)
            return child;
        if (QSharedPointer<SkinElement> found = child->findElement(text, false))
            return found;
    }
    return {};
}

QSharedPointer<SkinElement> SkinElement::getTopClonerParent()
{
    QSharedPointer<SkinElement> result;
    for (QSharedPointer<SkinElement> p = parent(); p; p = p->parent()) {
        const QSharedPointer<Skin> s = skinSPtr();
        if (!s || p == s->rootElement)
            break;
        if (p->elementType() == ElementTypeCloner)
            result = p;
    }
    return result;
}

bool SkinElement::testRegularChild(QSharedPointer<SkinElement> element)
{
    const QSharedPointer<Skin> s = skinSPtr();
    if (!s)
        return false;
    const QSharedPointer<SkinElement> self = s->getSkinElementSPtr(this);
    if (!self)
        return false;
    QList<QSharedPointer<SkinElement>> stack{self};
    while (!stack.isEmpty()) {
        const QSharedPointer<SkinElement> current = stack.takeLast();
        for (const QSharedPointer<SkinElement>& child : std::as_const(current->children)) {
            if (child == element)
                return true;
            if (!child->cloneParent && !qobject_cast<SkinElementCloner*>(child.data()))
                stack.append(child);
        }
    }
    return false;
}

bool SkinElement::supportsSetValue() const
{
    switch (elementType()) {
    case ElementTypeMap:
    case ElementTypeText:
    case ElementTypeTimer:
    case ElementTypeExternal:
    case ElementTypeCloner:
    case ElementTypeVideo:
    case ElementTypeSeekbar:
    case ElementTypePdf:
        return true;
    default:
        return false;
    }
}

int SkinElement::count() const
{
    int n = 1;
    for (const QSharedPointer<SkinElement>& child : children)
        n += child->count();
    return n;
}

int SkinElement::visibleCount(int depth)
{
    treeDepth = depth;
    int result = depth >= 0 ? 1 : 0;
    const auto snapshot = children;
    if (depth == -1) {
        for (const QSharedPointer<SkinElement>& child : snapshot)
            result += child->visibleCount(0);
        return result;
    }
    for (const QSharedPointer<SkinElement>& child : snapshot) {
        const int rows = child->visibleCount(depth + 1);
        if (guiTreeOpen)
            result += rows;
    }
    return result;
}

void SkinElement::setAllMarked(bool mark)
{
    marked = mark;
    const auto snapshot = children;
    for (const QSharedPointer<SkinElement>& child : snapshot)
        child->setAllMarked(mark);
}

void SkinElement::gatherIDs(QStringList* ids) const
{
    if (!id.isEmpty() && !ids->contains(id))
        ids->append(id);
    for (const QSharedPointer<SkinElement>& child : children)
        child->gatherIDs(ids);
}

// ---- element XML ----

static QSharedPointer<SkinElement> createElement(VsrConfigSkinElement* node, const QSharedPointer<Skin>& skin)
{
    switch (SkinKeywords::elementType(node)) {
    case ElementTypeNone:
        if (!node->imageNormal().isEmpty() && !node->imageOver().isEmpty())
            return SkinElement::create<SkinElementButton>(skin);
        if (!node->imageNormal().isEmpty())
            return SkinElement::create<SkinElementImage>(skin);
        return {};
    case ElementTypeImage:
        return SkinElement::create<SkinElementImage>(skin);
    case ElementTypeButton:
        return SkinElement::create<SkinElementButton>(skin);
    case ElementTypeNodeimage:
        return SkinElement::create<SkinElementNodeImage>(skin);
    case ElementTypeMap:
        return SkinElement::create<SkinElementMap>(skin);
    case ElementTypeRectangle:
        return SkinElement::create<SkinElementRectangle>(skin);
    case ElementTypeText:
        return SkinElement::create<SkinElementText>(skin);
    case ElementTypeContainer:
        return SkinElement::create<SkinElementContainer>(skin);
    case ElementTypeScrollarea:
        return SkinElement::create<SkinElementScrollarea>(skin);
    case ElementTypeTimer:
        return SkinElement::create<SkinElementTimer>(skin);
    case ElementTypeHotspot:
        return SkinElement::create<SkinElementHotspot>(skin);
    case ElementTypeSvg:
        return SkinElement::create<SkinElementSvg>(skin);
    case ElementTypeExternal:
        return SkinElement::create<SkinElementExternal>(skin);
    case ElementTypeMark:
        return SkinElement::create<SkinElementMarker>(skin);
    case ElementTypeCloner:
        return SkinElement::create<SkinElementCloner>(skin);
    case ElementTypeVideo:
        return SkinElement::create<SkinElementVideo>(skin);
    case ElementTypeSeekbar:
        return SkinElement::create<SkinElementSeekbar>(skin);
    case ElementTypePdf:
        return SkinElement::create<SkinElementPdf>(skin);
    case ElementTypeLottie:
        return SkinElement::create<SkinElementLottie>(skin);
    case ElementTypeCode:
        return SkinElement::create<SkinElementCode>(skin);
    case ElementTypeModel:
        return SkinElement::create<SkinElementModel>(skin);
    case ElementTypeSwf:
        if (skin->showErrors) {
            QMessageBox::warning(nullptr, QObject::tr("Loading Skin"),
                                 QObject::tr("This skin contains SWF elements which are no longer supported.\n"
                                             "SWF elements will be removed from the skin when you save it."));
            skin->removedOnLoad = true;
        }
        return {};
    default:
        return {};
    }
}

QSharedPointer<SkinElement> SkinElement::loadChild(VsrConfigSkinElement* node, ZipFile* archive)
{
    const QSharedPointer<Skin> s = skinSPtr();
    if (!s || !node)
        return {};
    QSharedPointer<SkinElement> element = createElement(node, s);
    if (!element)
        return {};
    element->load(node, archive);
    addElement(element);
    return element;
}

void SkinElement::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    const int a = node->readValueInteger("anchor", 0);
    if (a >= 0 && a <= 8)
        setAnchor(a);
    id = node->readValueString("id", QString());
    highlightColor = node->readValueColor("highlightcolor", QColor());
    m_dx = node->readValueFloat("x", 0);
    m_dy = node->readValueFloat("y", 0);
    m_xPosCSS = node->readValueString("xposcss", QString());
    m_yPosCSS = node->readValueString("yposcss", QString());
    m_useXPosCSS = node->readValueInteger("usexposcss", 0) != 0;
    m_useYPosCSS = node->readValueInteger("useyposcss", 0) != 0;
    m_xUnit = SkinKeywords::unit(node, "xunit");
    m_yUnit = SkinKeywords::unit(node, "yunit");
    alpha = float(node->readValueFloat("alpha", 1.0));
    // Old files wrote the opacity under "Alpha"; "alpha" wins unless it is 1.
    if (node->readValueFloat("alpha", 1.0) == 1.0 && node->readValueFloat("Alpha", 1.0) != 1.0)
        alpha = float(node->readValueFloat("Alpha", 1.0));
    angle = float(node->readValueFloat("angle", 0));
    scaleX = float(node->readValueFloat("scalex", 1));
    scaleY = float(node->readValueFloat("scaley", 1));
    visible = node->readValueInteger("visible", 1) != 0;
    center = node->readValueInteger("center", 4);
    zIndex = node->readValueInteger("zindex", -10000);
    if (!node->readValueString("permeable", QString()).isEmpty())
        permeable = node->readValueInteger("permeable", 0) != 0;
    hotspotProxy = node->readValueString("hotspotproxy", QString());
    if (!node->readValueString("handcursor", QString()).isEmpty())
        handCursor = node->readValueInteger("handcursor", 0) != 0;
    const SkinElementCursor storedCursor = SkinKeywords::cursor(node);
    if (storedCursor != ElementCursorNone)
        cursor = storedCursor;
    else if (handCursor)
        cursor = ElementCursorPointer;
    else if (elementType() == ElementTypeText || elementType() == ElementTypeRectangle)
        cursor = ElementCursorDefault;
    m_ignoreOnOutput = node->readValueInteger("notinhtml5", 0) != 0;
    cssClasses = node->readValueString("cssclasses", QString());
    cssStyles = node->readValueString("cssstyles", QString());
    cssStyleInner = node->readValueString("cssstylesinner", QString());
    keyCode = node->readValueInteger("keycode", -1);
    keyText = node->readValueString("keytext", QString());
    if (keyText == QLatin1String("Space"))
        keyText = QStringLiteral(" ");
    noTranslation = node->readValueInteger("notranslation", 0) != 0;
    tabIndex = node->readValueInteger("tabindex", -1);
    ariaLabel = node->readValueString("arialabel", QString());
    ariaDescription = node->readValueString("ariadescription", QString());
    ariaDetails = node->readValueString("ariadetails", QString());
    ariaRole = node->readValueString("ariarole", QString());
    ariaHidden = node->readValueInteger("ariahidden", 0) != 0;
    notes = node->readValueString("notes", QString());
    guiVisible = node->readValueInteger("guihide", 0) == 0;
    guiTreeOpen = node->readValueInteger("guitreeclose", 0) == 0;
    guiLock = node->readValueInteger("guilock", 0) != 0;

    const QSharedPointer<Skin> s = skinSPtr();
    if (!s)
        return;
    const QSharedPointer<SkinElement> self = selfSPtr();
    for (VsrConfigSkinElementAction* actionNode : std::as_const(node->actions)) {
        const SkinElementActionType type = SkinKeywords::actionType(actionNode);
        if (int(type) > 999) {
            // Old files stored modifiers as actions of their own types.
            static const QMap<int, QPair<int, int>> legacy{
                {1000, {1, 1}}, {1001, {1, 4}}, {1002, {1, 6}}, {1003, {3, 3}}, {1004, {4, 3}},
                {1005, {3, 5}}, {1006, {4, 5}}, {1007, {3, 7}}, {1008, {4, 7}}, {1009, {5, 1}},
                {1010, {6, 1}}, {1011, {5, 4}}, {1012, {6, 4}}, {1013, {5, 6}}, {1014, {6, 6}}};
            auto modifier = QSharedPointer<SkinElementModifier>::create(self);
            modifier->type = SkinElementModifierType(legacy.value(int(type)).first);
            modifier->source = SkinElementModifierSource(legacy.value(int(type)).second);
            bool ok = false;
            const double factor = actionNode->actionValue2().toDouble(&ok);
            modifier->factor = ok ? float(factor) : 1.0f;
            const double offset = actionNode->actionValue().toDouble(&ok);
            modifier->offset = ok ? float(offset) : 0.0f;
            modifiers.append(modifier);
            continue;
        }
        auto action = QSharedPointer<SkinElementAction>::create(self);
        action->loadCfg(actionNode);
        if (action->actionSource == 0) {
            const int t = int(action->actionType);
            action->actionSource = SkinElementActionSource(t >= 1 && t <= 6 ? 5 : 3);
        }
        if (s->version == 0 && int(action->actionType) == 18) {
            action->actionValue = actionNode->actionValue() + QLatin1Char('/') + actionNode->actionValue2();
            action->actionValue2.clear();
        }
        actions.append(action);
    }
    for (VsrConfigSkinElementModifier* modifierNode : std::as_const(node->modifiers)) {
        auto modifier = QSharedPointer<SkinElementModifier>::create(self);
        modifier->loadCfg(modifierNode);
        modifiers.append(modifier);
    }
    for (VsrConfigSkinElementLogic* logicNode : std::as_const(node->logicBlocks)) {
        auto block = QSharedPointer<SkinElementLogicBlock>::create(self, SkinElementLogicProperty(0));
        block->loadCfg(logicNode);
        logicBlocks.append(block);
    }
    for (VsrConfigSkinElement* childNode : std::as_const(node->childElements))
        loadChild(childNode, archive);
}

void SkinElement::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    if (*counter >= 0) {
        SkinKeywords::setElementType(node, elementType());
        node->writeValueString("id", id);
        node->writeValueColor("highlightcolor", highlightColor);
        node->writeValueFloat("x", m_dx);
        node->writeValueFloat("y", m_dy);
        node->writeValueString("xposcss", m_xPosCSS);
        node->writeValueString("yposcss", m_yPosCSS);
        node->writeValueInteger("usexposcss", m_useXPosCSS);
        node->writeValueInteger("useyposcss", m_useYPosCSS);
        SkinKeywords::setUnit(node, "xunit", m_xUnit);
        SkinKeywords::setUnit(node, "yunit", m_yUnit);
        node->writeValueFloat("alpha", alpha);
        node->writeValueFloat("Alpha", alpha);
        node->writeValueFloat("angle", angle);
        node->writeValueFloat("scalex", scaleX);
        node->writeValueFloat("scaley", scaleY);
        node->writeValueInteger("visible", visible);
        node->writeValueInteger("center", center);
        node->writeValueFloat("width", w());
        node->writeValueFloat("height", h());
        node->writeValueInteger("anchor", anchor);
        node->writeValueInteger("zindex", zIndex);
        node->writeValueInteger("permeable", permeable);
        node->writeValueString("hotspotproxy", hotspotProxy);
        node->writeValueInteger("handcursor", handCursor);
        SkinKeywords::setCursor(node, cursor);
        node->writeValueInteger("notinhtml5", ignoreOnOutput());
        node->writeValueString("cssclasses", cssClasses);
        node->writeValueString("cssstyles", cssStyles);
        node->writeValueString("cssstylesinner", cssStyleInner);
        node->writeValueInteger("keycode", keyCode);
        node->writeValueString("keytext", keyText == QLatin1String(" ") ? QStringLiteral("Space") : keyText);
        node->writeValueInteger("notranslation", noTranslation);
        node->writeValueInteger("tabindex", tabIndex);
        node->writeValueString("arialabel", ariaLabel);
        node->writeValueString("ariadescription", ariaDescription);
        node->writeValueString("ariadetails", ariaDetails);
        node->writeValueString("ariarole", ariaRole);
        node->writeValueInteger("ariahidden", ariaHidden);
        node->writeValueString("notes", notes);
        node->writeValueInteger("guihide", !guiVisible);
        node->writeValueInteger("guitreeclose", !guiTreeOpen);
        node->writeValueInteger("guilock", guiLock);
        for (const QSharedPointer<SkinElementAction>& action : std::as_const(actions)) {
            if (action->actionType != 0)
                action->saveCfg(node->addChildAction());
        }
        for (const QSharedPointer<SkinElementModifier>& modifier : std::as_const(modifiers)) {
            if (modifier->type != 0 && modifier->source != 0)
                modifier->saveCfg(node->addChildModifier());
        }
        for (const QSharedPointer<SkinElementLogicBlock>& block : std::as_const(logicBlocks))
            block->saveCfg(node->addChildLogicBlock());
    }
    ++*counter;
    const auto snapshot = children;
    for (const QSharedPointer<SkinElement>& child : snapshot)
        child->save(node->addChildElement(), archive, counter);
}

// ---- queries of the script generators ----

QSharedPointer<SkinElementLogicBlock> SkinElement::getLogicBlockForProperty(SkinElementLogicProperty property) const
{
    for (const QSharedPointer<SkinElementLogicBlock>& block : logicBlocks) {
        if (block->logicProperty == property)
            return block;
    }
    return {};
}

QSharedPointer<SkinElementLogicBlock> SkinElement::getSkinElementLogicBlockSPtr(SkinElementLogicBlock* block) const
{
    for (const QSharedPointer<SkinElementLogicBlock>& entry : logicBlocks) {
        if (entry && entry.data() == block)
            return entry;
    }
    return {};
}

static bool blockHasTrigger(const SkinElementLogicBlock& block, SkinElementLogicTrigger trigger)
{
    for (const auto& expression : block.expressions) {
        for (const auto& condition : expression->conditions) {
            if (condition->logicTrigger == trigger)
                return true;
        }
    }
    return false;
}

bool SkinElement::hasLogicBlockWithTrigger(SkinElementLogicTrigger trigger) const
{
    return !getLogicBlocksWithTrigger(trigger).isEmpty();
}

QList<QSharedPointer<SkinElementLogicBlock>> SkinElement::getLogicBlocksWithTrigger(SkinElementLogicTrigger trigger) const
{
    QList<QSharedPointer<SkinElementLogicBlock>> result;
    for (const QSharedPointer<SkinElementLogicBlock>& block : logicBlocks) {
        if (blockHasTrigger(*block, trigger))
            result.append(block);
    }
    return result;
}

bool SkinElement::hasLogicBlockEventType(PlayerEvent event, const QMap<int, QString>& variableEvents) const
{
    for (const QSharedPointer<SkinElementLogicBlock>& block : logicBlocks) {
        if (block->getLogicBlockEventsList(variableEvents).contains(int(event)))
            return true;
    }
    return false;
}

QList<QSharedPointer<SkinElementLogicBlock>> SkinElement::getLogicBlocksWithEventType(
    PlayerEvent event, const QMap<int, QString>& variableEvents) const
{
    QList<QSharedPointer<SkinElementLogicBlock>> result;
    for (const QSharedPointer<SkinElementLogicBlock>& block : logicBlocks) {
        if (block->getLogicBlockEventsList(variableEvents).contains(int(event)))
            result.append(block);
    }
    return result;
}

bool SkinElement::hasChildWithLogicBlockEventType(PlayerEvent event, const QMap<int, QString>& variableEvents,
                                                  bool includeSelf)
{
    const QSharedPointer<Skin> s = skinSPtr();
    if (!s)
        return false;
    QQueue<QSharedPointer<SkinElement>> queue;
    if (includeSelf)
        queue.enqueue(s->getSkinElementSPtr(this));
    for (const QSharedPointer<SkinElement>& child : std::as_const(children))
        queue.enqueue(child);
    while (!queue.isEmpty()) {
        const QSharedPointer<SkinElement> e = queue.dequeue();
        if (!e)
            continue;
        if (e->hasLogicBlockEventType(event, variableEvents))
            return true;
        for (const QSharedPointer<SkinElement>& child : std::as_const(e->children))
            queue.enqueue(child);
    }
    return false;
}

bool SkinElement::hasActionOfType(SkinElementActionSource source) const
{
    for (const QSharedPointer<SkinElementAction>& action : actions) {
        if (action->actionSource == source)
            return true;
    }
    return false;
}

bool SkinElement::hasActionOfTypeInAncestors(SkinElementActionSource source)
{
    const QSharedPointer<Skin> s = skinSPtr();
    if (!s)
        return false;
    for (QSharedPointer<SkinElement> e = s->getSkinElementSPtr(this); e && e != s->rootElement; e = e->parent()) {
        if (e->hasActionOfType(source))
            return true;
    }
    return false;
}

// ---- analyses of the output generators ----

QSharedPointer<SkinElement> SkinElement::findTargetElement(const QString& target, bool regExp)
{
    const QSharedPointer<Skin> s = skinSPtr();
    if (!s)
        return {};
    static const QStringList selfNames{QStringLiteral("$self"), QStringLiteral("$(self)"), QStringLiteral("_self")};
    static const QStringList parentNames{QStringLiteral("$parent"), QStringLiteral("$(parent)"),
                                         QStringLiteral("_parent")};
    if (selfNames.contains(target)) {
        if (QSharedPointer<SkinElement> self = s->getSkinElementSPtr(this))
            return self;
    }
    if (parentNames.contains(target)) {
        if (QSharedPointer<SkinElement> p = parent())
            return p;
    }
    if (QSharedPointer<SkinElement> found = findElement(target, regExp))
        return found;
    if (const QSharedPointer<SkinElement> p = parent()) {
        if (QSharedPointer<SkinElement> found = p->findElement(target, regExp))
            return found;
    }
    if (s->rootElement)
        return s->rootElement->findElement(target, regExp);
    return {};
}

bool SkinElement::isIgnoredOnOutput()
{
    const QSharedPointer<Skin> s = skinSPtr();
    if (!s)
        return false;
    for (QSharedPointer<SkinElement> e = s->getSkinElementSPtr(this); e; e = e->parent()) {
        if (e->ignoreOnOutput())
            return true;
    }
    return false;
}

QStringList SkinElement::cssClassesList() const
{
    QStringList result;
    for (QString part : cssClasses.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (part.startsWith(QLatin1Char('.')))
            part.remove(0, 1);
        result.append(part);
    }
    return result;
}

bool SkinElement::hasAlpha()
{
    const QSharedPointer<Skin> s = skinSPtr();
    if (!s || !s->rootElement)
        return false;
    QStringList targets;
    QQueue<QSharedPointer<SkinElement>> queue;
    for (const QSharedPointer<SkinElement>& child : std::as_const(s->rootElement->children))
        queue.enqueue(child);
    while (!queue.isEmpty()) {
        const QSharedPointer<SkinElement> e = queue.dequeue();
        for (const QSharedPointer<SkinElementAction>& action : std::as_const(e->actions)) {
            if (action->actionType == ActionTypeSetalpha || action->actionType == ActionTypeChangealpha)
                targets.append(action->actionTarget);
        }
        for (const QSharedPointer<SkinElement>& child : std::as_const(e->children))
            queue.enqueue(child);
    }
    const bool ownAlphaBlock = !getLogicBlockForProperty(SkinElementLogicProperty(5)).isNull();
    for (QSharedPointer<SkinElement> e = s->getSkinElementSPtr(this); e && e != s->rootElement; e = e->parent()) {
        if (e->alpha < 1.0f || ownAlphaBlock || targets.contains(e->id))
            return true;
    }
    return false;
}

// ---- old positions ----

// Old files measured a position from the parent's edge. ownSize is the element's
// size (in percent with a percent unit), parentSize and parentBorder the parent's
// content size and leading border, place the anchor's column or row.
static double legacyDistance(double value, bool percent, double ownSize, int ownBorder, double parentSize,
                             int parentBorder, int place)
{
    const double P = double(float(parentSize + parentBorder));
    double E = ownBorder;
    double F = parentBorder;
    if (percent) {
        E = E / P * 100.0;
        F = F / P * 100.0;
    }
    const double H = percent ? F * 0.5 : std::ceil(F * 0.5);
    const double G = percent ? E * 0.5 : std::trunc(E * 0.5);
    switch (place) {
    case 1:
        return value + ownSize * 0.5;
    case 2:
        return -(H + value + ownSize + G);
    default:
        return percent ? (value - G - H) * (P / parentSize) : value - G - H;
    }
}

void SkinElement::rxToDx(float value)
{
    const QSharedPointer<SkinElement> p = parent();
    if (!p) {
        m_dx = value;
        return;
    }
    const bool percent = m_xUnit == ElementUnitPercent;
    m_dx = legacyDistance(value, percent, percent ? wInPercent() : w(), borderWidthLeft(), p->w(),
                          p->borderWidthLeft(), anchor % 3);
}

void SkinElement::ryToDy(float value)
{
    const QSharedPointer<SkinElement> p = parent();
    if (!p) {
        m_dy = value;
        return;
    }
    const bool percent = m_yUnit == ElementUnitPercent;
    m_dy = legacyDistance(value, percent, percent ? hInPercent() : h(), borderWidthTop(), p->h(), p->borderWidthTop(),
                          anchor / 3);
}
