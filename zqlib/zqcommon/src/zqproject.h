#pragma once

#include "zqprogress.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QImage>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// Document base of the system: the project's file name and base path, file
// names relative to the project, `$` variables and the markup of text fields.
// The tour project fills in loading, saving and its own variables.
// Names containing "://" are URLs and are never altered.
class ZqProject : public QObject
{
    Q_OBJECT
public:
    ZqProject();
    ~ZqProject() override;

    // Kept relative to the project folder when it lies inside it or one level
    // above it, absolute (with a trailing "/") otherwise.
    virtual void setBasePath(QString path);
    virtual QString basePath(bool absolute);
    virtual bool load(QString fileName, ZqProgressPtr progress, QString options);
    virtual bool save(QString fileName, ZqProgressPtr progress);
    // Writes the project's JSON form; false when the file cannot be opened for writing.
    virtual bool saveJsonAs(QString fileName) = 0;
    virtual QString expandVariables(QString text);
    virtual QString processTextField(QString text);
    virtual QString getVariableValue(const QString& name);
    virtual QString expandFilename(QString name, bool absolute);
    virtual QString projectName(bool withExtension);
    // Without the dot.
    virtual QString projectFileExtension();
    virtual QString getAbsoluteFilename(QString name, bool absolute);
    // Relative to the base folder for files in it or one level above, else unchanged.
    virtual QString getRelativeFilename(QString name);
    virtual bool isModified();
    virtual bool isEmpty();
    virtual QImage getPreviewImage(int width, int height, ZqProgressPtr progress);
    virtual QString projectFilename();
    virtual void setProjectFilename(QString fileName);
    virtual QDir getAutoBackupDir();
    virtual QString nimbrelId();
    virtual void setNimbrelId(QString id, QString account);
    virtual void getNimbrelProjectData(QJsonObject& data) = 0;
    virtual bool useNimbrelSource();
    virtual QString nimbrelAccountId();
    virtual QStringList userdataTags();
    virtual QStringList userdataPlusExportAutoTags();
    virtual void completeSkinFilename(QString& fileName, bool vr);

    // Markdown blocks and file includes of a text field; `project` may be null.
    static QString processTextFieldStatic(QString text, ZqProject* project);

    // The shared backup folder in the application data, created when missing.
    static QDir autoBackupDir();
    // Writes a JSON copy of the project to the backup folder and records it as
    // the latest backup of the window, for restoring after a crash. Of the
    // files in the folder only backups named as this writes them are pruned.
    void autobackup(int windowNumber);

    QDateTime dateTime() const { return m_dateTime; }
    void setDateTime(const QDateTime& dateTime) { m_dateTime = dateTime; }

signals:
    void outputSkinsChanged();
    void newSkinEditorWindow(bool newWindow);
    void nimbrelIdChanged(QString id, QString account);

public slots:
    void emitOutputSkinsChanged();
    void emitNewSkinEditorWindow(bool v);

protected:
    QDomDocument m_document;
    QString m_basePath;
    QString m_projectFilename;
    // Shown by $t.
    QDateTime m_dateTime;
};

// Markdown to HTML with smart punctuation; raw HTML in the input is left out.
QString markdownToHtml(QString markdown);

// Replaces every "$(name)" by valueOf(name); a "$(" without its ")" is dropped.
// Each search starts again from the beginning, so values holding "$(" expand
// too; after 1000 replacements the rest stays, so that a value holding its own
// placeholder ends.
QString expandBracketPlaceholders(QString text, const std::function<QString(const QString&)>& valueOf);
