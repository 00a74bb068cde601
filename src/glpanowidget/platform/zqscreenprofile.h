#pragma once

#include <QByteArray>

class QWidget;

// ICC profile of the screen showing the widget: the X11 root window's
// _ICC_PROFILE property where set, else the file named by the setting
// "viewer/screenprofile", else empty, which the viewer takes as sRGB.
// Invalid profiles are ignored.
QByteArray zqScreenIccProfile(QWidget* widget);

// The X11 root window's _ICC_PROFILE; empty without an X display or property.
QByteArray zqX11RootIccProfile();
