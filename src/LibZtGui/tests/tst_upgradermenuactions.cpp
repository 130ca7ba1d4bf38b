/*
 * Compares numbers that two classes hold separately: each row pairs the name of a
 * ConfigurationUpgrader constant with its value, and the test looks up the same name in the
 * meta-object data of MenuItem::Action. Qt Test runs sameAsMenu_data() first and then sameAsMenu()
 * for each row, so a mismatch fails its own row and the remaining rows are still checked. The
 * row's tag is therefore the lookup key and not just a label. On the upgrader's side a removed
 * constant stops the build; on the menu's side a removed name shows up when the test runs.
 */
#include "configurationupgrader/ConfigurationUpgrader.h"
#include "menu/MenuItem.h"
#include "menu/MenuNode.h"

#include <QMetaEnum>
#include <QTest>

// The configuration upgrader grants technician-menu actions by number without the GUI library; each of its
// constants must be the menu's enumerator of the same name.
class TestUpgraderMenuActions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the table through the suffix _data after the test's name; renaming one of the
    // two slots without the other leaves the test without its rows.
    void sameAsMenu_data();
    void sameAsMenu();
};

// Constants are compared only if they have a row here, so a new one in the upgrader needs a new
// row. The tag must repeat the enumerator's name letter for letter, since the lookup compares text
// and is case-sensitive.
void TestUpgraderMenuActions::sameAsMenu_data()
{
    // QFETCH finds the value by this column name. Qt Test also checks the type of the streamed
    // data against the column, which is why each row converts its constant with int().
    QTest::addColumn<int>("upgrader");

    QTest::newRow("ActionShowBevergeEdition") << int(ConfigurationUpgrader::ActionShowBevergeEdition);
    QTest::newRow("ActionDrinkSettingsDisplayItem") << int(ConfigurationUpgrader::ActionDrinkSettingsDisplayItem);
    QTest::newRow("ActionDrinkSettingsBeveragesItem") << int(ConfigurationUpgrader::ActionDrinkSettingsBeveragesItem);
    QTest::newRow("ActionDrinkSettingsBeveragesDisplayedItem")
        << int(ConfigurationUpgrader::ActionDrinkSettingsBeveragesDisplayedItem);
    QTest::newRow("ActionDrinkSettingsBeveragesAvailableItem")
        << int(ConfigurationUpgrader::ActionDrinkSettingsBeveragesAvailableItem);
    QTest::newRow("ActionDrinkSettingsBeveragesUnavailableItem")
        << int(ConfigurationUpgrader::ActionDrinkSettingsBeveragesUnavailableItem);
    QTest::newRow("ActionDrinkSettingsRecipesItem") << int(ConfigurationUpgrader::ActionDrinkSettingsRecipesItem);
    QTest::newRow("ActionDrinkSettingsRecipesDisplayedItem")
        << int(ConfigurationUpgrader::ActionDrinkSettingsRecipesDisplayedItem);
    QTest::newRow("ActionDrinkSettingsRecipesAvailableItem")
        << int(ConfigurationUpgrader::ActionDrinkSettingsRecipesAvailableItem);
    QTest::newRow("ActionDrinkSettingsRecipesUnavailableItem")
        << int(ConfigurationUpgrader::ActionDrinkSettingsRecipesUnavailableItem);
    QTest::newRow("ActionDrinkSettingsIngredientsItem")
        << int(ConfigurationUpgrader::ActionDrinkSettingsIngredientsItem);
    QTest::newRow("ActionDrinkSettingsPhysicalLayoutItem")
        << int(ConfigurationUpgrader::ActionDrinkSettingsPhysicalLayoutItem);
    // Traced for this row: the tag "ActionConnectivity" goes to keyToValue(), which returns the
    // menu's number for that name, and the test compares it with the number streamed in here.
    QTest::newRow("ActionConnectivity") << int(ConfigurationUpgrader::ActionConnectivity);
    QTest::newRow("ActionEmailAlerts") << int(ConfigurationUpgrader::ActionEmailAlerts);
    QTest::newRow("ActionMilkSettings") << int(ConfigurationUpgrader::ActionMilkSettings);
    QTest::newRow("ActionGrindingRegulationSettings") << int(ConfigurationUpgrader::ActionGrindingRegulationSettings);
    QTest::newRow("ActionGrindingRegulationTest") << int(ConfigurationUpgrader::ActionGrindingRegulationTest);
    QTest::newRow("ActionCupDispenserSettings") << int(ConfigurationUpgrader::ActionCupDispenserSettings);
    QTest::newRow("ActionBranchPipeSettings") << int(ConfigurationUpgrader::ActionBranchPipeSettings);
    QTest::newRow("ActionGrinderRegulation") << int(ConfigurationUpgrader::ActionGrinderRegulation);
    QTest::newRow("ActionInactivitySettings") << int(ConfigurationUpgrader::ActionInactivitySettings);
    QTest::newRow("ActionImageImportExport") << int(ConfigurationUpgrader::ActionImageImportExport);
    QTest::newRow("ActionTestMachineAllOutputs") << int(ConfigurationUpgrader::ActionTestMachineAllOutputs);
    QTest::newRow("ActionPaymentFreeVendCode") << int(ConfigurationUpgrader::ActionPaymentFreeVendCode);
    QTest::newRow("ActionPaymentExecutiveSettings") << int(ConfigurationUpgrader::ActionPaymentExecutiveSettings);
    QTest::newRow("ActionPaymentTimeBands") << int(ConfigurationUpgrader::ActionPaymentTimeBands);
    QTest::newRow("ActionFirewallSettings") << int(ConfigurationUpgrader::ActionFirewallSettings);
    QTest::newRow("ActionTeaBrewerSettings") << int(ConfigurationUpgrader::ActionTeaBrewerSettings);
    QTest::newRow("ActionTestTouchScreen") << int(ConfigurationUpgrader::ActionTestTouchScreen);
    QTest::newRow("ActionCashlessKeyVerification") << int(ConfigurationUpgrader::ActionCashlessKeyVerification);
    QTest::newRow("ActionDrinkSettingsCupTypeItem") << int(ConfigurationUpgrader::ActionDrinkSettingsCupTypeItem);
    QTest::newRow("ActionColdWaterCalibration") << int(ConfigurationUpgrader::ActionColdWaterCalibration);
    QTest::newRow("ActionEnvironmentVariable") << int(ConfigurationUpgrader::ActionEnvironmentVariable);
    QTest::newRow("ActionCleaningWarningSettings") << int(ConfigurationUpgrader::ActionCleaningWarningSettings);
    QTest::newRow("ActionCleaningWarningRemaining") << int(ConfigurationUpgrader::ActionCleaningWarningRemaining);
    QTest::newRow("ActionExportMachineDatabase") << int(ConfigurationUpgrader::ActionExportMachineDatabase);
    QTest::newRow("ActionPumpCalibration") << int(ConfigurationUpgrader::ActionPumpCalibration);
    QTest::newRow("ActionDrinkSettingsCategoryItem") << int(ConfigurationUpgrader::ActionDrinkSettingsCategoryItem);
    QTest::newRow("ActionFreshMilkCalibration") << int(ConfigurationUpgrader::ActionFreshMilkCalibration);
    QTest::newRow("ActionBeverageItemNumber") << int(ConfigurationUpgrader::ActionBeverageItemNumber);
    QTest::newRow("ActionEvadtsCustomization") << int(ConfigurationUpgrader::ActionEvadtsCustomization);
    QTest::newRow("ActionEmailGeneralSettings") << int(ConfigurationUpgrader::ActionEmailGeneralSettings);
    QTest::newRow("ActionEmailEventSettings") << int(ConfigurationUpgrader::ActionEmailEventSettings);
    QTest::newRow("ActionEmailFailureSettings") << int(ConfigurationUpgrader::ActionEmailFailureSettings);
    QTest::newRow("ActionEmailEvadtsSettings") << int(ConfigurationUpgrader::ActionEmailEvadtsSettings);
    QTest::newRow("ActionValidatorLineValues") << int(ConfigurationUpgrader::ActionValidatorLineValues);
    QTest::newRow("ActionEnvironmentImportExport") << int(ConfigurationUpgrader::ActionEnvironmentImportExport);
    QTest::newRow("ActionDevelopmentExport") << int(ConfigurationUpgrader::ActionDevelopmentExport);
}

// The row's name is the enumerator's name in both classes.
void TestUpgraderMenuActions::sameAsMenu()
{
    QFETCH(int, upgrader);
    // fromType() compiles only for an enum that is registered with the meta-object system, so
    // MenuItem::Action has to keep that registration.
    QMetaEnum const menuActions = QMetaEnum::fromType<MenuItem::Action>();
    bool found = false;
    // For an unknown key keyToValue() returns -1, which could also be an enumerator's value; the
    // flag tells the two cases apart.
    int const menu = menuActions.keyToValue(QTest::currentDataTag(), &found);
    // Ends the row when the menu has no such name and prints the name as the message, so the
    // comparison below does not run against the -1 of a failed lookup.
    QVERIFY2(found, QTest::currentDataTag());
    // Reached with a valid name, so a failure here means that the name exists on both sides with
    // different numbers.
    QCOMPARE(upgrader, menu);
}

// A QCoreApplication is enough, as the test reads enum data and creates no menu object. The moc
// output is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestUpgraderMenuActions)
#include "tst_upgradermenuactions.moc"
