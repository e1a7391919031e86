-- Schema of the local database "ParkingLotClient". The build turns this file
-- into maintain/ParkingLotClient.benchmark; the program never creates tables.
-- Raise the 'version' row whenever the schema changes: an older live file is
-- then upgraded by importing its rows into a fresh copy of this one.

CREATE TABLE Unit (
    Key   TEXT PRIMARY KEY NOT NULL,
    Value TEXT
);
INSERT INTO Unit (Key, Value) VALUES ('version', '1.0.0.0');
INSERT INTO Unit (Key, Value) VALUES ('name', 'ParkingLotClient');

-- Client settings: at most one row; no row means every setting has its default.
CREATE TABLE System (
    EnableAutoLogin          INTEGER,
    UsingAudioEngine         INTEGER,
    ParkingLotAlarmSoundFile TEXT,
    ScreenDivision           INTEGER,
    EnableEnterKey           INTEGER,
    EnableExitKey            INTEGER,
    EnableHighlight          INTEGER,
    VideoSavedPath           TEXT,
    PictureSavedPath         TEXT
);

-- Keyboard table: one row per key type, read by position.
CREATE TABLE Keyboard (
    KeyType   INTEGER NOT NULL,
    Operation INTEGER NOT NULL
);

-- Remembered central servers.
CREATE TABLE LoggedCMS (
    ID            INTEGER,
    IPAddress     TEXT,
    Port          INTEGER,
    LastLoginTime TEXT,
    Name          TEXT
);

-- Remembered users.
CREATE TABLE LoggedUser (
    ID            INTEGER,
    Name          TEXT,
    Password      TEXT,
    RememberPSW   INTEGER,
    AutoLogin     INTEGER,
    LoginMode     INTEGER,
    LastLoginTime TEXT
);
