#pragma once

#include <QDateTime>

// An image patch of a tour node, as far as the node input's levelling needs it.
class ZqPanoramaElementPatch
{
public:
    // The patch is applied to the levelled panorama and so is renewed when the
    // levelling changes.
    bool applyAfterLevelling = false;
    QDateTime lastModified;
};
