#pragma once

// Text preparation for labels, markup, script literals, URLs, file names and
// consoles. Stateless: everything may be called from any thread, except
// shortenStringToFitWidth, which uses the caller's painter.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class QPainter;

// At most `maxLength` characters; a cut text ends in "…" and is cut at a blank
// only when that keeps two thirds of the allowed length.
QString shortenString(QString text, int maxLength);
// Elides `text` at its right end to fit `width` pixels in the painter's font.
void shortenStringToFitWidth(QString& text, int width, QPainter* painter);
// Keeps the first folders and as many last folders as fit, with "…/" between.
QString shortenFilePath(QString path, int maxLength);

QString encodeHtmlEntities(QString text);
// `keepMarkup` leaves the five XML special characters as they are.
QString encodeXmlEntities(QString text, bool keepMarkup);
QString removeHtmlTags(QString text);

// ASCII text for a single- or double-quoted JavaScript string literal.
QByteArray escapeJson(QString text);
QString encodeJson(QString text);
bool validJsonString(QString text);
bool validJsonObject(QString text);
QString json2String(QJsonObject object);

// Each line preceded by `depth` tabs.
QStringList srcIntend(QStringList lines, int depth);
QString useDefault(QString value, QString defaultValue);
// Counts only: as many "(" as ")" and as many "{" as "}".
bool checkBrackets(QString text);

// RFC 3986 percent-encoding of the UTF-8 form, "/" kept.
QString percentEncode(QString text);
// Without URL-reserved characters and "%", for media file names.
QString urlSafeString(QString text);
// Blanks around "+" and "-" of a calc() expression.
QString sanitizeCssCalcString(QString text);
// Short decimal size text such as "1.235 MB", in the system locale.
QString formattedSize(qint64 bytes);

// Writes `chunk` over the beginning of the last line of `text`.
QString zqReplaceChunk(QString& text, QString chunk);
// Merges process output into a console text; a carriage return goes back to
// the start of the current line.
QString zqParseCR(QString text, QString output);
// Lower-case Base32 without padding.
QString zqBase32Encode(QByteArray data);
// Keeps ASCII letters, digits, "_", "-" and "=" only.
void sanitizeText(QString& text);
