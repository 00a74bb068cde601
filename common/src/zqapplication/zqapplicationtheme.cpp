// The colour theme of the application: dark, the platform's own, or light.

#include "zqapplication.h"
#include "zqcustomstyle.h"
#include "zqsettings.h"

#include <QPalette>

void ZqApplication::setupTheme()
{
    setStyle(new ZqCustomStyle);
    QPalette palette = this->palette();
    if (settings.value(QStringLiteral("general/darktheme"), true).toBool()) {
        setupDarkTheme(palette);
    } else if (settings.value(QStringLiteral("general/systemtheme"), false).toBool()) {
        palette.setColor(QPalette::Link, QColor(0x548cd9));
    } else {
        setupLightTheme(palette);
    }
    setPalette(palette);
}

void ZqApplication::setupDarkTheme(QPalette& palette)
{
    palette.setColor(QPalette::Window, QColor(0x353535));
    palette.setColor(QPalette::Button, QColor(0x353535));
    palette.setColor(QPalette::Base, QColor(0x646464));
    palette.setColor(QPalette::Text, QColor(0xffffff));
    palette.setColor(QPalette::Highlight, QColor(0x548cd9));
    palette.setColor(QPalette::ButtonText, QColor(0xffffff));
    palette.setColor(QPalette::WindowText, QColor(0xffffff));
    palette.setColor(QPalette::Link, QColor(0x548cd9));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x464646));
    palette.setColor(QPalette::Disabled, QPalette::Light, QColor(0x82, 0x82, 0x82, 180));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x5a5a5a));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x5a5a5a));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x5a5a5a));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0x3c3c3c));
}

void ZqApplication::setupLightTheme(QPalette& palette)
{
    const struct
    {
        QPalette::ColorRole role;
        QRgb colour;
    } roles[] = {
        {QPalette::Window, 0xf0f0f0},       {QPalette::WindowText, 0x000000}, {QPalette::Base, 0xffffff},
        {QPalette::AlternateBase, 0xe9e7e3}, {QPalette::ToolTipBase, 0xffffdc}, {QPalette::ToolTipText, 0x000000},
        {QPalette::PlaceholderText, 0x000000}, {QPalette::Text, 0x000000},   {QPalette::Button, 0xf0f0f0},
        {QPalette::ButtonText, 0x000000},   {QPalette::BrightText, 0xffffff}, {QPalette::Light, 0xffffff},
        {QPalette::Midlight, 0xe3e3e3},     {QPalette::Dark, 0xa0a0a0},       {QPalette::Mid, 0xa0a0a0},
        {QPalette::Shadow, 0x696969},       {QPalette::Highlight, 0x0078d7},  {QPalette::HighlightedText, 0xffffff},
        {QPalette::Link, 0x548cd9},         {QPalette::LinkVisited, 0xff00ff},
    };
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled, QPalette::Inactive})
        for (const auto& entry : roles)
            palette.setColor(group, entry.role, QColor(entry.colour));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x787878));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xf0f0f0));
    palette.setColor(QPalette::Disabled, QPalette::AlternateBase, QColor(0xf7f7f7));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x787878));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x787878));
    palette.setColor(QPalette::Disabled, QPalette::Midlight, QColor(0xf7f7f7));
    palette.setColor(QPalette::Disabled, QPalette::Shadow, QColor(Qt::black));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0xf0f0f0));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, QColor(Qt::black));
}
