#pragma once

#include "zqconfignode.h"
#include "config/elements/vsrconfigpanoramapatchitem.h"

#include <QList>

// The image patches of a node, one item per "imagepatch" child element.
class VsrConfigPanoramaPatch : public ZqConfigNode
{
    Q_OBJECT
public:
    explicit VsrConfigPanoramaPatch(QDomNode node = QDomNode());
    ~VsrConfigPanoramaPatch() override;

    const QList<VsrConfigPanoramaPatchItem*>& items() const { return itemList; }

    VsrConfigPanoramaPatchItem* addNewItem();
    // The item is taken out of the document and the list but stays alive until
    // this node is destroyed.
    void removeItem(VsrConfigPanoramaPatchItem* item);
    void removeAllItems();

private:
    QList<VsrConfigPanoramaPatchItem*> itemList;
};
