#include "zqxmlpanorama/zqxmlbasicpanorama.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDomImplementation>

#include <cmath>

#include "config/keywords/vsrplaceholders.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmstreetview.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"
#include "panoramanode/zqpanoramanode.h"

ZqXmlBasicPanorama::ZqXmlBasicPanorama(QSharedPointer<VsrPanoramaProject> project) : ZqXmlCommon(project) {}

ZqXmlBasicPanorama::~ZqXmlBasicPanorama() = default;

void ZqXmlBasicPanorama::addErrorMsg(const QString& message)
{
    errorList.append(message);
}

bool ZqXmlBasicPanorama::isTour() const
{
    const auto p = project();
    return p && p->nodeCount() > 1;
}

QString ZqXmlBasicPanorama::appNameVersion()
{
    return QCoreApplication::applicationName() + " " + QCoreApplication::applicationVersion();
}

QString ZqXmlBasicPanorama::buildRevision()
{
    // The program sets it from its build number; a library user has none.
    const QVariant revision = QCoreApplication::instance()
                                  ? QCoreApplication::instance()->property("buildRevision")
                                  : QVariant();
    return revision.isValid() ? QString::number(revision.toInt()) : QStringLiteral("0");
}

QDomComment ZqXmlBasicPanorama::creationComment()
{
    const QString text = QStringLiteral("  %1 panorama configuration,").arg(appNameVersion())
                         + QStringLiteral("created %1  ").arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    return document.createComment(text);
}

void ZqXmlBasicPanorama::prepareDocument(const QSharedPointer<VsrPanoramaProject>& p)
{
    document.clear();
    document = QDomDocument();
    p->assignUqNodeNames();
    QDomImplementation::setInvalidDataPolicy(QDomImplementation::DropInvalidChars);
}

int ZqXmlBasicPanorama::createOutput(QSharedPointer<ZqProgress> progress)
{
    const auto p = project();
    if (!p)
        return 1;
    prepareDocument(p);
    if (p->nodeCount() == 0)
        return -1;
    if (const auto start = p->startNode())
        addSkins(start, progress);
    QDomElement tour;
    QSharedPointer<ZqProgress> sub = progress;
    const bool tourMode = isTour();
    if (tourMode) {
        tour = document.createElement(QStringLiteral("tour"));
        document.appendChild(tour);
        if (const auto start = p->startNode())
            tour.setAttribute(QStringLiteral("start"), start->id());
        if (progress) {
            progress->setMaximum(p->nodeCount());
            progress->setValue(0);
            sub = progress->getSubProgress();
            progress->setLabel(QStringLiteral("!!"));
        }
    }
    for (const auto& node : p->allNodes()) {
        if (!node)
            continue;
        QDomElement panorama = document.createElement(QStringLiteral("panorama"));
        if (tourMode) {
            tour.appendChild(panorama);
            if (progress) {
                progress->setLabel(QCoreApplication::translate("TourExport", "Node: %1").arg(node->displayName(50)));
                progress->step();
                if (progress->canceled())
                    break;
            }
        } else {
            document.appendChild(panorama);
        }
        addNodeXml(node, panorama, sub);
    }
    document.documentElement().insertBefore(creationComment(), QDomNode());
    addPlayer(sub);
    addWebVR(sub);
    addFilelist();
    return 0;
}

QString ZqXmlBasicPanorama::getXmlConfigString()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + document.toString(2);
}

QDomElement ZqXmlBasicPanorama::addUserdataXml(QSharedPointer<ZqPanoramaNode> node, QDomElement parent)
{
    QDomElement e = document.createElement(QStringLiteral("userdata"));
    const auto p = project();
    auto field = [&](UserDataField f) { return node->getUserdata(f, true); };
    const auto userdata = node->userdata();
    e.setAttribute(QStringLiteral("nodeid"), node->id());
    e.setAttribute(QStringLiteral("title"), field(UserDataTitle));
    e.setAttribute(QStringLiteral("description"), field(UserDataDescription));
    e.setAttribute(QStringLiteral("author"), field(UserDataAuthor));
    e.setAttribute(QStringLiteral("copyright"), field(UserDataCopyright));
    e.setAttribute(QStringLiteral("comment"), field(UserDataComment));
    e.setAttribute(QStringLiteral("datetime"), field(UserDataDateTime));
    e.setAttribute(QStringLiteral("source"), field(UserDataSource));
    e.setAttribute(QStringLiteral("info"), field(UserDataInformation));
    e.setAttribute(QStringLiteral("capturedatetime"),
                   userdata && userdata->captureDateTime.isValid() ? userdata->captureDateTime.toString(Qt::ISODate)
                                                                   : QString());
    QStringList tags = node->userdataTags();
    tags += node->floorplanTags();
    if (node->is3dModel())
        tags += node->modelTags();
    if (p) {
        const QVariantMap exported = p->exportAutoTags();
        for (const QString& tag : node->autoTags())
            if (exported.contains(tag))
                tags += exported.value(tag).toString();
    }
    tags.removeDuplicates();
    e.setAttribute(QStringLiteral("tags"), tags.join('|'));
    const double latitude = userdata ? userdata->latitude : ZqDMUserdata::missingLatitude;
    const double longitude = userdata ? userdata->longitude : 0;
    e.setAttribute(QStringLiteral("latitude"), QString::number(latitude, 'f', 8));
    e.setAttribute(QStringLiteral("longitude"), QString::number(longitude, 'f', 8));
    if (userdata && std::isfinite(userdata->altitude) && userdata->altitude > -10000)
        e.setAttribute(QStringLiteral("altitude"), QString::number(userdata->altitude, 'f', 2));
    e.setAttribute(QStringLiteral("heading"), QString::number(userdata ? userdata->heading : 0, 'g', 6));
    e.setAttribute(QStringLiteral("customnodeid"), node->expandVariables(field(UserDataCustomNodeId)));
    if (const auto sv = node->streetView(); sv && !sv->shareLink.isEmpty())
        e.setAttribute(QStringLiteral("streetviewlink"), sv->shareLink);
    e.setAttribute(QStringLiteral("hideinlist"), node->input() && node->input()->hideInList ? 1 : 0);
    addUserdataCustomPropsValuesXml(node, e);
    parent.appendChild(e);
    return e;
}

QDomElement ZqXmlBasicPanorama::addProjectNodeXml(QDomElement parent)
{
    const auto p = project();
    if (!p)
        return QDomElement();
    QDomElement e = document.createElement(isTour() ? QStringLiteral("userdata") : QStringLiteral("projectuserdata"));
    const ZqProjectSettings* s = p->projectSettings();
    e.setAttribute(QStringLiteral("uuid"), p->expandVariables(s->uuid.toString(QUuid::WithBraces)));
    e.setAttribute(QStringLiteral("title"), p->expandVariables(s->title));
    e.setAttribute(QStringLiteral("description"), p->expandVariables(s->description));
    e.setAttribute(QStringLiteral("author"), p->expandVariables(s->author));
    e.setAttribute(QStringLiteral("copyright"), p->expandVariables(s->copyright));
    e.setAttribute(QStringLiteral("comment"), p->expandVariables(s->comment));
    e.setAttribute(QStringLiteral("tags"), QString());
    parent.appendChild(e);
    return e;
}

void ZqXmlBasicPanorama::addNodeXml(QSharedPointer<ZqPanoramaNode> node, QDomElement panorama,
                                    QSharedPointer<ZqProgress> progress)
{
    panorama.setAttribute(QStringLiteral("id"), node->id());
    addImages(node, panorama, progress);
    addUserdataXml(node, panorama);
}

void ZqXmlBasicPanorama::addImages(QSharedPointer<ZqPanoramaNode>, QDomElement, QSharedPointer<ZqProgress>) {}

void ZqXmlBasicPanorama::addSkins(QSharedPointer<ZqPanoramaNode>, QSharedPointer<ZqProgress>) {}

void ZqXmlBasicPanorama::addPlayer(QSharedPointer<ZqProgress>) {}

void ZqXmlBasicPanorama::addWebVR(QSharedPointer<ZqProgress>) {}

void ZqXmlBasicPanorama::addFilelist() {}
