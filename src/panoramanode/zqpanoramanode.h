#pragma once

#include "vsrpanorama.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class VsrPanoramaProject;
class ZqPanoInput;
class ZqPanoramaElementPatch;

// A tour node as the data model records see it: its identifier, project,
// panorama image set, input record and patch elements.
class ZqPanoramaNode : public QObject
{
    Q_OBJECT
public:
    explicit ZqPanoramaNode(VsrPanoramaProject* project = nullptr, const QString& id = QString());
    ~ZqPanoramaNode() override;

    QString id() const { return id_; }
    void setId(const QString& id) { id_ = id; }
    VsrPanoramaProject* project() const;
    VsrPanorama* panorama() { return &panorama_; }
    QSharedPointer<ZqPanoInput> input() const { return input_; }
    void setInput(const QSharedPointer<ZqPanoInput>& input) { input_ = input; }
    QList<QSharedPointer<ZqPanoramaElementPatch>>& patches() { return patches_; }
    // Folder against which relative file names are made absolute.
    void setBaseFolder(const QString& folder) { baseFolder = folder; }

    // The six face files (absolute, front, right, back, left, up, down) that
    // belong with one face file of the first naming scheme whose ending it has;
    // with `checkExists` only when all six exist. Fewer than six otherwise.
    QStringList cubefaceCheck(const QString& fileName, bool checkExists);
    // Absolute against the base folder; an empty name stays empty.
    QString expandFilename(const QString& name, bool expandVariables);
    void addReloadQueue();
    void updateNodePreviewImage(bool force);
    // The panorama takes the input's field of view when cylindrical, else 360.
    void updateHFov();

signals:
    void previewImageUpdated();

private:
    QString id_;
    QPointer<VsrPanoramaProject> project_;
    VsrPanorama panorama_;
    QSharedPointer<ZqPanoInput> input_;
    QList<QSharedPointer<ZqPanoramaElementPatch>> patches_;
    QString baseFolder;
};
