#pragma once

#include "DatabaseImage.h"
#include "hierarchical/HierarchicalDbObject.h"
#include "ztcore_export.h"

#include <QList>
#include <QUrl>

namespace core {
namespace banner {

class BannerModel;
class BannerTextField;

// One picture of a banner with the texts drawn over it.
class ZTCORE_EXPORT BannerEntity : public tools::HierarchicalDbObject
{
    Q_OBJECT

public:
    BannerEntity(int dbId, BannerModel *parent);

    DatabaseImage *image() { return &m_image; }
    DatabaseImage const *image() const { return &m_image; }
    void setImage(QUrl const &url) { m_image.setUrl(url); }
    QList<BannerTextField *> textFields() const { return m_textFields; }
    void addTextField(BannerTextField *field);

    void enableModificationTracking(bool) override { }
    void disableModificationTracking(bool) override { }

protected:
    void addEmptyQMLChild() override { }
    int saveCurrentDbObject() override { return dbId(); }
    void deleteCurrentDbObject() override { }
    QSet<tools::HierarchicalDbObject *> currentlyVisibleChildren() const override;
    bool differentThanCopy() const override { return false; }
    void restoreRemovedChildren(QSet<tools::HierarchicalDbObject *> const &) override { }
    void removeUnregisteredChildren(QSet<tools::HierarchicalDbObject *> const &) override { }
    void resetCopy() override { }
    void loadDbSavedValues() override { }

private:
    DatabaseImage m_image;
    QList<BannerTextField *> m_textFields;
};

} // namespace banner
} // namespace core
