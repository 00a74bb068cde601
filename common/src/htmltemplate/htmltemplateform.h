#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QWeakPointer>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class ZqProject;

// A page format a template offers for its page file.
struct HtmlTemplateExtention
{
    QString text;
    QString ext;
};

// The option form of a template, built by its form program: one labelled
// input per option in a two-column grid. The caller stores formValues() with
// the output item and gives them back with setFormValues().
class HtmlTemplateForm : public QObject
{
    Q_OBJECT
public:
    explicit HtmlTemplateForm(QSharedPointer<ZqProject> project);
    ~HtmlTemplateForm() override;

    Q_INVOKABLE void addText(const QString& label);
    Q_INVOKABLE void addLine();
    Q_INVOKABLE void addLineEdit(const QString& id, const QString& label, int len = 0, const QString& def = QString());
    Q_INVOKABLE void addTextArea(const QString& id, const QString& label, const QString& def = QString());
    Q_INVOKABLE void addCheckBox(const QString& id, const QString& label, bool def = false);
    Q_INVOKABLE void addSpinBox(const QString& id, const QString& label, int def = 0, int minRange = 0,
                                int maxRange = 100);
    Q_INVOKABLE void addComboBox(const QString& id, const QString& label, const QVariantMap& items,
                                 const QString& def = QString());
    Q_INVOKABLE void addColorButton(const QString& id, const QString& label, const QString& def = QString());
    Q_INVOKABLE void addFileNameInput(const QString& id, const QString& label, const QString& text,
                                      const QString& filter, const QString& def = QString());
    Q_INVOKABLE void addOutputFormat(const QString& text, const QString& ext);

    QVariantMap formValues() const;
    void setFormValues(const QVariantMap& values);

    QWidget* widget() const { return container; }
    QGridLayout* grid() const { return layout; }
    int rows() const { return row; }
    const QList<HtmlTemplateExtention>& outputFormats() const { return formats; }

    // The grid that receives the widgets; the form's own one by default.
    void setLayout(QGridLayout* grid) { layout = grid; }

public slots:
    void linkActivated(const QString& link);
    void openFileNameInput();

private:
    struct FileInputParameter
    {
        QString caption;
        QString filter;
        QLineEdit* edit = nullptr;
    };

    void addLabel(const QString& label, bool top = false);

    QMap<QString, QWidget*> widgets;
    QMap<QPushButton*, FileInputParameter> fileInputs;
    QWeakPointer<ZqProject> project;
    QList<HtmlTemplateExtention> formats;
    int row = 0;
    QWidget* container = nullptr;
    QGridLayout* layout = nullptr;
};
