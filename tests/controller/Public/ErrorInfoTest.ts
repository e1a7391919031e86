<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QObject</name>
    <message>
        <source>Error code is</source>
        <translation>Fehlercode</translation>
    </message>
    <message>
        <source>Function call error, including the function call sequence error.</source>
        <translation>Aufruffehler.</translation>
    </message>
    <message>
        <source>Get stream from NAS don&apos;t support set speed.</source>
        <translation>NAS-319 in QObject.</translation>
    </message>
    <message>
        <source>Low HDD space.</source>
        <translation>320 in the wrong context.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CErrorInfoMgr</name>
    <message>
        <source>Low HDD space.</source>
        <translation>Wenig Plattenplatz.</translation>
    </message>
    <message>
        <source>Get stream from NAS don&apos;t support set speed.</source>
        <translation>319 in the wrong context.</translation>
    </message>
</context>
</TS>
