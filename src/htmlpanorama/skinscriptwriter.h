#pragma once

#include "htmlskin/javascriptskin.h"

#include <QMultiMap>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class Skin;

class VsrPanoramaProject;
class ZqProgress;

// What the output needs to turn one skin into its script: the generator is
// given these and answers with the script's lines and the files it wrote.
struct SkinScriptRequest
{
    QSharedPointer<Skin> skin;
    QSharedPointer<VsrPanoramaProject> project;
    bool vr = false;
    QString outputFolder;  // absolute folder of the skin script
    QString imageFolder;   // output-relative folder of the skin's images
    QVariantMap configuration;
    QVariantMap tables;
    QVariantMap media;
    int maxInlineSize = 10000;
    bool svgToPng = false;
    QString translations;  // JSON text, may be empty
};

struct SkinScriptResult
{
    QStringList lines;  // the script
    QStringList files;  // images and other files written below the output folder
    QMultiMap<QString, SkinNodeImageRequest> nodeImages;  // node pictures to render, by node id
};

// The one place where the output hands a skin to the skin script generator.
// A VR skin goes to the VR skin generator; without a skin the page still gets a
// valid script with the constructor it calls, drawing nothing.
SkinScriptResult generateSkinScript(const SkinScriptRequest& request, QSharedPointer<ZqProgress> progress);
