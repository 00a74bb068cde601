#pragma once

#include "zqconfigmaps.h"

#include <QSharedPointer>
#include <QString>
#include <QUndoCommand>
#include <QWeakPointer>

class VsrPanoramaProject;

// Edits of a clip's table of additional tracks; the keyframes of a track stay
// where they are. An id with a "|" is a hotspot track ("hotspot|pan").
class AddAdditionalTrackUndoCommand : public QUndoCommand
{
public:
    AddAdditionalTrackUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString nodeId, QString clipTitle,
                                  QString trackTitle, QString trackId, SkinVariableType type,
                                  QUndoCommand* parent = nullptr);
    ~AddAdditionalTrackUndoCommand() override;
    void undo() override;
    void redo() override;

    static void addTrack(const QWeakPointer<VsrPanoramaProject>& project, const QString& nodeId,
                         const QString& clipTitle, const QString& trackId, const QString& title, SkinVariableType type);
    static void removeTrack(const QWeakPointer<VsrPanoramaProject>& project, const QString& nodeId,
                            const QString& clipTitle, const QString& trackId);

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString clipTitle;
    QString trackTitle;
    QString trackId;
    SkinVariableType type;
};

class EditAdditionalTrackUndoCommand : public QUndoCommand
{
public:
    EditAdditionalTrackUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString nodeId, QString clipTitle,
                                   QString oldTrackId, QString newTrackTitle, QString newTrackId,
                                   QUndoCommand* parent = nullptr);
    ~EditAdditionalTrackUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    void move(const QString& fromId, const QString& toId, const QString& title);

    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString clipTitle;
    QString newTitle;
    QString newId;
    QString oldTitle;
    QString oldId;
};

class RemoveAdditionalTrackUndoCommand : public QUndoCommand
{
public:
    RemoveAdditionalTrackUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString nodeId, QString clipTitle,
                                     QString trackId, QUndoCommand* parent = nullptr);
    ~RemoveAdditionalTrackUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString clipTitle;
    QString trackTitle;
    QString trackId;
    SkinVariableType type = SkinVariableType(0);
};
