// The VR generators of the element kinds: groups, coloured and textured meshes,
// text painted into canvas textures, cloners, node images, markers and timers.
#include "vrskin/vrskinelements.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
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
#include "zqimageimagetools.h"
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
              << QStringLiteral("\tmaterial = new THREE.MeshBasicMaterial( { color: %1, side : THREE.DoubleSide, transparent : (player.get3dModelType() != 2 || %2) } ); ")
                     .arg(getThreeColor(background), rect->hasAlpha() || textured ? QStringLiteral("true") : QStringLiteral("false"))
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
    if (mesh)
        lines << QStringLiteral("\t%1.material.opacity = v * %1.userData.backgroundColorAlpha;").arg(m);
    if (textured)
        lines << QStringLiteral("\tif (%1.userData.textMesh) %1.userData.textMesh.material.opacity = v;").arg(m);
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
    const QColor color = e->textColor.isValid() ? e->textColor : QColor(0, 0, 0);
    if (!text) {
        text = QSharedPointer<SkinText>::create(e->text);
        if (scope)
            scope->fullEvaluationString(text.data(), false);
    }
    const QStringList align{QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};
    const QString styles = QStringLiteral("width: %1px; height: %2px; font-size: %3px; color: %4; text-align: %5; white-space: %6;")
                               .arg(int(e->w()))
                               .arg(int(e->h()))
                               .arg(e->fontSize)
                               .arg(cssRgbaColor(color), align.value(e->textAlign, QStringLiteral("left")),
                                    e->wordWrap ? QStringLiteral("normal") : QStringLiteral("nowrap"));
    lines << QStringLiteral("el.userData.textColor = '%1';").arg(color.name(QColor::HexRgb).toLower())
          << QStringLiteral("el.userData.textColorAlpha = %1;").arg(f2(color.alphaF()))
          << QStringLiteral("el.userData.backgroundColor = el.material.color;")
          << QStringLiteral("el.userData.cssClasses = %1;").arg(getClassesArrayString(e->cssClasses.split(QLatin1Char(' '), Qt::SkipEmptyParts)).isEmpty()
                                                                   ? QStringLiteral("[]")
                                                                   : getClassesArrayString(e->cssClasses.split(QLatin1Char(' '), Qt::SkipEmptyParts)))
          << QStringLiteral("el.userData.tmpCanvas = document.createElement('canvas');")
          << QStringLiteral("el.userData.tmpCanvasContext = el.userData.tmpCanvas.getContext('2d');")
          << QStringLiteral("el.userData.textCanvas = document.createElement('canvas');")
          << QStringLiteral("el.userData.textCanvasContext = el.userData.textCanvas.getContext('2d');")
          << QStringLiteral("el.userData.textTexture = new THREE.CanvasTexture(el.userData.textCanvas);")
          << QStringLiteral("el.userData.textTexture.colorSpace = player.getVRTextureColorSpace();")
          << QStringLiteral("el.userData.textMesh = new THREE.Mesh(new THREE.PlaneGeometry(%1, %2, 5, 5), new THREE.MeshBasicMaterial({ map: "
                            "el.userData.textTexture, side: THREE.DoubleSide, transparent: true }));")
                 .arg(pxToVrStr(double(e->w())), pxToVrStr(double(e->h())))
          << QStringLiteral("el.userData.textMesh.name = '%1_subElement';").arg(encodeJson(e->id))
          << QStringLiteral("el.userData.textMesh.renderOrder = %1;").arg(currentRenderOrder())
          << QStringLiteral("el.userData.textMesh.position.z = 0.001;") << QStringLiteral("el.add(el.userData.textMesh);")
          << QStringLiteral("el.userData.zqTextureFromCanvas = function() {")
          << QStringLiteral("\tconst ud = %1.userData;").arg(m)
          << QStringLiteral("\tud.textCanvasContext.clearRect(0, 0, ud.textCanvas.width, ud.textCanvas.height);")
          << QStringLiteral("\tud.textCanvasContext.drawImage(ud.tmpCanvas, 0, 0);")
          << QStringLiteral("\tud.textTexture.dispose();")
          << QStringLiteral("\tud.textTexture = new THREE.CanvasTexture(ud.textCanvas);")
          << QStringLiteral("\tud.textTexture.colorSpace = player.getVRTextureColorSpace();")
          << QStringLiteral("\tud.textMesh.material.map = ud.textTexture;") << QStringLiteral("\tud.textMesh.material.needsUpdate = true;")
          << QStringLiteral("\tplayer.repaint();") << QStringLiteral("}")
          << QStringLiteral("el.userData.setTextColor = function(c) {")
          << QStringLiteral("\t%1.userData.textColor = '#' + c.getHexString();").arg(m) << QStringLiteral("}")
          << QStringLiteral("el.userData.setTextColorAlpha = function(a) {") << QStringLiteral("\t%1.userData.textColorAlpha = a;").arg(m)
          << QStringLiteral("}")
          << QStringLiteral("el.userData.zqUpdateText = function(force) {") << QStringLiteral("\tvar params = [];");
    for (const QString& argument : std::as_const(text->templateArguments)) {
        if (argument.contains(QLatin1String("player._(")))
            lines << QStringLiteral("\tparams.push(String(") + argument + QStringLiteral("));");
        else
            lines << QStringLiteral("\tparams.push(player._(String(") + argument + QStringLiteral(")));");
    }
    lines << QStringLiteral("\tvar hs = player._(") + text->translationTemplate + QStringLiteral(", params);")
          << QStringLiteral("\tif (hs!=%1.userData.zqText || force) {").arg(m) << QStringLiteral("\t\t%1.userData.zqText=hs;").arg(m)
          << QStringLiteral("\t\tconst c = new THREE.Color(%1.userData.textColor);").arg(m)
          << QStringLiteral("\t\tconst rgba = 'rgba(' + Math.round(c.r * 255) + ',' + Math.round(c.g * 255) + ',' + Math.round(c.b * 255) + ',' + "
                            "%1.userData.textColorAlpha + ')';")
                 .arg(m)
          << QStringLiteral("\t\tskin.paintTextDivToCanvas(%1, '%2' + 'color: ' + rgba + ';', false, %3, %4);")
                 .arg(m, encodeJson(styles), e->autoSize ? QStringLiteral("true") : QStringLiteral("false"),
                      e->scrollBar ? QStringLiteral("true") : QStringLiteral("false"))
          << QStringLiteral("\t}") << QStringLiteral("}");
    QList<PlayerEvent> events = text->events;
    if (events.contains(PlayerEvent(5)))
        events = {PlayerEvent(5)};
    for (PlayerEvent event : std::as_const(events))
        codeMapAppendCode(int(event), {m + QStringLiteral(".userData.zqUpdateText();")});
    return lines;
}

void VrSkinElementText::getEvents()
{
    VrSkinElement::getEvents();
    onLateInit({QStringLiteral("me._%1.userData.zqUpdateText();").arg(uid())});
}

bool VrSkinElementText::getCodeSetValueActions(QSharedPointer<SkinElementAction> action, const QString& target,
                                               QStringList& preamble, QStringList& body)
{
    Q_UNUSED(preamble);
    if (action->actionType != ActionTypeSettext || !action->evaluatedText)
        return false;
    body << QStringLiteral("%1.userData.zqText = %2;").arg(target, action->evaluatedText->evaluated.isEmpty()
                                                                     ? QStringLiteral("''")
                                                                     : action->evaluatedText->translationTemplate)
         << QStringLiteral("skin.paintTextDivToCanvas(%1, '', false, false, false);").arg(target);
    return true;
}

// --- images -------------------------------------------------------------------------------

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
            scope->addImage(imageName(QLatin1String(suffixes[i])), getImagePNG(image->images[i]->qImage()));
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
            scope->addImage(imageName(suffix), getImagePNG(svgToImage(data, size)));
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
    const QString m = QStringLiteral("me._") + uid();
    QStringList lines = VrSkinElementResizable::getInitCreateCode();
    lines << QStringLiteral("el.userData.zqInstances = [];") << QStringLiteral("el.userData.zqCurrentFilter = [];");
    if (!cloner)
        return lines;
    const bool table = cloner->clonerSource == ElementClonerSourceTable;
    QStringList rows;
    for (const QString& row : std::as_const(cloner->tableContent))
        rows << QStringLiteral("{tag: '%1', title: '%2', description: '%3', nodecount: 0, firstnode: ''}")
                    .arg(encodeJson(SkinElementCloner::getTagFromTableRow(row)), encodeJson(SkinElementCloner::getTitleFromTableRow(row)),
                         encodeJson(SkinElementCloner::getDescriptionFromTableRow(row)));
    QStringList filter;
    for (const QString& tag : std::as_const(cloner->filterTags))
        filter << QStringLiteral("'%1'").arg(encodeJson(tag));
    const bool vertical = cloner->clonerDirection != ElementDirectionHorizontal;
    lines << QStringLiteral("el.userData.zqCurrentFilter = [%1];").arg(filter.join(QStringLiteral(", ")))
          << QStringLiteral("el.userData.zqUpdateCloner = function() {") << QStringLiteral("\tlet group = %1;").arg(m)
          << QStringLiteral("\tskin.removeChildren(group, '_subElement$');") << QStringLiteral("\tgroup.userData.zqInstances = [];");
    if (table)
        lines << QStringLiteral("\tlet items = [%1];").arg(rows.join(QStringLiteral(", ")));
    else
        lines << QStringLiteral("\tlet items = player.getNodeIds().filter(function(id) {")
              << QStringLiteral("\t\tlet tags = player.getNodeUserdata(id).tags || [];")
              << QStringLiteral("\t\treturn group.userData.zqCurrentFilter.every(function(t) { return tags.indexOf(t) >= 0; });")
              << QStringLiteral("\t});");
    lines << QStringLiteral("\tfor (let i = 0; i < items.length; i++) {")
          << QStringLiteral("\t\tlet parameter = { index: i, title: %1, left: %2, top: %3 };")
                 .arg(table ? QStringLiteral("items[i].title") : QStringLiteral("player.getNodeUserdata(items[i]).title"),
                      vertical ? QStringLiteral("0") : QStringLiteral("i * group.userData.width / 100.0"),
                      vertical ? QStringLiteral("-i * group.userData.height / 100.0") : QStringLiteral("0"))
          << QStringLiteral("\t\tlet inst = new SkinCloner_%1_Class(items[i], me, group, parameter);").arg(uid())
          << QStringLiteral("\t\tgroup.userData.zqInstances.push(inst);") << QStringLiteral("\t\tgroup.add(inst.__obj);")
          << QStringLiteral("\t}") << QStringLiteral("\tplayer.repaint();") << QStringLiteral("}");
    onLateInit({m + QStringLiteral(".userData.zqUpdateCloner();")});
    return lines;
}

QStringList VrSkinElementCloner::getIsActiveCode()
{
    return {QStringLiteral("me._%1.userData.zqIsActive=function() {").arg(uid()), QStringLiteral("\treturn false;"), QStringLiteral("}")};
}

void VrSkinElementCloner::getEvents()
{
    VrSkinElement::getEvents();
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

