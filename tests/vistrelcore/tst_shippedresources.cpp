#include "vistreltest.h"

#include "skintesttools.h"

#include "htmlskin/javascriptskin.h"
#include "vrskin/vrskin.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementsvg.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "zipfile/zipfile.h"

#include <QDirIterator>
#include <QDomDocument>
#include <QFontDatabase>
#include <QImageReader>
#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <lcms2.h>

namespace {

const QStringList hotspotTemplates = {
    "ht_url",          "ht_node",          "ht_detail",       "ht_image",
    "ht_info",         "ht_video",         "ht_video_file",   "ht_video_url",
    "ht_video_youtube", "ht_video_vimeo",  "ht_pdf"};

QByteArray resourceBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The two programs of a page template: literal text outside the blocks becomes
// output calls, <?zqs blocks script and <?zqf blocks the option form.
struct TemplatePrograms
{
    QString script;
    QString form;
};

QString quoted(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    text.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return text;
}

TemplatePrograms splitTemplate(const QString& text)
{
    QStringList script;
    QStringList form;
    bool inBlock = false;
    QChar kind;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        int pos = 0;
        while (pos < line.size()) {
            if (inBlock) {
                const int end = line.indexOf(QLatin1String("?>"), pos);
                const QString part = line.mid(pos, end < 0 ? -1 : end - pos);
                if (!part.isEmpty() && kind == QLatin1Char('s'))
                    script << part;
                else if (!part.isEmpty() && kind == QLatin1Char('f'))
                    form << part;
                if (end < 0)
                    break;
                inBlock = false;
                pos = end + 2;
            } else {
                const int open = line.indexOf(QLatin1String("<?zq"), pos);
                if (open < 0) {
                    script << QStringLiteral("document.writeln(\"%1\");").arg(quoted(line.mid(pos)));
                    break;
                }
                kind = open + 4 < line.size() ? line.at(open + 4) : QChar();
                if (open > pos)
                    script << QStringLiteral("document.write(\"%1\");").arg(quoted(line.mid(pos, open - pos)));
                inBlock = true;
                pos = open + 5;
            }
        }
    }
    return {script.join(QLatin1Char('\n')), form.join(QLatin1Char('\n'))};
}

// A stand-in for the template document and form objects: records what the
// script writes and registers, so the shipped pages can be checked without an export.
const char* stubObjects =
    "var page = \"\", files = {}, zip = \"\", formCalls = [];\n"
    "var document = {\n"
    "  write: function (s) { page += s; }, writeln: function (s) { page += s + \"\\n\"; },\n"
    "  encode: function (s, onlyUC) { return onlyUC ? String(s) : String(s).replace(/&/g, \"&amp;\").replace(/</g, \"&lt;\").replace(/\"/g, \"&quot;\"); },\n"
    "  encodeUrl: function (s) { return s; }, removeTags: function (s) { return s; },\n"
    "  expandVariables: function (s) { return s; }, expandFilename: function (s) { return s; },\n"
    "  expandOutputFilename: function (s) { return \"/out/\" + s; },\n"
    "  addfile: function (src, dst) { files[dst] = src; }, createutf8file: function (dst, c) { files[dst] = c; },\n"
    "  addPreviewImage: function (dst) { files[dst] = \"preview\"; }, zipoutput: function (n) { zip = n; }\n"
    "};\n"
    "var form = new Proxy({}, { get: function (t, name) { return function () { formCalls.push(name + \":\" + (arguments[0] || \"\")); }; } });\n"
    "var config = { userdata: { title: \"T\" } };\n"
    "var output = { windowWidth: 800, windowHeight: 600, webvr: { enabled: 1 } };\n"
    "var outputfile = \"pano.xml\", outputskinfile = \"skin.js\", outputvrskinfile = \"skin_vr.js\", outputbase = \".\";\n";

QJSValue runTemplate(QJSEngine& engine, const TemplatePrograms& programs, const QString& formValues)
{
    engine.evaluate(QString::fromLatin1(stubObjects));
    engine.evaluate(QStringLiteral("var formvalue = %1;").arg(formValues));
    QJSValue result = engine.evaluate(programs.form);
    if (!result.isError())
        result = engine.evaluate(programs.script);
    return result;
}

QString sourceRoot()
{
    return QDir(VistrelTest::dataDir()).absoluteFilePath(QStringLiteral("../.."));
}

} // namespace

class TestShippedResources : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initConfigMaps(); }

    // Every resource file the program reads by name is in the bundle and opens as its kind.
    void resourceOpens_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kind");
        const QList<std::pair<const char*, const char*>> rows = {
            {":/resources/config.json", "json:settings"},
            {":/resources/skincomponents/Icons/info.json", "json:description"},
            {":/resources/skincomponents/Icons/arrow_left_over.svg", "svg"},
            {":/resources/oauth_success.html", "text:You can close this window and continue in the application."},
            {":/resources/styles.css", "text:body"},
            {":/resources/webserver.css", "text:#qrcode"},
            {":/resources/legal.html", "legal"},
            {":/resources/countdown.html", "text:Please wait while the page redirects."},
            {":/resources/new_project.vsrt", "zip"},
            {":/resources/sRGB2014.icc", "icc:sRGB"},
            {":/resources/DisplayP3.icc", "icc:Display P3"},
            {":/resources/AdobeRGB1998.icc", "icc:Compatible with Adobe RGB (1998)"},
            {":/resources/Vistrel/HtmlTemplates/html5/normal.zqt", "template"},
            {":/resources/Vistrel/HtmlTemplates/html5/zqpkg.zqt", "template"},
            {":/resources/3rdparty/lottie/lottie.qml", "text:LottieAnimation"},
            {":/resources/3rdparty/lottie/lottie.min.js", "text:loadAnimation"},
            {":/resources/3rdparty/google_markerclusterer/markerclusterer.js", "js"},
            {":/resources/3rdparty/qrcode/qrcode.min.js", "text:createImgTag"},
            {":/resources/websocket_inject.js", "js"},
            {":/resources/dev-error-overlay.js", "js"},
            {":/resources/3rdparty/google_markerclusterer/m1.png", "png:53x52"},
            {":/resources/3rdparty/google_markerclusterer/m5.png", "png:90x89"},
            {":/resources/3rdparty/leaflet/leaflet.js", "text:L"},
            {":/resources/3rdparty/leaflet/leaflet.css", "text:.leaflet"},
            {":/resources/3rdparty/leaflet_markercluster/leaflet.markercluster.js", "text:markerClusterGroup"},
            {":/resources/3rdparty/leaflet_markercluster/MarkerCluster.css", "text:leaflet-cluster-anim"},
            {":/resources/3rdparty/leaflet_markercluster/MarkerCluster.Default.css", "text:.marker-cluster"},
            {":/resources/3rdparty/pdfjs/build/pdf.js", "text:getDocument"},
            {":/resources/3rdparty/pdfjs/build/pdf.worker.js", "text:WorkerMessageHandler"},
            {":/resources/3rdparty/pdfjs/web/pdf_viewer.mjs", "text:PDFViewer"},
            {":/resources/3rdparty/pdfjs/web/pdf_viewer.css", "text:.pdfViewer"},
            {":/resources/3rdparty/pdfjs/web/viewer.html", "text:viewer-larkwood.js"},
            {":/resources/3rdparty/pdfjs/web/viewer.js", "text:PDFViewerApplication"},
            {":/resources/3rdparty/pdfjs/web/viewer-larkwood.js", "text:LarkwoodPDFViewer"},
            {":/resources/3rdparty/pdfjs/web/images/loading-icon.gif", "text:GIF"},
            {":/modelviewer/draco/draco_decoder.js", "text:Module"},
            {":/modelviewer/draco/draco_decoder.wasm", "text:asm"},
            {":/modelviewer/draco/draco_wasm_wrapper.js", "text:Module"},
            {":/modelviewer/basis/basis_transcoder.js", "text:BASIS"},
            {":/modelviewer/basis/basis_transcoder.wasm", "text:asm"},
            {":/resources/Symbola.ttf", "font:Symbola"},
            {":/resources/testsound.mp3", "mp3"},
            {":/resources/favicon.ico", "ico:32x32"},
            {":/images/icon_flat_512.png", "png:512x512"},
            {":/images/icon_flat_1024_mac.png", "png:1024x1024"},
            {":/images/emptypano.png", "png:570x375"},
            {":/images/map_pin_skin.png", "png:32x48"},
            {":/images/skin_video_bg.png", "png:320x180"},
            {":/images/skin_pdf_bg.png", "png:240x320"},
            {":/images/vrSkinShow.svg", "svg"},
            {":/images/vrSkinHide.svg", "svg"},
            {":/images/icon_flat.svg", "svg"},
            {":/images/WelcomeHeaderV8.png", "png:750x182"},
            {":/images/WizardHeader.png", "png:750x125"},
            {":/images/actions/add.png", "png:64x64"},
            {":/macos/droplet/Info.plist", "plist"},
            {":/macos/vistrelfile.icns", "icns"},
            {":/macos/vistreldroplet.icns", "icns"},
        };
        for (const auto& [path, kind] : rows)
            QTest::newRow(path) << QString::fromLatin1(path) << QString::fromLatin1(kind);
    }
    void resourceOpens()
    {
        QFETCH(QString, path);
        QFETCH(QString, kind);
        const QByteArray bytes = resourceBytes(path);
        QVERIFY2(!bytes.isEmpty(), qPrintable(path + " is missing or empty"));
        const QString type = kind.section(QLatin1Char(':'), 0, 0);
        const QString detail = kind.section(QLatin1Char(':'), 1);
        if (type == QLatin1String("json")) {
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
            QCOMPARE(error.error, QJsonParseError::NoError);
            QVERIFY(doc.object().contains(detail));
        } else if (type == QLatin1String("zip")) {
            QTemporaryDir dir;
            const QString file = dir.filePath("x.zip");
            QVERIFY(QFile::copy(path, file));
            ZipFile zip;
            QCOMPARE(zip.load(file), 0);
            QVERIFY(zip.damagedEntries.isEmpty());
            QVERIFY(QJsonDocument::fromJson(zip.getFileData("project.json")).isObject());
        } else if (type == QLatin1String("icc")) {
            cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
            QVERIFY(profile);
            char text[256] = {};
            cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text, sizeof text);
            const bool rgb = cmsGetColorSpace(profile) == cmsSigRgbData && cmsIsMatrixShaper(profile);
            cmsCloseProfile(profile);
            QVERIFY(rgb);
            // Quick share decides by how the description begins.
            QVERIFY2(QString::fromLatin1(text).startsWith(detail), text);
        } else if (type == QLatin1String("png") || type == QLatin1String("ico")) {
            const QImage image = QImage::fromData(bytes, type.toUpper().toLatin1().constData());
            QCOMPARE(QStringLiteral("%1x%2").arg(image.width()).arg(image.height()), detail);
        } else if (type == QLatin1String("svg")) {
            // Rendered through the image plugin, as the program's icons are.
            const QImage image = QImage::fromData(bytes, "SVG");
            QVERIFY(!image.isNull() && image.width() > 0);
        } else if (type == QLatin1String("js")) {
            VISTREL_REQUIRE_TOOL(node, "node");
            QTemporaryDir dir;
            QFile script(dir.filePath("script.js"));
            QVERIFY(script.open(QIODevice::WriteOnly) && script.write(bytes) == bytes.size());
            script.close();
            QByteArray err;
            QVERIFY2(VistrelTest::runTool(node, {"--check", script.fileName()}, nullptr, &err) == 0, err.constData());
        } else if (type == QLatin1String("legal")) {
            // Every library's card holds its licence text; none was missing here.
            const QString text = QString::fromUtf8(bytes);
            QVERIFY(text.count(QLatin1String("<div class=\"card\">")) >= 20);
            QVERIFY2(!text.contains(QLatin1String("class=\"note\"")), qPrintable(text.mid(text.indexOf("class=\"note\""), 200)));
            QVERIFY(!text.contains(QLatin1String("MACAPPSTORE")));
        } else if (type == QLatin1String("mp3")) {
            // An MPEG audio frame sync, after an ID3 tag when there is one.
            const int start = bytes.startsWith("ID3") ? 10 + ((bytes[6] & 0x7f) << 21 | (bytes[7] & 0x7f) << 14 | (bytes[8] & 0x7f) << 7 | (bytes[9] & 0x7f)) : 0;
            QVERIFY(bytes.size() > start + 1 && uchar(bytes[start]) == 0xff && (uchar(bytes[start + 1]) & 0xe0) == 0xe0);
        } else if (type == QLatin1String("font")) {
            const int id = QFontDatabase::addApplicationFontFromData(bytes);
            QVERIFY(id >= 0);
            QVERIFY(QFontDatabase::applicationFontFamilies(id).contains(detail));
        } else if (type == QLatin1String("text")) {
            QVERIFY(bytes.contains(detail.toLatin1()));
        } else if (type == QLatin1String("template")) {
            const TemplatePrograms programs = splitTemplate(QString::fromUtf8(bytes));
            QVERIFY(!programs.form.contains(QLatin1String("document.write")));
            QJSEngine engine;
            const QJSValue result = runTemplate(engine, programs, QStringLiteral("{}"));
            QVERIFY2(!result.isError(), qPrintable(result.toString()));
            QVERIFY(engine.evaluate("page").toString().contains(QLatin1String("Loading...")));
            const QJsonObject info = QJsonDocument::fromJson(engine.evaluate("files['zqinfo.json']").toString().toUtf8()).object();
            QCOMPARE(info.value("player").toObject().value("js").toString(), QStringLiteral("vistrel_player.js"));
        } else if (type == QLatin1String("icns")) {
            QVERIFY(!QImage::fromData(bytes, "ICNS").isNull());
        } else if (type == QLatin1String("plist")) {
            // The droplet's property list: its keys in order, ten document types, the first the default.
            QDomDocument doc;
            QVERIFY(doc.setContent(bytes));
            QCOMPARE(doc.documentElement().tagName(), QStringLiteral("plist"));
            const QDomElement dict = doc.documentElement().firstChildElement("dict");
            QStringList keys;
            for (QDomElement key = dict.firstChildElement("key"); !key.isNull(); key = key.nextSiblingElement("key"))
                keys << key.text();
            QCOMPARE(keys, QStringList({"CFBundleAllowMixedLocalizations", "CFBundleDevelopmentRegion", "CFBundleDocumentTypes",
                                        "CFBundleExecutable", "CFBundleIconFile", "CFBundleInfoDictionaryVersion", "CFBundleName",
                                        "CFBundlePackageType", "CFBundleSignature", "LSMinimumSystemVersion", "NSAppSleepDisabled"}));
            QDomElement types = dict.firstChildElement("array");
            QCOMPARE(types.elementsByTagName("dict").size(), 10);
            int defaults = 0;
            for (QDomElement type = types.firstChildElement("dict"); !type.isNull(); type = type.nextSiblingElement("dict")) {
                for (QDomElement key = type.firstChildElement("key"); !key.isNull(); key = key.nextSiblingElement("key")) {
                    if (key.text() == QLatin1String("LSIsAppleDefaultForType") && key.nextSiblingElement().tagName() == QLatin1String("true"))
                        ++defaults;
                }
            }
            QCOMPARE(defaults, 1);
            QVERIFY(bytes.contains("<string>Vistrel Droplet</string>") && bytes.contains("<string>vistreldroplet.icns</string>"));
        } else {
            QFAIL("unknown kind");
        }
    }

    // The default page: options in the documented order, cache-busted addresses,
    // direct node access and the embedded description.
    void normalPage_data()
    {
        QTest::addColumn<QString>("formValues");
        QTest::addColumn<QStringList>("contains");
        QTest::addColumn<QStringList>("lacks");
        QTest::newRow("defaults") << "{htmltitle: '$(upt)', parseanchor: true, css: '', jsxml: false, fitcover: false, cachebust: true}" << QStringList{"pano.readConfigUrlAsync", "hashchange", "?ts=", "vistrelSkin", "vistrelVrSkin", "Please enable Javascript!"}
                                  << QStringList{"readConfigString", "viewport-fit=cover"};
        QTest::newRow("plain") << "{parseanchor: 'false', fitcover: 'true'}"
                               << QStringList{"viewport-fit=cover", "pano.readConfigUrlAsync("}
                               << QStringList{"hashchange", "?ts="};
        QTest::newRow("embedded") << "{jsxml: true, _zq_panorama: \"<tour title='a</script>'>\\n</tour>\"}"
                                  << QStringList{"pano.readConfigString(tourDescription)", "&#39;a<\\/script>&#39;"}
                                  << QStringList{"readConfigUrlAsync", "</script>'"};
    }
    void normalPage()
    {
        QFETCH(QString, formValues);
        QFETCH(QStringList, contains);
        QFETCH(QStringList, lacks);
        const TemplatePrograms programs =
            splitTemplate(QString::fromUtf8(resourceBytes(":/resources/Vistrel/HtmlTemplates/html5/normal.zqt")));
        QJSEngine engine;
        const QJSValue result = runTemplate(engine, programs, formValues);
        QVERIFY2(!result.isError(), qPrintable(result.toString()));
        const QString page = engine.evaluate("page").toString();
        for (const QString& text : contains)
            QVERIFY2(page.contains(text), qPrintable(text));
        for (const QString& text : lacks)
            QVERIFY2(!page.contains(text), qPrintable(text));
        // The page's own script parses (it is wrapped, not run: there is no player here).
        const QString open = QStringLiteral("<script type=\"text/javascript\">\n");
        const int start = page.indexOf(open);
        QVERIFY(start >= 0);
        const QString inline_ = page.mid(start + open.size(), page.indexOf(QLatin1String("</script>"), start) - start - open.size());
        QJSEngine parser;
        const QJSValue parsed = parser.evaluate(QStringLiteral("(function () {\n%1\n})").arg(inline_));
        QVERIFY2(!parsed.isError(), qPrintable(parsed.toString() + "\n" + inline_));
        QCOMPARE(engine.evaluate("formCalls.join('|')").toString(),
                 QStringLiteral("addLineEdit:htmltitle|addCheckBox:parseanchor|addLine:|addFileNameInput:css|addLine:|"
                                "addCheckBox:jsxml|addCheckBox:fitcover|addCheckBox:cachebust|"
                                "addOutputFormat:HTML (.html)|addOutputFormat:HTML (.htm)"));
        const QStringList keys = engine.evaluate("Object.keys(JSON.parse(files['zqinfo.json'])).join(',')").toString().split(',');
        QCOMPARE(keys, QStringList({"version", "type", "external", "skin", "vrskin", "player", "creationdate", "configuration", "preview"}));
        // With the description embedded the page does not copy the description file.
        QCOMPARE(engine.evaluate("'pano.xml' in files").toBool(), !formValues.contains("jsxml: true"));
    }

    void packagePage()
    {
        const TemplatePrograms programs =
            splitTemplate(QString::fromUtf8(resourceBytes(":/resources/Vistrel/HtmlTemplates/html5/zqpkg.zqt")));
        QJSEngine engine;
        const QJSValue result = runTemplate(engine, programs, QStringLiteral("{_zq_filelist: ['pano.xml', 'tiles/a.jpg'], _zq_vistrel_version: '1.0/7'}"));
        QVERIFY2(!result.isError(), qPrintable(result.toString()));
        QCOMPARE(engine.evaluate("zip").toString(), QStringLiteral("index.html"));
        QCOMPARE(engine.evaluate("Object.keys(files).join(',')").toString(),
                 QStringLiteral("tiles/a.jpg,pano.xml,preview.jpg,skin.js,skin_vr.js,zqinfo.json"));
        const QStringList keys = engine.evaluate("Object.keys(JSON.parse(files['zqinfo.json'])).join(',')").toString().split(',');
        QCOMPARE(keys, QStringList({"version", "type", "external", "skin", "vrskin", "creationdate", "configuration", "player", "preview"}));
        QCOMPARE(engine.evaluate("JSON.parse(files['zqinfo.json']).player.version").toString(), QStringLiteral("1.0/7"));
    }

    // Every built-in skin loads in the skin model; web skins carry the hotspot
    // templates, VR skins the buttons that open and close them.
    void builtInSkins_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("atLeast");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("compiled");
        QTest::newRow("skins") << ":/resources/skins" << 8 << (hotspotTemplates + QStringList{"thumbnail_cloner", "map", "node_title", "button_next", "button_left"})
                               << QStringList{"function vistrel"};
        // The player shows and hides a VR skin by the buttons at its top level with these ids.
        QTest::newRow("vr skins") << ":/resources/vrskins" << 2 << QStringList{"_open_skin", "_close_skin"}
                                  << QStringList{"setVRShowSkinButton(", "setVRHideSkinButton("};
    }
    void builtInSkins()
    {
        QFETCH(QString, folder);
        QFETCH(int, atLeast);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, compiled);
        const bool vr = folder.endsWith(QLatin1String("vrskins"));
        const QStringList names = QDir(folder).entryList({"*.zqsk"}, QDir::Files, QDir::Name);
        QVERIFY(names.size() >= atLeast);
        QTemporaryDir dir;
        const QString node = VistrelTest::findTool(QStringLiteral("node"));
        for (const QString& name : names) {
            const QString file = dir.filePath(name);
            QVERIFY(QFile::copy(folder + "/" + name, file));
            auto skin = newSkin();
            QVERIFY2(skin->load(file, false) == 0, qPrintable(name + ": " + skin->errorString));
            QVERIFY2(skin->warningString.isEmpty(), qPrintable(skin->warningString));
            QVERIFY(!skin->title().isEmpty());
            QStringList found;
            for (int type = 0; type <= 24; ++type) {
                for (const auto& element : skin->findAllSkinElements(SkinElementType(type)))
                    found << element->id;
            }
            for (const QString& id : ids)
                QVERIFY2(found.contains(id), qPrintable(name + " lacks " + id));
            // Every drawing resolves to an entry of the archive; buttons act when clicked.
            for (const auto& element : skin->findAllSkinElements(ElementTypeSvg)) {
                QVERIFY2(!element.staticCast<SkinElementSvg>()->imageNormal.isEmpty(), qPrintable(name + ": " + element->id));
                if (element->id.startsWith(QLatin1String("button_")))
                    QVERIFY2(element->actions.size() == 1 && int(element->actions.first()->actionType) != 0,
                             qPrintable(name + ": " + element->id));
            }
            if (vr) {
                for (const QString& id : ids) {
                    bool topLevel = false;
                    for (const auto& child : skin->rootElement->children)
                        topLevel = topLevel || child->id == id;
                    QVERIFY2(topLevel, qPrintable(name + ": " + id + " is not at the top level"));
                }
            }
            // It compiles to a skin script that parses.
            QByteArray code;
            if (vr) {
                VrSkin generator(skin, QStringLiteral("images"), false);
                generator.createSkinElements();
                code = generator.getCode().join(QLatin1Char('\n')).toUtf8();
            } else {
                JavaScriptSkin generator(skin, QStringLiteral("images"), false);
                generator.createSkinElements();
                code = generator.getCode().join(QLatin1Char('\n')).toUtf8();
            }
            for (const QString& text : compiled)
                QVERIFY2(code.contains(text.toUtf8()), qPrintable(name + " lacks " + text));
            if (!node.isEmpty()) {
                QFile script(dir.filePath("skin.js"));
                QVERIFY(script.open(QIODevice::WriteOnly) && script.write(code) == code.size());
                script.close();
                QByteArray err;
                QVERIFY2(VistrelTest::runTool(node, {"--check", script.fileName()}, nullptr, &err) == 0, err.constData());
            }
            // What the writer makes of it loads again with the same elements.
            const QString copy = dir.filePath("again.zqsk");
            QCOMPARE(skin->save(copy, false), 0);
            auto again = newSkin();
            QCOMPARE(again->load(copy, false), 0);
            QCOMPARE(again->count(), skin->count());
        }
    }

    // Every picture the program names under :/images/ (the list beside the bundle)
    // opens as an image; the animated one has frames.
    void namedImages()
    {
        QFile list(sourceRoot() + "/resources/images.list");
        QVERIFY(list.open(QIODevice::ReadOnly));
        QStringList broken;
        int count = 0;
        for (const QByteArray& line : list.readAll().split('\n')) {
            const QString name = QString::fromUtf8(line.trimmed());
            if (name.isEmpty() || name.startsWith(QLatin1Char('#')))
                continue;
            ++count;
            QImageReader reader(":/images/" + name);
            const QImage image = reader.read();
            if (image.isNull() || image.width() < 16 || image.height() < 16)
                broken << name;
            else if (name.endsWith(QLatin1String(".webp")) && reader.imageCount() < 2)
                broken << name + " (not animated)";
        }
        QVERIFY(count > 400);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(", ")));
    }

    // The "Built-in" components category: each archive has its info document, a
    // preview, and skin XML the skin model loads.
    void builtInComponents()
    {
        const QString folder = QStringLiteral(":/resources/skincomponents/Built-in");
        const QStringList names = QDir(folder).entryList({"*.zqskc"}, QDir::Files, QDir::Name);
        QVERIFY(names.size() >= 3);
        QTemporaryDir dir;
        for (const QString& name : names) {
            const QString file = dir.filePath(name);
            QVERIFY(QFile::copy(folder + "/" + name, file));
            ZipFile zip;
            QCOMPARE(zip.load(file), 0);
            QDomDocument info;
            QVERIFY(info.setContent(zip.getFileData("info.xml")));
            QCOMPARE(info.documentElement().tagName(), QStringLiteral("componentinfo"));
            QVERIFY(!info.documentElement().firstChildElement("title").text().isEmpty());
            QCOMPARE(info.documentElement().firstChildElement("version").text(), QStringLiteral("3"));
            QVERIFY(!QImage::fromData(zip.getFileData("preview.png"), "PNG").isNull());
            ZipFile skinZip;
            QCOMPARE(skinZip.addFile(zip.getFileData("component.xml"), QStringLiteral("skin.xml")), 0);
            QCOMPARE(skinZip.save(dir.filePath("component.zqsk")), 0);
            auto skin = newSkin();
            QVERIFY2(skin->load(dir.filePath("component.zqsk"), false) == 0, qPrintable(name + ": " + skin->errorString));
            QVERIFY2(skin->warningString.isEmpty(), qPrintable(skin->warningString));
            QVERIFY2(skin->count() >= 1, qPrintable(name));
            JavaScriptSkin generator(skin, QStringLiteral("images"), false);
            generator.createSkinElements();
            QVERIFY(generator.getCode().join(QLatin1Char('\n')).contains(QLatin1String("function vistrel")));
        }
    }

    // Each resource file named literally in the sources is in the bundle.
    void namedInSources()
    {
        const QRegularExpression literal(QStringLiteral("\":/((?:images|resources|modelviewer)/[A-Za-z0-9_./@-]+\\.[a-z]+)\""));
        QStringList missing;
        int checked = 0;
        for (const char* folder : {"src", "common/src", "zqlib"}) {
            QDirIterator it(sourceRoot() + "/" + folder, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QString text = QString::fromUtf8(file.readAll());
                for (auto match = literal.globalMatch(text); match.hasNext();) {
                    const QString path = QStringLiteral(":/") + match.next().captured(1);
                    ++checked;
                    if (!QFile::exists(path))
                        missing << path + " (" + QFileInfo(file).fileName() + ")";
                }
            }
        }
        QVERIFY(checked > 0);
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }
};

VISTREL_TEST_MAIN(TestShippedResources)
#include "tst_shippedresources.moc"
