#pragma once

#include "config/animation/vsrconfigpanoramaanimation.h"
#include "config/animation/vsrconfigpanoramaanimationclip.h"
#include "config/vsrconfigpanoramacontrolpoint.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/elements/vsrconfigpanoramahotspots.h"
#include "config/vsrconfigpanoramainput.h"
#include "config/vsrconfigpanoramanimbrelproject.h"
#include "config/output/vsrconfigpanoramaoutput.h"
#include "config/vsrconfigpanoramaprojectsettings.h"
#include "config/elements/vsrconfigpanoramasound.h"
#include "config/floorplans/vsrconfigpanoramastreetview.h"
#include "config/floorplans/vsrconfigpanoramastreetviewproject.h"
#include "config/vsrconfigpanoramauserdata.h"
#include "config/vsrconfigpanoramaviewingparameter.h"
#include "zqconfigproject.h"

#include <QList>

// The root of the configuration tree of one "panorama" element: the master
// panorama or one tour node. It builds every fixed child node, appending the
// elements that are missing, and keeps the node's animations, clips and
// control points. Removed entries stay alive until the root is destroyed.
class VsrConfigPanorama : public ZqConfigProject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId)
    Q_PROPERTY(QString nimbrelId READ nimbrelId WRITE setNimbrelId)
public:
    explicit VsrConfigPanorama(QDomNode node = QDomNode());
    ~VsrConfigPanorama() override;

    void deleteCfgChilds() override;
    void createCfgChilds() override;

    QString id() { return readValueString("id", QString()); }
    void setId(const QString& value) { writeValueString("id", value); }
    QString nimbrelId() { return readValueString("nimbrelid", QString()); }
    void setNimbrelId(const QString& value) { writeValueString("nimbrelid", value); }

    VsrConfigPanoramaProjectSettings* projectSettings() const { return projectSettingsNode; }
    VsrConfigPanoramaInput* input() const { return inputNode; }
    VsrConfigPanoramaViewingparameter* viewingParameter() const { return viewingParameterNode; }
    VsrConfigPanoramaUserdata* userdata() const { return userdataNode; }
    VsrConfigPanoramaStreetview* streetview() const { return streetviewNode; }
    VsrConfigPanoramaFloorplans* floorplans() const { return floorplansNode; }
    VsrConfigPanoramaHotspots* hotspots() const { return hotspotsNode; }
    VsrConfigPanoramaOutput* output() const { return outputNode; }
    VsrConfigPanoramaStreetviewProject* streetviewProject() const { return streetviewProjectNode; }
    VsrConfigPanoramaNimbrelProject* nimbrelProject() const { return nimbrelProjectNode; }
    VsrConfigPanoramaSound* sounds() const { return soundsNode; }

    // Null for an index outside the hotspot list.
    Q_INVOKABLE VsrConfigPanoramaHotspotItem* hotspot(int index);
    Q_INVOKABLE int hotspotCount();

    const QList<VsrConfigPanoramaAnimation*>& animations() const { return animationList; }
    VsrConfigPanoramaAnimation* pAddNewAnimation(const QString& title);
    // Adds an animation with that title when there is none; never null.
    VsrConfigPanoramaAnimation* pFindAnimation(const QString& title);
    void pRemoveAnimation(VsrConfigPanoramaAnimation* animation);
    void pRemoveAllAnimations();

    const QList<VsrConfigPanoramaAnimationClip*>& clips() const { return clipList; }
    VsrConfigPanoramaAnimationClip* pAddNewClip(const QString& title, AnimationType type);
    VsrConfigPanoramaAnimationClip* pFindClip(const QString& title);
    bool pHasClipWithHotspotTracks(const QString& hotspotId);
    void pRemoveClip(VsrConfigPanoramaAnimationClip* clip);
    void pRemoveAllClips();

    const QList<VsrConfigPanoramaControlPoint*>& controlPoints() const { return controlPointList; }
    VsrConfigPanoramaControlPoint* addNewControlPoint();
    // With several equal ids the last one wins.
    VsrConfigPanoramaControlPoint* findControlPoint(const QString& id);
    void removeControlPoint(VsrConfigPanoramaControlPoint* controlPoint);
    void removeAllControlPoints();

private:
    VsrConfigPanoramaProjectSettings* projectSettingsNode = nullptr;
    VsrConfigPanoramaInput* inputNode = nullptr;
    VsrConfigPanoramaViewingparameter* viewingParameterNode = nullptr;
    VsrConfigPanoramaUserdata* userdataNode = nullptr;
    VsrConfigPanoramaStreetview* streetviewNode = nullptr;
    VsrConfigPanoramaFloorplans* floorplansNode = nullptr;
    VsrConfigPanoramaHotspots* hotspotsNode = nullptr;
    VsrConfigPanoramaOutput* outputNode = nullptr;
    VsrConfigPanoramaStreetviewProject* streetviewProjectNode = nullptr;
    VsrConfigPanoramaNimbrelProject* nimbrelProjectNode = nullptr;
    VsrConfigPanoramaSound* soundsNode = nullptr;

    QList<VsrConfigPanoramaAnimation*> animationList;
    QList<VsrConfigPanoramaAnimationClip*> clipList;
    QList<VsrConfigPanoramaControlPoint*> controlPointList;
};
