#include "zqimagexmp.h"

ZqImageXmp::ZqImageXmp() = default;
ZqImageXmp::~ZqImageXmp() = default;

bool ZqImageXmp::decode(const QByteArray&, ZqImage*)
{
    return false;
}

QByteArray ZqImageXmp::encode(const QByteArray& base, ZqImage*)
{
    return base;
}
