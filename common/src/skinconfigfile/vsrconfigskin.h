#pragma once

#include "vsrconfigskinelement.h"
#include "vsrconfigskinexternalfile.h"
#include "vsrconfigskinexternalizedcolor.h"
#include "vsrconfigskinlocalfile.h"
#include "vsrconfigskinsound.h"
#include "vsrconfigskinvariable.h"
#include "zqconfignode.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// The skin document's root element "skin": the skin's own values and the lists of
// sounds, variables, files and exposed colours; the element tree hangs below "elements".
// Values are read from and written to the XML at once; nothing is cached.
class VsrConfigSkin : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(int width READ width WRITE setWidth)
    Q_PROPERTY(int height READ height WRITE setHeight)
    Q_PROPERTY(int marginLeft READ marginLeft WRITE setMarginLeft)
    Q_PROPERTY(int marginRight READ marginRight WRITE setMarginRight)
    Q_PROPERTY(int marginTop READ marginTop WRITE setMarginTop)
    Q_PROPERTY(int marginBottom READ marginBottom WRITE setMarginBottom)
    Q_PROPERTY(QString marginUnits READ marginUnits WRITE setMarginUnits)
    Q_PROPERTY(int grid READ grid WRITE setGrid)
    Q_PROPERTY(QString language READ language WRITE setLanguage)
    Q_PROPERTY(QString embeddedStylesheet READ embeddedStylesheet WRITE setEmbeddedStylesheet)
    Q_PROPERTY(QString skinNotes READ skinNotes WRITE setSkinNotes)
    Q_PROPERTY(int version READ version WRITE setVersion)
    Q_PROPERTY(double stackingOffset READ stackingOffset WRITE setStackingOffset)
public:
    explicit VsrConfigSkin(QDomNode node);
    ~VsrConfigSkin() override;

    void deleteCfgChilds() override;
    void createCfgChilds() override;

    VsrConfigSkinSound* addNewSound();
    void removeSound(VsrConfigSkinSound* child);
    void removeAllSounds();
    VsrConfigSkinVariable* addNewVariable();
    void removeVariable(VsrConfigSkinVariable* child);
    void removeAllVariables();
    VsrConfigSkinExternalFile* addNewExternalFile();
    void removeExternalFile(VsrConfigSkinExternalFile* child);
    void removeAllExternalFiles();
    VsrConfigSkinLocalFile* addNewLocalFile();
    void removeLocalFile(VsrConfigSkinLocalFile* child);
    void removeAllLocalFiles();
    VsrConfigSkinExternalizedColor* addNewExternalizedColor();
    void removeExternalizedColor(VsrConfigSkinExternalizedColor* child);
    void removeAllExternalizedColors();

    int width();
    void setWidth(int value);
    int height();
    void setHeight(int value);
    int marginLeft();
    void setMarginLeft(int value);
    int marginRight();
    void setMarginRight(int value);
    int marginTop();
    void setMarginTop(int value);
    int marginBottom();
    void setMarginBottom(int value);
    QString marginUnits();
    void setMarginUnits(const QString& value);
    int grid();
    void setGrid(int value);
    QString language();
    void setLanguage(const QString& value);
    // The style sheet of a new skin and of a document that stores none.
    static QString defaultStylesheet();
    QString embeddedStylesheet();
    void setEmbeddedStylesheet(const QString& value);
    QString skinNotes();
    void setSkinNotes(const QString& value);
    int version();
    void setVersion(int value);
    double stackingOffset();
    void setStackingOffset(double value);

    // Child nodes in document order, owned by this node.
    VsrConfigSkinElement* elements = nullptr;
    QList<VsrConfigSkinSound*> sounds;
    QList<VsrConfigSkinVariable*> variables;
    QList<VsrConfigSkinExternalFile*> externalFiles;
    QList<VsrConfigSkinLocalFile*> localFiles;
    QList<VsrConfigSkinExternalizedColor*> externalizedColors;
};
