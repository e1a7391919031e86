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
<context>
    <name>LPRDataConverter</name>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>White</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>UnKnown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Other Vehicle</source>
        <translation>Other Vehicle</translation>
    </message>
    <message>
        <source>Small Car</source>
        <translation>Small Car</translation>
    </message>
    <message>
        <source>Large Car</source>
        <translation>Large Car</translation>
    </message>
    <message>
        <source>Pedestrian</source>
        <translation>Pedestrian</translation>
    </message>
    <message>
        <source>TwoWheeler</source>
        <translation>Two-wheeler</translation>
    </message>
    <message>
        <source>Pedicab</source>
        <translation>Pedicab</translation>
    </message>
    <message>
        <source>Bus</source>
        <translation>Bus</translation>
    </message>
    <message>
        <source>Truck</source>
        <translation>Truck</translation>
    </message>
    <message>
        <source>Car</source>
        <translation>Car</translation>
    </message>
    <message>
        <source>Van</source>
        <translation>Van</translation>
    </message>
    <message>
        <source>SmallTruck</source>
        <translation>Small Truck</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Brown</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>UnRecognize</source>
        <translation>Unrecognized</translation>
    </message>
    <message>
        <source>Volkswagen</source>
        <translation>Volkswagen</translation>
    </message>
    <message>
        <source>Buick</source>
        <translation>Buick</translation>
    </message>
    <message>
        <source>BMW</source>
        <translation>BMW</translation>
    </message>
    <message>
        <source>Honda</source>
        <translation>Honda</translation>
    </message>
    <message>
        <source>Peugeot</source>
        <translation>Peugeot</translation>
    </message>
    <message>
        <source>Toyota</source>
        <translation>Toyota</translation>
    </message>
    <message>
        <source>Ford</source>
        <translation>Ford</translation>
    </message>
    <message>
        <source>Nissan</source>
        <translation>Nissan</translation>
    </message>
    <message>
        <source>Audi</source>
        <translation>Audi</translation>
    </message>
    <message>
        <source>Mazda</source>
        <translation>Mazda</translation>
    </message>
    <message>
        <source>Chevrolet</source>
        <translation>Chevrolet</translation>
    </message>
    <message>
        <source>Citroen</source>
        <translation>Citroen</translation>
    </message>
    <message>
        <source>Hyundai</source>
        <translation>Hyundai</translation>
    </message>
    <message>
        <source>Chery</source>
        <translation>Chery</translation>
    </message>
    <message>
        <source>KIA</source>
        <translation>KIA</translation>
    </message>
    <message>
        <source>Roewe</source>
        <translation>Roewe</translation>
    </message>
    <message>
        <source>Mitsubishi</source>
        <translation>Mitsubishi</translation>
    </message>
    <message>
        <source>Skoda</source>
        <translation>Skoda</translation>
    </message>
    <message>
        <source>Geely</source>
        <translation>Geely</translation>
    </message>
    <message>
        <source>Zhonghua</source>
        <translation>Zhonghua</translation>
    </message>
    <message>
        <source>Volvo</source>
        <translation>Volvo</translation>
    </message>
    <message>
        <source>Lexus</source>
        <translation>Lexus</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Fiat</translation>
    </message>
    <message>
        <source>Emgrand</source>
        <translation>Emgrand</translation>
    </message>
    <message>
        <source>Dongfeng</source>
        <translation>Dongfeng</translation>
    </message>
    <message>
        <source>BYD</source>
        <translation>BYD</translation>
    </message>
    <message>
        <source>Suzuki</source>
        <translation>Suzuki</translation>
    </message>
    <message>
        <source>Jinbei</source>
        <translation>Jinbei</translation>
    </message>
    <message>
        <source>Haima</source>
        <translation>Haima</translation>
    </message>
    <message>
        <source>SGMW</source>
        <translation>SGMW</translation>
    </message>
    <message>
        <source>JAC</source>
        <translation>JAC</translation>
    </message>
    <message>
        <source>Subaru</source>
        <translation>Subaru</translation>
    </message>
    <message>
        <source>Englon</source>
        <translation>Englon</translation>
    </message>
    <message>
        <source>Greatwall</source>
        <translation>Great Wall</translation>
    </message>
    <message>
        <source>Hafei</source>
        <translation>Hafei</translation>
    </message>
    <message>
        <source>ISUZU</source>
        <translation>ISUZU</translation>
    </message>
    <message>
        <source>Soueast</source>
        <translation>Soueast</translation>
    </message>
    <message>
        <source>Chana</source>
        <translation>Chana</translation>
    </message>
    <message>
        <source>Foton</source>
        <translation>Foton</translation>
    </message>
    <message>
        <source>Xiali</source>
        <translation>Xiali</translation>
    </message>
    <message>
        <source>Benz</source>
        <translation>Benz</translation>
    </message>
    <message>
        <source>FAW</source>
        <translation>FAW</translation>
    </message>
    <message>
        <source>Naveco</source>
        <translation>Naveco</translation>
    </message>
    <message>
        <source>Lifan</source>
        <translation>Lifan</translation>
    </message>
    <message>
        <source>Besturn</source>
        <translation>Besturn</translation>
    </message>
    <message>
        <source>Crown</source>
        <translation>Crown</translation>
    </message>
    <message>
        <source>Renault</source>
        <translation>Renault</translation>
    </message>
    <message>
        <source>JMC</source>
        <translation>JMC</translation>
    </message>
    <message>
        <source>MG</source>
        <translation>MG</translation>
    </message>
    <message>
        <source>Kama</source>
        <translation>Kama</translation>
    </message>
    <message>
        <source>Zotye</source>
        <translation>Zotye</translation>
    </message>
    <message>
        <source>Changhe</source>
        <translation>Changhe</translation>
    </message>
    <message>
        <source>Xmkinglong</source>
        <translation>Xiamen King Long</translation>
    </message>
    <message>
        <source>Huizhong</source>
        <translation>Huizhong</translation>
    </message>
    <message>
        <source>Szkinglong</source>
        <translation>Suzhou King Long</translation>
    </message>
    <message>
        <source>Higer</source>
        <translation>Higer</translation>
    </message>
    <message>
        <source>Yutong</source>
        <translation>Yutong</translation>
    </message>
    <message>
        <source>CNHTC</source>
        <translation>CNHTC</translation>
    </message>
    <message>
        <source>BeiBen</source>
        <translation>Beiben</translation>
    </message>
    <message>
        <source>Xingma</source>
        <translation>Xingma</translation>
    </message>
    <message>
        <source>Yuejin</source>
        <translation>Yuejin</translation>
    </message>
    <message>
        <source>Huanghai</source>
        <translation>Huanghai</translation>
    </message>
</context>
<context>
    <name>CLicensePlateUI</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
</context>
<context>
    <name>SingleLPRPic</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source>Plate Recognition Information</source>
        <translation>Plate Recognition Information</translation>
    </message>
</context>
<context>
    <name>Platescope::CSingleLPRPic</name>
    <message>
        <source>LicensePlate Info</source>
        <translation>License Plate Information</translation>
    </message>
    <message>
        <source>Plate Number</source>
        <translation>Plate Number</translation>
    </message>
    <message>
        <source>PlateColor</source>
        <translation>Plate Color</translation>
    </message>
    <message>
        <source>CarType</source>
        <translation>Vehicle Type</translation>
    </message>
    <message>
        <source>CarColor</source>
        <translation>Vehicle Color</translation>
    </message>
    <message>
        <source>Plate Type</source>
        <translation>Vehicle Brand</translation>
    </message>
    <message>
        <source>OccurredTime</source>
        <translation>Capture Time</translation>
    </message>
    <message>
        <source>logins store failed.</source>
        <translation>Logging in to the record store failed.</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Processing...</translation>
    </message>
</context>
<context>
    <name>CorvelPlayWindow::CBaseCameraPlaybackController</name>
    <message>
        <source>Playback failed!</source>
        <translation>Playback failed!</translation>
    </message>
    <message>
        <source>No more reverse play allowed.</source>
        <translation>No more reverse play allowed.</translation>
    </message>
    <message>
        <source>Snapshot failed!</source>
        <translation>Snapshot failed!</translation>
    </message>
    <message>
        <source>start recording failed.</source>
        <translation>start recording failed.</translation>
    </message>
    <message>
        <source>Clipping failed.</source>
        <translation>Clipping failed.</translation>
    </message>
    <message>
        <source>open sound failed.</source>
        <translation>open sound failed.</translation>
    </message>
    <message>
        <source>set volume failed.</source>
        <translation>set volume failed.</translation>
    </message>
    <message>
        <source>is storing playback files, wait a moment.</source>
        <translation>is storing playback files, wait a moment.</translation>
    </message>
</context>
<context>
    <name>CPlaybackString</name>
    <message>
        <source>Insufficient HDD space.</source>
        <translation>Insufficient HDD space.</translation>
    </message>
</context>
<context>
    <name>CorvelPlayWindow::CCameraPlaybackDelegate</name>
    <message>
        <source>Playback complete.</source>
        <translation>Playback complete.</translation>
    </message>
    <message>
        <source>is storing playback files, wait a moment.</source>
        <translation>is storing playback files, wait a moment.</translation>
    </message>
</context>
<context>
    <name>CorvelPlayWindow::CSearchCameraFileController</name>
    <message>
        <source>Failed to search file.</source>
        <translation>Failed to search file.</translation>
    </message>
    <message>
        <source>Lock file failed.</source>
        <translation>Lock file failed.</translation>
    </message>
    <message>
        <source>Unlock file failed.</source>
        <translation>Unlock file failed.</translation>
    </message>
</context>
<context>
    <name>CorvelPlayWindow::CSearchLabelFileController</name>
    <message>
        <source>Failed to search label file.</source>
        <translation>Failed to search label file.</translation>
    </message>
    <message>
        <source>insert label failed!</source>
        <translation>insert label failed!</translation>
    </message>
    <message>
        <source>modify label failed!</source>
        <translation>modify label failed!</translation>
    </message>
    <message>
        <source>delete label failed!</source>
        <translation>delete label failed!</translation>
    </message>
    <message>
        <source>insert label successful.</source>
        <translation>insert label successful.</translation>
    </message>
    <message>
        <source>modify label successful.</source>
        <translation>modify label successful.</translation>
    </message>
    <message>
        <source>delete label successful.</source>
        <translation>delete label successful.</translation>
    </message>
</context>
<context>
    <name>Platescope::CMainViewLogicTree</name>
    <message>
        <source>Camera State</source>
        <translation>Camera State</translation>
    </message>
    <message>
        <source>Main Stream</source>
        <translation>Main Stream</translation>
    </message>
    <message>
        <source>Sub Stream</source>
        <translation>Sub Stream</translation>
    </message>
    <message>
        <source>All Expand</source>
        <translation>All Expand</translation>
    </message>
    <message>
        <source>All Shrink</source>
        <translation>All Shrink</translation>
    </message>
    <message>
        <source>All Main Stream</source>
        <translation>All Main Stream</translation>
    </message>
    <message>
        <source>All Sub Stream</source>
        <translation>All Sub Stream</translation>
    </message>
    <message>
        <source>Save successful. It will take effect after reconnecting.</source>
        <translation>Save successful. It will take effect after reconnecting.</translation>
    </message>
</context>
<context>
    <name>Platescope::CSelectCutNum</name>
    <message>
        <source>Standard Screen Layout:</source>
        <translation>Standard Screen Layout:</translation>
    </message>
    <message>
        <source>1 Window</source>
        <translation>1 Window</translation>
    </message>
    <message>
        <source>2 Windows Side by Side</source>
        <translation>2 Windows Side by Side</translation>
    </message>
    <message>
        <source>2 Windows One above the Other</source>
        <translation>2 Windows One above the Other</translation>
    </message>
    <message>
        <source>4 Windows</source>
        <translation>4 Windows</translation>
    </message>
    <message>
        <source>9 Windows</source>
        <translation>9 Windows</translation>
    </message>
    <message>
        <source>16 Windows</source>
        <translation>16 Windows</translation>
    </message>
</context>
<context>
    <name>Platescope::CMainViewContainer</name>
    <message>
        <source>UnSubscribeLPR failed.</source>
        <translation>Unsubscribing from plate recognition failed.</translation>
    </message>
</context>
<context>
    <name>Platescope::CMainViewMulit</name>
    <message>
        <source>SubscribeLPR failed.</source>
        <translation>Subscribing to plate recognition failed.</translation>
    </message>
    <message>
        <source>Current is previewing.</source>
        <translation>Live view is running.</translation>
    </message>
</context>
</TS>
