#pragma once

class QFrame;

// The common look of rich tooltips: tool-tip colours in every colour group and
// a panel frame. The caller fills the frame.
void styleTooltipWidget(QFrame* frame);
