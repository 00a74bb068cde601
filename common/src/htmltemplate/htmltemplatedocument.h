#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QWeakPointer>

class ZqProject;

// One file a template asks the export to write beside the page.
struct HtmlTemplateFile
{
    QString src;      // relative to the template folder, or absolute; empty: data holds the bytes
    QString dst;      // relative to the page's folder, or the archive entry name
    QByteArray data;
    bool process = false;
};

// The `document` a template script writes through. It only collects: the
// export writes the page and the registered files after the script ran.
class HtmlTemplateDocument : public QObject
{
    Q_OBJECT
public:
    HtmlTemplateDocument(QSharedPointer<ZqProject> project, const QString& outputFile);

    Q_INVOKABLE QString encode(const QString& s, bool onlyUC = false);
    Q_INVOKABLE QString encodeUrl(const QString& s);
    Q_INVOKABLE QString encodeUrlUtf8(const QString& s);
    Q_INVOKABLE void write(const QString& val);
    Q_INVOKABLE void writeln(const QString& val);
    Q_INVOKABLE void writeEncoded(const QString& val, bool onlyUC = false);
    Q_INVOKABLE void writelnEncoded(const QString& val, bool onlyUC = false);
    Q_INVOKABLE void addfile(const QString& src, const QString& dst = QString(), bool process = false);
    Q_INVOKABLE void createfile(const QString& dst, const QString& content);
    Q_INVOKABLE void createutf8file(const QString& dst, const QString& content);
    Q_INVOKABLE void zipoutput(const QString& documentName);
    Q_INVOKABLE void alert(const QString& text);
    Q_INVOKABLE QString expandFilename(const QString& fn);
    Q_INVOKABLE QString expandOutputFilename(const QString& fn);
    Q_INVOKABLE QString expandVariables(const QString& fn);
    Q_INVOKABLE QString relativeOutputFilename(const QString& fn);
    Q_INVOKABLE QString relativeFilename(const QString& fn);
    Q_INVOKABLE void removefile(const QString& fn);
    Q_INVOKABLE QString removeTags(const QString& s);
    Q_INVOKABLE QSize addPreviewImage(const QString& dst, int w, int h, int q = 90);

    void addToFiles(const HtmlTemplateFile& file);

    QWeakPointer<ZqProject> project;
    QList<HtmlTemplateFile> files;
    QString content;
    bool zipOutput = false;
    QString documentName;
    QString outputFile;
};
