<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Main</name>
    <message>
        <source>Coffee</source>
        <translation>Kaffee</translation>
    </message>
</context>
</TS>
