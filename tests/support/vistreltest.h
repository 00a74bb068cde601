#pragma once
// Test harness shared by every test executable: each run gets a private home,
// settings and temporary folder, so tests never touch the user's own files.

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace VistrelTest {

// Points HOME, the XDG folders and TMPDIR at a fresh folder that lives as long
// as the process. Must run before anything opens settings or temporary files.
void isolateEnvironment();

// Path of an installed program, or empty when it is not installed.
QString findTool(const QString& name);

// Runs a program with its arguments as a list; returns its exit code, or -1 when
// it could not be started or did not finish within the timeout. Output goes to
// the given strings when they are not null.
int runTool(const QString& program, const QStringList& arguments, QByteArray* out = nullptr,
            QByteArray* err = nullptr, int timeoutMs = 120000);

// Folder of small fixed test files (tests/data).
QString dataDir();

} // namespace VistrelTest

// Declares `variable` as the path of the installed program `name` (a text or a QString);
// the test is skipped when the program is not installed.
#define VISTREL_REQUIRE_TOOL(variable, name)                                               \
    const QString variable = VistrelTest::findTool(QString(name));                         \
    if (variable.isEmpty())                                                                \
        QSKIP(qPrintable(QString(name) + QStringLiteral(" is not installed")))

#define VISTREL_TEST_MAIN(TestObject)                                                      \
    int main(int argc, char** argv)                                                        \
    {                                                                                      \
        VistrelTest::isolateEnvironment();                                                 \
        QApplication app(argc, argv);                                                      \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                           \
        TestObject tc;                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                         \
        return QTest::qExec(&tc, argc, argv);                                              \
    }
