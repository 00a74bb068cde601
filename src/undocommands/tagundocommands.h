#pragma once

#include <QSharedPointer>
#include <QString>
#include <QUndoCommand>
#include <QWeakPointer>

class VsrPanoramaProject;
class ZqProjectTagData;

using VsrPanoramaProjectSPtr = QSharedPointer<VsrPanoramaProject>;

// Changes one tag's record. Undo puts back the record exactly as it was, or
// removes it where the tag had none.
class TagRecordUndoCommand : public QUndoCommand
{
public:
    void undo() override;

protected:
    TagRecordUndoCommand(VsrPanoramaProjectSPtr project, QString tag);
    ~TagRecordUndoCommand() override;

    QWeakPointer<VsrPanoramaProject> project;
    QString tag;

private:
    QSharedPointer<ZqProjectTagData> previous;
};

// The colour keyword of a tag ("nocolor" for none).
class AssignTagColorUndoCommand : public TagRecordUndoCommand
{
public:
    AssignTagColorUndoCommand(VsrPanoramaProjectSPtr project, QString tag, QString color);
    void redo() override;

private:
    QString newColor;
};

// The symbol of a tag and the symbol's colour, stored as "symbol|#rrggbb";
// both empty removes the symbol.
class AssignTagSymbolUndoCommand : public TagRecordUndoCommand
{
public:
    AssignTagSymbolUndoCommand(VsrPanoramaProjectSPtr project, QString tag, QString symbol, QString symbolColor);
    void redo() override;

private:
    QString newSymbol;
    QString newSymbolColor;
};

// Mutes or unmutes a tag.
class MuteTagUndoCommand : public TagRecordUndoCommand
{
public:
    MuteTagUndoCommand(VsrPanoramaProjectSPtr project, QString tag, bool mute);
    void redo() override;

private:
    bool mute = false;
};

// The title under which an automatic tag is shown in the output.
class ExportAutoTagUndoCommand : public TagRecordUndoCommand
{
public:
    ExportAutoTagUndoCommand(VsrPanoramaProjectSPtr project, QString tag, QString exportName);
    void redo() override;

private:
    QString newName;
};
