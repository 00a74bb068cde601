#pragma once

#include "skinelementrectangle.h"

// A PDF viewer.
class SkinElementPdf : public SkinElementRectangle
{
    Q_OBJECT
public:
    explicit SkinElementPdf(QSharedPointer<Skin> skin);
    SkinElementPdf(const SkinElementPdf& other) = default;

    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    SkinElementType elementType() const override { return ElementTypePdf; }

    QString pdfFile;
    bool pdfToolbar = true;
    bool pdfSidebar = true;
    bool pdfTextSearch = true;
    bool pdfAllowFullscreen = true;
    bool pdfAllowPrinting = true;
    bool pdfAllowDownload = true;
    bool pdfTools = true;
    bool pdfEnableLinks = true;
    int pdfStartPage = 1;
    bool unloadOnHide = true;
    bool expose = false;
    QString exposeDescription;
};
