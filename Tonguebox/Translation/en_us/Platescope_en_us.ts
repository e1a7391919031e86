<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>Platescope::CLPRWidget</name>
    <message>
        <source>License Plate</source>
        <translation>License Plate</translation>
    </message>
    <message>
        <source>View and search lincese plate information.</source>
        <translation>View and search license plate information.</translation>
    </message>
</context>
<context>
    <name>LPRWidgetUI</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>CorvelGUIToolkit::CLocationViewWidget</name>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
</context>
</TS>
