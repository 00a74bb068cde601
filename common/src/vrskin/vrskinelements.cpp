// The VR generators of the element kinds: groups, coloured and textured meshes,
// text painted into canvas textures, cloners, node images, markers and timers.
#include "vrskin/vrskinelements.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jscommonskinelements.h"
#include "htmlskin/jsskinhelpers.h"
#include "htmlskin/skintext.h"
#include "skin/skin.h"
#include "skin/skinelementabstractrectangle.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementbutton.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementcode.h"
#include "skin/skinelementcontainer.h"
#include "skin/skinelementexternal.h"
#include "skin/skinelementhotspot.h"
#include "skin/skinelementimage.h"
#include "skin/skinelementlogicblock.h"
#include "skin/skinelementlottie.h"
#include "skin/skinelementmarker.h"
#include "skin/skinelementmodel.h"
#include "skin/skinelementnodeimage.h"
#include "skin/skinelementpdf.h"
#include "skin/skinelementrectangle.h"
#include "skin/skinelementresizable.h"
#include "skin/skinelementseekbar.h"
#include "skin/skinelementsvg.h"
#include "skin/skinelementtext.h"
#include "skin/skinelementtimer.h"
#include "skin/skinelementvideo.h"
#include "zqstringtools.h"

#include <QBuffer>

QSharedPointer<JsSkinElement> vrElementGenerator(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> e, bool preview)
{
    Q_UNUSED(preview);
    if (!e)
        return QSharedPointer<VrSkinElement>::create(scope, e);
    if (e.dynamicCast<SkinElementCloner>())
        return QSharedPointer<VrSkinElementCloner>::create(scope, e);
    if (e.dynamicCast<SkinElementNodeImage>())
        return QSharedPointer<VrSkinElementNodeImage>::create(scope, e);
    if (e.dynamicCast<SkinElementMarker>())
        return QSharedPointer<VrSkinElementMarker>::create(scope, e);
    if (e.dynamicCast<SkinElementHotspot>())
        return QSharedPointer<VrSkinElementHotspot>::create(scope, e);
    if (e.dynamicCast<SkinElementModel>())
        return QSharedPointer<VrSkinElementModel>::create(scope, e);
    if (e.dynamicCast<SkinElementTimer>())
        return QSharedPointer<VrSkinElementTimer>::create(scope, e);
    if (e.dynamicCast<SkinElementContainer>())
        return QSharedPointer<VrSkinElementContainer>::create(scope, e);
    if (e.dynamicCast<SkinElementText>())
        return QSharedPointer<VrSkinElementText>::create(scope, e);
    if (e.dynamicCast<SkinElementExternal>())
        return QSharedPointer<VrSkinElementExternal>::create(scope, e);
    // Seek bars and PDF viewers have no VR form: an empty group holds their place.
    if (e.dynamicCast<SkinElementSeekbar>() || e.dynamicCast<SkinElementPdf>())
        return QSharedPointer<VrSkinElementPlaceholder>::create(scope, e);
    if (e.dynamicCast<SkinElementRectangle>())
        return QSharedPointer<VrSkinElementRectangle>::create(scope, e);
    if (e.dynamicCast<SkinElementVideo>())
        return QSharedPointer<VrSkinElementVideo>::create(scope, e);
    if (e.dynamicCast<SkinElementAbstractRectangle>())
        return QSharedPointer<VrSkinElementAbstractRectangle>::create(scope, e);
    if (e.dynamicCast<SkinElementSvg>())
        return QSharedPointer<VrSkinElementSvg>::create(scope, e);
    if (e.dynamicCast<SkinElementLottie>())
        return QSharedPointer<VrSkinElementPlaceholder>::create(scope, e);
    if (e.dynamicCast<SkinElementButton>())
        return QSharedPointer<VrSkinElementButton>::create(scope, e);
    if (e.dynamicCast<SkinElementImage>())
        return QSharedPointer<VrSkinElementImage>::create(scope, e);
    if (e.dynamicCast<SkinElementCode>())
        return QSharedPointer<VrSkinElementCode>::create(scope, e);
    if (e.dynamicCast<SkinElementResizable>())
        return QSharedPointer<VrSkinElementResizable>::create(scope, e);
    return QSharedPointer<VrSkinElement>::create(scope, e);
}

// --- resizable ------------------------------------------------------------------------

QStringList VrSkinElementResizable::getResizableInitCreateCode()
{
    if (!element)
        return VrSkinElement::getInitCreateCode();
    const QRectF r = getVrRectangle();
    const QPointF o = getVrOffsetForScale();
    const float w = element->w();
    const float h = element->h();
    QStringList lines{QStringLiteral("el.translateX(%1);").arg(g6(r.x() + o.x())),
                      QStringLiteral("el.translateY(%1);").arg(g6(r.y() + o.y())),
                      QStringLiteral("el.scale.set(%1, %2, 1.0);").arg(f2(double(element->scaleX)), f2(double(element->scaleY))),
                      QStringLiteral("el.userData.width = %1;").arg(g6(double(w))),
                      QStringLiteral("el.userData.height = %1;").arg(g6(double(h))),
                      QStringLiteral("el.userData.scale = {x: %1, y: %2, z: 1.0};").arg(f2(double(element->scaleX)), f2(double(element->scaleY))),
                      QStringLiteral("el.userData.curScaleOffX = %1;").arg(g6(o.x())),
                      QStringLiteral("el.userData.curScaleOffY = %1;").arg(g6(o.y())),
                      QStringLiteral("el.userData.borderRadius = {};"),
                      QStringLiteral("el.userData.borderRadiusInnerShape = {};")};
    const auto sized = element.dynamicCast<SkinElementResizable>();
    const int limit = int(qMin(w, h) / 2.0f);
    static const char* corners[] = {"topLeft", "topRight", "bottomRight", "bottomLeft"};
    for (int i = 0; i < 4; ++i) {
        int radius = 0;
        if (sized)
            radius = sized->splitImageBorderRadius ? sized->imageBorderRadiusSplitValues.value(i) : sized->imageBorderRadius;
        radius = qMin(radius, limit);
        lines << QStringLiteral("el.userData.borderRadius.%1 = el.userData.borderRadiusInnerShape.%1 = %2;")
                     .arg(QLatin1String(corners[i]))
                     .arg(radius);
    }
    return lines + VrSkinElement::getInitCreateCode();
}

QStringList VrSkinElementResizable::getInitCreateCode()
{
    return getEmptyElementInitCreateCode() + getResizableInitCreateCode();
}

QStringList VrSkinElementResizable::addCreateGeometryInitCode()
{
    return {QStringLiteral("\tlet el = me._%1;").arg(uid()), QStringLiteral("\tskin.disposeGeometryAndMaterial(el);"),
            QStringLiteral("\tskin.removeChildren(el, 'subElement');"),
            QStringLiteral("\tlet minDim = Math.min(el.userData.width, el.userData.height) / 2;"),
            QStringLiteral("\tel.userData.borderRadiusInnerShape.topLeft = Math.min(brTopLeft, minDim);"),
            QStringLiteral("\tel.userData.borderRadiusInnerShape.topRight = Math.min(brTopRight, minDim);"),
            QStringLiteral("\tel.userData.borderRadiusInnerShape.bottomRight = Math.min(brBottomRight, minDim);"),
            QStringLiteral("\tel.userData.borderRadiusInnerShape.bottomLeft = Math.min(brBottomLeft, minDim);")};
}

QStringList VrSkinElementResizable::getImageGeometryCreateCode()
{
    const auto sized = element.dynamicCast<SkinElementResizable>();
    bool rounded = false;
    if (sized) {
        if (sized->splitImageBorderRadius) {
            for (int v : std::as_const(sized->imageBorderRadiusSplitValues))
                rounded |= v >= 1;
        } else {
            rounded = sized->imageBorderRadius >= 1;
        }
    }
    if (element && element->getLogicBlockForProperty(LogicPropertyImageBorderRadius))
        rounded = true;
    const QString id = encodeJson(element ? element->id : QString());
    if (!rounded)
        return {QStringLiteral("geometry = new THREE.PlaneGeometry(me._%1.userData.width / 100.0, me._%1.userData.height / 100.0, 5, 5 );").arg(uid()),
                QStringLiteral("geometry.name = '%1_geometry';").arg(id)};
    return QStringList{QStringLiteral("let width = me._%1.userData.width / 100.0;").arg(uid()),
                       QStringLiteral("let height = me._%1.userData.height / 100.0;").arg(uid())}
           + getRoundedRectGeometryCreateCode();
}

QStringList VrSkinElementResizable::getRoundedRectGeometryCreateCode()
{
    const QString id = encodeJson(element ? element->id : QString());
    QStringList lines{QStringLiteral("roundedRectShape = new THREE.Shape();")};
    for (const auto& [v, name] : {std::pair{"TL", "topLeft"}, std::pair{"TR", "topRight"}, std::pair{"BR", "bottomRight"},
                                  std::pair{"BL", "bottomLeft"}})
        lines << QStringLiteral("let borderRadius%1 = me._%2.userData.borderRadiusInnerShape.%3 / 100.0;")
                     .arg(QLatin1String(v), uid(), QLatin1String(name));
    lines << getRoundedRectInnerShape(QStringLiteral("roundedRectShape"))
          << QStringLiteral("geometry = new THREE.ShapeGeometry(roundedRectShape);") << QStringLiteral("geometry.name = '%1_geometry';").arg(id)
          << QStringLiteral("geometry.computeBoundingBox();") << QStringLiteral("var min = geometry.boundingBox.min;")
          << QStringLiteral("var max = geometry.boundingBox.max;") << QStringLiteral("var offset = new THREE.Vector2(0 - min.x, 0 - min.y);")
          << QStringLiteral("var range = new THREE.Vector2(max.x - min.x, max.y - min.y);")
          << QStringLiteral("var vertexPositions = geometry.getAttribute('position');")
          << QStringLiteral("var vertexUVs = geometry.getAttribute('uv');") << QStringLiteral("for (var i = 0; i < vertexPositions.count; i++) {")
          << QStringLiteral("\tvar v1 = vertexPositions.getX(i);") << QStringLiteral("\tvar\tv2 = vertexPositions.getY(i);")
          << QStringLiteral("\tvertexUVs.setX(i, (v1 + offset.x) / range.x);") << QStringLiteral("\tvertexUVs.setY(i, (v2 + offset.y) / range.y);")
          << QStringLiteral("}") << QStringLiteral("geometry.uvsNeedUpdate = true;");
    return lines;
}

QStringList VrSkinElementResizable::getRoundedRectInnerShape(const QString& s)
{
    return {s + QStringLiteral(".moveTo((-width / 2.0) + borderRadiusTL, (height / 2.0));"),
            s + QStringLiteral(".lineTo((width / 2.0) - borderRadiusTR, (height / 2.0));"),
            QStringLiteral("if (borderRadiusTR > 0.0) {"),
            s + QStringLiteral(".arc(0, -borderRadiusTR, borderRadiusTR, Math.PI / 2.0, 2.0 * Math.PI, true);"),
            QStringLiteral("}"),
            s + QStringLiteral(".lineTo((width / 2.0), (-height / 2.0) + borderRadiusBR);"),
            QStringLiteral("if (borderRadiusBR > 0.0) {"),
            s + QStringLiteral(".arc(-borderRadiusBR, 0, borderRadiusBR, 2.0 * Math.PI, 3.0 * Math.PI / 2.0, true);"),
            QStringLiteral("}"),
            s + QStringLiteral(".lineTo((-width / 2.0) + borderRadiusBL, (-height / 2.0));"),
            QStringLiteral("if (borderRadiusBL > 0.0) {"),
            s + QStringLiteral(".arc(0, borderRadiusBL, borderRadiusBL, 3.0 * Math.PI / 2.0, Math.PI, true);"),
            QStringLiteral("}"),
            s + QStringLiteral(".lineTo((-width / 2.0), (height / 2.0) - borderRadiusTL);"),
            QStringLiteral("if (borderRadiusTL > 0.0) {"),
            s + QStringLiteral(".arc(borderRadiusTL, 0, borderRadiusTL, Math.PI, Math.PI / 2.0, true);"),
            QStringLiteral("}")};
}

QStringList VrSkinElementResizable::texturedMeshCode(const QString& texture)
{
    QStringList lines{QStringLiteral("el = new THREE.Mesh(new THREE.BufferGeometry(), new THREE.MeshBasicMaterial());")};
    lines << getResizableInitCreateCode();
    lines << QStringLiteral("el.userData.createGeometry = function(brTopLeft, brTopRight, brBottomRight, brBottomLeft) {")
          << addCreateGeometryInitCode() << srcIntend(getImageGeometryCreateCode(), 1) << QStringLiteral("\tel.geometry = geometry;")
          << QStringLiteral("\tel.material = new THREE.MeshBasicMaterial({ map: el.userData.texture, side: THREE.DoubleSide, transparent: true, "
                            "opacity: el.userData.opacity * el.userData.parentOpacity });")
          << QStringLiteral("\tel.material.name = '%1_material';").arg(encodeJson(element ? element->id : QString()))
          << QStringLiteral("}")
          << QStringLiteral("el.userData.texture = %1;").arg(texture)
          << QStringLiteral("el.userData.createGeometry(el.userData.borderRadius.topLeft, el.userData.borderRadius.topRight, "
                            "el.userData.borderRadius.bottomRight, el.userData.borderRadius.bottomLeft);");
    return lines;
}

// --- rectangles and text ------------------------------------------------------------------

QStringList VrSkinElementRectangle::getRectBorderCreateCode()
{
    const QString m = QStringLiteral("me._") + uid();
    const QString id = encodeJson(element ? element->id : QString());
    const auto rect = element.dynamicCast<SkinElementAbstractRectangle>();
    const QColor border = rect ? rect->borderColor : QColor(0, 0, 0);
    QStringList lines;
    for (const char* side : {"Left", "Top", "Right", "Bottom"})
        lines << QStringLiteral("let bWidth%1 = %2.userData.borderWidth.%3 / 100.0;").arg(QLatin1String(side), m, QString::fromLatin1(side).toLower());
    lines << QStringLiteral("let maxRad = skin.rectMaxRadius(%1);").arg(m);
    for (const auto& [v, name] : {std::pair{"TL", "topLeft"}, std::pair{"TR", "topRight"}, std::pair{"BR", "bottomRight"}, std::pair{"BL", "bottomLeft"}})
        lines << QStringLiteral("let bRadius%1 = Math.min(%2.userData.borderRadius.%3 / 100.0, maxRad / 100.0);").arg(QLatin1String(v), m, QLatin1String(name));
    lines << QStringLiteral("borderShape = new THREE.Shape();")
          << QStringLiteral("borderShape.moveTo((-width / 2.0) - bWidthLeft + bRadiusTL, (height / 2.0) + bWidthTop);")
          << QStringLiteral("borderShape.lineTo((width / 2.0) + bWidthRight - bRadiusTR, (height / 2.0) + bWidthTop);")
          << QStringLiteral("if (bRadiusTR > 0) {") << QStringLiteral("\tborderShape.arc(0, -bRadiusTR, bRadiusTR, Math.PI / 2.0, 2.0 * Math.PI, true);")
          << QStringLiteral("}") << QStringLiteral("borderShape.lineTo((width / 2.0) + bWidthRight, (-height / 2.0) - bWidthBottom + bRadiusBR);")
          << QStringLiteral("if (bRadiusBR > 0) {")
          << QStringLiteral("\tborderShape.arc(-bRadiusBR, 0, bRadiusBR, 2.0 * Math.PI, 3.0 * Math.PI / 2.0, true);") << QStringLiteral("}")
          << QStringLiteral("borderShape.lineTo((-width / 2.0) - bWidthLeft + bRadiusBL, (-height / 2.0) - bWidthBottom);")
          << QStringLiteral("if (bRadiusBL > 0) {") << QStringLiteral("\tborderShape.arc(0, bRadiusBL, bRadiusBL, 3.0 * Math.PI / 2.0, Math.PI, true);")
          << QStringLiteral("}") << QStringLiteral("borderShape.lineTo((-width / 2.0) - bWidthLeft, (height / 2.0) + bWidthTop - bRadiusTL);")
          << QStringLiteral("if (bRadiusTL > 0) {") << QStringLiteral("\tborderShape.arc(bRadiusTL, 0, bRadiusTL, Math.PI, Math.PI / 2.0, true);")
          << QStringLiteral("}") << QStringLiteral("innerShape = new THREE.Path();")
          << QStringLiteral("if (skin.rectHasRoundedCorners(%1)) {").arg(m)
          << QStringLiteral("\tlet borderRadiusTL = Math.max(bRadiusTL - (bWidthTop + bWidthLeft) / 2.0, 0.0);")
          << QStringLiteral("\tlet borderRadiusTR = Math.max(bRadiusTR - (bWidthTop + bWidthRight) / 2.0, 0.0);")
          << QStringLiteral("\tlet borderRadiusBR = Math.max(bRadiusBR - (bWidthBottom + bWidthRight) / 2.0, 0.0);")
          << QStringLiteral("\tlet borderRadiusBL = Math.max(bRadiusBL - (bWidthBottom + bWidthLeft) / 2.0, 0.0);")
          << srcIntend(VrSkinElementResizable::getRoundedRectInnerShape(QStringLiteral("innerShape")), 1) << QStringLiteral("} else {")
          << QStringLiteral("\tinnerShape.moveTo((-width / 2.0), (height / 2.0));") << QStringLiteral("\tinnerShape.lineTo((width / 2.0), (height / 2.0));")
          << QStringLiteral("\tinnerShape.lineTo((width / 2.0), (-height / 2.0));") << QStringLiteral("\tinnerShape.lineTo((-width / 2.0), (-height / 2.0));")
          << QStringLiteral("}") << QStringLiteral("borderShape.holes.push(innerShape);")
          << QStringLiteral("borderGeometry = new THREE.ShapeGeometry(borderShape);")
          << QStringLiteral("borderGeometry.name = '%1_subElement_borderGeometry';").arg(id)
          << QStringLiteral("borderMaterial = new THREE.MeshBasicMaterial( {color: %1, side: THREE.DoubleSide, transparent: (player.get3dModelType() != 2 || %2) } );")
                 .arg(getThreeColor(border), element && element->hasAlpha() ? QStringLiteral("true") : QStringLiteral("false"))
          << QStringLiteral("borderMaterial.name = '%1_subElement_borderMaterial';").arg(id)
          << QStringLiteral("%1.userData.border = new THREE.Mesh( borderGeometry, borderMaterial );").arg(m)
          << QStringLiteral("%1.userData.border.name = '%2_subElement_borderMesh';").arg(m, id) << QStringLiteral("%1.add(%1.userData.border);").arg(m);
    // The ring's working variables are local to the geometry function.
    lines.prepend(QStringLiteral("let borderShape, innerShape, borderGeometry, borderMaterial;"));
    return lines;
}

QStringList VrSkinElementRectangle::rectangleCode(bool textured)
{
    const auto rect = element.dynamicCast<SkinElementAbstractRectangle>();
    const auto plain = element.dynamicCast<SkinElementRectangle>();
    if (!rect)
        return VrSkinElementResizable::getInitCreateCode();
    const QColor background = rect->backgroundColor;
    const QColor border = rect->borderColor;
    const QString m = QStringLiteral("me._") + uid();
    const QString id = encodeJson(rect->id);
    const bool mesh = rect->backgroundEnabled || textured;
    const int widths[4] = {rect->borderWidthTop(), rect->borderWidthRight(), rect->borderWidthBottom(), rect->borderWidthLeft()};
    const bool hasBorder = widths[0] > 0 || widths[1] > 0 || widths[2] > 0 || widths[3] > 0;
    int radii[4] = {0, 0, 0, 0};
    if (plain) {
        for (int i = 0; i < 4; ++i)
            radii[i] = plain->splitBorderRadius ? plain->borderRadiusSplitValues.value(i) : plain->borderRadius;
    }
    QStringList lines;
    if (mesh)
        lines << QStringLiteral("el = new THREE.Mesh();")
              << QStringLiteral("\tmaterial = new THREE.MeshBasicMaterial( {%1side : THREE.DoubleSide, transparent : (player.get3dModelType() != 2 || %2) } ); ")
                     .arg(textured ? QStringLiteral(" ") : QStringLiteral(" color: %1, ").arg(getThreeColor(background)),
                          rect->hasAlpha() || textured ? QStringLiteral("true") : QStringLiteral("false"))
              << QStringLiteral("\tel.userData.transparentIn3d = material.transparent;") << QStringLiteral("\tmaterial.name = '%1_material';").arg(id)
              << QStringLiteral("\tel.material = material;");
    else
        lines << QStringLiteral("el = new THREE.Group();");
    lines << getResizableInitCreateCode();
    static const char* sides[] = {"top", "right", "bottom", "left"};
    static const char* corners[] = {"topLeft", "topRight", "bottomRight", "bottomLeft"};
    lines << QStringLiteral("el.userData.borderWidth = {};") << QStringLiteral("el.userData.borderWidth.default = {};");
    for (int i = 0; i < 4; ++i)
        lines << QStringLiteral("el.userData.borderWidth.default.%1 = %2;").arg(QLatin1String(sides[i])).arg(widths[i]);
    lines << QStringLiteral("el.userData.borderRadius = {};") << QStringLiteral("el.userData.borderRadius.default = {};");
    for (int i = 0; i < 4; ++i)
        lines << QStringLiteral("el.userData.borderRadius.default.%1 = %2;").arg(QLatin1String(corners[i])).arg(radii[i]);
    lines << QStringLiteral("el.userData.borderRadiusInnerShape = {};")
          << QStringLiteral("el.userData.createGeometry = function(bwTop, bwRight, bwBottom, bwLeft, brTopLeft, brTopRight, brBottomRight, brBottomLeft) {")
          << QStringLiteral("\tlet el = %1;").arg(m) << QStringLiteral("\tskin.disposeGeometryAndMaterial(el);")
          << QStringLiteral("\tskin.removeChildren(el, 'subElement');") << QStringLiteral("\tif (typeof(bwTop) != 'undefined') {");
    const char* args[] = {"bwTop", "bwRight", "bwBottom", "bwLeft", "brTopLeft", "brTopRight", "brBottomRight", "brBottomLeft"};
    for (int i = 0; i < 4; ++i)
        lines << QStringLiteral("\t\tel.userData.borderWidth.%1 = %2;").arg(QLatin1String(sides[i]), QLatin1String(args[i]));
    for (int i = 0; i < 4; ++i)
        lines << QStringLiteral("\t\tel.userData.borderRadius.%1 = %2;").arg(QLatin1String(corners[i]), QLatin1String(args[4 + i]));
    lines << QStringLiteral("\t}") << QStringLiteral("\tlet width = el.userData.width / 100.0;") << QStringLiteral("\tlet height = el.userData.height / 100.0;")
          << QStringLiteral("\tskin.rectCalcBorderRadiiInnerShape(%1);").arg(m);
    if (mesh) {
        // The element's material was disposed with its geometry: a fresh one with the same settings.
        lines << QStringLiteral("\tif (skin.rectHasRoundedCorners(%1)) {").arg(m) << srcIntend(getRoundedRectGeometryCreateCode(), 2)
              << QStringLiteral("\t} else {") << QStringLiteral("\t\tgeometry = new THREE.PlaneGeometry(el.userData.width / 100.0, el.userData.height / 100.0, 5, 5);")
              << QStringLiteral("\t\tgeometry.name = '%1_geometry';").arg(id) << QStringLiteral("\t}") << QStringLiteral("\tel.geometry = geometry;");
    }
    if (hasBorder)
        lines << QStringLiteral("\tel.userData.borderRadiusInnerShape = {};") << srcIntend(getRectBorderCreateCode(), 1);
    lines << QStringLiteral("}");
    lines << QStringLiteral("%1.userData.backgroundColorAlpha = %2;").arg(m, jsNumber(background.alphaF()))
          << QStringLiteral("%1.userData.borderColorAlpha = %2;").arg(m, jsNumber(border.alphaF()))
          << QStringLiteral("%1.userData.setOpacityInternal = function(v) {").arg(m);
    // A text paints its background alpha into its texture.
    if (textured)
        lines << QStringLiteral("\t%1.material.opacity = v;").arg(m) << QStringLiteral("\tif (%1.userData.hasScrollbar) {").arg(m)
              << QStringLiteral("\t\t%1.userData.scrollbar.material.opacity = v;").arg(m)
              << QStringLiteral("\t\t%1.userData.scrollbarBg.material.opacity = v;").arg(m) << QStringLiteral("\t}");
    else if (mesh)
        lines << QStringLiteral("\t%1.material.opacity = v * %1.userData.backgroundColorAlpha;").arg(m);
    if (hasBorder)
        lines << QStringLiteral("\t%1.userData.border.material.opacity = v * %1.userData.borderColorAlpha;").arg(m);
    lines << QStringLiteral("\tif (%1.userData.zqSubElement) {").arg(m) << QStringLiteral("\t\t%1.userData.zqSubElement.material.opacity = v").arg(m)
          << QStringLiteral("\t\t%1.userData.zqSubElement.visible = (v>0 && %1.userData.visible);").arg(m) << QStringLiteral("\t}")
          << QStringLiteral("\t%1.visible = (v>0 && %1.userData.visible);").arg(m) << QStringLiteral("}");
    // Background and border setters exist for every rectangle so that actions and logic
    // blocks aimed at one without them do nothing instead of failing.
    lines << QStringLiteral("%1.userData.setBackgroundColor = function(v) {").arg(m)
          << QStringLiteral("\tif (%1.material) %1.material.color = v;").arg(m) << QStringLiteral("}")
          << QStringLiteral("%1.userData.setBackgroundColorAlpha = function(v) {").arg(m)
          << QStringLiteral("\t%1.userData.backgroundColorAlpha = v;").arg(m) << QStringLiteral("\t%1.userData.setOpacity(%1.userData.opacity);").arg(m)
          << QStringLiteral("}") << QStringLiteral("%1.userData.setBorderColor = function(v) {").arg(m)
          << QStringLiteral("\tif (%1.userData.border) %1.userData.border.material.color = v;").arg(m) << QStringLiteral("}")
          << QStringLiteral("%1.userData.setBorderColorAlpha = function(v) {").arg(m)
          << QStringLiteral("\t%1.userData.borderColorAlpha = v;").arg(m) << QStringLiteral("\t%1.userData.setOpacity(%1.userData.opacity);").arg(m)
          << QStringLiteral("}");
    lines << QStringLiteral("el.userData.createGeometry(%1, %2, %3, %4, %5, %6, %7, %8);")
                 .arg(widths[0]).arg(widths[1]).arg(widths[2]).arg(widths[3]).arg(radii[0]).arg(radii[1]).arg(radii[2]).arg(radii[3]);
    return lines;
}

QStringList VrSkinElementRectangle::getInitCreateCode()
{
    return rectangleCode(false);
}

QStringList VrSkinElementText::getInitCreateCode()
{
    const auto e = element.dynamicCast<SkinElementText>();
    if (!e)
        return rectangleCode(false);
    QStringList lines = rectangleCode(true);
    const QString m = QStringLiteral("me._") + uid();
    const QString id = encodeJson(e->id);
    const QColor color = e->textColor.isValid() ? e->textColor : QColor(0, 0, 0);
    lines << QStringLiteral("el.userData.backgroundColor = %1;").arg(getThreeColor(e->backgroundColor))
          << QStringLiteral("el.userData.textColor = '%1';").arg(color.name(QColor::HexRgb).toLower())
          << QStringLiteral("el.userData.textColorAlpha = %1;").arg(g6(color.alphaF()));
    if (const QString classes = getClassesArrayString(e->cssClassesList()); !classes.isEmpty())
        lines << QStringLiteral("el.userData.cssClasses = %1;").arg(classes);
    lines << QStringLiteral("var canvas = document.createElement('canvas');")
          << QStringLiteral("canvas.width = %1;").arg(qRound64(double(e->w()) * 2)) << QStringLiteral("canvas.height = %1;").arg(qRound64(double(e->h()) * 2))
          << QStringLiteral("el.userData.textCanvas = canvas;") << QStringLiteral("el.userData.textCanvasContext = canvas.getContext('2d');")
          << QStringLiteral("var tmpCanvas = document.createElement('canvas');") << QStringLiteral("el.userData.tmpCanvas = tmpCanvas;")
          << QStringLiteral("el.userData.tmpCanvasContext = tmpCanvas.getContext('2d');");

    // Background and the rasterised text, at the scroll position or aligned vertically.
    lines << QStringLiteral("el.userData.zqTextureFromCanvas = function() {") << QStringLiteral("\tvar canv = %1.userData.textCanvas;").arg(m)
          << QStringLiteral("\tvar ctx = %1.userData.textCanvasContext;").arg(m) << QStringLiteral("\tvar tmpCanv = %1.userData.tmpCanvas;").arg(m)
          << QStringLiteral("\tctx.clearRect(0, 0, canv.width, canv.height);");
    if (e->backgroundEnabled)
        lines << QStringLiteral("\tctx.fillStyle = 'rgba(' + %1.userData.backgroundColor.r * 255 + ', ' + %1.userData.backgroundColor.g * 255 + ', ' + "
                                "%1.userData.backgroundColor.b * 255 + ', ' + %1.userData.backgroundColorAlpha + ')';")
                     .arg(m)
              << QStringLiteral("\tctx.fillRect(0, 0, canv.width, canv.height);");
    lines << QStringLiteral("\tif (tmpCanv.width > 0 && tmpCanv.height > 0) {");
    if (e->autoSize || e->textAlignVert <= 0)
        lines << QStringLiteral("\t\tctx.drawImage(tmpCanv, 0, ( %1.userData.scrollPosPercent ? tmpCanv.height * %1.userData.scrollPosPercent : 0), "
                                "canv.width, canv.height, 0, 0, canv.width, canv.height);")
                     .arg(m);
    else if (e->textAlignVert == 1)
        lines << QStringLiteral("\t\tctx.drawImage(tmpCanv, 0, canv.height / 2 - tmpCanv.height / 2);");
    else
        lines << QStringLiteral("\t\tctx.drawImage(tmpCanv, 0, canv.height - tmpCanv.height);");
    lines << QStringLiteral("\t}");
    if (e->autoSize)
        lines << QStringLiteral("\t%1.userData.width = %1.userData.boxWidthCanv;").arg(m)
              << QStringLiteral("\t%1.userData.height = %1.userData.boxHeightCanv;").arg(m) << QStringLiteral("\t%1.userData.createGeometry();").arg(m)
              << QStringLiteral("\tvar newPos = skin.getElementVrPosition(%1, %2, %3);").arg(m, g6(e->dxInPx()), g6(e->dyInPx()))
              << QStringLiteral("\t%1.position.x = newPos.x;").arg(m) << QStringLiteral("\t%1.position.y = newPos.y;").arg(m);
    lines << QStringLiteral("\tvar textTexture = new THREE.CanvasTexture(canv);") << QStringLiteral("\ttextTexture.name = '%1_texture';").arg(id)
          << QStringLiteral("\ttextTexture.minFilter = THREE.LinearFilter;") << QStringLiteral("\ttextTexture.colorSpace = THREE.LinearSRGBColorSpace;")
          << QStringLiteral("\ttextTexture.wrapS = THREE.ClampToEdgeWrapping;") << QStringLiteral("\ttextTexture.wrapT = THREE.ClampToEdgeWrapping;")
          << QStringLiteral("\tif (%1.material.map) {").arg(m) << QStringLiteral("\t\t%1.material.map.dispose();").arg(m) << QStringLiteral("\t}")
          << QStringLiteral("\t%1.material.map = textTexture;").arg(m) << QStringLiteral("\t%1.material.needsUpdate = true;").arg(m)
          << QStringLiteral("\tplayer.repaint();") << QStringLiteral("}");

    // Layout: the div's styles, the second set 20 pixels narrower for a scroll bar.
    const auto styles = [&](bool reserve) {
        QString css = commonTextCssStyles(*e, true, reserve).join(QLatin1Char(' '));
        QString outer = encodeJson(e->cssStyles.simplified());
        if (!outer.isEmpty() && !outer.endsWith(QLatin1Char(';')))
            outer += QLatin1Char(';');
        return css + outer;
    };
    const bool scrolling = e->scrollBar && !e->autoSize;
    const auto paint = [&](bool reserve, bool measure) {
        return QStringLiteral("\tskin.paintTextDivToCanvas(%1, '%2' + '; color: ' + %1.userData.textColor + ' !important;', %3, %4, %5%6);")
            .arg(m, styles(reserve), !e->autoSize && e->textAlignVert > 0 ? QStringLiteral("true") : QStringLiteral("false"),
                 e->autoSize ? QStringLiteral("true") : QStringLiteral("false"), scrolling ? QStringLiteral("true") : QStringLiteral("false"),
                 measure ? QStringLiteral(", true") : QString());
    };
    lines << QStringLiteral("el.userData.zqRenderText = function() {") << QStringLiteral("\tskin.removeChildren(%1, 'scrollbar');").arg(m);
    if (!scrolling) {
        lines << paint(false, false) << QStringLiteral("\t%1.userData.hasScrollbar = false;").arg(m);
    } else {
        lines << paint(false, true) << QStringLiteral("\tif (%1.userData.totalHeightCanv > (%1.userData.height)) {").arg(m)
              << QLatin1Char('\t') + paint(true, false) << QStringLiteral("\t} else {") << QLatin1Char('\t') + paint(false, false)
              << QStringLiteral("\t}") << QStringLiteral("\t%1.userData.scrollPosPercent = 0.0").arg(m)
              << QStringLiteral("\tif (%1.userData.totalHeightCanv > ((%1.userData.height))) {").arg(m) << srcIntend(scrollBarCode(), 2)
              << QStringLiteral("\t} else {") << QStringLiteral("\t\t%1.userData.hasScrollbar = false;").arg(m) << QStringLiteral("\t}");
    }
    lines << QStringLiteral("}");

    if (!text) {
        text = QSharedPointer<SkinText>::create(e->text);
        if (scope)
            scope->fullEvaluationString(text.data(), false);
    }
    lines << updateTextFunction(QStringLiteral("el"), *text);
    QList<PlayerEvent> events = text->events;
    if (events.contains(PlayerEvent(5)))
        events = {PlayerEvent(5)};
    for (PlayerEvent event : std::as_const(events))
        codeMapAppendCode(int(event), {m + QStringLiteral(".userData.zqUpdateText();")});
    lines << QStringLiteral("el.userData.setBackgroundColor = function(v) {") << QStringLiteral("\t%1.userData.backgroundColor = v;").arg(m)
          << QStringLiteral("}") << QStringLiteral("el.userData.setBackgroundColorAlpha = function(v) {")
          << QStringLiteral("\t%1.userData.backgroundColorAlpha = v;").arg(m) << QStringLiteral("}")
          << QStringLiteral("el.userData.setTextColor = function(v) {") << QStringLiteral("\t%1.userData.textColor = '#' + v.getHexString();").arg(m)
          << QStringLiteral("}") << QStringLiteral("el.userData.setTextColorAlpha = function(v) {")
          << QStringLiteral("\t%1.userData.textColorAlpha = v;").arg(m) << QStringLiteral("}");
    return lines;
}

QStringList VrSkinElementText::updateTextFunction(const QString& prefix, const SkinText& value)
{
    QStringList lines{prefix + QStringLiteral(".userData.zqUpdateText=function(force) {"), QStringLiteral("\tvar params = [];")};
    for (const QString& argument : value.templateArguments)
        lines << QStringLiteral("\tparams.push(player._(String(") + argument + QStringLiteral(")));");
    lines << QStringLiteral("\tvar hs = player._(") + (value.translationTemplate.isEmpty() ? QStringLiteral("\"\"") : value.translationTemplate)
                 + QStringLiteral(", params);")
          << QStringLiteral("\tif (hs!=this.zqText || force) {") << QStringLiteral("\t\tthis.zqText=hs;") << QStringLiteral("\t\tthis.zqRenderText();")
          << QStringLiteral("\t}") << QStringLiteral("}");
    return lines;
}

// The track, the thumb and two unseen page areas on the text's right edge.
QStringList VrSkinElementText::scrollBarCode()
{
    const QString m = QStringLiteral("me._") + uid();
    const QString id = encodeJson(element ? element->id : QString());
    const QString w = QStringLiteral("20");
    const auto mesh = [&](const QString& field, const QString& height, const QString& colour, const QString& suffix, bool add) {
        QStringList out{QStringLiteral("geometry = new THREE.PlaneGeometry(%1 / 100.0, %2.userData.%3, 5, 5 );").arg(w, m, height),
                        QStringLiteral("geometry.name = '%1_%2Geometry';").arg(id, suffix),
                        QStringLiteral("material = new THREE.MeshBasicMaterial( {color: %1, side: THREE.DoubleSide, transparent: true } );").arg(colour),
                        QStringLiteral("material.name = '%1_%2Material';").arg(id, suffix),
                        QStringLiteral("%1.userData.%2 = new THREE.Mesh( geometry, material );").arg(m, field),
                        QStringLiteral("%1.userData.%2.name = '%3_%4';").arg(m, field, id, suffix)};
        if (add)
            out << QStringLiteral("%1.add(%1.userData.%2);").arg(m, field);
        return out;
    };
    QStringList lines{
        QStringLiteral("%1.userData.pagePercent = ((%1.userData.height) - %1.userData.lineHeight) / %1.userData.totalHeightCanv;").arg(m),
        QStringLiteral("%1.userData.maxScrollPercent = (%1.userData.totalHeightCanv - (1 * (%1.userData.height))) / %1.userData.totalHeightCanv;").arg(m)};
    lines << mesh(QStringLiteral("scrollbarBg"), QStringLiteral("height / 100.0"), QStringLiteral("0x7f7f7f"), QStringLiteral("scrollbarBg"), true)
          << QStringLiteral("%1.userData.scrollbarXPos = (%1.userData.width - %2) / 200.0;").arg(m, w)
          << QStringLiteral("%1.userData.scrollbarBg.position.x = %1.userData.scrollbarXPos;").arg(m)
          << QStringLiteral("%1.userData.scrollbarBg.position.z = %1.position.z + 0.01;").arg(m)
          << QStringLiteral("%1.userData.scrollbarBg.userData.stopPropagation = true;").arg(m)
          << QStringLiteral("%1.userData.scrollbarHeight = ((1 * %1.userData.height) / %1.userData.totalHeightCanv) * %1.userData.height;").arg(m)
          << mesh(QStringLiteral("scrollbar"), QStringLiteral("scrollbarHeight / 100.0"), QStringLiteral("0xbfbfbf"), QStringLiteral("scrollbar"), true)
          << QStringLiteral("%1.userData.scrollbar.position.x = %1.userData.scrollbarXPos;").arg(m)
          << QStringLiteral("%1.userData.scrollbar.position.z = %1.position.z + 0.02;").arg(m)
          << QStringLiteral("%1.userData.scrollbarYPosMin = (%1.userData.height - %1.userData.scrollbarHeight) / 200.0;").arg(m)
          << QStringLiteral("%1.userData.scrollbarYPosMax = %1.userData.scrollbarYPosMin - (%1.userData.height - %1.userData.scrollbarHeight) / 100.0;").arg(m)
          << QStringLiteral("%1.userData.scrollbar.position.y = %1.userData.scrollbarYPosMin;").arg(m);
    // Paging moves the text by one page less a line, and the thumb by as much of the track.
    const QList<std::tuple<QString, QString, QString, QString>> pages{
        {QStringLiteral("scrollbarPageDown"), QStringLiteral("-="), QStringLiteral("Math.max(%1.userData.scrollPosPercent, 0)"), QString()},
        {QStringLiteral("scrollbarPageUp"), QStringLiteral("+="), QStringLiteral("Math.min(%1.userData.scrollPosPercent, %1.userData.maxScrollPercent)"),
         QStringLiteral("-")}};
    for (const auto& [field, step, clamp, below] : pages) {
        const bool down = below.isEmpty();
        lines << mesh(field, QStringLiteral("height / 200.0"), QStringLiteral("0x000000"), field, false)
              << QStringLiteral("%1.userData.%2.userData.onclick = function() {").arg(m, field)
              << QStringLiteral("\t%1.userData.scrollPosPercent %2 %1.userData.pagePercent;").arg(m, step)
              << QStringLiteral("\t%1.userData.scrollPosPercent = %2;").arg(m, QString(clamp).arg(m))
              << QStringLiteral("\t%1.userData.zqTextureFromCanvas();").arg(m)
              << QStringLiteral("\t%1.userData.scrollbar.position.y %2= (%1.userData.height * %1.userData.pagePercent) / 100.0;")
                     .arg(m, down ? QStringLiteral("+") : QStringLiteral("-"))
              << QStringLiteral("\t%1.userData.scrollbar.position.y = Math.%2(%1.userData.scrollbar.position.y, %1.userData.%3);")
                     .arg(m, down ? QStringLiteral("min") : QStringLiteral("max"), down ? QStringLiteral("scrollbarYPosMin") : QStringLiteral("scrollbarYPosMax"))
              << QStringLiteral("}") << QStringLiteral("%1.userData.%2.position.x = %1.userData.scrollbarXPos;").arg(m, field)
              << QStringLiteral("%1.userData.%2.position.y = %3%1.userData.height / 400.0;").arg(m, field, below)
              << QStringLiteral("%1.userData.%2.position.z = %1.position.z + 0.05;").arg(m, field)
              << QStringLiteral("%1.userData.%2.userData.stopPropagation = true;").arg(m, field)
              << QStringLiteral("%1.userData.%2.userData.clickInvisible = true;").arg(m, field)
              << QStringLiteral("%1.userData.%2.visible = false;").arg(m, field) << QStringLiteral("%1.add(%1.userData.%2);").arg(m, field);
    }
    lines << QStringLiteral("%1.userData.hasScrollbar = true;").arg(m);
    return lines;
}

void VrSkinElementText::getEvents()
{
    VrSkinElement::getEvents();
    const QStringList update{QStringLiteral("me._%1.userData.zqUpdateText(true);").arg(uid())};
    onLateInit(update);
    onUpdateSize(update);
}

bool VrSkinElementText::getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                               QStringList& preamble, QStringList& body)
{
    Q_UNUSED(preamble);
    if (!action->evaluatedText)
        return false;
    body << srcIntend(updateTextFunction(target, *action->evaluatedText), 1) << QStringLiteral("%1.userData.zqUpdateText();").arg(target);
    return true;
}

// --- images -------------------------------------------------------------------------------

namespace {

// PNG bytes without metadata (no time stamp): the same picture gives the same file, so a
// second output run leaves the skin's pictures untouched.
QByteArray vrSkinPng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

QString VrSkinElementImage::imageName(const QString& suffix) const
{
    const QString folder = scope ? scope->imageFolder : QString();
    return (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + uid() + suffix + QStringLiteral(".png");
}

bool VrSkinElementImage::generateImages(QSharedPointer<ZqProgress>)
{
    const auto image = element.dynamicCast<SkinElementImage>();
    if (!image || image->images.isEmpty() || !scope)
        return true;
    static const char* suffixes[] = {"", "__over", "__active"};
    for (int i = 0; i < image->images.size() && i < 3; ++i) {
        // Empty picture slots get no file.
        if (image->images[i] && !image->images[i]->qImage().isNull())
            scope->addImage(imageName(QLatin1String(suffixes[i])), vrSkinPng(image->images[i]->qImage()));
    }
    return true;
}

QStringList VrSkinElementImage::getInitCreateCode()
{
    // The file name is made of the uid, which is script-safe; the folder comes from the output settings.
    return texturedMeshCode(QStringLiteral("new THREE.TextureLoader().load(basePath + '%1')").arg(encodeJson(imageName(QString()))));
}

bool VrSkinElementImage::hasState(int index) const
{
    if (const auto svg = element.dynamicCast<SkinElementSvg>())
        return !(index == 1 ? svg->imageOver : svg->imageActive).isEmpty();
    const auto image = element.dynamicCast<SkinElementImage>();
    return image && image->images.size() > index && image->images[index] && !image->images[index]->qImage().isNull();
}

QStringList VrSkinElementImage::getImageTextureLines()
{
    const QString m = QStringLiteral("me._") + uid();
    const QString loader = QStringLiteral("new THREE.TextureLoader().load(basePath + '%1')");
    QStringList lines = texturedMeshCode(loader.arg(encodeJson(imageName(QString()))));
    lines << QStringLiteral("el.userData.materialNormal = el.material;");
    const QList<QPair<QString, QString>> states{{QStringLiteral("materialOver"), QStringLiteral("__over")},
                                                {QStringLiteral("materialActive"), QStringLiteral("__active")}};
    for (int i = 0; i < states.size(); ++i) {
        if (!hasState(i + 1))
            continue;
        lines << QStringLiteral("el.userData.%1 = new THREE.MeshBasicMaterial({ map: %2, side: THREE.DoubleSide, transparent: true });")
                     .arg(states[i].first, loader.arg(encodeJson(imageName(states[i].second))));
    }
    lines << get3StatesOpacityInternalCode();
    if (hasState(1)) {
        onMouseEnter({QStringLiteral("%1.material = %1.userData.materialOver;").arg(m)});
        onMouseOut({QStringLiteral("%1.material = %1.userData.materialNormal;").arg(m)});
    }
    return lines;
}

QStringList VrSkinElementButton::getInitCreateCode()
{
    return getImageTextureLines();
}

QStringList VrSkinElementSvg::getInitCreateCode()
{
    return getImageTextureLines();
}

bool VrSkinElementSvg::generateImages(QSharedPointer<ZqProgress>)
{
    const auto svg = element.dynamicCast<SkinElementSvg>();
    if (!svg || !scope || !scope->owner)
        return true;
    const QSize size(qMax(1, int(svg->w())), qMax(1, int(svg->h())));
    const QList<QPair<QByteArray, QString>> states{{svg->imageNormal, QString()},
                                                   {svg->imageOver, QStringLiteral("__over")},
                                                   {svg->imageActive, QStringLiteral("__active")}};
    for (const auto& [data, suffix] : states) {
        if (!data.isEmpty())
            scope->addImage(imageName(suffix), vrSkinPng(svgToImage(data, size)));
    }
    return true;
}

// --- node images ---------------------------------------------------------------------------

QStringList VrSkinElementNodeImage::getInitCreateCode()
{
    const auto e = element.dynamicCast<SkinElementNodeImage>();
    const QString m = QStringLiteral("me._") + uid();
    QStringList lines = texturedMeshCode(QStringLiteral("null"));
    QString node = QStringLiteral("player.getCurrentNode()");
    if (e && !e->nodeImageNodeId.isEmpty())
        node = QStringLiteral("'%1'").arg(encodeJson(e->nodeImageNodeId.startsWith(QLatin1Char('{')) ? e->nodeImageNodeId.mid(1, e->nodeImageNodeId.size() - 2)
                                                                                              : e->nodeImageNodeId));
    else if (inCloner() || inCloneParent() || inHotspotTemplate())
        node = QStringLiteral("me.zqNodeId");
    lines << QStringLiteral("el.userData.zqNodeImageSource = function() {") << QStringLiteral("\treturn %1;").arg(node) << QStringLiteral("}")
          << QStringLiteral("el.userData.zqUpdateNodeImage = function() {")
          << QStringLiteral("\tlet id = %1.userData.zqNodeImageSource();").arg(m)
          << QStringLiteral("\tif (id == %1.zqNodeId) return;").arg(m) << QStringLiteral("\t%1.zqNodeId = id;").arg(m)
          << QStringLiteral("\t%1.userData.zqImageUrl = basePath + 'images/thumb_' + id + '.jpg';").arg(m)
          << QStringLiteral("\tif (%1.userData.texture) %1.userData.texture.dispose();").arg(m)
          << QStringLiteral("\t%1.userData.texture = new THREE.TextureLoader().load(%1.userData.zqImageUrl);").arg(m)
          << QStringLiteral("\t%1.material.map = %1.userData.texture;").arg(m) << QStringLiteral("\t%1.material.needsUpdate = true;").arg(m)
          << QStringLiteral("\tplayer.repaint();") << QStringLiteral("}");
    onLateInit({m + QStringLiteral(".userData.zqUpdateNodeImage();")});
    if (node == QLatin1String("player.getCurrentNode()"))
        onChangeNodeId({m + QStringLiteral(".userData.zqUpdateNodeImage();")});
    return lines;
}

QStringList VrSkinElementNodeImage::getNodeIdCode()
{
    return {QStringLiteral("el.userData.zqElementNodeId=function() {"), QStringLiteral("\treturn me._%1.zqNodeId;").arg(uid()),
            QStringLiteral("}")};
}

QStringList VrSkinElementNodeImage::getIsActiveCode()
{
    return {QStringLiteral("me._%1.userData.zqIsActive=function() {").arg(uid()),
            QStringLiteral("\treturn player.getCurrentNode()==me._%1.zqNodeId;").arg(uid()), QStringLiteral("}")};
}

// --- cloners ---------------------------------------------------------------------------------

QStringList VrSkinElementCloner::getInitCreateCode()
{
    const auto cloner = element.dynamicCast<SkinElementCloner>();
    if (!cloner || !scope || !scope->getSkin())
        return {};
    const QString m = QStringLiteral("me._") + uid();
    const SkinElementDirection direction = cloner->clonerDirection;
    const bool single = direction == ElementDirectionSinglerow || direction == ElementDirectionSinglecolumn;
    QStringList lines = getEmptyElementInitCreateCode() + VrSkinElementResizable::getInitCreateCode();
    if (single)
        lines << QStringLiteral("el.userData.zqNumRepeat = 100;") << QStringLiteral("el.userData.zqCloneOffset = 0;");
    else
        lines << QStringLiteral("el.userData.zqNumRepeat = %1;").arg(QString::number(double(cloner->clonerRepeat), 'g', -1));
    lines << QStringLiteral("el.userData.zqNumRows = 0;") << QStringLiteral("el.userData.zqNumCols = 0;")
          << QStringLiteral("el.userData.zqUpdating = false;") << QStringLiteral("el.userData.zqFilter = [];")
          << QStringLiteral("el.userData.zqInstances = [];") << QStringLiteral("el.userData.zqCurrentFilter = [];");
    if (single) {
        // One page is one row (single row) or one column (single column) of cells.
        const QString page = direction == ElementDirectionSinglerow ? QStringLiteral("zqNumCols") : QStringLiteral("zqNumRows");
        lines << QStringLiteral("el.userData.zqGoUp = function() {")
              << QStringLiteral("\tif (%1.userData.zqCloneOffset + %1.userData.%2 <= %1.userData.zqNumFilterPassed) {").arg(m, page)
              << QStringLiteral("\t\t%1.userData.zqCloneOffset += %1.userData.%2;").arg(m, page)
              << QStringLiteral("\t\t%1.userData.zqCloneOffsetChanged = true;").arg(m) << QStringLiteral("\t\t%1.userData.zqUpdate();").arg(m)
              << QStringLiteral("\t}") << QStringLiteral("}") << QStringLiteral("el.userData.zqGoDown = function() {")
              << QStringLiteral("\tif (%1.userData.zqCloneOffset > 0) {").arg(m)
              << QStringLiteral("\t\t%1.userData.zqCloneOffset -= %1.userData.%2;").arg(m, page)
              << QStringLiteral("\t\t%1.userData.zqCloneOffset = Math.max(%1.userData.zqCloneOffset, 0);").arg(m)
              << QStringLiteral("\t\t%1.userData.zqCloneOffsetChanged = true;").arg(m) << QStringLiteral("\t\t%1.userData.zqUpdate();").arg(m)
              << QStringLiteral("\t}") << QStringLiteral("}");
    }
    lines << QStringLiteral("el.getFilteredNodes = function(tourNodes, filter) {") << QStringLiteral("\tvar filteredNodes = [];")
          << QStringLiteral("\tfor (var i = 0; i < tourNodes.length; i++) {") << QStringLiteral("\t\tvar nodeId = tourNodes[i];")
          << QStringLiteral("\t\tvar passed = true;") << QStringLiteral("\t\tvar nodeData = player.getNodeUserdata(nodeId);")
          << QStringLiteral("\t\tif (filter.length > 0) {") << QStringLiteral("\t\t\tfor (var j=0; j < filter.length; j++) {")
          << QStringLiteral("\t\t\t\tif (!nodeData['tags'] || nodeData['tags'].indexOf(filter[j].trim()) == -1) passed = false;")
          << QStringLiteral("\t\t\t}") << QStringLiteral("\t\t}") << QStringLiteral("\t\tif (passed) {")
          << QStringLiteral("\t\t\tfilteredNodes.push(nodeId);") << QStringLiteral("\t\t}") << QStringLiteral("\t}")
          << QStringLiteral("\treturn filteredNodes;") << QStringLiteral("}");
    lines << updateFunctionCode();
    // Filter tags and table cells come from the skin and the output's tables: escaped for their literals.
    lines << QStringLiteral("el.userData.zqFilter = [];");
    for (qsizetype i = 0; i < cloner->filterTags.size(); ++i)
        lines << QStringLiteral("el.userData.zqFilter[%1] = \"%2\";").arg(i).arg(encodeJson(cloner->filterTags.at(i)));
    if (cloner->clonerSource == ElementClonerSourceTable) {
        lines << QStringLiteral("el.userData.zqTagTable = [");
        for (const QString& row : std::as_const(cloner->tableContent))
            lines << QStringLiteral("\t{tag:\"%1\",title:\"%2\",description:\"%3\"},")
                         .arg(encodeJson(SkinElementCloner::getTagFromTableRow(row)), encodeJson(SkinElementCloner::getTitleFromTableRow(row)),
                              encodeJson(SkinElementCloner::getDescriptionFromTableRow(row)));
        lines << QStringLiteral("\t];");
    }
    return lines;
}

QStringList VrSkinElementCloner::updateFunctionCode()
{
    const auto cloner = element.dynamicCast<SkinElementCloner>();
    const QString u = uid();
    const QString m = QStringLiteral("me._") + u;
    const SkinElementDirection direction = cloner->clonerDirection;
    const bool singleRow = direction == ElementDirectionSinglerow;
    const bool singleColumn = direction == ElementDirectionSinglecolumn;
    const bool single = singleRow || singleColumn;
    const bool rowsFirst = direction == ElementDirectionHorizontal || singleColumn;
    const SkinElementUnit unit = cloner->clonerRepeatUnit;
    const bool centred = single && cloner->clonerCenter;
    QStringList lines{QStringLiteral("el.userData.zqUpdate = function(filter) {"),
                      QStringLiteral("\tif(%1.userData.zqUpdating == true) return;").arg(m),
                      QStringLiteral("\t%1.userData.zqUpdating = true;").arg(m), QStringLiteral("\tvar el=%1;").arg(m)};
    // The grid: cells that fit the repeat value, at least one. Rows first count rows along
    // the height, columns first columns along the width; y points up.
    const QString count = rowsFirst ? QStringLiteral("Rows") : QStringLiteral("Cols");
    const QString other = rowsFirst ? QStringLiteral("Cols") : QStringLiteral("Rows");
    const QString extent = rowsFirst ? QStringLiteral("height") : QStringLiteral("width");
    const QString parentExtent = rowsFirst ? QStringLiteral("parentHeight") : QStringLiteral("parentWidth");
    const QString offset = rowsFirst ? QStringLiteral("offsetTop") : QStringLiteral("offsetLeft");
    const QString along = rowsFirst ? QStringLiteral("- %1.userData.y").arg(m) : QStringLiteral("+ %1.userData.x").arg(m);
    const bool oneLine = rowsFirst ? singleColumn : singleRow;
    lines << QStringLiteral("\tvar curNum%1 = 0;").arg(count);
    if (unit == (rowsFirst ? ElementUnitRows : ElementUnitColumns) && !oneLine)
        lines << QStringLiteral("\tcurNum%1 = %2.userData.zqNumRepeat;").arg(count, m);
    else if (unit == ElementUnitPixels && !oneLine)
        lines << QStringLiteral("\tcurNum%1 = %2.userData.zqNumRepeat / %2.userData.%3;").arg(count, m, extent);
    else if (unit == ElementUnitPercent || oneLine)
        lines << QStringLiteral("\tvar %1 = %2.parent.userData.%3;").arg(parentExtent, m, extent)
              << QStringLiteral("\t%1.userData.%2 = (%1.parent.userData.%3 / 200.0) %4 - (%1.userData.%3 / 200.0);").arg(m, offset, extent, along)
              << QStringLiteral("\tcurNum%1 = Math.floor(((%2 - (%3.userData.%4 * 100.0)) * %3.userData.zqNumRepeat / 100.0) / %3.userData.%5);")
                     .arg(count, parentExtent, m, offset, extent);
    lines << QStringLiteral("\tif (curNum%1 < 1) curNum%1 = 1;").arg(count);
    // A call with a list stores it; the tags added below go into a copy, not into the stored filter.
    lines << QStringLiteral("\tif (typeof filter=='object') {") << QStringLiteral("\t\tel.userData.zqFilter = filter;") << QStringLiteral("\t} else {")
          << QStringLiteral("\t\tfilter = el.userData.zqFilter;") << QStringLiteral("\t};") << QStringLiteral("\tfilter = filter.slice();");
    if (cloner->clonerInheritTags) {
        QString prefix;
        QSharedPointer<SkinElementCloner> last = cloner;
        const QSharedPointer<Skin> skin = scope->getSkin();
        const QSharedPointer<SkinElement> self = skin ? skin->getSkinElementSPtr(cloner.data()) : nullptr;
        for (QSharedPointer<SkinElement> a = self ? self->parent() : nullptr; a; a = a->parent()) {
            const auto outer = a.dynamicCast<SkinElementCloner>();
            if (!outer)
                continue;
            prefix += QStringLiteral("parentScope.");
            if (last->clonerInheritTags)
                lines << QStringLiteral("\tif (%1zqTag) filter.push(%1zqTag);").arg(prefix)
                      << QStringLiteral("\tfilter=filter.concat(%1_%2.userData.zqFilter);").arg(prefix, outer->uid);
            last = outer;
        }
        lines << QStringLiteral("\tif (me.zqTag) filter.push(me.zqTag);");
    }
    lines << QStringLiteral("\tfilter=filter.sort();");
    QString same = QStringLiteral("(el.userData.zqInstances.length > 0) && (filter.length === el.userData.zqCurrentFilter.length) && "
                                  "(filter.every(function(value, index) { return value === el.userData.zqCurrentFilter[index] }) )");
    // Sources of the player (languages, hotspots, floor plans, view states) change without the filter: always rebuilt.
    const SkinElementClonerSource source = cloner->clonerSource;
    const bool tableLike = source == ElementClonerSourceNodes || source == ElementClonerSourceTable;
    if (!tableLike)
        same = QStringLiteral("false");
    if (single)
        same += centred ? QStringLiteral(" && false") : QStringLiteral(" && (!%1.userData.zqCloneOffsetChanged)").arg(m);
    lines << QStringLiteral("\tif ((el.userData.zqNum%1 == curNum%1) && %2) {").arg(count, same)
          << QStringLiteral("\t\t%1.userData.zqUpdating = false;").arg(m) << QStringLiteral("\t\treturn;") << QStringLiteral("\t} else {")
          << QStringLiteral("\t\tel.userData.zqNum%1 = 1;").arg(other) << QStringLiteral("\t\tel.userData.zqNum%1 = curNum%1;").arg(count)
          << QStringLiteral("\tvar centerOffsetHor = 0;") << QStringLiteral("\tvar centerOffsetVert = 0;");
    // A centred single row or column: the free length beside its whole cells, halved.
    const QString centreOffset = singleColumn ? QStringLiteral("centerOffsetVert") : QStringLiteral("centerOffsetHor");
    if (centred)
        lines << QStringLiteral("\t%1 = ((%2 - (%3.userData.%4 * 100.0)) % %3.userData.%5) / 2;").arg(centreOffset, parentExtent, m, offset, extent);
    lines << QStringLiteral("\t\t%1.userData.zqCloneOffsetChanged = false;").arg(m) << QStringLiteral("\t}");
    lines << QStringLiteral("\tel.userData.zqCurrentFilter = filter;") << QStringLiteral("\tel.userData.zqInstances = [];")
          << QStringLiteral("\tel.remove(...el.children);") << QStringLiteral("\tvar tourNodes = player.getNodeIds();");
    if (cloner->clonerInvertOrder)
        lines << QStringLiteral("\ttourNodes = tourNodes.reverse();");
    lines << QStringLiteral("\tvar row = 0;") << QStringLiteral("\tvar column = 0;") << QStringLiteral("\tvar currentIndex = 0;")
          << QStringLiteral("\tvar keepCloning = true;") << QStringLiteral("\t%1.userData.zqNumFilterPassed = 0;").arg(m);
    const bool nodes = cloner->clonerSource == ElementClonerSourceNodes;
    if (nodes) {
        if (centred) {
            // All items fit: they are centred as a block.
            lines << QStringLiteral("\tvar numNodes = %1.getFilteredNodes(tourNodes, filter).length;").arg(m)
                  << QStringLiteral("\tif ((%1 - (%2.userData.%3 * 100.0)) > (%2.userData.%4 * numNodes)) {").arg(parentExtent, m, offset, extent)
                  << QStringLiteral("\t\t%1 = ((%2 - (%3.userData.%4 * 100.0)) - (%3.userData.%5 * numNodes)) / 2;").arg(centreOffset, parentExtent, m, offset, extent)
                  << QStringLiteral("\t}");
        }
        lines << QStringLiteral("\ttourNodes = %1.getFilteredNodes(tourNodes, filter);").arg(m)
              << QStringLiteral("\t%1.userData.zqNumFilterPassed = tourNodes.length;").arg(m)
              << QStringLiteral("\tfor (var i = 0; i < tourNodes.length; i++) {") << QStringLiteral("\t\tvar nodeId = tourNodes[i];")
              << QStringLiteral("\t\tvar nodeData = player.getNodeUserdata(nodeId);");
    } else if (!tableLike) {
        // Rows made from what the player lists, in the table's form.
        static const QMap<SkinElementClonerSource, QString> lists{
            {ElementClonerSourceTranslations,
             QStringLiteral("player.getProjectTranslations().map(function(t) { return {tag: t.langCode, title: t.langName}; })")},
            {ElementClonerSourceHotspots,
             QStringLiteral("player.getPointHotspotIds().map(function(id) { var h = player.getHotspot(id); return {tag: id, title: h.title, "
                            "description: h.description}; })")},
            {ElementClonerSourceFloorPlans,
             QStringLiteral("player.getFloorplanIDs().map(function(id) { return {tag: id, title: player.getMapDetails(id).title}; })")},
            {ElementClonerSourceStates,
             QStringLiteral("Array.from({length: player.getStatesCount()}, function(v, k) { return {tag: k, title: player.getStateTitle(k)}; })")}};
        lines << QStringLiteral("\tvar items = %1;").arg(lists.value(source, QStringLiteral("[]")));
        if (cloner->clonerInvertOrder)
            lines << QStringLiteral("\titems = items.reverse();");
        lines << QStringLiteral("\t%1.userData.zqNumFilterPassed = items.length;").arg(m) << QStringLiteral("\tfor (var i = 0; i < items.length; i++) {")
              << QStringLiteral("\t\tvar nodeId = {tag: items[i].tag, title: items[i].title, description: items[i].description || '', nodecount: 0, "
                                "firstnode: ''};");
    } else {
        lines << QStringLiteral("\tvar firstNode;") << QStringLiteral("\tfor (var i = 0; i < el.userData.zqTagTable.length; i++) {")
              << QStringLiteral("\t\tvar cItem = el.userData.zqTagTable[i];") << QStringLiteral("\t\tfirstNode = '';")
              << QStringLiteral("\t\tcItem.nodecount = 0;") << QStringLiteral("\t\tfor (var j=0; j < tourNodes.length; j++) {")
              << QStringLiteral("\t\t\tvar nodeData = player.getNodeUserdata(tourNodes[j]);")
              << QStringLiteral("\t\t\tif ((nodeData['tags'].indexOf(cItem.tag) != -1) || (cItem.tag=='')) {")
              << QStringLiteral("\t\t\t\tvar passed = true;") << QStringLiteral("\t\t\t\tif (filter.length > 0) {")
              << QStringLiteral("\t\t\t\t\tfor (var k=0; k < filter.length; k++) {")
              << QStringLiteral("\t\t\t\t\t\tif (!nodeData['tags'] || nodeData['tags'].indexOf(filter[k].trim()) == -1) passed = false;")
              << QStringLiteral("\t\t\t\t\t}") << QStringLiteral("\t\t\t\t}") << QStringLiteral("\t\t\t\tif (passed) {")
              << QStringLiteral("\t\t\t\t\tcItem.nodecount++;") << QStringLiteral("\t\t\t\t\tif (firstNode == '') firstNode = tourNodes[j];")
              << QStringLiteral("\t\t\t\t}") << QStringLiteral("\t\t\t}") << QStringLiteral("\t\t}") << QStringLiteral("\t\tcItem.firstnode=firstNode;");
        if (cloner->clonerSkipEmpty)
            lines << QStringLiteral("\t\tif (cItem.nodecount == 0) continue;");
        lines << QStringLiteral("\t\t%1.userData.zqNumFilterPassed++;").arg(m) << QStringLiteral("\t\tvar nodeId = {};")
              << QStringLiteral("\t\tnodeId['tag'] = cItem.tag;") << QStringLiteral("\t\tnodeId['title'] = cItem.title;")
              << QStringLiteral("\t\tnodeId['description'] = cItem.description;") << QStringLiteral("\t\tnodeId['nodecount'] = cItem.nodecount;")
              << QStringLiteral("\t\tnodeId['firstnode'] = cItem.firstnode;");
    }
    const bool vertical = direction == ElementDirectionVertical;
    const bool horizontal = direction == ElementDirectionHorizontal;
    lines << QStringLiteral("\t\tif (!keepCloning || i < %1.userData.zqCloneOffset) continue;").arg(m) << QStringLiteral("\t\tvar parameter={};")
          << QStringLiteral("\t\tparameter.top = -(centerOffsetVert / 100.0) - (%2row * %1.userData.height) / 100.0;")
                 .arg(m, vertical && cloner->clonerInvert ? QStringLiteral("-") : QString())
          << QStringLiteral("\t\tparameter.left = (centerOffsetHor / 100.0) + (%2column * %1.userData.width) / 100.0;")
                 .arg(m, horizontal && cloner->clonerInvert ? QStringLiteral("-") : QString())
          << QStringLiteral("\t\tparameter.index=currentIndex;");
    if (nodes)
        lines << QStringLiteral("\t\tparameter.title=nodeData['title'];");
    // Instances outside the skin's 8 by 6 units are made but not drawn; a thousandth of a
    // unit of slack keeps cells that touch the edge (geometry is single precision).
    lines << QStringLiteral("\t\tvar inst = new SkinCloner_%1_Class(nodeId, me, el, parameter);").arg(u) << QStringLiteral("\t\tcurrentIndex++;")
          << QStringLiteral("\t\tel.userData.zqInstances.push(inst);") << QStringLiteral("\t\tvar bbox = new THREE.Box3().setFromObject(inst.__obj);")
          << QStringLiteral("\t\tvar clonerPosInSkin = skin.posInSkin(%1, me.zqParent);").arg(m)
          << QStringLiteral("\t\tif (bbox.isEmpty() || (bbox.min.x + clonerPosInSkin.x >= -4.001 && bbox.max.x + clonerPosInSkin.x <= 4.001 && "
                            "bbox.min.y + clonerPosInSkin.y >= -3.001 && bbox.max.y + clonerPosInSkin.y <= 3.001)) el.add(inst.__obj);");
    if (rowsFirst) {
        lines << QStringLiteral("\t\trow++;") << QStringLiteral("\t\tif (row >= el.userData.zqNumRows) {");
        if (singleColumn)
            lines << QStringLiteral("\t\t\tkeepCloning = false;");
        else
            lines << QStringLiteral("\t\t\trow = 0;") << QStringLiteral("\t\t\tcolumn++;") << QStringLiteral("\t\t\tel.userData.zqNumCols++;");
    } else {
        lines << QStringLiteral("\t\tcolumn++;") << QStringLiteral("\t\tif (column >= el.userData.zqNumCols) {");
        if (singleRow)
            lines << QStringLiteral("\t\t\tkeepCloning = false;");
        else
            lines << QStringLiteral("\t\t\tcolumn = 0;") << QStringLiteral("\t\t\trow++;") << QStringLiteral("\t\t\tel.userData.zqNumRows++;");
    }
    lines << QStringLiteral("\t\t}") << QStringLiteral("\t}");
    if (single)
        lines << QStringLiteral("\tplayer.setVariableValue('%1_hasDown', %2.userData.zqCloneOffset > 0);").arg(u, m)
              << QStringLiteral("\tplayer.setVariableValue('%1_hasUp', %2.userData.zqCloneOffset + %2.userData.%3 < %2.userData.zqNumFilterPassed);")
                     .arg(u, m, singleRow ? QStringLiteral("zqNumCols") : QStringLiteral("zqNumRows"));
    lines << QStringLiteral("\t%1.userData.zqNodeCount = %1.userData.zqNumFilterPassed;").arg(m)
          << QStringLiteral("\t%1.userData.zqUpdating = false;").arg(m) << QStringLiteral("\tplayer.triggerEvent('clonerchanged');")
          << QStringLiteral("}");
    return lines;
}

bool VrSkinElementCloner::getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target, QStringList& preamble,
                                                 QStringList& body)
{
    Q_UNUSED(preamble);
    const QString value = action->evaluatedValue.isEmpty() ? QStringLiteral("\"\"") : action->evaluatedValue;
    body << QStringLiteral("%1.zqText=%2;").arg(target, value);
    if (value == QLatin1String("\"\""))
        body << QStringLiteral("%1.userData.zqUpdate([]);").arg(target);
    else
        body << QStringLiteral("if (%1.zqText=='') {").arg(target) << QStringLiteral("\t%1.userData.zqUpdate([]);").arg(target)
             << QStringLiteral("} else {") << QStringLiteral("\t%1.userData.zqUpdate(%1.zqText.split(','));").arg(target) << QStringLiteral("}");
    return true;
}

void VrSkinElementCloner::getEvents()
{
    VrSkinElement::getEvents();
    onLateInit({QStringLiteral("me._%1.userData.zqUpdate();").arg(uid())});
    // The hotspots listed are those of the current node.
    const auto cloner = element.dynamicCast<SkinElementCloner>();
    if (cloner && cloner->clonerSource == ElementClonerSourceHotspots)
        onChangeNodeId({QStringLiteral("me._%1.userData.zqUpdate();").arg(uid())});
}

// --- markers, hotspots and timers ---------------------------------------------------------------

QStringList VrSkinElementMarker::getInitCreateCode()
{
    const auto marker = element.dynamicCast<SkinElementMarker>();
    QStringList lines = getEmptyElementInitCreateCode();
    lines << VrSkinElement::getInitCreateCode();
    lines << QStringLiteral("el.userData.zqIsMarkerActive = false;") << QStringLiteral("nodeMarker.push(el);")
          << QStringLiteral("el.userData.zqMarkerNodeId = '%1';").arg(encodeJson(marker ? marker->nodeId : QString()));
    return lines;
}

QStringList VrSkinElementMarker::getLateInitCode()
{
    const auto marker = element.dynamicCast<SkinElementMarker>();
    const QSharedPointer<Skin> skin = scope ? scope->getSkin() : nullptr;
    if (!marker || !skin || !skin->rootElement)
        return {};
    const QString m = QStringLiteral("me._") + uid();
    QStringList lines;
    const QList<QPair<QString, QString>> looks{{QStringLiteral("zqMarkerNormal"), marker->normalCloneId},
                                               {QStringLiteral("zqMarkerActive"), marker->activeCloneId}};
    for (const auto& [member, id] : looks) {
        const QSharedPointer<SkinElement> look = id.isEmpty() ? nullptr : skin->rootElement->findElement(id, false);
        if (!look) {
            lines << QStringLiteral("%1.userData.%2 = null;").arg(m, member);
            continue;
        }
        lines << QStringLiteral("%1.userData.%2 = new SkinElement_%3_Class(me, %1)._%3;").arg(m, member, look->uid)
              << QStringLiteral("%1.add(%1.userData.%2);").arg(m, member);
    }
    // The active look waits for the node change that activates the marker.
    lines << QStringLiteral("if (%1.userData.zqMarkerActive) {").arg(m)
          << srcIntend(setElementVisibilityLines(m + QStringLiteral(".userData.zqMarkerActive"), false), 1) << QStringLiteral("}");
    return lines;
}

QStringList VrSkinElementMarker::getIsActiveCode()
{
    return {QStringLiteral("me._%1.userData.zqIsActive=function() {").arg(uid()),
            QStringLiteral("\treturn me._%1.userData.zqIsMarkerActive ? true : false;").arg(uid()), QStringLiteral("}")};
}

QStringList VrSkinElementMarker::getNodeIdCode()
{
    return {QStringLiteral("el.userData.zqElementNodeId=function() {"),
            QStringLiteral("\tlet id = me._%1.userData.zqMarkerNodeId;").arg(uid()),
            QStringLiteral("\treturn (id.charAt(0)=='{') ? id.substr(1, id.length - 2) : '';"), QStringLiteral("}")};
}

QStringList VrSkinElementHotspot::getInitCreateCode()
{
    QStringList lines = getEmptyElementInitCreateCode();
    lines << VrSkinElement::getInitCreateCode();
    return lines;
}

QStringList VrSkinElementHotspot::getNodeIdCode()
{
    return {QStringLiteral("el.userData.zqElementNodeId=function() {"), QStringLiteral("\treturn me.zqNodeId;"), QStringLiteral("}")};
}

