#pragma once

#include <QDialog>
#include <QDir>
#include <QPointer>

class QPlainTextEdit;
class QProcess;
class QPushButton;

// A dialog that runs one external program and shows its output in a log with
// an abort button. The dialog owns the process.
class ZqProcessDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ZqProcessDialog(QWidget* parent = nullptr);
    ~ZqProcessDialog() override;

    QProcess* process() const { return m_process; }
    // "LarkwoodSoftware/Vistrel8/scripts" in the application data folder; a
    // QDir without path when any of the three is missing.
    static QDir scriptDirectory();
    void addMessage(const QString& line);
    QString log() const;
    // Keeps the event loop turning while the process runs; its exit code, or
    // -1 when it could not run or crashed.
    int waitForFinished();

private:
    QProcess* m_process = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QPushButton* m_abort = nullptr;
};
