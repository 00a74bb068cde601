#include "config/output/vsrconfigpanoramaoutput.h"

#include "config/output/vsrconfigpanoramaoutputanimation.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "config/output/vsrconfigpanoramaoutputthumb.h"

VsrConfigPanoramaOutput::VsrConfigPanoramaOutput(QDomNode node) : ZqConfigNode(node)
{
    // Elements of retired output kinds ("flash", "qtvr") stay in the document unread.
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString tag = e.tagName();
        if (tag == QLatin1String("thumb"))
            outputs.append(new VsrConfigPanoramaOutputThumb(e));
        else if (tag == QLatin1String("htmlcss"))
            outputs.append(new VsrConfigPanoramaOutputHtmlCss(e));
        else if (tag == QLatin1String("animation"))
            outputs.append(new VsrConfigPanoramaOutputAnimation(e));
    }
}

VsrConfigPanoramaOutput::~VsrConfigPanoramaOutput()
{
    qDeleteAll(outputs);
}

VsrConfigPanoramaOutputItem* VsrConfigPanoramaOutput::createItemFromJson(const QJsonObject& json)
{
    const QString type = json.value(QStringLiteral("type")).toString();
    VsrConfigPanoramaOutputItem* item = nullptr;
    if (type == QLatin1String("html5"))
        item = new VsrConfigPanoramaOutputHtmlCss(QDomNode());
    else if (type == QLatin1String("transform"))
        item = new VsrConfigPanoramaOutputThumb(QDomNode());
    else if (type == QLatin1String("animation"))
        item = new VsrConfigPanoramaOutputAnimation(QDomNode());
    if (item)
        item->fromJson(json);
    return item;
}
