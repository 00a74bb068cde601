#pragma once
// Running a benchmark side in a process of its own, and the forms of its figures.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

inline long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

inline QString seconds(double ms)
{
    return QString::number(ms / 1000.0, 'f', 2) + " s";
}

inline QString mib(long kib)
{
    return QString::number(double(kib) / 1024.0, 'f', 0) + " MiB";
}

// Runs a program to its end; wall time in ms and the child's peak memory in KiB.
inline bool runMeasured(const QString& program, const QStringList& arguments, double& ms, long& kib, QByteArray* output,
                 double* cpu = nullptr)
{
    QList<QByteArray> args{program.toLocal8Bit()};
    for (const QString& a : arguments)
        args.append(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    QTemporaryDir dir;
    const QByteArray capture = dir.filePath("out.txt").toLocal8Bit();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, capture.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    ms = double(timer.nsecsElapsed()) / 1e6;
    kib = usage.ru_maxrss;
    if (cpu)
        *cpu = (double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 + double(usage.ru_utime.tv_usec)
                + double(usage.ru_stime.tv_usec))
            / 1000.0;
    QFile file(QString::fromLocal8Bit(capture));
    if (output && file.open(QIODevice::ReadOnly))
        *output = file.readAll();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
