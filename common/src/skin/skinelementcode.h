#pragma once

#include "skinelementresizable.h"

#include <QVariantMap>

class SkinExternalFile;
class SkinLocalFile;

// Author-written JavaScript or CSS; a leading "/*!" comment declares
// properties, variables and styles for the tool.
class SkinElementCode : public SkinElementResizable
{
    Q_OBJECT
    Q_PROPERTY(QString code MEMBER code)
public:
    explicit SkinElementCode(QSharedPointer<Skin> skin);
    // The file records are duplicated.
    SkinElementCode(const SkinElementCode& other);
    ~SkinElementCode() override;

    bool ignoreOnOutput() const override;
    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    SkinElementType elementType() const override { return ElementTypeCode; }

    bool isPreProccess() const;
    bool isPreProccessExport() const;

    // Both outputs are set only when the text splits.
    static bool getStartCommentAndJsCode(const QString& text, QString& comment, QString& code);
    static QString removeStartComment(const QString& text);
    static QString cssStylesText(const QString& text);
    static QString extractJsonText(const QString& text, const QString& name);
    static QString propertiesJsonText(const QString& text) { return extractJsonText(text, QStringLiteral("zqproperties")); }
    static QString variablesJsonText(const QString& text) { return extractJsonText(text, QStringLiteral("zqvariables")); }

    SkinElementCodeType codeType = ElementCodeTypeJavascript;
    QString code;
    QString codeFile;
    bool codeFromFile = false;
    QVariantMap codeProps;
    QVariantMap codePropsTypes;
    QVariantMap codePropsDefaults;
    QList<SkinExternalFile*> externalFiles;
    QList<SkinLocalFile*> localFiles;
};
