#pragma once

#include <QDir>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QWeakPointer>

class VsrConfigPanoramaOutputHtmlCss;
class VsrPanoramaProject;
class ZqProject;

using ZqTranslationsMap = QMap<QString, QMap<QString, QString>>;

// The catalogue's language: its "Language:" header value, else the file's
// base name, with "_" turned into "-".
QString getLanguageFromPOFile(const QString& fileText, const QString& fileName);

// Reads the translation catalogues of a project and of an output's skins and
// makes the translations data of one HTML5 output run. The output writers read
// and may rewrite the public members.
class ZqTranslationsProcessor : public QObject
{
    Q_OBJECT
public:
    explicit ZqTranslationsProcessor(QSharedPointer<ZqProject> project);

    // Message text to translation of a gettext catalogue or template.
    static QMap<QString, QString> parsePoFile(const QString& fileText);

    void createTranslations(VsrConfigPanoramaOutputHtmlCss* output);
    void readParseTranslationFiles(const QDir& folder, QStringList& phraseList, ZqTranslationsMap& translationsMap);
    void addSkinTranslations(QString skinFile, VsrConfigPanoramaOutputHtmlCss* output);
    void createSkinTranslationsJson(QString& json);
    void createProjectTranslationsJson();
    void addProjectLanguage(QJsonObject& object);
    void addLanguageCodes(QJsonObject& object);
    void addTranslationsPhrases(QJsonObject& object, const QStringList& phraseList,
                                const ZqTranslationsMap& translationsMap);

    QStringList phrases;
    ZqTranslationsMap translations;
    QString projectTranslationsJson;
    QString skinTranslationsJson;
    QString vrSkinTranslationsJson;
    QWeakPointer<ZqProject> project;
    QStringList languages;
    QStringList skinPhrases;
    ZqTranslationsMap skinTranslations;

private:
    QSharedPointer<VsrPanoramaProject> tour() const;
    QString buildJson(const QStringList& phraseList, const ZqTranslationsMap& translationsMap);
};
