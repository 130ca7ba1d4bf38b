/*
 * Pairs three internal enums with their kio counterparts: the screen's current selection mode, the
 * configured selection setup and the QR code mode. Each table is a specialisation of
 * kuvim::SecureEnumTable, and the aliases at the end give the converters short names. The tables
 * come before the aliases, so the specialisations are declared by the time a converter is named.
 */
#pragma once

#include "bridge/SecureEnumConverter.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "guimodule/GuiManager.h"
#include "kio/interface/NativeUI.h"
#include "kio/interface/SelectionQRCode.h"
#include "kio/interface/UIOptions.h"

template <> struct kuvim::SecureEnumTable<GuiManager::SelectionMode, kio::interface::NativeUI::SelectionMode, void>
{
    using Kio = kio::interface::NativeUI::SelectionMode;
    // NativeUI converts through this table in both directions, so a new selection mode needs a row
    // here before it can be passed on.
    static constexpr EnumPair<GuiManager::SelectionMode, Kio> pairs[] = {
        { GuiManager::Category, Kio::Category },
        { GuiManager::Direct, Kio::Direct },
    };
};

template <>
struct kuvim::SecureEnumTable<DirectSelectionSettings::SelectionModeSetup,
    kio::interface::UIOptions::SelectionModeSetup, void>
{
    using Kio = kio::interface::UIOptions::SelectionModeSetup;
    // The setup knows Mixed as a third value, so it cannot share the table above, which holds just
    // Category and Direct.
    static constexpr EnumPair<DirectSelectionSettings::SelectionModeSetup, Kio> pairs[] = {
        { DirectSelectionSettings::CategoryOnly, Kio::CategoryOnly },
        { DirectSelectionSettings::DirectOnly, Kio::DirectOnly },
        { DirectSelectionSettings::Mixed, Kio::Mixed },
    };
};

template <> struct kuvim::SecureEnumTable<GeneralSettings::QRCodeMode, kio::interface::SelectionQRCode::Mode, void>
{
    using Kio = kio::interface::SelectionQRCode::Mode;
    // The modem mode stands beside on and off, so this setting cannot be carried as a bool.
    static constexpr EnumPair<GeneralSettings::QRCodeMode, Kio> pairs[] = {
        { GeneralSettings::QRCodeOff, Kio::Off },
        { GeneralSettings::QRCodeOn, Kio::On },
        { GeneralSettings::QRCodeFreevendModem, Kio::FreevendModem },
    };
};

namespace bridge {
namespace interface {

using SelectionModeConverter
    = kuvim::SecureEnumConverter<GuiManager::SelectionMode, kio::interface::NativeUI::SelectionMode>;
using SelectionModeSetupConverter = kuvim::SecureEnumConverter<DirectSelectionSettings::SelectionModeSetup,
    kio::interface::UIOptions::SelectionModeSetup>;
using QrCodeModeConverter
    = kuvim::SecureEnumConverter<GeneralSettings::QRCodeMode, kio::interface::SelectionQRCode::Mode>;

} // namespace interface
} // namespace bridge
