// Screen colour management: tiles are converted from the panorama's profile to
// the screen's on the processor, at upload.
#include <lcms2.h>

#include "glpanowidget/glpanoviewer.h"
#include "glpanowidget/platform/zqscreenprofile.h"

namespace {
cmsUInt32Number lcmsFormat(int bytesPerChannel)
{
    if (bytesPerChannel == 4)
        return TYPE_RGBA_FLT;
    if (bytesPerChannel == 2)
        return TYPE_RGBA_16;
    return TYPE_RGBA_8;
}
} // namespace

void GlPanoViewer::clearColorTransformation()
{
    QWriteLocker locker(&colorTransformLock);
    if (colorTransform)
        cmsDeleteTransform(static_cast<cmsHTRANSFORM>(colorTransform));
    if (sourceProfile)
        cmsCloseProfile(static_cast<cmsHPROFILE>(sourceProfile));
    if (targetProfile)
        cmsCloseProfile(static_cast<cmsHPROFILE>(targetProfile));
    colorTransform = sourceProfile = targetProfile = nullptr;
    targetProfileData.clear();
}

bool GlPanoViewer::setTargetProfile(QSharedPointer<ZqImage> srcImg, QByteArray targetIccProfile)
{
    clearColorTransformation();
    if (!srcImg)
        return false;
    const QByteArray sourceData = srcImg->iccProfile();
    cmsHPROFILE source = nullptr;
    if (!sourceData.isEmpty()) {
        source = cmsOpenProfileFromMem(sourceData.constData(), cmsUInt32Number(sourceData.size()));
    } else {
        // Untagged images count as sRGB; with no screen profile either there is nothing to convert.
        if (targetIccProfile.isEmpty())
            return false;
        source = cmsCreate_sRGBProfile();
    }
    if (!source) {
        qDebug() << "error in input color profile " << srcImg->iccProfileDescription();
        return false;
    }
    cmsHPROFILE target = targetIccProfile.isEmpty()
                             ? cmsCreate_sRGBProfile()
                             : cmsOpenProfileFromMem(targetIccProfile.constData(), cmsUInt32Number(targetIccProfile.size()));
    if (!target) {
        cmsCloseProfile(source);
        qDebug() << "error in output color profile";
        return false;
    }
    const cmsUInt32Number input = lcmsFormat(int(srcImg->format));
    const cmsUInt32Number output = isOpenGLES() ? TYPE_RGBA_8 : input;
    QWriteLocker locker(&colorTransformLock);
    cmsHTRANSFORM transform =
        cmsCreateTransform(source, input, target, output, INTENT_PERCEPTUAL, cmsFLAGS_COPY_ALPHA);
    if (!transform) {
        qDebug() << "Error: failed to create Transform from cmsCreateTransform";
        cmsCloseProfile(source);
        cmsCloseProfile(target);
        return false;
    }
    colorTransform = transform;
    sourceProfile = source;
    targetProfile = target;
    cmsUInt32Number bytes = 0;
    if (cmsSaveProfileToMem(target, nullptr, &bytes) && bytes > 0) {
        targetProfileData.resize(int(bytes));
        cmsSaveProfileToMem(target, targetProfileData.data(), &bytes);
    }
    return true;
}

void GlPanoViewer::updateScreenIccProfile()
{
    const QByteArray profile = zqScreenIccProfile(this);
    if (profile == screenIccProfile)
        return;
    screenIccProfile = profile;
    qDebug() << "Screen ICC Profile:" << ZqImage::iccProfileDescription(profile);
    if (const QSharedPointer<VsrPanorama> pano = panorama.toStrongRef())
        setTargetProfile(pano->metadataImage(), screenIccProfile);
    releaseAllTextures();
}
