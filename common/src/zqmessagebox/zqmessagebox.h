#pragma once

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;

// A message or OK/Cancel question that the user can silence for good with
// "Do not warn again". A silenced question counts as answered OK.
class ZqMessageBox : public QDialog
{
    Q_OBJECT
public:
    ZqMessageBox(QWidget* parent, bool question);

    void setText(const QString& text);
    void setDoNotWarnText(const QString& text);
    void setIgnoreId(const QString& id);

    // An empty ignore id is derived from the text; an empty check-box text keeps the default.
    static void showMessage(const QString& text, const QString& ignoreId = QString(),
                            const QString& doNotWarnText = QString());
    static bool showQuestion(const QString& text, const QString& ignoreId = QString(),
                             const QString& doNotWarnText = QString());
    // The settings key that silences the message of that id.
    static QString ignoreKey(const QString& id);
    static QString derivedIgnoreId(const QString& text);

    QString ignoreId;
    QLabel* textLabel = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QLabel* iconLabel = nullptr;
    QCheckBox* doNotWarnCheckBox = nullptr;

public slots:
    void accept() override;

private:
    static bool run(const QString& text, const QString& ignoreId, const QString& doNotWarnText, bool question);
};
