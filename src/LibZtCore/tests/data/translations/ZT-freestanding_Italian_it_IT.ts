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
    <name>User:TechnicalUser</name>
    <message>
        <source>Technician</source>
        <translation>Tecnico</translation>
    </message>
    <message>
        <source>Café owner</source>
        <translation>Gestore del bar</translation>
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
<context>
    <name>TimeBandDay</name>
    <message>
        <source>Monday</source>
        <translation>Lunedì</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Martedì</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mercoledì</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Giovedì</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Venerdì</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Sabato</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Domenica</translation>
    </message>
</context>
<context>
    <name>TimeBandDayHeader</name>
    <message>
        <source>Monday</source>
        <translation>LUNEDÌ</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>MARTEDÌ</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>MERCOLEDÌ</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>GIOVEDÌ</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>VENERDÌ</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>SABATO</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>DOMENICA</translation>
    </message>
</context>
<context>
    <name>EnergySavingState</name>
    <message>
        <source>Normal Mode</source>
        <translation>Modalità normale</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>Leggero</translation>
    </message>
    <message>
        <source>Deep</source>
        <translation>Profondo</translation>
    </message>
    <message>
        <source>Self Learning mode </source>
        <translation>Autoapprendimento </translation>
    </message>
    <message>
        <source>Machine Off</source>
        <translation>Macchina spenta</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
</context>
<context>
    <name>PaymentSettings</name>
    <message>
        <source>Standard</source>
        <translation>Prezzi standard</translation>
    </message>
    <message>
        <source>Time band 1</source>
        <translation>Fascia oraria 1</translation>
    </message>
    <message>
        <source>Time band 2</source>
        <translation>Fascia oraria 2</translation>
    </message>
    <message>
        <source>Time band 3</source>
        <translation>Fascia oraria 3</translation>
    </message>
    <message>
        <source>All Time band</source>
        <translation>Tutte le fasce</translation>
    </message>
</context>
<context>
    <name>LanguageSettingsView</name>
    <message>
        <source>Languages used:</source>
        <translation>Lingue usate:</translation>
    </message>
    <message>
        <source>Disabled Languages :</source>
        <translation>Lingue disattivate :</translation>
    </message>
</context>
</TS>
