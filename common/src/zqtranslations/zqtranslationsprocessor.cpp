#include "zqtranslationsprocessor.h"

#include "zqtranslationsgenerator.h"

#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/zqprojectsettings.h"
#include "panoramaproject/vsrpanoramaproject.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

QString getLanguageFromPOFile(const QString& fileText, const QString& fileName)
{
    QString language;
    const qsizetype field = fileText.indexOf(QLatin1String("\"Language:"));
    if (field >= 0) {
        const qsizetype backslash = fileText.indexOf(QLatin1Char('\\'), field);
        if (backslash >= 0) {
            const qsizetype start = field + 10;
            language = fileText.mid(start, backslash - start).trimmed();
        }
    }
    if (language.isEmpty())
        language = QFileInfo(fileName).fileName().section(QLatin1Char('.'), 0, 0);
    return language.replace(QLatin1Char('_'), QLatin1Char('-'));
}

ZqTranslationsProcessor::ZqTranslationsProcessor(QSharedPointer<ZqProject> project_) : project(project_) {}

QSharedPointer<VsrPanoramaProject> ZqTranslationsProcessor::tour() const
{
    return project.toStrongRef().objectCast<VsrPanoramaProject>();
}

QMap<QString, QString> ZqTranslationsProcessor::parsePoFile(const QString& fileText)
{
    QMap<QString, QString> result;
    QStringList lines = fileText.split(QLatin1Char('\n'));
    lines.append(QStringLiteral("msgid"));
    QString msgid;
    QString msgstr;
    int previous = 0;
    for (const QString& line : std::as_const(lines)) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        int mode = 0;
        if (line.startsWith(QLatin1String("msgid ")))
            mode = 1;
        else if (line.startsWith(QLatin1String("msgstr ")))
            mode = 2;
        else if (line.startsWith(QLatin1Char('"')))
            mode = previous;
        if (previous == 2 && mode != 2) {
            if (!msgid.isEmpty())
                result.insert(msgid, msgstr);
            msgid.clear();
            msgstr.clear();
        }
        if (mode == 1 && line.startsWith(QLatin1String("msgid ")))
            msgid.clear();
        if (mode == 2 && line.startsWith(QLatin1String("msgstr ")))
            msgstr.clear();
        if (mode == 1 || mode == 2) {
            const qsizetype first = line.indexOf(QLatin1Char('"'));
            const qsizetype last = line.lastIndexOf(QLatin1Char('"'));
            if (first >= 0 && last > first) {
                const QString text = descapePo(line.mid(first + 1, last - first - 1));
                (mode == 1 ? msgid : msgstr) += text;
            }
        }
        previous = mode;
    }
    return result;
}

void ZqTranslationsProcessor::readParseTranslationFiles(const QDir& folder, QStringList& phraseList,
                                                        ZqTranslationsMap& translationsMap)
{
    const QStringList templates = folder.entryList({QStringLiteral("*.pot")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    const QSharedPointer<VsrPanoramaProject> p = tour();
    if (!p || templates.isEmpty())
        return;
    const QVariantMap enabled = p->projectSettings()->translation.enabled;
    QFile templateFile(folder.filePath(templates.first()));
    if (!templateFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    phraseList = parsePoFile(QString::fromUtf8(templateFile.readAll())).keys();
    const QStringList catalogues = folder.entryList({QStringLiteral("*.po")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : catalogues) {
        if (!enabled.value(name, true).toBool())
            continue;
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const QMap<QString, QString> parsed = parsePoFile(text);
        QMap<QString, QString> entries;
        for (const QString& phrase : std::as_const(phraseList)) {
            const auto it = parsed.constFind(phrase);
            if (it != parsed.cend())
                entries.insert(phrase, it.value());
        }
        translationsMap.insert(getLanguageFromPOFile(text, name), entries);
    }
}

void ZqTranslationsProcessor::createTranslations(VsrConfigPanoramaOutputHtmlCss* output)
{
    const QSharedPointer<VsrPanoramaProject> p = tour();
    if (!p)
        return;
    const QString path = p->expandFilename(p->projectSettings()->translation.path, true);
    if (!path.isEmpty() && QDir(path).exists()) {
        readParseTranslationFiles(QDir(path), phrases, translations);
        languages = translations.keys();
    }
    if (!output)
        return;
    const QString skinFile = output->skinFile();
    if (!skinFile.isEmpty()) {
        addSkinTranslations(skinFile, output);
        createSkinTranslationsJson(skinTranslationsJson);
    }
    const QString vrSkinFile = output->vrSkinFile();
    if (!vrSkinFile.isEmpty()) {
        skinPhrases.clear();
        skinTranslations.clear();
        addSkinTranslations(vrSkinFile, output);
        createSkinTranslationsJson(vrSkinTranslationsJson);
    }
}

void ZqTranslationsProcessor::addSkinTranslations(QString skinFile, VsrConfigPanoramaOutputHtmlCss*)
{
    const QSharedPointer<VsrPanoramaProject> p = tour();
    if (!p)
        return;
    p->completeSkinFilename(skinFile, false);
    const QDir folder(ZqTranslationsGenerator::skinTranslationsFolder(skinFile));
    if (!folder.exists())
        return;
    readParseTranslationFiles(folder, skinPhrases, skinTranslations);
    languages += skinTranslations.keys();
    languages.removeDuplicates();
}

void ZqTranslationsProcessor::addProjectLanguage(QJsonObject& object)
{
    const QSharedPointer<VsrPanoramaProject> p = tour();
    if (!p || !p->masterNode())
        return;
    const QString language = p->projectSettings()->translation.language;
    if (!language.isEmpty())
        object.insert(QStringLiteral("projectLanguage"), language);
}

void ZqTranslationsProcessor::addLanguageCodes(QJsonObject& object)
{
    object.insert(QStringLiteral("languages"), QJsonArray::fromStringList(languages));
}

void ZqTranslationsProcessor::addTranslationsPhrases(QJsonObject& object, const QStringList& phraseList,
                                                     const ZqTranslationsMap& translationsMap)
{
    QJsonObject phrasesObject;
    for (const QString& phrase : phraseList) {
        QJsonArray perLanguage;
        for (const QString& language : std::as_const(languages))
            perLanguage.append(translationsMap.value(language).value(phrase));
        phrasesObject.insert(phrase, perLanguage);
    }
    object.insert(QStringLiteral("translations"), phrasesObject);
}

QString ZqTranslationsProcessor::buildJson(const QStringList& phraseList, const ZqTranslationsMap& translationsMap)
{
    QJsonObject object;
    addProjectLanguage(object);
    addLanguageCodes(object);
    addTranslationsPhrases(object, phraseList, translationsMap);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void ZqTranslationsProcessor::createSkinTranslationsJson(QString& json)
{
    if (!skinTranslations.isEmpty())
        json = buildJson(skinPhrases, skinTranslations);
}

void ZqTranslationsProcessor::createProjectTranslationsJson()
{
    if (!translations.isEmpty())
        projectTranslationsJson = buildJson(phrases, translations);
}
