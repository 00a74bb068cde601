#pragma once
// Small pieces of generated skin script shared by the code scopes and the element
// generators, and the readers of numbers and colours that skins store as text.

#include "skinconfigfile/skinconfigmaps.h"

#include <QColor>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

// The properties logic blocks drive, in the order an element's blocks are compiled, with
// the names their generated functions take. Web and VR skins compile them alike.
struct LogicPropertyRow {
    SkinElementLogicProperty property;
    const char* name;
};
inline constexpr LogicPropertyRow logicPropertyOrder[] = {
    {LogicPropertyPosition, "Position"},
    {LogicPropertySize, "Size"},
    {LogicPropertyScaling, "Scaling"},
    {LogicPropertyAngle, "Angle"},
    {LogicPropertyVisible, "Visible"},
    {LogicPropertyAlpha, "Alpha"},
    {LogicPropertyBackgroundColor, "BackgroundColor"},
    {LogicPropertyBorderColor, "BorderColor"},
    {LogicPropertyBorderWidth, "BorderWidth"},
    {LogicPropertyBorderRadius, "BorderRadius"},
    {LogicPropertyImageBorderRadius, "ImageBorderRadius"},
    {LogicPropertyText, "Text"},
    {LogicPropertyTextColor, "TextColor"},
    {LogicPropertyClonerRepeat, "ClonerRepeat"},
    {LogicPropertyExternalURL, "ExternalUrl"},
    {LogicPropertyPDFFile, "PdfFile"},
    {LogicPropertyTabIndex, "TabIndex"},
    {LogicPropertyZIndex, "ZIndex"},
    {LogicPropertyCSSClasses, "CssClasses"},
};


class JavaScriptSkinBase;
class JsSkinElement;
class SkinElement;
class SkinText;
class ZqSkinImage;

// A real number as generated script writes it: six significant digits, shortest form.
QString jsNumber(double value);
// A name used as a member of a script object: ".name" when it is a plain identifier,
// otherwise a quoted, escaped member access.
QString jsMember(const QString& prefix, const QString& name);
// "%1" in every line becomes the element object; other placeholders stay.
QStringList withObject(QStringList lines, const QString& object);
// A text as a single-quoted script string literal, escaped once.
QString jsQuoted(const QString& text);
// The text that escapeJson turned into the given escaped form.
QString jsUnescaped(const QString& escaped);

// Listeners that run the call after every player event a placeholder text depends
// on; a text that follows the timer needs only that one.
QStringList placeholderListeners(JavaScriptSkinBase* scope, QList<PlayerEvent> events, const QString& call);
QStringList addProxyClause(const QString& proxy, const QString& code);
QStringList addTransition(const QString& element, const QString& duration, const QString& timing, const QString& delay);
int strToInt(QString text, bool* ok = nullptr);
bool isStrFloat(QString text);
double strToFloat(QString text);
QString cssRgbaColor(const QColor& color);
int getElementParentBorderX(QSharedPointer<SkinElement> element);
int getElementParentBorderY(QSharedPointer<SkinElement> element);
int getElementParentOfsX(QSharedPointer<SkinElement> element);
int getElementParentOfsY(QSharedPointer<SkinElement> element);
bool isAbsPath(const QString& value);
QStringList setElementAlpha(JsSkinElement* generator, double alpha, const QString& element);
QStringList getUpdateTextFunction(const QString& element, SkinText* text);
QStringList getImageUpdateTextFunction(const QString& element, const QString& altText);
void getCssCalcCenterString(QStringList& lines, int indent, bool horizontal, const QString& element,
                            const QString& size, int border, const QString& offset);
QStringList getUpdatePositionAfterTransitionCode(const QString& element, double duration);
QStringList getUpdateSizeAfterTransitionCode(const QString& element, double duration);
QColor strToColorValue(const QString& text);
// An element picture encoded for the output in the skin image format (0 PNG,
// 1 JPEG, 2 the stored file, 3 WebP): appends the extension to name and fills
// the bytes and their MIME type. The stored file falls back to PNG without bytes.
void getImageData(QString& name, int format, int quality, const ZqSkinImage& image, QByteArray& bytes, QString& mime);
