#include "zqexport/zqexport.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include <quazip.h>
#include <quazipfile.h>

#include "htmltemplate/htmltemplate.h"
#include "htmltemplate/htmltemplatedocument.h"
#include "zqexception.h"
#include "zqproject.h"

namespace {
QString trPage(const char* text)
{
    return QCoreApplication::translate("Export", text);
}

// A target a template registers must stay inside the page's folder: no
// absolute path, no drive, no step out with "..".
bool isInsideFolder(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(name));
    if (QDir::isAbsolutePath(clean) || clean.startsWith(QLatin1Char('/')) || clean.contains(QLatin1Char(':')))
        return false;
    return clean != QLatin1String("..") && !clean.startsWith(QLatin1String("../"));
}

QString sourcePath(const QString& src, const QString& templateFolder)
{
    return QDir(templateFolder).absoluteFilePath(src);
}
} // namespace

ZqExport::ZqExport(QSharedPointer<ZqProject> p) : project(p) {}

ZqExport::~ZqExport() = default;

void ZqExport::addError(const QString& message)
{
    errorList.append(message);
    qWarning().noquote() << message;
}

int ZqExport::exportHtmlFile(const QString& kind, QVariantMap values, QSharedPointer<ZqProgress> progress)
{
    const auto p = project.toStrongRef();
    if (!p)
        return 0;
    const int errorsBefore = int(errorList.size());
    const QDir templateFolder = HtmlTemplate::defaultDirectory(kind);
    QString name = getHtmlTemplateFile();
    if (name.trimmed().isEmpty())
        name = QStringLiteral("normal.zqt");
    name = name.contains(QLatin1Char('$')) ? p->expandFilename(name, true) : templateFolder.absoluteFilePath(name);
    QString chosen;
    if (!packageFilename.isEmpty()) {
        chosen = QString(name).replace(QLatin1String(".zqt"), QLatin1String("_zqpkg.zqt"));
        if (!QFileInfo::exists(chosen))
            chosen = templateFolder.absoluteFilePath(QStringLiteral("zqpkg.zqt"));
    } else {
        chosen = name;
        if (!QFileInfo::exists(chosen))
            chosen = templateFolder.absoluteFilePath(QStringLiteral("normal.zqt"));
    }
    HtmlTemplate htmlTemplate;
    if (!htmlTemplate.load(chosen)) {
        addError(trPage("Could not load template file: %1").arg(chosen));
        return 1;
    }
    QVariantMap stored;
    addTemplateValues(stored);
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
        values.insert(it.key(), it.value());
    std::unique_ptr<HtmlTemplateDocument> document;
    try {
        document.reset(htmlTemplate.eval(values, p, getOutputConfig(), getHtmlFile()));
    } catch (const ZqException& e) {
        addError(e.message());
        return 1;
    }
    const QString templateDir = QFileInfo(chosen).absolutePath();
    if (document->zipOutput)
        writePackage(document.get(), templateDir, progress);
    else
        writePage(document.get(), templateDir);
    return errorList.size() > errorsBefore ? 1 : 0;
}

void ZqExport::writePage(HtmlTemplateDocument* document, const QString& templateFolder)
{
    const QString page = getHtmlFile();
    const QDir pageFolder = QFileInfo(page).absoluteDir();
    QDir().mkpath(pageFolder.absolutePath());
    QFile file(page);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (file.write(document->content.toUtf8()) < 0)
            addError(trPage("Cannot write to file '%1'").arg(page));
    } else {
        addError(trPage("Cannot write to file '%1'").arg(page));
    }
    file.close();
    appendToFileList(page);
    for (const HtmlTemplateFile& record : document->files) {
        if (!isInsideFolder(record.dst)) {
            addError(trPage("The template writes outside the output folder: '%1'").arg(record.dst));
            continue;
        }
        const QString target = QDir::cleanPath(pageFolder.absoluteFilePath(record.dst));
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!record.src.isEmpty()) {
            const QString source = sourcePath(record.src, templateFolder);
            if (source != target) {
                QFile::remove(target);
                if (!QFile::copy(source, target))
                    addError(trPage("Cannot copy file '%1' to '%2'").arg(source, target));
            }
        } else {
            QFile out(target);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(record.data) != record.data.size())
                addError(trPage("Cannot write to file '%1'").arg(target));
        }
        appendToFileList(target);
    }
}

void ZqExport::writePackage(HtmlTemplateDocument* document, const QString& templateFolder,
                            QSharedPointer<ZqProgress> progress)
{
    const auto p = project.toStrongRef();
    const QString archive = !packageFilename.isEmpty() && p ? p->expandFilename(packageFilename, true) : getHtmlFile();
    QStringList entries;
    if (!document->documentName.isEmpty())
        entries << document->documentName;
    for (const HtmlTemplateFile& record : document->files)
        entries << record.dst;
    for (const QString& entry : entries) {
        if (!isInsideFolder(entry)) {
            addError(trPage("The template writes outside the output folder: '%1'").arg(entry));
            return;
        }
    }
    QDir().mkpath(QFileInfo(archive).absolutePath());
    QuaZip zip(archive);
    zip.setDataDescriptorWritingEnabled(false);
    if (!zip.open(QuaZip::mdCreate)) {
        addError(trPage("Cannot write to file '%1'").arg(archive));
        return;
    }
    auto addEntry = [&](const QString& name, const QByteArray& bytes) {
        QuaZipFile entry(&zip);
        const QuaZipNewInfo info(name);
        if (!entry.open(QIODevice::WriteOnly, info) || entry.write(bytes) != bytes.size())
            addError(trPage("Cannot write to file '%1'").arg(archive + ":" + name));
        entry.close();
    };
    if (!document->documentName.isEmpty())
        addEntry(document->documentName, document->content.toUtf8());
    if (progress) {
        progress->setLabel(QCoreApplication::translate("Export", "Creating package"));
        progress->setValue(0);
        progress->setMaximum(int(document->files.size()));
    }
    for (const HtmlTemplateFile& record : document->files) {
        if (progress)
            progress->step();
        QByteArray bytes = record.data;
        if (!record.src.isEmpty()) {
            QFile source(sourcePath(record.src, templateFolder));
            if (source.open(QIODevice::ReadOnly))
                bytes = source.readAll();
            else
                addError(trPage("Cannot read from file '%1'").arg(source.fileName()));
        }
        addEntry(record.dst, bytes);
    }
    zip.close();
    if (zip.getZipError() != 0)
        addError(trPage("Cannot write to file '%1'").arg(archive));
}
