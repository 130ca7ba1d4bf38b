<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_GB">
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
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dry Sugar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syrup 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syrup 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canister</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coffee R&amp;G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coffee Beans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Third</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Mixer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Mixer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Mixer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Mixer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fourth Mixer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Third Mixer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold Water Still</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold Water Co2</source>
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
    <message>
        <source>You are not allowed to modify this label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose new label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are not allowed to modify this password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Profile Access management Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Profile Access management Enable/Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy to all Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy to all Configurations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to copy all the User Profile Access settings to all the other Configurations inside current ConfigurationGroup?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Access duplicated with success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AccessViewCommon</name>
    <message>
        <source>Insert actual password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert new password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are not allowed to modify this password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password is too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error with current user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-insert new password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password successfully changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password is already used for another user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are not allowed to modify this label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label is too short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label is too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New user label saved correctly</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AuditView</name>
    <message>
        <source>Show Audit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EVA DTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snacks and food</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special Type Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Promotions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SNACKS AND FOOD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPECIAL TYPE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PROMOTIONS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COFFEETOGO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BEVERAGES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vend Tokens</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total count
since last reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total value
since last reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audit type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select filter for audit on screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Sales Counter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the products&apos; type to be displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TOTAL PRODUCTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product is currently displayed to customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FreeVend Token</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutomaticRinsingView</name>
    <message>
        <source>Automatic Rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set rinsing events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set rinsing events for your coffee machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maintenance settings saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcut to manual rinsing menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on button to go to manual rinsing menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to manual rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/Disable Automatic rinsing manage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add automatic rinsing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutomaticTestView</name>
    <message>
        <source>Automatic test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not implemented yet</source>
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
    <name>BannerEntityView</name>
    <message>
        <source>Remove entity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse texts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand texts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BannerTextFieldPanel</name>
    <message>
        <source>Text content:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes the text inside banner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translated Text content:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes the text translation inside banner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font family: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color of the text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes the color of banner text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align center:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlight current only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove text field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose new text color</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BaseCoffeeToGoView</name>
    <message>
        <source>Displayed CoffeeToGo products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currently used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo Products displayed on end user screen</source>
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
    <name>BasePromotionsView</name>
    <message>
        <source>Displayed promotions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currently used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Promotions displayed on end user screen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BaseSnacksView</name>
    <message>
        <source>Displayed snacks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currently used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snacks displayed on end user screen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BaseSpecialProductsView</name>
    <message>
        <source>Displayed Special Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currently used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special products displayed on end user screen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BatchSugarView</name>
    <message>
        <source>Not available for this machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration group and a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm batch update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are about to apply customization settings to all recipes.&lt;br&gt; Do you want to proceed ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General Sugar</source>
        <extracomment>title for menu</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply sugar customization to all recipes</source>
        <extracomment>subtitle for menu: General Sugar</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customizations updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeverageCategoryEdition</name>
    <message>
        <source>Beverage Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drink</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot cold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sweet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo</source>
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
        <source>Unique Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique name identifying category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>icon : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category representation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Icon type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>type : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Category type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your machine model does not use Category type feature.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Banner type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the Banner type for current description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Banner type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description identifying category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save: a Category with the same Name exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an image for category </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeverageCategoryList</name>
    <message>
        <source> - subcategory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage Category duplicated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This beverage category may be used in other configurations. Are you sure to delete  it ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage category removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to remove Beverage category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Category</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeverageCategoryView</name>
    <message>
        <source>Please enable categories management in menu &lt;b&gt;2.1 &apos;Display&apos;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration group and a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Categories</source>
        <extracomment>title for menu</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display categories management</source>
        <extracomment>subtitle for menu: Display Categories</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage Category</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeverageEdition</name>
    <message>
        <source>Beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A beverage with same name already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please close the door before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please remove cup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please waiting cup carrier in home position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recipe found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe Not Valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available Tests</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage test started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique name identifying beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of beverage, as displayed in main screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show used recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose available recipe from list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage is not available because it has no recipe, or its recipe is invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drink Quantity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show drink quantity modes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose drink quantity display modes from list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shown automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shown and editable by technician</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit label Drink Quantity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize displayed drink quantity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispense Lid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispense Lid with beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or not jug feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jug selected by default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select jug mode by default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum number of cycles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the minimum number of jug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum number of cycles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the maximum number of jug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default number of cycles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the default number of jug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispensing Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show erogation&apos;s time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active upselling items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow to add additional product with the beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit upselling items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage displayed or not to customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Beverage Attributes </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an image for beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage&apos;s attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Attributes for the selected </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe test started</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeverageItemNumbersView</name>
    <message>
        <source>Product item numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage item numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product item numbers selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage item numbers selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snacks and food</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coffee To Go</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special Type Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Promotions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> has a duplicate item number, cannot save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the products&apos; type to be displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reorder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product is currently displayed to customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected Product Type not handled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeverageSelectionNumber</name>
    <message>
        <source>Beverage selection numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the beverage selection numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you wan&apos;t to export the beverage selecton number to USB ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Beverage selection numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product is currently displayed to customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>number</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeveragesAvailableView</name>
    <message>
        <source>Available beverages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed and usable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valid beverages displayed or displayable with current configuration and recipe settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeveragesDisplayDelegate</name>
    <message>
        <source>Empty Space</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeveragesDisplaySettingsView</name>
    <message>
        <source>Display</source>
        <extracomment>title for menu</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products display setup</source>
        <extracomment>subtitle for menu: Display</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products and categories layout on screen</source>
        <extracomment>description for menu: Display</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable categories management</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeveragesDisplayedInCategory</name>
    <message>
        <source>Products limit exceeded. You can display up to %1 products in current configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products available for display</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeveragesDisplayedView</name>
    <message>
        <source>Displayed beverages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currently used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverages displayed on end user screen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeveragesEditor</name>
    <message>
        <source>nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category already displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You cannot show more than %1 categories with a &apos;%2x%3&apos; layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You cannot display more than one Root Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You cannot display more than four Sub Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only one category of a given type may be visible at a time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Case Not Handled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Root</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Promotion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BestSeller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DIRECT SELECTION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Cup Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe not found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe has no preparation steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Physical machine don&apos;t have two syrup canister</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe already have reached maximum step count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can&apos;t add more than %1 other customizations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desired customization type not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This adjustment is already present in recipe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New CoffeeToGo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only Cup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New upselling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo product saved </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>special product saved </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>promotion saved </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upselling saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>canisterProductToSave saved </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe Saved </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New snack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snack saved </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeveragesEditorMenu</name>
    <message>
        <source>Products Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drinks Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products, display and machine layout</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeveragesList</name>
    <message>
        <source>New beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Beverages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage duplicated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage is not available because it has no recipe, or its recipe is invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage is currently displayed to customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This beverage may be used in other configurations. Are you sure to delete this beverage ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This beverage may be used in other configurations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dependent promotions%1 will be removed as well!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to delete this beverage?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage and dependent Promotions deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recipe</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeveragesMenu</name>
    <message>
        <source>Beverages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visual elements</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeveragesUnavailableView</name>
    <message>
        <source>Unavailable beverages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contain invalid recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t be used because their recipes can&apos;t be dispensed with current configuration and recipe settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BluetoothSettings</name>
    <message>
        <source>Bluetooth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bluetooth is not available on this platform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Complete! Wait 20 seconds before attempting new bluetooth connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pairing initiated, please enter pin code %1 on your mobile device when prompted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pairing initiated, please confirm pairing on your mobile device when prompted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BlueRedManager enabled : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled or disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bluetooth name : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name which will appear for other devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discoverable : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can machine be discovered by other devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN Authentication : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use PIN authentication for pairing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN code used to authenticate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discover devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to start discovering devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paired devices : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paired devices</source>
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
    <name>CalibrationValueDialog</name>
    <message>
        <source>Erogation finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry calibration</source>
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
    <name>CanisterCalibrationDialog</name>
    <message>
        <source>Grinder&apos;s calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canister&apos;s calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start low calibration grinder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release Dose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Grinder&apos;s calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start canister calibration </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start low speed dose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start high calibration grinder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start high speed dose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>low Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>high Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CanisterConfirmCancel</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CanisterDialog</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard modifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to discard your modifications ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Type of the ingredient selected is not compatible with the Canister Logical Id.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canister&apos;s properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canister Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose new name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weight when full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (Not set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show used ingredient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose available ingredient from list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose new color</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CanisterGroupDelegate</name>
    <message>
        <source>Choose an image for brand canister</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an new image for canister</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nutritional Canister&apos;s properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conflict detected</source>
        <extracomment>Drink settings ingredients menu, ingredient already used on another Canister</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ingredient is already used on another Canister, do you want to swap them or create a new one with same type of ingredient ?</source>
        <extracomment>Drink settings ingredients menu, ingredient already used on another Canister</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap</source>
        <extracomment>Drink settings ingredients menu, ingredient already used on another Canister</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New one</source>
        <extracomment>Drink settings ingredients menu, ingredient already used on another Canister</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Drink settings ingredients menu, ingredient already used on another Canister</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CanisterLevelSettings</name>
    <message>
        <source>Canister Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canister Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> WARNING weight when full set to 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canister level setting save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifications saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore last saved data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decounter Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If checked magage for canister level is enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor Present</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If checked hw sensor is enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grams Full Canister</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Liter / Grams conversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grams Empty Treshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set grams for switch canister in treshold state</source>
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
    <name>CanisterWithArrowDelegate</name>
    <message>
        <source>Click to add</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CanistersView</name>
    <message>
        <source>Canisters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canisters ingredients</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save nutritional information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail to reload ingredient ListModel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on canister to change its properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on top right rectangle to change brand image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on button right rectangle NI to change Nutritionals information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>suggested brand image size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Nutritional Information </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global allergens info:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nutritional information&apos;s properties</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CashActionView</name>
    <message>
        <source>Cash action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill and Empty tubes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment module is disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No change giver device is configured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change giver device is not operational</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty tubes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perform action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emptying tubes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emptying selected tube</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CategoriesDisplayedView</name>
    <message>
        <source> - subcategory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit beverages layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No categories displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add or display categories</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CategoryImageTile</name>
    <message>
        <source>Category representation</source>
        <extracomment>description of the image rows of a category</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>suggested size</source>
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
        <translation>ACHTUNG!</translation>
    </message>
    <message>
        <source>Water is being dispensed..</source>
        <translation>Es wird Wasser ausgegeben..</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Bitte warten</translation>
    </message>
</context>
<context>
    <name>CleaningComponent</name>
    <message>
        <source>Complete Rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso Rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso Tossani Rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tablet Cleaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tea Brewer Rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixer Rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot Water Rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold Water Rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If the yellow key is inserted, please insert cleaning tablet and press Ok to confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please insert cleaning tablet and press Ok to confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to start the cleaning process?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please remove cup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please waiting cup carrier in home position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please insert the yellow key on door switch to start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected rinsing not available, please wait Tea brewer initialization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleaning confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso tablet cleaning cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please apply yellow key on door switch before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to start cleaning, please check failures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLEASE WAIT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Init Espresso group.......</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleaning in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> cycle(s) remaining</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleaning succeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleaning Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Input tablet and press confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erogation in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on an icon to start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wait for finish cleaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on an icon to clean the related hydraulic circuit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleaning dose </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set dose of </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleaning</source>
        <translation type="unfinished"></translation>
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
        <translation>Bitte warten,</translation>
    </message>
    <message>
        <source>Machine Cleaning</source>
        <translation>Reinigung des Automaten</translation>
    </message>
    <message>
        <source>Machine Rinsing</source>
        <translation>Spülung des Automaten</translation>
    </message>
    <message>
        <source>WARNING!</source>
        <translation>ACHTUNG!</translation>
    </message>
    <message>
        <source>Water is being dispensed..</source>
        <translation>Es wird Wasser ausgegeben..</translation>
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
    <name>CleaningWarningsRemainingView</name>
    <message>
        <source>Check next Cleaning Warning</source>
        <extracomment>used to look at display at next cleaning event</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show next cleaning warning event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display for each component when next warning cleaning will be rised</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Date: warning disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Date: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Drinks left: warning disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Drinks left: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CleaningWarningsView</name>
    <message>
        <source>Cleaning Warning management settings</source>
        <extracomment>used to set up parameters to manage warning cleaning behaviour</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set warnings cleaning parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set warnings cleaning parameters for your coffee machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup catchers cleaned</source>
        <extracomment>Cup catchers were cleaned</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Have you already cleaned cup catchers?</source>
        <extracomment>Ask to the user if he performed the manual clean operation</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup cathcers cleaned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you confirm to have already performed manual deep cleaning?</source>
        <extracomment>Ask to the user a double confirmation on manual deep clean of component</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maintenance settings saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/Disable Cleaning Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delta Time before Cleaning Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverages count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set number of beverages before show warning of maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delivery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make Cleaning warning a blocking Failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/Disable machine out of service when a warning limit (time or cup) is reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup catchers has just been cleaned</source>
        <extracomment>Multicup settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset cup catcher counter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <extracomment>Confirm button in multicup settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CloudMenu</name>
    <message>
        <source>Cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cloud settings and status</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoffeeToGoAvailableView</name>
    <message>
        <source>Available CoffeeToGo products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed and usable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valid CoffeeToGo displayed or displayable with current configuration settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoffeeToGoConnectionMenu</name>
    <message>
        <source>CoffeeToGo connection menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo features</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoffeeToGoDisplayedView</name>
    <message>
        <source>Displayed CoffeeToGo products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currently used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo Products displayed on end user screen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoffeeToGoEdition</name>
    <message>
        <source>CoffeeToGo product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A CoffeeToGo product id not assigned yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A CoffeeToGo product with same Code already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A CoffeeToGo product with same Id already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: Invalid CoffeeToGo machine! Test CoffeeToGo product aborted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No CoffeeToGo product found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Id not assigned yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test CoffeeToGo product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo Product </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No connection with CoffeeToGo machine or product not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo product test started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test of CoffeeToGo product </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Door, take your product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo product saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save CoffeeToGo product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A CoffeeToGo product with same name already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an image for CoffeeToGo product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a nutritional image for CoffeeToGo product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo product&apos;s attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Attributes for the selected CoffeeToGo product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique name identifying CoffeeToGo product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of CoffeeToGo product, as displayed in main screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is Lid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let the Id of the product to the unassigned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (not set yet)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Id numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settling Time [cs]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settling Time in the second step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo product displayed or not to customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nutritional Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit CoffeeToGo product Attributes </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoffeeToGoList</name>
    <message>
        <source>New CoffeeToGo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No CoffeeToGo products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing CoffeeToGo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo duplicated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo is not available !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo is currently displayed to customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This CoffeeToGo may be used in other configurations. Are you sure to delete this CoffeeToGo ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This CoffeeToGo may be used in other configurations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dependent promotions%1 will be removed as well!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to delete this CoffeeToGo?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo and dependent Promotions deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete CoffeeToGo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoffeeToGoProductsMenu</name>
    <message>
        <source>CoffeeToGo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visual elements</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoffeeToGoRotationSelection</name>
    <message>
        <source>CoffeeToGo Rotation Group Selections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo rotation group selections settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo rotation selections saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation Selections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/Disable rotation selections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spiral in group: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add spiral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoffeeToGoSettingsView</name>
    <message>
        <source>CoffeeToGo connection settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: Invalid CoffeeToGoSettings ! Save aborted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo settings save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close door time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set the time for take the product. After this time the door is blocked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fan time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set the time for fan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo machine sw version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable lid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo machine main board software version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lid1 module sw version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lid2 module sw version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lid3 module sw version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColdMachinePlanogramView</name>
    <message>
        <source>Cold Products Id</source>
        <extracomment>Technical menu title for the Cold Products Planogram Management</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold Products Id Selection</source>
        <extracomment>Technical menu title for the Cold Products Planogram Management</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> has a duplicate Id number, cannot save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snack is currently displayed to customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Id Code</source>
        <extracomment>cold product id label</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Planogram Id</source>
        <extracomment>cold product id label description</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColdWaterCalibration</name>
    <message>
        <source>Cold Water calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold Water calibrations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration&apos;s confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request not allowed on desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to start the calibration process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please close the door before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performing Calibration...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepare for calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cold water is going to be dispensed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erogating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start calibration procedure for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erogation finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the erogated dose (in ml)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColdWaterSettings</name>
    <message>
        <source>Cold Water settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chiller reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure, do you want reset chilled id?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold setting save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is cold water Booth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check this flag if cold unit is Booth kit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold unit id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set id for cold unit booth kit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to default address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset booth unit to default address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CompleteSelectionView</name>
    <message>
        <source>Complete Selections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispense complete drinks for test purpose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available because of Machine control board error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available because boiler installation is running, wait until procedure finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please close the door before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please remove cup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please waiting cup carrier in home position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product Not Valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available Tests</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want erogate?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test in progress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigCategoriesDisplayedView</name>
    <message>
        <source> - subcategory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No categories displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add or display categories</source>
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
    <name>ConfigurationGroupBackupRestore</name>
    <message>
        <source>Restore to default database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore to default database settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration group database backed up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caution, the configuration group you want to restore will erase the active configuration group.
The default factory settings will be lost, including the optimized energy performances for specific codes.
Do you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caution, the Configuration Group you are about to restore have a different original database than the current one.
The default factory settings will be lost, including the optimized energy performances for specific codes.
Do you want to confirm?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caution, the configuration group you want to restore will erase a configuration group.
The default factory settings will be lost, including the optimized energy performances for specific codes.
Do you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration group restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration group restored to default database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caution, you are going to delete the backup. The operation can&apos;t be undone. Do you want to confirm ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default database Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technician Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show all groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>enable show for all groups or only current group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the configuration group database to be restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a backup of the current configuration group database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup now</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigurationGroupExport</name>
    <message>
        <source>Export to USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder where to export the current configuration group database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You cannot export a configuration group database its original folder (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the new name of configuration group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration group exported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eject USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conflict detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A database is already exported with the same name, Are you sure you want to erase it ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigurationGroupImport</name>
    <message>
        <source>Import from USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the configuration group database to be imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import new configuration group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caution, you are going to import a new configuration group.
The default factory settings will be lost, including the optimized energy performances for specific codes.
Do you want to continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can&apos;t import a configuration group which is in this folder (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the new name of configuration group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to load the Configuration Group %1 with the Configuration %2 now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration group imported, Select new configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import selected file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eject USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conflict detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This database is already imported, Are you sure you want to erase it ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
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
    <message>
        <source>Export failed : The file name is not valid</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigurationMenu</name>
    <message>
        <source>Machine Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration Group database and configurations management</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigurationMenuNode</name>
    <message>
        <source>Please select a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration group and a configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigurationSelection</name>
    <message>
        <source>Configuration selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select group and configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Configuration Group</source>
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
    <name>ConfigurationUsbBrowser</name>
    <message>
        <source>Please insert a USB stick</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigurationView</name>
    <message>
        <source>Please select a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration group and a configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectivityLog</name>
    <message>
        <source>← Previous page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload page %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next page →</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectivityMenu</name>
    <message>
        <source>Connectivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>generic connectivity system settings</source>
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
    <name>CupSettings</name>
    <message>
        <source>Cup Sensors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Sensors settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup settings save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set cup sensor enabled mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Sensor Sensibility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set cup sensor sensibility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forcing drink delivery request</source>
        <extracomment>From Cup Sensors Settings menu (label)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the options for the popup shown to end user when a drink delivery is requested but cup is not detected by sensor. &lt;br&gt;&lt;br&gt;&apos;Not Allowed&apos;:&lt;br&gt;if cup is not present, user CAN&apos;T force delivery BUT can just place the cup to start delivery automatically&lt;br&gt;&lt;br&gt;&apos;Allowed by button&apos;:&lt;br&gt;if cup is not present, user CAN force delivery OR just place the cup to start delivery automatically&lt;br&gt;&lt;br&gt;&apos;Allowed by button only when the cup is detected&apos;:&lt;br&gt;if cup is not present, user CAN force delivery placing the cup in the right position AND confirming</source>
        <extracomment>From Cup Sensors Settings menu (hint), &apos;&lt;br&gt;&apos; must be mantained</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Behavior for forcing drink delivery request</source>
        <extracomment>From Cup Sensors Settings menu (Dialog title)</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CupTypeCustomization</name>
    <message>
        <source>Slider type</source>
        <extracomment>Slider Type</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select slider type</source>
        <extracomment>title in the ComboBox</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default icon</source>
        <extracomment>Default icon</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select default icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column for alternative </source>
        <extracomment>Column for alternative</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select column for alternative</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose default column for recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough data to display alternative columns</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CupTypeEdition</name>
    <message>
        <source>Cup Type</source>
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
        <source>Unique name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique name identifying cup type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum quantity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum quantity of the current cup type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>icon : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Type representation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an image for cup type </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CupTypeList</name>
    <message>
        <source>Confirm deletion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All cup size customizations will be erased. Do you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing Cup Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Type duplicated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This cup type may be used in other configurations. Are you sure you want to delete it ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup type removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to remove Cup type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Icon in customization choice screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable the visibility of icon when cup type is shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Name in customization choice screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable the visibility of name when cup type is shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose unit for each cup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup type in turret 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose cup type in turret 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup type in turret 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose cup type in turret 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Cup Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Cup</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CupTypeView</name>
    <message>
        <source>Cup Types</source>
        <extracomment>title for menu</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup sizes management</source>
        <extracomment>subtitle for menu: Cup Types</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomBannerSettings</name>
    <message>
        <source>Custom Banner Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images and texts of the banners</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom banners saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new Banner entity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an image for the Banner</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomizationPriceTable</name>
    <message>
        <source>Prices with customization selections for beverages using this recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage Name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomizationView</name>
    <message>
        <source>4 steps for sugar customization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6 steps for sugar customization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 steps for chocolate customization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 steps for chocolate customization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 steps for instant powder customization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 steps for instant powder customization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are going to delete the customization </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.&lt;br&gt;Are you sure to delete  it ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set name of customization, displayed on user side, and in editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of step for customization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default value for customization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost Variation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set cost variation induced by the selection of customization</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DailyActionMenu</name>
    <message>
        <source>Daily Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleaning, Filling, Reset levels</source>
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
    <name>DateFilter</name>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DateTimeSettingsView</name>
    <message>
        <source>Date / Time Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Need to reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System will reboot now to apply made changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value not correct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NTP Time Active (requires internet connection)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use NTP instead of custom date/time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timezone (change will require reboot)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set timezone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set current date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set current time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set GMT geografic area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set time zone preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summer Time Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Summer Time with rules for your Time Zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DST Zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set DST geografic area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set DST zone preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DST Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Begin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select hh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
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
        <source>Automatic Delivery Area Door</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Management of the automatic door for the delivery area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Automatic Delivery Area Door:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/disable delivery area door device:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always show button to open DADD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/disable always showing button for opening the door</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout (general) - Door automatically closing after:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set time after which door will be closed automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout (only with cup sensor) - after cup is removed, door automatically closing after:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set time after which door will be closed automatically when cup sensor stops detecting the cup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motor move time after reaching upper microswitch: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motor move time after reaching lower microswitch: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Antiplay timeout - when manual opening for second time in row, door automatically close after:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set time after which door will be closed automatically if user plays with the door</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initializing door device...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DevelopmentExport</name>
    <message>
        <source>Export Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export logs, dmesg...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder where to export all files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files exported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t export files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DevelopmentExportMenu</name>
    <message>
        <source>Export menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export menu tree in a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder where to export the menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to Text File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export menu complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export menu to file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DevelopmentImportEvadtsConf</name>
    <message>
        <source>Import EVA-DTS configuration report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import EVA-DTS configuration report from USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the EVADTS configuration file to import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parse File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration parsing successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to parse configuration file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DevelopmentMenuView</name>
    <message>
        <source>Development</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>generic SW development information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available on this platform</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DevelopmentShowDMesg</name>
    <message>
        <source>Show dmesg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show System dmesg command</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DevelopmentShowLog</name>
    <message>
        <source>Show log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show System log</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayDisabledModes</name>
    <message>
        <source>Disability Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifications saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifications discarded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disability mode start as default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set playlist to show in disabled ui</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist management option:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist Management Option</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplaySettingView</name>
    <message>
        <source>Display General Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Saver, Informations on screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translated name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Show Counter Power On and Beverages Price Display setting </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifications saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifications discarded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BackLight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change backlight value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change contrast value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable show counter at power on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable show total counter at power on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverages price and credit display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/disable beverages price and credit display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show date time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/disable date time in UI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable screen saver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen saver delay (min)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The minutes after the machine goes in screen saver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen saver Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set playlist to show during screen saver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home page Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set playlist to show in home page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show nutritional information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/disable nutritional information in UI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show recipe nutritional information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/disable recipe nutritional information in UI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show footer logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/disable footer logo in UI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Footer Logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>suggested:  %1x%2 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>current: %1x%2 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set footer logo of UI application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the price to show on UI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/disable price on UI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show %1 on UI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>coin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/disable %1 on UI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cashless1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cashless1 default price list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set default price list to be used with cashless1 device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose price list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cashless2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cashless2 default price list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set default price list to be used with cashless2 device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use cashless price list from key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If checked uses price list from key, otherwise uses defualt price list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products name display mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the mode of products name displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit menu&apos; timeout (s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The seconds after the machine closes technical menu&apos; if door switch is closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show filters access button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/disable filters access button display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an image for Tossani footer logo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplaySettingsMenu</name>
    <message>
        <source>Display Settings</source>
        <extracomment>Title for menu containing all the settings related to elements displayed on the screen</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GUI customization, Feeds, Playlists, Screen Saver</source>
        <extracomment>Subtitle for menu containing all the settings related to elements displayed on the screen</extracomment>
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
    <name>DosesExportMenu</name>
    <message>
        <source>Export doses table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export doses table in a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder where to export the doses table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export doses complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to export</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditTranslations</name>
    <message>
        <source>Edit Translations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit translations for Beverages, Recipes ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Categories and Subcategories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverages Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category Descriptions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snacks and food</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Promotions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredients</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customizations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparation Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canisters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product suitable to you</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nutritional Informations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allergenics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global allergens</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upselling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Questionnaire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web Views</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capsules Banner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grains Banner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bio Banner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loyalty validity text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loyalty info text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to Save translations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmailAlerts</name>
    <message>
        <source>E-mail alerts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmailEvadtsSettings</name>
    <message>
        <source>EVADTS status emails</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send emails for EVADTS status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set automatic emails for EVADTS status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration not saved.
Please, specify day of email scheduling.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add automatic email</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmailEventSettings</name>
    <message>
        <source>Event alerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set event alerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave Machines</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmailFailureSettings</name>
    <message>
        <source>Failure alerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set failures alerts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmailGeneralSettings</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please save current settings before testing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email sent with success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email sending failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP User not valid:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine sender can&apos;t contains:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP address not valid:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test settings sending an email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global On/Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>enable/disable email sending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed sender:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name of the sender that will be displayed in the received email, for example: &apos;Vending Machine&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed sender can&apos;t contains:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a custom config or a preconfigured settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address of SMTP server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP address is not valid. A valid example is:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set port for SMTP server (typically 25 SMTP and 465 for SMTPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP user:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sender email address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP User is not valid. A valid example is:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authentication requested:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>enable/disable password requested for authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP password for authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show password or not</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTPS (SMTP Secure):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>enable/disable SMTPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last email address inserted is not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unkonwn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current config can&apos;t be saved because
some email address is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current config can&apos;t be saved because
email address %1 is not valid.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmailRecipientTable</name>
    <message>
        <source>Recipient email address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event alerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raised failures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solved failures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EVADTS report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new recipient</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmailSelectAllRow</name>
    <message>
        <source>DESELECT ALL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SELECT ALL</source>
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
        <source>Emptying solid waste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solid waste counter management is disabled. Please enable it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset solid waste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solid waste reset succeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset solid waste counter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmptyWaterErrorDialog</name>
    <message>
        <source>Filling...</source>
        <translation>Befüllen...</translation>
    </message>
    <message>
        <source>Machine out of service</source>
        <translation>Automat außer Betrieb</translation>
    </message>
    <message>
        <source>Press a key to restore</source>
        <translation>Drücken Sie eine Taste zum Wiederherstellen</translation>
    </message>
</context>
<context>
    <name>EnergyClassAPlusSetting</name>
    <message>
        <source>Class A+ setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class A+ settings saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class A+ settings save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energy Class A+ enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set energy class A+ parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EnergySavingDialog</name>
    <message>
        <source>Energy Saving</source>
        <translation>Energiesparen</translation>
    </message>
    <message>
        <source>Energy saving period will end at: %1</source>
        <translation>Die Energiesparphase endet um: %1</translation>
    </message>
    <message>
        <source> Current Energy Saving %1 time band will end at: %2 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>click the screen to wake up machine </source>
        <translation>Bildschirm berühren, um den Automaten zu wecken </translation>
    </message>
</context>
<context>
    <name>EnergySavingMenu</name>
    <message>
        <source>Energy Saving</source>
        <translation type="unfinished">Energiesparen</translation>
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
    <message>
        <source>Save energy saving parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energy saving parameters saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save energy saving parameters!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energy saving parameters reloaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to reload energy saving parameters!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm reset the settings value to commonly used values?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to commonly used values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to reset energy saving parameters!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not implemented yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boiler espresso standard temperature %1 [°C] </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boiler instant standard temperature %1 [°C] </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energy Saving enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energy saving management global enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boiler settings in normal operation (Machine ON)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>temperature value maintained for drink dispensing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soft Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soft Mode energy saving starts after inactivity period and is woken up by user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time without delivery [mins]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set time to go in soft mode after the last user touch pression, when energy saving is on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boiler espresso Temperature [°C]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set boiler temperature for energy saving soft mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Boiler Temperature [°C]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Instant boiler temperature for energy saving soft mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lights enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine lights enabled in Soft Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display brightness value applied in Soft Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deep Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deep Mode energy saving is defined from timebands and can NOT be woken up from user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wake up time from Deep [mins]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set time to start heating boiler before the end of Deep timeband</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set boiler temperature for energy saving deep mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Instant boiler temperature for energy saving deep mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine lights enabled in Deep Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display brightness value applied in Deep Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch off the boiler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine switch off the boiler in Deep Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch off the fan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine switch off the fan in Deep Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Self Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Self Mode manage machine between Soft Mode and Normal Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sales/h threshold : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the Sales/h threshold to switch from Soft Mode to normal use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine Off Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine Off Mode energy saving: the boiler heating is switched off with anti-ICE functionality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine lights enabled in Machine Off Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wake up time from Off [mins]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set time to start heating boiler before the end of Off timeband</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display brightness value applied in Off Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to commonly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>used values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to factory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EnergySavingState</name>
    <message>
        <source>Normal Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Self Learning mode </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EnergySavingTimeBands</name>
    <message>
        <source>Time Bands</source>
        <extracomment>Energy saving page title for time bands</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energy Saving Time Band</source>
        <extracomment>Energy saving page subtitle for time bands</extracomment>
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
    <name>EnvironmentImportExport</name>
    <message>
        <source>Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export/Import current environment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please install 7z.exe utility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough space in destination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This operation could take several minutes.
Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This operation will remove all current playlists files.
The default factory settings will be lost, including the optimized energy performances for specific codes.
Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing progression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting progression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder where to export your environment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder creation failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder deletion failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File deletion failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eject USB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EnvironmentVariableDelegate</name>
    <message>
        <source>Not set</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EnvironmentVariableEditor</name>
    <message>
        <source>Variable </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This variable cannot be modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This variable needs application to restart to be applied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EnvironmentVariableView</name>
    <message>
        <source>Environment Variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Application environment variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Environment variables cannot be edited on this platform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifications saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>application needs to be restarted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Env value</source>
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
    <name>EspressoPreparationTypeCanisterDialog</name>
    <message>
        <source>Standard Espresso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fresh Brew with Espresso Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose preparation type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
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
        <source>Espresso Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso settings save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Init group on Door opened (TODO)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set if on door open Espresso group must do init</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set if grinder check empty coffee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grinder sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set if grinder have sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced Grinder Block Management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or Disable advanced grinder blocked control management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pregrinding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set if Pregrinding is enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decaffeinate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set if Decaffeinate switch is enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position of brewer using grinder Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set position of group when using grinder left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position of brewer using grinder Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set position of group when using grinder right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Init Brewer on boot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set if pop up dialog for brewer initialization should be showed on boot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brewer Init after door has been closed</source>
        <extracomment>label for brewer init behavior</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select when the brewer make a init</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Brewer Init after door has been closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dose variation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable the coffee variation for the first coffee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rinse Brewer with ES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allows to enable the washing of espresso brewer, with the drop of coffee dose when preginding functionality is enabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EspressoSideBlock</name>
    <message>
        <source>Q6100 Small ES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Q6100 Big ES</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EspressoStepView</name>
    <message>
        <source>Event start delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initial Delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Initial Delay in s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Water Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Water speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cc/sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cake drying</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Squeezing enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With this parameter you can enable (ON) or disable (OFF) the squeezing of the coffee cake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Squeeze down force</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With this parameter you can set, in percentage, the squeezing speed of the upper piston at the end of the selection if the parameter Sqz enabled is set to ON. &lt;br&gt; Higher is the value, higher will be the moving down speed of the upper piston. &lt;br&gt;This parameter must be set together with the squeeze rest force in order to set the best squeeze of the coffee cake and should be lower or equal to the squeeze rest force.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Squeeze rest force</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With this parameter you can set, in percentage, the squeezing force of the upper piston during the squeezing of the coffee cake. &lt;br&gt;This parameter must be set together with the squeeze down force in order to set the best squeeze of the coffee cake and should be higher or equal to the squeeze down force.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Squeezing cake level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With this profile you can set Squeezing cake level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Squeeze start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With this parameter you can set the percentage of infusion in Fresh brew position, the rest is made in Espresso position (High pressure). &lt;br&gt;You can change this parameter if you want some cream on the coffee. For example if you set the value to 80% and the water dose is 100 ml, 80 ml of coffee will flow from the FB outlet, because the brewer is starting in the low pressure position, and after the brewer will move down in the high pressure position and 20 ml of coffee will flow from the ES outlet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K Conversion factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With this parameter you can modify the first opening of the third way valve, in order to reduce the pressure inside the infusion chamber during one low pressure selection (FB) and avoid the switching of the coffee flow from the FB outlet to the ES outlet. &lt;br&gt;Higher is the value, earlier will be the first opening of the third way valve. Setting to zero this value you can switch to OFF this function.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valve open duty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With this parameter you can set the duration, in percentage of the Valve open period, of the opening of the third way valve. &lt;br&gt;This parameter must be set together with parameters K Conversion factor and Valve open period in order to reduce the pressure inside the infusion chamber during one low pressure selection (FB) and avoid the switching of the coffee flow from the FB outlet to the ES outlet. &lt;br&gt;Higher is the value, higher will be the time that the third way will stay open. &lt;br&gt;For example, if you set the valve open period to 6 seconds and the valve open duty to 10%, the third way valve stays open for 0.6 sec every 6 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valve open period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With this parameter you can set the cycle duration, in ms, of the third way valve. &lt;br&gt;For cycle duration we intend the time between the starting of one opening and the next one. &lt;br&gt;This parameter must be set together with parameters K Conversion factor and Valve open duty in order to reduce the pressure inside the infusion chamber during one low pressure selection (FB) and avoid the switching of the coffee flow from the FB outlet to the ES outlet. &lt;br&gt;Higher is the value, lower will be the number of times that the third way will be open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit Tacho Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With this parameter you can change the position of the brewer and so of the upper piston in low pressure position. &lt;br&gt;Higher is the value, lower is the position of the upper piston.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-brewing time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-Infusion Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With this parameter you can set the pre-infusion time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-brewing water dose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-Infusion Dose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With this parameter you can set the water dose of the pre-infusion, in ml.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Piston Pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brewer position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With this profile you can set current limit in brewer closing chamber movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With this current profile you can set Espresso or FB step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double shot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With this parameter you can enable (ON) or disable (OFF) the double shot of espresso step (dose x2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extraction pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With this current profile you can set extraction pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove ingredient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Powder speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set powder speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gr/s.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EthernetSettings</name>
    <message>
        <source>Ethernet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable 4G modem before enabling Ethernet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable WiFi before enabling Ethernet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ACTIVE : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active or inactive internet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DHCP : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active or inactive dhcp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the new machine IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mask IP address : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set mask Ip address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Netmask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the new machine netmask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gateway IP address : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Gateway Ip address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the new machine Gateway address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DNS IP address : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set DNS Ip address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DNS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the new machine DNS address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mac address : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mac addres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not valid value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All text are not correctly filled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Evadts</name>
    <message>
        <source>Value of all paid vends since initialization</source>
        <comment>VA101 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of all paid vends since initialization</source>
        <comment>VA102 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of all paid vends since last reset</source>
        <comment>VA103 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of all paid vends since last reset</source>
        <comment>VA104 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of test vends since initialization</source>
        <comment>VA201 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of test vends since initialisation</source>
        <comment>VA202 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of test vends since last reset</source>
        <comment>VA203 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of test vends since last reset</source>
        <comment>VA204 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of free vends since initialisation</source>
        <comment>VA301 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of free vends since initialisation</source>
        <comment>VA302 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of free vends since last reset</source>
        <comment>VA303 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of free vends since last reset</source>
        <comment>VA304 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coin mechanism serial number</source>
        <comment>CA101 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coin mechanism model number</source>
        <comment>CA102 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coin mechanism software revision</source>
        <comment>CA103 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cash vends since initialization</source>
        <comment>CA201 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of cash vends since initialization</source>
        <comment>CA202 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cash vends since last reset</source>
        <comment>CA203 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of cash vends since last reset</source>
        <comment>CA204 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cash in since last reset</source>
        <comment>CA301 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cash to cash box since last reset</source>
        <comment>CA302 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cash to cash to tubes since last reset</source>
        <comment>CA303 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of bills in since last reset</source>
        <comment>CA304 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cash in since initialization</source>
        <comment>CA305 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cash to cash box since initialization</source>
        <comment>CA306 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cash to cash to tubes since initialization</source>
        <comment>CA307 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of bills in since initialization</source>
        <comment>CA308 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of bills in since last reset</source>
        <comment>CA309 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of bills in since initialization</source>
        <comment>CA310 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of bills to recycler since last reset</source>
        <comment>CA311 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of bills to recycler since initialization</source>
        <comment>CA312 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cash dispended since last reset</source>
        <comment>CA401 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cash manually dispended since last reset</source>
        <comment>CA402 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cash dispended since initialization</source>
        <comment>CA403 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cash manually dispended since initialization</source>
        <comment>CA404 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of bills dispended since last reset</source>
        <comment>CA405 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of bills dispended since initialization</source>
        <comment>CA408 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of bills manually dispended since last reset</source>
        <comment>CA406 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of bills manually dispended since initialization</source>
        <comment>CA409 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of bills dispended to recycler since last reset</source>
        <comment>CA407 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of bills manually dispended to recycler since initialization</source>
        <comment>CA410 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cash overpay since last reset</source>
        <comment>CA801 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cash overpay since initialization</source>
        <comment>CA802 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of paid vends exact change since last reset</source>
        <comment>CA901 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of paid vends exact change since initialization</source>
        <comment>CA902 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cash filled since last reset</source>
        <comment>CA1001 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cash filled since initialization</source>
        <comment>CA1002 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of bills filled since last reset</source>
        <comment>CA1003 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of bills filled since initialization</source>
        <comment>CA1004 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of tube contents</source>
        <comment>CA1501 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block number</source>
        <comment>CA1502 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content of tube 0</source>
        <comment>CA1503 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content of tube 1</source>
        <comment>CA1504 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content of tube 2</source>
        <comment>CA1505 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content of tube 3</source>
        <comment>CA1506 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content of tube 4</source>
        <comment>CA1507 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content of tube 5</source>
        <comment>CA1508 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content of tube 6</source>
        <comment>CA1509 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content of tube 7</source>
        <comment>CA1510 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content of tube 8</source>
        <comment>CA1503 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content of tube 9</source>
        <comment>CA1504 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content of tube 10</source>
        <comment>CA1505 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content of tube 11</source>
        <comment>CA1506 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content of tube 12</source>
        <comment>CA1507 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content of tube 13</source>
        <comment>CA1508 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content of tube 14</source>
        <comment>CA1509 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content of tube 15</source>
        <comment>CA1510 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coin type number</source>
        <comment>CA1701 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of coin</source>
        <comment>CA1702 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of coins in tube</source>
        <comment>CA1703 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of coins inserted during controlled manual fill</source>
        <comment>CA1704 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of coins dispensed during controlled manual invent</source>
        <comment>CA1705 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of all free vend token vends since initialization</source>
        <comment>TA201 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of all free vend token vends since initialization</source>
        <comment>TA202 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of all free vend token vends since last reset</source>
        <comment>TA203 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of all free vend token vends since last reset</source>
        <comment>TA204 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of all value token vends since initialization</source>
        <comment>TA205 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of all value token vends since initialization</source>
        <comment>TA206 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of all value token vends since last reset</source>
        <comment>TA207 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of all value token vends since last reset</source>
        <comment>TA208 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of all tokens accepted since last reset</source>
        <comment>TA301 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of all tokens accepted since initialization</source>
        <comment>TA302 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of token overpay since last reset</source>
        <comment>TA501 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of token overpay since initialization</source>
        <comment>TA502 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defines the token value for which the following values are valid.</source>
        <comment>TA701 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of tokens of this value accepted. Resettable</source>
        <comment>TA702 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of tokens of this value accepted. Non-resettable</source>
        <comment>TA705 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identification Number of the Token being reported on</source>
        <comment>TA1001 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of the token. Value of zero means the token is a free vend token</source>
        <comment>TA1002 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bill validator serial number</source>
        <comment>BA101 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bill validator model number</source>
        <comment>BA102 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bill validator software revision</source>
        <comment>BA103 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cashless 1 serial number</source>
        <comment>DA101 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cashless 1 model number</source>
        <comment>DA102 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cashless 1 software revision</source>
        <comment>DA103 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cashless 1 vends since initialization</source>
        <comment>DA201 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of cashless 1 vends since initialization</source>
        <comment>DA202 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cashless 1 vends since last reset</source>
        <comment>DA203 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of cashless 1 vends since last reset</source>
        <comment>DA204 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value debited from cashless 1 since initialization</source>
        <comment>DA301 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value debited from cashless 1 since last reset</source>
        <comment>DA302 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value credited to cashless 1 since initialization</source>
        <comment>DA401 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value credited to cashless 1 since last reset</source>
        <comment>DA402 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of Cashless 1 discounts given since last reset</source>
        <comment>DA501 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count of Cashless 1 discounts given since last reset</source>
        <comment>DA502 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of Cashless 1 discounts given since initialization</source>
        <comment>DA503 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count of Cashless 1 discounts given since initialization</source>
        <comment>DA504 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of Cashless 1 surcharges given since last reset</source>
        <comment>DA505 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count of Cashless 1 surcharges given since last reset</source>
        <comment>DA506 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of Cashless 1 surcharges given since initialization</source>
        <comment>DA507 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count of Cashless 1 surcharges given since initialization</source>
        <comment>DA508 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cashless 2 serial number</source>
        <comment>DB101 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cashless 2 model number</source>
        <comment>DB102 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cashless 2 software revision</source>
        <comment>DB103 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cashless 2 vends since initialization</source>
        <comment>DB201 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of cashless 2 vends since initialization</source>
        <comment>DB202 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of cashless 2 vends since last reset</source>
        <comment>DB203 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of cashless 2 vends since last reset</source>
        <comment>DB204 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value debited from cashless 2 since initialization</source>
        <comment>DB301 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value debited from cashless 2 since last reset</source>
        <comment>DB302 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value credited to cashless 2 since initialization</source>
        <comment>DB401 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value credited to cashless 2 since last reset</source>
        <comment>DB402 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of Cashless 2 discounts given since last reset</source>
        <comment>DB501 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count of Cashless 2 discounts given since last reset</source>
        <comment>DB502 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of Cashless 2 discounts given since initialization</source>
        <comment>DB503 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count of Cashless 2 discounts given since initialization</source>
        <comment>DB504 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of Cashless 2 surcharges given since last reset</source>
        <comment>DB505 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count of Cashless 2 surcharges given since last reset</source>
        <comment>DB506 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of Cashless 2 surcharges given since initialization</source>
        <comment>DB507 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count of Cashless 2 surcharges given since initialization</source>
        <comment>DB508 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product identifier</source>
        <comment>PA101 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product price</source>
        <comment>PA102 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product name</source>
        <comment>PA103 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of product vends since initialization</source>
        <comment>PA201 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of product vends since initialization</source>
        <comment>PA202 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of product vends since last reset</source>
        <comment>PA203 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of product vends since last reset</source>
        <comment>PA204 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of product discounted paid vends since initialization</source>
        <comment>PA205 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of product discounted paid vends since initialization</source>
        <comment>PA206 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of product discounted paid vends since last reset</source>
        <comment>PA207 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of product discounted paid vends since last reset</source>
        <comment>PA208 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of product test vends since initialization</source>
        <comment>PA301 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of product test vends since initialization</source>
        <comment>PA302 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of product test vends since last reset</source>
        <comment>PA303 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of product test vends since last reset</source>
        <comment>PA304 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of product free vends since initialization</source>
        <comment>PA401 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of product free vends since initialization</source>
        <comment>PA402 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of product free vends since last reset</source>
        <comment>PA403 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of product free vends since last reset</source>
        <comment>PA404 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of product free vends without cup since initialization</source>
        <comment>PA405 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of product free vends without cup since last reset</source>
        <comment>PA406 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date of product most recent sale</source>
        <comment>PA501 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time of product most recent sale</source>
        <comment>PA502 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product identifier</source>
        <comment>PA601 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product Identification</source>
        <comment>PA602 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product number</source>
        <comment>PA701 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment device</source>
        <comment>PA702 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price list number</source>
        <comment>PA703 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applied price</source>
        <comment>PA704 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of vends since initialization</source>
        <comment>PA705 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of vends since initialization</source>
        <comment>PA706 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of vends since last reset</source>
        <comment>PA707 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of vends since last reset</source>
        <comment>PA708 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preselection number</source>
        <comment>PP101 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preselection price</source>
        <comment>PP102 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preselection identification</source>
        <comment>PP103 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preselection incremental price</source>
        <comment>PP104 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of preselection vends since initialization</source>
        <comment>PP105 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of preselection vends since initialization</source>
        <comment>PP106 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of preselection vends since last reset</source>
        <comment>PP107 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of preselection vends since last reset</source>
        <comment>PP108 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upselling number</source>
        <comment>PP101 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upselling price</source>
        <comment>PP102 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upselling identification</source>
        <comment>PP103 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upselling incremental price</source>
        <comment>PP104 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of upsellings vends since initialization</source>
        <comment>PP105 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of upsellings vends since initialization</source>
        <comment>PP106 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of upsellings vends since last reset</source>
        <comment>PP107 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of upsellings vends since last reset</source>
        <comment>PP108 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defines the ingredient for which the following values are valid.</source>
        <comment>SA201 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of uses of this ingredient since last reset</source>
        <comment>SA202 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of uses of this ingredient since initialization</source>
        <comment>SA203 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audit device serial number</source>
        <comment>AM101 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audit device model number</source>
        <comment>AM102 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audit device software revision number</source>
        <comment>AM103 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event name</source>
        <comment>EA101 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event occurence data</source>
        <comment>EA102 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event occurence time</source>
        <comment>EA103 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event duration in minutes</source>
        <comment>EA104 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event duration in milliseconds</source>
        <comment>EA105 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event user defined data</source>
        <comment>EA106 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event name</source>
        <comment>EA201 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event occurences since last reset</source>
        <comment>EA202 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event occurences since initialization</source>
        <comment>EA203 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event user defined data</source>
        <comment>EA204 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event activity</source>
        <comment>EA205 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event state 2 duration in minutes</source>
        <comment>EA206 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of all tubes contents</source>
        <comment>CA1501_ALL evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of all paid beverages since initialization</source>
        <comment>VA101_beverages evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of all special types since initialization</source>
        <comment>VA101_specialtypes evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of all paid snacks since initialization</source>
        <comment>VA101_snacks evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of all paid promotions since initialisation</source>
        <comment>VA101_promotions evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of all paid coffeetogos since initialisation</source>
        <comment>VA101_coffeetogos evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of all paid beverages since initialization</source>
        <comment>VA102_beverages evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of all paid special types since initialization</source>
        <comment>VA102_specialtypes evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of all paid snacks since initialization</source>
        <comment>VA102_snacks evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of all paid promotions since initialisation</source>
        <comment>VA102_promotions evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of all paid coffeetogos since initialisation</source>
        <comment>VA102_coffeetogos evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of all paid beverages vends since last reset</source>
        <comment>VA103_beverages evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of all paid special types vends since last reset</source>
        <comment>VA103_specialtypes evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of all paid snacks vends since last reset</source>
        <comment>VA103_snacks evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of all paid promotions vends since last reset</source>
        <comment>VA103_promotions evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of all paid coffeetogos vends since last reset</source>
        <comment>VA103_coffeetogos evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of all paid beverages since last reset</source>
        <comment>VA104_beverages evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of all paid special types since last reset</source>
        <comment>VA104_specialtypes evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of all paid snacks since last reset</source>
        <comment>VA104_snacks evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of all paid promotions since last reset</source>
        <comment>VA104_promotions evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of all paid coffeetogos since last reset</source>
        <comment>VA104_coffeetogos evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of test beverages since initialisation</source>
        <comment>VA202_beverages evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of test special types since initialisation</source>
        <comment>VA202_specialtypes evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of test snacks since initialisation</source>
        <comment>VA202_snacks evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of test promotions since initialisation</source>
        <comment>VA202_promotions evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of test coffeetogos since initialisation</source>
        <comment>VA202_coffeetogos evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of test beverages since last reset</source>
        <comment>VA204_beverages evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of test special types since last reset</source>
        <comment>VA204_specialtypes evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of test snacks since last reset</source>
        <comment>VA204_snacks evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of test promotions since last reset</source>
        <comment>VA204_promotions evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of test coffeetogos since last reset</source>
        <comment>VA204_coffeetogos evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of free beverages since initialisation</source>
        <comment>VA302_beverages evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of free special types since initialisation</source>
        <comment>VA302_specialtypes evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of free snacks since initialisation</source>
        <comment>VA302_snacks evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of free promotions since initialisation</source>
        <comment>VA302_promotions evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of free coffeetogos since initialisation</source>
        <comment>VA302_coffeetogos evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of free beverages since last reset</source>
        <comment>VA304_beverages evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of free special types since last reset</source>
        <comment>VA304_specialtypes evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of free snacks since last reset</source>
        <comment>VA304_snacks evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of free promotions since last reset</source>
        <comment>VA304_promotions evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of free coffeetogos since last reset</source>
        <comment>VA304_coffeetogos evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of questionnaires responded with Very Happy answer</source>
        <comment>MA502 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of questionnaires responded with Happy answer</source>
        <comment>MA503 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of questionnaires responded with Unhappy answer</source>
        <comment>MA504 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of questionnaires responded with Very Unhappy answer</source>
        <comment>MA505 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of not answered quetionnnaires</source>
        <comment>MA506 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List number for which the following LA1 values are valid</source>
        <comment>LA101 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product number</source>
        <comment>LA102 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product price valid for this list number</source>
        <comment>LA103 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of vends since last reset</source>
        <comment>LA104 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of vends since last initialisation</source>
        <comment>LA105 evadts description</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EvadtsCustomizationView</name>
    <message>
        <source>EVA-DTS customization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set EVA-DTS customization parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set EVA-DTS customization parameters for your coffee machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EVADTS fields customization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select EVADTS fields customization</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EvadtsFileExportView</name>
    <message>
        <source>File export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export EVA-DTS to file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder where to export EVA-DTS file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting EVA-DTS to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generated %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EvadtsSerialExportView</name>
    <message>
        <source>Serial port export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export EVA-DTS to serial port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial port export protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EVADTS mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DDCMP Security Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DDCMP Pass Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlimited data file length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit data block size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extend ACK Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronize date/time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EvadtsView</name>
    <message>
        <source>EVA-DTS export </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export EVA-DTS data to file or serial port</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventHistory</name>
    <message>
        <source>Event History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Events History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events log file deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter events by module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter by date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the page you want to see</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page selection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExecutiveMenu</name>
    <message>
        <source>Executive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executive system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executive protocol is disabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FailureHistoryView</name>
    <message>
        <source>Failures History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Failures History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select module with you want see</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want Delete file?</source>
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
    <name>FailureView</name>
    <message>
        <source>Current Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active Failures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One or more failures cannot be reset, and have to be fixed manually</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic multicup module failure reset in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multicup failures reset in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multicup failures were reseted successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to reset multicup failures.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>StirrerSugar Error Recovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Wait for failure recovery procedure...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Multicup Failures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Failures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Failures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No troubleShooting present</source>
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
    <name>FailuresExport</name>
    <message>
        <source>Failures Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failures information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder where to export data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files exported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t export files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FanSettings</name>
    <message>
        <source>Fan Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fan working mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fan settings save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fan Always ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set if Fan Always ON or if On only during erogation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fan CPU Manage ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set if manage of Fan CPU is enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fan duration after erogation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set duration of fan after an erogation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min</source>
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
    <name>FavoriteListPageContent</name>
    <message>
        <source>No favorites present</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FavoriteListView</name>
    <message>
        <source>List of Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcuts to starred menus</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n favorites are not visible, because they exceed favorites maximum</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FavoriteMenuView</name>
    <message>
        <source>Favorite Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starred menus</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FavoriteMenuViewResetAll</name>
    <message>
        <source>Remove Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove or reset all starred menus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on a favorite to remove it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove favorite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove this favorite ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove all favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove all favorites ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorites reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset failed !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove all</source>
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
        <source>Filling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put ingredients in canisters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kgr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select quantity first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filling %1 canister: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtract %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emptying %1 canister: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set weight of canister before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: weight of canister=0!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.5 kgr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Kgr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable canister level management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill all to full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set all to empty</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FilterEdition</name>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique name identifying filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter name shown in User UI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check to make this filter available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check to display this filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>current size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>grid image size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an image for filter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FiltersAvailableView</name>
    <message>
        <source>Available filters</source>
        <extracomment>title for menu</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valid filter in use with or usable by available beverages with current configuration and recipes settings</source>
        <extracomment>subtitle for menu: Available filters</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filters in use on the machine</source>
        <extracomment>description for menu: Available filters</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FiltersList</name>
    <message>
        <source>Confirm deletion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete the filter ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter is currently displayed to customers</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FingerSimulatorTestsMenuView</name>
    <message>
        <source>Finger simulator tests</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirewallSettings</name>
    <message>
        <source>Firewall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firewall is not available on this platform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firewall is not available on this current version system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ACTIVE : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active or inactive firewall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAFETY SWITCH EMULATOR : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emulate safety switch status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAFETY SWITCH EMULATOR not available on this platform</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirstSlaveMachinesRQSetupExport</name>
    <message>
        <source>Export RQ first slave machine setup on USB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirstSlaveMachinesRQSetupImport</name>
    <message>
        <source>Import RQ first slave machine setup on USB</source>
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
        <extracomment>Title for menu containing all the Machine generic settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display, Sensors, Actuators, Boiler</source>
        <extracomment>Subtitle for menu containing all the Machine generic settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GrinderRegulation</name>
    <message>
        <source>Grinder Regulation</source>
        <extracomment>Title for menu containing all the settings related to maintenance</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grinder Regulation menu</source>
        <extracomment>Subtitle for menu containing all the settings related to maintenance</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GrinderRegulationMove</name>
    <message>
        <source>Please select a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration group and a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feature not available with the ES group currently set in physical layout menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available with this configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grinder Regulation Manual Movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete espresso movement failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grinder 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last infusion time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average grinder time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last grinder time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grinder 1 Manual movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual movement of grinder 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1/6 of circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to start grinder movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grinder 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grinder 2 Manual movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual movement of grinder 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete espresso movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to start init of espresso group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Init Espresso group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In progress...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GrinderRegulationRows</name>
    <message>
        <source>Grinder 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grinder 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Automatic grinder regulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Automatic grinder regulation for grinder 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Automatic grinder regulation for grinder 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For this machine automatic grinders could not be enabled if cold unit is enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infusion Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infusion time for grinder 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infusion time for grinder 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infusion Dose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infusion dose for grinder 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infusion dose for grinder 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infusion Powder Dose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infusion powder dose for grinder 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infusion powder dose for grinder 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Piston Pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With this profile you can set current limit in brewer closing chamber movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Profile</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GrinderRegulationSettings</name>
    <message>
        <source>Please select a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration group and a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feature not available with the ES group currently set in physical layout menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available with this configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grinder Regulation Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grinder regulation settings save</source>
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
    <message>
        <source>Graphic User Interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open customization json: %1</source>
        <comment>Customization json selection failed</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiCustomizationExport</name>
    <message>
        <source>Gui Customization Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gui customization exported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder where to export the current gui customization file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please insert a USB stick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eject USB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiCustomizationImport</name>
    <message>
        <source>Select the gui customization file to be imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gui customization imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GUI Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please insert a USB stick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import selected file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eject USB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiCustomizationModifyCommon</name>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change appearance settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>editing the graphic elements is possible with the TamberCustomizationTool. Use the following menus to import and select it. </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiCustomizationModifyPageContentCommon</name>
    <message>
        <source>Choose the file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory customizations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore to factory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose new color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiCustomizationSelect</name>
    <message>
        <source>Customization file contains a set of font size and color, logo and background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a new customization template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Customization File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caution, you are going to delete the GUI customization file. The operation can&apos;t be undone. Do you want to confirm?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit reached: it is not possible to duplicate the GUI customization file, you have to delete one before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore customization to factory state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;re going to restore gui customizations to factory state. Do you want to confirm?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - customization file downloaded from </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gui customization restored to factory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore to factory</source>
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
        <translation>Bitte prüfen Sie, ob ein Becher vorhanden ist, und entnehmen Sie ihn!</translation>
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
        <source>Gui Package</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a new gui package template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiReplacement</name>
    <message>
        <source>GUI Replacement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WebUI application images</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HeatingDialog</name>
    <message>
        <source>Please wait,</source>
        <translation>Bitte warten,</translation>
    </message>
    <message>
        <source>machine heating up</source>
        <translation>der Automat heizt auf</translation>
    </message>
</context>
<context>
    <name>HeatingTwoBoilersDialog</name>
    <message>
        <source>Boiler for Espresso</source>
        <translation>Espresso-Boiler</translation>
    </message>
    <message>
        <source>Boiler for Instant</source>
        <translation>Instant-Boiler</translation>
    </message>
    <message>
        <source>Please wait,</source>
        <translation>Bitte warten,</translation>
    </message>
    <message>
        <source>machine heating up</source>
        <translation>der Automat heizt auf</translation>
    </message>
</context>
<context>
    <name>HotWaterKitView</name>
    <message>
        <source>Kit Hot water</source>
        <extracomment>title for menu</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to setup new pump!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Need to reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System will reboot now to apply made changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore hot water kit factory condition </source>
        <extracomment>Restore to water kit factory condition confirm dialog title</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to restore factory hot water kit condition ?</source>
        <extracomment>Restore to Water kit factory condition confirm dialog text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <extracomment>Restore to Water kit factory condition confirm dialog confirm button</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Restore to Water kit factory condition confirm dialog cancel button</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select valve to be used for hot water pump (green color indicates currently used valve): </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Hot Water Kit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HundredPercentIndexRow</name>
    <message>
        <source>100% dose step Value</source>
        <extracomment>Step of the customisation which gives the full dose</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value which dispense 100% of the ingredient dose</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageImportExport</name>
    <message>
        <source>Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Image files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportExportBrowser</name>
    <message>
        <source>Choose the folder name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete this folder?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete this file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The filename already exists in the destination, Are you sure you want to erase it ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import file
&lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import directory
&lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export file
&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export directory
&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eject USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please insert a USB stick</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportExportMenu</name>
    <message>
        <source>Import/Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics, Files and Packages</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportExportTechnicalPageContent</name>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory is large and transfer might take a while. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File is large and transfer might take a while. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough space in destination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The directory already exists in the destination. Do you want to rename it or merge it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The filename already exists in the destination, Are you sure you want to erase it ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the new name of the Image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the new name of the video file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating folder failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting folder failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting file failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available memory space:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image resolution.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video duration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video resolution.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video size in Mo.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InactivityCleaningView</name>
    <message>
        <source>Inactivity rinsing settings</source>
        <extracomment>used to set up parameters to manage inactivity rinsing behaviour</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set inactivity rinsing settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set inactivity parameter before start automatic rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inactivity settings saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/Disable Inactivity manage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delta Time before Cleaning Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleaning dose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set dose of inactivity cleaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ml</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IngredientEdition</name>
    <message>
        <source>Ingredient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An ingredient with same name already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save ingredient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredient saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose new name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A ingredient with same name already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique name identifying ingredient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of ingredient, as displayed in main screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredient Type, linked to the Canister Logical Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Ingredient type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>current size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>suggested size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Ingredient Image </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Ingredient Nutritional Information </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an image for ingredient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nutritional Ingredient&apos;s properties</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IngredientNutritionInformationDialog</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Ingredient Components and Allergenics </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change nutritional information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredient&apos;s components and allergenics</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IngredientsList</name>
    <message>
        <source>New ingredient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Ingredients</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing ingredient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredient duplicated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This ingredient may be used in other configurations. Are you sure to delete this ingredient ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredient deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete ingredient</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IngredientsView</name>
    <message>
        <source>Ingredients</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currently used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredients displayed on end user screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredient</source>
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
    <name>InputOutputSettingsView</name>
    <message>
        <source>Please select a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration group and a configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InputSettingsMenu</name>
    <message>
        <source>Inputs Settings</source>
        <extracomment>Title for menu containing all the settings related to input signals</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensors, Level detection, Water calibration</source>
        <extracomment>Subtitle for menu containing all the settings related to input signals</extracomment>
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
    <message>
        <source>First day of work for this machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation Date Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set installation date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(dd.mm.yy)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>date format, day month year </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstantStepView</name>
    <message>
        <source>Initial Delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Initial Delay in s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infusion Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Infusion Time in s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixer delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Mixer delay in s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixer time/amount mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose  mixer time/amount mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose  mixer time/amount mode from the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absolute mixer time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative mixer time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative mixer amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set absolute Mixer time in s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Mixer time in s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Mixer time in ml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixer speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixing speed (low / medium / high). You can define the mixing speed according to the product quality you wish.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Water queue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Water queue in ml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Water Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Water speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ml/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove ingredient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Powder Delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set delay from powder to water</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set number of steps for powder erogation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Powder Dec Cycle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set erogation of powder before water if it&apos;s checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Powder speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set powder speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gr/s.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LanguageSettingsView</name>
    <message>
        <source>Languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag and Drop language in selected row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Screen Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technical Menu Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Languages used:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled Languages :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LayoutPresenceBox</name>
    <message>
        <source>Present</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Present</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LicensesMenu</name>
    <message>
        <source>Licenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No content loaded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListViewHeader</name>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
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
        <translation>Kein Wasser</translation>
    </message>
    <message>
        <source>Drip Tray full</source>
        <translation>Tropfschale voll</translation>
    </message>
    <message>
        <source>Drip Tray not present</source>
        <translation>Tropfschale fehlt</translation>
    </message>
    <message>
        <source>No Cups</source>
        <translation>Keine Becher</translation>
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
        <translation>Kein Kaffee</translation>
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
        <source>Machine content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredients, canisters and cups</source>
        <extracomment>subtitle for menu Machine content</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MachineDatabaseExport</name>
    <message>
        <source>Export machine database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not allowed on this operating system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder where to export the machine database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine database exported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to export machine database</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MachineGeneralSettings</name>
    <message>
        <source>General settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine general settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MachineGeneralSettingsBase</name>
    <message>
        <source>General settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine general settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MachineGeneralSettingsBasePageContent</name>
    <message>
        <source>Not allowed on this operating system</source>
        <extracomment>Message for menu or feature not available on this OS, normally on Windows&apos;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> cannot be changed after first initialization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are going to modify the supposed machine supply voltage. This operation can lead to unhandled errors. Do you want to confirm?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Water tank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set if machine has a water tank or not</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power supply</source>
        <extracomment>parameter label from menu general settings-Power supply</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set power supply voltage</source>
        <extracomment>description from menu general settings-Power supply
----------
dialogTitle from menu general settings-Power supply</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supply voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hydraulic circuit</source>
        <extracomment>parameter label from menu general settings-Hydraulic circuit</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Hydraulic circuit</source>
        <extracomment>description from menu general settings-Hydraulic circuit
----------
dialogTitle from menu general settings-Hydraulic circuit</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MachineGeneralSettingsWithDoorClosedOption</name>
    <message>
        <source>TechUI accessible with door closed</source>
        <extracomment>Checkbox for access the menu by pressing the logo</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the access in the Technical menu touching the Logo on the screen</source>
        <extracomment>Tip of checkbox for the access in the Technical menu touching the Logo on the screen</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MachineIdView</name>
    <message>
        <source>Machine Number and Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial number should be 8 digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine number and name Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine asset number : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set machine asset number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine serial number : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set machine serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set machine name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MachineInformationMenu</name>
    <message>
        <source>Machine Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failures, Statistics, Favorites, Information</source>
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
        <translation type="unfinished">Kein Wasser</translation>
    </message>
    <message>
        <source>Coffee level OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No coffee</source>
        <translation type="unfinished">Kein Kaffee</translation>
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
        <extracomment>Title for menu containing all the settings related to maintenance</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Rinsing and Maintenance warnings</source>
        <extracomment>Subtitle for menu containing all the settings related to maintenance</extracomment>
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
        <source>Manual QR Code settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MdbBillsMenu</name>
    <message>
        <source>MDB bills settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MixerUnpackSettingsView</name>
    <message>
        <source>Mixer Unpack Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixer unpack settings save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixer unpack time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set timer for mixer unpack, if 0 function is disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hour</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModemManager</name>
    <message>
        <source>3G modem not found or model not supported</source>
        <comment>error msg shown when modem not found</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>resetting modem...</source>
        <comment>info msg shown when modem has been reset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIM is ready</source>
        <comment>message on checking SIM status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN inserted is not valid, chance left: %1</source>
        <comment>error on checking SIM status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIM request PUK code, insert it into smartphone and unlock it</source>
        <comment>error on checking SIM status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIM request PUK2 code, insert it into smartphone and unlock it</source>
        <comment>error on checking SIM status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIM is not inserted.
Insert SIM and reboot system</source>
        <comment>error on checking SIM status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible get SIM status</source>
        <comment>error on checking SIM status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings not saved: the PIN takes 4 to 8 digits, the APN letters, digits, dots and dashes, user and password no quotes or backslashes</source>
        <comment>error shown when the modem settings hold a value that cannot be used</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modem busy, reload this page later</source>
        <comment>message shown when is not possibile get info about 4G modem model because is busy with other operation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to APN...
Wait %1 seconds before getting connection status</source>
        <comment>info on 3G status shown on popup</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No internet connection: IP is missing.
System is retrying to estabilish connection.
Check your settings</source>
        <comment>shown as popup in 3G menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No internet connection: DNS is missing.
System is retrying to estabilish connection.
Check your settings</source>
        <comment>shown as popup in 3G menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internet connection OK</source>
        <comment>shown as popup on connection success</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No internet connection.
System is retrying to estabilish connection.
Check your settings</source>
        <comment>shown as popup in 3G menu</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModemSettings</name>
    <message>
        <source>4G modem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4G is not available on this current version system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable WiFi before enabling 4G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Ethernet before enabling 4G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: 4G settings not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN must be composed of 4 digits or empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ACTIVE : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or diable 4G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN to unlock sim (if necessary)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>APN : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>APN (Access Point Name)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username for APN (not mandatory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password for APN (not mandatory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the current 4G status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registered network operator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available</source>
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
    <name>MultiMachines::RemoteRqSetupManager</name>
    <message>
        <source>Rq Slave machine Setup export in progress</source>
        <comment>Rq Slave machine Setup export message</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rq Slave machine exported successully</source>
        <comment>Rq Slave machine export result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rq Slave machine Setup import in progress</source>
        <comment>Rq Slave machine Setup import message</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rq Slave machine imported successully</source>
        <comment>Rq Slave machine import result</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MulticupCupForColumnView</name>
    <message>
        <source>Cup For Column</source>
        <extracomment>Title for menu for mapping cups to columns</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test passed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column number %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select cup for column number %1</source>
        <extracomment>Title of dialog for selecting cup type for physical column</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns priorities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the desired column / glass in the recipe menu 
to view the priorities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Col.%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select connection type between columns </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Testing cup catcher...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MulticupCupTypesView</name>
    <message>
        <source>Cup Types Multi Cup</source>
        <extracomment>Menu for setting up cup types for MultiCup feature</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to delete, type in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove cup type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do You really want to remove this cup type (%1)?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can&apos;t save cup with an empty name</source>
        <extracomment>Error displayed when trying to save cup with empty name string</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup with name &quot;%1&quot; already exists. Please provide new unique name.</source>
        <extracomment>Error displayed when trying to save cup with not unique name string</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New cup type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name: </source>
        <extracomment>Label of field for entering cupe type name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gipper position: </source>
        <extracomment>Label of field for entering cup&apos;s gripper position</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create new cup type</source>
        <extracomment>Title of dialog for creating a new cup type</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MulticupMenu</name>
    <message>
        <source>Multicup</source>
        <extracomment>Title for menu containing settings for multicup feature</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup types, Parameters, Priority Management</source>
        <extracomment>Subtitle for multicup submenus</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multicup kit is not present, enable it in physical layout menu</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MulticupOwnCupSensorManagementView</name>
    <message>
        <source>Multicup Own Cup Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use cup sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block machine on multicup failures</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MulticupSettingsView</name>
    <message>
        <source>Multicup Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable cup catcher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With this modification the cup catcher won’t move again and all columns will be overwritten with the values associated to column 1, Do you wish to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save settings. Previous values restored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time after remove cup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use electromagnet for:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> column %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving settings...</source>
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
    <name>NameAndIngredient</name>
    <message>
        <source>Hot Water</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Water</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can&apos;t add this ingredient on this step, it is not connected on the same pump</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select ingredient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>separate outlet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separate hot Water</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>left outlet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Water only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>right outlet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold Water Still</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold Water CO2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cold</source>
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
    <message>
        <source>Espresso preparation type</source>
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
    <name>NetworkAddressDialog</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetworkManager</name>
    <message>
        <source>Network manager is busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This feature works only on platform board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ethernet cable not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to restart networking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No link established with AP &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firewall not installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to start the firewall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to stop the firewall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, enable safety switch before network scanning</source>
        <comment>popup error on scanning WiFi network</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not activate WiFi interface</source>
        <comment>popup error on scanning WiFi network</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not scan available Access Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid character in the Wi-Fi key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The WPA key needs 8 to 63 printable ASCII characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The WEP key needs 5 or 13 characters or 10 or 26 hexadecimal digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect IP address length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect netmask address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid gateway address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid DNS address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Wi-Fi encryption method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Wi-Fi authentication method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Wi-Fi inner authentication method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The network name (SSID) is longer than 32 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid character in the network name (SSID)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid character in the user name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save the network settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save the firewall setting</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetworkSettingsMenu</name>
    <message>
        <source>Network</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NextMaintenanceView</name>
    <message>
        <source>Next Maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set maintenance warnings parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set maintenance warnings parameters for your coffee machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maintenance settings saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/Disable show warning of maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set number of days before show warning of maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverages count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set number of beverages before show warning of maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delivery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Tossani Maintenance reminder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/Disable show warning of Espresso tossani brewer filter maintenance</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NimbexLog</name>
    <message>
        <source>Nimbex Hub logs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NimbexMenu</name>
    <message>
        <source>Nimbex Hub</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nimbex Hub cloud info</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NimbexReset</name>
    <message>
        <source>Nimbex Hub reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import new Astarte credentials secret to reset the Astarte sdk and reinstate the connection with the cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import new Astarte credentials secret</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You should only do that if you are not able to establish the connection with the cloud.
 After the import a reboot will start.
 Do you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credentials secret imported, you can try to reactivate Nimbex Hub after the reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to disable Nimbex Hub first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t reset anything, Device id is empty string.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please plug in an USB Stick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the file (.txt) you want to export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import selected file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eject USB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NimbexSettings</name>
    <message>
        <source>Nimbex Hub settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Nimbex Hub</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled / disabled Nimbex Hub</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable verbose logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled / disabled verbose logs (if enabled, can see in connectivity logs details about data sent to cloud)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable remote machine reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable remote machine reboot option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable remote app reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable remote app reboot option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable remote reset of failures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable remote reset of failures option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device id for the cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cloud connection status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to deactivate Orbix first if you want to activate Nimbex Hub.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotifyMaintenanceView</name>
    <message>
        <source>Notify Maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Maintenance performed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Maintenance performed for your coffee machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maintenance validated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you confirm of having recently performed a new maintenance on this machine?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tossani Filter Maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you confirm of having recently changed tossani brewer filter on this machine?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NozzleView</name>
    <message>
        <source>Nozzle Types</source>
        <extracomment>title for menu</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nozzle for Pump</source>
        <extracomment>subtitle for menu: Nozzle</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm to save and go to calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Nozzle type for this pump</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Nozzle type</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NutritionalInformationDialog</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredients</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allergens</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change nutritional information</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NutritionalInformationEdit</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caution, you are going to delete this information. The operation can&apos;t be undone. Do you want to confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change nutritional information Name and unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Nutritional</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OperatorInfoView</name>
    <message>
        <source>Operator Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contacts Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info about maintainer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator Info Saved in db</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in saving Operator Info!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show on not blocking failures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show on blocking failures not resettable by user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show on All blocking failures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator phone number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set operator phone number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technician phone number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technician name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set name of Technician</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter technician name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Society name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set name of the Society</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter society name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Society address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set name the Society&apos;s address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter society address</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrbixConfig</name>
    <message>
        <source>Orbix configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Orbix parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait Orbix configuration saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Orbix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Orbix remote management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable remote machine reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable remote machine reboot option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable remote app reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable remote app reboot option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable remote reset of failures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable remote reset of failures option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to deactivate Nimbex Hub first if you want to activate Orbix.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrbixCredits</name>
    <message numerus="yes">
        <source>%1 credit(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Orbix credits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orbix’s current credits configuration &amp; state.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No profile set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UUID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique identifier of the profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monthly package</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image cost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Orbix credits used for an image download.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video cost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Orbix credits used for a video download.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 octets for 1 credit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remaining credits, ignoring pending downloads.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projected amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credits that will remain when all pending downloads will have finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extension active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credits extension for the current month.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credits consumption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current state for credits count (if &apos;deactivated&apos;, credits are not consumed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deactivated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>activated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last update</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrbixLog</name>
    <message>
        <source>Show Orbix log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show download log</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrbixMenu</name>
    <message>
        <source>Orbix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download state and downloaded assets</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrbixStatus</name>
    <message>
        <source>Orbix status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orbix global status view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firewall should be disabled when using Orbix!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ethernet should be active when using Orbix!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address should be set to 192.168.0.10 when using Orbix!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection to the Televend box is currently not working correctly!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version of the machine-side implementation of Orbix.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identifier of the supported Orbix protocol version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Warning(s)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutOfServiceDialog</name>
    <message>
        <source>Machine out of service</source>
        <translation>Automat außer Betrieb</translation>
    </message>
    <message>
        <source>Please contact technical support</source>
        <translation>Bitte wenden Sie sich an den technischen Kundendienst</translation>
    </message>
    <message>
        <source>Call for assistance</source>
        <translation>Service rufen</translation>
    </message>
    <message>
        <source>Blocking failure list:</source>
        <translation>Blockierende Störungen:</translation>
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
        <extracomment>Title for menu containing all the settings related to actuators output signals</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actuators, Espresso Group, Lights</source>
        <extracomment>Subtitle for menu containing all the settings related to actuators output signals</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PagePasswordLock</name>
    <message>
        <source>Insert password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect password</source>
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
        <source>Validator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parallel coin validator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment Validator is not active</source>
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
        <source>Executive settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price holding / Price display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price holding alignment variant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set on machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price for key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavlo is not supported by this payment protocol, please disable Tavlo first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executive type selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executive alignment mode selection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentFreeVendCode</name>
    <message>
        <source>Free Vend Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration group and a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set free vend password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not implemented yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine Machine free vend code Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FreeVend Code Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set if manage of free vend code is enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single beverage Free Vend code: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set code for erogate a single beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code for single free vend beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All beverages Free Vend code: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set code for erogate all beverages in free vend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code for free vend beverage</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentGlobalPrice</name>
    <message>
        <source>Global price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global price selection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentGlobalPriceView</name>
    <message>
        <source>Please select a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration group and a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global product price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global beverage price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global product price selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global beverage price selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not implemented yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global snack and food price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global CoffeeToGo price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global promotion price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global upselling price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global beverage line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global snack and food line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global CoffeeToGo line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global promotion line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global upselling line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global beverage price (no global price set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global snack and food price (no global price set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global CoffeeToGo price (no global price set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global promotion price (no global price set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global upselling price (no global price set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global beverage line (no global line set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global snack and food line (no global line set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global CoffeeToGo line (no global line set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global promotion line (no global line set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global upselling line (no global line set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global beverage price (no global price and line price set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global snack and food price (no global price and line price set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global CoffeeToGo price (no global price and line price set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global promotion price (no global price and line price set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global upselling price (no global price and line price set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global beverage line (no global price and line price set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global snack and food line (no global price and line price set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global CoffeeToGo line (no global price and line price set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global promotion line (no global price and line price set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global upselling line (no global price and line price set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will override all beverage prices in configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will override all snack and food prices in configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will override all CoffeeToGo prices in configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will override all promotion prices in configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will override all upselling prices in configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modification detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to save your modifications ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentMDBBillValidatorSettingsView</name>
    <message>
        <source>Bill mechanism</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MDB bill mechanism settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bill revalue only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable revalue from bill only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bill escrow position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable the escrow position</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentMDBBillsAttributesView</name>
    <message>
        <source>Accepted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accepted exact change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bill value: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable bill with value : </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentMDBCashlessKeyVerification</name>
    <message>
        <source>Cashless keys verification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MDB cashless mechanism keys credit, user group, price list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cashless 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cashless 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    Not operational</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    Please insert a key to view detailed information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    Credit = %1    UserGroup = %2    PriceList = %3    KeyId = %4    Free Vend = %5</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentMDBCashlessSettingsView</name>
    <message>
        <source>Cashless mechanism</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MDB cashless mechanism settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show advanced options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show advanced options in the current page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cashless Private</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable cashless privacy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept undefined credit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable cashless credit acceptance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable cash sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable Cash Sale Management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revalue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable Revalue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Price List ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum credit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information from device: &quot;rows on display&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter known also as &quot;MDB Message number&quot; on old machines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum delay between MDB messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cashless Device 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable Enable Cashless Device 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Communication Gateway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable communication gateway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always Idle on Cashless 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable Always Idle on Cashless 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always Idle on Cashless 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable Always Idle on Cashless 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always Idle Like Mode on Cashless 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable Always Idle Like Mode on Cashless 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Remote Selection on Cashless 1 before enabling Always Idle Like Mode on Cashless 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always Idle Like Mode on Cashless 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable Always Idle Like Mode on Cashless 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Remote Selection on Cashless 2 before enabling Always Idle Like Mode on Cashless 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Selection on Cashless 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable Remote Selection on Cashless 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Always Idle Like Mode on Cashless 1 before enabling Remote Selection on Cashless 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Selection on Cashless 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable Remote Selection on Cashless 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Always Idle Like Mode on Cashless 2 before enabling Remote Selection on Cashless 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close session on VEND DENIED for Cashless 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable close session on VEND DENIED for cashless 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close session on VEND DENIED for Cashless 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable close session on VEND DENIED for cashless 2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentMDBChangeGiverSettingsView</name>
    <message>
        <source>Coin mechanism</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MDB coin mechanism settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON - Overpay credit cleared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF - Overpay credit kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overpay enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable overpay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overpay timeout (s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set overpay timeout in secondes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum credit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set maximum cash credit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set maximum change returned by change giver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternative Payout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable Alternative Payout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect change giver device simulator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect or disconnect change giver device simulator</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentMDBCoinsAttributesView</name>
    <message>
        <source>Accepted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accepted exact change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Returned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vend token value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coin value: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free Vend token</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vend Token value: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currently connected change giver uses Alternative Payout method, so settings on this page will not affect its behaviour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable coin with value : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free Vend Token line : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vend Token line : </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentMDBCoinsExactChangeSettingsView</name>
    <message>
        <source>Exact change settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coin tube level A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coin tube level B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coin tube level C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coin tube level D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coin tube level E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coin tube level F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set coin tube level A for exact change algorithm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set coin tube level B for exact change algorithm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set coin tube level C for exact change algorithm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set coin tube level D for exact change algorithm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set coin tube level E for exact change algorithm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set coin tube level F for exact change algorithm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exact change algorithm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set algortihm used to enter exact change mode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentMDBMenu</name>
    <message>
        <source>MDB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration group and a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MDB protocol is disabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentMdbCoinsMenu</name>
    <message>
        <source>MDB coins settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentOwnCupPrice</name>
    <message>
        <source>Own cup price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Own cup price selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Own cup price variation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Own cup line variation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentPriceFilter</name>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select module with you want see</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Payment Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set payment Type filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select User Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set User Group filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PriceList</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Price List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Price List filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Band</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Time Band</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Time band filter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentPriceSymbolView</name>
    <message>
        <source>Currency symbol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currency symbol selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currency selection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentProductTypeChoice</name>
    <message>
        <source>Beverages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snacks and food</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coffee To Go</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special Type Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Promotions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upsellings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upselling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products&apos; type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the type of products to be displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products type</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentProductsPriceView</name>
    <message>
        <source>Products prices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products prices selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage price selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modification detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want save your modification?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product is currently displayed to customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>executive line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentProtocolSettingsView</name>
    <message>
        <source>General settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validator Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MDB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QR Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freevend Modem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Warning: price is bigger of maximum credit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal point has been changed from %1 to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is strongly advised to reset statistics after this change, as old statistics are not adapted to the new decimal value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Should prices be automatically adjusted ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: if you choose yes, small prices might be truncated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Example:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavlo is not supported by this payment protocol, please disable Tavlo first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable payment module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always send MDB Cashsale command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send MDB cashsale command also in FreeVend and when Cashless isn&apos;t available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Immediate change enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable immediate change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position of decimal point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multivend enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable multivend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obligation to buy enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable obligation to buy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reservation time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout waiting for cashless payment authorization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable qr code end selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable qr code end selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qr code wait time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout waiting for qr code message from telemetry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qr code show time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout displaying qr code to user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal point</source>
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
    <message>
        <source>Please select a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration group and a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol, peripherals and prices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not implemented yet</source>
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
        <source>Prices Timeband management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pricelist changes basing on time period</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentValidatorLineValuesView</name>
    <message>
        <source>Validator line values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set line value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentValidatorSettingsView</name>
    <message>
        <source>General Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validator General settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Validator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable validator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position of decimal point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overpay enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable overpay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overpay timeout (s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set overpay timeout in secondes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhysicalLayoutPageBase</name>
    <message>
        <source>Canisters modification</source>
        <extracomment>Canisters modification confirm dialog title</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informations linked to modified canisters will be lost, are you sure you want to modify them ?</source>
        <extracomment>Canisters modification confirm dialog text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <extracomment>Canisters modification confirm dialog confirm button</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Canisters modification confirm dialog cancel button</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&apos;s not possible to have more than one ingredient for a Tea Brewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso Layout successfully changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso Layout change failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pumps Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pumps Layout successfully changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&apos;s impossible to have Roast and Ground ingredient if the espresso brewer is a Q6100 Horeca</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canisters Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canisters Layout successfully changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error on changing canisters layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Cold Pump</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save modifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine need to restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose new configuration name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Physical Layout edition, save dialog title</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Physical Layout is going to be modified, the Configuration name will change from </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maintain current name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhysicalLayoutViewBase</name>
    <message>
        <source>Please select a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration group and a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Physical Layout</source>
        <extracomment>title for physical layout menu edition</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canisters, pumps, mixers</source>
        <extracomment>subtitle for menu: Physical Layout</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modification to the physical machine is not permitted</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhysicalLayoutViewNewFenzo</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on colorful items to change physical configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TSI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TSI Q5100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DRY SUGAR CANISTER</source>
        <extracomment>Label displayed on dry Sugar Canister</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot water</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Outlet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold Unit Kit EV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold Unit Kit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhysicalLayoutViewTamber</name>
    <message>
        <source>Espresso Layout successfully changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&apos;s impossible to have Roast and Ground ingredient if the espresso brewer is a Q6100 Horeca</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (Door)</source>
        <extracomment>Text added at theBottom of canister istring if It&apos;s a Door canister</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to change Tea Brewer into regular mixer ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to change this mixer into Tea Brewer?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on colorful items to change physical configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DRY SUGAR CANISTER</source>
        <extracomment>Label displayed on dry Sugar Canister</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CANISTER (Door)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dual Cup</source>
        <extracomment>labe for box used to select if machine has dual cup or not in layout editor</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Outlet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold Unit Kit EV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold Unit Kit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhysicalLayoutViewVeltaMir</name>
    <message>
        <source>Espresso Layout successfully changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&apos;s impossible to have Roast and Ground ingredient if the espresso brewer is a Q6100 Horeca</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For this machine cold unit could not be enabled if automatic grinders are enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on colorful items to change physical configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TSI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TSI Q5100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DRY SUGAR CANISTER</source>
        <extracomment>Label displayed on dry Sugar Canister</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CANISTER (Door)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot water</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Outlet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold Unit Kit EV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold Unit Kit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multicup Kit</source>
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
    <name>PlaylistDelegate</name>
    <message>
        <source>Random</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaylistImportExport</name>
    <message>
        <source>Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Playlist import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB device is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB device available, but no archive containing playlists information found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import playlists found on the USB device</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaylistSettings</name>
    <message>
        <source>Playlist not enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist displayed without any interruption (always ON)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist interrupted during dispensing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist Option not Valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaylistSettingsView</name>
    <message>
        <source>Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Videos and images shown on the customer screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a new name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the new playlist name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist is used as screen saver, please change screen saver first (menu 3.3.4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist is being used on the home page, please change home page playlist first (menu 3.3.4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist is used as a disabled playlist, please change disabled playlist first (menu 3.3.7)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlists saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please provide a unique playlist name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adding failed. A unique name must be provided.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> + New Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum number of elements reached: every playlist can contain up to 6 videos and 10 images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Media</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vidéos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>duration : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change time image is show, in seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PostOffice</name>
    <message>
        <source>This email is for testing connectivity.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last events:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failure alert:
</source>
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
        <source>Slave Machine event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EVADTS status</source>
        <extracomment>body message inside the email</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>See attached file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PowderAdjustmentView</name>
    <message>
        <source>Powder minimum (%)</source>
        <extracomment>Lowest share of the powder dose, in percent</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Powder maximum (%)</source>
        <extracomment>Highest share of the powder dose, in percent</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredient from canister</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning ! At least one customization leads to an
ingredient exceeding maximum quantity</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PriceMenu</name>
    <message>
        <source>Price</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Product</name>
    <message>
        <source>Product unavailable</source>
        <translation>Produkt nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>ProductAttributeDialog</name>
    <message>
        <source>Set Attributes for the selected product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProductDisplayedRow</name>
    <message>
        <source>Displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProductEditionActions</name>
    <message>
        <source>Are you sure you want erogate?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProductImageTile</name>
    <message>
        <source>current size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>grid image size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>suggested size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProductList</name>
    <message>
        <source>Confirm delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProductListView</name>
    <message>
        <source> upsellings items</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProductNameRows</name>
    <message>
        <source>Unique name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProductPA6Row</name>
    <message>
        <source>PA6 custom product ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom product ID used for PA601 EVA-DTS field</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProductPlaylistRow</name>
    <message>
        <source>Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show used playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose available playlist from list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProductSaveAsKeyboard</name>
    <message>
        <source>Choose new name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProductsMenu</name>
    <message>
        <source>Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverages, Snacks products, CoffeeToGo products, ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverages, Snacks products, ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverages, CoffeeToGo products, ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverages, ...</source>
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
    <name>PromotionEdition</name>
    <message>
        <source>Promotion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snacks and food</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coffee To Go</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A promotion with same name already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the promotion name before saving.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Product not set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Product not set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an image for promotion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Promotion saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save promotion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique name identifying promotion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of promotion, as displayed in main screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Promotion displayed or not to customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Product Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Product to be dispensed when buying this promotion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the First Product to Dispense</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Product to be dispensed when buying this promotion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the Second Product to Dispense</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Third Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Third Product to be dispensed when buying this promotion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the Third Product to Dispense</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Third Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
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
        <source>Available promotions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed and usable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valid promotions displayed or displayable with current configuration settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PromotionsDisplayedView</name>
    <message>
        <source>Displayed promotions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currently used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Promotions displayed on end user screen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PromotionsList</name>
    <message>
        <source>New promotion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No promotions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing promotion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Promotion duplicated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Promotion is not available !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Promotion is currently displayed to customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This promotion may be used in other configurations. Are you sure to delete this promotion ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Promotion deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete promotion</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PromotionsMenu</name>
    <message>
        <source>Promotions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visual elements</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProtocolMenu</name>
    <message>
        <source>Protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment protocol and peripherals</source>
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
        <source>Pump calibrations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is necessary to perform the calibration for the modified nozzles 
 (</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PumpsCalibrationView</name>
    <message>
        <source>Calibration&apos;s confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request not allowed on desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to start the calibration process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please close the door before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performing Calibration...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepare for calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>water are going to be dispensed through the hot water nozzle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erogating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start low speed dose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start high speed dose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erogation finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the erogated dose (in cc)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PumpsNozzleCalibrationView</name>
    <message>
        <source>Pump Check confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request not allowed on desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before the calibration is necessary to perform a control dispensing.
 Press Start to begin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not allowed on this operating system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to start with calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performing check pump...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performing check pump</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performing calibration...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>performing calibration...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erogating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning, calibration speed min. and max must have different values!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration speed old value restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump Calibration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select pump for calibration</source>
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
    <message>
        <source>Nozzle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Nozzle type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Nozzle type for this pump</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump&apos;s calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erogation finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the erogated dose (in ml)</source>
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
    <name>QSCodesLimitExceededDialog</name>
    <message>
        <source>QuickCode limit exceeded. Cannot save this item! Please choose appropriate action:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Quick Selection code for all related items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regenerate ALL Quick Selection codes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item save failed! No Configuration loaded!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item save failed! Disabled QuickSelection module!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuestionnaireSettingsView</name>
    <message>
        <source>Questionnaire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Questionnaire settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm choise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changing value of &quot;deliveries before showing questionnaire&quot; will reset number of deliveries before last questionnaire. Next questionnaire will be shown in the new count of deliveries. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deliveries before showing questionnaire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of deliveries before the questionnaire is shown, 0 switches it off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Questionnaire String</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The questionnaire text in the current language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset questionnaire results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase the answers gathered so far</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will erase the results of questionnaire gathered so far. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuickSelectionBeverages</name>
    <message>
        <source>Please select a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration group and a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Selection Beverages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used combinations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of used combinations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark all</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuickSelectionMenu</name>
    <message>
        <source>Quick Selection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuickSelectionSettings</name>
    <message>
        <source>Quick Selection Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled Quick Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning message delay (in days)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show warning message after .. days</source>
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
    <name>RecipeCupPicture</name>
    <message>
        <source>CUP TOO SMALL</source>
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
    <name>RecipeDelegate</name>
    <message>
        <source>Recipe is invalid regarding current physical layout of machine (ingredient not present in current canisters)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe is invalid regarding current physical layout of machine (ZodezArev preparation incompatible with installed ES Group)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe is invalid because of an invalid preparation step (water dosage, ingredients, ...)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> or Ingredient linked to the Canister is missing / invalid Type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe is used in beverages currently displayed to customers</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecipeEdition</name>
    <message>
        <source>Not possible add more preparation step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customization types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to add adjustment, please make sure recipe contains the right ingredients</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine is erogating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please remove the cup first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard all changes ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe saved. Warning ! At least one customization leads to an
ingredient exceeding maximum quantity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please chose another name for recipe, it&apos;s already used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add preparation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customizations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Customization</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecipeSettingsView</name>
    <message>
        <source>Please chose another name for recipe, it&apos;s already used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Size customization was removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Type customization was removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please close the door before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please remove cup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please waiting cup carrier in home position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe Not Valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available Tests</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want erogate?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe test started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want remove this step?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dripping time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop Cup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable drop cup in selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop Stirrer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable stirrer in selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup to Drop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set cut to drop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set cup to drop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Own cup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/disable Recipe own cup feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avoid cross contamination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable to avoid cross contamination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Col %1 - %2</source>
        <extracomment>%1 the column number, %2 the name of the cup it holds</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup to drop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select cup to drop for current recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oz. =</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ml.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attention: To guarantee the same dose in the cup;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in the case of sugar preselection set to 0, the sugar water dose will be automatically distributed in the remaining steps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show usage infos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test in progress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecipeTimeline</name>
    <message>
        <source>Dripping time : %1s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecipeTimelineBubble</name>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecipeUsageInfosDialog</name>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecipesAvailableView</name>
    <message>
        <source>Available recipes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valid recipes in use with or usable by available beverages with current configuration and recipes settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipes in use or recipes compatible for use on the machine</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecipesDisplayedView</name>
    <message>
        <source>Recipes in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used displayed beverages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used by currently displayed Beverages</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecipesList</name>
    <message>
        <source>Editing recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe duplicated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This recipe may be used in other configurations. Are you sure to delete this ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recipes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecipesMenu</name>
    <message>
        <source>Recipes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredients and quantity</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecipesUnavailableView</name>
    <message>
        <source>Unavailable recipes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incompatible or invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t be used by available beverages with current configuration and recipes settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReleaseCoinView</name>
    <message>
        <source>Release Coin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release Coin from tubes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not implemented yet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResetFirstPowerOnView</name>
    <message>
        <source>Reset to first power ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not allowed on this operating system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear all machine info and statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to reset the machine to first power on ? The operation can&apos;t be undone, and you&apos;ll need to reset the machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear completed, Please switch off the machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear all machine information and statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset also Configuration choice</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResetStatisticsView</name>
    <message>
        <source>Reset Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to Reset all Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Reset mode for EVADTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Master</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Slave S&amp;F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset CoffeeToGo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RinsingKindTitle</name>
    <message>
        <source>Next Complete Machine Rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete Machine Rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next ES brewer Rinsing with Tablet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso brewer Rinsing with Tablet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Tea brewer Rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tea brewer Rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Tea brewer Remove for cleaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tea brewer Remove for cleaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multicup Rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Multicup Rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso brewer Rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters about whole machine rinse warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters about espresso brewer rinse warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters about tea brewer rinse warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters about tea brewer unmount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters about multicup rinse warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters about Espresso brewer Rinsing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RootMenuInfo</name>
    <message>
        <source>Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N.A.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPU Temperature: N.A.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPU Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SW version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actuator board version = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boiler Temperature : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vacuum pressure: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic grinder problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solid waste is in warning state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active failures list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last cleaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erogations since last maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 beverages or %2 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Next Tossani Filter maintenance : %n beverage(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class A+</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RqRemoteDisplayView</name>
    <message>
        <source>Rq slave machines remote display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Rq slave machines remote display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not allowed on this operating system or a Rq Slave machine is not configured or not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote display RQ Slave 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote display RQ Slave 2</source>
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
    <name>SaveDiscardButtonsMursa</name>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SecondSlaveMachinesRQSetupExport</name>
    <message>
        <source>Export RQ second slave machine setup on USB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SecondSlaveMachinesRQSetupImport</name>
    <message>
        <source>Import RQ second slave machine setup on USB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectionModeSetupView</name>
    <message>
        <source>Direct Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection mode setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direct Selection category is empty. After clicking OK button this page will change to Direct Selection category edit page, so new products could be added there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset sugar steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sugar customization steps number will be reset to default for all related recipes. Do you wish to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direct Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attention! Direct Selection will be disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attention! All categories will be disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable sugar preselection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default value for sugar preselection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout for return to direct selection mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sets time in minutes after which ui will return to direct selection view of mixed mode is selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minutes</source>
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
        <translation type="unfinished">Bitte warten</translation>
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
</context>
<context>
    <name>ServiceMenuDefinition</name>
    <message>
        <source>Energy Saving</source>
        <translation type="obsolete">Energiesparen</translation>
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
    <message>
        <source>Machine is erogating, please wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please remove the cup first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait, ICB action in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orbix configuration saving in progress, please wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavlo images export in progress, please wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test procedure in progress...</source>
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
    <name>SimulatorTestsImportExport</name>
    <message>
        <source>Simulator tests Import/Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Finger simulator files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The filename already exists in the destination, Are you sure you want to erase it ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating folder failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting folder failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting file failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveMachinesConnectionMenu</name>
    <message>
        <source>Slave machines connection menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi machines features</source>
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
        <source>No Slave machine</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveMachinesRQSetupExport</name>
    <message>
        <source>Not allowed on this operating system or a Rq Slave machine is not configured or not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This operation will import RQ Slave machine Setup to send it to Slave machine.
Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This operation will export RQ Slave machine Setup.
Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to import RQ Slave machine setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to export RQ Slave machine setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing progression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting progression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please plug in an USB Stick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder where to import the RQ slave machine setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder where to export the RQ slave machine setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import RQ Slave machine setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export RQ Slave machine setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eject USB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveMachinesSettingsView</name>
    <message>
        <source>Slave machines connection settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi machines settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset slaves&apos;s configuration ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you wan&apos;t to reset the slaves&apos;s configuration ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave machines settings saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave machines settings save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: Invalid SlaveMachinesSettings ! Save aborted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Going to save Slave machines settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave machine %1 successfully initialized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave machine %1 initialization failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave machines management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave 1 machine type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote display RQ Slave 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave info of RQ of first RQ slave machine connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave info RQ Slave 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave 2 machine type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote display RQ Slave 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave info of RQ of second RQ slave machine connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave info RQ Slave 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset slave&apos;s configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip product nutritional information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RQ first RQ Slave machine software version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RQ second RQ Slave machine software version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave machines initialization started, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SnackEdition</name>
    <message>
        <source>Snack product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A snack product with same Code already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A snack product with same Id already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: Invalid Slave machine ! Test snack product aborted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No snack product found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Id not assigned yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Snack product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snack product </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No connection with Slave machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snack product test started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test of snack product </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snack product saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save snack product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A snack product with same name already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an image for snack product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a nutritional image for snack product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snack product&apos;s attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Attributes for the selected Snack product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique name identifying snack product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of snack product, as displayed in main screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Id Unassigned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let the Id of the product to the unassigned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (not set yet)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Id numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the Slave machine used to erogate Snack Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the Slave machine used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label (ETL)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max length: 12 ASCII chars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snack product displayed or not to customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nutritional Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Snack product Attributes </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SnackNutritionalInformationDialog</name>
    <message>
        <source>Edit Snack Attributes </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Snack Ingredients and Allergenics </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change nutritional information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snack&apos;s attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Attributes for the selected Snack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snack&apos;s ingredients and allergenics</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SnacksAvailableView</name>
    <message>
        <source>Available snacks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed and usable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valid snacks displayed or displayable with current configuration settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SnacksDisplayedView</name>
    <message>
        <source>Displayed snacks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currently used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snacks displayed on end user screen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SnacksList</name>
    <message>
        <source>New snack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No snacks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing snack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snack duplicated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snack is not available !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snack is currently displayed to customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This snack may be used in other configurations. Are you sure to delete this snack ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This snack may be used in other configurations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dependent promotions%1 will be removed as well!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to delete this snack?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snack deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snack and dependent Promotions deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete snack</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SnacksMenu</name>
    <message>
        <source>Snacks &amp; Food</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visual elements</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SoftwareVersion</name>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SW version and configurations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknow board type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N.A.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application SW version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application SW Git Short Hash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment library version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actuator board version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actuator Board SW version and rev.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration group name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actually loaded Configuration Group name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No configuration group loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actually loaded Configuration name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No configuration loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actually loaded Configuration description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GUI customization file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actually loaded GUI customization file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HW revision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SDK version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UI version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multicup version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dodivevav version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delivery Area Door Device version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vacuum version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Core Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Core version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updater SW version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kernel version</source>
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
        <source>BIOS version</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SolidWasteSettings</name>
    <message>
        <source>Solid Waste Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Solid Waste counter parameters</source>
        <extracomment>Subtitle for menu containing Solid Waste Counter settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solid waste settings save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable solid waste counter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable counter that manage warning and blocking failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity of coffee dispensed when full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of drinks dispensed when full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the total grams of drinks before raising blocking failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the max number of drinks before raising blocking failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>grams</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delivery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of grams allowed with warning before full state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of last drinks allowed with warning before full state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the number of grams after the warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the number of drinks dispensed after the warning</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpecialProductEdition</name>
    <message>
        <source>Special Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turret</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Col</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Special Product with same name already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please close the door before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No vaild Special Product found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please remove the cup first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait for the cup carrier home position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Special Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an image for special product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special Product saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save Special Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique name identifying special product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of special product, as displayed in main screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special Product Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set type of Special Product i.e. dispense only cup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup to Drop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set cut to drop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select cup to drop for current recipe/product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special product displayed or not to customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpecialProductsAvailableView</name>
    <message>
        <source>Available Special Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed and usable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valid Special Products displayed or displayable with current configuration settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpecialProductsDisplayedView</name>
    <message>
        <source>Displayed Special Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currently used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special products displayed on end user screen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpecialProductsList</name>
    <message>
        <source>New Special Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No SpecialProduct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing Special Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special Product non available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special Product is currently displayed to customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Special Protuct may be used in other configurations. Are you sure to delete it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SpecialProduct deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete SpecialProduct</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpecialProductsMenu</name>
    <message>
        <source>Special Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visual elements</source>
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
    <message>
        <source>EVA DTS and counters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatisticsView</name>
    <message>
        <source>Show Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products total counters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snacks and food</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special Type Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Promotions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Promotion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products&apos; type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the type of products to be displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Count since last Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Time of last erogation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage is currently displayed to customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no erogation made</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StepAdjustment</name>
    <message>
        <source>Set dose of syrup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ds.</source>
        <extracomment>Unit of the syrup dose: tenths of a second</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StepBaseView</name>
    <message>
        <source>Please close the door before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want erogate step?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step is not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step test started</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StepBasicConfiguration</name>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want remove this step?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparation Step name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set name of Preparation Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syrup Dose (time)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Water Dose (volume)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set syrup time for step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set water dosage for step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canister</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Ingredient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredient Dose (weight)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set dose for powder of ingredient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning! this ingredient dose can exceed maximum quantity. 
 Please check customizations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add ingredient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete step</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StepIngredientHeader</name>
    <message>
        <source>Are you sure you want Delete ingredient?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StepWizard</name>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit without saving ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not possible add more preparation step</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StirrerSettingsView</name>
    <message>
        <source>Stirrer Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stirrer working mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stirrer settings save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stirrer management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set stirrer management</source>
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
        <translation type="unfinished">Samstag</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation type="unfinished">Sonntag</translation>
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
    <message>
        <source>Syrup Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syrup movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No allow with this hydraykuc circuit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syrup Disabled</source>
        <extracomment>option for disable syrup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two Syrups</source>
        <extracomment>option for two syrup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syrup settings save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set syrup enabled mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency</source>
        <extracomment>parameter in menu Syrup Settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set the timespan for syrup lines automatic rinsing</source>
        <extracomment>description for frequency syrup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump priming time</source>
        <extracomment>parameter in menu Syrup Settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set the activation time of syrup for automatic rinsing</source>
        <extracomment>description for frequency syrup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ds</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemCleaningView</name>
    <message>
        <source>Cleaning / Rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleaning / Rinsing machine elements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available because of Machine control board error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available because boiler installation is running, wait until procedure finish</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemMenu</name>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>generic SW system settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemReboot</name>
    <message>
        <source>System reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule system reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set automatic system reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration not saved.
Please, specify day of reboot scheduling.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add automatic reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system will reboot now. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemStatusInfoView</name>
    <message>
        <source>System Status Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show free and df command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boot reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>df</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CpuInfo board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fimware Info</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TamberUpsellingsDisplaySettingView</name>
    <message>
        <source>Syrup :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CTG :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lid :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskTime</name>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>All Days</source>
        <translation>Alle Tage</translation>
    </message>
    <message>
        <source>Working Days</source>
        <translation>Werktage</translation>
    </message>
    <message>
        <source>Weekend Days</source>
        <translation>Wochenende</translation>
    </message>
</context>
<context>
    <name>TavloImagesExportPage</name>
    <message>
        <source>Tavlo Images Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export images for Tavlo server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 files exported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export success, %1 files exported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavlo images export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for export thread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eject USB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TavloMenu</name>
    <message>
        <source>Tavlo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration group and a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mobile payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment module is disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavlo is only supported by executive protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavlo is not supported by executive standard variant</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TavloSettings</name>
    <message>
        <source>Tavlo settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavlo general settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable Tavlo protocol</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TeaBrewerSettingsView</name>
    <message>
        <source>Tea Brewer</source>
        <extracomment>Mechanical component used for dispensing tea beverage</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tea Brewer settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No tea brewer unit present, enable it in physical layout menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position Low</source>
        <extracomment>Tea Brewer rest position combobox low rest position</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position High</source>
        <extracomment>Tea Brewer rest position combobox high rest position</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Movement confirmation</source>
        <extracomment>ask the user to confirm if he wants to move the tea brewer to service position</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to move tea brewer to service position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move</source>
        <extracomment>Move button in tea brewer settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tea Brewer Mounted Cleaned</source>
        <extracomment>Tea brewer was unmuonted and cleaned</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Have you already removed all parts and washed them with detergent</source>
        <extracomment>Ask to the user if he performed the manual clean operation</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please close the door before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performing movement...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>moving tea brewer...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you confirm to have already performed manual deep cleaning</source>
        <extracomment>Ask to the user a double confirmation on manual deep clean of component</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic</source>
        <extracomment>Basic settings button in tea brewer settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <extracomment>Advanced settings button in tea brewer settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Tea Brewer to service position</source>
        <extracomment>Function to move the component to a position useful to unmount it</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start moving components in a position at which it coult be unmounted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tea Brewer has just been Removed &amp; Cleaned</source>
        <extracomment>Tea brewer menu</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Tea Brewer unmounted and cleaned counter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <extracomment>Confirm button in tea brewer settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tea Brewer rest position</source>
        <extracomment>Label in menu,for combobox set position of tea brewer component when not used</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TechnicalUI</name>
    <message>
        <source>Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This operation will remove all current playlists files.
The default factory settings will be lost, including the optimized energy performances for specific codes.
Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to start software update : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration group import failed (archive unzip not possible) : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete backup import failed (archive unzip not possible) : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UI update import failed : </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TelevendActions</name>
    <message>
        <source>Integrated connectivity box actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a button to send the associated action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buttons are disabled because VAM application module was disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VMC application module must be connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation type="unfinished">Bitte warten</translation>
    </message>
    <message>
        <source>Timeout. No answer from remote server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action succeeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: cloud connection is not established.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your actions will be stored locally and sent when the connection will be established.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send cash collection action to cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send refill action to cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pull configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send pull configuration action to cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pull prices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send pull prices action to cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TelevendLog</name>
    <message>
        <source>Integrated connectivity box logs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TelevendMenu</name>
    <message>
        <source>Integrated connectivity box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ICB settings and status</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TelevendSettings</name>
    <message>
        <source>Integrated connectivity box settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to perform a factory reset ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message sent with success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled / disable integrated connectivity box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send factory reset command to daemon, wipes out PID and queues</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activation status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current activation status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Domain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activation domain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activation code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send an activation request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activation requested</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send a deactivation request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deactivation requested</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TelevendStatus</name>
    <message>
        <source>Integrated connectivity box status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VAM status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vending machine application module status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TAM status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tunneling application module status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VAM version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VMC: %1, ICB app: %2 (mismatch)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VMC: %1, ICB app: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TAM version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events queue size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of events waiting to be sent to the cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vends queue size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of vends waiting to be sent to the cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cloud connection status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No valid PID received</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestCoffeeToGoDialog</name>
    <message>
        <source>Test CoffeeToGo machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait that Lid1 module finish erogating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait that Lid2 module finish erogating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait that other Lid module finish erogating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lid1 is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lid2 is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lid3 is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait that Fall will be switched off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo Hatch is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait that CoffeeToGo Hatch finish moving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lid1 is erogating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lid2 is erogating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lid3 is erogating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Lid1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Lid2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Lid3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hatch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CoffeeToGo results:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lid1 test: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lid2 test: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lid3 test: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hatch test: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestDaddDialog</name>
    <message>
        <source>Test Delivery Area Door Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close with high speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open with high speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Door device in error. Recovery procedure is ongoing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test is running...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestMachineInputs</name>
    <message>
        <source>Test Machine Inputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test machine inputs status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available because of failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine control board</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestMachineMenu</name>
    <message>
        <source>Technical features</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tests, Filling/Emptying Boiler, Diagnostics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration group and a configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestMachineParameter</name>
    <message>
        <source>Test Machine Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not implemented yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time for test (ds.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Time for test (ds.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestMulticupDialog</name>
    <message>
        <source>Test multicup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please remove cup and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COL %1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN UP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN DOWN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestProcedures</name>
    <message>
        <source>Test Procedures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run test procedures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control and execute test procedures</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestTouchScreen</name>
    <message>
        <source>Touch screen test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test for touch screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to perform Touch screen test?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perform Touch Screen Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clean Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go back to Machine Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go back to Touchscreen Test</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestVacuumDialog</name>
    <message>
        <source>Test Vacuum module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Door opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vacuum software version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N.A.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vacuum pressure:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vacuum pressure status:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimeBandDay</name>
    <message>
        <source>Monday</source>
        <translation type="unfinished">Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation type="unfinished">Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation type="unfinished">Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation type="unfinished">Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation type="unfinished">Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation type="unfinished">Samstag</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation type="unfinished">Sonntag</translation>
    </message>
</context>
<context>
    <name>TimeBandDayHeader</name>
    <message>
        <source>Monday</source>
        <translation type="unfinished">Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation type="unfinished">Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation type="unfinished">Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation type="unfinished">Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation type="unfinished">Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation type="unfinished">Samstag</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation type="unfinished">Sonntag</translation>
    </message>
</context>
<context>
    <name>TimeBandView</name>
    <message>
        <source>Monday</source>
        <translation type="unfinished">Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation type="unfinished">Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation type="unfinished">Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation type="unfinished">Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation type="unfinished">Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation type="unfinished">Samstag</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation type="unfinished">Sonntag</translation>
    </message>
    <message>
        <source>Wedn.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>States saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>States saved. %1 irrelevant state(s) removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error saving states</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>States restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error restoring states</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you confirm pasting the copied profile to all days?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy day profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste day profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste to all days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste day profile to all days</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimeCleaning</name>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>All Days</source>
        <translation>Alle Tage</translation>
    </message>
    <message>
        <source>Working Days</source>
        <translation>Werktage</translation>
    </message>
    <message>
        <source>Weekend Days</source>
        <translation>Wochenende</translation>
    </message>
</context>
<context>
    <name>TossaniStepView</name>
    <message>
        <source>Initial Delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Initial Delay in s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TotalQuantityAdjustmentView</name>
    <message>
        <source>Beverage quantity variation (%)</source>
        <extracomment>Change of the beverage&apos;s quantity, in percent</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning ! At least one customization leads to an
ingredient exceeding maximum quantity</source>
        <translation type="unfinished"></translation>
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
    <name>TouchSimulatorTest</name>
    <message>
        <source>Starting script in 10 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting recording in 10 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finger simulator tests</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Touch simulation script starting!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording starting!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting file failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the script to use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record script file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete script file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulation Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat infinitly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set if iteration never finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cycles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set repeater number</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TranslationImportExport</name>
    <message>
        <source>SW Translations Import/Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage translation files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The filename already exists in the destination, Are you sure you want to erase it ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating folder failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting folder failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting file failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateView</name>
    <message>
        <source>SW Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updater status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not implemented yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No updates found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update succeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update failed with error </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading...  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downgrade Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to downgrade? 
 The application will be restarted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to update? 
 The application will be restarted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updater is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm downgrade to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm update to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updater</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updater version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>update to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SW Translations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SW Translations version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update from USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Select Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update from Internet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ftp://</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ftp address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ftp port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ftp server login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ftp server password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check remote updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder containing update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait during the update</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpsellingEdition</name>
    <message>
        <source>Upselling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An upselling with same name already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save upselling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upselling saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Button image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an image for upselling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An upselling with the same name already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique name identifying upselling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of upselling, as displayed in main screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canister type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select canister for upselling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canister selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dose of syrup for this upselling (time) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Not set yet)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the dose of syrup to be dispense with the beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coffee to Go</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show used CTG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose available CTG from list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upselling is not available because it has no valid syrup product or dose of syrup is not set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upselling is not available because it has no valid CTG product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upselling displayed or not to customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpsellingsAvailableView</name>
    <message>
        <source>Available upsellings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valid upselling displayed or displayable with current configuration settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpsellingsDisplayDelegate</name>
    <message>
        <source>Empty Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpsellingsLayoutBase</name>
    <message>
        <source>Beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upsellings available for display</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpsellingsList</name>
    <message>
        <source>Choose upselling type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose type of created upselling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coffee to Go</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>syrup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New upselling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No upselling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing upselling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing beverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upselling duplicated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beverage is not available because it has no recipe, or its recipe is invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upselling is currently displayed to customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This upselling may be used in other configurations. Are you sure to delete this beverage ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upselling deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete upselling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QuickCode limit exceeded. Cannot remove this upselling! Please choose appropriate action:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpsellingsMenu</name>
    <message>
        <source>Upsellings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visual elements</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpsellingsUnavailableView</name>
    <message>
        <source>Unavailable upsellings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid upselling with current configuration settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UsbFolderOperationContent</name>
    <message>
        <source>Please plug in an USB Stick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eject USB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserManual</name>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technical documentation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserSelectionManager</name>
    <message>
        <source>Jug facilities disabled for selected beverage because not supported with Free/Value Vend Token</source>
        <translation>Kannenausgabe für dieses Getränk deaktiviert, da mit Gratis- oder Wert-Token nicht möglich</translation>
    </message>
</context>
<context>
    <name>VacuumSettingsView</name>
    <message>
        <source>Vacuum Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vacuum module settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Vacuum:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/disable Vacuum module:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoImportExport</name>
    <message>
        <source>Videos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Video files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VolumetricCounterSettings</name>
    <message>
        <source>Calibrations</source>
        <extracomment>Title for menu containing Volumetric counter calibration settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canister powder</source>
        <extracomment>Subtitle for menu containing calibration settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volumetric counter and canister powder</source>
        <extracomment>Subtitle for menu containing Volumetric counter calibration settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available because of Machine control board error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available because boiler installation is running, wait until procedure finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not allowed on this operating system</source>
        <extracomment>Message for menu or feature not available on this OS, normally on Windows&apos;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration of capsules dipsenser not required</source>
        <extracomment>Message if clicked on Caps Dispenser in calibration</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syrup calibration not required</source>
        <extracomment>Message if clicked on Canister Syrup in calibration</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration&apos;s confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request not allowed on desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to start the calibration process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please close the door before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performing Calibration...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepare for calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>about 200ml of water are going to be dispensed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>powder is going to be dispensed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erogating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the erogated dose (in ml)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the erogated dose (in gr)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrations saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flow meter calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to start flow meter calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Calibration of CV </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (dispensing 200ml)</source>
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
    <name>WaterAdjustmentView</name>
    <message>
        <source>Water minimum (%)</source>
        <extracomment>Lowest share of the water dose, in percent</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Water maximum (%)</source>
        <extracomment>Highest share of the water dose, in percent</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WaterOnlyStepView</name>
    <message>
        <source>Initial Delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Initial Delay in s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Water Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Water speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cc/sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Outlet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Mixer used to dispense hot water</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Weather</name>
    <message>
        <source>First url</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second url</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WeatherAndFeedSettings</name>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feeds / Texts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feeds / WebPages / Texts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RSS feeds, fixed texts and web views</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to Save translations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t Save feeds parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t Save weather parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen saver url is not valid, please fix it to save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Url paths are not valid, please fix them to save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail to change environment variable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, reboot is required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feed / Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use RSS Feed (requires internet connection)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the RSS Feeds to display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feed %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable RSS feed during erogation on all beverages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed text(s) to show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEXT to show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web views</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable web views (requires internet connection)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define web views to show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Url %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select protocol for the url</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web view url</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web tab 1 name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web tab label, as displayed in web view screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web tab 2 name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web tab 3 name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable web views during erogation on all beverages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable web view screensaver (requires internet connection)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Url: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebuiCustomAppImageImport</name>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the WebUI image file to be imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WebUI image file imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copying WebUI image file
Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebuiCustomAppImageSelect</name>
    <message>
        <source>Choose a new WebUI application image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom application image file provides a specific look and feel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebuiCustomConfigExport</name>
    <message>
        <source>Gui Customization Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting file failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating folder failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting folder failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting file failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WifiSettings</name>
    <message>
        <source>Wifi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable 4G modem before enabling WiFi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Ethernet before enabling WiFi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSID length must be 1-32 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please insert username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please insert password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WEP password length must be 5 or 13 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WPA password length must be 8-63 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available SSIDs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Complete, attempting connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection to &apos;%1&apos; successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ACTIVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active or inactive internet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose from available networs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose encryption method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authenticatication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose authentication method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inner authenticatication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose inner authentication method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show password or not</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the new machine IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mask IP address : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Netmask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the new machine netmask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gateway IP address : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the new machine Gateway address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DNS IP address : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DNS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the new machine DNS address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mac address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP block should be a number between 0 and 255</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All blocks must be filled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZTColorDialog</name>
    <message>
        <source>Red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZTConfigurationChooser</name>
    <message>
        <source>Group: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZTDatePickerDialog</name>
    <message>
        <source>Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZTFileDialog</name>
    <message>
        <source>No USB device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZTIngredientsAndAllergenicsDialog</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change ingredients</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change allergenics</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZTKeyboard</name>
    <message>
        <source>Shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZTStatisticReset</name>
    <message>
        <source>Reset statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset calibrations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZTTimePickerDialog</name>
    <message>
        <source>Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>core::banner::bannermodel</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capsules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grains</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bio</source>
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
