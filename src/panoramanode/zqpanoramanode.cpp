#include "zqpanoramanode.h"

#include "vsrpanoramaproject.h"
#include "zqpanoinput.h"
#include "zqpanoramaelementpatch.h"

#include <QDir>
#include <QFileInfo>

ZqPanoramaNode::ZqPanoramaNode(VsrPanoramaProject* project, const QString& id)
    : QObject(nullptr)
    , id_(id)
    , project_(project)
    , baseFolder(QDir::currentPath())
{
}

ZqPanoramaNode::~ZqPanoramaNode() = default;

QStringList ZqPanoramaNode::cubefaceCheck(const QString& fileName, bool checkExists)
{
    const QFileInfo info(expandFilename(fileName, true));
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    for (const QStringList& sequence : cubeFaceSequences) {
        for (const QString& ending : sequence) {
            if (ending.isEmpty() || !base.endsWith(ending))
                continue;
            const QString stem = info.absolutePath() + QLatin1Char('/') + base.left(base.size() - ending.size());
            QStringList faces;
            for (const QString& face : sequence) {
                const QString name = stem + face + suffix;
                if (checkExists && !QFileInfo::exists(name))
                    return QStringList();
                faces.append(name);
            }
            return faces;
        }
    }
    return QStringList();
}

QString ZqPanoramaNode::expandFilename(const QString& name, bool expandVariables)
{
    Q_UNUSED(expandVariables)
    if (name.isEmpty())
        return name;
    return QDir(baseFolder).absoluteFilePath(name);
}

void ZqPanoramaNode::addReloadQueue()
{
    if (project_)
        project_->addToLoadQueue(this);
}

void ZqPanoramaNode::updateNodePreviewImage(bool force)
{
    Q_UNUSED(force)
    emit previewImageUpdated();
}

void ZqPanoramaNode::updateHFov()
{
    panorama_.hfov = (panorama_.panoType() == PanoTypeCylindrical && input_) ? input_->hfov : 360;
}

VsrPanoramaProject* ZqPanoramaNode::project() const
{
    return project_.data();
}
