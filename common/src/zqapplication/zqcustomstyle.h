#pragma once

#include <QProxyStyle>

// The application's style over "fusion". Draws the category menu of the
// category combo box without the icon column.
class ZqCustomStyle : public QProxyStyle
{
    Q_OBJECT
public:
    ZqCustomStyle();
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};
