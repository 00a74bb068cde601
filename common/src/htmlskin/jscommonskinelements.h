#pragma once
// Code the web and the VR generators share: the styles of a text's inner div.

#include <QStringList>

class SkinElementText;

// The corner allowance of a text: a quarter of its largest corner radius.
int commonGetPadding(const SkinElementText& text);
// CSS declarations of a text's inner div. The web layout fills the element; the
// fixed layout lays out at the element's pixel width, less a scroll bar's when
// reserveScrollbar is set.
QStringList commonTextCssStyles(const SkinElementText& text, bool fixedPixelWidth, bool reserveScrollbar);
