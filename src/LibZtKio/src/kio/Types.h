#pragma once

#include "kio/Optional.h"
#include "kio/priv/NewType.h"

#include <QLocale>
#include <QString>

#include <cstdint>

namespace kio {
namespace priv {
namespace tag {

struct ProductDbId;
struct RecipeDbId;
struct RecipeStepDbId;
struct RecipeStepIngredientDbId;
struct CategoryDbId;
struct CustomizationDbId;
struct CustomizationAdjustmentDbId;
struct PlaylistDbId;
struct PlaylistMediaDbId;
struct CanisterDbId;
struct QuickCodeId;
struct OutletIdx;
struct CupSensorIdx;
struct FileDownloadId;
struct ObjectDownloadId;
struct RemoteRequestId;
struct RotatingLogId;
struct OrbixId;

} // namespace tag
} // namespace priv

using ProductDbId = priv::NewType<priv::tag::ProductDbId, std::uint32_t>;
using RecipeDbId = priv::NewType<priv::tag::RecipeDbId, std::uint32_t>;
using RecipeStepDbId = priv::NewType<priv::tag::RecipeStepDbId, std::uint32_t>;
using RecipeStepIngredientDbId = priv::NewType<priv::tag::RecipeStepIngredientDbId, std::uint32_t>;
using CategoryDbId = priv::NewType<priv::tag::CategoryDbId, std::uint32_t>;
using CustomizationDbId = priv::NewType<priv::tag::CustomizationDbId, std::uint32_t>;
using CustomizationAdjustmentDbId = priv::NewType<priv::tag::CustomizationAdjustmentDbId, std::uint32_t>;
using PlaylistDbId = priv::NewType<priv::tag::PlaylistDbId, std::uint32_t>;
using PlaylistMediaDbId = priv::NewType<priv::tag::PlaylistMediaDbId, std::uint32_t>;
using CanisterDbId = priv::NewType<priv::tag::CanisterDbId, std::uint32_t>;
using FileDownloadId = priv::NewType<priv::tag::FileDownloadId, std::uint32_t>;
using ObjectDownloadId = priv::NewType<priv::tag::ObjectDownloadId, std::uint32_t>;
using RemoteRequestId = priv::NewType<priv::tag::RemoteRequestId, std::uint32_t>;
using OrbixId = priv::NewType<priv::tag::OrbixId, QString>;

// One text in one language; the two extra fields stay empty.
struct Translation
{
    QLocale::Language language = QLocale::AnyLanguage;
    nonstd::optional_lite::optional<std::int32_t> extra1;
    QString text;
    nonstd::optional_lite::optional<std::int32_t> extra2;
};

} // namespace kio
