<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Main</name>
    <message>
        <source>Tea</source>
        <translation>Tè del modello</translation>
    </message>
    <message>
        <source>Milk</source>
        <translation>Latte</translation>
    </message>
</context>
<context>
    <name>GuiEnvironment</name>
    <message>
        <source>Jan</source>
        <comment>Short day name for January (shown in the date of drink screen footer)</comment>
        <translation>gen</translation>
    </message>
    <message>
        <source>Feb</source>
        <comment>Short day name for February (shown in the date of drink screen footer)</comment>
        <translation>feb</translation>
    </message>
    <message>
        <source>Mar</source>
        <comment>Short day name for March (shown in the date of drink screen footer)</comment>
        <translation>mar</translation>
    </message>
    <message>
        <source>Apr</source>
        <comment>Short day name for April (shown in the date of drink screen footer)</comment>
        <translation>apr</translation>
    </message>
    <message>
        <source>May</source>
        <comment>Short day name for May (shown in the date of drink screen footer)</comment>
        <translation>mag</translation>
    </message>
    <message>
        <source>Jun</source>
        <comment>Short day name for June (shown in the date of drink screen footer)</comment>
        <translation>giu</translation>
    </message>
    <message>
        <source>Jul</source>
        <comment>Short day name for July (shown in the date of drink screen footer)</comment>
        <translation>lug</translation>
    </message>
    <message>
        <source>Aug</source>
        <comment>Short day name for August (shown in the date of drink screen footer)</comment>
        <translation>ago</translation>
    </message>
    <message>
        <source>Sep</source>
        <comment>Short day name for September (shown in the date of drink screen footer)</comment>
        <translation>set</translation>
    </message>
    <message>
        <source>Oct</source>
        <comment>Short day name for October (shown in the date of drink screen footer)</comment>
        <translation>ott</translation>
    </message>
    <message>
        <source>Nov</source>
        <comment>Short day name for November (shown in the date of drink screen footer)</comment>
        <translation>nov</translation>
    </message>
    <message>
        <source>Dec</source>
        <comment>Short day name for December (shown in the date of drink screen footer)</comment>
        <translation>dic</translation>
    </message>
    <message>
        <source>Mon</source>
        <comment>Short day name for Monday (shown in the date of drink screen footer)</comment>
        <translation>lun</translation>
    </message>
    <message>
        <source>Tue</source>
        <comment>Short day name for Tuesday (shown in the date of drink screen footer)</comment>
        <translation>mar</translation>
    </message>
    <message>
        <source>Wed</source>
        <comment>Short day name for Wednesday (shown in the date of drink screen footer)</comment>
        <translation>mer</translation>
    </message>
    <message>
        <source>Thu</source>
        <comment>Short day name for Thursday (shown in the date of drink screen footer)</comment>
        <translation>gio</translation>
    </message>
    <message>
        <source>Fri</source>
        <comment>Short day name for Friday (shown in the date of drink screen footer)</comment>
        <translation>ven</translation>
    </message>
    <message>
        <source>Sat</source>
        <comment>Short day name for Saturnday (shown in the date of drink screen footer)</comment>
        <translation>sab</translation>
    </message>
    <message>
        <source>Sun</source>
        <comment>Short day name for Sunday (shown in the date of drink screen footer)</comment>
        <translation>dom</translation>
    </message>
</context>
<context>
    <name>Canister</name>
    <message>
        <source>Milk</source>
        <translation>Latte in polvere</translation>
    </message>
</context>
<context>
    <name>AbstractPreparationStep</name>
    <message>
        <source>ml</source>
        <translation>millilitri</translation>
    </message>
</context>
<context>
    <name>bridge::qml::TelevendProperties</name>
    <message>
        <source>Invalid activation key</source>
        <comment>ICB activation code error</comment>
        <translation>Chiave di attivazione non valida</translation>
    </message>
</context>
</TS>
