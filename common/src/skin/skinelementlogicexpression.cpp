#include "skinelementlogicexpression.h"

#include "skinelementcloner.h"
#include "skinelementexternal.h"
#include "skinelementlogicblock.h"
#include "skinelementlogiccondition.h"
#include "skinelementpdf.h"
#include "skinelementtext.h"
#include "skinvariable.h"

SkinElementLogicExpression::SkinElementLogicExpression(SkinElementLogicBlock* block, SkinElementLogicProperty property)
    : newValue(initialValue(block, property))
    , logicBlock(block)
{
}

SkinElementLogicExpression::SkinElementLogicExpression(QList<QSharedPointer<SkinElementLogicExpression>>* list,
                                                       QSharedPointer<SkinElement> owner)
    : expressionList(list)
    , element(owner)
{
}

SkinElementLogicExpression::SkinElementLogicExpression(const SkinElementLogicExpression& other)
    : logicBlock(other.logicBlock)
    , expressionList(other.expressionList)
    , element(other.element)
{
    for (const QSharedPointer<SkinElementLogicCondition>& condition : other.conditions)
        conditions.append(QSharedPointer<SkinElementLogicCondition>::create(*condition));
}

void SkinElementLogicExpression::removeCondition(int index)
{
    conditions.removeAt(index);
}

bool SkinElementLogicExpression::operator==(const SkinElementLogicExpression& other) const
{
    if (newValue != other.newValue || conditions.size() != other.conditions.size())
        return false;
    for (int i = 0; i < conditions.size(); ++i) {
        if (*conditions.at(i) != *other.conditions.at(i))
            return false;
    }
    return true;
}

static QString colorForm(const QColor& c)
{
    return QStringLiteral("%1/%2/%3/%4").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

static QString joinInts(const QList<int>& values)
{
    QStringList parts;
    for (int v : values)
        parts.append(QString::number(v));
    return parts.join(QLatin1Char('|'));
}

static QString axisValue(bool useCss, const QString& css, SkinElementUnit unit, double stored, double pixels)
{
    if (useCss)
        return QString(css).replace(QLatin1Char('/'), QLatin1Char('|'));
    if (unit != ElementUnitPixels)
        return QString::number(stored, 'f', 2);
    return QString::number(pixels, 'g', 6);
}

QString SkinElementLogicExpression::initialValue(SkinElementLogicBlock* block, SkinElementLogicProperty property)
{
    if (!block)
        return QString();
    const QSharedPointer<SkinElement> e = block->element.toStrongRef();
    if (!e) {
        // A variable block starts empty; only the variable property has a value of its own.
        return QString();
    }
    const bool additive = block->additiveMode;
    auto* resizable = qobject_cast<SkinElementResizable*>(e.data());
    auto* abstractRect = qobject_cast<SkinElementAbstractRectangle*>(e.data());
    auto* rectangle = qobject_cast<SkinElementRectangle*>(e.data());
    auto* text = qobject_cast<SkinElementText*>(e.data());
    switch (int(property)) {
    case 0:
        if (additive)
            return QStringLiteral("0/0");
        return axisValue(e->useXPosCSS(), e->xPosCSS(), e->xUnit(), e->dx(), e->dx()) + QLatin1Char('/')
            + axisValue(e->useYPosCSS(), e->yPosCSS(), e->yUnit(), e->dy(), e->dy());
    case 1:
        if (additive)
            return QStringLiteral("0/0");
        if (!resizable)
            return QString();
        return axisValue(resizable->useWidthCSS, resizable->widthCSS, resizable->wUnit, resizable->width, resizable->w())
            + QLatin1Char('/')
            + axisValue(resizable->useHeightCSS, resizable->heightCSS, resizable->hUnit, resizable->height,
                        resizable->h());
    case 2:
        return QStringLiteral("%1/%2").arg(double(e->scaleX)).arg(double(e->scaleY));
    case 3:
        return additive ? QStringLiteral("0/0") : QStringLiteral("%1").arg(double(e->angle));
    case 4:
        return e->visible ? QStringLiteral("true") : QStringLiteral("false");
    case 5:
        return QStringLiteral("%1").arg(double(e->alpha));
    case 6:
        return abstractRect ? colorForm(abstractRect->backgroundColor) : QString();
    case 7:
        if (!abstractRect)
            return QString();
        if (!abstractRect->splitBorderColor)
            return colorForm(abstractRect->borderColor);
        {
            QStringList parts;
            for (const QColor& c : std::as_const(abstractRect->borderColorSplitValues))
                parts.append(colorForm(c));
            return parts.join(QLatin1Char('|'));
        }
    case 8:
        if (!rectangle)
            return QString();
        return rectangle->splitBorderRadius ? joinInts(rectangle->borderRadiusSplitValues)
                                            : QString::number(rectangle->borderRadius);
    case 9:
        if (!resizable)
            return QString();
        return resizable->splitImageBorderRadius ? joinInts(resizable->imageBorderRadiusSplitValues)
                                                 : QString::number(resizable->imageBorderRadius);
    case 10:
        return text ? text->text : QString();
    case 11:
        return text ? colorForm(text->textColor) : QString();
    case 12:
        if (auto* cloner = qobject_cast<SkinElementCloner*>(e.data()))
            return QStringLiteral("%1").arg(double(cloner->clonerRepeat));
        return QString();
    case 13:
        if (auto* external = qobject_cast<SkinElementExternal*>(e.data()))
            return external->url;
        return QString();
    case 14:
        return block->variable ? block->variable->initValue : QString();
    case 15:
        if (auto* pdf = qobject_cast<SkinElementPdf*>(e.data()))
            return pdf->pdfFile;
        return QString();
    case 16:
        return QString::number(e->tabIndex);
    case 17:
        return e->cssClasses;
    case 18:
        if (!abstractRect)
            return QString();
        return abstractRect->splitBorderWidth ? joinInts(abstractRect->borderWidthSplitValues)
                                              : QString::number(abstractRect->borderWidth());
    case 19:
        return QString::number(e->zIndex);
    default:
        return QString();
    }
}
