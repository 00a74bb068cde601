// Output templates: how a template becomes its script and form programs, what
// the document object does, how failures are reported, and that the page
// export writes nothing outside the page's folder.
#include <QTemporaryDir>

#include "datamodel/vsrpanoramaproject.h"
#include "htmltemplate/htmltemplate.h"
#include "htmltemplate/htmltemplatedocument.h"
#include "htmltemplate/htmltemplateform.h"
#include <QGridLayout>
#include <QLineEdit>
#include <QComboBox>
#include "vistreltest.h"
#include "zqexception.h"
#include "zqexport/zqexport.h"
#include "zqsettings.h"
#include "zqtextforms.h"

namespace {
// A page export with a template of the test's own.
class TemplateExport : public ZqExport
{
public:
    TemplateExport(QSharedPointer<ZqProject> project, QString templateFile, QString page)
        : ZqExport(project), templateFile(std::move(templateFile)), page(std::move(page))
    {
    }
    ZqConfigNode* getOutputConfig() override { return nullptr; }
    QString getHtmlTemplateFile() override { return templateFile; }
    QString getHtmlFile() override { return page; }
    void appendToFileList(const QString& file) override { written << file; }
    void addTemplateValues(QVariantMap&) override {}

    QString templateFile;
    QString page;
    QStringList written;
};

QString writeText(const QString& file, const QByteArray& text)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    out.write(text);
    return file;
}

QString pageOf(const QString& templateText)
{
    HtmlTemplate t;
    t.prepareSrc(templateText);
    std::unique_ptr<HtmlTemplateDocument> document(t.eval({}, nullptr, nullptr, "/tmp/page.html"));
    return document->content;
}
} // namespace

class TestHtmlTemplate : public QObject
{
    Q_OBJECT
private slots:
    void programs_data();
    void programs();
    void pages_data();
    void pages();
    void crlfReadsAsLf();
    void scriptErrorsQuoteTheProgramLine();
    void documentOperations();
    void exportRefusesTargetsOutside_data();
    void exportRefusesTargetsOutside();
    void exportReportsTemplateFailures();
    void optionForm();
    void shippedTemplateDefaults();
};

void TestHtmlTemplate::programs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("form");
    QTest::newRow("text around a block") << "a<?zqs document.write(1); ?>b"
                                         << "document.write(\"a\");\n document.write(1); \ndocument.writeln(\"b\");"
                                         << "";
    QTest::newRow("escaped literal") << "say \"hi\" it's a\\b"
                                     << "document.writeln(\"say \\\"hi\\\" it\\'s a\\\\b\");" << "";
    QTest::newRow("empty lines vanish") << "x\n\ny" << "document.writeln(\"x\");\ndocument.writeln(\"y\");" << "";
    QTest::newRow("form and script apart") << "<?zqf form.addLine(); ?><?zqs var a = 1; ?>"
                                           << " var a = 1; " << " form.addLine(); ";
    QTest::newRow("other kinds dropped") << "<?zqX hidden ?>after" << "document.writeln(\"after\");" << "";
    QTest::newRow("marker in a block is content") << "<?zqs var s = '<?zq'; ?>" << " var s = '<?zq'; " << "";
    QTest::newRow("close marker in text") << "a ?> b" << "document.writeln(\"a ?> b\");" << "";
    QTest::newRow("unclosed block") << "<?zqs\nvar a;\n" << "var a;" << "";
}

void TestHtmlTemplate::programs()
{
    QFETCH(QString, text);
    QFETCH(QString, script);
    QFETCH(QString, form);
    HtmlTemplate t;
    t.prepareSrc(text);
    QCOMPARE(t.scriptProgram(), script);
    QCOMPARE(t.formProgram(), form);
}

void TestHtmlTemplate::pages_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("page");
    QTest::newRow("write and writeln") << "a<?zqs document.write(1); ?>b" << "a1b\n";
    QTest::newRow("quotes and backslashes") << "\"'\\</script>" << "\"'\\</script>\n";
    QTest::newRow("lines") << "one\n\ntwo\nthree" << "one\ntwo\nthree\n";
    QTest::newRow("thrown value ends the page") << "a\n<?zqs throw 'stop'; ?>\nb" << "a\n";
    QTest::newRow("globals") << "<?zqs document.write(outputskinfile === false && outputbase === '.'); ?>" << "true";
}

void TestHtmlTemplate::pages()
{
    QFETCH(QString, text);
    QFETCH(QString, page);
    QCOMPARE(pageOf(text), page);
}

void TestHtmlTemplate::crlfReadsAsLf()
{
    QTemporaryDir dir;
    HtmlTemplate lf;
    HtmlTemplate crlf;
    QVERIFY(lf.load(writeText(dir.filePath("lf.zqt"), "a\n<?zqs\nvar x = 1;\n?>\nb\n")));
    QVERIFY(crlf.load(writeText(dir.filePath("crlf.zqt"), "a\r\n<?zqs\r\nvar x = 1;\r\n?>\r\nb\r\n")));
    QCOMPARE(crlf.scriptProgram(), lf.scriptProgram());
    QVERIFY(!lf.load(dir.filePath("missing.zqt")));
    QCOMPARE(lf.scriptProgram(), crlf.scriptProgram());
}

void TestHtmlTemplate::scriptErrorsQuoteTheProgramLine()
{
    HtmlTemplate t;
    t.prepareSrc("first\n<?zqs\nvar a = 1;\nnosuchfunction();\n?>");
    try {
        delete t.eval({}, nullptr, nullptr, "/tmp/page.html");
        QFAIL("no exception");
    } catch (const ZqException& e) {
        QVERIFY2(e.message().startsWith("Template script:\nException: ReferenceError"), qPrintable(e.message()));
        QVERIFY2(e.message().endsWith("\n@\nnosuchfunction();"), qPrintable(e.message()));
    }
}

void TestHtmlTemplate::documentOperations()
{
    HtmlTemplateDocument d(nullptr, "/out/page.html");
    QCOMPARE(d.encode(QStringLiteral("é<")), QString("&#233;&lt;"));
    QCOMPARE(d.encode(QStringLiteral("é<"), true), QString("&#233;<"));
    QCOMPARE(d.encodeUrl(QStringLiteral(" /é\"()'")), QString("%20/%e9\"()%27"));
    QCOMPARE(d.encodeUrlUtf8(QStringLiteral(" /é")), QString("%20/%C3%A9"));
    d.addfile("a/b/c.png");
    d.createutf8file("x.txt", "one");
    d.createutf8file("c.png", "two");
    QCOMPARE(d.files.size(), 2);
    QCOMPARE(d.files.at(0).dst, QString("c.png"));
    QCOMPARE(d.files.at(0).data, QByteArray("two"));
    QVERIFY(d.files.at(0).src.isEmpty());
    d.removefile("X.txt");
    QCOMPARE(d.files.size(), 2);
    d.removefile("x.txt");
    QCOMPARE(d.files.size(), 1);
    QCOMPARE(d.relativeOutputFilename("/out/img/a.jpg"), QString("img/a.jpg"));
    QCOMPARE(d.expandOutputFilename("img/a.jpg"), QString("/out/img/a.jpg"));
    QCOMPARE(d.addPreviewImage("p.jpg", 10, 10), QSize(-1, -1));
    QCOMPARE(d.removeTags("<b>bold</b> text"), QString("bold text"));
}

void TestHtmlTemplate::exportRefusesTargetsOutside_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("parent folder") << "document.createutf8file('../evil.txt', 'x');";
    QTest::newRow("deeper parent") << "document.createutf8file('sub/../../evil.txt', 'x');";
    QTest::newRow("absolute") << "document.createutf8file(outputbase + '/../evil.txt', 'x');"
                                 "document.createutf8file('/tmp/evil.txt', 'x');";
    QTest::newRow("package entry") << "document.zipoutput('index.html'); document.createutf8file('../evil.txt', 'x');";
}

void TestHtmlTemplate::exportRefusesTargetsOutside()
{
    QFETCH(QString, script);
    QTemporaryDir dir;
    auto project = QSharedPointer<VsrPanoramaProject>::create();
    const QString templateFile =
        writeText(dir.filePath("t.zqt"), "page\n<?zqs " + script.toUtf8() + " document.createutf8file('ok.txt', 'x'); ?>");
    QDir().mkpath(dir.filePath("out"));
    TemplateExport page(project, templateFile, dir.filePath("out/index.html"));
    QCOMPARE(page.exportHtmlFile("html5", {}, nullptr), 1);
    QVERIFY(!page.errors().isEmpty());
    QVERIFY2(page.errors().first().startsWith("The template writes outside the output folder"),
             qPrintable(page.errors().first()));
    QVERIFY(!QFile::exists(dir.filePath("evil.txt")));
    QVERIFY(!QFile::exists("/tmp/evil.txt"));
}

void TestHtmlTemplate::exportReportsTemplateFailures()
{
    QTemporaryDir dir;
    auto project = QSharedPointer<VsrPanoramaProject>::create();
    const QString broken = writeText(dir.filePath("broken.zqt"), "<html>\n<?zqs\nvar a = ;\n?>\n");
    TemplateExport page(project, broken, dir.filePath("out/index.html"));
    QCOMPARE(page.exportHtmlFile("html5", {}, nullptr), 1);
    QCOMPARE(page.errors().size(), 1);
    QVERIFY2(page.errors().first().contains("SyntaxError") && page.errors().first().endsWith("\n@\nvar a = ;"),
             qPrintable(page.errors().first()));
    QVERIFY(!QFile::exists(dir.filePath("out/index.html")));

    // A missing template falls back to normal.zqt, and says so when that is missing too.
    ZqSettings().setValue("general/html/dir8", dir.filePath("templates"));
    QDir().mkpath(dir.filePath("templates/html5"));
    TemplateExport missing(project, "nosuch.zqt", dir.filePath("out/index.html"));
    QCOMPARE(missing.exportHtmlFile("html5", {}, nullptr), 1);
    QCOMPARE(missing.errors().value(0),
             "Could not load template file: " + dir.filePath("templates/html5/normal.zqt"));
    writeText(dir.filePath("templates/html5/normal.zqt"), "fallback page");
    TemplateExport fallback(project, "nosuch.zqt", dir.filePath("out/index.html"));
    QCOMPARE(fallback.exportHtmlFile("html5", {}, nullptr), 0);
    QFile written(dir.filePath("out/index.html"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("fallback page\n"));
    ZqSettings().remove("general/html/dir8");
}

void TestHtmlTemplate::optionForm()
{
    auto project = QSharedPointer<VsrPanoramaProject>::create();
    HtmlTemplate t;
    t.prepareSrc("<?zqf\nform.addLineEdit('title', 'Title', 10, 'x');\nform.addLine();\n"
                 "form.addCheckBox('flag', 'Flag');\nform.addSpinBox('n', 'N');\n"
                 "form.addComboBox('pick', 'Pick', {b: 'Two', a: 'One'}, 'b');\n"
                 "form.addColorButton('c', 'Colour', '#ff0000');\n"
                 "form.addOutputFormat('HTML (.html)', 'html'); form.addOutputFormat('HTML (.htm)', 'htm');\n?>");
    std::unique_ptr<HtmlTemplateForm> form(t.createForm(nullptr, project, nullptr));
    QCOMPARE(form->rows(), 6);
    QCOMPARE(form->grid()->rowStretch(6), 1);
    QCOMPARE(form->outputFormats().size(), 2);
    QCOMPARE(form->outputFormats().at(1).ext, QString("htm"));
    const QVariantMap defaults{{"title", "x"}, {"flag", false}, {"n", 0}, {"pick", "b"}, {"c", "#ff0000"}};
    QCOMPARE(form->formValues(), defaults);
    auto* combo = form->widget()->findChild<QComboBox*>();
    QCOMPARE(combo->itemText(0), QString("One"));
    QCOMPARE(form->widget()->findChild<QLineEdit*>()->maxLength(), 10);
    const QVariantMap changed{{"title", "y"}, {"flag", true}, {"n", 7}, {"pick", "a"}, {"c", "rgba(0,0,255,0.5)"}};
    QVariantMap withUnknown = changed;
    withUnknown.insert("unknown", 1);
    form->setFormValues(withUnknown);
    QVariantMap back = form->formValues();
    // A translucent colour comes back in the "rgba(" form, readable again.
    QCOMPARE(zqStringToColor(back.take("c").toString()).rgba(), QColor(0, 0, 255, 128).rgba());
    QVERIFY(back.keys() == QStringList({"flag", "n", "pick", "title"}));
    QCOMPARE(back.value("pick"), QVariant("a"));
    QCOMPARE(back.value("n"), QVariant(7));
    form->setFormValues({{"pick", "nothing"}, {"n", 500}});
    QCOMPARE(form->formValues().value("pick"), QVariant("a"));
    QCOMPARE(form->formValues().value("n"), QVariant(100));

    HtmlTemplate broken;
    broken.prepareSrc("<?zqf\nform.addLine();\nform.nosuch();\n?>");
    try {
        delete broken.createForm(nullptr, project, nullptr);
        QFAIL("no exception");
    } catch (const ZqException& e) {
        QVERIFY2(e.message().endsWith("\n@\nform.nosuch();"), qPrintable(e.message()));
    }
}

void TestHtmlTemplate::shippedTemplateDefaults()
{
    auto project = QSharedPointer<VsrPanoramaProject>::create();
    HtmlTemplate t;
    QVERIFY(t.load(":/resources/Vistrel/HtmlTemplates/html5/normal.zqt"));
    std::unique_ptr<HtmlTemplateForm> form(t.createForm(nullptr, project, nullptr));
    const QVariantMap defaults{{"htmltitle", "$(upt)"}, {"parseanchor", true}, {"css", ""},
                               {"jsxml", false},       {"fitcover", false},   {"cachebust", true}};
    QCOMPARE(form->formValues(), defaults);
    QCOMPARE(form->outputFormats().size(), 2);
    HtmlTemplate package;
    QVERIFY(package.load(":/resources/Vistrel/HtmlTemplates/html5/zqpkg.zqt"));
    std::unique_ptr<HtmlTemplateForm> packageForm(package.createForm(nullptr, project, nullptr));
    QCOMPARE(packageForm->outputFormats().value(0).ext, QString("zqpkg"));
}

VISTREL_TEST_MAIN(TestHtmlTemplate)
#include "tst_htmltemplate.moc"
