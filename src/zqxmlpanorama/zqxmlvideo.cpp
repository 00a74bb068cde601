// The video of a video panorama in the tour description: playback settings
// and one source per file; local files are copied into "videos/".
#include "zqxmlpanorama/zqxmlpanorama.h"

#include <QFileInfo>

#include "config/keywords/vsrconfigmaps.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmfile.h"
#include "datamodel/zqpanoinput.h"
#include "panoramanode/zqpanoramanode.h"

void ZqXmlPanorama::addInputVideo(QSharedPointer<ZqPanoramaNode> node, QDomElement parent, bool withAlternatives)
{
    const auto p = project();
    if (!p || !node)
        return;
    const ZqPanoInput& input = *node->input();
    if (!input.videoFile || input.videoFile->rawName.isEmpty())
        return;
    QDomElement video = document.createElement(QStringLiteral("video"));
    parent.appendChild(video);
    video.setAttribute(QStringLiteral("format"), vsrKeyword(projectionMap, input.videoType));
    if (input.videoType == ProjectionVideo3x2) {
        video.setAttribute(QStringLiteral("format"), QStringLiteral("3x2"));
        video.setAttribute(QStringLiteral("bleed"), QStringLiteral("4"));
    }
    QString endAction;
    switch (input.videoEndAction) {
    case VideoEndLoop: endAction = QStringLiteral("loop"); break;
    case VideoEndStop: endAction = QStringLiteral("stop"); break;
    case VideoEndExit: endAction = QStringLiteral("exit"); break;
    case VideoEndOpenNode: endAction = input.nextNodeId; break;
    }
    video.setAttribute(QStringLiteral("endaction"), endAction);
    video.setAttribute(QStringLiteral("targetview"), input.targetView);
    video.setAttribute(QStringLiteral("startonload"), input.startOnLoad ? "1" : "0");
    video.setAttribute(QStringLiteral("startmutedmobile"), input.startMutedMobile ? "1" : "0");
    video.setAttribute(QStringLiteral("level"), input.videoLevel);
    if (input.videoLevel > 0)
        hasSounds = true;
    addInputVideoSource(p->expandFilename(input.videoFile->rawName, true), input.videoFile->safeName, video);
    if (!withAlternatives)
        return;
    for (const auto& alternative : input.altVideoFiles)
        if (alternative && !alternative->rawName.isEmpty())
            addInputVideoSource(p->expandFilename(alternative->rawName, true), alternative->safeName, video);
}

void ZqXmlPanorama::addInputVideoSource(const QString& file, const QString& name, QDomElement video)
{
    QDomElement source = document.createElement(QStringLiteral("source"));
    checkHLS(file);
    video.appendChild(source);
    if (file.contains(QLatin1String("://"))) {
        source.setAttribute(QStringLiteral("url"), file);
        return;
    }
    const QString fileName = QFileInfo(file).fileName();
    if (fileName.isEmpty())
        return;
    // Only a file name: a stored name with folders in it must not place the
    // copy outside "videos/".
    QString outputName = QFileInfo(name).fileName();
    if (outputName.isEmpty() || outputName == QLatin1String(".."))
        outputName = fileName;
    const QString relative = QStringLiteral("videos/") + outputName;
    copyFileToOutput(file, relative, true, QString());
    source.setAttribute(QStringLiteral("url"), relative);
}
