#include "jsskinelementpdf.h"

#include "htmlskin/jsskinhelpers.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementpdf.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "zqstringtools.h"

#include <QFileInfo>

JsSkinElementPdf::JsSkinElementPdf(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element, bool preview)
    : JsSkinElementRectangle(scope, std::move(element)), preview(preview)
{
}

JsSkinElementPdf::~JsSkinElementPdf() = default;

QMap<QString, QString> JsSkinElementPdf::getCssProperties()
{
    QMap<QString, QString> css = JsSkinElementAbstractRectangle::getCssProperties();
    if (preview) {
        css.insert(QStringLiteral("background-color"), QStringLiteral("white"));
        css.insert(QStringLiteral("background-image"), QStringLiteral("url(\"media/skin_pdf_bg.png\")"));
        css.insert(QStringLiteral("background-repeat"), QStringLiteral("repeat"));
    }
    return css;
}

QStringList JsSkinElementPdf::getInitCreateCode()
{
    QStringList lines = JsSkinElement::getInitCreateCode();
    const auto* pdf = dynamic_cast<SkinElementPdf*>(element.data());
    if (!pdf)
        return lines;
    const QString me = elementObject();
    if (preview) {
        lines << QStringLiteral("%1.zqInitPdf = function() {};").arg(me) << QStringLiteral("%1.zqSetCurrentPage = function() {};").arg(me);
        return lines;
    }
    const QString name = QFileInfo(pdf->pdfFile).fileName();
    documentPath = QStringLiteral("media/") + name;
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    const QString query = QStringLiteral("&toolbar=%1&sidebar=%2&textsearch=%3&fullscreen=%4&printing=%5&download=%6")
                              .arg(flag(pdf->pdfToolbar), flag(pdf->pdfSidebar), flag(pdf->pdfTextSearch),
                                   flag(pdf->pdfAllowFullscreen), flag(pdf->pdfAllowPrinting), flag(pdf->pdfAllowDownload))
                          + QStringLiteral("&tools=%1&enablelinks=%2#page=%3")
                                .arg(flag(pdf->pdfTools), flag(pdf->pdfEnableLinks))
                                .arg(pdf->pdfStartPage);
    // A frame hidden by a hide keeps its source for the next show (zqPdfNotLoaded);
    // an empty source unloads for good. Document addresses are encoded for the query.
    QStringList code{
        QStringLiteral("els=%1__pdf=document.createElement('iframe');"),
        QStringLiteral("els.className='zqskin zqskin_%2';").replace(QLatin1String("%2"), elementTypeMap.value(ElementTypePdf)),
        QStringLiteral("els.setAttribute('style','position: absolute;');"), QStringLiteral("els.setAttribute('frameborder','0');"),
        QStringLiteral("els.setAttribute('width','100%');"), QStringLiteral("els.setAttribute('height','100%');"),
        QStringLiteral("el.appendChild(els);"), QStringLiteral("el.zqSubElement=els;"),
        QStringLiteral("%1.zqInitPdf = function(file) {"), QStringLiteral("\tif (file) {"),
        QStringLiteral("\t\tif (%1.zqPdfSource == file && !%1.zqPdfNotLoaded) return;"), QStringLiteral("\t\t%1.zqPdfSource = file;"),
        QStringLiteral("\t\t%1.zqPdfNotLoaded = false;"), QStringLiteral("\t\tvar url = file;"),
        QStringLiteral("\t\tif (!(file.indexOf(':') != -1 || file.charAt(0) == '/' || file.substring(0, 2) == './')) {"),
        QStringLiteral("\t\t\tvar path = window.location.pathname;"),
        QStringLiteral("\t\t\turl = path.substring(0, path.lastIndexOf('/')) + '/' + file;"), QStringLiteral("\t\t}"),
        QStringLiteral("\t\t%1__pdf.setAttribute('src', basePath + './3rdparty/pdfjs/web/viewer.html?file=' + encodeURIComponent(url) + '%Q');"),
        QStringLiteral("\t\t%1__pdf.style.display = 'block';"), QStringLiteral("\t} else {"),
        QStringLiteral("\t\t%1__pdf.setAttribute('src', '');"), QStringLiteral("\t\t%1__pdf.style.display = 'none';"),
        QStringLiteral("\t\tif (file === undefined && %1.zqPdfSource) {"), QStringLiteral("\t\t\t%1.zqPdfNotLoaded = true;"),
        QStringLiteral("\t\t} else {"), QStringLiteral("\t\t\t%1.zqPdfSource = '';"), QStringLiteral("\t\t\t%1.zqPdfNotLoaded = false;"),
        QStringLiteral("\t\t}"), QStringLiteral("\t}"), QStringLiteral("};"),
        QStringLiteral("%1.zqSetCurrentPage = function(page) {"),
        QStringLiteral("\tvar valid = !isNaN(page) && page > 0;"),
        QStringLiteral("\tif (valid && %1__pdf) %1__pdf.setAttribute('data-larkwood-goto-page', String(page));"),
        QStringLiteral("\tvar viewer = (%1__pdf && %1__pdf.contentWindow) ? %1__pdf.contentWindow.LarkwoodPDFViewer : null;"),
        QStringLiteral("\tif (!valid) return false;"), QStringLiteral("\tif (!viewer) return true;"),
        QStringLiteral("\treturn viewer.gotoPage(page);"), QStringLiteral("};")};
    for (QString& line : code)
        line.replace(QLatin1String("%1"), me).replace(QLatin1String("%Q"), query);
    // The file name goes in last, so nothing in it is taken for a placeholder.
    const QString initial = QLatin1Char('\'') + (name.isEmpty() ? QString() : encodeJson(documentPath)) + QLatin1Char('\'');
    if (pdf->visible && pdf->alpha > 0.0f)
        code << me + QStringLiteral(".zqInitPdf(") + initial + QStringLiteral(");");
    else
        // A hidden element loads its document when it is first shown.
        code << me + QStringLiteral(".zqInitPdf('');") << me + QStringLiteral(".zqPdfSource = ") + initial + QLatin1Char(';')
             << withObject({QStringLiteral("%1.zqPdfNotLoaded = %1.zqPdfSource != '';")}, me);
    lines << code;
    return lines;
}

bool JsSkinElementPdf::getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                              QStringList& preamble, QStringList& body)
{
    Q_UNUSED(preamble);
    const QString value = action->evaluatedValue.isEmpty() ? QStringLiteral("''") : action->evaluatedValue;
    if (strToInt(action->evaluatedValue2) == 1)
        body << QStringLiteral("%1.zqSetCurrentPage(Number(%2));").arg(target, value);
    else
        body << QStringLiteral("%1.zqInitPdf(player._(%2));").arg(target, value);
    return true;
}
