#pragma once

#include <QDateTime>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QUndoCommand>
#include <QWeakPointer>

class VsrPanoramaProject;
class ZqDMStreetView;
class ZqDMStreetViewLevel;
class ZqPanoramaNode;

using VsrPanoramaProjectSPtr = QSharedPointer<VsrPanoramaProject>;
using ZqPanoramaNodeSPtr = QSharedPointer<ZqPanoramaNode>;

// The Street View edits: a node's place ids, external links and photo id, the
// project's Google account and levels. Place-id and photo-id commands find
// their node again by id; the external-link commands hold their node.

class StreetviewAddPlaceIdUndoCommand : public QUndoCommand
{
public:
    StreetviewAddPlaceIdUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node, QString placeId);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString placeId;
};

class StreetviewRemovePlaceIdUndoCommand : public QUndoCommand
{
public:
    StreetviewRemovePlaceIdUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node, QString placeId);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString placeId;
};

class StreetviewAddReplacePlaceIdUndoCommand : public QUndoCommand
{
public:
    StreetviewAddReplacePlaceIdUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node, QString placeId);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString placeId;
    QStringList formerPlaceIds;
};

class StreetviewChangePlaceIdUndoCommand : public QUndoCommand
{
public:
    StreetviewChangePlaceIdUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node, QString oldPlaceId,
                                       QString newPlaceId);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString oldPlaceId;
    QString newPlaceId;
};

class StreetviewRearrangePlaceIdUndoCommand : public QUndoCommand
{
public:
    StreetviewRearrangePlaceIdUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node, int sourceIndex,
                                          int targetIndex);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    int sourceIndex = 0;
    int targetIndex = 0;
    QStringList formerPlaceIds;
};

class StreetviewSetPhotoIdUndoCommand : public QUndoCommand
{
public:
    // A pan offset of -99999 keeps the node's offset (0 for an empty photo id).
    StreetviewSetPhotoIdUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node, QString photoId,
                                    QDateTime uploadTime, double panOffset);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString newPhotoId;
    QDateTime newUploadTime;
    double newPanOffset = 0;
    QString oldPhotoId;
    QDateTime oldUploadTime;
    double oldPanOffset = 0;
};

class StreetviewAddExternalLinkUndoCommand : public QUndoCommand
{
public:
    StreetviewAddExternalLinkUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node, QString link);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    // Held, not looked up: the link edits act on their node directly.
    ZqPanoramaNodeSPtr node;
    QString link;
};

class StreetviewRemoveExternalLinkUndoCommand : public QUndoCommand
{
public:
    StreetviewRemoveExternalLinkUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node, QString link);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    // Held, not looked up: the link edits act on their node directly.
    ZqPanoramaNodeSPtr node;
    QString link;
};

class StreetviewModifyExternalLinkUndoCommand : public QUndoCommand
{
public:
    StreetviewModifyExternalLinkUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node, QString oldLink,
                                            QString newLink);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    // Held, not looked up: the link edits act on their node directly.
    ZqPanoramaNodeSPtr node;
    QString oldLink;
    QString newLink;
};

class StreetviewSetGoogleAccountUndoCommand : public QUndoCommand
{
public:
    StreetviewSetGoogleAccountUndoCommand(VsrPanoramaProjectSPtr project, QString accountId);
    void undo() override;
    void redo() override;

private:
    void apply(const QString& value);

    QWeakPointer<VsrPanoramaProject> project;
    QString newAccountId;
    QString oldAccountId;
};

class StreetviewAddLevelUndoCommand : public QUndoCommand
{
public:
    StreetviewAddLevelUndoCommand(VsrPanoramaProjectSPtr project, QString tag, QString title, double index);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString tag;
    QString title;
    double index = 0;
    QSharedPointer<ZqDMStreetViewLevel> level;
};

class StreetviewModifyLevelUndoCommand : public QUndoCommand
{
public:
    StreetviewModifyLevelUndoCommand(VsrPanoramaProjectSPtr project, QString oldTag, QString newTag, QString newTitle,
                                     double newIndex);
    void undo() override;
    void redo() override;

private:
    void apply(const QString& from, const QString& tag, const QString& title, double index);

    QWeakPointer<VsrPanoramaProject> project;
    QString oldTag;
    QString newTag;
    QString newTitle;
    double newIndex = 0;
    QString oldTitle;
    double oldIndex = 0;
};

class StreetviewRemoveLevelUndoCommand : public QUndoCommand
{
public:
    StreetviewRemoveLevelUndoCommand(VsrPanoramaProjectSPtr project, QSharedPointer<ZqDMStreetViewLevel> level);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QSharedPointer<ZqDMStreetViewLevel> level;
};
