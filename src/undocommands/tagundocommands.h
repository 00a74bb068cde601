#pragma once

#include <QSharedPointer>
#include <QString>
#include <QUndoCommand>
#include <QWeakPointer>

class VsrPanoramaProject;

using VsrPanoramaProjectSPtr = QSharedPointer<VsrPanoramaProject>;

// The colour keyword of a tag ("nocolor" for none).
class AssignTagColorUndoCommand : public QUndoCommand
{
public:
    AssignTagColorUndoCommand(VsrPanoramaProjectSPtr project, QString tag, QString color);
    void undo() override;
    void redo() override;

private:
    void apply(const QString& value);

    QWeakPointer<VsrPanoramaProject> project;
    QString tag;
    QString newColor;
    QString oldColor;
};

// The symbol of a tag and the symbol's colour, stored as "symbol|#rrggbb".
class AssignTagSymbolUndoCommand : public QUndoCommand
{
public:
    AssignTagSymbolUndoCommand(VsrPanoramaProjectSPtr project, QString tag, QString symbol, QString symbolColor);
    void undo() override;
    void redo() override;

private:
    void apply(const QString& symbol, const QString& color);

    QWeakPointer<VsrPanoramaProject> project;
    QString tag;
    QString newSymbol;
    QString newSymbolColor;
    QString oldSymbol;
    QString oldSymbolColor;
};

// Mutes or unmutes a tag; undo always applies the opposite.
class MuteTagUndoCommand : public QUndoCommand
{
public:
    MuteTagUndoCommand(VsrPanoramaProjectSPtr project, QString tag, bool mute);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString tag;
    bool mute = false;
};

// The title under which an automatic tag is shown in the output.
class ExportAutoTagUndoCommand : public QUndoCommand
{
public:
    ExportAutoTagUndoCommand(VsrPanoramaProjectSPtr project, QString tag, QString exportName);
    void undo() override;
    void redo() override;

private:
    void apply(const QString& value);

    QWeakPointer<VsrPanoramaProject> project;
    QString tag;
    QString newName;
    QString oldName;
};
