<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_GB">
<context>
    <name>AbstractDatabase</name>
    <message>
        <source>Can&apos;t downgrade database, due to un-revertable upgrade</source>
        <comment>error shown in event log when downgrading fails.</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AbstractMultiCupDevice</name>
    <message>
        <source>MultiCup module</source>
        <comment>name of main multicup module that deals intreaction between sub modules</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Drop module</source>
        <comment>name of the module that deals with the cup drop</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Claw module</source>
        <comment>name of the module that deals with the cup catch</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Columns module</source>
        <comment>name of the module that deals with the cup columns</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Block Columns module</source>
        <comment>name of the module that deals with the block of columns</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undefined</source>
        <comment>multicup submodule status is not known yet</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Present</source>
        <comment>multicup submodule not connected</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Configured</source>
        <comment>multicup submodule is not configured yet</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <comment>multicup submodule is ready to work</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving</source>
        <comment>multicup submodule is moving</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <comment>multicup submodule is in error (generic)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motor Error</source>
        <comment>multicup submodule motor is in error</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motor Over Current Error</source>
        <comment>multicup submodule motor is in over current error</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motor Blocked</source>
        <comment>multicup submodule motor is blocked</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoder Error</source>
        <comment>multicup submodule encoder error</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout Error</source>
        <comment>multicup submodule is in error for timeout</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home Switch Error</source>
        <comment>multicup submodule Home position switch not working</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position Switch Error</source>
        <comment>multicup submodule out position switch not working</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AbstractPhysicalDatabase</name>
    <message>
        <source>Export failed ! Failed to open db source database, or to write to destination file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> does not exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed! There is already a file with the same name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AbstractPhysicalLayoutHelper</name>
    <message>
        <source>Empty</source>
        <extracomment>no mixer is present in layout</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixer A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixer B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixer C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixer D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixer E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixer F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot Water</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tea Brewer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AbstractPreparationStep</name>
    <message>
        <source>ml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pulses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ds.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AccessView</name>
    <message>
        <source>User Access</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutomaticRinsingView</name>
    <message>
        <source>Automatic Rinsing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutomaticTestView</name>
    <message>
        <source>Automatic Test</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BackupManager</name>
    <message>
        <source>Update the system before importing</source>
        <extracomment>From &apos;Export/Import current environment&apos;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough space on USB</source>
        <extracomment>From &apos;Export/Import current environment&apos;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough space on machine&apos;s memory</source>
        <extracomment>From &apos;Export/Import current environment&apos;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible get size of importing data</source>
        <extracomment>From &apos;Export/Import current environment&apos; during importing. It means that is not possible to retreive data info from packet selected for importing</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File too small</source>
        <extracomment>From &apos;Export/Import current environment&apos; during importing. It means that imported file doesn&apos;t contain enough data to be imported</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unkwnown error</source>
        <extracomment>From &apos;Export/Import current environment&apos;</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BackupManagerThread</name>
    <message>
        <source>Backup export started</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during exporting</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination folder doesn&apos;t exist:
</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during exporting</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting configuration groups...</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during exporting</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed on exporting configuration groups!</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during exporting</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating metadata...</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during exporting</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed on creating final file!</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during exporting</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed on adding data to final file!</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during exporting</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressing data...</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during exporting</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed on compressing data!</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during exporting</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup exporting completed.</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during exporting</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed on file checking, file deleted.</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during exporting</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing completed with success.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup importing started</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during importing</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extracting package data...</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during importing</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed on spliting backup file: </source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during importing</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to uncompress data</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during importing</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing configuration groups...</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during importing</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup configuration is not compatible with this machine</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during importing</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed on importing configuration groups</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during importing</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing current configuration group...</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during importing</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to close DB before importing</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during importing</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to copy files in destination folder</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during importing</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed on opening file:
</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during importing</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed on extracting package data</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during importing</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading importing package...</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during importing</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removing temporary files...</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during importing</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copying new files...</source>
        <extracomment>message shown in &apos;Export/Import current environment&apos; menu during importing</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BaseEvadtsCustomizationSettings</name>
    <message>
        <source>Auto mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hallvik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pux_Ira</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LA cash and 4 cashless list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LA list cashless 1-2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BatchSugarView</name>
    <message>
        <source>Sugar For All Recipes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeverageCategoryView</name>
    <message>
        <source>Categories</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeverageSelectionNumber</name>
    <message>
        <source>Selection Numbers</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeveragesAvailableView</name>
    <message>
        <source>Available Beverages</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeveragesDisplaySettingsView</name>
    <message>
        <source>Display Layout</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeveragesDisplayedView</name>
    <message>
        <source>Displayed Beverages</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeveragesEditorMenu</name>
    <message>
        <source>Beverages Editor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeveragesMenu</name>
    <message>
        <source>Beverages</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeveragesUnavailableView</name>
    <message>
        <source>Unavailable Beverages</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BluetoothSettings</name>
    <message>
        <source>Bluetooth</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BrewerOnInitDialog</name>
    <message>
        <source>Init in progress, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Init ES brewer?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Canister</name>
    <message>
        <source>Nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coffee Beans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Milk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chocolate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coffee Roast &amp; Ground</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Coffee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sugar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coffee Beans 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vanilla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generic Instant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coffee Roast &amp; Ground 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Barley</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ginseng</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chamomile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Irish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decaff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generic Instant 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generic Instant 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caramel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coffee TSI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hazelnut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Topping Vermicelly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Topping Oreo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upselling Accessory 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upselling Accessory 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upselling Accessory 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upselling Lid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syrup Generic 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syrup Generic 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Biscotto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cioccolatino</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Madelein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B2C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canister %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CanisterLevelSettings</name>
    <message>
        <source>Canister Levels</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CanisterProductManager</name>
    <message>
        <source>New ingredient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CanistersView</name>
    <message>
        <source>Canisters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CashActionView</name>
    <message>
        <source>Cash Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coins and bills</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChangeGiverDevice</name>
    <message>
        <source>Tube %1, value %2:</source>
        <comment>Values contained in the tube of ChangeGiver device</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%3 coins, total value %4</source>
        <comment>Coins contained in the tube of ChangeGiver device</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total value in tubes: %1 (%2%3)</source>
        <comment>Total values of the coins contained in the tubes of ChangeGiver device</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CheckingWaterDialog</name>
    <message>
        <source>Checking Boiler &lt;br&gt; and Water presence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING!</source>
        <translation>¡ATENCIÓN!</translation>
    </message>
    <message>
        <source>Water is being dispensed..</source>
        <translation>Se está dispensando agua..</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Espere</translation>
    </message>
</context>
<context>
    <name>CleaningConfirmationDialog</name>
    <message>
        <source>Cleaning confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to start the cleaning process?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixers cleaning dose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set dose used to clean a single mixer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: dosage is too small</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failure list:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CleaningDialog</name>
    <message>
        <source>Please wait,</source>
        <translation>Espere,</translation>
    </message>
    <message>
        <source>Machine Cleaning</source>
        <translation>Limpieza de la máquina</translation>
    </message>
    <message>
        <source>Machine Rinsing</source>
        <translation>Enjuague de la máquina</translation>
    </message>
    <message>
        <source>WARNING!</source>
        <translation>¡ATENCIÓN!</translation>
    </message>
    <message>
        <source>Water is being dispensed..</source>
        <translation>Se está dispensando agua..</translation>
    </message>
    <message>
        <source>Table Cycle remainder </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tea Brewer remainder </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CleaningSettings</name>
    <message>
        <source>Complete Machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Mixer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso Brewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot Water</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso Brewer with Tablet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold Water</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEA Brewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tea Umount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso Tossani Brewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syrup Outlet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multicup</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CleaningWarningsView</name>
    <message>
        <source>Cleaning Warnings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CloudMenu</name>
    <message>
        <source>Cloud</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoffeeToGoAvailableView</name>
    <message>
        <source>Available Coffee To Go</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoffeeToGoConnectionMenu</name>
    <message>
        <source>Coffee To Go Module</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoffeeToGoDisplayedView</name>
    <message>
        <source>Displayed Coffee To Go</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoffeeToGoProductsMenu</name>
    <message>
        <source>Coffee To Go</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoffeeToGoRotationSelection</name>
    <message>
        <source>Coffee To Go Rotation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoffeeToGoSettingsView</name>
    <message>
        <source>Coffee To Go Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColdMachinePlanogramView</name>
    <message>
        <source>Cold Products Planogram</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColdWaterCalibration</name>
    <message>
        <source>Cold Water Calibration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColdWaterSettings</name>
    <message>
        <source>Cold Water</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CompleteSelectionView</name>
    <message>
        <source>Complete Selection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>New Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technician</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distributor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigurationGroup</name>
    <message>
        <source>Export failed! Invalid customization file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed! Cannot prepare the archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed! Cannot create the archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed! Cannot write %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigurationManager</name>
    <message>
        <source>No configuration group found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No init file error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration group path is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration group is already opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set configuration group : Modification not allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set configuration :  Trying to set a configuration while no configuration group is set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set configuration : Configuration doesn&apos;t exist in current configuration group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set configuration : Modification not allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set configuration group : Group is invalid, database probably doesn&apos;t exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hydraulic circuit not compatible with this configuration</source>
        <comment>Message shown when Configuration to be loaded is not compatible with some machine settings</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set configuration : Failed to load configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No configuration group is loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The maximum size for configurations is reached, can&apos;t add a new one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The maximum size for configuration groups is reached, can&apos;t add a new one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail to remove configuration group : The file doesn&apos;t exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This configuration group cannot be removed, as it is an original database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open configuration group file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load configuration group file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration group model name %1 doesn&apos;t match machine database model name %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration group version is too old. It cannot be imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration group version is newer than software. It cannot be imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import failed : The file is not an original file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import failed : Can&apos;t decrypt current file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import failed : The file name is not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import failed : The file already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t rename the configuration group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplication failed, no configuration selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to duplicate configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail to duplicate current configuration group, no configuration group selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail to duplicate current configuration group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail to duplicate current configuration group, not enough memory</source>
        <comment>Message shown when the Configuration group to be duplicated is too big compared to free space on memory</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail to change the description of new group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete configuration :  Trying to set a configuration while no configuration group is set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete configuration : Configuration doesn&apos;t exist in current configuration group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail to remove configuration group : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not a configuration group file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup Failed : No Configuration group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup Failed : Not enough memory</source>
        <comment>Message shown when the Configuration group is too big compared to free space on memory</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t create backup, The limit of backup for this group is reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restoring to configuration group with a different ZtSignature is forbidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set configuration group : drowngrade database error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set configuration group : update database error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set configuration group : open database error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set configuration group : Failed to load configuration group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The configuration group isn&apos;t compatible with this model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply default values from new Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply modified values from new Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mantain current if same ingredient</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigurationMenu</name>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigurationTranslationsMenu</name>
    <message>
        <source>Configuration Translations</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectivityMenu</name>
    <message>
        <source>Connectivity</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoreEnvironment</name>
    <message>
        <source>No firmware available</source>
        <comment>info message got when fw info are missing on a platform</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomBannerSettings</name>
    <message>
        <source>Custom Banner</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DailyActionMenu</name>
    <message>
        <source>Daily Actions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DatabaseObject</name>
    <message>
        <source>Not modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DateTimeSettingsView</name>
    <message>
        <source>Date And Time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeliveryAreaDoorDeviceManager</name>
    <message>
        <source>Delivery Area Door Device is not supported by current Machine!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not supported Delivery Area Door Device Model!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeliveryAreaDoorDeviceView</name>
    <message>
        <source>Delivery Area Door</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DevelopmentMenuView</name>
    <message>
        <source>Development</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplaySettingView</name>
    <message>
        <source>Display</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplaySettingsMenu</name>
    <message>
        <source>Display Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DoorStateSimulator</name>
    <message>
        <source>( DOOR: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditTranslations</name>
    <message>
        <source>Edit Translations</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmailAlerts</name>
    <message>
        <source>E-mail Alerts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmailEvadtsSettings</name>
    <message>
        <source>EVA-DTS E-mails</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmailEventSettings</name>
    <message>
        <source>Event E-mails</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmailFailureSettings</name>
    <message>
        <source>Failure E-mails</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmailGeneralSettings</name>
    <message>
        <source>E-mail Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmptySolidWasteView</name>
    <message>
        <source>Empty Solid Waste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty the waste bucket</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmptyWaterErrorDialog</name>
    <message>
        <source>Filling...</source>
        <translation>Llenando...</translation>
    </message>
    <message>
        <source>Machine out of service</source>
        <translation>Máquina fuera de servicio</translation>
    </message>
    <message>
        <source>Press a key to restore</source>
        <translation>Pulse una tecla para restablecer</translation>
    </message>
</context>
<context>
    <name>EnergyClassAPlusSetting</name>
    <message>
        <source>Class A+</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EnergySavingDialog</name>
    <message>
        <source>Energy Saving</source>
        <translation>Ahorro de energía</translation>
    </message>
    <message>
        <source>Energy saving period will end at: %1</source>
        <translation>El periodo de ahorro de energía termina a las: %1</translation>
    </message>
    <message>
        <source> Current Energy Saving %1 time band will end at: %2 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>click the screen to wake up machine </source>
        <translation>toque la pantalla para activar la máquina </translation>
    </message>
</context>
<context>
    <name>EnergySavingMenu</name>
    <message>
        <source>Energy Saving</source>
        <translation type="unfinished">Ahorro de energía</translation>
    </message>
</context>
<context>
    <name>EnergySavingSettings</name>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EnergySavingSettingsView</name>
    <message>
        <source>Energy Saving Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EnergySavingTimeBands</name>
    <message>
        <source>Energy Saving Time Bands</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EnergySavingTimer</name>
    <message>
        <source>Normal Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soft Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deep Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Self Learning Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>never</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EnterTechnicalUiButton</name>
    <message>
        <source>Enter Technical UI</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ErogationManager</name>
    <message>
        <source>Manual Boiler Installation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Cleaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Cleaning </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning networks...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning Bluetooth devices...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabling Ethernet...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dosers Test %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixers Test %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Drop Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup2 Drop Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stirrer Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stirrer Test2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grinder 1 Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grinder 2 Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blades 1 Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blades 2 Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso group Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waste Bucker Micro Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leds Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispense Lights Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boiler Temperature Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buzzer Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment System Test - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fan Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Movable Nozzle Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mechanical Counter Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Production line WiFi Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Production line Bluetooth Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Production line Ethernet Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drip tray full micro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drip tray present micro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Led Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syrups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso Tossani Brewer Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso Tossani Brewer Test with Press</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment Lights Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso Tossani Brewer Caps Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stirrer Micro Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup1 and Stirrer1 drop test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup2 and Stirrer2 drop test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tea infuser test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso Tossani 100ml coffee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100ml water from espresso outlet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release single capsule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vacuum Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line A Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line B Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line C Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line D Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line E Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line F Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DOSXX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MDB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BDV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed, erogation in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso canister not present in current configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FAILED!
Impossible to scan networks,
check safety switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FAILED!
No networks with quality &gt; %1%,
check antenna</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PASSED!
Networks with quality &gt; %1% :

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Ethernet tester connected!</source>
        <comment>message when ethernet test failed because tester is not connected</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check safety switch!</source>
        <comment>message when ethernet test failed because of safety switch not enabled</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FAILED!
&apos;%1&apos; failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopped in PreDispensing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failed in PreDispensing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>success in PreDispensing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>success</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ErogationProtocolSirkoTouchVeltaMiravel</name>
    <message>
        <source>Complete Erogation</source>
        <comment>Dispense the whole selection</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only Accessory</source>
        <comment>Dispense just sugar,stirrer and cup if present</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Without Accessory</source>
        <comment>Dispense selection without sugar,stirrer and cup</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only Waters</source>
        <comment>Dispense just the waters of actual selection</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only Powders</source>
        <comment>Dispense just powders of actual selection</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EspressoSettings</name>
    <message>
        <source>at first drink</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask when machine is ready to end user</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EspressoSettingsMenu</name>
    <message>
        <source>Espresso</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EthernetSettings</name>
    <message>
        <source>Ethernet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExecutiveMenu</name>
    <message>
        <source>Executive</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FailureMenuView</name>
    <message>
        <source>Failures</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FailuresDialog</name>
    <message>
        <source>SET FAILURES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FanSettings</name>
    <message>
        <source>Fan</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FastActionDialog</name>
    <message>
        <source>Fast Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Have you reloaded ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Have you emptied the waste bucket ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to rinse the machine ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Exit from Technical Menu</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FavoriteMenuView</name>
    <message>
        <source>Favorites</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileSystemUtility</name>
    <message>
        <source>MPEG 4 files with H264 video codec and AAC audio codec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WebM files with VP8 video codec and Vorbis audio codec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ogg files with Theora video codec and Vorbis audio codec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to eject USB</source>
        <extracomment>Toast to inform the usb eject failed</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported video formats (all 25 FPS): %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported images formats: 
 %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FillingCanisterView</name>
    <message>
        <source>Filling Canisters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canisters filling</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirewallSettings</name>
    <message>
        <source>Firewall</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirstSlaveMachinesRQSetupExport</name>
    <message>
        <source>Export First Slave Set-up</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirstSlaveMachinesRQSetupImport</name>
    <message>
        <source>Import First Slave Set-up</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirstUseSetup</name>
    <message>
        <source>Please select a power supply voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select an hydraulic circuit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to set </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supply voltage to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> and </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hydraulic Circuit to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hydraulic Circuit incompatible with selected configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ?
This will force to choose a different configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current configuration not valid for hydraulic circuit, machine will be restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current configuration group not valid for power supply, machine will be restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current configuration group not valid for model subtype, machine will be restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm selection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirstUseSetupStepCommon</name>
    <message>
        <source>Serial number should be 8 digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&apos;s your first time on this machine, please fill these informations to configure the machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New machine Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Machine serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine asset number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Machine asset number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirstUseSetupStepFactory</name>
    <message>
        <source>Confirm Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caution, you are going to initialize the machine. The operation can&apos;t be change later. Do you want to confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power supply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hydraulic circuit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForceToFactoryUi</name>
    <message>
        <source>Please select a Configuration Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration group load successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration group restored and opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration group couldn&apos;t be loaded, please use one of the backup, or factory database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the configuration group database to be restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loaded ConfigurationGroup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technician Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>Allowed by button</source>
        <extracomment>Shown in Cup Settings menu: if cup is not present, user CAN force delivery OR just place the cup to start delivery automatically</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allowed by button only when cup is detected</source>
        <extracomment>Shown in Cup Settings menu, if cup is not present, user CAN force delivery placing the cup in the right position AND confirming</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not allowed</source>
        <extracomment>Shown in Cup Settings menu: if cup is not present, user CAN&apos;T force delivery BUT can just place the cup to start delivery automatically</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeneralSettingsMenu</name>
    <message>
        <source>Machine Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GrinderRegulationMove</name>
    <message>
        <source>Grinder Regulation Move</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GrinderRegulationSettings</name>
    <message>
        <source>Grinder Regulation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiCustomization</name>
    <message>
        <source>GUI Customization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gui Customization Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiCustomizationExport</name>
    <message>
        <source>Export Customization</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiCustomizationImport</name>
    <message>
        <source>Import Customization</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiCustomizationSelect</name>
    <message>
        <source>Select Customization</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiEnvironment</name>
    <message>
        <source>Jan</source>
        <comment>Short day name for January (shown in the date of drink screen footer)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feb</source>
        <comment>Short day name for February (shown in the date of drink screen footer)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mar</source>
        <comment>Short day name for March (shown in the date of drink screen footer)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apr</source>
        <comment>Short day name for April (shown in the date of drink screen footer)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>May</source>
        <comment>Short day name for May (shown in the date of drink screen footer)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jun</source>
        <comment>Short day name for June (shown in the date of drink screen footer)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jul</source>
        <comment>Short day name for July (shown in the date of drink screen footer)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aug</source>
        <comment>Short day name for August (shown in the date of drink screen footer)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sep</source>
        <comment>Short day name for September (shown in the date of drink screen footer)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oct</source>
        <comment>Short day name for October (shown in the date of drink screen footer)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nov</source>
        <comment>Short day name for November (shown in the date of drink screen footer)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dec</source>
        <comment>Short day name for December (shown in the date of drink screen footer)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mon</source>
        <comment>Short day name for Monday (shown in the date of drink screen footer)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tue</source>
        <comment>Short day name for Tuesday (shown in the date of drink screen footer)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wed</source>
        <comment>Short day name for Wednesday (shown in the date of drink screen footer)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thu</source>
        <comment>Short day name for Thursday (shown in the date of drink screen footer)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fri</source>
        <comment>Short day name for Friday (shown in the date of drink screen footer)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sat</source>
        <comment>Short day name for Saturnday (shown in the date of drink screen footer)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sun</source>
        <comment>Short day name for Sunday (shown in the date of drink screen footer)</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiManager</name>
    <message>
        <source>Restarting Web UI ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please check if the cup is present and remove it!</source>
        <translation>Compruebe si hay un vaso y retírelo</translation>
    </message>
    <message>
        <source>Error, language unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can&apos;t delete this language
One language is mandatory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiPackagesView</name>
    <message>
        <source>GUI Packages</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HeatingDialog</name>
    <message>
        <source>Please wait,</source>
        <translation>Espere,</translation>
    </message>
    <message>
        <source>machine heating up</source>
        <translation>la máquina se está calentando</translation>
    </message>
</context>
<context>
    <name>HeatingTwoBoilersDialog</name>
    <message>
        <source>Boiler for Espresso</source>
        <translation>Caldera de espresso</translation>
    </message>
    <message>
        <source>Boiler for Instant</source>
        <translation>Caldera de solubles</translation>
    </message>
    <message>
        <source>Please wait,</source>
        <translation>Espere,</translation>
    </message>
    <message>
        <source>machine heating up</source>
        <translation>la máquina se está calentando</translation>
    </message>
</context>
<context>
    <name>HotWaterKitView</name>
    <message>
        <source>Hot Water Kit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportExportMenu</name>
    <message>
        <source>Import/Export</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InactivityCleaningView</name>
    <message>
        <source>Inactivity Rinsing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InitLoadingModule</name>
    <message>
        <source>Out of service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking installation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialization in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting communication with ActuatorBoard ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong ActuatorBoard version !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending parameters to ActuatorBoard ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialization done</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InitUI</name>
    <message>
        <source>Starting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulating ActuatorBoard and ColdProducts!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulating ActuatorBoard!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulating ColdProducts!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Trace logging active)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(LAB TEST)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug build!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supply Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hydraulic Circuit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine SN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine initialization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current init state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current CPU state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine database loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Communication with ActuatorBoard started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters sent to ActuatorBoard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialization done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total counters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InputSettingsMenu</name>
    <message>
        <source>Inputs Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InputStatus</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NOT OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstallationDateView</name>
    <message>
        <source>Installation Date</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LanguageSettingsView</name>
    <message>
        <source>Languages</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LicensesMenu</name>
    <message>
        <source>Licenses</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Machine</name>
    <message>
        <source>The set-up file is outside the allowed folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill All Canisters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty All Canisters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump overload - auto recovery at </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All failures reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete Failures History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete Failures History Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ACTIVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SOLVED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doser %1 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Doser %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning Canister %1 is under threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No water</source>
        <translation>Sin agua</translation>
    </message>
    <message>
        <source>Drip Tray full</source>
        <translation>Bandeja de goteo llena</translation>
    </message>
    <message>
        <source>Drip Tray not present</source>
        <translation>Falta la bandeja de goteo</translation>
    </message>
    <message>
        <source>No Cups</source>
        <translation>Sin vasos</translation>
    </message>
    <message>
        <source>Cup carrier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volumetric counter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Boiler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine control board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coin mechanism</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release Coffee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On Start error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microswitch error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infusion Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Dispensing error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On Idle error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On coffe dump error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No coffee</source>
        <translation>Sin café</translation>
    </message>
    <message>
        <source>Grinder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso Boiler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso boiler probe disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release Cup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release Coffee 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No coffee 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grinder 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release cup 12oz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doser 1 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doser 2 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doser 3 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doser 4 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doser 5 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doser 6 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doser 7 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doser 8 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doser 9 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whipper 1 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whipper 2 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whipper 3 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whipper 4 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whipper 5 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whipper 6 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valve 1 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valve 2 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valve 3 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valve 4 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valve 5 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valve 6 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valve 7 Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short Circuit Mosfet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short Circuit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ES Clogged Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Water Sensor Pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature too low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Doser 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Doser 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Doser 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Doser 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Doser 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Doser 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Doser 7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Doser 8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Doser 9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Doser 10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Doser 11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Doser 12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Doser 13</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Doser espresso 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Doser espresso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Cups 12 oz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tea Brewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tea Brewer Scraper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine Complete Cleaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ES cleaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixer cleaning needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tea Brewer Cleaning needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Water leakage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AirBreak Micro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Air Break Filling Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Pump or Encoder Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fresh Milk Pump Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steam boiler Temperature Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steam boiler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steam boiler filling timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso canister not present</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant canister not present</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Pump not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steam boiler sensor not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Milk Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boiler leakage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capsules Distributor Out of Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sugar And Stirrer Module Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Volumetric Counter Out of Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Espresso Brewer Out of Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Third Release coffee Out of Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Third Coffee Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Third Grinder Out of Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tossani Volumetric Counter Out of Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible to open and/or create local machine database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No configuration loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solid waste full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail in dropping  cup 7 oz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail in dropping  cup 12 oz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail in Sugar pipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong version of machine control board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No communication with payment device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleaning with tablet need to be complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rinsing standard of Milk module need to be done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleaning complete of Milk module need to be done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No communication with first Slave machine</source>
        <comment>Error in comunication with first slave machine</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No communication with second Slave machine</source>
        <comment>Error in comunication with second slave machine</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solid waste not present</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup columns is Turning</source>
        <comment>Cup columns is looking for available cups</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steam boiler probe not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso boiler Must be installed manually</source>
        <comment>manual install should be perfomed by user</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soluble boiler Must be installed manually</source>
        <comment>manual install should be perfomed by user</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump overload</source>
        <comment>Pump overload</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tossani columns is Turning</source>
        <comment>Cup columns is looking for available cups</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No communication with CTG</source>
        <comment>Error in comunication with CoffeeToGo device</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failure module CTG hatch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close CTG module door</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>configuration CTG in progress...</source>
        <comment>CoffeeToGo init</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LID dispenser out of service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FailureFB1Pistone</source>
        <comment>FailureFB1Pistone</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FailureFB1Spazzola</source>
        <comment>FailureFB1Spazzola</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FailureFB2Pistone</source>
        <comment>FailureFB2Pistone</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FailureFB2Spazzola</source>
        <comment>FailureFB2Spazzola</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FailureMotoreSportello</source>
        <comment>FailureMotoreSportello</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FailurePressFreddi</source>
        <comment>FailurePressFreddi</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FailureVuotoSciroppo1</source>
        <comment>FailureVuotoSciroppo1</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FailureVuotoSciroppo2</source>
        <comment>FailureVuotoSciroppo2</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FailureVuotoCarbonFrd</source>
        <comment>FailureVuotoCarbonFrd</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FailureComprSkFreddi</source>
        <comment>FailureComprSkFreddi</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FailureSkFreddi</source>
        <comment>FailureSkFreddi</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty cups 2</source>
        <comment>Empty cups 2</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup drop 2</source>
        <comment>Cup drop 2</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Cup Carrier in Error</source>
        <comment>message showed to user when first cup carrier is in error</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Cup Carrier in Error</source>
        <comment>message showed to user when first cup carrier is in error</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cleaning cup catcher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No communication with Dodivevav</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vacuum drop fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vacuum pressure soft fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vacuum no communication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vacuum pressure hard fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solve water problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check water input, or turn on the tap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decaffeinate switch open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decaffeinate switch active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>please close Decaffeinate switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Safety switch changed status too quickly,
please restart machine if connectivity doesn&apos;t work.</source>
        <extracomment>popup error shown when safety switch changing status too fast</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Date/Time to </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MachineContentMenu</name>
    <message>
        <source>Machine Content</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MachineGeneralSettings</name>
    <message>
        <source>General Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MachineIdView</name>
    <message>
        <source>Machine Identification</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MachineInformationMenu</name>
    <message>
        <source>Machine Information</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MachineSettings</name>
    <message>
        <source>First Espresso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Espresso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Instant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECO Capsule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double column alternative</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double column consecutive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stirrer depends on cup type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MachineStatusBar</name>
    <message>
        <source>Water level OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No water</source>
        <translation type="unfinished">Sin agua</translation>
    </message>
    <message>
        <source>Coffee level OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No coffee</source>
        <translation type="unfinished">Sin café</translation>
    </message>
    <message>
        <source>Powder level OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No powder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso group OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso group failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grinders OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grinders failure</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MachineStatusBarCanister</name>
    <message>
        <source>Active failures</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MaintenanceMenu</name>
    <message>
        <source>Maintenance</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManualQRCode</name>
    <message>
        <source>Manual QR Code</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManualQRCodeSettings</name>
    <message>
        <source>Manual QR Code Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MdbBillsMenu</name>
    <message>
        <source>Bills</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModemSettings</name>
    <message>
        <source>Modem</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModuleFailure</name>
    <message>
        <source>Board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Turret</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Holder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Release</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No communication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Communication error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motor error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motor current overuse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motor blocked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motor encoder error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home position error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MulticupCupForColumnView</name>
    <message>
        <source>Cups For Columns</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MulticupCupTypesView</name>
    <message>
        <source>Multicup Cup Types</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MulticupMenu</name>
    <message>
        <source>Multicup</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MulticupOwnCupSensorManagementView</name>
    <message>
        <source>Own Cup Sensor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MulticupSettingsView</name>
    <message>
        <source>Multicup Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MulticupStatusView</name>
    <message>
        <source>Multicup Status</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NeedCleaningDialog</name>
    <message>
        <source>Failed to start cleaning, please check failures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLEASE WAIT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Init Espresso group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Need cleaning of Espresso group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Need cleaning of Tea group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click button to start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING! Hot water will be dispensed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start cleaning</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetworkSettingsMenu</name>
    <message>
        <source>Network Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NextMaintenanceView</name>
    <message>
        <source>Maintenance Done</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotifyMaintenanceView</name>
    <message>
        <source>Maintenance Reminder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NozzleView</name>
    <message>
        <source>Nozzles</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OperatorInfoView</name>
    <message>
        <source>Operator Information</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrbixConfig</name>
    <message>
        <source>Orbix Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrbixCredits</name>
    <message>
        <source>Orbix Credits</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrbixLog</name>
    <message>
        <source>Orbix Log</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrbixMenu</name>
    <message>
        <source>Orbix</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrbixStatus</name>
    <message>
        <source>Orbix Status</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutOfServiceDialog</name>
    <message>
        <source>Machine out of service</source>
        <translation>Máquina fuera de servicio</translation>
    </message>
    <message>
        <source>Please contact technical support</source>
        <translation>Póngase en contacto con el servicio técnico</translation>
    </message>
    <message>
        <source>Call for assistance</source>
        <translation>Llame al servicio técnico</translation>
    </message>
    <message>
        <source>Blocking failure list:</source>
        <translation>Averías que bloquean:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputSettingsMenu</name>
    <message>
        <source>Outputs Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentAlignmentDialog</name>
    <message>
        <source>Price alignment started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Got price %1 for line %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price alignment finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price alignment failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prices alignment progression</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentCoinValidatorMenu</name>
    <message>
        <source>Coin Validator</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentCreditSetterDialog</name>
    <message>
        <source>Decrease credit (-20ct)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decrease credit (value %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decrease credit of value %1 failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase credit (+20ct)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserted credit (value %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coin of value %1 rejected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentDevicesSimulatorDialog</name>
    <message>
        <source>Error displaying payment mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Vend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free Vend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserted coin of type %1 (line %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coin of type %1 (line %2) rejected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserted coin of type %1 (value %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coin of type %1 (value %2) rejected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not implemented yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulating key insertion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulating key ejection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cashless %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rem. key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ins. key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Lid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sugar level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage Strength</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Option 1 amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Option 2 amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Option 3 amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Req Sel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parallel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executive change giver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove key </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert key </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove B key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert B key </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change prices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change giver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coins list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulating change giver replacement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bill validator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bills list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulating bill validator replacement</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentExecutiveSettingsView</name>
    <message>
        <source>Executive Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentFreeVendCode</name>
    <message>
        <source>Free Vend Code</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentGlobalPrice</name>
    <message>
        <source>Global Price</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentMDBBillValidatorSettingsView</name>
    <message>
        <source>Bill Validator</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentMDBBillsAttributesView</name>
    <message>
        <source>Bill Attributes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentMDBCashlessKeyVerification</name>
    <message>
        <source>Cashless Key Verification</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentMDBCashlessSettingsView</name>
    <message>
        <source>Cashless</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentMDBChangeGiverSettingsView</name>
    <message>
        <source>Change Giver</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentMDBCoinsAttributesView</name>
    <message>
        <source>Coin Attributes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentMDBCoinsExactChangeSettingsView</name>
    <message>
        <source>Exact Change</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentMDBMenu</name>
    <message>
        <source>MDB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentMdbCoinsMenu</name>
    <message>
        <source>Coins</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentOwnCupPrice</name>
    <message>
        <source>Own Cup Price</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentPriceSymbolView</name>
    <message>
        <source>Currency</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentProductsPriceView</name>
    <message>
        <source>Product Prices</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentProtocolSettingsView</name>
    <message>
        <source>Protocol Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentSettings</name>
    <message>
        <source>Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time band 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time band 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time band 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Time band</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Group 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Group 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Group 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Group 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Group 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All User Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price List 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price List 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price List 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price List 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Price list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentSystemMenu</name>
    <message>
        <source>Payment System</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentTavloTransferDialog</name>
    <message>
        <source>Sending data to Hi device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiving data from Hi device</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentTimeBands</name>
    <message>
        <source>Price Time Bands</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentValidatorLineValuesView</name>
    <message>
        <source>Validator Line Values</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentValidatorSettingsView</name>
    <message>
        <source>Validator Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhysicalLayoutViewNewFenzo</name>
    <message>
        <source>Physical Layout</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhysicalLayoutViewVeltaMir</name>
    <message>
        <source>Physical Layout</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhysicalMachine</name>
    <message>
        <source>Disabled for all drinks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled for Jug delivery only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled for all drinks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled and not blocking if broken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled and blocking if broken</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlatformEnvironment</name>
    <message>
        <source>Application changed from %1 to %2</source>
        <comment>application version has been modified</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete config Backup folder content</source>
        <comment>Delete all files in backup folder</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaylistSettingsView</name>
    <message>
        <source>Playlist</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PriceMenu</name>
    <message>
        <source>Prices</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Product</name>
    <message>
        <source>Product unavailable</source>
        <translation>Producto no disponible</translation>
    </message>
</context>
<context>
    <name>ProductsMenu</name>
    <message>
        <source>Products</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Promotion</name>
    <message>
        <source>Product already in use, please select another one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corrupted promotion!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PromotionManager</name>
    <message>
        <source>New promotion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PromotionsAvailableView</name>
    <message>
        <source>Available Promotions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PromotionsDisplayedView</name>
    <message>
        <source>Displayed Promotions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PromotionsMenu</name>
    <message>
        <source>Promotions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProtocolMenu</name>
    <message>
        <source>Payment Protocol</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Pump</name>
    <message>
        <source>Nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixer 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixer 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Present</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot water</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tea Brewer Group</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PumpCalibration</name>
    <message>
        <source>Pump Calibration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>NONE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MenuAccess</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MenuParameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CleaningEvent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DispensedDrinkEvent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DatabaseError</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPUFanEvent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UpdateUpdateEvent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ConfigurationEvent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ApplicationStartEvent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IngredientLevel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WasteLevel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WarningEvent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EnergySavingEvent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALL</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuestionnaireSettingsView</name>
    <message>
        <source>Questionnaire</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RebootManager</name>
    <message>
        <source>System will reboot in %1 seconds</source>
        <comment>Message shown before system rebooting</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rebooting system now</source>
        <comment>Message shown before system rebooting</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application will reboot in %1 seconds</source>
        <comment>Message shown before application rebooting</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rebooting application now</source>
        <comment>Message shown before application reboot</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System reboot is not available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Recipe</name>
    <message>
        <source>water</source>
        <comment>First ingredient in ingredients list</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecipeCustomization</name>
    <message>
        <source>Strength</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sugar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Milk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coffee Strength</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PAPER/PLASTIC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMALL/BIG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PAPER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLASTIC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMALL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BIG</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecipesAvailableView</name>
    <message>
        <source>Available Recipes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecipesDisplayedView</name>
    <message>
        <source>Displayed Recipes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecipesMenu</name>
    <message>
        <source>Recipes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecipesUnavailableView</name>
    <message>
        <source>Unavailable Recipes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReleaseCoinView</name>
    <message>
        <source>Release Coins</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResetFirstPowerOnView</name>
    <message>
        <source>Reset First Power On</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RootMenuInfo</name>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine information and status</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RqRemoteDisplayView</name>
    <message>
        <source>Remote Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote display of the slave machines</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveDiscardButtons</name>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SecondSlaveMachinesRQSetupExport</name>
    <message>
        <source>Export Second Slave Set-up</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SecondSlaveMachinesRQSetupImport</name>
    <message>
        <source>Import Second Slave Set-up</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectionModeSetupView</name>
    <message>
        <source>Selection Mode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServiceMenuBase</name>
    <message>
        <source>No User Logged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must do a maintenance for this machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must replace Tossani Brewer filter on this machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning Rinse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must do a rinse for this machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning Grinder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Grinder Regulation disabled after failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration group and a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This menu is not accessible to your user profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum favorite count reached, cannot add new favorite page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation type="unfinished">Espere</translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failed to erogate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failure list:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServiceMenuButtonsRow</name>
    <message>
        <source>Please close the door first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait for closing last actuators requests...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert profile password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authentication successful !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServiceMenuDefinition</name>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filling, cleaning, waste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canisters filling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rinse the machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solid Waste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty the waste bucket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coins and bills</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inputs, outputs, maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine general settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boiler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boiler temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lights settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Sensors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup sensors settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fan settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold Water</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold water settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failures, statistics, favourites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active failures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products counters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favourite pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine identifiers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energy Saving</source>
        <translation type="unfinished">Ahorro de energía</translation>
    </message>
    <message>
        <source>Energy saving modes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energy Saving Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soft and deep modes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Bands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weekly time bands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocols and prices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price of every product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products Prices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price per product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free Vend Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free vend code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configurations and logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the configuration group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import a configuration group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tests, date, languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Components</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Components tests</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Inputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inputs tests</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date and Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date and time settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Languages settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Users and rights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServiceMenuModule</name>
    <message>
        <source>One boiler or both boilers should be manually installed</source>
        <comment>Message shown when user cannot exit from technical menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save successful</source>
        <comment>Message shown when technical page save succeeds</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save failed</source>
        <comment>Message shown when technical page save fails</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous settings restored</source>
        <comment>Message shown when technical page &apos;discard&apos; succeeds</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to restore previous settings</source>
        <comment>Message shown when technical page &apos;discard&apos; fails</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServiceMenuTree</name>
    <message>
        <source>You don&apos;t have access to this functionnality.</source>
        <comment>Toast explaining that user don&apos;t have rights to show page</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please save or discard your changes first</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServiceMenuVertical</name>
    <message>
        <source>Please close the door first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine need to be reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>please manual restart machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard all modifications ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to quit the application ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveMachinesConnectionMenu</name>
    <message>
        <source>Slave Machines</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveMachinesManager</name>
    <message>
        <source>Slave machine 1</source>
        <comment>First Slave machine</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave machine 2</source>
        <comment>Second Slave machine</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave machine not connected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveMachinesSettingsView</name>
    <message>
        <source>Slave Machines Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SnacksAvailableView</name>
    <message>
        <source>Available Snacks</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SnacksDisplayedView</name>
    <message>
        <source>Displayed Snacks</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SnacksMenu</name>
    <message>
        <source>Snacks</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SoftwareVersion</name>
    <message>
        <source>Software Version</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SolidWasteSettings</name>
    <message>
        <source>Solid Waste</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpecialProductsAvailableView</name>
    <message>
        <source>Available Special Products</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpecialProductsDisplayedView</name>
    <message>
        <source>Displayed Special Products</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpecialProductsMenu</name>
    <message>
        <source>Special Products</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartupErrorDialog</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatisticsMenuView</name>
    <message>
        <source>Statistics</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SummerTimeGeneral</name>
    <message>
        <source>First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Third</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>March</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>April</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>October</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>November</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SyrupSettingsView</name>
    <message>
        <source>Syrups</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemCleaningView</name>
    <message>
        <source>Cleaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rinse the machine</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemMenu</name>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemReboot</name>
    <message>
        <source>System Reboot</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskTime</name>
    <message>
        <source>Monday</source>
        <translation>Lunes</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Martes</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Miércoles</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Jueves</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Viernes</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Sábado</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Domingo</translation>
    </message>
    <message>
        <source>All Days</source>
        <translation>Todos los días</translation>
    </message>
    <message>
        <source>Working Days</source>
        <translation>Días laborables</translation>
    </message>
    <message>
        <source>Weekend Days</source>
        <translation>Fin de semana</translation>
    </message>
</context>
<context>
    <name>TavloImagesExportPage</name>
    <message>
        <source>Tavlo Images Export</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TavloMenu</name>
    <message>
        <source>Tavlo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TavloSettings</name>
    <message>
        <source>Tavlo Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TeaBrewerSettingsView</name>
    <message>
        <source>Tea Brewer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TelevendActions</name>
    <message>
        <source>Televend Actions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TelevendLog</name>
    <message>
        <source>Televend Log</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TelevendMenu</name>
    <message>
        <source>Televend</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TelevendSettings</name>
    <message>
        <source>Televend Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TelevendStatus</name>
    <message>
        <source>Televend Status</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestMachineInputs</name>
    <message>
        <source>Test Inputs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestMachineMenu</name>
    <message>
        <source>Test Machine</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestMachineParameter</name>
    <message>
        <source>Test Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestProcedures</name>
    <message>
        <source>Test Procedures</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestTouchScreen</name>
    <message>
        <source>Test Touch Screen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimeCleaning</name>
    <message>
        <source>Monday</source>
        <translation>Lunes</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Martes</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Miércoles</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Jueves</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Viernes</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Sábado</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Domingo</translation>
    </message>
    <message>
        <source>All Days</source>
        <translation>Todos los días</translation>
    </message>
    <message>
        <source>Working Days</source>
        <translation>Días laborables</translation>
    </message>
    <message>
        <source>Weekend Days</source>
        <translation>Fin de semana</translation>
    </message>
</context>
<context>
    <name>TouchSimulationIndicator</name>
    <message>
        <source>Stopping simulation script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording stopped</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateView</name>
    <message>
        <source>Software Update</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpsellingsAvailableView</name>
    <message>
        <source>Available Upselling</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpsellingsMenu</name>
    <message>
        <source>Upselling</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpsellingsUnavailableView</name>
    <message>
        <source>Unavailable Upselling</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserManual</name>
    <message>
        <source>User Manual</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserSelectionManager</name>
    <message>
        <source>Jug facilities disabled for selected beverage because not supported with Free/Value Vend Token</source>
        <translation>Dispensación en jarra desactivada para esta bebida: no es posible con ficha gratuita o de valor</translation>
    </message>
</context>
<context>
    <name>VacuumSettingsView</name>
    <message>
        <source>Vacuum</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VolumetricCounterSettings</name>
    <message>
        <source>Volumetric Counter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WarningCleaning</name>
    <message>
        <source>A Complete Machine Rinsing is needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixer Rinse should be performed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso Rinse should be performed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot water Rinse should be performed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso Cleaning with tablet should be performed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold water Rinse should be performed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please perform a Tea Brewer Rinsing Cycle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tea Brewer should be unmounted and manually cleaned!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Please perform the Remove and Clean operation and confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tossani Espresso Rinse should be performed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multicup should be manually cleaned!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please perform the Clean operation and confirm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WeatherAndFeedSettings</name>
    <message>
        <source>Weather And News Feeds</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WifiSettings</name>
    <message>
        <source>Wi-Fi</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>core::test::procedures::TestProcedure</name>
    <message>
        <source>Running test %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Starting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating configuration…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Wait</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zttools::envvar::EnvVarStore</name>
    <message>
        <source>Variable %1 holds a line break or NUL character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File access error</source>
        <comment>Access error while writing to environment variables file</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
