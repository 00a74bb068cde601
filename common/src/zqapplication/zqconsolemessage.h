#pragma once

#include <QString>

// Without a widget application (the command-line mode) a message box cannot
// exist: messages meant for one go to standard error instead.
bool zqHasWidgetApplication();
// Writes "title: text" and a line end to standard error at once.
void zqConsoleMessage(const QString& title, const QString& text);
