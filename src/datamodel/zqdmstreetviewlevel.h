#pragma once

#include <QString>

// A floor level offered when publishing to Street View; the tag identifies it.
class ZqDMStreetViewLevel
{
public:
    QString tag;
    QString title;
    double index = 0;
};
