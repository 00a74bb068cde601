#pragma once
// A project of one node whose panorama is a plain 400 by 200 picture, loaded,
// for the tests of the "vsrt" URLs. Null when the picture cannot be written or loaded.

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqpanoinput.h"
#include "panoramanode/zqpanoramanode.h"

#include <QImage>

inline QSharedPointer<VsrPanoramaProject> thumbnailProject(const QString& folder)
{
    const QString image = folder + QStringLiteral("/pano.png");
    QImage pano(400, 200, QImage::Format_RGB32);
    pano.fill(Qt::darkCyan);
    if (!pano.save(image))
        return {};
    auto project = QSharedPointer<VsrPanoramaProject>::create();
    const ZqPanoramaNodeSPtr node = project->addNode(QString(), false);
    node->input()->inputFile->rawName = image;
    if (!project->loadImages(nullptr))
        return {};
    project->waitForImagesLoaded(nullptr);
    return project;
}
