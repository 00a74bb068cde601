#include "vistreltest.h"

#include "zqstringtools.h"

#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QXmlStreamReader>

namespace {
const QString ellipsis = QString(QChar(0x2026));

// The system locale decides the decimal point of formattedSize.
QString localized(QString text)
{
    return text.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}
} // namespace

class TestStringTools : public QObject
{
    Q_OBJECT
private slots:
    void shortening_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fits exactly") << "abcde" << 5 << "abcde";
        QTest::newRow("blank too early") << "Hello wonderful world" << 15 << "Hello wonderfu" + ellipsis;
        QTest::newRow("cut at blank") << "abcdefghijklmn opqrstuvw" << 20 << "abcdefghijklmn" + ellipsis;
        QTest::newRow("no room") << "abc" << 0 << ellipsis;
    }
    void shortening()
    {
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(QString, expected);
        const QString result = shortenString(text, max);
        QCOMPARE(result, expected);
        QVERIFY(result.size() <= qMax(1, max));
    }

    void filePaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fits") << "/a/b/c.jpg" << 10 << "/a/b/c.jpg";
        QTest::newRow("middle left out") << "/data/work/image.jpg" << 19 << "/data/" + ellipsis + "/image.jpg";
        QTest::newRow("last folders kept") << "/data/x/y/very/deep/z/img.jpg" << 26
                                           << "/data/" + ellipsis + "/deep/z/img.jpg";
        QTest::newRow("bare name") << "averyveryverylongname.jpg" << 12 << "./averyvery" + ellipsis;
        QTest::newRow("long file name") << "/a/averyveryverylongname.jpg" << 12 << "/a/averyver" + ellipsis;
    }
    void filePaths()
    {
        QFETCH(QString, path);
        QFETCH(int, max);
        QFETCH(QString, expected);
        QCOMPARE(shortenFilePath(path, max), expected);
    }

    void fitToWidth()
    {
        QImage image(200, 50, QImage::Format_ARGB32);
        QPainter painter(&image);
        QString text = QString(200, QLatin1Char('W'));
        shortenStringToFitWidth(text, 80, &painter);
        QVERIFY(text.endsWith(ellipsis));
        QVERIFY(painter.fontMetrics().horizontalAdvance(text) <= 80);
        QString keep = "ok";
        shortenStringToFitWidth(keep, 80, nullptr);
        QCOMPARE(keep, QString("ok"));
    }

    void htmlEntities_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("markup") << "a<b> & c" << "a&lt;b&gt; &amp; c";
        QTest::newRow("quotes") << "\"x'" << "&quot;x&#39;";
        QTest::newRow("whitespace and controls") << QString("a\tb\nc\rd") + QChar(1) + "/\\" << "a b c d/\\";
        QTest::newRow("latin") << QString::fromUtf8("é") << "&#233;";
        QTest::newRow("astral") << QString::fromUtf8("\xF0\x9F\x98\x80") << "&#128512;";
    }
    void htmlEntities()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(encodeHtmlEntities(text), expected);
    }

    void xmlEntities()
    {
        const QString markup = QString::fromUtf8("<a href='x'>é & \"</a>");
        QCOMPARE(encodeXmlEntities(markup, true), QString("<a href='x'>&#233; & \"</a>"));
        const QString escaped = encodeXmlEntities(markup, false);
        QCOMPARE(escaped, QString("&lt;a href=&apos;x&apos;&gt;&#233; &amp; &quot;&lt;/a&gt;"));
        // What we escape, an XML parser reads back as the original text.
        QXmlStreamReader reader("<r v=\"" + escaped + "\">" + escaped + "</r>");
        QVERIFY(reader.readNextStartElement());
        QCOMPARE(reader.attributes().value("v").toString(), markup);
        QCOMPARE(reader.readElementText(), markup);
        QVERIFY(!reader.hasError());
    }

    void tagsRemoved()
    {
        QCOMPARE(removeHtmlTags("<b>bold</b> <a href=\"x\">link</a> <> a<b"), QString("bold link <> a<b"));
    }

    void jsonEscapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("plain") << "abc 123" << QByteArray("abc 123");
        QTest::newRow("specials") << "\t\n\r\\/'\"" << QByteArray("\\t\\n\\r\\\\\\/\\'\\\"");
        QTest::newRow("nul") << QString(QChar(0)) << QByteArray("\\x00");
        QTest::newRow("latin1") << QString::fromUtf8("é") << QByteArray("\\xe9");
        QTest::newRow("bmp") << QString::fromUtf8("€") << QByteArray("\\u20ac");
        QTest::newRow("astral") << QString::fromUtf8("\xF0\x9F\x98\x80") << QByteArray("\\ud83d\\ude00");
    }
    void jsonEscapes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(escapeJson(text), expected);
        QCOMPARE(encodeJson(text), QString::fromLatin1(expected));
    }

    void jsonTests_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("document");
        QTest::addColumn<bool>("object");
        QTest::newRow("object") << "{\"a\":1}" << true << true;
        QTest::newRow("array") << "[1,2]" << true << false;
        QTest::newRow("broken") << "{\"a\":" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }
    void jsonTests()
    {
        QFETCH(QString, text);
        QFETCH(bool, document);
        QFETCH(bool, object);
        QCOMPARE(validJsonString(text), document);
        QCOMPARE(validJsonObject(text), object);
    }

    void jsonCompact()
    {
        QJsonObject o{{"b", QJsonArray{1, "x"}}, {"a", true}};
        QCOMPARE(json2String(o), QString("{\"a\":true,\"b\":[1,\"x\"]}"));
    }

    void smallHelpers()
    {
        QCOMPARE(srcIntend({"a", ""}, 2), QStringList({"\t\ta", "\t\t"}));
        QCOMPARE(srcIntend({"a"}, 0), QStringList({"a"}));
        QCOMPARE(useDefault("", "d"), QString("d"));
        QCOMPARE(useDefault(QString(), "d"), QString("d"));
        QCOMPARE(useDefault("v", "d"), QString("v"));
        QVERIFY(checkBrackets("f(a{)}"));
        QTest::ignoreMessage(QtDebugMsg, "( ) brackets don't match");
        QVERIFY(!checkBrackets("f(a{"));
        QTest::ignoreMessage(QtDebugMsg, "{ } brackets don't match");
        QVERIFY(!checkBrackets("{()"));
    }

    void urls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("safe");
        QTest::newRow("blank and brackets") << "media/my file (1).jpg" << "media/my%20file%20%281%29.jpg"
                                            << "mediamy file 1.jpg";
        QTest::newRow("reserved") << "a!*';:@&=+$,?#[]%b~-._" << "a%21%2A%27%3B%3A%40%26%3D%2B%24%2C%3F%23%5B%5D%25b~-._"
                                  << "ab~-._";
        QTest::newRow("non-ascii") << QString::fromUtf8("é€") << "%C3%A9%E2%82%AC" << QString(QChar(0xFFFD));
    }
    void urls()
    {
        QFETCH(QString, text);
        QFETCH(QString, percent);
        QFETCH(QString, safe);
        QCOMPARE(percentEncode(text), percent);
        QCOMPARE(urlSafeString(text), safe);
    }

    void cssCalc_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not calc") << "100%-20px" << "100%-20px";
        QTest::newRow("minus") << "calc(100%-20px)" << "calc(100% - 20px)";
        QTest::newRow("already spaced") << "calc(100% - 20px + 2em)" << "calc(100% - 20px + 2em)";
        QTest::newRow("plus and minus") << "calc(50%+10px-2em)" << "calc(50% + 10px - 2em)";
    }
    void cssCalc()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(sanitizeCssCalcString(text), expected);
    }

    void sizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << qint64(0) << "0 B";
        QTest::newRow("999") << qint64(999) << "999 B";
        QTest::newRow("1000") << qint64(1000) << localized("1.000 kB");
        QTest::newRow("cut not rounded") << qint64(999999) << localized("999.9 kB");
        QTest::newRow("MB") << qint64(1234567) << localized("1.235 MB");
        QTest::newRow("12 MB") << qint64(12345678) << localized("12.34 MB");
        QTest::newRow("point dropped") << qint64(123456789) << localized("123.4 MB");
        QTest::newRow("GB") << qint64(5000000000LL) << localized("5.000 GB");
        QTest::newRow("TB") << qint64(2500000000000LL) << localized("2.500 TB");
    }
    void sizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, expected);
        QCOMPARE(formattedSize(bytes), expected);
    }

    void consoleOutput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no carriage return") << "abc\n" << "def" << "abc\ndef";
        QTest::newRow("overwrite") << "abc\n" << "def\rX" << "abc\nXef";
        QTest::newRow("trailing return") << "a\n" << "10%\r20%\r" << "a\n20%";
        QTest::newRow("longer piece") << "ab" << "\rxyz" << "xyz";
        QTest::newRow("line feed inside") << "" << "one\ntwo\rT" << "one\nTwo";
    }
    void consoleOutput()
    {
        QFETCH(QString, text);
        QFETCH(QString, output);
        QFETCH(QString, expected);
        QCOMPARE(zqParseCR(text, output), expected);
    }

    void replaceChunkInPlace()
    {
        QString text = "line1\nab";
        QCOMPARE(zqReplaceChunk(text, "XYZ"), QString("line1\nXYZ"));
        QCOMPARE(text, QString("line1\nXYZ"));
    }

    void base32()
    {
        // RFC 4648 vectors, lower case and unpadded.
        QCOMPARE(zqBase32Encode(""), QString(""));
        QCOMPARE(zqBase32Encode("f"), QString("my"));
        QCOMPARE(zqBase32Encode("fo"), QString("mzxq"));
        QCOMPARE(zqBase32Encode("foobar"), QString("mzxw6ytboi"));
        const QString digest = zqBase32Encode(QByteArray(16, char(0xFF)));
        QCOMPARE(digest.size(), 26);
        QCOMPARE(digest, QString(25, QLatin1Char('7')) + "4");
    }

    void tagText()
    {
        QString text = QString::fromUtf8("My Tag #1=ok-_é");
        sanitizeText(text);
        QCOMPARE(text, QString("MyTag1=ok-_"));
    }
};

VISTREL_TEST_MAIN(TestStringTools)
#include "tst_zqstringtools.moc"
