#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>

class ZqProgress;

// Re-encodes the textures of a glTF or GLB model with another image format,
// quality and maximum edge, and writes the model as one binary GLB. Nothing
// else of the model changes. Files a .gltf names are read only from inside its
// own folder tree.
class ZqMesh : public QObject
{
    Q_OBJECT
public:
    ZqMesh() = default;

    // maximumSize 0 or less replaces every texture by a 1 by 1 grey image.
    // False when the destination was not written; the destination is written
    // only at the end, so a failed call leaves an existing one as it was.
    bool changeGlbTextures(const QString& source, const QString& destination, int maximumSize,
                           const QString& format, int quality, QSharedPointer<ZqProgress> progress);

    // Set when the last call refused the model because it names a file outside
    // its folder tree or an image range outside its buffer: the reason, for the
    // user. Empty otherwise.
    QString refusal;
};
