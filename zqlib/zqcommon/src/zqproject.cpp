#include "zqproject.h"

#include "zqappfolders.h"
#include "zqsettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <cmark-gfm/cmark-gfm.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Includes are expanded again from the start of the text, so a file that
// includes itself would never end; past this many includes markers go empty.
constexpr int maxIncludes = 100;
constexpr int maxPlaceholderReplacements = 1000;

bool isUrl(const QString& name)
{
    return name.contains(QLatin1String("://"));
}

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace

QString expandBracketPlaceholders(QString text, const std::function<QString(const QString&)>& valueOf)
{
    for (int i = 0; i < maxPlaceholderReplacements; ++i) {
        const qsizetype start = text.indexOf(QLatin1String("$("));
        if (start < 0)
            break;
        const qsizetype end = text.indexOf(QLatin1Char(')'), start);
        if (end < 0)
            text.remove(start, 2);
        else
            text.replace(start, end - start + 1, valueOf(text.mid(start + 2, end - start - 2)));
    }
    return text;
}

QString markdownToHtml(QString markdown)
{
    const QByteArray utf8 = markdown.toUtf8();
    char* html = cmark_markdown_to_html(utf8.constData(), size_t(utf8.size()), CMARK_OPT_SMART);
    if (!html)
        return QString();
    const QString result = QString::fromUtf8(html);
    std::free(html);
    return result;
}

ZqProject::ZqProject() = default;

ZqProject::~ZqProject() = default;

void ZqProject::setBasePath(QString path)
{
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    if (!m_projectFilename.isEmpty()) {
        const QFileInfo project(m_projectFilename);
        const QString relative = project.absoluteDir().relativeFilePath(path + project.fileName());
        if (!relative.startsWith(QLatin1String("../.."))) {
            path = QFileInfo(relative).path();
            if (path == QLatin1String("."))
                path.clear();
        }
    }
    m_basePath = path;
}

QString ZqProject::basePath(bool absolute)
{
    if (!absolute)
        return m_basePath;
    QString path = m_basePath;
    if (!path.isEmpty())
        path = withSlash(path);
    if ((path.isEmpty() || QDir::isRelativePath(path)) && !m_projectFilename.isEmpty())
        return withSlash(QFileInfo(m_projectFilename).absolutePath()) + path;
    return path;
}

bool ZqProject::load(QString, ZqProgressPtr, QString)
{
    return false;
}

bool ZqProject::save(QString, ZqProgressPtr)
{
    return false;
}

QString ZqProject::getAbsoluteFilename(QString name, bool absolute)
{
    if (name.isEmpty() || isUrl(name))
        return name;
    const QString base = basePath(absolute);
    if (QDir::isRelativePath(name) && !base.isEmpty())
        return QDir(QDir(base).absolutePath()).absoluteFilePath(name);
    return name;
}

QString ZqProject::expandFilename(QString name, bool absolute)
{
    if (name.isEmpty())
        return name;
    if (absolute) {
        name = expandVariables(name);
        if (name.isEmpty())
            return name;
    }
    if (isUrl(name))
        return name;
    return getAbsoluteFilename(name, absolute);
}

QString ZqProject::getRelativeFilename(QString name)
{
    if (isUrl(name) || m_projectFilename.isEmpty())
        return name;
    const QString base = basePath(true);
    if (base.isEmpty() || base.startsWith(QLatin1Char(':')) || base == QLatin1String(".")
        || QDir::isRelativePath(base))
        return name;
    const QString relative = QDir(base).relativeFilePath(name);
    return relative.startsWith(QLatin1String("../..")) ? name : relative;
}

QString ZqProject::expandVariables(QString text)
{
    if (text.isEmpty())
        return text;
    text = processTextField(text);
    text = expandBracketPlaceholders(text, [this](const QString& name) { return getVariableValue(name); });

    const QString base = withSlash(basePath(true));
    const QString name = projectName(false);
    if (!name.isEmpty()) {
        text.replace(QLatin1String("$n"), name);
        text.replace(QLatin1String("$p"), name);
        text.replace(QLatin1String("$d/"), base);
        text.replace(QLatin1String("$d"), base);
        text.replace(QLatin1String("$f"), base + name);
    }
    if (text.contains(QLatin1String("$t")))
        text.replace(QLatin1String("$t"), QLocale::system().toString(m_dateTime, QLocale::ShortFormat));
    return text;
}

QString ZqProject::getVariableValue(const QString& name)
{
    if (name == QLatin1String("exe")) {
        const QFileInfo exe(QCoreApplication::applicationFilePath());
        QDir dir = exe.absoluteDir();
        if (dir.dirName() == QLatin1String("MacOS") && dir.cdUp() && dir.dirName() == QLatin1String("Contents")
            && dir.cdUp() && dir.dirName().endsWith(QLatin1String(".app")))
            return dir.absolutePath();
        return exe.absoluteFilePath();
    }
    if (name == QLatin1String("t"))
        return QLocale::system().toString(m_dateTime, QLocale::ShortFormat);
    const QString project = projectName(false);
    if (project.isEmpty())
        return QString();
    if (name == QLatin1String("n") || name == QLatin1String("p"))
        return project;
    if (name == QLatin1String("d"))
        return withSlash(basePath(true));
    if (name == QLatin1String("f"))
        return withSlash(basePath(true)) + project;
    return QString();
}

QString ZqProject::processTextField(QString text)
{
    if (text.isEmpty())
        return text;
    static const QRegularExpression starred(QStringLiteral("\\$\\(\\*(\\S+)\\)"));
    text.replace(starred, QStringLiteral("$(;\\1)"));
    return processTextFieldStatic(text, this);
}

QString ZqProject::processTextFieldStatic(QString text, ZqProject* project)
{
    if (text.isEmpty())
        return text;
    if (text.startsWith(QLatin1String("<!-- /"))) {
        const bool markdown = text.startsWith(QLatin1String("<!-- /mv")) || text.startsWith(QLatin1String("<!-- /md"));
        const qsizetype end = text.indexOf(QLatin1String("-->"));
        text = text.mid(end < 0 ? 2 : end + 3);
        if (markdown)
            text = QStringLiteral("<div class=\"zqmarkdown\">") + markdownToHtml(text) + QStringLiteral("</div>");
    }

    static const QRegularExpression include(QStringLiteral("<!-- @(.*?) -->"));
    int includes = 0;
    for (QRegularExpressionMatch m = include.match(text); m.hasMatch(); m = include.match(text)) {
        QString content;
        if (++includes <= maxIncludes) {
            QString fileName = m.captured(1).trimmed();
            if (project)
                fileName = project->expandFilename(fileName, true);
            QFile file(fileName);
            if (!fileName.isEmpty() && file.open(QIODevice::ReadOnly))
                content = QString::fromUtf8(file.readAll());
        }
        text.replace(m.capturedStart(), m.capturedLength(), content);
    }
    return text;
}

QString ZqProject::projectName(bool)
{
    return QString();
}

QString ZqProject::projectFileExtension()
{
    return QString();
}

bool ZqProject::isModified()
{
    return true;
}

bool ZqProject::isEmpty()
{
    return true;
}

QImage ZqProject::getPreviewImage(int width, int height, ZqProgressPtr)
{
    // Cleared, so that no stale memory is ever shown as a preview.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QString ZqProject::projectFilename()
{
    return m_projectFilename;
}

void ZqProject::setProjectFilename(QString fileName)
{
    m_projectFilename = fileName;
}

QString ZqProject::nimbrelId()
{
    return QString();
}

void ZqProject::setNimbrelId(QString, QString)
{
}

bool ZqProject::useNimbrelSource()
{
    return false;
}

QString ZqProject::nimbrelAccountId()
{
    return QString();
}

QStringList ZqProject::userdataTags()
{
    return {};
}

QStringList ZqProject::userdataPlusExportAutoTags()
{
    return {};
}

QDir ZqProject::autoBackupDir()
{
    return zqAppDataSubDirectory({QStringLiteral("LarkwoodSoftware"), QStringLiteral("Autobackup")});
}

QDir ZqProject::getAutoBackupDir()
{
    return autoBackupDir();
}

void ZqProject::autobackup(int windowNumber)
{
    const QDir folder(settings.value(QStringLiteral("general/autobackupfolder"), getAutoBackupDir().absolutePath())
                          .toString());
    // The new backup always stays, so at least one is kept.
    const int count = std::max(1, settings.value(QStringLiteral("general/autobackupcount"), 10).toInt());
    const QString extension = projectFileExtension();

    // Backups written in the same second (two windows, two processes) get a
    // number; creating the file exclusively reserves the name.
    const QString stem = QStringLiteral("project")
                         + QDateTime::currentDateTime().toString(QStringLiteral("-yyyy-MM-dd(hh-mm-ss)"));
    QString path;
    for (int i = 1; i < 1000 && path.isEmpty(); ++i) {
        const QString name = stem + (i > 1 ? QStringLiteral("-%1").arg(i) : QString()) + QLatin1Char('.') + extension;
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            path = file.fileName();
        else if (!file.exists())
            break; // the folder is missing or not writable
    }
    if (path.isEmpty())
        return;
    // Without a new backup the record keeps pointing at the last good one and
    // nothing old is pruned.
    if (!saveJsonAs(path)) {
        QFile::remove(path);
        return;
    }

    const QString recordKey = QStringLiteral("general/autobackupprojects");
    settings.sync();
    QVariantMap record = settings.value(recordKey, QVariantMap()).toMap();
    record.insert(QString::number(windowNumber), QStringList{projectFilename(), path});
    settings.setValue(recordKey, record);
    settings.sync();

    // Pruned after the new backup exists; a file that a restore record still
    // names is kept whatever its age.
    QSet<QString> recorded{QFileInfo(path).absoluteFilePath()};
    for (const QVariant& entry : std::as_const(record)) {
        const QStringList item = entry.toStringList();
        if (item.size() >= 2)
            recorded.insert(QFileInfo(item.at(1)).absoluteFilePath());
    }
    // Only names this function writes are pruned: the folder may be one the
    // user keeps other projects in.
    const QRegularExpression ownName(QStringLiteral("^project-\\d{4}-\\d{2}-\\d{2}\\(\\d{2}-\\d{2}-\\d{2}\\)(-\\d+)?\\.")
                                     + QRegularExpression::escape(extension) + QLatin1Char('$'));
    QFileInfoList backups = folder.entryInfoList({QStringLiteral("project-*.") + extension}, QDir::Files, QDir::Time);
    backups.removeIf([&ownName](const QFileInfo& info) { return !ownName.match(info.fileName()).hasMatch(); });
    qsizetype remaining = backups.size();
    for (auto it = backups.crbegin(); it != backups.crend() && remaining > count; ++it) {
        if (recorded.contains(it->absoluteFilePath()))
            continue;
        QFile::remove(it->absoluteFilePath());
        --remaining;
    }
}

void ZqProject::completeSkinFilename(QString& fileName, bool vr)
{
    const QDir skins = zqDefaultSkinDirectory(vr);
    fileName.replace(QLatin1String("$d\\"), QLatin1String("$d/"));
    fileName = expandVariables(fileName);
    if (isUrl(fileName))
        return;
    if (QDir::isRelativePath(fileName))
        fileName = skins.absolutePath() + QLatin1Char('/') + fileName;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QLatin1String(".zqsk");
}

void ZqProject::emitOutputSkinsChanged()
{
    emit outputSkinsChanged();
}

void ZqProject::emitNewSkinEditorWindow(bool v)
{
    emit newSkinEditorWindow(v);
}
