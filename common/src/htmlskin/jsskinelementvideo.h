#pragma once

#include "htmlskin/jsskinelementresizable.h"

// A video: an HTML5 file or stream registered with the player as media, or the
// embedded player of YouTube or Vimeo, loaded while the element is shown.
class JsSkinElementVideo : public JsSkinElementResizable
{
public:
    JsSkinElementVideo(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element, bool preview);
    ~JsSkinElementVideo() override;

    QStringList getInitCreateCode() override;
    QMap<QString, QString> getCssProperties() override;
    bool getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                                QStringList& body) override;
    QStringList getIsActiveCode() override;
    void getEvents() override;
    void getActivationEvents() override;

    // Hosts of the embedded players; the paths "/embed/" and "/video/" are theirs.
    static const QString youTubeHost;
    static const QString vimeoHost;

private:
    QStringList html5Lines();
    QStringList embeddedLines();
    QStringList vimeoApiLines();
    QStringList youTubeApiLines();
    QStringList seekbarIds() const;

    bool preview = false;
    QString mediaSource;
};
