#pragma once

// Small helpers over Qt: layouts as a whole, the build's date, folder copies
// that leave current files alone (also out of the resources).

#include <QDate>
#include <QDateTime>
#include <QDir>

class QLayout;

// Empties the layout and its nested layouts; widgets are closed, never deleted
// here; without deleteItems they are also hidden and the items kept.
void clearLayout(QLayout* layout, bool deleteItems);
void setEnabledLayout(QLayout* layout, bool enabled);

QDate zqCompileDate();
QDateTime zqCompileDateTime();

// Copies the tree; a target file that is not older than its source and of the
// same size is left alone. Failures are skipped silently.
void copyDirectory(QDir source, QDir target);
// Copies only into a missing or empty target, or always when forced.
void probeCopyDirectory(QDir source, QDir target, bool force);
