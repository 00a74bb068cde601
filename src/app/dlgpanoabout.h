#pragma once

#include <QDialog>

// The About box: version, build, OpenGL driver, translator credit and the
// licence texts of the linked libraries.
class DlgPanoAbout : public QDialog
{
    Q_OBJECT
public:
    explicit DlgPanoAbout(QWidget* parent = nullptr);

    QString getAboutText();
    static QString getLegal();

public slots:
    void aboutQt();
};
