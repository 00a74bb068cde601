#include "htmltemplate/htmltemplate.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QJsonDocument>

#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcsswebvr.h"
#include "config/keywords/vsrinputmaps.h"
#include "datamodel/vsrpanoramaproject.h"
#include "htmltemplate/htmltemplatedocument.h"
#include "htmltemplate/htmltemplateform.h"
#include <QGridLayout>
#include "panoramanode/zqpanoramanode.h"
#include "zqconfignode.h"
#include "zqexception.h"
#include "zqsettings.h"
#include "zqsystemtools.h"

namespace {
QString escapeString(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    text.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return text;
}
} // namespace

bool HtmlTemplate::load(const QString& name)
{
    fileName = name;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QLatin1Char('\r'));
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    prepareSrc(text);
    return true;
}

void HtmlTemplate::prepareSrc(const QString& text)
{
    QStringList scriptLines;
    QStringList formLines;
    bool inBlock = false;
    QChar kind;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        qsizetype pos = 0;
        while (pos < line.size()) {
            if (inBlock) {
                const qsizetype end = line.indexOf(QLatin1String("?>"), pos);
                const QString segment = line.mid(pos, end < 0 ? -1 : end - pos);
                if (!segment.isEmpty()) {
                    if (kind == QLatin1Char('s'))
                        scriptLines << segment;
                    else if (kind == QLatin1Char('f'))
                        formLines << segment;
                }
                if (end < 0)
                    break;
                inBlock = false;
                pos = end + 2;
            } else {
                const qsizetype start = line.indexOf(QLatin1String("<?zq"), pos);
                if (start < 0) {
                    scriptLines << QStringLiteral("document.writeln(\"") + escapeString(line.mid(pos)) + "\");";
                    break;
                }
                kind = start + 4 < line.size() ? line.at(start + 4) : QChar();
                if (start > pos)
                    scriptLines << QStringLiteral("document.write(\"") + escapeString(line.mid(pos, start - pos))
                                       + "\");";
                inBlock = true;
                pos = start + 5;
            }
        }
    }
    script = scriptLines.join(QLatin1Char('\n'));
    form = formLines.join(QLatin1Char('\n'));
}

HtmlTemplateDocument* HtmlTemplate::eval(const QVariantMap& values, QSharedPointer<ZqProject> project,
                                         ZqConfigNode* outputItem, const QString& htmlFile)
{
    auto* document = new HtmlTemplateDocument(project, htmlFile);
    QJSEngine engine;
    engine.installExtensions(QJSEngine::ConsoleExtension);
    QJSEngine::setObjectOwnership(document, QJSEngine::CppOwnership);
    QJSValue global = engine.globalObject();
    global.setProperty(QStringLiteral("document"), engine.newQObject(document));

    QJsonObject config;
    if (auto tour = project.dynamicCast<VsrPanoramaProject>(); tour && tour->masterNode())
        config = tour->masterNode()->toJson(ZqPanoramaNode::JsonExportFlags(ZqPanoramaNode::JsonExport(0xffffff)));
    global.setProperty(QStringLiteral("config"), engine.toScriptValue(config.toVariantMap()));
    global.setProperty(QStringLiteral("output"),
                       engine.toScriptValue(outputItem ? outputItem->toJson().toVariantMap() : QVariantMap()));
    global.setProperty(QStringLiteral("formvalue"), engine.toScriptValue(values));

    QString outputFile;
    if (outputItem && project)
        outputFile = project->expandFilename(outputItem->readValueString("filename", QString()), true);
    const QDir pageFolder = QFileInfo(htmlFile).absoluteDir();
    if (!outputFile.isEmpty())
        outputFile = QDir::fromNativeSeparators(pageFolder.relativeFilePath(outputFile));
    global.setProperty(QStringLiteral("outputfile"), outputFile);
    QJSValue skinFile(false);
    QJSValue vrSkinFile(false);
    if (auto* html = qobject_cast<VsrConfigPanoramaOutputHtmlCss*>(outputItem); html && !html->skinFile().isEmpty()) {
        const QString name = html->skinOutFilename();
        skinFile = name;
        if (html->webvr() && html->webvr()->enabled() && !html->vrSkinFile().isEmpty()) {
            const qsizetype dot = name.indexOf(QLatin1Char('.'), name.lastIndexOf(QLatin1Char('/')) + 1);
            vrSkinFile = dot < 0 ? name + QStringLiteral("_vr") : name.left(dot) + "_vr" + name.mid(dot);
        }
    }
    global.setProperty(QStringLiteral("outputskinfile"), skinFile);
    global.setProperty(QStringLiteral("outputvrskinfile"), vrSkinFile);
    const qsizetype slash = outputFile.lastIndexOf(QLatin1Char('/'));
    global.setProperty(QStringLiteral("outputbase"), slash < 0 ? QStringLiteral(".") : outputFile.left(slash));

    const QJSValue result = engine.evaluate(script, QString(), 1);
    if (result.isError()) {
        delete document;
        throw ZqException(failure(result, script));
    }
    return document;
}

HtmlTemplateForm* HtmlTemplate::createForm(QGridLayout* layout, QSharedPointer<ZqProject> project,
                                           ZqConfigNode* outputItem)
{
    auto* result = new HtmlTemplateForm(project);
    QJSEngine engine;
    engine.installExtensions(QJSEngine::ConsoleExtension);
    QJSEngine::setObjectOwnership(result, QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("form"), engine.newQObject(result));
    if (outputItem) {
        QJSEngine::setObjectOwnership(outputItem, QJSEngine::CppOwnership);
        engine.globalObject().setProperty(QStringLiteral("output"), engine.newQObject(outputItem));
    }
    if (layout)
        result->setLayout(layout);
    const QJSValue value = engine.evaluate(form, QString(), 1);
    result->grid()->setRowStretch(result->rows(), 1);
    if (value.isError()) {
        delete result;
        throw ZqException(failure(value, form));
    }
    return result;
}

QString HtmlTemplate::failure(const QJSValue& error, const QString& program)
{
    const int lineNumber = error.property(QStringLiteral("lineNumber")).toInt();
    const QStringList lines = program.split(QLatin1Char('\n'));
    const QString line = lineNumber >= 1 && lineNumber <= lines.size() ? lines.at(lineNumber - 1) : QString();
    qDebug() << "Uncaught exception at line" << lineNumber << ":" << error.toString();
    return QStringLiteral("Template script:\nException: ") + error.toString() + "\n@\n" + line;
}

QDir HtmlTemplate::defaultDirectory(const QString& subfolder)
{
    const QString configured = ZqSettings().value(QStringLiteral("general/html/dir8"), QString()).toString();
    if (!configured.isEmpty()) {
        QDir dir(configured);
        if (!subfolder.isEmpty() && dir.exists(subfolder))
            dir.cd(subfolder);
        return dir;
    }
    QDir dir = getAppDataDirectory();
    QStringList steps{QStringLiteral("LarkwoodSoftware"), QStringLiteral("Vistrel8"), QStringLiteral("HtmlTemplates")};
    if (!subfolder.isEmpty())
        steps << subfolder;
    for (const QString& step : steps) {
        if (!dir.exists(step))
            dir.mkdir(step);
        if (!dir.cd(step))
            break;
    }
    return dir;
}
