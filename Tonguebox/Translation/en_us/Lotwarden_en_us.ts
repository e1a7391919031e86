<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>ParkingLot::CCorvelApplication</name>
    <message>
        <source>Client is already running.</source>
        <translation>Client is already running.</translation>
    </message>
    <message>
        <source>Display resolution less than %1,are you sure to start the program?</source>
        <translation>Display resolution less than %1,are you sure to start the program?</translation>
    </message>
    <message>
        <source>Initialize the database failed.</source>
        <translation>Initialize the database failed.</translation>
    </message>
    <message>
        <source>Initialize the logical failed.</source>
        <translation>Initialize the logical failed.</translation>
    </message>
    <message>
        <source>Resource download failed.</source>
        <translation>Resource download failed.</translation>
    </message>
    <message>
        <source>Initializing, please wait.</source>
        <translation>Initializing, please wait.</translation>
    </message>
    <message>
        <source>Closing Parking Lot...</source>
        <translation>Closing Parking Lot...</translation>
    </message>
</context>
</TS>
