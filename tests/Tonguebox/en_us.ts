<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LwTest</name>
    <message>
        <source>Greeting</source>
        <translation>Hello</translation>
    </message>
    <message>
        <source>Farewell</source>
        <translation>Goodbye</translation>
    </message>
</context>
</TS>
