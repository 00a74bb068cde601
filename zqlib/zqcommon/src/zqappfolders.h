#pragma once

// Folders of the program inside the user's application data.

#include <QDir>
#include <QStringList>

// Enters each level below the application data folder, creating it when
// missing; stops at the deepest level that could be entered.
QDir zqAppDataSubDirectory(const QStringList& levels);

// The user's skin folder: the setting "general/skin/dir" ("general/skin/vrdir"
// for VR skins) when set, else "Skins" ("VrSkins") in the application data.
QDir zqDefaultSkinDirectory(bool vr);
