#include "vsrconfigskinelement.h"

#include "vsrconfigskinchildren.h"

namespace {

// The JSON form goes through QVariant, which knows the 3D vectors of the model
// element only by these conversions to and from their stored text.
const bool vectorConvertersRegistered = [] {
    QMetaType::registerConverter<ZqVector3d<double>, QString>(&ZqVector3d<double>::toStringXYZ);
    QMetaType::registerConverter<QString, ZqVector3d<double>>([](const QString& text) {
        ZqVector3d<double> v;
        return v.parseString(text) ? v : ZqVector3d<double>();
    });
    return true;
}();

} // namespace

VsrConfigSkinElement::VsrConfigSkinElement(QDomNode node)
    : ZqConfigNode(node)
{
    createCfgChilds();
}

VsrConfigSkinElement::~VsrConfigSkinElement()
{
    VsrConfigSkinElement::deleteCfgChilds();
}

void VsrConfigSkinElement::deleteCfgChilds()
{
    deleteChildNodes(childElements);
    deleteChildNodes(actions);
    deleteChildNodes(modifiers);
    deleteChildNodes(logicBlocks);
    deleteChildNodes(externalFiles);
    deleteChildNodes(localFiles);
}

void VsrConfigSkinElement::createCfgChilds()
{
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString tag = e.tagName();
        if (tag == QLatin1String("element"))
            childElements.append(adoptChildNode(this, new VsrConfigSkinElement(e)));
        else if (tag == QLatin1String("action"))
            actions.append(adoptChildNode(this, new VsrConfigSkinElementAction(e)));
        else if (tag == QLatin1String("modifier"))
            modifiers.append(adoptChildNode(this, new VsrConfigSkinElementModifier(e)));
        else if (tag == QLatin1String("logicblock"))
            logicBlocks.append(adoptChildNode(this, new VsrConfigSkinElementLogic(e)));
        else if (tag == QLatin1String("externalfile"))
            externalFiles.append(adoptChildNode(this, new VsrConfigSkinExternalFile(e)));
        else if (tag == QLatin1String("localfile"))
            localFiles.append(adoptChildNode(this, new VsrConfigSkinLocalFile(e)));
    }
}

VsrConfigSkinElement* VsrConfigSkinElement::addChildElement()
{
    return appendChildNode(this, childElements, QStringLiteral("element"));
}

VsrConfigSkinElementAction* VsrConfigSkinElement::addChildAction()
{
    return appendChildNode(this, actions, QStringLiteral("action"));
}

VsrConfigSkinElementModifier* VsrConfigSkinElement::addChildModifier()
{
    return appendChildNode(this, modifiers, QStringLiteral("modifier"));
}

VsrConfigSkinElementLogic* VsrConfigSkinElement::addChildLogicBlock()
{
    return appendChildNode(this, logicBlocks, QStringLiteral("logicblock"));
}

VsrConfigSkinExternalFile* VsrConfigSkinElement::addExternalFile()
{
    return appendChildNode(this, externalFiles, QStringLiteral("externalfile"));
}

VsrConfigSkinLocalFile* VsrConfigSkinElement::addLocalFile()
{
    return appendChildNode(this, localFiles, QStringLiteral("localfile"));
}

QString VsrConfigSkinElement::id()
{
    return readValueString("id", QString());
}

void VsrConfigSkinElement::setId(const QString& value)
{
    writeValueString("id", value);
}

float VsrConfigSkinElement::x()
{
    return float(readValueFloat("x", 0));
}

void VsrConfigSkinElement::setX(double value)
{
    writeValueFloat("x", float(value));
}

float VsrConfigSkinElement::y()
{
    return float(readValueFloat("y", 0));
}

void VsrConfigSkinElement::setY(double value)
{
    writeValueFloat("y", float(value));
}

QString VsrConfigSkinElement::xPosCSS()
{
    return readValueString("xposcss", QString());
}

void VsrConfigSkinElement::setXPosCSS(const QString& value)
{
    writeValueString("xposcss", value);
}

QString VsrConfigSkinElement::yPosCSS()
{
    return readValueString("yposcss", QString());
}

void VsrConfigSkinElement::setYPosCSS(const QString& value)
{
    writeValueString("yposcss", value);
}

bool VsrConfigSkinElement::useXPosCSS()
{
    return readValueInteger("usexposcss", 0) != 0;
}

void VsrConfigSkinElement::setUseXPosCSS(bool value)
{
    writeValueInteger("usexposcss", value ? 1 : 0);
}

bool VsrConfigSkinElement::useYPosCSS()
{
    return readValueInteger("useyposcss", 0) != 0;
}

void VsrConfigSkinElement::setUseYPosCSS(bool value)
{
    writeValueInteger("useyposcss", value ? 1 : 0);
}

float VsrConfigSkinElement::width()
{
    return float(readValueFloat("width", 0));
}

void VsrConfigSkinElement::setWidth(double value)
{
    writeValueFloat("width", float(value));
}

float VsrConfigSkinElement::height()
{
    return float(readValueFloat("height", 0));
}

void VsrConfigSkinElement::setHeight(double value)
{
    writeValueFloat("height", float(value));
}

QString VsrConfigSkinElement::widthCSS()
{
    return readValueString("widthcss", QString());
}

void VsrConfigSkinElement::setWidthCSS(const QString& value)
{
    writeValueString("widthcss", value);
}

QString VsrConfigSkinElement::heightCSS()
{
    return readValueString("heightcss", QString());
}

void VsrConfigSkinElement::setHeightCSS(const QString& value)
{
    writeValueString("heightcss", value);
}

bool VsrConfigSkinElement::useWidthCSS()
{
    return readValueInteger("usewidthcss", 0) != 0;
}

void VsrConfigSkinElement::setUseWidthCSS(bool value)
{
    writeValueInteger("usewidthcss", value ? 1 : 0);
}

bool VsrConfigSkinElement::useHeightCSS()
{
    return readValueInteger("useheightcss", 0) != 0;
}

void VsrConfigSkinElement::setUseHeightCSS(bool value)
{
    writeValueInteger("useheightcss", value ? 1 : 0);
}

int VsrConfigSkinElement::anchor()
{
    return readValueInteger("anchor", 0);
}

void VsrConfigSkinElement::setAnchor(int value)
{
    writeValueInteger("anchor", value);
}

bool VsrConfigSkinElement::visible()
{
    return readValueInteger("visible", 1) != 0;
}

void VsrConfigSkinElement::setVisible(bool value)
{
    writeValueInteger("visible", value ? 1 : 0);
}

float VsrConfigSkinElement::alpha()
{
    return float(readValueFloat("alpha", 1));
}

void VsrConfigSkinElement::setAlpha(double value)
{
    writeValueFloat("alpha", float(value));
}

float VsrConfigSkinElement::angle()
{
    return float(readValueFloat("angle", 0));
}

void VsrConfigSkinElement::setAngle(double value)
{
    writeValueFloat("angle", float(value));
}

float VsrConfigSkinElement::scaleX()
{
    return float(readValueFloat("scalex", 1));
}

void VsrConfigSkinElement::setScaleX(double value)
{
    writeValueFloat("scalex", float(value));
}

float VsrConfigSkinElement::scaleY()
{
    return float(readValueFloat("scaley", 1));
}

void VsrConfigSkinElement::setScaleY(double value)
{
    writeValueFloat("scaley", float(value));
}

int VsrConfigSkinElement::center()
{
    return readValueInteger("center", 4);
}

void VsrConfigSkinElement::setCenter(int value)
{
    writeValueInteger("center", value);
}

int VsrConfigSkinElement::zIndex()
{
    return readValueInteger("zindex", -10000);
}

void VsrConfigSkinElement::setZIndex(int value)
{
    writeValueInteger("zindex", value);
}

QVariantMap VsrConfigSkinElement::modelProps()
{
    return readValueMap("modelprops");
}

void VsrConfigSkinElement::setModelProps(const QVariantMap& value)
{
    writeValueMap("modelprops", value);
}

ZqVector3d<double> VsrConfigSkinElement::position3d()
{
    return readValueVector("position3d", ZqVector3d<double>(0, 0, 0));
}

void VsrConfigSkinElement::setPosition3d(const ZqVector3d<double>& value)
{
    writeValueVector("position3d", value);
}

ZqVector3d<double> VsrConfigSkinElement::rotation3d()
{
    return readValueVector("rotation3d", ZqVector3d<double>(0, 0, 0));
}

void VsrConfigSkinElement::setRotation3d(const ZqVector3d<double>& value)
{
    writeValueVector("rotation3d", value);
}

ZqVector3d<double> VsrConfigSkinElement::scale3d()
{
    return readValueVector("scale3d", ZqVector3d<double>(0, 0, 0));
}

void VsrConfigSkinElement::setScale3d(const ZqVector3d<double>& value)
{
    writeValueVector("scale3d", value);
}

QString VsrConfigSkinElement::imageNormal()
{
    return readValueString("image", QString());
}

void VsrConfigSkinElement::setImageNormal(const QString& value)
{
    writeValueString("image", value);
}

QString VsrConfigSkinElement::imageOver()
{
    return readValueString("imageover", QString());
}

void VsrConfigSkinElement::setImageOver(const QString& value)
{
    writeValueString("imageover", value);
}

QString VsrConfigSkinElement::imageActive()
{
    return readValueString("imageactive", QString());
}

void VsrConfigSkinElement::setImageActive(const QString& value)
{
    writeValueString("imageactive", value);
}

QString VsrConfigSkinElement::imageNormalSourceFile()
{
    return readValueString("imagenormalsource", QString());
}

void VsrConfigSkinElement::setImageNormalSourceFile(const QString& value)
{
    writeValueString("imagenormalsource", value);
}

QString VsrConfigSkinElement::imageOverSourceFile()
{
    return readValueString("imageoversource", QString());
}

void VsrConfigSkinElement::setImageOverSourceFile(const QString& value)
{
    writeValueString("imageoversource", value);
}

QString VsrConfigSkinElement::imageActiveSourceFile()
{
    return readValueString("imageactivesource", QString());
}

void VsrConfigSkinElement::setImageActiveSourceFile(const QString& value)
{
    writeValueString("imageactivesource", value);
}

int VsrConfigSkinElement::quality()
{
    return readValueInteger("quality", 90);
}

void VsrConfigSkinElement::setQuality(int value)
{
    writeValueInteger("quality", value);
}

QString VsrConfigSkinElement::altText()
{
    return readValueString("alttext", QString());
}

void VsrConfigSkinElement::setAltText(const QString& value)
{
    writeValueString("alttext", value);
}

bool VsrConfigSkinElement::lazyLoading()
{
    return readValueInteger("lazyloading", 0) != 0;
}

void VsrConfigSkinElement::setLazyLoading(bool value)
{
    writeValueInteger("lazyloading", value ? 1 : 0);
}

bool VsrConfigSkinElement::svgConvertToShapes()
{
    return readValueInteger("svgconverttoshapes", 0) != 0;
}

void VsrConfigSkinElement::setSvgConvertToShapes(bool value)
{
    writeValueInteger("svgconverttoshapes", value ? 1 : 0);
}

int VsrConfigSkinElement::imageBorderRadius()
{
    return readValueInteger("imageborderradius", 0);
}

void VsrConfigSkinElement::setImageBorderRadius(int value)
{
    writeValueInteger("imageborderradius", value);
}

bool VsrConfigSkinElement::splitImageBorderRadius()
{
    return readValueInteger("splitimageborderradius", 0) != 0;
}

void VsrConfigSkinElement::setSplitImageBorderRadius(bool value)
{
    writeValueInteger("splitimageborderradius", value ? 1 : 0);
}

QStringList VsrConfigSkinElement::imageBorderRadiusSplitValues()
{
    return readValueStringList("imageborderradiussplitvalues", QStringList());
}

void VsrConfigSkinElement::setImageBorderRadiusSplitValues(const QStringList& value)
{
    writeValueStringList("imageborderradiussplitvalues", value);
}

QString VsrConfigSkinElement::nodeImageNodeId()
{
    return readValueString("nodeimagenodeid", QString());
}

void VsrConfigSkinElement::setNodeImageNodeId(const QString& value)
{
    writeValueString("nodeimagenodeid", value);
}

bool VsrConfigSkinElement::nodeImageDefaultView()
{
    return readValueInteger("nodeimagedefaultview", 1) != 0;
}

void VsrConfigSkinElement::setNodeImageDefaultView(bool value)
{
    writeValueInteger("nodeimagedefaultview", value ? 1 : 0);
}

float VsrConfigSkinElement::nodeImagePan()
{
    return float(readValueFloat("nodeimagepan", 0));
}

void VsrConfigSkinElement::setNodeImagePan(double value)
{
    writeValueFloat("nodeimagepan", float(value));
}

float VsrConfigSkinElement::nodeImageTilt()
{
    return float(readValueFloat("nodeimagetilt", 0));
}

void VsrConfigSkinElement::setNodeImageTilt(double value)
{
    writeValueFloat("nodeimagetilt", float(value));
}

float VsrConfigSkinElement::nodeImageRoll()
{
    return float(readValueFloat("nodeimageroll", 0));
}

void VsrConfigSkinElement::setNodeImageRoll(double value)
{
    writeValueFloat("nodeimageroll", float(value));
}

float VsrConfigSkinElement::nodeImageFov()
{
    return float(readValueFloat("nodeimagefov", 0));
}

void VsrConfigSkinElement::setNodeImageFov(double value)
{
    writeValueFloat("nodeimagefov", float(value));
}

QString VsrConfigSkinElement::mapId()
{
    return readValueString("mapid", QString());
}

void VsrConfigSkinElement::setMapId(const QString& value)
{
    writeValueString("mapid", value);
}

QString VsrConfigSkinElement::mapProvider()
{
    return readValueString("mapprovider", QString());
}

void VsrConfigSkinElement::setMapProvider(const QString& value)
{
    writeValueString("mapprovider", value);
}

QString VsrConfigSkinElement::mapType()
{
    return readValueString("maptype", QString());
}

void VsrConfigSkinElement::setMapType(const QString& value)
{
    writeValueString("maptype", value);
}

bool VsrConfigSkinElement::isFloorplan()
{
    return readValueInteger("isfloorplan", 0) != 0;
}

void VsrConfigSkinElement::setIsFloorplan(bool value)
{
    writeValueInteger("isfloorplan", value ? 1 : 0);
}

bool VsrConfigSkinElement::disable3D()
{
    return readValueInteger("disable3d", 0) != 0;
}

void VsrConfigSkinElement::setDisable3D(bool value)
{
    writeValueInteger("disable3d", value ? 1 : 0);
}

bool VsrConfigSkinElement::fractionalZoom()
{
    return readValueInteger("fractionalzoom", 0) != 0;
}

void VsrConfigSkinElement::setFractionalZoom(bool value)
{
    writeValueInteger("fractionalzoom", value ? 1 : 0);
}

bool VsrConfigSkinElement::mapControls()
{
    return readValueInteger("mapcontrols", 1) != 0;
}

void VsrConfigSkinElement::setMapControls(bool value)
{
    writeValueInteger("mapcontrols", value ? 1 : 0);
}

bool VsrConfigSkinElement::simpleFloorplan()
{
    return readValueInteger("simplefloorplan", 1) != 0;
}

void VsrConfigSkinElement::setSimpleFloorplan(bool value)
{
    writeValueInteger("simplefloorplan", value ? 1 : 0);
}

bool VsrConfigSkinElement::mapCenterNode()
{
    return readValueInteger("mapcenternode", 0) != 0;
}

void VsrConfigSkinElement::setMapCenterNode(bool value)
{
    writeValueInteger("mapcenternode", value ? 1 : 0);
}

bool VsrConfigSkinElement::mapSwitchFloorplans()
{
    return readValueInteger("mapswitchfloorplans", 1) != 0;
}

void VsrConfigSkinElement::setMapSwitchFloorplans(bool value)
{
    writeValueInteger("mapswitchfloorplans", value ? 1 : 0);
}

int VsrConfigSkinElement::mapInitZoom()
{
    return readValueInteger("mapinitzoom", -1);
}

void VsrConfigSkinElement::setMapInitZoom(int value)
{
    writeValueInteger("mapinitzoom", value);
}

int VsrConfigSkinElement::mapMaxZoom()
{
    return readValueInteger("mapmaxzoom", 1);
}

void VsrConfigSkinElement::setMapMaxZoom(int value)
{
    writeValueInteger("mapmaxzoom", value);
}

bool VsrConfigSkinElement::radarEnabled()
{
    return readValueInteger("radarenabled", 1) != 0;
}

void VsrConfigSkinElement::setRadarEnabled(bool value)
{
    writeValueInteger("radarenabled", value ? 1 : 0);
}

QColor VsrConfigSkinElement::radarColor()
{
    return readValueColor("radarcolor", QColor(QRgb(0xff0000)));
}

void VsrConfigSkinElement::setRadarColor(const QColor& value)
{
    writeValueColor("radarcolor", value);
}

int VsrConfigSkinElement::radarSize()
{
    return readValueInteger("radarSize", 250);
}

void VsrConfigSkinElement::setRadarSize(int value)
{
    writeValueInteger("radarSize", value);
}

bool VsrConfigSkinElement::markerClustering()
{
    return readValueInteger("markerclustering", 0) != 0;
}

void VsrConfigSkinElement::setMarkerClustering(bool value)
{
    writeValueInteger("markerclustering", value ? 1 : 0);
}

QString VsrConfigSkinElement::apiKey()
{
    return readValueString("apikey", QString());
}

void VsrConfigSkinElement::setApiKey(const QString& value)
{
    writeValueString("apikey", value);
}

int VsrConfigSkinElement::floorplanAlignment()
{
    return readValueInteger("floorplanalignment", 0);
}

void VsrConfigSkinElement::setFloorplanAlignment(int value)
{
    writeValueInteger("floorplanalignment", value);
}

QString VsrConfigSkinElement::floorplanOverlay()
{
    return readValueString("floorplanoverlay", QString());
}

void VsrConfigSkinElement::setFloorplanOverlay(const QString& value)
{
    writeValueString("floorplanoverlay", value);
}

double VsrConfigSkinElement::floorplanOverlayAlpha()
{
    return readValueFloat("floorplanoverlayalpha", 1);
}

void VsrConfigSkinElement::setFloorplanOverlayAlpha(double value)
{
    writeValueFloat("floorplanoverlayalpha", value);
}

bool VsrConfigSkinElement::clonerInvert()
{
    return readValueInteger("clonerinvert", 0) != 0;
}

void VsrConfigSkinElement::setClonerInvert(bool value)
{
    writeValueInteger("clonerinvert", value ? 1 : 0);
}

bool VsrConfigSkinElement::clonerCenter()
{
    return readValueInteger("clonercenter", 0) != 0;
}

void VsrConfigSkinElement::setClonerCenter(bool value)
{
    writeValueInteger("clonercenter", value ? 1 : 0);
}

bool VsrConfigSkinElement::clonerInvertOrder()
{
    return readValueInteger("clonerinvertorder", 0) != 0;
}

void VsrConfigSkinElement::setClonerInvertOrder(bool value)
{
    writeValueInteger("clonerinvertorder", value ? 1 : 0);
}

bool VsrConfigSkinElement::clonerAutoSize()
{
    return readValueInteger("clonerautosize", 0) != 0;
}

void VsrConfigSkinElement::setClonerAutoSize(bool value)
{
    writeValueInteger("clonerautosize", value ? 1 : 0);
}

bool VsrConfigSkinElement::clonerTransition()
{
    return readValueInteger("clonertransition", 0) != 0;
}

void VsrConfigSkinElement::setClonerTransition(bool value)
{
    writeValueInteger("clonertransition", value ? 1 : 0);
}

double VsrConfigSkinElement::clonerTransitionTime()
{
    return readValueFloat("clonertransitiontime", 1);
}

void VsrConfigSkinElement::setClonerTransitionTime(double value)
{
    writeValueFloat("clonertransitiontime", value);
}

float VsrConfigSkinElement::clonerRepeat()
{
    return float(readValueFloat("clonerrepeat", 0));
}

void VsrConfigSkinElement::setClonerRepeat(double value)
{
    writeValueFloat("clonerrepeat", float(value));
}

QString VsrConfigSkinElement::clonerFilterTags()
{
    return readValueString("clonerfiltertags", QString());
}

void VsrConfigSkinElement::setClonerFilterTags(const QString& value)
{
    writeValueString("clonerfiltertags", value);
}

QString VsrConfigSkinElement::clonerFilterHsSkinId()
{
    return readValueString("clonerfilterhsskinid", QString());
}

void VsrConfigSkinElement::setClonerFilterHsSkinId(const QString& value)
{
    writeValueString("clonerfilterhsskinid", value);
}

bool VsrConfigSkinElement::clonerScrollToView()
{
    return readValueInteger("clonerscrolltoview", 1) != 0;
}

void VsrConfigSkinElement::setClonerScrollToView(bool value)
{
    writeValueInteger("clonerscrolltoview", value ? 1 : 0);
}

QStringList VsrConfigSkinElement::clonerTableContent()
{
    return readValueStringList("clonertitles", QStringList());
}

void VsrConfigSkinElement::setClonerTableContent(const QStringList& value)
{
    writeValueStringList("clonertitles", value);
}

bool VsrConfigSkinElement::clonerExpose()
{
    return readValueInteger("clonerexpose", 0) != 0;
}

void VsrConfigSkinElement::setClonerExpose(bool value)
{
    writeValueInteger("clonerexpose", value ? 1 : 0);
}

QString VsrConfigSkinElement::clonerExposeDescription()
{
    return readValueString("clonerexposedescription", QString());
}

void VsrConfigSkinElement::setClonerExposeDescription(const QString& value)
{
    writeValueString("clonerexposedescription", value);
}

bool VsrConfigSkinElement::clonerInheritTags()
{
    return readValueInteger("clonerinherittags", 1) != 0;
}

void VsrConfigSkinElement::setClonerInheritTags(bool value)
{
    writeValueInteger("clonerinherittags", value ? 1 : 0);
}

bool VsrConfigSkinElement::clonerSkipEmpty()
{
    return readValueInteger("clonerskipempty", 1) != 0;
}

void VsrConfigSkinElement::setClonerSkipEmpty(bool value)
{
    writeValueInteger("clonerskipempty", value ? 1 : 0);
}

QString VsrConfigSkinElement::normalCloneId()
{
    return readValueString("normalcloneid", QString());
}

void VsrConfigSkinElement::setNormalCloneId(const QString& value)
{
    writeValueString("normalcloneid", value);
}

QString VsrConfigSkinElement::activeCloneId()
{
    return readValueString("activecloneid", QString());
}

void VsrConfigSkinElement::setActiveCloneId(const QString& value)
{
    writeValueString("activecloneid", value);
}

QString VsrConfigSkinElement::mapMarkerCloneId()
{
    return readValueString("mapmarkercloneid", QString());
}

void VsrConfigSkinElement::setMapMarkerCloneId(const QString& value)
{
    writeValueString("mapmarkercloneid", value);
}

bool VsrConfigSkinElement::expose()
{
    return readValueInteger("expose", 0) != 0;
}

void VsrConfigSkinElement::setExpose(bool value)
{
    writeValueInteger("expose", value ? 1 : 0);
}

QString VsrConfigSkinElement::exposeDescription()
{
    return readValueString("exposedescription", QString());
}

void VsrConfigSkinElement::setExposeDescription(const QString& value)
{
    writeValueString("exposedescription", value);
}

QString VsrConfigSkinElement::exposeScaling()
{
    return readValueString("exposescaling", QStringLiteral("0|0"));
}

void VsrConfigSkinElement::setExposeScaling(const QString& value)
{
    writeValueString("exposescaling", value);
}

int VsrConfigSkinElement::exposeImageQuality()
{
    return readValueInteger("exposeimagequality", 90);
}

void VsrConfigSkinElement::setExposeImageQuality(int value)
{
    writeValueInteger("exposeimagequality", value);
}

QString VsrConfigSkinElement::text()
{
    return readValueString("text", QString());
}

void VsrConfigSkinElement::setText(const QString& value)
{
    writeValueString("text", value);
}

int VsrConfigSkinElement::textAlign()
{
    return readValueInteger("textalign", 1);
}

void VsrConfigSkinElement::setTextAlign(int value)
{
    writeValueInteger("textalign", value);
}

int VsrConfigSkinElement::textAlignVert()
{
    return readValueInteger("textalignvert", 0);
}

void VsrConfigSkinElement::setTextAlignVert(int value)
{
    writeValueInteger("textalignvert", value);
}

QColor VsrConfigSkinElement::textColor()
{
    return readValueColor("textcolor", QColor(QRgb(0x000000)));
}

void VsrConfigSkinElement::setTextColor(const QColor& value)
{
    writeValueColor("textcolor", value);
}

bool VsrConfigSkinElement::defaultFont()
{
    return readValueInteger("defaultfont", 1) != 0;
}

void VsrConfigSkinElement::setDefaultFont(bool value)
{
    writeValueInteger("defaultfont", value ? 1 : 0);
}

int VsrConfigSkinElement::fontSize()
{
    return readValueInteger("fontsize", 14);
}

void VsrConfigSkinElement::setFontSize(int value)
{
    writeValueInteger("fontsize", value);
}

bool VsrConfigSkinElement::autoSize()
{
    return readValueInteger("autosize", 0) != 0;
}

void VsrConfigSkinElement::setAutoSize(bool value)
{
    writeValueInteger("autosize", value ? 1 : 0);
}

bool VsrConfigSkinElement::wordWrap()
{
    return readValueInteger("wordwrap", 0) != 0;
}

void VsrConfigSkinElement::setWordWrap(bool value)
{
    writeValueInteger("wordwrap", value ? 1 : 0);
}

bool VsrConfigSkinElement::scrollBar()
{
    return readValueInteger("scrollbar", 0) != 0;
}

void VsrConfigSkinElement::setScrollBar(bool value)
{
    writeValueInteger("scrollbar", value ? 1 : 0);
}

bool VsrConfigSkinElement::elide()
{
    return readValueInteger("elide", 0) != 0;
}

void VsrConfigSkinElement::setElide(bool value)
{
    writeValueInteger("elide", value ? 1 : 0);
}

int VsrConfigSkinElement::borderWidth()
{
    return readValueInteger("borderwidth", 1);
}

void VsrConfigSkinElement::setBorderWidth(int value)
{
    writeValueInteger("borderwidth", value);
}

bool VsrConfigSkinElement::splitBorderWidth()
{
    return readValueInteger("splitborderwidth", 0) != 0;
}

void VsrConfigSkinElement::setSplitBorderWidth(bool value)
{
    writeValueInteger("splitborderwidth", value ? 1 : 0);
}

QStringList VsrConfigSkinElement::borderWidthSplitValues()
{
    return readValueStringList("borderwidthsplitvalues", QStringList());
}

void VsrConfigSkinElement::setBorderWidthSplitValues(const QStringList& value)
{
    writeValueStringList("borderwidthsplitvalues", value);
}

int VsrConfigSkinElement::borderRadius()
{
    return readValueInteger("borderradius", 0);
}

void VsrConfigSkinElement::setBorderRadius(int value)
{
    writeValueInteger("borderradius", value);
}

bool VsrConfigSkinElement::splitBorderRadius()
{
    return readValueInteger("splitborderradius", 0) != 0;
}

void VsrConfigSkinElement::setSplitBorderRadius(bool value)
{
    writeValueInteger("splitborderradius", value ? 1 : 0);
}

QStringList VsrConfigSkinElement::borderRadiusSplitValues()
{
    return readValueStringList("borderradiussplitvalues", QStringList());
}

void VsrConfigSkinElement::setBorderRadiusSplitValues(const QStringList& value)
{
    writeValueStringList("borderradiussplitvalues", value);
}

QColor VsrConfigSkinElement::borderColor()
{
    return readValueColor("bordercolor", QColor(QRgb(0x000000)));
}

void VsrConfigSkinElement::setBorderColor(const QColor& value)
{
    writeValueColor("bordercolor", value);
}

bool VsrConfigSkinElement::splitBorderColor()
{
    return readValueInteger("splitbordercolor", 0) != 0;
}

void VsrConfigSkinElement::setSplitBorderColor(bool value)
{
    writeValueInteger("splitbordercolor", value ? 1 : 0);
}

QStringList VsrConfigSkinElement::borderColorSplitValues()
{
    return readValueStringList("bordercolorsplitvalues", QStringList());
}

void VsrConfigSkinElement::setBorderColorSplitValues(const QStringList& value)
{
    writeValueStringList("bordercolorsplitvalues", value);
}

bool VsrConfigSkinElement::backgroundEnabled()
{
    return readValueInteger("backgroundenabled", 1) != 0;
}

void VsrConfigSkinElement::setBackgroundEnabled(bool value)
{
    writeValueInteger("backgroundenabled", value ? 1 : 0);
}

QColor VsrConfigSkinElement::backgroundColor()
{
    return readValueColor("backgroundcolor", QColor(QRgb(0xffffff)));
}

void VsrConfigSkinElement::setBackgroundColor(const QColor& value)
{
    writeValueColor("backgroundcolor", value);
}

int VsrConfigSkinElement::paddingTB()
{
    return readValueInteger("paddingtb", 0);
}

void VsrConfigSkinElement::setPaddingTB(int value)
{
    writeValueInteger("paddingtb", value);
}

int VsrConfigSkinElement::paddingLR()
{
    return readValueInteger("paddinglr", 1);
}

void VsrConfigSkinElement::setPaddingLR(int value)
{
    writeValueInteger("paddinglr", value);
}

int VsrConfigSkinElement::padding()
{
    return readValueInteger("padding", 0);
}

void VsrConfigSkinElement::setPadding(int value)
{
    writeValueInteger("padding", value);
}

bool VsrConfigSkinElement::splitPadding()
{
    return readValueInteger("splitpadding", 0) != 0;
}

void VsrConfigSkinElement::setSplitPadding(bool value)
{
    writeValueInteger("splitpadding", value ? 1 : 0);
}

QStringList VsrConfigSkinElement::paddingSplitValues()
{
    return readValueStringList("paddingsplitvalues", QStringList());
}

void VsrConfigSkinElement::setPaddingSplitValues(const QStringList& value)
{
    writeValueStringList("paddingsplitvalues", value);
}

int VsrConfigSkinElement::innerWidthLegacy()
{
    return readValueInteger("innerwidth", 0);
}

void VsrConfigSkinElement::setInnerWidthLegacy(int value)
{
    writeValueInteger("innerwidth", value);
}

int VsrConfigSkinElement::innerHeightLegacy()
{
    return readValueInteger("innerheight", 0);
}

void VsrConfigSkinElement::setInnerHeightLegacy(int value)
{
    writeValueInteger("innerheight", value);
}

bool VsrConfigSkinElement::innerSizeAuto()
{
    return readValueInteger("innersizeauto", 1) != 0;
}

void VsrConfigSkinElement::setInnerSizeAuto(bool value)
{
    writeValueInteger("innersizeauto", value ? 1 : 0);
}

float VsrConfigSkinElement::innerWidth()
{
    return float(readValueFloat("innerwidthv7", 0));
}

void VsrConfigSkinElement::setInnerWidth(double value)
{
    writeValueFloat("innerwidthv7", float(value));
}

float VsrConfigSkinElement::innerHeight()
{
    return float(readValueFloat("innerheightv7", 0));
}

void VsrConfigSkinElement::setInnerHeight(double value)
{
    writeValueFloat("innerheightv7", float(value));
}

QString VsrConfigSkinElement::innerWidthCss()
{
    return readValueString("innerwidthcss", QString());
}

void VsrConfigSkinElement::setInnerWidthCss(const QString& value)
{
    writeValueString("innerwidthcss", value);
}

QString VsrConfigSkinElement::innerHeightCss()
{
    return readValueString("innerheightcss", QString());
}

void VsrConfigSkinElement::setInnerHeightCss(const QString& value)
{
    writeValueString("innerheightcss", value);
}

int VsrConfigSkinElement::alignment()
{
    return readValueInteger("alignment", 0);
}

void VsrConfigSkinElement::setAlignment(int value)
{
    writeValueInteger("alignment", value);
}

bool VsrConfigSkinElement::useSafeArea()
{
    return readValueInteger("usesafearea", 0) != 0;
}

void VsrConfigSkinElement::setUseSafeArea(bool value)
{
    writeValueInteger("usesafearea", value ? 1 : 0);
}

QColor VsrConfigSkinElement::scrollbarForeground()
{
    return readValueColor("scrollbarforeground", QColor(QRgb(0xc0c0c0)));
}

void VsrConfigSkinElement::setScrollbarForeground(const QColor& value)
{
    writeValueColor("scrollbarforeground", value);
}

QColor VsrConfigSkinElement::scrollbarBackground()
{
    return readValueColor("scrollbarbackground", QColor(QRgb(0x808080)));
}

void VsrConfigSkinElement::setScrollbarBackground(const QColor& value)
{
    writeValueColor("scrollbarbackground", value);
}

QColor VsrConfigSkinElement::scrollbarsCorner()
{
    return readValueColor("scrollbarscorner", QColor(QRgb(0xffffff)));
}

void VsrConfigSkinElement::setScrollbarsCorner(const QColor& value)
{
    writeValueColor("scrollbarscorner", value);
}

int VsrConfigSkinElement::scrollbarsWidth()
{
    return readValueInteger("scrollbarswidth", 15);
}

void VsrConfigSkinElement::setScrollbarsWidth(int value)
{
    writeValueInteger("scrollbarswidth", value);
}

bool VsrConfigSkinElement::distort()
{
    return readValueInteger("distort", 0) != 0;
}

void VsrConfigSkinElement::setDistort(bool value)
{
    writeValueInteger("distort", value ? 1 : 0);
}

float VsrConfigSkinElement::distortDistance()
{
    return float(readValueFloat("distortdistance", 500));
}

void VsrConfigSkinElement::setDistortDistance(double value)
{
    writeValueFloat("distortdistance", float(value));
}

QString VsrConfigSkinElement::url()
{
    return readValueString("url", QString());
}

void VsrConfigSkinElement::setUrl(const QString& value)
{
    writeValueString("url", value);
}

bool VsrConfigSkinElement::externalEnlarge()
{
    return readValueInteger("externalenlarge", 0) != 0;
}

void VsrConfigSkinElement::setExternalEnlarge(bool value)
{
    writeValueInteger("externalenlarge", value ? 1 : 0);
}

bool VsrConfigSkinElement::externalClip()
{
    return readValueInteger("externalclip", 0) != 0;
}

void VsrConfigSkinElement::setExternalClip(bool value)
{
    writeValueInteger("externalclip", value ? 1 : 0);
}

bool VsrConfigSkinElement::externalScrollbars()
{
    return readValueInteger("externalscrollbars", 0) != 0;
}

void VsrConfigSkinElement::setExternalScrollbars(bool value)
{
    writeValueInteger("externalscrollbars", value ? 1 : 0);
}

int VsrConfigSkinElement::externalAlignment()
{
    return readValueInteger("externalalignment", 0);
}

void VsrConfigSkinElement::setExternalAlignment(int value)
{
    writeValueInteger("externalalignment", value);
}

bool VsrConfigSkinElement::firstFrame()
{
    return readValueInteger("firstframe", 0) != 0;
}

void VsrConfigSkinElement::setFirstFrame(bool value)
{
    writeValueInteger("firstframe", value ? 1 : 0);
}

bool VsrConfigSkinElement::permeable()
{
    return readValueInteger("permeable", 0) != 0;
}

void VsrConfigSkinElement::setPermeable(bool value)
{
    writeValueInteger("permeable", value ? 1 : 0);
}

QString VsrConfigSkinElement::hotspotProxy()
{
    return readValueString("hotspotproxy", QString());
}

void VsrConfigSkinElement::setHotspotProxy(const QString& value)
{
    writeValueString("hotspotproxy", value);
}

bool VsrConfigSkinElement::handCursor()
{
    return readValueInteger("handcursor", 0) != 0;
}

void VsrConfigSkinElement::setHandCursor(bool value)
{
    writeValueInteger("handcursor", value ? 1 : 0);
}

bool VsrConfigSkinElement::unloadOnHide()
{
    return readValueInteger("unloadonhide", 1) != 0;
}

void VsrConfigSkinElement::setUnloadOnHide(bool value)
{
    writeValueInteger("unloadonhide", value ? 1 : 0);
}

bool VsrConfigSkinElement::mask()
{
    return readValueInteger("mask", 0) != 0;
}

void VsrConfigSkinElement::setMask(bool value)
{
    writeValueInteger("mask", value ? 1 : 0);
}

QString VsrConfigSkinElement::nodeId()
{
    return readValueString("nodeid", QString());
}

void VsrConfigSkinElement::setNodeId(const QString& value)
{
    writeValueString("nodeid", value);
}

bool VsrConfigSkinElement::notInHTML5()
{
    return readValueInteger("notinhtml5", 0) != 0;
}

void VsrConfigSkinElement::setNotInHTML5(bool value)
{
    writeValueInteger("notinhtml5", value ? 1 : 0);
}

QString VsrConfigSkinElement::cssClasses()
{
    return readValueString("cssclasses", QString());
}

void VsrConfigSkinElement::setCssClasses(const QString& value)
{
    writeValueString("cssclasses", value);
}

QString VsrConfigSkinElement::cssStyles()
{
    return readValueString("cssstyles", QString());
}

void VsrConfigSkinElement::setCssStyles(const QString& value)
{
    writeValueString("cssstyles", value);
}

QString VsrConfigSkinElement::cssStylesInner()
{
    return readValueString("cssstylesinner", QString());
}

void VsrConfigSkinElement::setCssStylesInner(const QString& value)
{
    writeValueString("cssstylesinner", value);
}

int VsrConfigSkinElement::keyCode()
{
    return readValueInteger("keycode", -1);
}

void VsrConfigSkinElement::setKeyCode(int value)
{
    writeValueInteger("keycode", value);
}

QString VsrConfigSkinElement::keyText()
{
    return readValueString("keytext", QString());
}

void VsrConfigSkinElement::setKeyText(const QString& value)
{
    writeValueString("keytext", value);
}

bool VsrConfigSkinElement::noTranslation()
{
    return readValueInteger("notranslation", 0) != 0;
}

void VsrConfigSkinElement::setNoTranslation(bool value)
{
    writeValueInteger("notranslation", value ? 1 : 0);
}

int VsrConfigSkinElement::tabIndex()
{
    return readValueInteger("tabindex", -1);
}

void VsrConfigSkinElement::setTabIndex(int value)
{
    writeValueInteger("tabindex", value);
}

QString VsrConfigSkinElement::ariaLabel()
{
    return readValueString("arialabel", QString());
}

void VsrConfigSkinElement::setAriaLabel(const QString& value)
{
    writeValueString("arialabel", value);
}

QString VsrConfigSkinElement::ariaDescription()
{
    return readValueString("ariadescription", QString());
}

void VsrConfigSkinElement::setAriaDescription(const QString& value)
{
    writeValueString("ariadescription", value);
}

QString VsrConfigSkinElement::ariaDetails()
{
    return readValueString("ariadetails", QString());
}

void VsrConfigSkinElement::setAriaDetails(const QString& value)
{
    writeValueString("ariadetails", value);
}

QString VsrConfigSkinElement::ariaRole()
{
    return readValueString("ariarole", QString());
}

void VsrConfigSkinElement::setAriaRole(const QString& value)
{
    writeValueString("ariarole", value);
}

bool VsrConfigSkinElement::ariaHidden()
{
    return readValueInteger("ariahidden", 0) != 0;
}

void VsrConfigSkinElement::setAriaHidden(bool value)
{
    writeValueInteger("ariahidden", value ? 1 : 0);
}

QString VsrConfigSkinElement::notes()
{
    return readValueString("notes", QString());
}

void VsrConfigSkinElement::setNotes(const QString& value)
{
    writeValueString("notes", value);
}

int VsrConfigSkinElement::timeout()
{
    return readValueInteger("timeout", 5000);
}

void VsrConfigSkinElement::setTimeout(int value)
{
    writeValueInteger("timeout", value);
}

QDateTime VsrConfigSkinElement::timestamp()
{
    return readValueDateTime("timestamp", QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
}

void VsrConfigSkinElement::setTimestamp(const QDateTime& value)
{
    writeValueDateTime("timestamp", value);
}

QString VsrConfigSkinElement::fileOrUrl()
{
    return readValueString("fileorurl", QString());
}

void VsrConfigSkinElement::setFileOrUrl(const QString& value)
{
    writeValueString("fileorurl", value);
}

QString VsrConfigSkinElement::videoId()
{
    return readValueString("videoid", QString());
}

void VsrConfigSkinElement::setVideoId(const QString& value)
{
    writeValueString("videoid", value);
}

QString VsrConfigSkinElement::posterFile()
{
    return readValueString("posterfile", QString());
}

void VsrConfigSkinElement::setPosterFile(const QString& value)
{
    writeValueString("posterfile", value);
}

bool VsrConfigSkinElement::autoplay()
{
    return readValueInteger("autoplay", 1) != 0;
}

void VsrConfigSkinElement::setAutoplay(bool value)
{
    writeValueInteger("autoplay", value ? 1 : 0);
}

bool VsrConfigSkinElement::videoControls()
{
    return readValueInteger("videoControls", 0) != 0;
}

void VsrConfigSkinElement::setVideoControls(bool value)
{
    writeValueInteger("videoControls", value ? 1 : 0);
}

bool VsrConfigSkinElement::loop()
{
    return readValueInteger("loop", 0) != 0;
}

void VsrConfigSkinElement::setLoop(bool value)
{
    writeValueInteger("loop", value ? 1 : 0);
}

bool VsrConfigSkinElement::muted()
{
    return readValueInteger("muted", 0) != 0;
}

void VsrConfigSkinElement::setMuted(bool value)
{
    writeValueInteger("muted", value ? 1 : 0);
}

QColor VsrConfigSkinElement::downloadProgressColor()
{
    return readValueColor("downloadprogresscolor", QColor(QRgb(0x000000)));
}

void VsrConfigSkinElement::setDownloadProgressColor(const QColor& value)
{
    writeValueColor("downloadprogresscolor", value);
}

QColor VsrConfigSkinElement::playbackProgressColor()
{
    return readValueColor("playbackprogresscolor", QColor(QRgb(0x0f0f0f)));
}

void VsrConfigSkinElement::setPlaybackProgressColor(const QColor& value)
{
    writeValueColor("playbackprogresscolor", value);
}

bool VsrConfigSkinElement::playheadEnabled()
{
    return readValueInteger("playheadenabled", 1) != 0;
}

void VsrConfigSkinElement::setPlayheadEnabled(bool value)
{
    writeValueInteger("playheadenabled", value ? 1 : 0);
}

QColor VsrConfigSkinElement::playheadColor()
{
    return readValueColor("playheadcolor", QColor(QRgb(0x000000)));
}

void VsrConfigSkinElement::setPlayheadColor(const QColor& value)
{
    writeValueColor("playheadcolor", value);
}

int VsrConfigSkinElement::playheadSize()
{
    return readValueInteger("playheadsize", 0);
}

void VsrConfigSkinElement::setPlayheadSize(int value)
{
    writeValueInteger("playheadsize", value);
}

QString VsrConfigSkinElement::mediaElement()
{
    return readValueString("mediaelement", QString());
}

void VsrConfigSkinElement::setMediaElement(const QString& value)
{
    writeValueString("mediaelement", value);
}

QString VsrConfigSkinElement::pdfFile()
{
    return readValueString("pdffile", QString());
}

void VsrConfigSkinElement::setPdfFile(const QString& value)
{
    writeValueString("pdffile", value);
}

bool VsrConfigSkinElement::pdfToolbar()
{
    return readValueInteger("pdftoolbar", 1) != 0;
}

void VsrConfigSkinElement::setPdfToolbar(bool value)
{
    writeValueInteger("pdftoolbar", value ? 1 : 0);
}

bool VsrConfigSkinElement::pdfSidebar()
{
    return readValueInteger("pdfsidebar", 1) != 0;
}

void VsrConfigSkinElement::setPdfSidebar(bool value)
{
    writeValueInteger("pdfsidebar", value ? 1 : 0);
}

bool VsrConfigSkinElement::pdfTextSearch()
{
    return readValueInteger("pdftextsearch", 1) != 0;
}

void VsrConfigSkinElement::setPdfTextSearch(bool value)
{
    writeValueInteger("pdftextsearch", value ? 1 : 0);
}

bool VsrConfigSkinElement::pdfAllowFullscreen()
{
    return readValueInteger("pdfallowfullscreen", 1) != 0;
}

void VsrConfigSkinElement::setPdfAllowFullscreen(bool value)
{
    writeValueInteger("pdfallowfullscreen", value ? 1 : 0);
}

bool VsrConfigSkinElement::pdfAllowPrinting()
{
    return readValueInteger("pdfallowprinting", 1) != 0;
}

void VsrConfigSkinElement::setPdfAllowPrinting(bool value)
{
    writeValueInteger("pdfallowprinting", value ? 1 : 0);
}

bool VsrConfigSkinElement::pdfAllowDownload()
{
    return readValueInteger("pdfallowdownload", 0) != 0;
}

void VsrConfigSkinElement::setPdfAllowDownload(bool value)
{
    writeValueInteger("pdfallowdownload", value ? 1 : 0);
}

bool VsrConfigSkinElement::pdfTools()
{
    return readValueInteger("pdftools", 1) != 0;
}

void VsrConfigSkinElement::setPdfTools(bool value)
{
    writeValueInteger("pdftools", value ? 1 : 0);
}

bool VsrConfigSkinElement::pdfEnableLinks()
{
    return readValueInteger("pdfenablelinks", 1) != 0;
}

void VsrConfigSkinElement::setPdfEnableLinks(bool value)
{
    writeValueInteger("pdfenablelinks", value ? 1 : 0);
}

int VsrConfigSkinElement::pdfStartPage()
{
    return readValueInteger("pdfstartpage", 1);
}

void VsrConfigSkinElement::setPdfStartPage(int value)
{
    writeValueInteger("pdfstartpage", value);
}

QString VsrConfigSkinElement::lottieFile()
{
    return readValueString("lottiefile", QString());
}

void VsrConfigSkinElement::setLottieFile(const QString& value)
{
    writeValueString("lottiefile", value);
}

QString VsrConfigSkinElement::lottieSourceFile()
{
    return readValueString("lottiesourcefile", QString());
}

void VsrConfigSkinElement::setLottieSourceFile(const QString& value)
{
    writeValueString("lottiesourcefile", value);
}

bool VsrConfigSkinElement::lottieAutoPlay()
{
    return readValueInteger("lottieautoplay", 1) != 0;
}

void VsrConfigSkinElement::setLottieAutoPlay(bool value)
{
    writeValueInteger("lottieautoplay", value ? 1 : 0);
}

int VsrConfigSkinElement::lottieLoop()
{
    return readValueInteger("lottieloop", 1);
}

void VsrConfigSkinElement::setLottieLoop(int value)
{
    writeValueInteger("lottieloop", value);
}

QColor VsrConfigSkinElement::lottieBackground()
{
    return readValueColor("lottiebackground", QColor(0, 0, 0, 0));
}

void VsrConfigSkinElement::setLottieBackground(const QColor& value)
{
    writeValueColor("lottiebackground", value);
}

bool VsrConfigSkinElement::lottieBackwards()
{
    return readValueInteger("lottiebackwards", 0) != 0;
}

void VsrConfigSkinElement::setLottieBackwards(bool value)
{
    writeValueInteger("lottiebackwards", value ? 1 : 0);
}

double VsrConfigSkinElement::lottieSpeed()
{
    return readValueFloat("lottiespeed", 1);
}

void VsrConfigSkinElement::setLottieSpeed(double value)
{
    writeValueFloat("lottiespeed", value);
}

int VsrConfigSkinElement::lottieAlignment()
{
    return readValueInteger("lottiealignment", 0);
}

void VsrConfigSkinElement::setLottieAlignment(int value)
{
    writeValueInteger("lottiealignment", value);
}

QString VsrConfigSkinElement::code()
{
    return readValueString("code", QString());
}

void VsrConfigSkinElement::setCode(const QString& value)
{
    writeValueString("code", value);
}

QString VsrConfigSkinElement::codeFile()
{
    return readValueString("codefile", QString());
}

void VsrConfigSkinElement::setCodeFile(const QString& value)
{
    writeValueString("codefile", value);
}

bool VsrConfigSkinElement::codeFromFile()
{
    return readValueInteger("codefromfile", 0) != 0;
}

void VsrConfigSkinElement::setCodeFromFile(bool value)
{
    writeValueInteger("codefromfile", value ? 1 : 0);
}

QVariantMap VsrConfigSkinElement::codeProps()
{
    return readValueMap("codeprops");
}

void VsrConfigSkinElement::setCodeProps(const QVariantMap& value)
{
    writeValueMap("codeprops", value);
}

QVariantMap VsrConfigSkinElement::codePropsTypes()
{
    return readValueMap("codepropstypes");
}

void VsrConfigSkinElement::setCodePropsTypes(const QVariantMap& value)
{
    writeValueMap("codepropstypes", value);
}

QVariantMap VsrConfigSkinElement::codePropsDefaults()
{
    return readValueMap("codepropsdefaults");
}

void VsrConfigSkinElement::setCodePropsDefaults(const QVariantMap& value)
{
    writeValueMap("codepropsdefaults", value);
}

bool VsrConfigSkinElement::guiHide()
{
    return readValueInteger("guihide", 0) != 0;
}

void VsrConfigSkinElement::setGuiHide(bool value)
{
    writeValueInteger("guihide", value ? 1 : 0);
}

bool VsrConfigSkinElement::guiTreeClose()
{
    return readValueInteger("guitreeclose", 0) != 0;
}

void VsrConfigSkinElement::setGuiTreeClose(bool value)
{
    writeValueInteger("guitreeclose", value ? 1 : 0);
}

bool VsrConfigSkinElement::guiLock()
{
    return readValueInteger("guilock", 0) != 0;
}

void VsrConfigSkinElement::setGuiLock(bool value)
{
    writeValueInteger("guilock", value ? 1 : 0);
}

QColor VsrConfigSkinElement::highlightColor()
{
    return readValueColor("highlightcolor", QColor());
}

void VsrConfigSkinElement::setHighlightColor(const QColor& value)
{
    writeValueColor("highlightcolor", value);
}

QMap<QString, QVariant> VsrConfigSkinElement::modelPropsInit(ElementModelType type)
{
    QMap<QString, QVariant> props;
    for (ElementModelProp prop : elementModelTypeProps.value(type)) {
        const QString keyword = elementModelPropMap.value(prop);
        switch (elementModelPropType.value(prop, ModelPropType(-1))) {
        case ModelPropTypeDouble:
            props.insert(keyword, 1.0);
            break;
        case ModelPropTypeColor:
            props.insert(keyword, QColor(Qt::white));
            break;
        case ModelPropTypeFile:
            props.insert(keyword, QString());
            break;
        default:
            break;
        }
    }
    return props;
}
