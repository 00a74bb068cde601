// What a written skin needs beside its script apart from maps: the Lottie and PDF viewer
// libraries, the video services' player scripts, and the external scripts and style sheets
// of the skin and of its code elements, for the output page to load.
#include "htmlpanorama/zqhtmlpanorama.h"

#include <QFileInfo>
#include <QQueue>
#include <QRegularExpression>
#include <QUrl>

#include "skin/skin.h"
#include "skin/skinelement.h"
#include "skin/skinelementcode.h"
#include "skin/skinelementlottie.h"
#include "skin/skinelementpdf.h"
#include "skin/skinexternalfile.h"

namespace {

// The address of an external file as the author typed or pasted it: the link target of a
// pasted tag, without surrounding quotes and spaces.
QString cleanAddress(QString text)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*\\b(?:src|href)\\s*=\\s*[\"']?([^\"'\\s>]+)"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto m = tag.match(text);
    if (m.hasMatch())
        text = m.captured(1);
    text = text.trimmed();
    while (!text.isEmpty() && (text.front() == QLatin1Char('"') || text.front() == QLatin1Char('\'')))
        text.remove(0, 1);
    while (!text.isEmpty() && (text.back() == QLatin1Char('"') || text.back() == QLatin1Char('\'')))
        text.chop(1);
    return text.trimmed();
}

// An http or https origin with nothing after its host but "/".
bool isBareOrigin(const QString& address)
{
    const QUrl url(address);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty() && (url.path().isEmpty() || url.path() == QLatin1String("/")) && !url.hasQuery();
}

} // namespace

void ZqHtmlPanorama::addExternalFiles(const QList<SkinExternalFile*>& files)
{
    for (const SkinExternalFile* file : files) {
        if (!file)
            continue;
        const QString address = cleanAddress(file->url);
        if (address.isEmpty())
            continue;
        if (isBareOrigin(address))
            externalPreconnect << address;
        else if (file->fileType == ExternalFileTypeJs)
            externalJs << address;
        else if (file->fileType == ExternalFileTypeCSS)
            externalCss << address;
    }
}

void ZqHtmlPanorama::addSkinLibraries(const QString& skinFile, QSharedPointer<Skin> model)
{
    if (!model || !model->rootElement)
        return;
    bool pdf = false;
    bool lottie = false;
    QList<SkinExternalFile*> files;
    // Breadth first below the root; what is left out of the output is not looked into.
    QQueue<QSharedPointer<SkinElement>> queue;
    for (const auto& child : std::as_const(model->rootElement->children))
        queue.enqueue(child);
    while (!queue.isEmpty()) {
        const QSharedPointer<SkinElement> e = queue.dequeue();
        if (!e || e->ignoreOnOutput())
            continue;
        pdf = pdf || bool(e.dynamicCast<SkinElementPdf>());
        lottie = lottie || bool(e.dynamicCast<SkinElementLottie>());
        if (const auto code = e.dynamicCast<SkinElementCode>())
            files << code->externalFiles;
        for (const auto& child : std::as_const(e->children))
            queue.enqueue(child);
    }
    files << model->externalFiles;
    addExternalFiles(files);
    bool youTube = false;
    bool vimeo = false;
    model->checkExternalVideoApis(youTube, vimeo, QSharedPointer<SkinElement>());
    if (youTube)
        externalJs << QStringLiteral("https://www.youtube.com/iframe_api");
    if (vimeo)
        externalJs << QStringLiteral("https://player.vimeo.com/api/player.js");
    const QString skinFolder = QFileInfo(skinFile).absolutePath();
    if (lottie) {
        externalJs << QStringLiteral("3rdparty/lottie/lottie.min.js");
        copyFileToOutput(QStringLiteral(":/resources/3rdparty/lottie/lottie.min.js"),
                         skinFolder + QStringLiteral("/3rdparty/lottie/lottie.min.js"), true, QString());
    }
    // The PDF elements open the viewer page below the tour folder themselves.
    if (pdf)
        copy3rdPartyResource(skinFolder, QStringLiteral("pdfjs"));
}
