#include "zqcustomstyle.h"

#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QWidget>

ZqCustomStyle::ZqCustomStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion")))
{
}

void ZqCustomStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    if (element == CE_MenuItem && widget && widget->accessibleName() == QLatin1String("categoriesMenu")) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            QStyleOptionMenuItem copy = *item;
            copy.rect.setLeft(-(pixelMetric(PM_SmallIconSize, option, widget) + 4));
            QProxyStyle::drawControl(element, &copy, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
