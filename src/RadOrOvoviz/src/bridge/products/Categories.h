#pragma once

#include "bridge/SecureEnumConverter.h"
#include "kio/products/Categories.h"
#include "product/Category.h"
#include "ztbridge_export.h"

#include <QList>

#include <vector>

template <> struct kuvim::SecureEnumTable<Category::CategoryType, kio::products::Categories::Type, void>
{
    using T = kio::products::Categories::Type;
    static constexpr EnumPair<Category::CategoryType, T> pairs[] = {
        { Category::AnyType, T::AnyType },
        { Category::BeverageType, T::BeverageType },
        { Category::ColdProductType, T::ColdProductType },
        { Category::FilterType, T::FilterType },
        { Category::RootType, T::RootType },
        { Category::PromotionType, T::PromotionType },
        { Category::CoffeeToGoType, T::CoffeeToGoType },
        { Category::DirectSelection, T::DirectSelection },
        { Category::BestSeller, T::BestSeller },
    };
};

namespace bridge {
namespace products {

using CategoryTypeConverter = kuvim::SecureEnumConverter<Category::CategoryType, kio::products::Categories::Type>;

// The configuration's categories through the API. Every operation works on its own set of categories loaded
// from the database and deletes it after use; changes are stored and the configuration reloads its own.
class ZTBRIDGE_EXPORT Categories : public kio::products::Categories
{
    Q_OBJECT

public:
    explicit Categories(QObject *parent);

    std::map<kio::products::AnyCategoryId, Category> categories() const override;
    void updateCategory(kio::products::AnyCategoryId id, Category const &value) override;
    nonstd::optional_lite::optional<kio::CategoryDbId> addCategory(Category const &value) override;
    void removeCategory(kio::CategoryDbId const &id) override;
    void setDisplayedCategories(std::vector<kio::products::AnyCategoryId> const &ids) override;
    std::map<kio::products::AnyCategoryId, Category> subCategories(
        std::pair<kio::products::AnyCategoryId, Category> const &parent,
        std::map<kio::products::AnyCategoryId, Category> const &all) const override;
    QByteArray getImageBase64(kio::CategoryDbId id) const override;
    QFileInfo getImagePath(kio::CategoryDbId id) const override;
    QString getImageHash(kio::CategoryDbId id) const override;
    void setImagePath(kio::CategoryDbId id, QFileInfo const &file) override;
    Config config() const override;
    void setConfig(Config const &value) override;

    // The first category of the list with that database id, or null.
    static ::Category *coreCategoryFromId(int id, QList<::Category *> &categories);
    // Applies the API category's editable members; an unknown type throws before anything changes.
    static void kioToCoreCategory(Category const &value, ::Category &category);
    static std::vector<nonstd::optional_lite::optional<kio::ProductDbId>> convertProductIdsOpt(QList<int> const &ids);
};

} // namespace products
} // namespace bridge
