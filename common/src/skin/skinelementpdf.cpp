#include "skinelementpdf.h"

#include "skinkeywords.h"
#include "skinconfigfile/vsrconfigskinelement.h"

SkinElementPdf::SkinElementPdf(QSharedPointer<Skin> skin)
    : SkinElementRectangle(skin)
{
}

void SkinElementPdf::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElementRectangle::save(node, archive, counter);
    if (!own)
        return;
    SkinKeywords::setElementType(node, ElementTypePdf);
    node->writeValueString("pdffile", pdfFile);
    node->writeValueInteger("pdftoolbar", pdfToolbar);
    node->writeValueInteger("pdfsidebar", pdfSidebar);
    node->writeValueInteger("pdftextsearch", pdfTextSearch);
    node->writeValueInteger("pdfallowfullscreen", pdfAllowFullscreen);
    node->writeValueInteger("pdfallowprinting", pdfAllowPrinting);
    node->writeValueInteger("pdfallowdownload", pdfAllowDownload);
    node->writeValueInteger("pdftools", pdfTools);
    node->writeValueInteger("pdfenablelinks", pdfEnableLinks);
    node->writeValueInteger("pdfstartpage", pdfStartPage);
    node->writeValueInteger("unloadonhide", unloadOnHide);
    node->writeValueInteger("expose", expose);
    node->writeValueString("exposedescription", exposeDescription);
}

void SkinElementPdf::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    SkinElementRectangle::load(node, archive);
    pdfFile = node->readValueString("pdffile", QString());
    pdfToolbar = node->readValueInteger("pdftoolbar", 1) != 0;
    pdfSidebar = node->readValueInteger("pdfsidebar", 1) != 0;
    pdfTextSearch = node->readValueInteger("pdftextsearch", 1) != 0;
    pdfAllowFullscreen = node->readValueInteger("pdfallowfullscreen", 1) != 0;
    pdfAllowPrinting = node->readValueInteger("pdfallowprinting", 1) != 0;
    pdfAllowDownload = node->readValueInteger("pdfallowdownload", 0) != 0;
    pdfTools = node->readValueInteger("pdftools", 1) != 0;
    pdfEnableLinks = node->readValueInteger("pdfenablelinks", 1) != 0;
    pdfStartPage = node->readValueInteger("pdfstartpage", 1);
    unloadOnHide = node->readValueInteger("unloadonhide", 1) != 0;
    expose = node->readValueInteger("expose", 0) != 0;
    exposeDescription = node->readValueString("exposedescription", QString());
}
