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
</TS>
