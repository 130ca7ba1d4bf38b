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
</TS>
