#include "htmlpanorama/glbtextures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>

#include "zqimage.h"
#include "zqimagereaderwriter.h"
#include "zqprogress.h"

// Images are never decoded by the glTF library: it hands over the encoded
// bytes and the image library does the rest.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>

namespace {
// The folder tree a model may read from, and what it asked for outside it.
struct GltfModelFolder
{
    QString root;
    QStringList refused;

    bool inside(const std::string& path)
    {
        const QFileInfo info(QString::fromStdString(path));
        QString resolved = info.canonicalFilePath();
        if (resolved.isEmpty())
            resolved = QDir::cleanPath(info.absoluteFilePath());
        if (resolved.startsWith(root + "/"))
            return true;
        if (info.exists() && !refused.contains(QString::fromStdString(path)))
            refused << QString::fromStdString(path);
        return false;
    }
};

bool gltfFileExists(const std::string& path, void* user)
{
    return static_cast<GltfModelFolder*>(user)->inside(path) && QFileInfo(QString::fromStdString(path)).isFile();
}

std::string gltfExpandFilePath(const std::string& path, void*)
{
    return path;
}

bool gltfReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user)
{
    if (!static_cast<GltfModelFolder*>(user)->inside(path)) {
        if (err)
            *err += "outside the model's folder: " + path;
        return false;
    }
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        if (err)
            *err += file.errorString().toStdString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    out->assign(bytes.begin(), bytes.end());
    return true;
}

bool gltfRefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*)
{
    if (err)
        *err += "the conversion writes no side files";
    return false;
}

// The model being read, for the image loader: the glTF library hands over
// an image's buffer view range without checking it against the buffer.
struct GltfLoadState
{
    const tinygltf::Model* model = nullptr;
    bool imageOutsideBuffer = false;
};

bool viewInsideBuffer(const tinygltf::Model& model, int index)
{
    if (index < 0 || size_t(index) >= model.bufferViews.size())
        return false;
    const tinygltf::BufferView& view = model.bufferViews[size_t(index)];
    if (view.buffer < 0 || size_t(view.buffer) >= model.buffers.size())
        return false;
    const size_t size = model.buffers[size_t(view.buffer)].data.size();
    return view.byteOffset <= size && view.byteLength <= size - view.byteOffset;
}

bool LoadImageDataAsIs(tinygltf::Image* image, const int, std::string* err, std::string* warn, int, int,
                       const unsigned char* bytes, int size, void* user)
{
    if (err)
        err->clear();
    if (warn)
        warn->clear();
    auto* state = static_cast<GltfLoadState*>(user);
    if (image->bufferView >= 0 && state && state->model && !viewInsideBuffer(*state->model, image->bufferView)) {
        state->imageOutsideBuffer = true;
        if (err)
            *err = "image outside its buffer";
        return false;
    }
    image->image.assign(bytes, bytes + size);
    image->as_is = true;
    image->width = -1;
    image->height = -1;
    image->component = 0;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    return true;
}

bool WriteImageDataAsIs(const std::string*, const std::string*, const tinygltf::Image* image, bool,
                        std::string* uri, void*)
{
    if (image->as_is && !image->image.empty()) {
        const QByteArray bytes(reinterpret_cast<const char*>(image->image.data()), qsizetype(image->image.size()));
        *uri = "data:" + image->mimeType + ";base64," + bytes.toBase64().toStdString();
    } else {
        *uri = image->uri;
    }
    return true;
}

void addExtensionOnce(std::vector<std::string>& list, const std::string& name)
{
    if (std::find(list.begin(), list.end(), name) == list.end())
        list.push_back(name);
}
} // namespace

bool ZqMesh::changeGlbTextures(const QString& source, const QString& destination, int maximumSize,
                               const QString& format, int quality, QSharedPointer<ZqProgress> progress)
{
    refusal.clear();
    const std::string input = source.toUtf8().toStdString();
    tinygltf::TinyGLTF loader;
    GltfModelFolder folder;
    folder.root = QFileInfo(QFileInfo(source).absolutePath()).canonicalFilePath();
    if (folder.root.isEmpty())
        folder.root = QDir::cleanPath(QFileInfo(source).absolutePath());
    loader.SetFsCallbacks(tinygltf::FsCallbacks{&gltfFileExists, &gltfExpandFilePath, &gltfReadWholeFile, &gltfRefuseWrite, &folder});
    tinygltf::Model model;
    GltfLoadState state{&model, false};
    loader.SetImageLoader(&LoadImageDataAsIs, &state);
    loader.SetImageWriter(&WriteImageDataAsIs, nullptr);

    std::string error, warning;
    bool loaded = false;
    try {
        loaded = source.contains(QLatin1String(".gltf"))
                     ? loader.LoadASCIIFromFile(&model, &error, &warning, input, tinygltf::REQUIRE_VERSION)
                     : loader.LoadBinaryFromFile(&model, &error, &warning, input, tinygltf::REQUIRE_VERSION);
    } catch (const std::exception& e) {
        error += e.what();
        loaded = false;
    }
    if (!warning.empty())
        std::cerr << "Warn: " << warning << std::endl;
    // Addresses and absolute paths are refused as such, also when nothing
    // is found there: a model names its files relative to itself.
    auto checkUri = [&folder](const std::string& uri) {
        if (uri.empty() || uri.rfind("data:", 0) == 0)
            return;
        const QString decoded = QUrl::fromPercentEncoding(QByteArray::fromStdString(uri));
        if (QDir::isAbsolutePath(decoded) || QUrl(decoded).scheme().size() > 1)
            folder.refused << decoded;
    };
    for (const tinygltf::Image& image : model.images)
        checkUri(image.uri);
    for (const tinygltf::Buffer& buffer : model.buffers)
        checkUri(buffer.uri);
    if (!folder.refused.isEmpty()) {
        refusal = QCoreApplication::translate("ZqMesh", "The model '%1' refers to '%2', outside its own folder")
                      .arg(source, folder.refused.first());
        std::cerr << "Failed to load GLB: " << refusal.toStdString() << std::endl;
        return false;
    }
    if (!loaded && state.imageOutsideBuffer) {
        refusal = QCoreApplication::translate("ZqMesh", "The model '%1' has an image outside its buffer").arg(source);
        std::cerr << "Failed to load GLB: " << refusal.toStdString() << std::endl;
        return false;
    }
    if (!loaded) {
        std::cerr << "Failed to load GLB: " << error << std::endl;
        return false;
    }
    for (const std::string& extension : model.extensionsUsed)
        std::cout << "Extension: " << extension << std::endl;
    if (std::find(model.extensionsUsed.begin(), model.extensionsUsed.end(), "EXT_meshopt_compression")
        != model.extensionsUsed.end()) {
        std::cerr << "Warning: EXT_meshopt_compression is not supported by this tool. Textures will be replaced "
                     "but not rescaled."
                  << std::endl;
        return false;
    }
    std::cout << "Loaded " << input << " with " << model.images.size() << " images" << std::endl;

    QSharedPointer<ZqProgress> scaling;
    if (progress) {
        progress->setMaximum(int(model.images.size()) + 1);
        progress->setValue(0);
        progress->setLabel(QCoreApplication::translate("ZqMesh", "Replacing textures..."));
        progress->start();
        scaling = progress->getSubProgress();
    }
    for (size_t i = 0; i < model.images.size(); ++i) {
        tinygltf::Image& image = model.images[i];
        if (progress) {
            progress->step();
            if (progress->canceled()) {
                std::cerr << "Operation canceled by user." << std::endl;
                return false;
            }
        }
        QByteArray bytes;
        tinygltf::BufferView* view = nullptr;
        tinygltf::Buffer* buffer = nullptr;
        if (image.bufferView < 0) {
            bytes = QByteArray(reinterpret_cast<const char*>(image.image.data()), qsizetype(image.image.size()));
        } else {
            // A view or range that lies outside its buffer would read memory
            // that is not the model's.
            if (!viewInsideBuffer(model, image.bufferView))
                continue;
            view = &model.bufferViews[size_t(image.bufferView)];
            buffer = &model.buffers[size_t(view->buffer)];
            bytes = QByteArray(reinterpret_cast<const char*>(buffer->data.data() + view->byteOffset),
                               qsizetype(view->byteLength));
        }
        auto decoded = QSharedPointer<ZqImage>::create();
        if (bytes.isEmpty() || !decoded->fromData(&bytes, nullptr) || decoded->width() <= 0)
            continue;
        const int width = decoded->width(), height = decoded->height();
        qDebug().nospace() << "Image " << i << ": " << width << "x" << height << ", format=" << int(decoded->format);
        QSharedPointer<ZqImage> texture;
        int w = width, h = height;
        if (maximumSize <= 0) {
            QImage grey(1, 1, QImage::Format_RGB32);
            grey.fill(qRgb(128, 128, 128));
            texture = QSharedPointer<ZqImage>::create(grey);
            w = h = 1;
        } else if (maximumSize >= width && maximumSize >= height) {
            texture = decoded;
        } else {
            if (maximumSize < width) {
                w = maximumSize;
                h = int(qint64(height) * maximumSize / width);
            } else {
                h = maximumSize;
                w = int(qint64(width) * maximumSize / height);
            }
            texture = QSharedPointer<ZqImage>::create();
            texture->scaleImage(decoded, scaling, unsigned(w), unsigned(h));
        }
        texture->saveProperties.map.insert(QStringLiteral("quality"), quality);
        QByteArray encoded;
        {
            std::unique_ptr<ZqImageReaderWriter> writer(ZqImageReaderWriter::factory(texture.data(), format));
            QBuffer out(&encoded);
            out.open(QIODevice::WriteOnly);
            if (writer) {
                writer->save(&out, nullptr);
            } else {
                QImage picture = texture->toQImage();
                picture.save(&out, format.toLatin1().constData(), quality);
            }
        }
        if (encoded.isEmpty()) {
            std::cerr << "Cannot encode image " << i << " as " << format.toStdString() << std::endl;
            return false;
        }
        if (format == QLatin1String("webp")) {
            addExtensionOnce(model.extensionsUsed, "EXT_texture_webp");
            addExtensionOnce(model.extensionsRequired, "EXT_texture_webp");
        }
        qDebug().nospace() << "  Resized to: " << w << "x" << h << ", format=" << int(texture->format);
        if (!view) {
            image.image.assign(encoded.begin(), encoded.end());
        } else {
            const qint64 oldSize = qint64(view->byteLength);
            const qint64 d = encoded.size() - oldSize;
            // The change rounded to a multiple of 4 keeps what follows aligned.
            const qint64 s = ((d + 3) >= 0 ? (d + 3) / 4 : -((-(d + 3) + 3) / 4)) * 4;
            auto& data = buffer->data;
            const size_t offset = view->byteOffset;
            if (d > 0)
                data.insert(data.begin() + qsizetype(offset), size_t(s), 0);
            else if (d <= -4)
                data.erase(data.begin() + qsizetype(offset), data.begin() + qsizetype(offset) + qsizetype(-s));
            for (tinygltf::BufferView& other : model.bufferViews)
                if (&other != view && other.buffer == view->buffer && other.byteOffset > offset)
                    other.byteOffset = size_t(qint64(other.byteOffset) + s);
            std::copy(encoded.begin(), encoded.end(), data.begin() + qsizetype(offset));
            view->byteLength = size_t(encoded.size());
        }
        image.mimeType = "image/" + format.toStdString();
        image.width = w;
        image.height = h;
    }

    std::ostringstream stream;
    bool written = false;
    try {
        written = loader.WriteGltfSceneToStream(&model, stream, false, true);
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        written = false;
    }
    if (written) {
        const std::string bytes = stream.str();
        QDir().mkpath(QFileInfo(destination).absolutePath());
        QSaveFile file(destination);
        written = file.open(QIODevice::WriteOnly) && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size())
                  && file.commit();
    }
    if (written)
        std::cout << "Saved to " << destination.toStdString() << std::endl;
    else
        std::cerr << "Failed to save GLB to " << destination.toStdString() << std::endl;
    return written;
}
