#pragma once

#include "thumbnailproperty.h"
#include "vsrinputmaps.h"

// The panorama image set of a tour node, as far as the node input needs it:
// panorama type, map (cube layout) type and horizontal field of view.
class VsrPanorama
{
public:
    PanoType panoType() const { return panoType_; }
    void setPanoType(const PanoType& type) { panoType_ = type; }
    ThumbnailType mapType() const { return mapType_; }
    void setMapType(const ThumbnailType& type) { mapType_ = type; }

    double hfov = 360;

private:
    PanoType panoType_ = PanoTypeUnknown;
    ThumbnailType mapType_ = ThumbUnknown;
};
