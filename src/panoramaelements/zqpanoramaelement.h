#pragma once

#include "zqvector3d.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class QFrame;
class QGridLayout;
class VsrPanoramaProject;
class ZqPanoramaNode;


// What a user places on a tour node. Elements have no QObject parent: shared
// pointers own them. An element knows its node only by id.
class ZqPanoramaElement : public QObject
{
    Q_OBJECT
public:
    // Kind of an element; the node also makes element ids from it. 7 is unused.
    enum PanoramaElementType : int {
        ElementTypeNone = 0,
        ElementTypePatch = 1,
        ElementTypePointHotspot = 2,
        ElementTypePolyHotspot = 3,
        ElementTypeSound = 4,
        ElementTypeImage = 5,
        ElementTypeVideo = 6,
        ElementTypeWeb = 8,
        ElementTypeLensflare = 9,
        ElementTypeMap = 10,
        ElementTypeClip = 11,
        ElementTypeControlPoint = 12,
        ElementTypeCameraPoint = 13,
    };

    ZqPanoramaElement();
    // Same identity as the source, the serial number included.
    ZqPanoramaElement(const ZqPanoramaElement& other);
    ~ZqPanoramaElement() override = 0;

    virtual PanoramaElementType type() const { return ElementTypeNone; }
    // Common fields only; `hover` stays.
    virtual ZqPanoramaElement& operator=(const ZqPanoramaElement& other);
    // A new parentless frame owned by the caller, or null.
    virtual QFrame* getTooltipWidget(QSharedPointer<VsrPanoramaProject> project);
    virtual QSharedPointer<ZqPanoramaElement> cloneElement() const = 0;
    // Maps a point of the element's own plane to a world direction, in place.
    virtual void transformToWorld(ZqVector3d<double>* point, double extent);
    virtual bool saveToNimbrel() { return false; }
    virtual bool loadFromNimbrel() { return false; }
    virtual QJsonObject toJson(ZqPanoramaNode* node) const;
    virtual QJsonObject toJson(QSharedPointer<ZqPanoramaNode> node) const { return toJson(node.data()); }
    virtual bool fromJson(const QJsonObject& json);

    bool copyFrom(QSharedPointer<ZqPanoramaElement> other);
    // Copies every field when both elements are of the same kind; see the
    // order of the kinds in the implementation.
    bool copyFrom(ZqPanoramaElement* other);
    template<class T>
    bool copyFromType(ZqPanoramaElement* other)
    {
        T* self = qobject_cast<T*>(this);
        T* source = qobject_cast<T*>(other);
        if (!self || !source)
            return false;
        *self = *source;
        return true;
    }

    static QJsonObject vectorToJson(const ZqVector3d<double>& vector);
    static ZqVector3d<double> vectorFromJson(const QJsonObject& object);

    QString nodeId;
    QString id;
    QString uid;
    QString zqId;
    qint32 internId = -1;
    bool hover = false;

protected:
    struct CopyTag {};
    // Empty identity with serial -1, for copy constructors that assign it next.
    explicit ZqPanoramaElement(CopyTag);
    // The common tooltip frame; the caller fills the returned grid.
    static QFrame* createTooltipFrame(QGridLayout** grid);
    static void addTooltipRow(QGridLayout* grid, int row, const QString& label, const QString& value);
};

using PanoramaElementType = ZqPanoramaElement::PanoramaElementType;
using ZqPanoramaElementSPtr = QSharedPointer<ZqPanoramaElement>;
using ZqPanoramaElementList = QList<QSharedPointer<ZqPanoramaElement>>;
