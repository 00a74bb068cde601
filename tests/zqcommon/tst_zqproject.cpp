#include "vistreltest.h"

#include "zqproject.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

class TestProject : public ZqProject
{
    Q_OBJECT
public:
    QString name;
    QString projectName(bool) override { return name; }
    QString projectFileExtension() override { return QStringLiteral("tour"); }
    bool saveJsonAs(QString fileName) override
    {
        QFile f(fileName);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        f.write("{\"name\":\"" + name.toUtf8() + "\"}");
        return true;
    }
    void getNimbrelProjectData(QJsonObject&) override {}
};

namespace {

void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

class TestZqProject : public QObject
{
    Q_OBJECT
private slots:
    void basePath_data()
    {
        QTest::addColumn<QString>("projectFile");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("absolute");
        QTest::newRow("inside") << "/a/b/p.tour" << "/a/b/out" << "out" << "/a/b/out/";
        QTest::newRow("inside slash") << "/a/b/p.tour" << "/a/b/out/sub/" << "out/sub" << "/a/b/out/sub/";
        QTest::newRow("project folder") << "/a/b/p.tour" << "/a/b" << "" << "/a/b/";
        QTest::newRow("one up") << "/a/b/p.tour" << "/a" << ".." << "/a/b/../";
        QTest::newRow("two up") << "/a/b/p.tour" << "/" << "/" << "/";
        QTest::newRow("elsewhere") << "/a/b/p.tour" << "/c/d" << "/c/d/" << "/c/d/";
        QTest::newRow("no project") << "" << "/c/d" << "/c/d/" << "/c/d/";
        QTest::newRow("no project relative") << "" << "out" << "out/" << "out/";
        QTest::newRow("no project empty") << "" << "" << "" << "";
    }

    void basePath()
    {
        QFETCH(QString, projectFile);
        QFETCH(QString, path);
        QFETCH(QString, stored);
        QFETCH(QString, absolute);
        TestProject p;
        p.setProjectFilename(projectFile);
        p.setBasePath(path);
        QCOMPARE(p.basePath(false), stored);
        QCOMPARE(p.basePath(true), absolute);
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("absolute");
        QTest::newRow("in base") << "/a/b/img/x.jpg" << "img/x.jpg" << "/a/b/img/x.jpg";
        QTest::newRow("one up") << "/a/x.jpg" << "../x.jpg" << "/a/x.jpg";
        QTest::newRow("two up") << "/x.jpg" << "/x.jpg" << "/x.jpg";
        QTest::newRow("url") << "https://example.com/a/b/x.jpg" << "https://example.com/a/b/x.jpg"
                             << "https://example.com/a/b/x.jpg";
        QTest::newRow("relative") << "img/x.jpg" << "img/x.jpg" << "/a/b/img/x.jpg";
        QTest::newRow("empty") << "" << "" << "";
    }

    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, relative);
        QFETCH(QString, absolute);
        TestProject p;
        p.setProjectFilename("/a/b/p.tour");
        QCOMPARE(p.getRelativeFilename(name), relative);
        QCOMPARE(p.getAbsoluteFilename(name, true), absolute);
        const QString expanded = p.expandFilename(relative, true);
        QCOMPARE(name.contains("://") ? expanded : QDir::cleanPath(expanded), absolute);
    }

    void fileNamesWithoutProject()
    {
        TestProject p;
        QCOMPARE(p.getRelativeFilename("/a/b/x.jpg"), QString("/a/b/x.jpg"));
        QCOMPARE(p.getAbsoluteFilename("x.jpg", true), QString("x.jpg"));
        p.setBasePath("/base");
        QCOMPARE(p.getAbsoluteFilename("x.jpg", true), QString("/base/x.jpg"));
        QCOMPARE(p.getAbsoluteFilename("x.jpg", false), QString("/base/x.jpg"));
    }

    void expandVariables_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("d slash") << "$d/img" << "/a/b/img";
        QTest::newRow("d") << "$dimg" << "/a/b/img";
        QTest::newRow("f") << "$f" << "/a/b/tour";
        QTest::newRow("n p") << "$n-$p" << "tour-tour";
        QTest::newRow("placeholder") << "$(n)" << "tour";
        QTest::newRow("placeholder d") << "$(d)img" << "/a/b/img";
        QTest::newRow("placeholder f") << "$(f).html" << "/a/b/tour.html";
        QTest::newRow("unknown") << "a$(unknown)b" << "ab";
        QTest::newRow("case") << "$(N)" << "";
        QTest::newRow("unclosed") << "x$(n" << "xn";
        QTest::newRow("starred") << "$(*n)" << "";
        QTest::newRow("empty") << "" << "";
    }

    void expandVariables()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        TestProject p;
        p.name = "tour";
        p.setProjectFilename("/a/b/tour.tour");
        QCOMPARE(p.expandVariables(text), expected);
    }

    void expandWithoutName()
    {
        TestProject p;
        p.setDateTime(QDateTime(QDate(2024, 3, 1), QTime(14, 5)));
        const QString date = QLocale::system().toString(p.dateTime(), QLocale::ShortFormat);
        QCOMPARE(p.expandVariables("$n $d $(n)"), QString("$n $d "));
        QCOMPARE(p.expandVariables("$(exe)"), QCoreApplication::applicationFilePath());
        QCOMPARE(p.expandVariables("at $t"), "at " + date);
        QCOMPARE(p.expandVariables("$(t)"), date);
    }

    void selfReferenceStops()
    {
        TestProject p;
        p.name = "x$(n)";
        const QString result = p.expandVariables("$(n)");
        QVERIFY(result.startsWith(QString("x").repeated(1000)));
        QVERIFY(result.contains("$(n)"));
    }

    void bracketPlaceholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << "a $b (c)" << "a $b (c)";
        QTest::newRow("value") << "<$(b)>" << "<x>";
        QTest::newRow("value holding a placeholder") << "$(a)$(b)" << "[x]x";
        QTest::newRow("first bracket closes") << "$(b))" << "x)";
        QTest::newRow("unknown") << "$(zz)." << ".";
        QTest::newRow("unclosed") << "a$(b" << "ab";
    }

    void bracketPlaceholders()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QHash<QString, QString> values{{"a", "[$(b)]"}, {"b", "x"}};
        QCOMPARE(expandBracketPlaceholders(text, [&values](const QString& name) { return values.value(name); }),
                 expected);
    }

    void bracketPlaceholdersStop()
    {
        int calls = 0;
        const QString result = expandBracketPlaceholders("$(s)", [&calls](const QString&) {
            ++calls;
            return QStringLiteral("y$(s)");
        });
        QCOMPARE(calls, 1000);
        QCOMPARE(result, QString("y").repeated(1000) + "$(s)");
    }

    void markdown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("md") << "<!-- /md -->**bold**"
                            << "<div class=\"zqmarkdown\"><p><strong>bold</strong></p>\n</div>";
        QTest::newRow("mv") << "<!-- /mv -->a" << "<div class=\"zqmarkdown\"><p>a</p>\n</div>";
        QTest::newRow("smart") << "<!-- /md -->\"a\" -- b..."
                               << QString("<div class=\"zqmarkdown\"><p>\u201ca\u201d \u2013 b\u2026</p>\n</div>");
        QTest::newRow("raw html left out") << "<!-- /md --><script>x()</script>"
                                           << "<div class=\"zqmarkdown\"><!-- raw HTML omitted -->\n</div>";
        QTest::newRow("no extensions") << "<!-- /md -->~~a~~ www.example.com"
                                       << "<div class=\"zqmarkdown\"><p>~~a~~ www.example.com</p>\n</div>";
        QTest::newRow("other header") << "<!-- /html -->*a*" << "*a*";
        QTest::newRow("unclosed header") << "<!-- /md" << QString("<div class=\"zqmarkdown\"><p>\u2013 /md</p>\n</div>");
        QTest::newRow("plain") << "*a*" << "*a*";
    }

    void markdown()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ZqProject::processTextFieldStatic(text, nullptr), expected);
    }

    void includes()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(dir.filePath("a.html"), "A<!-- @ b.html -->");
        writeFile(dir.filePath("b.html"), "B\xc3\xa9");
        writeFile(dir.filePath("self.html"), "S<!-- @self.html -->");
        TestProject p;
        p.name = "tour";
        p.setProjectFilename(dir.filePath("tour.tour"));

        QCOMPARE(p.processTextField("x<!-- @a.html -->y"), QString("xAB\u00e9y"));
        QCOMPARE(p.processTextField("x<!-- @$d/b.html -->y"), QString("xB\u00e9y"));
        QCOMPARE(p.processTextField("x<!-- @missing.html -->y"), QString("xy"));
        // Without a project the name is taken as it stands.
        QCOMPARE(ZqProject::processTextFieldStatic("<!-- @" + dir.filePath("b.html") + " -->", nullptr),
                 QString("B\u00e9"));
        // A file that includes itself ends after a bounded number of includes.
        const QString self = p.processTextField("<!-- @self.html -->");
        QVERIFY(self.startsWith("SSS"));
        QVERIFY(!self.contains("<!--"));
    }

    void previewImageIsCleared()
    {
        TestProject p;
        const QImage image = p.getPreviewImage(4, 3, {});
        QCOMPARE(image.size(), QSize(4, 3));
        QCOMPARE(image.pixel(3, 2), qRgba(0, 0, 0, 0));
    }
};

VISTREL_TEST_MAIN(TestZqProject)
#include "tst_zqproject.moc"
