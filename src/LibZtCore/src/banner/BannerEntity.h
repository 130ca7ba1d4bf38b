#pragma once

#include "DatabaseImage.h"
#include "hierarchical/MutableHierarchicalDbObject.h"
#include "ztcore_export.h"

#include <QList>
#include <QQmlListProperty>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVector>

#include <memory>

namespace core {
namespace banner {

class BannerModel;
class BannerTextField;

// One slide of a banner: a stored picture with the texts drawn over it, in drawing order.
class ZTCORE_EXPORT BannerEntity : public tools::MutableHierarchicalDbObject<BannerEntity>
{
    Q_OBJECT
    Q_PROPERTY(QUrl image READ imageUrl WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(
        QQmlListProperty<core::banner::BannerTextField> textFields READ textFieldsProperty NOTIFY textFieldsChanged)

public:
    // A new slide showing that picture; the model must not be null.
    BannerEntity(QUrl const &image, BannerModel *parent);
    // A stored slide; the loader sets its picture address right after.
    BannerEntity(int dbId, BannerModel *parent);
    // The working copy: id and picture only, no parent, no texts.
    BannerEntity(BannerEntity const &other);
    ~BannerEntity() override;

    static QVector<void (BannerEntity::*)()> makeDbPropertyChangedSignals();

    DatabaseImage *image() { return &m_image; }
    DatabaseImage const *image() const { return &m_image; }
    QUrl imageUrl() const { return m_image.url(); }
    void setImage(QUrl const &url);

    QList<BannerTextField *> textFields() const { return m_textFields; }
    QQmlListProperty<BannerTextField> textFieldsProperty();
    void addTextField(BannerTextField *textField);
    // Out of the list only: a discard puts it back, a save deletes its row.
    Q_INVOKABLE void removeTextField(core::banner::BannerTextField *textField);

    QString translationDisambiguation() const { return m_translationDisambiguation; }
    QSet<QString> textTranslationBasenames() const;
    QString toString() const;

signals:
    void imageChanged();
    void textFieldsChanged();

protected:
    void addEmptyQMLChild() override;
    QSet<tools::HierarchicalDbObject *> currentlyVisibleChildren() const override;
    void restoreRemovedChildren(QSet<tools::HierarchicalDbObject *> const &children) override;
    void removeUnregisteredChildren(QSet<tools::HierarchicalDbObject *> const &children) override;
    bool hasEqualDbValues(BannerEntity const &other) const override;
    void loadDbSavedValues(BannerEntity const &other) override;
    std::unique_ptr<BannerEntity> localDbValuesCopyObject() const override;
    [[nodiscard]] int saveCurrentDbObject() override;
    [[nodiscard]] bool deleteCurrentDbObject() override;

    using tools::MutableHierarchicalDbObject<BannerEntity>::loadDbSavedValues;

private:
    QList<BannerTextField *> m_textFields;
    QString m_translationDisambiguation;
    DatabaseImage m_image;
};

} // namespace banner
} // namespace core
