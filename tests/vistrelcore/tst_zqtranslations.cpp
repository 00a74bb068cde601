#include "vistreltest.h"

#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutput.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqprojectsettings.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "skin/skinelementbutton.h"
#include "skin/skinelementtext.h"
#include "skin/skinvariable.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "skintesttools.h"
#include "zqtranslations/zqtranslationsgenerator.h"
#include "zqtranslations/zqtranslationsprocessor.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

namespace {

void writeText(const QString& path, const QString& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Closes the message boxes and dialogs that an export shows, and counts them.
class DialogCloser : public QObject
{
public:
    DialogCloser()
    {
        connect(&timer, &QTimer::timeout, this, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                titles.append(modal->windowTitle());
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->done(0);
            }
        });
        timer.start(20);
    }
    QStringList titles;
    QTimer timer;
};

// The texts that must survive every trip through a catalogue.
QStringList hardTexts()
{
    return {QStringLiteral("Say \"hello\""),  QStringLiteral("C:\\tours\\new"), QStringLiteral("line one\nline two"),
            QStringLiteral("tab\there"),      QStringLiteral("It's Hällo Ωμέγα 東京 😀"), QStringLiteral("trailing\\")};
}

} // namespace

// The gettext catalogue format, the project text export and the output's
// translations data.
class TestZqTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void escapesRoundTrip_data();
    void escapesRoundTrip();
    void placeholders_data();
    void placeholders();
    void entriesMergeReferences();
    void parseCatalogue_data();
    void parseCatalogue();
    void languageOfCatalogue_data();
    void languageOfCatalogue();
    void gettextToolsRoundTrip();
    void processorJson();
    void processorSkipsDisabledAndStrayEntries();
    void processorSkinTranslations();
    void skinExport();
    void projectExport();
    void projectExportWithoutFile();
};

void TestZqTranslations::initTestCase()
{
    initConfigMaps();
    initVsrConfigMaps();
}

void TestZqTranslations::escapesRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("escaped");
    QTest::newRow("quotes") << QStringLiteral("Say \"hi\"") << QByteArray("Say \\\"hi\\\"");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QByteArray("a\\\\b");
    QTest::newRow("line breaks") << QStringLiteral("a\nb\r\tc") << QByteArray("a\\nb\\r\\tc");
    QTest::newRow("single quote stays") << QStringLiteral("it's") << QByteArray("it's");
    QTest::newRow("non-ASCII") << QStringLiteral("Grüße 東京") << QStringLiteral("Grüße 東京").toUtf8();
}

void TestZqTranslations::escapesRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, escaped);
    QCOMPARE(escapePo(text), escaped);
    QCOMPARE(descapePo(QString::fromUtf8(escaped)), text);
    // Escapes other tools write are read too; a lone last backslash is kept.
    QCOMPARE(descapePo(QStringLiteral("it\\'s \\q")), QStringLiteral("it's q"));
    QCOMPARE(descapePo(QStringLiteral("end\\")), QStringLiteral("end\\"));
}

void TestZqTranslations::placeholders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("onlyPlaceholder");
    QTest::newRow("alone") << "$(hs)" << "%1" << true;
    QTest::newRow("one") << "Go to $(hs)" << "Go to %1" << false;
    QTest::newRow("repeated") << "$(a) and $(b) and $(a)" << "%1 and %2 and %1" << false;
    QTest::newRow("unclosed") << "x $(a) $(b" << "x %1 $(b" << false;
    QTest::newRow("none") << "plain" << "plain" << false;
}

void TestZqTranslations::placeholders()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(bool, onlyPlaceholder);
    QCOMPARE(ZqTranslationsGenerator::potEntryReplacePlaceholders(text), onlyPlaceholder);
    QCOMPARE(text, expected);
}

void TestZqTranslations::entriesMergeReferences()
{
    ZqTranslationsGenerator generator;
    generator.writePotEntry(QStringLiteral("Node: n1 / Title"), QStringLiteral("Hello $(a)"));
    generator.writePotEntry(QStringLiteral("Hotspot|h1"), QStringLiteral("Hello $(b)"));
    generator.writePotEntry(QStringLiteral("Node: n1 / Title"), QStringLiteral("Hello $(c)"));
    generator.writePotEntry(QStringLiteral("x"), QStringLiteral("$(only)"));
    generator.writePotEntry(QStringLiteral("x"), QString());
    QCOMPARE(generator.msgids, QStringList{QStringLiteral("Hello %1")});
    QCOMPARE(generator.references, QStringList{QStringLiteral("Node: n1 / Title|Hotspot|h1")});
    QString text;
    QTextStream stream(&text);
    generator.writePotFile(stream);
    stream.flush();
    QCOMPARE(text, QStringLiteral("#. Node: n1 / Title\n#. Hotspot\n#. h1\nmsgid \"Hello %1\"\nmsgstr \"\"\n\n"));
}

void TestZqTranslations::parseCatalogue_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QVariantMap>("expected");
    QTest::newRow("header left out, empty kept")
        << "msgid \"\"\nmsgstr \"\"\n\"Language: de\\n\"\n\nmsgid \"A\"\nmsgstr \"\"\n\nmsgid \"B\"\nmsgstr \"Be\"\n"
        << QVariantMap{{"A", ""}, {"B", "Be"}};
    QTest::newRow("continued lines")
        << "msgid \"\"\n\"Hello \"\n\"world\"\nmsgstr \"\"\n\"Hallo \"\n\"Welt\"\n" << QVariantMap{{"Hello world", "Hallo Welt"}};
    QTest::newRow("comments only between")
        << "msgid \"A\"\nmsgstr \"a\"\n#. ref\nmsgid \"B\"\nmsgstr \"b\"\nmsgid \"C\"\nmsgstr \"c\""
        << QVariantMap{{"A", "a"}, {"B", "b"}, {"C", "c"}};
    QTest::newRow("stray continuation") << "\"orphan\"\nmsgid \"A\"\nmsgstr \"a\"\n" << QVariantMap{{"A", "a"}};
    QTest::newRow("later wins, fuzzy used")
        << "msgid \"A\"\nmsgstr \"1\"\n\n#, fuzzy\nmsgid \"A\"\nmsgstr \"2\"\n" << QVariantMap{{"A", "2"}};
    QTest::newRow("carriage returns") << "msgid \"A\"\r\nmsgstr \"a\\\"q\\\"\"\r\n" << QVariantMap{{"A", "a\"q\""}};
}

void TestZqTranslations::parseCatalogue()
{
    QFETCH(QString, file);
    QFETCH(QVariantMap, expected);
    const QMap<QString, QString> parsed = ZqTranslationsProcessor::parsePoFile(file);
    QVariantMap actual;
    for (auto it = parsed.cbegin(); it != parsed.cend(); ++it)
        actual.insert(it.key(), it.value());
    QCOMPARE(actual, expected);
}

void TestZqTranslations::languageOfCatalogue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("language");
    QTest::newRow("header") << "\"Language: pt_BR\\n\"" << "x.po" << "pt-BR";
    QTest::newRow("file name") << "msgid \"A\"" << "/c/de_CH.po" << "de-CH";
    QTest::newRow("empty field") << "\"Language: \\n\"" << "fr.po" << "fr";
    QTest::newRow("no backslash") << "\"Language: it" << "es.po" << "es";
}

void TestZqTranslations::languageOfCatalogue()
{
    QFETCH(QString, text);
    QFETCH(QString, fileName);
    QFETCH(QString, language);
    QCOMPARE(getLanguageFromPOFile(text, fileName), language);
}

// A template we write passes gettext's checks; a catalogue made from it by
// msginit and msgmerge and translated reads back with every text intact.
void TestZqTranslations::gettextToolsRoundTrip()
{
    VISTREL_REQUIRE_TOOL(msgfmt, "msgfmt");
    VISTREL_REQUIRE_TOOL(msginit, "msginit");
    VISTREL_REQUIRE_TOOL(msgmerge, "msgmerge");
    QTemporaryDir dir;
    ZqTranslationsGenerator generator;
    const QStringList texts = hardTexts();
    for (const QString& text : texts)
        generator.writePotEntry(QStringLiteral("Node: n\"1\" / Title"), text);
    const QString pot = dir.filePath(QStringLiteral("tour.pot"));
    {
        QFile file(pot);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream stream(&file);
        generator.writePotHeader(stream, QStringLiteral("de"));
        generator.writePotFile(stream);
    }
    QByteArray err;
    QCOMPARE(VistrelTest::runTool(msgfmt, {QStringLiteral("--check"), QStringLiteral("-o"), QStringLiteral("/dev/null"), pot},
                                  nullptr, &err),
             0);
    const QString po = dir.filePath(QStringLiteral("fr.po"));
    QCOMPARE(VistrelTest::runTool(msginit, {QStringLiteral("--no-translator"), QStringLiteral("-l"), QStringLiteral("fr"),
                                            QStringLiteral("-i"), pot, QStringLiteral("-o"), po},
                                  nullptr, &err),
             0);
    QCOMPARE(ZqTranslationsProcessor::parsePoFile(readText(po)).keys(), ZqTranslationsProcessor::parsePoFile(readText(pot)).keys());

    // The translator fills in every entry, gettext's way (one line per msgstr).
    QMap<QString, QString> wanted;
    QString translated;
    const QString catalogue = readText(po);
    const QMap<QString, QString> entries = ZqTranslationsProcessor::parsePoFile(catalogue);
    QString body = catalogue.left(catalogue.indexOf(QLatin1String("\n\n")) + 2);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QString translation = QStringLiteral("«%1» \"\\\n übersetzt").arg(it.key());
        wanted.insert(it.key(), translation);
        body += QStringLiteral("msgid \"%1\"\nmsgstr \"%2\"\n\n")
                    .arg(QString::fromUtf8(escapePo(it.key())), QString::fromUtf8(escapePo(translation)));
    }
    writeText(po, body);
    const QString merged = dir.filePath(QStringLiteral("merged.po"));
    QCOMPARE(VistrelTest::runTool(msgmerge, {QStringLiteral("-q"), QStringLiteral("-o"), merged, po, pot}, nullptr, &err), 0);
    QVERIFY2(VistrelTest::runTool(msgfmt, {QStringLiteral("--check"), QStringLiteral("-o"), QStringLiteral("/dev/null"), merged},
                                  nullptr, &err)
                 == 0,
             err.constData());
    QCOMPARE(ZqTranslationsProcessor::parsePoFile(readText(merged)), wanted);
    QCOMPARE(getLanguageFromPOFile(readText(merged), merged), QStringLiteral("fr"));
    QCOMPARE(QSet<QString>(wanted.keyBegin(), wanted.keyEnd()), QSet<QString>(texts.cbegin(), texts.cend()));
}

namespace {

QSharedPointer<VsrPanoramaProject> projectIn(const QString& folder)
{
    auto project = QSharedPointer<VsrPanoramaProject>::create();
    project->setMasterNode(ZqPanoramaNodeSPtr::create(project.data(), QStringLiteral("master")));
    project->setProjectFilename(QDir(folder).filePath(QStringLiteral("tour.vsrt")));
    project->projectSettings()->translation.path = QStringLiteral("translations");
    project->projectSettings()->translation.language = QStringLiteral("en");
    return project;
}

} // namespace

void TestZqTranslations::processorJson()
{
    QTemporaryDir dir;
    const auto project = projectIn(dir.path());
    const QString folder = dir.filePath(QStringLiteral("translations"));
    QVERIFY(QDir().mkpath(folder));
    writeText(folder + QStringLiteral("/tour.pot"), QStringLiteral("msgid \"Hello\"\nmsgstr \"\"\n\nmsgid \"Next\"\nmsgstr \"\"\n"));
    writeText(folder + QStringLiteral("/de.po"), QStringLiteral("\"Language: de\\n\"\nmsgid \"Hello\"\nmsgstr \"Hallo\"\n"));
    writeText(folder + QStringLiteral("/fr.po"),
              QStringLiteral("msgid \"Hello\"\nmsgstr \"Bonjour\"\n\nmsgid \"Next\"\nmsgstr \"Suivant\"\n"));
    ZqTranslationsProcessor processor(project);
    processor.createTranslations(nullptr);
    processor.createProjectTranslationsJson();
    QCOMPARE(processor.projectTranslationsJson,
             QStringLiteral("{\"languages\":[\"de\",\"fr\"],\"projectLanguage\":\"en\",\"translations\":{\"Hello\":"
                            "[\"Hallo\",\"Bonjour\"],\"Next\":[\"\",\"Suivant\"]}}"));
    QVERIFY(processor.skinTranslationsJson.isEmpty());
}

void TestZqTranslations::processorSkipsDisabledAndStrayEntries()
{
    QTemporaryDir dir;
    const auto project = projectIn(dir.path());
    project->projectSettings()->translation.language.clear();
    project->projectSettings()->translation.enabled.insert(QStringLiteral("it.po"), false);
    const QString folder = dir.filePath(QStringLiteral("translations"));
    QVERIFY(QDir().mkpath(folder));
    writeText(folder + QStringLiteral("/tour.pot"), QStringLiteral("msgid \"Hello\"\nmsgstr \"\"\n"));
    writeText(folder + QStringLiteral("/it.po"), QStringLiteral("msgid \"Hello\"\nmsgstr \"Ciao\"\n"));
    writeText(folder + QStringLiteral("/de.po"), QStringLiteral("\"Language: de\\n\"\nmsgid \"Hello\"\nmsgstr \"Hallo\"\n"));
    // The later catalogue of one language wins as a whole.
    writeText(folder + QStringLiteral("/German.po"),
              QStringLiteral("\"Language: de\\n\"\nmsgid \"Hello\"\nmsgstr \"Servus\"\n\nmsgid \"Stray\"\nmsgstr \"x\"\n"));
    ZqTranslationsProcessor processor(project);
    processor.createTranslations(nullptr);
    processor.createProjectTranslationsJson();
    QCOMPARE(processor.projectTranslationsJson,
             QStringLiteral("{\"languages\":[\"de\"],\"translations\":{\"Hello\":[\"Servus\"]}}"));

    // Without a template nothing is read.
    QFile::remove(folder + QStringLiteral("/tour.pot"));
    ZqTranslationsProcessor empty(project);
    empty.createTranslations(nullptr);
    empty.createProjectTranslationsJson();
    QVERIFY(empty.projectTranslationsJson.isEmpty());
}

// Each skin's data lists its own phrases; the languages grow over the run.
void TestZqTranslations::processorSkinTranslations()
{
    QTemporaryDir dir;
    const auto project = projectIn(dir.path());
    const auto templateWith = [](const QString& folder, const QString& name, const QString& phrase) {
        QDir().mkpath(folder);
        writeText(folder + QLatin1Char('/') + name, QStringLiteral("msgid \"%1\"\nmsgstr \"\"\n").arg(phrase));
    };
    const auto catalogue = [](const QString& path, const QString& phrase, const QString& text) {
        writeText(path, QStringLiteral("msgid \"%1\"\nmsgstr \"%2\"\n").arg(phrase, text));
    };
    const QString own = dir.filePath(QStringLiteral("translations"));
    templateWith(own, QStringLiteral("tour.pot"), QStringLiteral("Hall"));
    catalogue(own + QStringLiteral("/de.po"), QStringLiteral("Hall"), QStringLiteral("Halle"));
    const QString skin = dir.filePath(QStringLiteral("neto_translations"));
    templateWith(skin, QStringLiteral("neto.pot"), QStringLiteral("Menu"));
    catalogue(skin + QStringLiteral("/de.po"), QStringLiteral("Menu"), QStringLiteral("Menü"));
    catalogue(skin + QStringLiteral("/it.po"), QStringLiteral("Menu"), QStringLiteral("Menù"));
    const QString vr = dir.filePath(QStringLiteral("goggles_translations"));
    templateWith(vr, QStringLiteral("goggles.pot"), QStringLiteral("Exit"));
    catalogue(vr + QStringLiteral("/fr.po"), QStringLiteral("Exit"), QStringLiteral("Sortie"));
    VsrConfigPanoramaOutputHtmlCss output{QDomNode()};
    output.setSkinFile(dir.filePath(QStringLiteral("neto.zqsk")));
    output.setVrSkinFile(dir.filePath(QStringLiteral("goggles.zqsk")));
    ZqTranslationsProcessor processor(project);
    processor.createTranslations(&output);
    processor.createProjectTranslationsJson();
    QCOMPARE(processor.skinTranslationsJson,
             QStringLiteral("{\"languages\":[\"de\",\"it\"],\"projectLanguage\":\"en\",\"translations\":{\"Menu\":[\"Menü\",\"Menù\"]}}"));
    QCOMPARE(processor.vrSkinTranslationsJson,
             QStringLiteral("{\"languages\":[\"de\",\"it\",\"fr\"],\"projectLanguage\":\"en\",\"translations\":{\"Exit\":[\"\",\"\",\"Sortie\"]}}"));
    QCOMPARE(processor.projectTranslationsJson,
             QStringLiteral("{\"languages\":[\"de\",\"it\",\"fr\"],\"projectLanguage\":\"en\",\"translations\":{\"Hall\":[\"Halle\",\"\",\"\"]}}"));
}

void TestZqTranslations::skinExport()
{
    QTemporaryDir dir;
    const QSharedPointer<Skin> skin = newSkin();
    skin->fileName = dir.filePath(QStringLiteral("neto.zqsk"));
    auto* greeting = new SkinVariable;
    greeting->name = QStringLiteral("greeting");
    greeting->type = SkinVariableText;
    greeting->initValue = QStringLiteral("Hello $(vn)");
    skin->variables.append(greeting);
    auto* count = new SkinVariable;
    count->name = QStringLiteral("count");
    count->initValue = QStringLiteral("3");
    skin->variables.append(count);
    addTo<SkinElementText>(skin->rootElement, QStringLiteral("zz_text"))->text = QStringLiteral("Welcome");
    addTo<SkinElementButton>(skin->rootElement, QStringLiteral("aa_button"))->altText = QStringLiteral("Welcome");
    addTo<SkinElementText>(skin->rootElement, QStringLiteral("script"))->text = QStringLiteral("javascript:openMenu()");
    const auto hidden = addTo<SkinElementText>(skin->rootElement, QStringLiteral("hidden"));
    hidden->text = QStringLiteral("Secret");
    hidden->noTranslation = true;
    addTo<SkinElementText>(hidden, QStringLiteral("child"))->text = QStringLiteral("Visible child");
    DialogCloser closer;
    ZqTranslationsGenerator generator;
    generator.generateSkinTranslations(skin);
    const QString text = readText(dir.filePath(QStringLiteral("neto_translations/neto.pot")));
    // No source language: the template declares only its character set.
    QVERIFY(text.startsWith(QStringLiteral("#, fuzzy\nmsgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n")));
    QCOMPARE(generator.msgids, (QStringList{"Hello %1", "Welcome", "Visible child"}));
    QCOMPARE(generator.references.at(1), QStringLiteral("Skin Element Button: aa_button / Alternate Text|"
                                                         "Skin Element Text: zz_text / Text"));
    QVERIFY(!text.contains(QStringLiteral("Secret")));
    QVERIFY(!text.contains(QStringLiteral("javascript")));
}

// The texts of a project in their order with their references; the template
// passes gettext's check.
void TestZqTranslations::projectExport()
{
    QTemporaryDir dir;
    const auto project = projectIn(dir.path());
    project->projectSettings()->translation.hotspotMedia = true;
    project->projectSettings()->translation.pinnedMedia = false;
    project->projectSettings()->title = QStringLiteral("Villa \"Rosa\"");
    for (const char* id : {"patio", "house"}) {
        const ZqPanoramaNodeSPtr node = project->addNode(QLatin1String(id), true);
        node->userdata()->setTitle(QStringLiteral("Über $(n)"));
        for (const char* hs : {"h2", "h10"}) {
            auto hotspot = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
            hotspot->id = QLatin1String(hs);
            hotspot->title = QStringLiteral("Kitchen");
            hotspot->linkType = HotspotLinkVideo;
            hotspot->linkSubType = HotspotLinkSubVideoYoutube;
            hotspot->url = QLatin1String(hs) + QStringLiteral("-video");
            node->elements.append(hotspot);
        }
        auto media = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
        media->id = QStringLiteral("m1");
        media->itemType = SoundItemImage;
        media->fileName = QStringLiteral("left-out.jpg");
        node->elements.append(media);
    }
    auto* output = new VsrConfigPanoramaOutputHtmlCss(QDomNode());
    project->output()->outputs.append(output);
    QSignalSpy created(project.data(), &VsrPanoramaProject::translationsFolderCreated);
    DialogCloser closer;
    ZqTranslationsGenerator generator;
    generator.generateProjectTranslations(project);
    QCOMPARE(created.count(), 1);
    const QString pot = dir.filePath(QStringLiteral("translations/tour.pot"));
    const QString text = readText(pot);
    QVERIFY(text.startsWith(QStringLiteral("#, fuzzy\nmsgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                                           "\"X-Source-Language: en\"\n\n")));
    QVERIFY(!text.contains(QStringLiteral("left-out.jpg")));
    const qsizetype kitchen = text.indexOf(QStringLiteral("msgid \"Kitchen\""));
    QVERIFY(text.contains(QStringLiteral("#. Node: patio / Point Hotspot: h10 / Title\n#. Node: patio / Point Hotspot: h2 / Title\n"
                                         "#. Node: house / Point Hotspot: h10 / Title\n#. Node: house / Point Hotspot: h2 / Title\n"
                                         "msgid \"Kitchen\"")));
    QVERIFY(text.indexOf(QStringLiteral("msgid \"Villa \\\"Rosa\\\"\"")) < kitchen);
    QVERIFY(text.contains(QStringLiteral("#. Node: patio / Point Hotspot: h10 / YouTube ID\n"
                                         "#. Node: house / Point Hotspot: h10 / YouTube ID\nmsgid \"h10-video\"")));
    QVERIFY(text.contains(QStringLiteral("#. Node: patio / User Data Title\n#. Node: house / User Data Title\nmsgid \"Über %1\"")));
    QVERIFY(text.contains(QStringLiteral("#. Context Menu Default Entry\nmsgid \"Enter VR\"")));
    QVERIFY(!text.contains(QStringLiteral("Fisheye Projection")));
    QCOMPARE(closer.titles.size(), 1); // the success dialog
    const QString msgfmt = VistrelTest::findTool(QStringLiteral("msgfmt"));
    if (!msgfmt.isEmpty())
        QCOMPARE(VistrelTest::runTool(msgfmt, {QStringLiteral("--check"), QStringLiteral("-o"), QStringLiteral("/dev/null"), pot}), 0);
}

void TestZqTranslations::projectExportWithoutFile()
{
    auto project = QSharedPointer<VsrPanoramaProject>::create();
    {
        DialogCloser closer;
        ZqTranslationsGenerator generator;
        generator.generateProjectTranslations(project);
        QCOMPARE(closer.titles, QStringList{QStringLiteral("Warning")});
    }

    // A project without any text leaves an empty template and says so.
    QTemporaryDir dir;
    const auto empty = projectIn(dir.path());
    auto* output = new VsrConfigPanoramaOutputHtmlCss(QDomNode());
    output->writeValueInteger("vrcontext", 0);
    output->writeValueInteger("fullscreencontext", 0);
    empty->output()->outputs.append(output);
    DialogCloser second;
    ZqTranslationsGenerator again;
    again.generateProjectTranslations(empty);
    QCOMPARE(second.titles, QStringList{QStringLiteral("Information")});
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("translations/tour.pot"))));
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("translations/tour.pot"))).size(), 0);
}

VISTREL_TEST_MAIN(TestZqTranslations)
#include "tst_zqtranslations.moc"
