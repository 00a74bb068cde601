// Makes the shipped files that are better generated than committed: colour
// profiles built with Little CMS from their published primaries, and PNG icons
// rendered from our SVG drawings.
//
//   vistrelresgen icc <srgb|adobergb|displayp3> <out.icc>
//   vistrelresgen png <in.svg> <out.png|out.ico> <width> <height>   (0 0: the drawing's size)
//   vistrelresgen icons <folder> <out folder>
//     renders every <name>.svg below the folder at its own size to <out folder>/<name>,
//     in the format of the name's suffix (an animated .webp gets its still as stills/<name>.png)

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <lcms2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct RgbSpace
{
    const char* key;
    const char* description;
    cmsCIExyYTRIPLE primaries;
    bool srgbCurve; // else a pure gamma of 563/256
};

// D65 white for all three; the primaries are the published ones of each space.
const RgbSpace spaces[] = {
    {"srgb", "sRGB IEC61966-2.1 (compatible)", {{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}}, true},
    {"adobergb", "Compatible with Adobe RGB (1998)", {{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}}, false},
    {"displayp3", "Display P3 (compatible)", {{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}}, true},
};

bool setText(cmsHPROFILE profile, cmsTagSignature tag, const char* text)
{
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    const bool ok = mlu && cmsMLUsetASCII(mlu, "en", "US", text) && cmsWriteTag(profile, tag, mlu);
    cmsMLUfree(mlu);
    return ok;
}

int makeProfile(const char* key, const char* out)
{
    const RgbSpace* space = nullptr;
    for (const RgbSpace& s : spaces) {
        if (std::strcmp(s.key, key) == 0)
            space = &s;
    }
    if (!space) {
        std::fprintf(stderr, "unknown colour space %s\n", key);
        return 2;
    }
    const cmsCIExyY white = {0.3127, 0.3290, 1.0};
    // IEC 61966-2.1 curve: type 4 parametric (gamma, a, b, c, d).
    const cmsFloat64Number srgb[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    cmsToneCurve* curve = space->srgbCurve ? cmsBuildParametricToneCurve(nullptr, 4, srgb)
                                           : cmsBuildGamma(nullptr, 563.0 / 256.0);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &space->primaries, curves);
    cmsFreeToneCurve(curve);
    if (!profile)
        return 1;
    cmsSetProfileVersion(profile, 4.3);
    bool ok = setText(profile, cmsSigProfileDescriptionTag, space->description)
              && setText(profile, cmsSigCopyrightTag, "No copyright, use freely");
    ok = ok && cmsSaveProfileToFile(profile, out);
    cmsCloseProfile(profile);
    if (!ok)
        std::fprintf(stderr, "cannot write %s\n", out);
    return ok ? 0 : 1;
}

int renderSvg(const char* in, const char* out, int width, int height)
{
    QSvgRenderer renderer{QString::fromLocal8Bit(in)};
    // A size of 0 x 0 means the drawing's own.
    if (width == 0 && height == 0) {
        width = renderer.defaultSize().width();
        height = renderer.defaultSize().height();
    }
    if (!renderer.isValid() || width <= 0 || height <= 0) {
        std::fprintf(stderr, "cannot render %s\n", in);
        return 1;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    // The format follows the suffix: PNG for icons, ICO for the web server's favicon.
    if (!image.save(QString::fromLocal8Bit(out))) {
        std::fprintf(stderr, "cannot write %s\n", out);
        return 1;
    }
    return 0;
}

// One batch for the icon set: a process per icon would start Qt a few hundred times.
int renderIcons(const QString& folder, const QString& out)
{
    int failures = 0;
    int count = 0;
    const QDir base(QFileInfo(folder).absoluteFilePath());
    QDirIterator it(base.absolutePath(), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QString name = base.relativeFilePath(file);
        name.chop(4);
        if (name.endsWith(QLatin1String(".webp")))
            name = QStringLiteral("stills/") + name.left(name.size() - 5) + QStringLiteral(".png");
        QSvgRenderer renderer(file);
        const QSize size = renderer.defaultSize();
        const QString target = out + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (renderSvg(file.toLocal8Bit().constData(), target.toLocal8Bit().constData(), size.width(), size.height()) != 0)
            ++failures;
        ++count;
    }
    if (count == 0)
        std::fprintf(stderr, "no drawings in %s\n", qPrintable(folder));
    return failures == 0 && count > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "icc") == 0)
        return makeProfile(argv[2], argv[3]);
    if (argc == 6 && std::strcmp(argv[1], "png") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return renderSvg(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
    }
    if (argc == 4 && std::strcmp(argv[1], "icons") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return renderIcons(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    std::fprintf(stderr, "usage: vistrelresgen icc <srgb|adobergb|displayp3> <out> | png <svg> <png> <w> <h> | icons <folder> <out>\n");
    return 2;
}
