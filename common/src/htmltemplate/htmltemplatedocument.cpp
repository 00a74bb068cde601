#include "htmltemplate/htmltemplatedocument.h"

#include <QApplication>
#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QMessageBox>

#include "zqproject.h"
#include "zqstringtools.h"

HtmlTemplateDocument::HtmlTemplateDocument(QSharedPointer<ZqProject> p, const QString& file)
    : project(p), outputFile(file)
{
}

QString HtmlTemplateDocument::encode(const QString& s, bool onlyUC)
{
    return encodeXmlEntities(s, onlyUC);
}

QString HtmlTemplateDocument::encodeUrl(const QString& s)
{
    static const QString special = QStringLiteral(" #$%&'+,:;<=>?@[\\]^`{|}~");
    QString result;
    for (const QChar c : QDir::fromNativeSeparators(s)) {
        const ushort u = c.unicode();
        if (special.contains(c) || (u >= 0x80 && u <= 0xff))
            result += QLatin1Char('%') + QString::number(u, 16).rightJustified(2, '0');
        else
            result += c;
    }
    return result;
}

QString HtmlTemplateDocument::encodeUrlUtf8(const QString& s)
{
    return QString::fromLatin1(s.toUtf8().toPercentEncoding("/"));
}

void HtmlTemplateDocument::write(const QString& val)
{
    content += val;
}

void HtmlTemplateDocument::writeln(const QString& val)
{
    content += val + QLatin1Char('\n');
}

void HtmlTemplateDocument::writeEncoded(const QString& val, bool onlyUC)
{
    content += encode(val, onlyUC);
}

void HtmlTemplateDocument::writelnEncoded(const QString& val, bool onlyUC)
{
    content += encode(val, onlyUC) + QLatin1Char('\n');
}

void HtmlTemplateDocument::addToFiles(const HtmlTemplateFile& file)
{
    for (HtmlTemplateFile& existing : files) {
        if (existing.dst == file.dst) {
            existing = file;
            return;
        }
    }
    files.append(file);
}

void HtmlTemplateDocument::addfile(const QString& src, const QString& dst, bool process)
{
    HtmlTemplateFile file;
    file.src = src;
    file.dst = dst.isEmpty() ? QDir::fromNativeSeparators(src).section('/', -1) : dst;
    file.process = process;
    addToFiles(file);
}

void HtmlTemplateDocument::createfile(const QString& dst, const QString& text)
{
    HtmlTemplateFile file;
    file.dst = dst;
    file.data = text.toLocal8Bit();
    addToFiles(file);
}

void HtmlTemplateDocument::createutf8file(const QString& dst, const QString& text)
{
    HtmlTemplateFile file;
    file.dst = dst;
    file.data = text.toUtf8();
    addToFiles(file);
}

void HtmlTemplateDocument::zipoutput(const QString& name)
{
    zipOutput = true;
    documentName = name;
}

void HtmlTemplateDocument::alert(const QString& text)
{
    // Without widgets (the command line) the text goes to the log.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::information(nullptr, QStringLiteral("HTML"), text, QMessageBox::Ok);
    else
        qWarning().noquote() << "Template:" << text;
}

QString HtmlTemplateDocument::expandFilename(const QString& fn)
{
    const auto p = project.toStrongRef();
    return p ? QDir::fromNativeSeparators(p->expandFilename(fn, true)) : fn;
}

QString HtmlTemplateDocument::expandOutputFilename(const QString& fn)
{
    return QDir::fromNativeSeparators(QFileInfo(outputFile).absoluteDir().absoluteFilePath(fn));
}

QString HtmlTemplateDocument::expandVariables(const QString& fn)
{
    const auto p = project.toStrongRef();
    return p ? p->expandVariables(fn) : fn;
}

QString HtmlTemplateDocument::relativeOutputFilename(const QString& fn)
{
    return QDir::fromNativeSeparators(QFileInfo(outputFile).absoluteDir().relativeFilePath(fn));
}

QString HtmlTemplateDocument::relativeFilename(const QString& fn)
{
    const auto p = project.toStrongRef();
    return p ? QDir::fromNativeSeparators(p->getRelativeFilename(fn)) : fn;
}

void HtmlTemplateDocument::removefile(const QString& fn)
{
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (files.at(i).dst == fn) {
            files.removeAt(i);
            return;
        }
    }
}

QString HtmlTemplateDocument::removeTags(const QString& s)
{
    return removeHtmlTags(s);
}

QSize HtmlTemplateDocument::addPreviewImage(const QString& dst, int w, int h, int q)
{
    const auto p = project.toStrongRef();
    if (!p)
        return QSize(-1, -1);
    if (w <= 0 || h <= 0) {
        w = 640;
        h = 480;
    }
    const QImage image = p->getPreviewImage(w, h, nullptr);
    HtmlTemplateFile file;
    file.dst = dst;
    QBuffer buffer(&file.data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QFileInfo(dst).suffix().toUpper().toLatin1());
    writer.setQuality(q);
    if (!writer.write(image))
        file.data.clear();
    addToFiles(file);
    return image.size();
}
