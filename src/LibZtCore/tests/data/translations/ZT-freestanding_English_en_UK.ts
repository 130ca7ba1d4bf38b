<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>Main</name>
    <message>
        <source>Coffee</source>
        <translation>Coffee (UK)</translation>
    </message>
</context>
</TS>
