import QtQuick 2.15
import com.zt 1.0
import Zt.ServiceMenu 1.0

// The technician menu of the machine models without their own definition: the information page, then the menus
// in their order, each with the module's pages that every model shows.
Item {
    id: definition

    objectName: "serviceMenuDefinition"

    RootMenuInfo {
        menuIndex: 0
    }
    DailyActionMenu {
        SystemCleaningView {}
        FillingCanisterView {}
        CashActionView {
            action: MenuItem.ActionCashAction
        }
        RqRemoteDisplayView {}
    }
    BeveragesEditorMenu {
        BeveragesDisplaySettingsView {}
        BeverageCategoryView {}
        FiltersAvailableView {}
        ProductsMenu {
            SnacksMenu {
                SnacksDisplayedView {}
                SnacksAvailableView {}
            }
            CoffeeToGoProductsMenu {
                CoffeeToGoDisplayedView {}
                CoffeeToGoAvailableView {}
            }
            BeveragesMenu {
                BeveragesDisplayedView {}
                BeveragesAvailableView {}
                BeveragesUnavailableView {}
            }
            RecipesMenu {
                RecipesDisplayedView {}
                RecipesAvailableView {}
                RecipesUnavailableView {}
                BatchSugarView {}
            }
            IngredientsView {}
            SpecialProductsMenu {
                SpecialProductsDisplayedView {}
                SpecialProductsAvailableView {}
            }
            PromotionsMenu {
                PromotionsDisplayedView {}
                PromotionsAvailableView {}
            }
            UpsellingsMenu {
                UpsellingsAvailableView {}
                UpsellingsUnavailableView {}
            }
        }
        MachineContentMenu {
            CanistersView {}
            PhysicalLayoutViewTamber {}
            CupTypeView {}
            ColdMachinePlanogramView {}
            NozzleView {}
            HotWaterKitView {}
        }
        SelectionModeSetupView {}
    }
    GeneralSettingsMenu {
        ConfigurationMenu {}
        ConfigurationTranslationsMenu {
            EditTranslations {}
        }
        DisplaySettingsMenu {
            GuiCustomization {
                GuiCustomizationSelect {}
                GuiCustomizationImport {}
                GuiCustomizationExport {}
            }
            GuiPackagesView {}
            // The web UI's files, which neither family's definition places.
            GuiReplacement {
                WebuiCustomConfigSelect {}
                WebuiCustomConfigImport {}
                WebuiCustomConfigExport {}
                WebuiCustomAppImageSelect {}
                WebuiCustomAppImageImport {}
            }
            DisplaySettingView {}
            PlaylistSettingsView {}
            WeatherAndFeedSettings {}
            QuestionnaireSettingsView {}
            CustomBannerSettings {}
        }
        InputSettingsMenu {
            CanisterLevelSettings {}
            // Placed by neither family's definition.
            CupSettings {}
            VolumetricCounterSettings {}
            ColdWaterCalibration {}
            // The grinder regulation pages under their own level, which neither family's definition places.
            GrinderRegulation {
                GrinderRegulationSettings {}
                GrinderRegulationMove {}
            }
            PumpCalibration {}
        }
        OutputSettingsMenu {
            EspressoSettingsMenu {}
            FanSettings {}
            ColdWaterSettings {}
            SyrupSettingsView {}
            // Placed by neither family's definition.
            StirrerSettingsView {}
            MulticupMenu {
                MulticupCupTypesView {}
                MulticupCupForColumnView {}
                MulticupSettingsView {}
                MulticupStatusView {}
                MulticupOwnCupSensorManagementView {}
            }
            DeliveryAreaDoorDeviceView {}
            MixerUnpackSettingsView {}
        }
        MaintenanceMenu {
            AutomaticRinsingView {}
            CleaningWarningsView {}
            CleaningWarningsRemainingView {}
            InactivityCleaningView {}
            NotifyMaintenanceView {}
            NextMaintenanceView {}
        }
        MachineGeneralSettings {}
        SlaveMachinesConnectionMenu {
            SlaveMachinesSettingsView {}
            FirstSlaveMachinesRQSetupExport {}
            FirstSlaveMachinesRQSetupImport {}
            SecondSlaveMachinesRQSetupExport {}
            SecondSlaveMachinesRQSetupImport {}
        }
        CoffeeToGoConnectionMenu {
            CoffeeToGoSettingsView {}
            CoffeeToGoRotationSelection {}
        }
    }
    MachineInformationMenu {
        FailureMenuView {}
        StatisticsMenuView {}
        FavoriteMenuView {}
        MachineIdView {}
        InstallationDateView {}
        OperatorInfoView {}
    }
    EnergySavingMenu {
        EnergySavingSettingsView {}
        EnergySavingTimeBands {}
        EnergyClassAPlusSetting {}
    }
    PaymentSystemMenu {
        hidden: typeof isPaymentHidden !== "undefined" && isPaymentHidden
        ProtocolMenu {
            PaymentProtocolSettingsView {}
            PaymentCoinValidatorMenu {
                PaymentValidatorSettingsView {}
                PaymentValidatorLineValuesView {}
            }
            ExecutiveMenu {
                PaymentExecutiveSettingsView {}
            }
            PaymentMDBMenu {
                PaymentMDBChangeGiverSettingsView {}
                PaymentMdbCoinsMenu {
                    PaymentMDBCoinsAttributesView {
                        action: MenuItem.ActionCoinSettingsAccepted
                        coinAttribute: 0
                    }
                    PaymentMDBCoinsAttributesView {
                        action: MenuItem.ActionCoinSettingsAcceptedExactChange
                        coinAttribute: 1
                    }
                    PaymentMDBCoinsAttributesView {
                        action: MenuItem.ActionCoinSettingsReturned
                        coinAttribute: 2
                    }
                    PaymentMDBCoinsAttributesView {
                        action: MenuItem.ActionCoinSettingsVendTokenValue
                        coinAttribute: 3
                    }
                    PaymentMDBCoinsExactChangeSettingsView {
                        action: MenuItem.ActionCoinSettingsExactChangeSettings
                    }
                }
                PaymentMDBCashlessSettingsView {}
                PaymentMDBCashlessKeyVerification {}
                PaymentMDBBillValidatorSettingsView {}
                MdbBillsMenu {
                    PaymentMDBBillsAttributesView {
                        action: MenuItem.ActionBillSettingsAccepted
                        billAttribute: 0
                    }
                    PaymentMDBBillsAttributesView {
                        action: MenuItem.ActionBillSettingsAcceptedExactChange
                        billAttribute: 1
                    }
                }
            }
            BeverageSelectionNumber {}
            TavloMenu {
                TavloSettings {}
                TavloImagesExportPage {}
            }
        }
        PriceMenu {
            PaymentPriceSymbolView {}
            PaymentGlobalPrice {}
            PaymentOwnCupPrice {}
            PaymentProductsPriceView {}
            PaymentFreeVendCode {}
            PaymentTimeBands {}
        }
        // Placed by neither family's definition.
        QuickSelectionMenu {
            QuickSelectionSettings {}
            QuickSelectionBeverages {}
        }
        CashActionView {
            action: MenuItem.ActionCashActionPaymentMenu
        }
    }
    ImportExportMenu {
    }
    SystemMenu {
        DevelopmentMenuView {}
        TestMachineMenu {
            TestMachineInputs {}
            TestTouchScreen {}
            TestMachineParameter {}
            CompleteSelectionView {}
            ReleaseCoinView {}
            AutomaticTestView {}
            ResetFirstPowerOnView {}
            SystemReboot {}
        }
        DateTimeSettingsView {}
        LanguageSettingsView {}
        AccessView {}
        NetworkSettingsMenu {
            EthernetSettings {}
            WifiSettings {}
            BluetoothSettings {}
            ModemSettings {}
            FirewallSettings {}
        }
        UpdateView {}
        SoftwareVersion {}
        // Placed by neither family's definition.
        DisplayDisabledModes {}
    }
    ConnectivityMenu {
        EmailAlerts {
            EmailGeneralSettings {}
            EmailEventSettings {}
            EmailFailureSettings {}
            EmailEvadtsSettings {}
        }
    }
    CloudMenu {
        OrbixMenu {
            OrbixConfig {}
            OrbixStatus {}
            OrbixCredits {}
            OrbixLog {}
        }
        TelevendMenu {
            TelevendSettings {}
            TelevendActions {}
            TelevendStatus {}
            TelevendLog {}
        }
        // Placed by neither family's definition.
        NimbexMenu {
            NimbexSettings {}
            NimbexReset {}
            NimbexLog {}
        }
    }
    LicensesMenu {
    }
}
