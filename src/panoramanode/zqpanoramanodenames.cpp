// Placeholders, file names and display names of a node.
#include "zqpanoramanode.h"

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "config/keywords/vsrinputmaps.h"
#include "zqstringtools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace {
const QRegularExpression& whiteSpaceRuns()
{
    static const QRegularExpression expression(QStringLiteral("\\s+"));
    return expression;
}

const QRegularExpression& includeMarker()
{
    static const QRegularExpression expression(QStringLiteral("<!-- @(.*?) -->"));
    return expression;
}

// The name without the highest-indexed face suffix of the first naming scheme
// that ends it.
QString withoutCubeFaceSuffix(const QString& name)
{
    for (const QStringList& sequence : cubeFaceSequences) {
        for (int face = int(sequence.size()) - 1; face >= 0; --face) {
            const QString& suffix = sequence.at(face);
            if (!suffix.isEmpty() && name.endsWith(suffix))
                return name.left(name.size() - suffix.size());
        }
    }
    return name;
}

QString completeBaseName(const QString& fileName)
{
    return QFileInfo(QDir::fromNativeSeparators(fileName)).completeBaseName();
}
} // namespace

QString ZqPanoramaNode::getRawUserdata(UserDataField field) const
{
    const ZqDMUserdata& u = *m_userdata;
    switch (field) {
    case UserDataTitle: return u.title();
    case UserDataDescription: return u.description;
    case UserDataAuthor: return u.author;
    case UserDataDateTime: return u.dateTime;
    case UserDataCopyright: return u.copyright;
    case UserDataSource: return u.source;
    case UserDataInformation: return u.information;
    case UserDataComment: return u.comment;
    case UserDataLatitude: return QString::number(u.latitude, 'f', 8);
    case UserDataLongitude: return QString::number(u.longitude, 'f', 8);
    case UserDataAltitude: return QString::number(u.altitude, 'f', 0);
    case UserDataCustomNodeId: return u.customNodeId;
    case UserDataCaptureDateTime:
        return u.captureDateTime.isValid() ? u.captureDateTime.toString(Qt::ISODate) : QString();
    case UserDataTags: return u.tags.join(QLatin1Char('|'));
    default: break;
    }
    return QString();
}

QString ZqPanoramaNode::getUserdata(UserDataField field, bool expand)
{
    QString text = getRawUserdata(field);
    if (text.isEmpty() && m_project) {
        const auto master = m_project->masterNode();
        if (master && master.data() != this)
            text = master->getRawUserdata(field);
    }
    if (expand)
        text = expandVariables(text);
    return text;
}

QString ZqPanoramaNode::expandVariables(QString text)
{
    text = processTextField(text);
    if (text.contains(QLatin1Char('$'))) {
        text = expandLocalVariables(text);
        if (m_project)
            text = m_project->expandVariables(text);
    }
    return text;
}

QString ZqPanoramaNode::expandLocalVariables(QString text)
{
    if (!text.contains(QLatin1Char('$')))
        return text;
    text = expandBracketPlaceholders(text, [this](const QString& name) { return getVariableValue(name); });
    auto replaceShort = [&](const char* form) {
        const QString placeholder = QString::fromLatin1(form);
        if (text.contains(placeholder))
            text.replace(placeholder, getVariableValue(placeholder.mid(1)));
    };
    if (text.contains(QLatin1String("$i")))
        text.replace(QLatin1String("$i"), imagePath(false));
    replaceShort("$t");
    replaceShort("$n");
    replaceShort("$y");
    if (text.contains(QLatin1String("$u"))) {
        for (const char* form : {"$ut", "$ud", "$ua", "$ue", "$ucnode", "$uc", "$us", "$ui", "$uo", "$ur", "$unode", "$un"})
            replaceShort(form);
    }
    if (text.contains(QLatin1String("$l"))) {
        replaceShort("$lat");
        replaceShort("$lng");
    }
    replaceShort("$alt");
    return text;
}

QString ZqPanoramaNode::getVariableValue(const QString& name)
{
    static const QMap<QString, UserDataField> userFields{
        {QStringLiteral("ut"), UserDataTitle},       {QStringLiteral("ud"), UserDataDescription},
        {QStringLiteral("ua"), UserDataAuthor},      {QStringLiteral("ue"), UserDataDateTime},
        {QStringLiteral("uc"), UserDataCopyright},   {QStringLiteral("us"), UserDataSource},
        {QStringLiteral("ui"), UserDataInformation}, {QStringLiteral("uo"), UserDataComment},
        {QStringLiteral("ucnode"), UserDataCustomNodeId}, {QStringLiteral("un"), UserDataCustomNodeId},
        {QStringLiteral("utag"), UserDataTags},      {QStringLiteral("ur"), UserDataCaptureDateTime},
        {QStringLiteral("lat"), UserDataLatitude},   {QStringLiteral("lng"), UserDataLongitude},
        {QStringLiteral("alt"), UserDataAltitude},
    };
    const auto field = userFields.constFind(name);
    if (field != userFields.constEnd())
        return getUserdata(field.value(), false);
    if (name == QLatin1String("in"))
        return QFileInfo(imageFilename(false)).fileName();
    if (name == QLatin1String("ib")) {
        const QString file = QFileInfo(imageFilename(false)).fileName();
        return file.left(file.indexOf(QLatin1Char('.')));
    }
    if (name == QLatin1String("id"))
        return QFileInfo(imageFilename(false)).dir().dirName();
    if (name == QLatin1String("if"))
        return imageFilename(false);
    if (name == QLatin1String("i"))
        return imagePath(false);
    if (name == QLatin1String("t"))
        return QLocale::system().toString(inputFileTime, QLocale::ShortFormat);
    if (name == QLatin1String("n"))
        return uqNodeName();
    if (name == QLatin1String("y"))
        return id();
    if (name == QLatin1String("yi"))
        return QString::number(m_project ? m_project->nodeIndex(this) : -1);
    if (name == QLatin1String("yI"))
        return QString::number((m_project ? m_project->nodeIndex(this) : -1) + 1);
    return m_project ? m_project->getVariableValue(name) : QString();
}

QString ZqPanoramaNode::processTextField(QString text)
{
    qsizetype from = 0;
    for (;;) {
        const QRegularExpressionMatch match = includeMarker().match(text, from);
        if (!match.hasMatch())
            break;
        const QString fileName = expandFilename(match.captured(1).trimmed(), true);
        QFile file(fileName);
        if (!fileName.isEmpty() && file.exists() && file.open(QIODevice::ReadOnly)) {
            const QString content = QString::fromUtf8(file.readAll());
            text.replace(match.capturedStart(), match.capturedLength(), content);
            from = match.capturedStart() + content.size();
        } else {
            from = match.capturedEnd();
        }
    }
    return m_project ? m_project->processTextField(text) : text;
}

QString ZqPanoramaNode::expandFilename(const QString& name, bool absolute)
{
    if (name.isEmpty())
        return name;
    QString result = name;
    if (absolute)
        result = expandVariables(result);
    if (m_project)
        return m_project->expandFilename(result, absolute);
    if (result.contains(QLatin1String("://")) || !absolute)
        return result;
    return QDir(baseFolder).absoluteFilePath(result);
}

QString ZqPanoramaNode::imageFilename(bool absolute)
{
    const QString name = m_input->inputType == InputTypeCubefaces ? m_input->cubeFaceFiles.value(0)
                                                                  : m_input->inputFile->rawName;
    return expandFilename(name, absolute);
}

QString ZqPanoramaNode::imagePath(bool absolute)
{
    const QString image = imageFilename(absolute);
    if (!image.isEmpty())
        return QFileInfo(image).absolutePath();
    const QString model = m_input->modelFile->rawName;
    if (!model.isEmpty())
        return QFileInfo(expandFilename(model, absolute)).absolutePath();
    return QString();
}

QString ZqPanoramaNode::nodeName(bool withPath)
{
    QString source;
    QString name;
    if (!m_input->modelFile->rawName.isEmpty()) {
        source = m_input->modelFile->rawName;
        name = completeBaseName(source);
    } else if (m_input->inputType == InputTypeAuto && m_panorama->mapType() == ThumbCubeFaces) {
        source = m_input->inputFile->rawName;
        name = completeBaseName(source);
        if (QFileInfo(source).suffix().toLower() != QLatin1String("mov"))
            name = withoutCubeFaceSuffix(name);
    } else if (m_input->inputType == InputTypeCubefaces) {
        source = m_input->cubeFaceFiles.value(0);
        name = withoutCubeFaceSuffix(completeBaseName(source));
    } else {
        source = m_input->inputFile->rawName;
        name = completeBaseName(source);
    }
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    while (name.endsWith(QLatin1Char('_')))
        name.chop(1);
    name = name.trimmed();
    if (withPath) {
        QString folder = QFileInfo(QDir::fromNativeSeparators(source)).dir().path();
        if (folder != QLatin1String(".")) {
            if (!folder.endsWith(QLatin1Char('/')))
                folder += QLatin1Char('/');
            name.prepend(folder);
        }
    }
    return name;
}

QString ZqPanoramaNode::uqNodeName()
{
    return uqName.isEmpty() ? nodeName(false) : uqName;
}

QString ZqPanoramaNode::displayName(int maxLength)
{
    QString name = m_userdata->title();
    if (name.isEmpty())
        name = nodeName(false);
    if (name.isEmpty() && isMasterNode())
        name = tr("Master Node");
    if (name.isEmpty())
        name = tr("Node");
    name = expandLocalVariables(name);
    name = name.replace(whiteSpaceRuns(), QStringLiteral(" ")).trimmed();
    if (maxLength > 0)
        name = shortenString(name, maxLength);
    return name;
}
