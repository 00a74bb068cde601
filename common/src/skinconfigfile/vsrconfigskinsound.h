#pragma once

#include "zqconfignode.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// A sound of the skin ("sound").
// Values are read from and written to the XML at once; nothing is cached.
class VsrConfigSkinSound : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId)
    Q_PROPERTY(QString filename READ filename WRITE setFilename)
    Q_PROPERTY(int loop READ loop WRITE setLoop)
    Q_PROPERTY(int frame READ frame WRITE setFrame)
    Q_PROPERTY(double level READ level WRITE setLevel)
public:
    explicit VsrConfigSkinSound(QDomNode node);
    ~VsrConfigSkinSound() override;

    QString id();
    void setId(const QString& value);
    QString filename();
    void setFilename(const QString& value);
    int loop();
    void setLoop(int value);
    int frame();
    void setFrame(int value);
    double level();
    void setLevel(double value);
};
