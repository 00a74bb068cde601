#pragma once

#include "skinconfigfile/skinconfigmaps.h"

#include <QList>
#include <QString>
#include <QStringList>

class JavaScriptSkin;
class SkinVariable;

// One skin text while its placeholders become script: the script expression, the
// translation template with numbered arguments, and the player events after which
// the value may change.
class SkinText
{
public:
    explicit SkinText(const QString& text);

    void setText(QString text);
    void replacePlaceholder(const QString& name, const QString& replacement, bool splice);
    void replacePlaceholder(const QString& name, const QString& replacement, PlayerEvent event);
    void replacePlaceholderWithParam(const QString& name, const QString& replacement);
    void replacePlaceholderWithParam(const QString& name, const QString& replacement, PlayerEvent event);
    void replaceVariablePlaceholder(SkinVariable* variable, const QString& replacement, JavaScriptSkin* generator);
    void cleanEvString();

    QString sourceText;
    QString evaluated;
    QString translationTemplate;
    QStringList templateArguments;
    QList<PlayerEvent> events;
    bool singleQuoted = false;
    bool isExpression = false;

private:
    void addEvent(PlayerEvent event);
};

bool isJavaScriptUrl(const QString& text);
void replacePlaceholder(QString& text, const QString& name, const QString& value);
