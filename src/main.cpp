// Program entry: version query, environment sanitising, then the windowed or the
// command-line start-up.

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace {

// Variables that could redirect Qt or the dynamic loader to foreign code.
const char* const kSanitizedVariables[] = {
    "QT_PLUGIN_PATH",   "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_QPA_PLATFORM", "QT_OPENGL",
    "QT_QUICK_BACKEND", "QML_IMPORT_PATH",             "QML2_IMPORT_PATH", "QT_DEBUG_PLUGINS",
    "DYLD_LIBRARY_PATH", "DYLD_FRAMEWORK_PATH",
};

bool hasArgument(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return true;
    return false;
}

// Names, version and build number: settings, outputs and generated files read them here.
void setIdentity(QCoreApplication& app)
{
    QCoreApplication::setOrganizationName(QStringLiteral("LarkwoodSoftware"));
    QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VISTREL_VERSION));
    app.setProperty("buildRevision", QStringLiteral(VISTREL_BUILD_NUMBER));
}

int runCommandLine(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    setIdentity(app);
    QTextStream out(stdout);
    out << "Usage: vistrel --cli [options] [-t template] files...\n";
    return 0;
}

int runGui(int argc, char** argv)
{
    QApplication app(argc, argv);
    setIdentity(app);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vistrel"));
    window.resize(1280, 800);
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (hasArgument(argc, argv, "-V")) {
        std::printf("Vistrel %s (build %s, %s)\n", VISTREL_VERSION, VISTREL_BUILD_NUMBER, VISTREL_BUILD_DATE);
        return 0;
    }
    if (!hasArgument(argc, argv, "--nosanitize")) {
        for (const char* name : kSanitizedVariables)
            qunsetenv(name);
    }
    qSetMessagePattern(QStringLiteral("%{file}(%{line}): %{message}"));
    if (hasArgument(argc, argv, "--cli"))
        return runCommandLine(argc, argv);
    return runGui(argc, argv);
}
