#include "vistreltest.h"

#include "skinconfigfile/skinconfigmaps.h"
#include "skinconfigfile/vsrconfigskin.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <memory>

namespace {

const QString defaultStylesheet = QStringLiteral(
    ".zqskin {\n  font-family: Verdana, Arial, Helvetica, sans-serif;\n  font-size: 14px;\n"
    "  line-height: normal;\n box-sizing: content-box;\n}\n"
    ".zqmarkdown p,.zqmarkdown h1,.zqmarkdown  h2,.zqmarkdown h3,.zqmarkdown h4 {\n  margin-top: 0px\n}\n"
    ".zqmarkdown {\n  white-space:normal\n}");

std::unique_ptr<ZqConfigNode> makeNode(const QString& cls, const QDomNode& node)
{
#define NODE(T)                                     \
    if (cls == QLatin1String(#T))                   \
        return std::make_unique<T>(node);
    NODE(VsrConfigSkin)
    NODE(VsrConfigSkinElement)
    NODE(VsrConfigSkinElementAction)
    NODE(VsrConfigSkinElementModifier)
    NODE(VsrConfigSkinElementLogic)
    NODE(VsrConfigSkinElementLogicExpression)
    NODE(VsrConfigSkinElementLogicCondition)
    NODE(VsrConfigSkinSound)
    NODE(VsrConfigSkinVariable)
    NODE(VsrConfigSkinExternalFile)
    NODE(VsrConfigSkinLocalFile)
    NODE(VsrConfigSkinExternalizedColor)
    NODE(VsrConfigSkinExternalizedSubColor)
#undef NODE
    return nullptr;
}

const QStringList nodeClasses = {
    "VsrConfigSkin", "VsrConfigSkinElement", "VsrConfigSkinElementAction", "VsrConfigSkinElementModifier",
    "VsrConfigSkinElementLogic", "VsrConfigSkinElementLogicExpression", "VsrConfigSkinElementLogicCondition",
    "VsrConfigSkinSound", "VsrConfigSkinVariable", "VsrConfigSkinExternalFile", "VsrConfigSkinLocalFile",
    "VsrConfigSkinExternalizedColor", "VsrConfigSkinExternalizedSubColor"};

// A value of the property's type that is no default of any property and
// survives the stored text forms exactly.
QVariant sampleValue(const QMetaProperty& property, const QVariant& current)
{
    switch (property.metaType().id()) {
    case QMetaType::QString:
        return QStringLiteral("a <b> & \"c\"");
    case QMetaType::Int:
        return 777;
    case QMetaType::Bool:
        return !current.toBool();
    case QMetaType::Double:
        return 2.5;
    case QMetaType::Float:
        return -2.5f;
    case QMetaType::QColor:
        return QColor(18, 52, 86, 128);
    case QMetaType::QStringList:
        return QStringList({"a", "", "c"});
    case QMetaType::QVariantMap:
        return QVariantMap({{"k1", "v1"}, {"k2", "v2"}});
    case QMetaType::QDateTime:
        return QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9), Qt::UTC);
    default:
        if (property.metaType() == QMetaType::fromType<ZqVector3d<double>>())
            return QVariant::fromValue(ZqVector3d<double>(1, -2.5, 1e+06));
        return QVariant();
    }
}

struct Parsed
{
    QDomDocument doc;
    std::unique_ptr<ZqConfigNode> node;
};

Parsed parse(const QString& cls, const QString& xml)
{
    Parsed p;
    p.doc.setContent(xml);
    p.node = makeNode(cls, p.doc.documentElement());
    return p;
}

// A node of the class over a new element, every value set to its sample.
Parsed sampleNode(const QString& cls)
{
    Parsed p;
    p.doc.appendChild(p.doc.createElement("node"));
    p.node = makeNode(cls, p.doc.documentElement());
    const QMetaObject* meta = p.node->metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        property.write(p.node.get(), sampleValue(property, property.read(p.node.get())));
    }
    return p;
}

QMetaProperty ownProperty(const QObject* object, const char* name)
{
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(name);
    return index >= meta->propertyOffset() ? meta->property(index) : QMetaProperty();
}

// Every child element of `element` as XML text, sorted.
QStringList childTexts(const QDomElement& element)
{
    QStringList out;
    for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        QString text;
        QTextStream stream(&text);
        e.save(stream, 0);
        out << text;
    }
    out.sort();
    return out;
}

} // namespace

class TestSkinConfigNodes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initConfigMaps(); }

    void propertiesKeysAndDefaults_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("defaultValue");
    QTest::newRow("Skin/width") << QStringLiteral("VsrConfigSkin") << QByteArray("width") << QStringLiteral("width") << QVariant(int(640));
    QTest::newRow("Skin/height") << QStringLiteral("VsrConfigSkin") << QByteArray("height") << QStringLiteral("height") << QVariant(int(480));
    QTest::newRow("Skin/marginLeft") << QStringLiteral("VsrConfigSkin") << QByteArray("marginLeft") << QStringLiteral("marginleft") << QVariant(int(0));
    QTest::newRow("Skin/marginRight") << QStringLiteral("VsrConfigSkin") << QByteArray("marginRight") << QStringLiteral("marginright") << QVariant(int(0));
    QTest::newRow("Skin/marginTop") << QStringLiteral("VsrConfigSkin") << QByteArray("marginTop") << QStringLiteral("margintop") << QVariant(int(0));
    QTest::newRow("Skin/marginBottom") << QStringLiteral("VsrConfigSkin") << QByteArray("marginBottom") << QStringLiteral("marginbottom") << QVariant(int(0));
    QTest::newRow("Skin/marginUnits") << QStringLiteral("VsrConfigSkin") << QByteArray("marginUnits") << QStringLiteral("marginunits") << QVariant(QStringLiteral("px|px|px|px"));
    QTest::newRow("Skin/grid") << QStringLiteral("VsrConfigSkin") << QByteArray("grid") << QStringLiteral("grid") << QVariant(int(1));
    QTest::newRow("Skin/language") << QStringLiteral("VsrConfigSkin") << QByteArray("language") << QStringLiteral("language") << QVariant(QString());
    QTest::newRow("Skin/embeddedStylesheet") << QStringLiteral("VsrConfigSkin") << QByteArray("embeddedStylesheet") << QStringLiteral("embeddedstylesheet") << QVariant(defaultStylesheet);
    QTest::newRow("Skin/skinNotes") << QStringLiteral("VsrConfigSkin") << QByteArray("skinNotes") << QStringLiteral("skinnotes") << QVariant(QString());
    QTest::newRow("Skin/version") << QStringLiteral("VsrConfigSkin") << QByteArray("version") << QStringLiteral("version") << QVariant(int(0));
    QTest::newRow("Skin/stackingOffset") << QStringLiteral("VsrConfigSkin") << QByteArray("stackingOffset") << QStringLiteral("stackingoffset") << QVariant(double(1));
    QTest::newRow("Sound/id") << QStringLiteral("VsrConfigSkinSound") << QByteArray("id") << QStringLiteral("id") << QVariant(QString());
    QTest::newRow("Sound/filename") << QStringLiteral("VsrConfigSkinSound") << QByteArray("filename") << QStringLiteral("filename") << QVariant(QString());
    QTest::newRow("Sound/loop") << QStringLiteral("VsrConfigSkinSound") << QByteArray("loop") << QStringLiteral("loop") << QVariant(int(1));
    QTest::newRow("Sound/frame") << QStringLiteral("VsrConfigSkinSound") << QByteArray("frame") << QStringLiteral("frame") << QVariant(int(3000));
    QTest::newRow("Sound/level") << QStringLiteral("VsrConfigSkinSound") << QByteArray("level") << QStringLiteral("level") << QVariant(double(1));
    QTest::newRow("Variable/name") << QStringLiteral("VsrConfigSkinVariable") << QByteArray("name") << QStringLiteral("name") << QVariant(QString());
    QTest::newRow("Variable/initValue") << QStringLiteral("VsrConfigSkinVariable") << QByteArray("initValue") << QStringLiteral("initvalue") << QVariant(QString());
    QTest::newRow("Variable/description") << QStringLiteral("VsrConfigSkinVariable") << QByteArray("description") << QStringLiteral("description") << QVariant(QString());
    QTest::newRow("Variable/expose") << QStringLiteral("VsrConfigSkinVariable") << QByteArray("expose") << QStringLiteral("expose") << QVariant(false);
    QTest::newRow("ElementAction/actionValue") << QStringLiteral("VsrConfigSkinElementAction") << QByteArray("actionValue") << QStringLiteral("actionvalue") << QVariant(QString());
    QTest::newRow("ElementAction/actionValue2") << QStringLiteral("VsrConfigSkinElementAction") << QByteArray("actionValue2") << QStringLiteral("actionvalue2") << QVariant(QString());
    QTest::newRow("ElementAction/actionTarget") << QStringLiteral("VsrConfigSkinElementAction") << QByteArray("actionTarget") << QStringLiteral("actiontarget") << QVariant(QString());
    QTest::newRow("ElementAction/actionVariableName") << QStringLiteral("VsrConfigSkinElementAction") << QByteArray("actionVariableName") << QStringLiteral("actionvariablename") << QVariant(QString());
    QTest::newRow("ElementAction/actionTransitionTime") << QStringLiteral("VsrConfigSkinElementAction") << QByteArray("actionTransitionTime") << QStringLiteral("actiontransitiontime") << QVariant(int(-1));
    QTest::newRow("ElementAction/actionTransitionDelay") << QStringLiteral("VsrConfigSkinElementAction") << QByteArray("actionTransitionDelay") << QStringLiteral("actiontransitiondelay") << QVariant(int(0));
    QTest::newRow("ElementModifier/offset") << QStringLiteral("VsrConfigSkinElementModifier") << QByteArray("offset") << QStringLiteral("offset") << QVariant(float(0));
    QTest::newRow("ElementModifier/factor") << QStringLiteral("VsrConfigSkinElementModifier") << QByteArray("factor") << QStringLiteral("factor") << QVariant(float(1));
    QTest::newRow("ElementLogic/transitionEnabled") << QStringLiteral("VsrConfigSkinElementLogic") << QByteArray("transitionEnabled") << QStringLiteral("transitionenabled") << QVariant(false);
    QTest::newRow("ElementLogic/transitionTime") << QStringLiteral("VsrConfigSkinElementLogic") << QByteArray("transitionTime") << QStringLiteral("transitiontime") << QVariant(int(1000));
    QTest::newRow("ElementLogic/transitionDelay") << QStringLiteral("VsrConfigSkinElementLogic") << QByteArray("transitionDelay") << QStringLiteral("transitiondelay") << QVariant(int(0));
    QTest::newRow("ElementLogic/additiveMode") << QStringLiteral("VsrConfigSkinElementLogic") << QByteArray("additiveMode") << QStringLiteral("additivemode") << QVariant(false);
    QTest::newRow("ElementLogicExpression/newValue") << QStringLiteral("VsrConfigSkinElementLogicExpression") << QByteArray("newValue") << QStringLiteral("newvalue") << QVariant(QString());
    QTest::newRow("ElementLogicCondition/compareValue") << QStringLiteral("VsrConfigSkinElementLogicCondition") << QByteArray("compareValue") << QStringLiteral("comparevalue") << QVariant(QString());
    QTest::newRow("ElementLogicCondition/variableName") << QStringLiteral("VsrConfigSkinElementLogicCondition") << QByteArray("variableName") << QStringLiteral("variablename") << QVariant(QString());
    QTest::newRow("ElementLogicCondition/placeholderName") << QStringLiteral("VsrConfigSkinElementLogicCondition") << QByteArray("placeholderName") << QStringLiteral("placeholdername") << QVariant(QString());
    QTest::newRow("ExternalFile/url") << QStringLiteral("VsrConfigSkinExternalFile") << QByteArray("url") << QStringLiteral("url") << QVariant(QString());
    QTest::newRow("LocalFile/fileName") << QStringLiteral("VsrConfigSkinLocalFile") << QByteArray("fileName") << QStringLiteral("filename") << QVariant(QString());
    QTest::newRow("LocalFile/binFileName") << QStringLiteral("VsrConfigSkinLocalFile") << QByteArray("binFileName") << QStringLiteral("binfilename") << QVariant(QString());
    QTest::newRow("ExternalizedColor/title") << QStringLiteral("VsrConfigSkinExternalizedColor") << QByteArray("title") << QStringLiteral("title") << QVariant(QString());
    QTest::newRow("ExternalizedColor/withAlpha") << QStringLiteral("VsrConfigSkinExternalizedColor") << QByteArray("withAlpha") << QStringLiteral("withalpha") << QVariant(false);
    QTest::newRow("ExternalizedSubColor/color") << QStringLiteral("VsrConfigSkinExternalizedSubColor") << QByteArray("color") << QStringLiteral("color") << QVariant(QColor(QStringLiteral("#ffffff")));
    QTest::newRow("ExternalizedSubColor/skinElements") << QStringLiteral("VsrConfigSkinExternalizedSubColor") << QByteArray("skinElements") << QStringLiteral("skinelements") << QVariant(QStringList());
    QTest::newRow("Element/id") << QStringLiteral("VsrConfigSkinElement") << QByteArray("id") << QStringLiteral("id") << QVariant(QString());
    QTest::newRow("Element/x") << QStringLiteral("VsrConfigSkinElement") << QByteArray("x") << QStringLiteral("x") << QVariant(float(0));
    QTest::newRow("Element/y") << QStringLiteral("VsrConfigSkinElement") << QByteArray("y") << QStringLiteral("y") << QVariant(float(0));
    QTest::newRow("Element/xPosCSS") << QStringLiteral("VsrConfigSkinElement") << QByteArray("xPosCSS") << QStringLiteral("xposcss") << QVariant(QString());
    QTest::newRow("Element/yPosCSS") << QStringLiteral("VsrConfigSkinElement") << QByteArray("yPosCSS") << QStringLiteral("yposcss") << QVariant(QString());
    QTest::newRow("Element/useXPosCSS") << QStringLiteral("VsrConfigSkinElement") << QByteArray("useXPosCSS") << QStringLiteral("usexposcss") << QVariant(false);
    QTest::newRow("Element/useYPosCSS") << QStringLiteral("VsrConfigSkinElement") << QByteArray("useYPosCSS") << QStringLiteral("useyposcss") << QVariant(false);
    QTest::newRow("Element/width") << QStringLiteral("VsrConfigSkinElement") << QByteArray("width") << QStringLiteral("width") << QVariant(float(0));
    QTest::newRow("Element/height") << QStringLiteral("VsrConfigSkinElement") << QByteArray("height") << QStringLiteral("height") << QVariant(float(0));
    QTest::newRow("Element/widthCSS") << QStringLiteral("VsrConfigSkinElement") << QByteArray("widthCSS") << QStringLiteral("widthcss") << QVariant(QString());
    QTest::newRow("Element/heightCSS") << QStringLiteral("VsrConfigSkinElement") << QByteArray("heightCSS") << QStringLiteral("heightcss") << QVariant(QString());
    QTest::newRow("Element/useWidthCSS") << QStringLiteral("VsrConfigSkinElement") << QByteArray("useWidthCSS") << QStringLiteral("usewidthcss") << QVariant(false);
    QTest::newRow("Element/useHeightCSS") << QStringLiteral("VsrConfigSkinElement") << QByteArray("useHeightCSS") << QStringLiteral("useheightcss") << QVariant(false);
    QTest::newRow("Element/anchor") << QStringLiteral("VsrConfigSkinElement") << QByteArray("anchor") << QStringLiteral("anchor") << QVariant(int(0));
    QTest::newRow("Element/visible") << QStringLiteral("VsrConfigSkinElement") << QByteArray("visible") << QStringLiteral("visible") << QVariant(true);
    QTest::newRow("Element/alpha") << QStringLiteral("VsrConfigSkinElement") << QByteArray("alpha") << QStringLiteral("alpha") << QVariant(float(1));
    QTest::newRow("Element/angle") << QStringLiteral("VsrConfigSkinElement") << QByteArray("angle") << QStringLiteral("angle") << QVariant(float(0));
    QTest::newRow("Element/scaleX") << QStringLiteral("VsrConfigSkinElement") << QByteArray("scaleX") << QStringLiteral("scalex") << QVariant(float(1));
    QTest::newRow("Element/scaleY") << QStringLiteral("VsrConfigSkinElement") << QByteArray("scaleY") << QStringLiteral("scaley") << QVariant(float(1));
    QTest::newRow("Element/center") << QStringLiteral("VsrConfigSkinElement") << QByteArray("center") << QStringLiteral("center") << QVariant(int(4));
    QTest::newRow("Element/zIndex") << QStringLiteral("VsrConfigSkinElement") << QByteArray("zIndex") << QStringLiteral("zindex") << QVariant(int(-10000));
    QTest::newRow("Element/modelProps") << QStringLiteral("VsrConfigSkinElement") << QByteArray("modelProps") << QStringLiteral("modelprops") << QVariant(QVariantMap());
    QTest::newRow("Element/position3d") << QStringLiteral("VsrConfigSkinElement") << QByteArray("position3d") << QStringLiteral("position3d") << QVariant::fromValue(ZqVector3d<double>(0, 0, 0));
    QTest::newRow("Element/rotation3d") << QStringLiteral("VsrConfigSkinElement") << QByteArray("rotation3d") << QStringLiteral("rotation3d") << QVariant::fromValue(ZqVector3d<double>(0, 0, 0));
    QTest::newRow("Element/scale3d") << QStringLiteral("VsrConfigSkinElement") << QByteArray("scale3d") << QStringLiteral("scale3d") << QVariant::fromValue(ZqVector3d<double>(0, 0, 0));
    QTest::newRow("Element/imageNormal") << QStringLiteral("VsrConfigSkinElement") << QByteArray("imageNormal") << QStringLiteral("image") << QVariant(QString());
    QTest::newRow("Element/imageOver") << QStringLiteral("VsrConfigSkinElement") << QByteArray("imageOver") << QStringLiteral("imageover") << QVariant(QString());
    QTest::newRow("Element/imageActive") << QStringLiteral("VsrConfigSkinElement") << QByteArray("imageActive") << QStringLiteral("imageactive") << QVariant(QString());
    QTest::newRow("Element/imageNormalSourceFile") << QStringLiteral("VsrConfigSkinElement") << QByteArray("imageNormalSourceFile") << QStringLiteral("imagenormalsource") << QVariant(QString());
    QTest::newRow("Element/imageOverSourceFile") << QStringLiteral("VsrConfigSkinElement") << QByteArray("imageOverSourceFile") << QStringLiteral("imageoversource") << QVariant(QString());
    QTest::newRow("Element/imageActiveSourceFile") << QStringLiteral("VsrConfigSkinElement") << QByteArray("imageActiveSourceFile") << QStringLiteral("imageactivesource") << QVariant(QString());
    QTest::newRow("Element/quality") << QStringLiteral("VsrConfigSkinElement") << QByteArray("quality") << QStringLiteral("quality") << QVariant(int(90));
    QTest::newRow("Element/altText") << QStringLiteral("VsrConfigSkinElement") << QByteArray("altText") << QStringLiteral("alttext") << QVariant(QString());
    QTest::newRow("Element/lazyLoading") << QStringLiteral("VsrConfigSkinElement") << QByteArray("lazyLoading") << QStringLiteral("lazyloading") << QVariant(false);
    QTest::newRow("Element/svgConvertToShapes") << QStringLiteral("VsrConfigSkinElement") << QByteArray("svgConvertToShapes") << QStringLiteral("svgconverttoshapes") << QVariant(false);
    QTest::newRow("Element/imageBorderRadius") << QStringLiteral("VsrConfigSkinElement") << QByteArray("imageBorderRadius") << QStringLiteral("imageborderradius") << QVariant(int(0));
    QTest::newRow("Element/splitImageBorderRadius") << QStringLiteral("VsrConfigSkinElement") << QByteArray("splitImageBorderRadius") << QStringLiteral("splitimageborderradius") << QVariant(false);
    QTest::newRow("Element/imageBorderRadiusSplitValues") << QStringLiteral("VsrConfigSkinElement") << QByteArray("imageBorderRadiusSplitValues") << QStringLiteral("imageborderradiussplitvalues") << QVariant(QStringList());
    QTest::newRow("Element/nodeImageNodeId") << QStringLiteral("VsrConfigSkinElement") << QByteArray("nodeImageNodeId") << QStringLiteral("nodeimagenodeid") << QVariant(QString());
    QTest::newRow("Element/nodeImageDefaultView") << QStringLiteral("VsrConfigSkinElement") << QByteArray("nodeImageDefaultView") << QStringLiteral("nodeimagedefaultview") << QVariant(true);
    QTest::newRow("Element/nodeImagePan") << QStringLiteral("VsrConfigSkinElement") << QByteArray("nodeImagePan") << QStringLiteral("nodeimagepan") << QVariant(float(0));
    QTest::newRow("Element/nodeImageTilt") << QStringLiteral("VsrConfigSkinElement") << QByteArray("nodeImageTilt") << QStringLiteral("nodeimagetilt") << QVariant(float(0));
    QTest::newRow("Element/nodeImageRoll") << QStringLiteral("VsrConfigSkinElement") << QByteArray("nodeImageRoll") << QStringLiteral("nodeimageroll") << QVariant(float(0));
    QTest::newRow("Element/nodeImageFov") << QStringLiteral("VsrConfigSkinElement") << QByteArray("nodeImageFov") << QStringLiteral("nodeimagefov") << QVariant(float(0));
    QTest::newRow("Element/mapId") << QStringLiteral("VsrConfigSkinElement") << QByteArray("mapId") << QStringLiteral("mapid") << QVariant(QString());
    QTest::newRow("Element/mapProvider") << QStringLiteral("VsrConfigSkinElement") << QByteArray("mapProvider") << QStringLiteral("mapprovider") << QVariant(QString());
    QTest::newRow("Element/mapType") << QStringLiteral("VsrConfigSkinElement") << QByteArray("mapType") << QStringLiteral("maptype") << QVariant(QString());
    QTest::newRow("Element/isFloorplan") << QStringLiteral("VsrConfigSkinElement") << QByteArray("isFloorplan") << QStringLiteral("isfloorplan") << QVariant(false);
    QTest::newRow("Element/disable3D") << QStringLiteral("VsrConfigSkinElement") << QByteArray("disable3D") << QStringLiteral("disable3d") << QVariant(false);
    QTest::newRow("Element/fractionalZoom") << QStringLiteral("VsrConfigSkinElement") << QByteArray("fractionalZoom") << QStringLiteral("fractionalzoom") << QVariant(false);
    QTest::newRow("Element/mapControls") << QStringLiteral("VsrConfigSkinElement") << QByteArray("mapControls") << QStringLiteral("mapcontrols") << QVariant(true);
    QTest::newRow("Element/simpleFloorplan") << QStringLiteral("VsrConfigSkinElement") << QByteArray("simpleFloorplan") << QStringLiteral("simplefloorplan") << QVariant(true);
    QTest::newRow("Element/mapCenterNode") << QStringLiteral("VsrConfigSkinElement") << QByteArray("mapCenterNode") << QStringLiteral("mapcenternode") << QVariant(false);
    QTest::newRow("Element/mapSwitchFloorplans") << QStringLiteral("VsrConfigSkinElement") << QByteArray("mapSwitchFloorplans") << QStringLiteral("mapswitchfloorplans") << QVariant(true);
    QTest::newRow("Element/mapInitZoom") << QStringLiteral("VsrConfigSkinElement") << QByteArray("mapInitZoom") << QStringLiteral("mapinitzoom") << QVariant(int(-1));
    QTest::newRow("Element/mapMaxZoom") << QStringLiteral("VsrConfigSkinElement") << QByteArray("mapMaxZoom") << QStringLiteral("mapmaxzoom") << QVariant(int(1));
    QTest::newRow("Element/radarEnabled") << QStringLiteral("VsrConfigSkinElement") << QByteArray("radarEnabled") << QStringLiteral("radarenabled") << QVariant(true);
    QTest::newRow("Element/radarColor") << QStringLiteral("VsrConfigSkinElement") << QByteArray("radarColor") << QStringLiteral("radarcolor") << QVariant(QColor(QStringLiteral("#ff0000")));
    QTest::newRow("Element/radarSize") << QStringLiteral("VsrConfigSkinElement") << QByteArray("radarSize") << QStringLiteral("radarSize") << QVariant(int(250));
    QTest::newRow("Element/markerClustering") << QStringLiteral("VsrConfigSkinElement") << QByteArray("markerClustering") << QStringLiteral("markerclustering") << QVariant(false);
    QTest::newRow("Element/apiKey") << QStringLiteral("VsrConfigSkinElement") << QByteArray("apiKey") << QStringLiteral("apikey") << QVariant(QString());
    QTest::newRow("Element/floorplanAlignment") << QStringLiteral("VsrConfigSkinElement") << QByteArray("floorplanAlignment") << QStringLiteral("floorplanalignment") << QVariant(int(0));
    QTest::newRow("Element/floorplanOverlay") << QStringLiteral("VsrConfigSkinElement") << QByteArray("floorplanOverlay") << QStringLiteral("floorplanoverlay") << QVariant(QString());
    QTest::newRow("Element/floorplanOverlayAlpha") << QStringLiteral("VsrConfigSkinElement") << QByteArray("floorplanOverlayAlpha") << QStringLiteral("floorplanoverlayalpha") << QVariant(double(1));
    QTest::newRow("Element/clonerInvert") << QStringLiteral("VsrConfigSkinElement") << QByteArray("clonerInvert") << QStringLiteral("clonerinvert") << QVariant(false);
    QTest::newRow("Element/clonerCenter") << QStringLiteral("VsrConfigSkinElement") << QByteArray("clonerCenter") << QStringLiteral("clonercenter") << QVariant(false);
    QTest::newRow("Element/clonerInvertOrder") << QStringLiteral("VsrConfigSkinElement") << QByteArray("clonerInvertOrder") << QStringLiteral("clonerinvertorder") << QVariant(false);
    QTest::newRow("Element/clonerAutoSize") << QStringLiteral("VsrConfigSkinElement") << QByteArray("clonerAutoSize") << QStringLiteral("clonerautosize") << QVariant(false);
    QTest::newRow("Element/clonerTransition") << QStringLiteral("VsrConfigSkinElement") << QByteArray("clonerTransition") << QStringLiteral("clonertransition") << QVariant(false);
    QTest::newRow("Element/clonerTransitionTime") << QStringLiteral("VsrConfigSkinElement") << QByteArray("clonerTransitionTime") << QStringLiteral("clonertransitiontime") << QVariant(double(1));
    QTest::newRow("Element/clonerRepeat") << QStringLiteral("VsrConfigSkinElement") << QByteArray("clonerRepeat") << QStringLiteral("clonerrepeat") << QVariant(float(0));
    QTest::newRow("Element/clonerFilterTags") << QStringLiteral("VsrConfigSkinElement") << QByteArray("clonerFilterTags") << QStringLiteral("clonerfiltertags") << QVariant(QString());
    QTest::newRow("Element/clonerFilterHsSkinId") << QStringLiteral("VsrConfigSkinElement") << QByteArray("clonerFilterHsSkinId") << QStringLiteral("clonerfilterhsskinid") << QVariant(QString());
    QTest::newRow("Element/clonerScrollToView") << QStringLiteral("VsrConfigSkinElement") << QByteArray("clonerScrollToView") << QStringLiteral("clonerscrolltoview") << QVariant(true);
    QTest::newRow("Element/clonerTableContent") << QStringLiteral("VsrConfigSkinElement") << QByteArray("clonerTableContent") << QStringLiteral("clonertitles") << QVariant(QStringList());
    QTest::newRow("Element/clonerExpose") << QStringLiteral("VsrConfigSkinElement") << QByteArray("clonerExpose") << QStringLiteral("clonerexpose") << QVariant(false);
    QTest::newRow("Element/clonerExposeDescription") << QStringLiteral("VsrConfigSkinElement") << QByteArray("clonerExposeDescription") << QStringLiteral("clonerexposedescription") << QVariant(QString());
    QTest::newRow("Element/clonerInheritTags") << QStringLiteral("VsrConfigSkinElement") << QByteArray("clonerInheritTags") << QStringLiteral("clonerinherittags") << QVariant(true);
    QTest::newRow("Element/clonerSkipEmpty") << QStringLiteral("VsrConfigSkinElement") << QByteArray("clonerSkipEmpty") << QStringLiteral("clonerskipempty") << QVariant(true);
    QTest::newRow("Element/normalCloneId") << QStringLiteral("VsrConfigSkinElement") << QByteArray("normalCloneId") << QStringLiteral("normalcloneid") << QVariant(QString());
    QTest::newRow("Element/activeCloneId") << QStringLiteral("VsrConfigSkinElement") << QByteArray("activeCloneId") << QStringLiteral("activecloneid") << QVariant(QString());
    QTest::newRow("Element/mapMarkerCloneId") << QStringLiteral("VsrConfigSkinElement") << QByteArray("mapMarkerCloneId") << QStringLiteral("mapmarkercloneid") << QVariant(QString());
    QTest::newRow("Element/expose") << QStringLiteral("VsrConfigSkinElement") << QByteArray("expose") << QStringLiteral("expose") << QVariant(false);
    QTest::newRow("Element/exposeDescription") << QStringLiteral("VsrConfigSkinElement") << QByteArray("exposeDescription") << QStringLiteral("exposedescription") << QVariant(QString());
    QTest::newRow("Element/exposeScaling") << QStringLiteral("VsrConfigSkinElement") << QByteArray("exposeScaling") << QStringLiteral("exposescaling") << QVariant(QStringLiteral("0|0"));
    QTest::newRow("Element/exposeImageQuality") << QStringLiteral("VsrConfigSkinElement") << QByteArray("exposeImageQuality") << QStringLiteral("exposeimagequality") << QVariant(int(90));
    QTest::newRow("Element/text") << QStringLiteral("VsrConfigSkinElement") << QByteArray("text") << QStringLiteral("text") << QVariant(QString());
    QTest::newRow("Element/textAlign") << QStringLiteral("VsrConfigSkinElement") << QByteArray("textAlign") << QStringLiteral("textalign") << QVariant(int(1));
    QTest::newRow("Element/textAlignVert") << QStringLiteral("VsrConfigSkinElement") << QByteArray("textAlignVert") << QStringLiteral("textalignvert") << QVariant(int(0));
    QTest::newRow("Element/textColor") << QStringLiteral("VsrConfigSkinElement") << QByteArray("textColor") << QStringLiteral("textcolor") << QVariant(QColor(QStringLiteral("#000000")));
    QTest::newRow("Element/defaultFont") << QStringLiteral("VsrConfigSkinElement") << QByteArray("defaultFont") << QStringLiteral("defaultfont") << QVariant(true);
    QTest::newRow("Element/fontSize") << QStringLiteral("VsrConfigSkinElement") << QByteArray("fontSize") << QStringLiteral("fontsize") << QVariant(int(14));
    QTest::newRow("Element/autoSize") << QStringLiteral("VsrConfigSkinElement") << QByteArray("autoSize") << QStringLiteral("autosize") << QVariant(false);
    QTest::newRow("Element/wordWrap") << QStringLiteral("VsrConfigSkinElement") << QByteArray("wordWrap") << QStringLiteral("wordwrap") << QVariant(false);
    QTest::newRow("Element/scrollBar") << QStringLiteral("VsrConfigSkinElement") << QByteArray("scrollBar") << QStringLiteral("scrollbar") << QVariant(false);
    QTest::newRow("Element/elide") << QStringLiteral("VsrConfigSkinElement") << QByteArray("elide") << QStringLiteral("elide") << QVariant(false);
    QTest::newRow("Element/borderWidth") << QStringLiteral("VsrConfigSkinElement") << QByteArray("borderWidth") << QStringLiteral("borderwidth") << QVariant(int(1));
    QTest::newRow("Element/splitBorderWidth") << QStringLiteral("VsrConfigSkinElement") << QByteArray("splitBorderWidth") << QStringLiteral("splitborderwidth") << QVariant(false);
    QTest::newRow("Element/borderWidthSplitValues") << QStringLiteral("VsrConfigSkinElement") << QByteArray("borderWidthSplitValues") << QStringLiteral("borderwidthsplitvalues") << QVariant(QStringList());
    QTest::newRow("Element/borderRadius") << QStringLiteral("VsrConfigSkinElement") << QByteArray("borderRadius") << QStringLiteral("borderradius") << QVariant(int(0));
    QTest::newRow("Element/splitBorderRadius") << QStringLiteral("VsrConfigSkinElement") << QByteArray("splitBorderRadius") << QStringLiteral("splitborderradius") << QVariant(false);
    QTest::newRow("Element/borderRadiusSplitValues") << QStringLiteral("VsrConfigSkinElement") << QByteArray("borderRadiusSplitValues") << QStringLiteral("borderradiussplitvalues") << QVariant(QStringList());
    QTest::newRow("Element/borderColor") << QStringLiteral("VsrConfigSkinElement") << QByteArray("borderColor") << QStringLiteral("bordercolor") << QVariant(QColor(QStringLiteral("#000000")));
    QTest::newRow("Element/splitBorderColor") << QStringLiteral("VsrConfigSkinElement") << QByteArray("splitBorderColor") << QStringLiteral("splitbordercolor") << QVariant(false);
    QTest::newRow("Element/borderColorSplitValues") << QStringLiteral("VsrConfigSkinElement") << QByteArray("borderColorSplitValues") << QStringLiteral("bordercolorsplitvalues") << QVariant(QStringList());
    QTest::newRow("Element/backgroundEnabled") << QStringLiteral("VsrConfigSkinElement") << QByteArray("backgroundEnabled") << QStringLiteral("backgroundenabled") << QVariant(true);
    QTest::newRow("Element/backgroundColor") << QStringLiteral("VsrConfigSkinElement") << QByteArray("backgroundColor") << QStringLiteral("backgroundcolor") << QVariant(QColor(QStringLiteral("#ffffff")));
    QTest::newRow("Element/paddingTB") << QStringLiteral("VsrConfigSkinElement") << QByteArray("paddingTB") << QStringLiteral("paddingtb") << QVariant(int(0));
    QTest::newRow("Element/paddingLR") << QStringLiteral("VsrConfigSkinElement") << QByteArray("paddingLR") << QStringLiteral("paddinglr") << QVariant(int(1));
    QTest::newRow("Element/padding") << QStringLiteral("VsrConfigSkinElement") << QByteArray("padding") << QStringLiteral("padding") << QVariant(int(0));
    QTest::newRow("Element/splitPadding") << QStringLiteral("VsrConfigSkinElement") << QByteArray("splitPadding") << QStringLiteral("splitpadding") << QVariant(false);
    QTest::newRow("Element/paddingSplitValues") << QStringLiteral("VsrConfigSkinElement") << QByteArray("paddingSplitValues") << QStringLiteral("paddingsplitvalues") << QVariant(QStringList());
    QTest::newRow("Element/innerWidthLegacy") << QStringLiteral("VsrConfigSkinElement") << QByteArray("innerWidthLegacy") << QStringLiteral("innerwidth") << QVariant(int(0));
    QTest::newRow("Element/innerHeightLegacy") << QStringLiteral("VsrConfigSkinElement") << QByteArray("innerHeightLegacy") << QStringLiteral("innerheight") << QVariant(int(0));
    QTest::newRow("Element/innerSizeAuto") << QStringLiteral("VsrConfigSkinElement") << QByteArray("innerSizeAuto") << QStringLiteral("innersizeauto") << QVariant(true);
    QTest::newRow("Element/innerWidth") << QStringLiteral("VsrConfigSkinElement") << QByteArray("innerWidth") << QStringLiteral("innerwidthv7") << QVariant(float(0));
    QTest::newRow("Element/innerHeight") << QStringLiteral("VsrConfigSkinElement") << QByteArray("innerHeight") << QStringLiteral("innerheightv7") << QVariant(float(0));
    QTest::newRow("Element/innerWidthCss") << QStringLiteral("VsrConfigSkinElement") << QByteArray("innerWidthCss") << QStringLiteral("innerwidthcss") << QVariant(QString());
    QTest::newRow("Element/innerHeightCss") << QStringLiteral("VsrConfigSkinElement") << QByteArray("innerHeightCss") << QStringLiteral("innerheightcss") << QVariant(QString());
    QTest::newRow("Element/alignment") << QStringLiteral("VsrConfigSkinElement") << QByteArray("alignment") << QStringLiteral("alignment") << QVariant(int(0));
    QTest::newRow("Element/useSafeArea") << QStringLiteral("VsrConfigSkinElement") << QByteArray("useSafeArea") << QStringLiteral("usesafearea") << QVariant(false);
    QTest::newRow("Element/scrollbarForeground") << QStringLiteral("VsrConfigSkinElement") << QByteArray("scrollbarForeground") << QStringLiteral("scrollbarforeground") << QVariant(QColor(QStringLiteral("#c0c0c0")));
    QTest::newRow("Element/scrollbarBackground") << QStringLiteral("VsrConfigSkinElement") << QByteArray("scrollbarBackground") << QStringLiteral("scrollbarbackground") << QVariant(QColor(QStringLiteral("#808080")));
    QTest::newRow("Element/scrollbarsCorner") << QStringLiteral("VsrConfigSkinElement") << QByteArray("scrollbarsCorner") << QStringLiteral("scrollbarscorner") << QVariant(QColor(QStringLiteral("#ffffff")));
    QTest::newRow("Element/scrollbarsWidth") << QStringLiteral("VsrConfigSkinElement") << QByteArray("scrollbarsWidth") << QStringLiteral("scrollbarswidth") << QVariant(int(15));
    QTest::newRow("Element/distort") << QStringLiteral("VsrConfigSkinElement") << QByteArray("distort") << QStringLiteral("distort") << QVariant(false);
    QTest::newRow("Element/distortDistance") << QStringLiteral("VsrConfigSkinElement") << QByteArray("distortDistance") << QStringLiteral("distortdistance") << QVariant(float(500));
    QTest::newRow("Element/url") << QStringLiteral("VsrConfigSkinElement") << QByteArray("url") << QStringLiteral("url") << QVariant(QString());
    QTest::newRow("Element/externalEnlarge") << QStringLiteral("VsrConfigSkinElement") << QByteArray("externalEnlarge") << QStringLiteral("externalenlarge") << QVariant(false);
    QTest::newRow("Element/externalClip") << QStringLiteral("VsrConfigSkinElement") << QByteArray("externalClip") << QStringLiteral("externalclip") << QVariant(false);
    QTest::newRow("Element/externalScrollbars") << QStringLiteral("VsrConfigSkinElement") << QByteArray("externalScrollbars") << QStringLiteral("externalscrollbars") << QVariant(false);
    QTest::newRow("Element/externalAlignment") << QStringLiteral("VsrConfigSkinElement") << QByteArray("externalAlignment") << QStringLiteral("externalalignment") << QVariant(int(0));
    QTest::newRow("Element/firstFrame") << QStringLiteral("VsrConfigSkinElement") << QByteArray("firstFrame") << QStringLiteral("firstframe") << QVariant(false);
    QTest::newRow("Element/permeable") << QStringLiteral("VsrConfigSkinElement") << QByteArray("permeable") << QStringLiteral("permeable") << QVariant(false);
    QTest::newRow("Element/hotspotProxy") << QStringLiteral("VsrConfigSkinElement") << QByteArray("hotspotProxy") << QStringLiteral("hotspotproxy") << QVariant(QString());
    QTest::newRow("Element/handCursor") << QStringLiteral("VsrConfigSkinElement") << QByteArray("handCursor") << QStringLiteral("handcursor") << QVariant(false);
    QTest::newRow("Element/unloadOnHide") << QStringLiteral("VsrConfigSkinElement") << QByteArray("unloadOnHide") << QStringLiteral("unloadonhide") << QVariant(true);
    QTest::newRow("Element/mask") << QStringLiteral("VsrConfigSkinElement") << QByteArray("mask") << QStringLiteral("mask") << QVariant(false);
    QTest::newRow("Element/nodeId") << QStringLiteral("VsrConfigSkinElement") << QByteArray("nodeId") << QStringLiteral("nodeid") << QVariant(QString());
    QTest::newRow("Element/notInHTML5") << QStringLiteral("VsrConfigSkinElement") << QByteArray("notInHTML5") << QStringLiteral("notinhtml5") << QVariant(false);
    QTest::newRow("Element/cssClasses") << QStringLiteral("VsrConfigSkinElement") << QByteArray("cssClasses") << QStringLiteral("cssclasses") << QVariant(QString());
    QTest::newRow("Element/cssStyles") << QStringLiteral("VsrConfigSkinElement") << QByteArray("cssStyles") << QStringLiteral("cssstyles") << QVariant(QString());
    QTest::newRow("Element/cssStylesInner") << QStringLiteral("VsrConfigSkinElement") << QByteArray("cssStylesInner") << QStringLiteral("cssstylesinner") << QVariant(QString());
    QTest::newRow("Element/keyCode") << QStringLiteral("VsrConfigSkinElement") << QByteArray("keyCode") << QStringLiteral("keycode") << QVariant(int(-1));
    QTest::newRow("Element/keyText") << QStringLiteral("VsrConfigSkinElement") << QByteArray("keyText") << QStringLiteral("keytext") << QVariant(QString());
    QTest::newRow("Element/noTranslation") << QStringLiteral("VsrConfigSkinElement") << QByteArray("noTranslation") << QStringLiteral("notranslation") << QVariant(false);
    QTest::newRow("Element/tabIndex") << QStringLiteral("VsrConfigSkinElement") << QByteArray("tabIndex") << QStringLiteral("tabindex") << QVariant(int(-1));
    QTest::newRow("Element/ariaLabel") << QStringLiteral("VsrConfigSkinElement") << QByteArray("ariaLabel") << QStringLiteral("arialabel") << QVariant(QString());
    QTest::newRow("Element/ariaDescription") << QStringLiteral("VsrConfigSkinElement") << QByteArray("ariaDescription") << QStringLiteral("ariadescription") << QVariant(QString());
    QTest::newRow("Element/ariaDetails") << QStringLiteral("VsrConfigSkinElement") << QByteArray("ariaDetails") << QStringLiteral("ariadetails") << QVariant(QString());
    QTest::newRow("Element/ariaRole") << QStringLiteral("VsrConfigSkinElement") << QByteArray("ariaRole") << QStringLiteral("ariarole") << QVariant(QString());
    QTest::newRow("Element/ariaHidden") << QStringLiteral("VsrConfigSkinElement") << QByteArray("ariaHidden") << QStringLiteral("ariahidden") << QVariant(false);
    QTest::newRow("Element/notes") << QStringLiteral("VsrConfigSkinElement") << QByteArray("notes") << QStringLiteral("notes") << QVariant(QString());
    QTest::newRow("Element/timeout") << QStringLiteral("VsrConfigSkinElement") << QByteArray("timeout") << QStringLiteral("timeout") << QVariant(int(5000));
    QTest::newRow("Element/timestamp") << QStringLiteral("VsrConfigSkinElement") << QByteArray("timestamp") << QStringLiteral("timestamp") << QVariant(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
    QTest::newRow("Element/fileOrUrl") << QStringLiteral("VsrConfigSkinElement") << QByteArray("fileOrUrl") << QStringLiteral("fileorurl") << QVariant(QString());
    QTest::newRow("Element/videoId") << QStringLiteral("VsrConfigSkinElement") << QByteArray("videoId") << QStringLiteral("videoid") << QVariant(QString());
    QTest::newRow("Element/posterFile") << QStringLiteral("VsrConfigSkinElement") << QByteArray("posterFile") << QStringLiteral("posterfile") << QVariant(QString());
    QTest::newRow("Element/autoplay") << QStringLiteral("VsrConfigSkinElement") << QByteArray("autoplay") << QStringLiteral("autoplay") << QVariant(true);
    QTest::newRow("Element/videoControls") << QStringLiteral("VsrConfigSkinElement") << QByteArray("videoControls") << QStringLiteral("videoControls") << QVariant(false);
    QTest::newRow("Element/loop") << QStringLiteral("VsrConfigSkinElement") << QByteArray("loop") << QStringLiteral("loop") << QVariant(false);
    QTest::newRow("Element/muted") << QStringLiteral("VsrConfigSkinElement") << QByteArray("muted") << QStringLiteral("muted") << QVariant(false);
    QTest::newRow("Element/downloadProgressColor") << QStringLiteral("VsrConfigSkinElement") << QByteArray("downloadProgressColor") << QStringLiteral("downloadprogresscolor") << QVariant(QColor(QStringLiteral("#000000")));
    QTest::newRow("Element/playbackProgressColor") << QStringLiteral("VsrConfigSkinElement") << QByteArray("playbackProgressColor") << QStringLiteral("playbackprogresscolor") << QVariant(QColor(QStringLiteral("#0f0f0f")));
    QTest::newRow("Element/playheadEnabled") << QStringLiteral("VsrConfigSkinElement") << QByteArray("playheadEnabled") << QStringLiteral("playheadenabled") << QVariant(true);
    QTest::newRow("Element/playheadColor") << QStringLiteral("VsrConfigSkinElement") << QByteArray("playheadColor") << QStringLiteral("playheadcolor") << QVariant(QColor(QStringLiteral("#000000")));
    QTest::newRow("Element/playheadSize") << QStringLiteral("VsrConfigSkinElement") << QByteArray("playheadSize") << QStringLiteral("playheadsize") << QVariant(int(0));
    QTest::newRow("Element/mediaElement") << QStringLiteral("VsrConfigSkinElement") << QByteArray("mediaElement") << QStringLiteral("mediaelement") << QVariant(QString());
    QTest::newRow("Element/pdfFile") << QStringLiteral("VsrConfigSkinElement") << QByteArray("pdfFile") << QStringLiteral("pdffile") << QVariant(QString());
    QTest::newRow("Element/pdfToolbar") << QStringLiteral("VsrConfigSkinElement") << QByteArray("pdfToolbar") << QStringLiteral("pdftoolbar") << QVariant(true);
    QTest::newRow("Element/pdfSidebar") << QStringLiteral("VsrConfigSkinElement") << QByteArray("pdfSidebar") << QStringLiteral("pdfsidebar") << QVariant(true);
    QTest::newRow("Element/pdfTextSearch") << QStringLiteral("VsrConfigSkinElement") << QByteArray("pdfTextSearch") << QStringLiteral("pdftextsearch") << QVariant(true);
    QTest::newRow("Element/pdfAllowFullscreen") << QStringLiteral("VsrConfigSkinElement") << QByteArray("pdfAllowFullscreen") << QStringLiteral("pdfallowfullscreen") << QVariant(true);
    QTest::newRow("Element/pdfAllowPrinting") << QStringLiteral("VsrConfigSkinElement") << QByteArray("pdfAllowPrinting") << QStringLiteral("pdfallowprinting") << QVariant(true);
    QTest::newRow("Element/pdfAllowDownload") << QStringLiteral("VsrConfigSkinElement") << QByteArray("pdfAllowDownload") << QStringLiteral("pdfallowdownload") << QVariant(false);
    QTest::newRow("Element/pdfTools") << QStringLiteral("VsrConfigSkinElement") << QByteArray("pdfTools") << QStringLiteral("pdftools") << QVariant(true);
    QTest::newRow("Element/pdfEnableLinks") << QStringLiteral("VsrConfigSkinElement") << QByteArray("pdfEnableLinks") << QStringLiteral("pdfenablelinks") << QVariant(true);
    QTest::newRow("Element/pdfStartPage") << QStringLiteral("VsrConfigSkinElement") << QByteArray("pdfStartPage") << QStringLiteral("pdfstartpage") << QVariant(int(1));
    QTest::newRow("Element/lottieFile") << QStringLiteral("VsrConfigSkinElement") << QByteArray("lottieFile") << QStringLiteral("lottiefile") << QVariant(QString());
    QTest::newRow("Element/lottieSourceFile") << QStringLiteral("VsrConfigSkinElement") << QByteArray("lottieSourceFile") << QStringLiteral("lottiesourcefile") << QVariant(QString());
    QTest::newRow("Element/lottieAutoPlay") << QStringLiteral("VsrConfigSkinElement") << QByteArray("lottieAutoPlay") << QStringLiteral("lottieautoplay") << QVariant(true);
    QTest::newRow("Element/lottieLoop") << QStringLiteral("VsrConfigSkinElement") << QByteArray("lottieLoop") << QStringLiteral("lottieloop") << QVariant(int(1));
    QTest::newRow("Element/lottieBackground") << QStringLiteral("VsrConfigSkinElement") << QByteArray("lottieBackground") << QStringLiteral("lottiebackground") << QVariant(QColor(0, 0, 0, 0));
    QTest::newRow("Element/lottieBackwards") << QStringLiteral("VsrConfigSkinElement") << QByteArray("lottieBackwards") << QStringLiteral("lottiebackwards") << QVariant(false);
    QTest::newRow("Element/lottieSpeed") << QStringLiteral("VsrConfigSkinElement") << QByteArray("lottieSpeed") << QStringLiteral("lottiespeed") << QVariant(double(1));
    QTest::newRow("Element/lottieAlignment") << QStringLiteral("VsrConfigSkinElement") << QByteArray("lottieAlignment") << QStringLiteral("lottiealignment") << QVariant(int(0));
    QTest::newRow("Element/code") << QStringLiteral("VsrConfigSkinElement") << QByteArray("code") << QStringLiteral("code") << QVariant(QString());
    QTest::newRow("Element/codeFile") << QStringLiteral("VsrConfigSkinElement") << QByteArray("codeFile") << QStringLiteral("codefile") << QVariant(QString());
    QTest::newRow("Element/codeFromFile") << QStringLiteral("VsrConfigSkinElement") << QByteArray("codeFromFile") << QStringLiteral("codefromfile") << QVariant(false);
    QTest::newRow("Element/codeProps") << QStringLiteral("VsrConfigSkinElement") << QByteArray("codeProps") << QStringLiteral("codeprops") << QVariant(QVariantMap());
    QTest::newRow("Element/codePropsTypes") << QStringLiteral("VsrConfigSkinElement") << QByteArray("codePropsTypes") << QStringLiteral("codepropstypes") << QVariant(QVariantMap());
    QTest::newRow("Element/codePropsDefaults") << QStringLiteral("VsrConfigSkinElement") << QByteArray("codePropsDefaults") << QStringLiteral("codepropsdefaults") << QVariant(QVariantMap());
    QTest::newRow("Element/guiHide") << QStringLiteral("VsrConfigSkinElement") << QByteArray("guiHide") << QStringLiteral("guihide") << QVariant(false);
    QTest::newRow("Element/guiTreeClose") << QStringLiteral("VsrConfigSkinElement") << QByteArray("guiTreeClose") << QStringLiteral("guitreeclose") << QVariant(false);
    QTest::newRow("Element/guiLock") << QStringLiteral("VsrConfigSkinElement") << QByteArray("guiLock") << QStringLiteral("guilock") << QVariant(false);
    QTest::newRow("Element/highlightColor") << QStringLiteral("VsrConfigSkinElement") << QByteArray("highlightColor") << QStringLiteral("highlightcolor") << QVariant(QColor());
    }

    // Every value reads its default when missing, is stored under its key, comes
    // back from the XML text as written, and takes its default back unchanged.
    void propertiesKeysAndDefaults()
    {
        QFETCH(QString, cls);
        QFETCH(QByteArray, property);
        QFETCH(QString, key);
        QFETCH(QVariant, defaultValue);
        QDomDocument doc;
        QDomElement element = doc.createElement("node");
        doc.appendChild(element);
        auto node = makeNode(cls, element);
        QVERIFY(node);
        const QMetaProperty meta = ownProperty(node.get(), property.constData());
        QVERIFY(meta.isValid());
        QCOMPARE(meta.read(node.get()), defaultValue);

        const QVariant sample = sampleValue(meta, defaultValue);
        QVERIFY(sample.isValid());
        QVERIFY(sample != defaultValue);
        QVERIFY(meta.write(node.get(), sample));
        QCOMPARE(element.firstChildElement(key).isNull(), false);
        Parsed back = parse(cls, doc.toString());
        QCOMPARE(meta.read(back.node.get()), sample);

        QVERIFY(meta.write(back.node.get(), defaultValue));
        Parsed again = parse(cls, back.doc.toString());
        QCOMPARE(meta.read(again.node.get()), defaultValue);
    }

    // A skin read and written back through the nodes keeps every value's XML text
    // (lists and maps are rewritten at the end of their element, so order is not compared).
    void readWriteBackUnchanged()
    {
        for (const QString& cls : nodeClasses) {
            Parsed filled = sampleNode(cls);
            const QMetaObject* meta = filled.node->metaObject();
            const QString written = filled.doc.toString();

            Parsed back = parse(cls, written);
            for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
                meta->property(i).write(back.node.get(), meta->property(i).read(back.node.get()));
            QCOMPARE(childTexts(back.doc.documentElement()), childTexts(filled.doc.documentElement()));

            QXmlStreamReader reader(written);
            while (!reader.atEnd())
                reader.readNext();
            QVERIFY2(!reader.hasError(), qPrintable(cls + ": " + reader.errorString()));
        }
    }

    // The JSON form carries every value under its property name.
    void jsonRoundTrip()
    {
        for (const QString& cls : nodeClasses) {
            Parsed filled = sampleNode(cls);
            ZqConfigNode* node = filled.node.get();
            const QMetaObject* meta = node->metaObject();
            const QJsonObject json = node->toJson();

            QDomDocument other;
            other.appendChild(other.createElement("node"));
            auto copy = makeNode(cls, other.documentElement());
            copy->fromJson(json);
            for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
                const QMetaProperty p = meta->property(i);
                QVERIFY2(json.contains(p.name()), p.name());
                QCOMPARE(p.read(copy.get()), p.read(node));
            }
        }
    }

    void keysAreCaseSensitive()
    {
        QDomDocument doc;
        doc.setContent(QStringLiteral("<element><radarsize>10</radarsize><innerwidth>7</innerwidth></element>"));
        VsrConfigSkinElement element(doc.documentElement());
        QCOMPARE(element.radarSize(), 250);
        element.setRadarSize(300);
        QCOMPARE(doc.documentElement().firstChildElement("radarSize").text(), QString("300"));
        element.setInnerWidth(12.5);
        QCOMPARE(doc.documentElement().firstChildElement("innerwidthv7").text(), QString("12.5"));
        QCOMPARE(element.innerWidthLegacy(), 7);
        element.setHighlightColor(QColor());
        QCOMPARE(doc.documentElement().firstChildElement("highlightcolor").text(), QString("none"));
        QVERIFY(!element.highlightColor().isValid());
        element.setLottieBackground(QColor(255, 0, 0, 128));
        QCOMPARE(doc.documentElement().firstChildElement("lottiebackground").text(), QString("#ff0000,128"));
        element.setFontSize(0);
        doc.documentElement().firstChildElement("fontsize").firstChild().setNodeValue("big");
        QCOMPARE(element.fontSize(), 0);
    }

    void treeFromXml()
    {
        QDomDocument doc;
        QVERIFY(doc.setContent(QStringLiteral(
            "<skin><width>800</width>"
            "<elements><element><id>a</id>"
            "  <element><id>b</id></element><Element><id>c</id></Element>"
            "  <action><filterexpression><condition/></filterexpression></action>"
            "  <modifier/><logicblock><expression><condition/><condition/></expression></logicblock>"
            "  <externalfile/><localfile/>"
            "</element></elements>"
            "<sound><id>s1</id></sound><Sound/><sound/><sound/>"
            "<variable><logicblock><transitiontime>1</transitiontime></logicblock>"
            "  <logicblock><transitiontime>2</transitiontime></logicblock><exposemetadata/></variable>"
            "<localfile/>"
            "<externalizedcolor><subcolor/><subcolor/></externalizedcolor>"
            "</skin>")));
        VsrConfigSkin skin(doc.documentElement());
        QCOMPARE(skin.width(), 800);
        QCOMPARE(skin.elements->childElements.size(), 1);
        VsrConfigSkinElement* a = skin.elements->childElements[0];
        QCOMPARE(a->id(), QString("a"));
        QCOMPARE(a->childElements.size(), 1);
        QCOMPARE(a->childElements[0]->id(), QString("b"));
        QCOMPARE(a->actions.size(), 1);
        QCOMPARE(a->actions[0]->filterExpressions.size(), 1);
        QCOMPARE(a->actions[0]->filterExpressions[0]->conditions.size(), 1);
        QCOMPARE(a->logicBlocks[0]->expressions[0]->conditions.size(), 2);
        QCOMPARE(a->modifiers.size(), 1);
        QCOMPARE(a->externalFiles.size(), 1);
        QCOMPARE(a->localFiles.size(), 1);
        QCOMPARE(skin.sounds.size(), 3);
        QCOMPARE(skin.variables[0]->logicBlock->transitionTime(), 2);
        QVERIFY(skin.variables[0]->exposeMetaData);
        QCOMPARE(skin.localFiles.size(), 1);
        QCOMPARE(skin.externalizedColors[0]->subColors.size(), 2);

        // Removed nodes leave the document but stay usable while the tree lives.
        VsrConfigSkinSound* first = skin.sounds[0];
        skin.removeAllSounds();
        QVERIFY(skin.sounds.isEmpty());
        QVERIFY(doc.documentElement().firstChildElement("sound").isNull());
        QVERIFY(!doc.documentElement().firstChildElement("Sound").isNull());
        QCOMPARE(first->id(), QString("s1"));
        skin.removeSound(first); // no longer held: nothing happens
        skin.variables[0]->removeLogicBlock();
        QVERIFY(!skin.variables[0]->logicBlock);
        QVERIFY(doc.documentElement().firstChildElement("variable").firstChildElement("logicblock")
                    .nextSiblingElement("logicblock").isNull());
    }

    // A skin built from nothing, as a writer does, reads back as the same tree.
    void treeWrittenAndReadBack()
    {
        QDomDocument doc;
        doc.appendChild(doc.createElement("skin"));
        {
            VsrConfigSkin skin(doc.documentElement());
            QVERIFY(!doc.documentElement().firstChildElement("elements").isNull());
            QVERIFY(skin.elements->childElements.isEmpty());
            skin.setWidth(1024);
            VsrConfigSkinElement* button = skin.elements->addChildElement();
            button->setId("button");
            VsrConfigSkinElementAction* action = button->addChildAction();
            action->setActionTarget("text");
            action->addChildFilterExpression()->addChildLogicCondition()->setVariableName("v");
            button->addChildLogicBlock()->addChildLogicExpression()->setNewValue("1");
            button->addChildModifier()->setFactor(2);
            skin.removeAllSounds();
            skin.addNewSound()->setFilename("snd_0.mp3");
            VsrConfigSkinVariable* variable = skin.addNewVariable();
            variable->setName("v");
            variable->addExposeMetaData()->setListValues({"1|one"});
            variable->addLogicBlock()->setTransitionTime(5);
            skin.addNewExternalizedColor()->addNewSubColor()->setColor(Qt::red);
            skin.addNewLocalFile()->setBinFileName("__cb_3.woff2");
            skin.addNewExternalFile()->setUrl("https://example.com/a.css");
        }
        QDomDocument back;
        QVERIFY(back.setContent(doc.toString()));
        VsrConfigSkin skin(back.documentElement());
        QCOMPARE(skin.width(), 1024);
        QCOMPARE(skin.elements->childElements.size(), 1);
        VsrConfigSkinElement* button = skin.elements->childElements[0];
        QCOMPARE(button->id(), QString("button"));
        QCOMPARE(button->actions[0]->actionTarget(), QString("text"));
        QCOMPARE(button->actions[0]->filterExpressions[0]->conditions[0]->variableName(), QString("v"));
        QCOMPARE(button->logicBlocks[0]->expressions[0]->newValue(), QString("1"));
        QCOMPARE(button->modifiers[0]->factor(), 2.0f);
        QCOMPARE(skin.sounds[0]->filename(), QString("snd_0.mp3"));
        QCOMPARE(skin.variables[0]->exposeMetaData->listValues(), QStringList({"1|one"}));
        QCOMPARE(skin.variables[0]->logicBlock->transitionTime(), 5);
        QCOMPARE(skin.externalizedColors[0]->subColors[0]->color(), QColor(Qt::red));
        QCOMPARE(skin.localFiles[0]->binFileName(), QString("__cb_3.woff2"));
        QCOMPARE(skin.externalFiles[0]->url(), QString("https://example.com/a.css"));
    }

    void modelPropsAndHelpers()
    {
        const auto file = VsrConfigSkinElement::modelPropsInit(ElementModelTypeFile);
        QCOMPARE(file.keys(), QStringList({"color", "modelfile"}));
        QCOMPARE(file.value("modelfile"), QVariant(QString()));
        QCOMPARE(file.value("color").value<QColor>(), QColor(Qt::white));
        const auto box = VsrConfigSkinElement::modelPropsInit(ElementModelTypeBox);
        QCOMPARE(box.keys(), QStringList({"color", "depth", "height", "width"}));
        QCOMPARE(box.value("depth"), QVariant(1.0));
        QVERIFY(VsrConfigSkinElement::modelPropsInit(ElementModelType(9)).isEmpty());

        QCOMPARE(playerEventFunctionSuffix(PlayerEvent(10)), QString("changenode"));
        QCOMPARE(playerEventFunctionSuffix(PlayerEvent(22)), QString("active"));
        QCOMPARE(playerEventFunctionSuffix(PlayerEvent(99)), QString());
        QList<int> colours;
        for (int p = 0; p < 20; ++p)
            if (logicPropertyColor(SkinElementLogicProperty(p)))
                colours << p;
        QCOMPARE(colours, QList<int>({6, 7, 11}));
    }
};

VISTREL_TEST_MAIN(TestSkinConfigNodes)
#include "tst_skinconfignodes.moc"
