#include "skinelementcode.h"

#include "skinexternalfile.h"
#include "skinkeywords.h"
#include "skinlocalfile.h"
#include "skinconfigfile/vsrconfigskinelement.h"

SkinElementCode::SkinElementCode(QSharedPointer<Skin> skin)
    : SkinElementResizable(skin)
{
    permeable = true;
}

SkinElementCode::SkinElementCode(const SkinElementCode& other)
    : SkinElementResizable(other)
    , codeType(other.codeType)
    , code(other.code)
    , codeFile(other.codeFile)
    , codeFromFile(other.codeFromFile)
    , codeProps(other.codeProps)
    , codePropsTypes(other.codePropsTypes)
    , codePropsDefaults(other.codePropsDefaults)
{
    for (const SkinExternalFile* file : other.externalFiles)
        externalFiles.append(new SkinExternalFile(*file));
    for (const SkinLocalFile* file : other.localFiles)
        localFiles.append(new SkinLocalFile(*file));
}

SkinElementCode::~SkinElementCode()
{
    qDeleteAll(externalFiles);
    qDeleteAll(localFiles);
}

bool SkinElementCode::isPreProccess() const
{
    return id.startsWith(QLatin1String("_pre_"));
}

bool SkinElementCode::isPreProccessExport() const
{
    return id.startsWith(QLatin1String("_pre_export_"));
}

bool SkinElementCode::ignoreOnOutput() const
{
    return m_ignoreOnOutput || isPreProccess();
}

void SkinElementCode::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElementResizable::save(node, archive, counter);
    if (!own)
        return;
    SkinKeywords::setElementType(node, ElementTypeCode);
    SkinKeywords::write(node, "codetype", elementCodeTypeMap, codeType);
    node->writeValueString("code", code);
    node->writeValueString("codefile", codeFile);
    node->writeValueInteger("codefromfile", codeFromFile);
    node->writeValueMap("codeprops", codeProps);
    node->writeValueMap("codepropstypes", codePropsTypes);
    node->writeValueMap("codepropsdefaults", codePropsDefaults);
    for (const SkinExternalFile* file : std::as_const(externalFiles))
        file->save(node->addExternalFile());
    for (const SkinLocalFile* file : std::as_const(localFiles))
        file->save(node->addLocalFile(), archive);
}

void SkinElementCode::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    SkinElementResizable::load(node, archive);
    codeType = SkinKeywords::read(node, "codetype", elementCodeTypeMap, QStringLiteral("javascript"),
                                  ElementCodeTypeJavascript);
    code = node->readValueString("code", QString());
    codeFile = node->readValueString("codefile", QString());
    codeFromFile = node->readValueInteger("codefromfile", 0) != 0;
    codeProps = node->readValueMap("codeprops");
    codePropsTypes = node->readValueMap("codepropstypes");
    codePropsDefaults = node->readValueMap("codepropsdefaults");
    for (VsrConfigSkinExternalFile* fileNode : std::as_const(node->externalFiles)) {
        auto* file = new SkinExternalFile;
        file->load(fileNode);
        externalFiles.append(file);
    }
    for (VsrConfigSkinLocalFile* fileNode : std::as_const(node->localFiles)) {
        auto* file = new SkinLocalFile;
        file->load(fileNode, archive);
        localFiles.append(file);
    }
}

bool SkinElementCode::getStartCommentAndJsCode(const QString& text, QString& comment, QString& codeText)
{
    QString t = text.mid(3);
    for (;;) {
        const qsizetype open = t.indexOf(QLatin1String("/*"));
        if (open < 0)
            break;
        const qsizetype close = t.indexOf(QLatin1String("*/"), open);
        if (close < 0)
            return false;
        t.remove(open, close + 2 - open);
    }
    const qsizetype end = t.indexOf(QLatin1String("*/"));
    if (end < 0)
        return false;
    comment = t.left(end);
    codeText = t.mid(end + 2);
    return true;
}

QString SkinElementCode::removeStartComment(const QString& text)
{
    if (!text.startsWith(QLatin1String("/*!")))
        return text;
    QString comment;
    QString result;
    getStartCommentAndJsCode(text, comment, result);
    return result;
}

QString SkinElementCode::cssStylesText(const QString& text)
{
    QString comment;
    QString rest;
    if (!text.startsWith(QLatin1String("/*!")) || !getStartCommentAndJsCode(text, comment, rest))
        return QString();
    const qsizetype open = comment.indexOf(QLatin1String("<style>"));
    if (open < 0)
        return QString();
    const qsizetype start = open + 7;
    const qsizetype close = comment.indexOf(QLatin1String("</style>"), start);
    return close < 0 ? comment.mid(start) : comment.mid(start, close - start);
}

QString SkinElementCode::extractJsonText(const QString& text, const QString& name)
{
    QString comment;
    QString rest;
    if (!text.startsWith(QLatin1String("/*!")) || !getStartCommentAndJsCode(text, comment, rest))
        return QString();
    if (comment.contains(QLatin1String("<style>"))) {
        const QString css = cssStylesText(text);
        if (!css.isEmpty())
            comment.remove(css);
    }
    const QString key = QLatin1Char('"') + name + QLatin1Char('"');
    const qsizetype p = comment.indexOf(key);
    if (p < 0)
        return QString();
    qsizetype scan = comment.indexOf(QLatin1Char('['), p);
    if (scan < 0)
        return QString();
    ++scan;
    int depth = 1;
    while (depth > 0) {
        const qsizetype nextOpen = comment.indexOf(QLatin1Char('['), scan);
        const qsizetype nextClose = comment.indexOf(QLatin1Char(']'), scan);
        if (nextClose < 0)
            return QString();
        if (nextOpen >= 0 && nextOpen < nextClose) {
            ++depth;
            scan = nextOpen + 1;
        } else {
            --depth;
            scan = nextClose + 1;
        }
    }
    return QLatin1Char('{') + comment.mid(p, scan - p) + QLatin1Char('}');
}
