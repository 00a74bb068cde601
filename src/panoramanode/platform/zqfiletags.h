#pragma once

#include <QStringList>
#include <QUrl>

// File tags of the desktop. Here they are the freedesktop extended attribute
// "user.xdg.tags" (comma-separated); a file without it has no tags.
QStringList readMacFileTags(const QUrl& url);
// File-reference URLs do not exist here: every URL comes back unchanged.
QUrl resolveMacFileUrl(const QUrl& url);
