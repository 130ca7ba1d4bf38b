#pragma once

#include "DatabaseImage.h"
#include "banner/BannerDbObject.h"
#include "ztcore_export.h"

#include <QList>
#include <QUrl>

namespace core {
namespace banner {

class BannerModel;
class BannerTextField;

// One picture of a banner with the texts drawn over it.
class ZTCORE_EXPORT BannerEntity : public BannerDbObject
{
    Q_OBJECT

public:
    BannerEntity(int dbId, BannerModel *parent);

    DatabaseImage *image() { return &m_image; }
    DatabaseImage const *image() const { return &m_image; }
    void setImage(QUrl const &url) { m_image.setUrl(url); }
    QList<BannerTextField *> textFields() const { return m_textFields; }
    void addTextField(BannerTextField *field);

protected:
    QSet<tools::HierarchicalDbObject *> currentlyVisibleChildren() const override;

private:
    DatabaseImage m_image;
    QList<BannerTextField *> m_textFields;
};

} // namespace banner
} // namespace core
