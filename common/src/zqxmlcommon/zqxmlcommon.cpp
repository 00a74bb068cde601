#include "zqxmlcommon/zqxmlcommon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmcustomproperty.h"
#include "datamodel/zqdmcustompropvalues.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqprojectsettings.h"
#include "panoramaelements/zqpanoramaelementhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "skin/skin.h"
#include "skin/skinelementpdf.h"
#include "skin/skinelementvideo.h"

namespace {
QString trCopy(const char* text)
{
    return QCoreApplication::translate("Export", text);
}
} // namespace

ZqXmlCommon::ZqXmlCommon(QSharedPointer<VsrPanoramaProject> project) : projectRef(project) {}

ZqXmlCommon::~ZqXmlCommon() = default;

void ZqXmlCommon::addProjectTranslations(QDomElement parent)
{
    const auto p = project();
    if (!p || projectTranslationsJson.isEmpty())
        return;
    QDomElement translations = document.createElement(QStringLiteral("translations"));
    QDomElement json = document.createElement(QStringLiteral("json"));
    json.appendChild(document.createTextNode(projectTranslationsJson));
    translations.appendChild(json);
    const auto& t = p->projectSettings()->translation;
    for (auto it = t.names.constBegin(); it != t.names.constEnd(); ++it) {
        if (!t.enabled.value(it.key()).toBool())
            continue;
        QDomElement language = document.createElement(QStringLiteral("projecttranslation"));
        language.setAttribute(QStringLiteral("langcode"), t.available.value(it.key()).toString());
        language.setAttribute(QStringLiteral("langname"), it.value().toString());
        translations.appendChild(language);
    }
    parent.appendChild(translations);
}

void ZqXmlCommon::addSkinMediaElements(QSharedPointer<Skin> skin, const QString& outputPath)
{
    if (!skin || !skin->rootElement)
        return;
    const auto copy = [&](const QString& stored) {
        if (stored.isEmpty())
            return;
        const auto p = project();
        const QString file = p ? p->expandVariables(stored) : stored;
        copyFileToOutput(file, outputPath + QStringLiteral("/media/") + QFileInfo(file).fileName(), true,
                         QStringLiteral("media"));
    };
    QList<QSharedPointer<SkinElement>> queue{skin->rootElement};
    while (!queue.isEmpty()) {
        const QSharedPointer<SkinElement> e = queue.takeFirst();
        if (const auto* video = qobject_cast<SkinElementVideo*>(e.data()); video && video->videoType == ElementVideoTypeFile) {
            copy(video->fileOrUrl);
            copy(video->posterFile);
        } else if (const auto* pdf = qobject_cast<SkinElementPdf*>(e.data())) {
            copy(pdf->pdfFile);
        }
        queue << e->children;
    }
}

QString ZqXmlCommon::expandFilename(const QString& name)
{
    return name;
}

void ZqXmlCommon::addToFilelist(const QString& file, const QString& group)
{
    fileList.append(file, group);
}

QString ZqXmlCommon::copyFileToOutput(const QString& source, const QString& target, bool addToList,
                                      const QString& group)
{
    if (source.contains(QLatin1String("://")))
        return source;
    const QString destination = expandFilename(target);
    QDir().mkpath(QFileInfo(destination).absolutePath());
    if (source.compare(destination, Qt::CaseInsensitive) == 0)
        return destination;
    const QFileInfo in(source);
    if (!in.exists()) {
        addErrorMsg(trCopy("Source file '%1' not found").arg(source));
        return destination;
    }
    if (addToList)
        addToFilelist(destination, group);
    const QFileInfo out(destination);
    if (out.exists() && out.size() == in.size() && out.lastModified() >= in.lastModified())
        return destination;
    QFile from(source);
    QFile to(destination);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        addErrorMsg(trCopy("Cannot copy file '%1' to '%2'").arg(source, destination));
        return destination;
    }
    qint64 copied = 0;
    bool shortWrite = false;
    while (!from.atEnd()) {
        const QByteArray block = from.read(65536);
        if (block.isEmpty())
            break;
        const qint64 written = to.write(block);
        if (written > 0)
            copied += written;
        if (written != block.size()) {
            shortWrite = true;
            break;
        }
    }
    to.close();
    if (shortWrite || copied != in.size() || to.error() != QFileDevice::NoError)
        addErrorMsg(trCopy("Cannot copy file '%1' to '%2'").arg(source, destination));
    return destination;
}

bool ZqXmlCommon::copyFolderToOutput(const QString& source, const QString& target, bool addToList,
                                     const QString& group)
{
    const QDir folder(source);
    if (!folder.exists())
        return false;
    QDir().mkpath(expandFilename(target));
    bool result = true;
    for (const QString& name : folder.entryList(QDir::Files))
        copyFileToOutput(source + "/" + name, target + "/" + name, addToList, group);
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        result = copyFolderToOutput(source + "/" + name, target + "/" + name, addToList, group) && result;
    return result;
}

void ZqXmlCommon::addCustomPropertiesXml(QDomElement parent)
{
    const auto p = project();
    if (!p)
        return;
    const auto& properties = p->projectSettings()->customProperties;
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        QDomElement e = document.createElement(QStringLiteral("customproperty"));
        e.setAttribute(QStringLiteral("variablename"), it.key());
        e.setAttribute(QStringLiteral("variabletype"), int(it.value()->type));
        e.setAttribute(QStringLiteral("propertytype"), int(it.value()->propertyType));
        e.setAttribute(QStringLiteral("defaultvalue"), it.value()->defaultValue);
        parent.appendChild(e);
    }
}

QDomElement ZqXmlCommon::addCustomPropValueXml(const QString& name, const QString& value)
{
    QDomElement e = document.createElement(QStringLiteral("custompropertyvalue"));
    e.setAttribute(QStringLiteral("variablename"), name);
    e.setAttribute(QStringLiteral("value"), value);
    return e;
}

void ZqXmlCommon::addUserdataCustomPropsValuesXml(QSharedPointer<ZqPanoramaNode> node, QDomElement userdata)
{
    const auto p = project();
    if (!p || !node)
        return;
    auto valueOf = [](const QSharedPointer<ZqPanoramaNode>& n, const QString& name) -> QString {
        if (!n || !n->userdata() || !n->userdata()->customValues)
            return QString();
        const auto v = n->userdata()->customValues->findCustomPropValue(name);
        return v ? v->propValue : QString();
    };
    const auto& properties = p->projectSettings()->customProperties;
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        if (it.value()->propertyType != SkinVariablePropertyUserdata)
            continue;
        QString value = valueOf(node, it.key());
        if (value.isEmpty())
            value = valueOf(p->masterNode(), it.key());
        if (value.isEmpty())
            value = it.value()->defaultValue;
        if (it.value()->type == SkinVariableText)
            value = node->expandVariables(value);
        userdata.appendChild(addCustomPropValueXml(it.key(), value));
    }
}

void ZqXmlCommon::addHotspotCustomPropsValuesXml(QSharedPointer<ZqPanoramaElementHotspot> hotspot,
                                                 QDomElement parent)
{
    const auto p = project();
    if (!p || !hotspot)
        return;
    const auto& properties = p->projectSettings()->customProperties;
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        if (it.value()->propertyType != SkinVariablePropertyHotspot)
            continue;
        const auto v = hotspot->findCustomPropValue(it.key());
        QString value = v ? v->propValue : QString();
        if (value.isEmpty())
            value = it.value()->defaultValue;
        if (it.value()->type == SkinVariableText)
            value = p->expandVariables(value);
        parent.appendChild(addCustomPropValueXml(it.key(), value));
    }
}

void ZqXmlCommon::checkHLS(const QString& address)
{
    if (address.contains(QLatin1String(".m3u8"), Qt::CaseSensitive))
        usesHls = true;
}
