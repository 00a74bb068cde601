#include "zqtooltipwidget.h"

#include <QFrame>
#include <QPalette>

void styleTooltipWidget(QFrame* frame)
{
    if (!frame)
        return;
    QPalette palette = frame->palette();
    QColor base = palette.color(QPalette::Inactive, QPalette::ToolTipBase);
    base.setAlpha(255);
    const QColor text = palette.color(QPalette::Inactive, QPalette::ToolTipText);
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(base));
    palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(text));
    frame->setPalette(palette);
    frame->setFrameStyle(QFrame::Panel);
}
