import QtQuick 2.15
import com.zt 1.0
import Zt.ServiceMenu 1.0

// The technician menu of the VeltaMiravel machine: the information page, then the menus in their order, with the
// family's own pages (in this folder) among the module's.
Item {
    id: definition

    objectName: "serviceMenuDefinitionVeltaMiravel"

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
            PhysicalLayoutViewVeltaMir {}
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
                VeltaMiravelGuiCustomModify {}
                GuiCustomizationSelect {}
                GuiCustomizationImport {}
                GuiCustomizationExport {}
            }
            GuiPackagesView {}
            DisplaySettingView {}
            PlaylistSettingsView {}
            WeatherAndFeedSettings {}
            QuestionnaireSettingsView {}
            CustomBannerSettings {}
            LoyaltyView {}
        }
        InputSettingsMenu {
            CanisterLevelSettings {}
            VeltaMiravelCupSettings {}
            VolumetricCounterSettings {}
            ColdWaterCalibration {}
            GrinderRegulationSettings {}
            GrinderRegulationMove {}
            PumpCalibration {}
        }
        OutputSettingsMenu {
            EspressoSettingsMenu {}
            FanSettings {}
            VeltaMirLightsParameters {}
            ColdWaterSettings {}
            CupDispenserSettingsView {}
            BranchPipeSettingsView {}
            SyrupSettingsView {}
            MulticupMenu {
                MulticupCupTypesView {}
                MulticupCupForColumnView {}
                MulticupSettingsView {}
                MulticupStatusView {}
                MulticupOwnCupSensorManagementView {}
            }
            DeliveryAreaDoorDeviceView {}
            TeaBrewerSettingsView {}
        }
        MaintenanceMenu {
            AutomaticRinsingView {}
            CleaningWarningsView {}
            InactivityCleaningView {}
            NotifyMaintenanceView {}
            NextMaintenanceView {}
        }
        MachineGeneralSettings {}
        VeltaMiravelBoilerParametersView {}
        PreDeliverySettingsView {}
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
        CashActionView {
            action: MenuItem.ActionCashActionPaymentMenu
        }
    }
    ImportExportMenu {
    }
    SystemMenu {
        DevelopmentMenuView {}
        TestMachineMenu {
            TestMachineVeltaMirManual {}
            TestMachineInputs {}
            TestMachineVeltaMirOutput {}
            TestTouchScreen {}
            BoilerFillingVeltaMir {}
            TestMachineParameter {}
            CompleteSelectionView {}
            ReleaseCoinView {}
            AutomaticTestView {}
            ResetFirstPowerOnView {}
            SystemReboot {}
            TestProcedures {}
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
    }
    LicensesMenu {
    }
    UserManual {
        ManualQRCode {}
        ManualQRCodeSettings {}
    }
}
