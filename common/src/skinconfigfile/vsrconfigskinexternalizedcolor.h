#pragma once

#include "vsrconfigskinexternalizedsubcolor.h"
#include "zqconfignode.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// A colour exposed to the tour output ("externalizedcolor"), with its sub-colours.
// Values are read from and written to the XML at once; nothing is cached.
class VsrConfigSkinExternalizedColor : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(bool withAlpha READ withAlpha WRITE setWithAlpha)
public:
    explicit VsrConfigSkinExternalizedColor(QDomNode node);
    ~VsrConfigSkinExternalizedColor() override;

    VsrConfigSkinExternalizedSubColor* addNewSubColor();
    void removeSubColor(VsrConfigSkinExternalizedSubColor* child);
    void removeAllSubColors();

    QString title();
    void setTitle(const QString& value);
    bool withAlpha();
    void setWithAlpha(bool value);

    // Child nodes in document order, owned by this node.
    QList<VsrConfigSkinExternalizedSubColor*> subColors;

private:
    void buildChildren();
    void deleteChildren();
};
