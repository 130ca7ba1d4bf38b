<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Main</name>
    <message>
        <source>Coffee</source>
        <translation>Caffè</translation>
    </message>
    <message>
        <source>Tea</source>
        <translation>Tè</translation>
    </message>
</context>
<context>
    <name>Machine</name>
    <message>
        <source>Door open</source>
        <translation>Porta aperta</translation>
    </message>
    <message>
        <source>ACTIVE</source>
        <translation>ATTIVO</translation>
    </message>
    <message>
        <source>SOLVED</source>
        <translation>RISOLTO</translation>
    </message>
    <message>
        <source>No water</source>
        <translation>Manca acqua</translation>
    </message>
    <message>
        <source>Cup columns is Turning</source>
        <translation>Colonne che girano</translation>
    </message>
    <message>
        <source>Cup columns is Turning</source>
        <comment>Cup columns is looking for available cups</comment>
        <translation>Colonne bicchieri in rotazione</translation>
    </message>
    <message>
        <source>Tossani columns is Turning</source>
        <comment>Cup columns is looking for available cups</comment>
        <translation>Colonne Tossani in rotazione</translation>
    </message>
    <message>
        <source>Solve water problem</source>
        <translation>Risolvere il problema dell&apos;acqua</translation>
    </message>
</context>
<context>
    <name>User:Beverage</name>
    <message>
        <source>Espresso</source>
        <translation>Espresso (catalogo)</translation>
    </message>
</context>
<context>
    <name>User:Pump</name>
    <message>
        <source>Pump</source>
        <translation>Pompa</translation>
    </message>
</context>
<context>
    <name>BannerManager</name>
    <message>
        <source>Banner</source>
        <translation>Striscione</translation>
    </message>
</context>
<context>
    <name>EnumTranslations</name>
    <message>
        <source>Heater</source>
        <translation>Riscaldatore</translation>
    </message>
</context>
<context>
    <name>TaskTime</name>
    <message>
        <source>Monday</source>
        <translation>Lunedì</translation>
    </message>
    <message>
        <source>Weekend Days</source>
        <translation>Fine settimana</translation>
    </message>
</context>
<context>
    <name>SummerTimeGeneral</name>
    <message>
        <source>Last</source>
        <translation>Ultima</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Domenica</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Marzo</translation>
    </message>
</context>
<context>
    <name>InputsReferenceTable</name>
    <message>
        <source>Air Break</source>
        <translation>Interruttore aria</translation>
    </message>
</context>
<context>
    <name>InputsCheck</name>
    <message>
        <source>Cup sensor</source>
        <translation>Sensore tazza</translation>
    </message>
</context>
<context>
    <name>InputStatus</name>
    <message>
        <source>NOT OK</source>
        <translation>NON OK</translation>
    </message>
</context>
</TS>
