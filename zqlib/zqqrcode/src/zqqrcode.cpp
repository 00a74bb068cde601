#include "zqqrcode.h"

#include <QDebug>

#include <optional>
#include <qrcodegen/qrcodegen.hpp>
#include <stdexcept>

namespace {
// The library throws when the text does not fit the largest symbol.
std::optional<qrcodegen::QrCode> encode(const QString& text)
{
    try {
        return qrcodegen::QrCode::encodeText(text.toUtf8().constData(), qrcodegen::QrCode::Ecc::MEDIUM);
    } catch (const std::exception& e) {
        qDebug() << "QR code:" << e.what();
        return std::nullopt;
    }
}
} // namespace

QImage ZqQrCode::getTextImage(const QString& text)
{
    const auto code = encode(text);
    if (!code)
        return {};
    const int n = code->getSize();
    QImage image(n + 4, n + 4, QImage::Format_Mono);
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 255, 255));
    for (int y = -2; y < n + 2; ++y) {
        for (int x = -2; x < n + 2; ++x)
            // getModule answers light outside the symbol.
            image.setPixel(x + 2, y + 2, code->getModule(x, y) ? 0 : 1);
    }
    return image;
}

QString ZqQrCode::getTextUnicode(const QString& text)
{
    const auto code = encode(text);
    if (!code)
        return {};
    const int n = code->getSize();
    QString result;
    result.reserve((n + 1) * n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x)
            result += code->getModule(x, y) ? QChar(0x2B1B) : QChar(0x2B1C);
        result += '\n';
    }
    return result;
}
