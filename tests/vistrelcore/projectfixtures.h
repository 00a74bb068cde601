#pragma once
// Files of the project tests: each test process has its own temporary folder
// (see VistrelTest::isolateEnvironment), so fixed names do not collide.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtTest>

namespace ProjectFixtures {

inline QString tempPath(const QString& name)
{
    return QDir(QDir::tempPath()).filePath(name);
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace ProjectFixtures
