#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class QFile;
class QTextStream;
class Skin;
class VsrConfigPanoramaOutputHtmlCss;
class VsrPanoramaProject;
class ZqPanoramaNode;
class ZqProject;

enum HotspotLinkType : int;
enum HotspotLinkSubType : int;

// Escapes a text for a quoted gettext string; returns UTF-8 bytes.
QByteArray escapePo(const QString& text);
// Reads the escapes of a quoted gettext string back.
QString descapePo(const QString& text);

// Writes gettext translation templates of the texts of a project or a skin.
// One generator serves one export run: the entry table is filled by the
// exports and written once.
class ZqTranslationsGenerator : public QObject
{
    Q_OBJECT
public:
    explicit ZqTranslationsGenerator(QObject* parent = nullptr);

    // The template of a whole project, in its translations folder.
    void generateProjectTranslations(QSharedPointer<VsrPanoramaProject> project);
    // The template of a skin, in the "<name>_translations" folder beside it.
    void generateSkinTranslations(QSharedPointer<Skin> skin);
    // Adds the texts an HTML5 output puts into its skin (or VR skin) through
    // its skin configuration; `model` is a scratch skin the skin is loaded into.
    void generateSkinConfigTranslations(VsrConfigPanoramaOutputHtmlCss* output, QSharedPointer<Skin> model, bool vr);

    void writePotProjectUserdata();
    void writePotNodeUserdata(QSharedPointer<ZqPanoramaNode> node);
    static QString getHsUrlText(HotspotLinkType type, HotspotLinkSubType subType);

    // One use of a text; empty texts and texts that are only one placeholder
    // are left out.
    void writePotEntry(const QString& reference, const QString& text);
    // Numbers the "$(name)" placeholders of the text; true when the text is
    // then exactly "%1".
    static bool potEntryReplacePlaceholders(QString& text);
    void writePotHeader(QTextStream& stream, const QString& sourceLanguage);
    void writePotFile(QTextStream& stream);
    void showSuccessDialog(const QString& templatePath);

    // The template folder of a skin file: "<base name>_translations" beside it.
    static QString skinTranslationsFolder(const QString& skinFile);

    QSharedPointer<ZqProject> project;
    QStringList msgids;
    QStringList references;
    bool includeHotspotFiles = false;
    bool includeMediaFiles = false;

public slots:
    void openTranslationsLinks(const QString& link);

private:
    // Writes the collected entries into the open template, or tells the user
    // that there was nothing to translate; returns whether entries were written.
    bool finishTemplate(QFile& file, const QString& sourceLanguage, bool withHeader, const QString& emptyMessage);
    void writeSkinTexts(Skin* skin);
};
