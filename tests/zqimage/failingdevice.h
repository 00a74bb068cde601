#pragma once
// Devices that fail writes, for the tests that writers report such failures.

#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <QtTest>

#include <cerrno>
#include <cstring>

class ZqImage;

// Accepts `limit` bytes, then fails every write with "simulated disk failure".
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(qint64 limit) : limit(limit) { open(QIODevice::ReadWrite); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 n) override
    {
        if (written + n > limit) {
            setErrorString(QStringLiteral("simulated disk failure"));
            return -1;
        }
        written += n;
        return n;
    }

private:
    qint64 limit;
    qint64 written = 0;
};

// Saves the image with a new W(image, args...) to devices that fail after each of
// `limits` bytes, to a closed device and to a full disk: every save must return
// false with the device's error text.
template <typename W, typename... Args>
void verifyFailedWrites(ZqImage* image, const QList<qint64>& limits, Args... args)
{
    for (qint64 limit : limits) {
        FailingDevice device(limit);
        W writer(image, args...);
        QVERIFY(!writer.save(&device, nullptr));
        QVERIFY2(writer.errorString().contains("simulated disk failure"), qPrintable(writer.errorString()));
    }
    W writer(image, args...);
    QBuffer closed;
    QVERIFY(!writer.save(&closed, nullptr));
    QVERIFY(!writer.errorString().isEmpty());
    QFile full(QStringLiteral("/dev/full"));
    if (full.open(QIODevice::WriteOnly)) {
        QVERIFY(!writer.save(&full, nullptr));
        QVERIFY2(writer.errorString().contains(QString::fromLocal8Bit(strerror(ENOSPC))),
                 qPrintable(writer.errorString()));
    }
}
