<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>ADLoginWidgetUI</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>AboutDialogClass</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Lotwarden</source>
        <translation>Lotwarden</translation>
    </message>
    <message>
        <source>CS Version:</source>
        <translation>CS Version:</translation>
    </message>
    <message>
        <source>v1.00.00.02.95124</source>
        <translation>v1.00.00.02.95124</translation>
    </message>
    <message>
        <source>VUZI Version:</source>
        <translation>VUZI Version:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AlarmInfo</name>
    <message>
        <source>NameOwner:</source>
        <translation>Owner Name:</translation>
    </message>
    <message>
        <source>StopType:</source>
        <translation>Parking Type:</translation>
    </message>
    <message>
        <source>Alarm Time:</source>
        <translation>Alarm Time:</translation>
    </message>
    <message>
        <source>Alarm Type:</source>
        <translation>Alarm Type:</translation>
    </message>
    <message>
        <source>Parking Lot:</source>
        <translation>Parking Lot:</translation>
    </message>
    <message>
        <source>In Out Place:</source>
        <translation>Entrance/Exit:</translation>
    </message>
    <message>
        <source>Plate Number:</source>
        <translation>Plate Number:</translation>
    </message>
    <message>
        <source>Vehicle List:</source>
        <translation>Vehicle List:</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Country:</translation>
    </message>
    <message>
        <source>Alarm Status:</source>
        <translation>Alarm Status:</translation>
    </message>
    <message>
        <source>Alarm Level:</source>
        <translation>Alarm Level:</translation>
    </message>
    <message>
        <source>Remark:</source>
        <translation>Remark:</translation>
    </message>
    <message>
        <source>Event Time:</source>
        <translation>Event Time:</translation>
    </message>
    <message>
        <source>Event Type:</source>
        <translation>Event Type:</translation>
    </message>
    <message>
        <source>Source Name:</source>
        <translation>Source Name:</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Acknowledge Alarm</source>
        <translation>Acknowledge Alarm</translation>
    </message>
</context>
<context>
    <name>AlarmModuleWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>AlarmSearchConditionWidgetUI</name>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
</context>
<context>
    <name>BackupOptionWidgetUI</name>
    <message>
        <source>LPimage</source>
        <translation>Plate Picture</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Choose Backup Content</source>
        <translation>Choose What to Back Up</translation>
    </message>
    <message>
        <source>Text Information</source>
        <translation>Text Information</translation>
    </message>
    <message>
        <source>Car Picture</source>
        <translation>Car Picture</translation>
    </message>
    <message>
        <source>Record File</source>
        <translation>Record File</translation>
    </message>
    <message>
        <source>Download Player</source>
        <translation>Download Player</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>BasicLoginWidgetUI</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>BubbleWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>CAlarmPreviewClass</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Exporting…</source>
        <translation>Exporting…</translation>
    </message>
    <message>
        <source>Has back up 25/65, 56%</source>
        <translation>Backed up 25 of 65 (56%)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CBaseFileModel</name>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Tag Name</source>
        <translation>Tag Name</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>End Time</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Locating</source>
        <translation>Locating</translation>
    </message>
</context>
<context>
    <name>CBaseTagFileModel</name>
    <message>
        <source>Wait</source>
        <translation>Wait</translation>
    </message>
</context>
<context>
    <name>CCameraStateWindow</name>
    <message>
        <source>Camera Name:</source>
        <translation>Camera Name:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Record Status</source>
        <translation>Record Status</translation>
    </message>
    <message>
        <source>Signal Status</source>
        <translation>Signal Status</translation>
    </message>
    <message>
        <source>Hardware Status</source>
        <translation>Hardware Status</translation>
    </message>
    <message>
        <source>Connect Number</source>
        <translation>Connections</translation>
    </message>
    <message>
        <source>Connected IP Camera</source>
        <translation>Connected IP Camera</translation>
    </message>
    <message>
        <source>Camera State</source>
        <translation>Camera State</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>No Record</source>
        <translation>No Record</translation>
    </message>
    <message>
        <source>Loss</source>
        <translation>Loss</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Exception</source>
        <translation>Exception</translation>
    </message>
    <message>
        <source>Get stream state failed.</source>
        <translation>Get stream state failed.</translation>
    </message>
</context>
<context>
    <name>CChargingWidgetUI</name>
    <message>
        <source>FuzzyMatching</source>
        <translation>Fuzzy Matching</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Entry Picture</source>
        <translation>Entry Picture</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>No Entry Vehicle Picture</source>
        <translation>No Entry Vehicle Picture</translation>
    </message>
</context>
<context>
    <name>CCorvelString</name>
    <message>
        <source>Lotwarden</source>
        <translation>Lotwarden</translation>
    </message>
</context>
<context>
    <name>CEntranceInfoWidgetUI</name>
    <message>
        <source>Car Owner Infromation</source>
        <translation>Car Owner Information</translation>
    </message>
    <message>
        <source>NameOwner</source>
        <translation>Owner Name</translation>
    </message>
    <message>
        <source>Sex Radio</source>
        <translation>Gender</translation>
    </message>
    <message>
        <source>EntranceTime</source>
        <translation>Entrance Time</translation>
    </message>
    <message>
        <source>StopType</source>
        <translation>Parking Type</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Department</translation>
    </message>
    <message>
        <source>In Out Information</source>
        <translation>Passage Information</translation>
    </message>
    <message>
        <source>Parking Lot</source>
        <translation>Parking Lot</translation>
    </message>
    <message>
        <source>In Out Place</source>
        <translation>Entrance/Exit</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Country</translation>
    </message>
</context>
<context>
    <name>CExitWidgetUI</name>
    <message>
        <source>Manually</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>Pass</translation>
    </message>
</context>
<context>
    <name>CGatewayControlUI</name>
    <message>
        <source>EntranceGateway</source>
        <translation>Entrance Gateway</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ExitGateway</source>
        <translation>Exit Gateway</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lock</translation>
    </message>
</context>
<context>
    <name>CInputPresetInfoClass</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Preset:</translation>
    </message>
</context>
<context>
    <name>CInputPresetInfoDlg</name>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Name cannot be empty.</source>
        <translation>Name cannot be empty.</translation>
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
    <name>CLiveViewController</name>
    <message>
        <source>No preview privilege.</source>
        <translation>No preview privilege.</translation>
    </message>
    <message>
        <source>Insufficient HDD space.</source>
        <translation>Insufficient HDD space.</translation>
    </message>
    <message>
        <source>Snapshot failed.</source>
        <translation>Snapshot failed.</translation>
    </message>
    <message>
        <source>Start voice talking failed.</source>
        <translation>Start voice talking failed.</translation>
    </message>
    <message>
        <source>Reconnect successful.</source>
        <translation>Reconnect successful.</translation>
    </message>
    <message>
        <source>The recording could not be finished; it is kept as %1.</source>
        <translation>The recording could not be finished; it is kept as %1.</translation>
    </message>
</context>
<context>
    <name>CLiveViewMenuMgr</name>
    <message>
        <source>FishEye Expansion</source>
        <translation>Fisheye Expansion</translation>
    </message>
    <message>
        <source>30s</source>
        <translation>30s</translation>
    </message>
    <message>
        <source>1min</source>
        <translation>1min</translation>
    </message>
    <message>
        <source>3min</source>
        <translation>3min</translation>
    </message>
    <message>
        <source>5min</source>
        <translation>5min</translation>
    </message>
    <message>
        <source>8min</source>
        <translation>8min</translation>
    </message>
    <message>
        <source>10min</source>
        <translation>10min</translation>
    </message>
    <message>
        <source>Stop Preview</source>
        <translation>Stop Preview</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Snapshot</translation>
    </message>
    <message>
        <source>Print Snapshot</source>
        <translation>Print Snapshot</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Start Recording</translation>
    </message>
    <message>
        <source>Open Window PTZ Control</source>
        <translation>Open Window PTZ Control</translation>
    </message>
    <message>
        <source>Open Zoom</source>
        <translation>Open Zoom</translation>
    </message>
    <message>
        <source>Hide POS Transaction</source>
        <translation>Hide POS Transaction</translation>
    </message>
    <message>
        <source>Stream Type</source>
        <translation>Stream Type</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source>Switch POS</source>
        <translation>Switch POS</translation>
    </message>
    <message>
        <source>Start Talking</source>
        <translation>Start Talking</translation>
    </message>
    <message>
        <source>Start IP Talking</source>
        <translation>Start IP Talking</translation>
    </message>
    <message>
        <source>Open Sound</source>
        <translation>Open Sound</translation>
    </message>
    <message>
        <source>Camera State</source>
        <translation>Camera State</translation>
    </message>
    <message>
        <source>Synchronize Time</source>
        <translation>Synchronize Time</translation>
    </message>
    <message>
        <source>Enable Linkage</source>
        <translation>Enable Linkage</translation>
    </message>
    <message>
        <source>Arm Control</source>
        <translation>Arm Control</translation>
    </message>
    <message>
        <source>Main Stream</source>
        <translation>Main Stream</translation>
    </message>
    <message>
        <source>Sub-Stream</source>
        <translation>Sub-Stream</translation>
    </message>
    <message>
        <source>Third Stream</source>
        <translation>Third Stream</translation>
    </message>
    <message>
        <source>Start Preview</source>
        <translation>Start Preview</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>Stop Recording</translation>
    </message>
    <message>
        <source>Close Window PTZ Control</source>
        <translation>Close Window PTZ Control</translation>
    </message>
    <message>
        <source>Close Zoom</source>
        <translation>Close Zoom</translation>
    </message>
    <message>
        <source>Stop Talking</source>
        <translation>Stop Talking</translation>
    </message>
    <message>
        <source>Stop IP Talking</source>
        <translation>Stop IP Talking</translation>
    </message>
    <message>
        <source>Close Sound</source>
        <translation>Close Sound</translation>
    </message>
    <message>
        <source>Disable Linkage</source>
        <translation>Disable Linkage</translation>
    </message>
    <message>
        <source>Show POS Transaction</source>
        <translation>Show POS Transaction</translation>
    </message>
</context>
<context>
    <name>CMatchingCarPic</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>CMutiPageWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>CPLDataConverter</name>
    <message>
        <source>TwoWheeler</source>
        <translation>Two-wheeler</translation>
    </message>
    <message>
        <source>SmallTruck</source>
        <translation>Small Truck</translation>
    </message>
    <message>
        <source>UnRecognize</source>
        <translation>Unrecognized</translation>
    </message>
    <message>
        <source>VehicleSilver</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>VehicleNavy</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>VehicleBrown</source>
        <translation>Brown</translation>
    </message>
    <message>
        <source>VehiclePink</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>VehiclePurple</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>ParkingAlarm</source>
        <translation>Parking Alarm</translation>
    </message>
    <message>
        <source>WhiteList</source>
        <translation>Whitelist</translation>
    </message>
    <message>
        <source>BlackList</source>
        <translation>Blacklist</translation>
    </message>
    <message>
        <source>IllegalAccess</source>
        <translation>Illegal Access</translation>
    </message>
    <message>
        <source>SiteClearing</source>
        <translation>Site Clearing</translation>
    </message>
    <message>
        <source>StopingOver</source>
        <translation>Stopping Over</translation>
    </message>
    <message>
        <source>ListExpired</source>
        <translation>List Expired</translation>
    </message>
    <message>
        <source>VehicleList</source>
        <translation>Vehicle List</translation>
    </message>
    <message>
        <source>RemainingSpaces</source>
        <translation>Remaining Spaces</translation>
    </message>
    <message>
        <source>UnKnow</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Unknow Vehicle</source>
        <translation>Unknown Vehicle</translation>
    </message>
    <message>
        <source>BeiBen</source>
        <translation>Beiben</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Fiat</translation>
    </message>
    <message>
        <source>Greatwall</source>
        <translation>Great Wall</translation>
    </message>
    <message>
        <source>Xmkinglong</source>
        <translation>Xiamen King Long</translation>
    </message>
    <message>
        <source>Szkinglong</source>
        <translation>Suzhou King Long</translation>
    </message>
    <message>
        <source>Polynesie francaiseFrench Polynesia</source>
        <translation>French Polynesia</translation>
    </message>
    <message>
        <source>Australien</source>
        <translation>Australia</translation>
    </message>
    <message>
        <source>Fidschi</source>
        <translation>Fiji</translation>
    </message>
    <message>
        <source>Neuseeland</source>
        <translation>New Zealand</translation>
    </message>
    <message>
        <source>Salomonen</source>
        <translation>Solomon Islands</translation>
    </message>
    <message>
        <source>Madagasca</source>
        <translation>Madagascar</translation>
    </message>
    <message>
        <source>Belorussia</source>
        <translation>Belarus</translation>
    </message>
    <message>
        <source>brunei</source>
        <translation>Brunei</translation>
    </message>
    <message>
        <source>yemen</source>
        <translation>Yemen</translation>
    </message>
    <message>
        <source>In bahrain</source>
        <translation>Bahrain</translation>
    </message>
    <message>
        <source>The united Arab emirates</source>
        <translation>United Arab Emirates</translation>
    </message>
    <message>
        <source>The maldives</source>
        <translation>Maldives</translation>
    </message>
    <message>
        <source>East timor</source>
        <translation>East Timor</translation>
    </message>
    <message>
        <source>Central African</source>
        <translation>Central African Republic</translation>
    </message>
    <message>
        <source>Greenland Nuuk</source>
        <translation>Greenland</translation>
    </message>
    <message>
        <source>Pierre and Miquelon</source>
        <translation>Saint Pierre and Miquelon</translation>
    </message>
    <message>
        <source>The Dominican</source>
        <translation>Dominican Republic</translation>
    </message>
    <message>
        <source>Anguilla The Valley</source>
        <translation>Anguilla</translation>
    </message>
    <message>
        <source>Hawaii State</source>
        <translation>Hawaii</translation>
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
        <source>Others</source>
        <translation>Others</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>--</source>
        <translation>--</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Vehicle List</source>
        <translation>Vehicle List</translation>
    </message>
    <message>
        <source>Reserve</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>Exception Vehicle</source>
        <translation>Exception Vehicle</translation>
    </message>
    <message>
        <source>Not Release</source>
        <translation>Not Released</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>Released</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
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
        <source>Gray</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Time Length</source>
        <translation>Time Length</translation>
    </message>
    <message>
        <source>Time Duration</source>
        <translation>Time Duration</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>Exception</source>
        <translation>Exception</translation>
    </message>
    <message>
        <source>Czech Republic</source>
        <translation>Czech Republic</translation>
    </message>
    <message>
        <source>France</source>
        <translation>France</translation>
    </message>
    <message>
        <source>Germany</source>
        <translation>Germany</translation>
    </message>
    <message>
        <source>Spain</source>
        <translation>Spain</translation>
    </message>
    <message>
        <source>Italy</source>
        <translation>Italy</translation>
    </message>
    <message>
        <source>Netherlands</source>
        <translation>Netherlands</translation>
    </message>
    <message>
        <source>Poland</source>
        <translation>Poland</translation>
    </message>
    <message>
        <source>Slovakia</source>
        <translation>Slovakia</translation>
    </message>
    <message>
        <source>Moldova</source>
        <translation>Moldova</translation>
    </message>
    <message>
        <source>Russia</source>
        <translation>Russia</translation>
    </message>
    <message>
        <source>Ukraine</source>
        <translation>Ukraine</translation>
    </message>
    <message>
        <source>Belgium</source>
        <translation>Belgium</translation>
    </message>
    <message>
        <source>Bulgaria</source>
        <translation>Bulgaria</translation>
    </message>
    <message>
        <source>Denmark</source>
        <translation>Denmark</translation>
    </message>
    <message>
        <source>Finland</source>
        <translation>Finland</translation>
    </message>
    <message>
        <source>Great Britain</source>
        <translation>Great Britain</translation>
    </message>
    <message>
        <source>Greece</source>
        <translation>Greece</translation>
    </message>
    <message>
        <source>Croatia</source>
        <translation>Croatia</translation>
    </message>
    <message>
        <source>Hungary</source>
        <translation>Hungary</translation>
    </message>
    <message>
        <source>Israel</source>
        <translation>Israel</translation>
    </message>
    <message>
        <source>Luxembourg</source>
        <translation>Luxembourg</translation>
    </message>
    <message>
        <source>Macedonia</source>
        <translation>Macedonia</translation>
    </message>
    <message>
        <source>Norway</source>
        <translation>Norway</translation>
    </message>
    <message>
        <source>Portugal</source>
        <translation>Portugal</translation>
    </message>
    <message>
        <source>Romania</source>
        <translation>Romania</translation>
    </message>
    <message>
        <source>Serbia</source>
        <translation>Serbia</translation>
    </message>
    <message>
        <source>Azerbaijan</source>
        <translation>Azerbaijan</translation>
    </message>
    <message>
        <source>Georgia</source>
        <translation>Georgia</translation>
    </message>
    <message>
        <source>Kazakhstan</source>
        <translation>Kazakhstan</translation>
    </message>
    <message>
        <source>Lithuania</source>
        <translation>Lithuania</translation>
    </message>
    <message>
        <source>Turkmenistan</source>
        <translation>Turkmenistan</translation>
    </message>
    <message>
        <source>Uzbekistan</source>
        <translation>Uzbekistan</translation>
    </message>
    <message>
        <source>Latvia</source>
        <translation>Latvia</translation>
    </message>
    <message>
        <source>Estonia</source>
        <translation>Estonia</translation>
    </message>
    <message>
        <source>Albania</source>
        <translation>Albania</translation>
    </message>
    <message>
        <source>Austria</source>
        <translation>Austria</translation>
    </message>
    <message>
        <source>Bosnia and Herzegovina</source>
        <translation>Bosnia and Herzegovina</translation>
    </message>
    <message>
        <source>Ireland</source>
        <translation>Ireland</translation>
    </message>
    <message>
        <source>Iceland</source>
        <translation>Iceland</translation>
    </message>
    <message>
        <source>Vatican</source>
        <translation>Vatican</translation>
    </message>
    <message>
        <source>Malta</source>
        <translation>Malta</translation>
    </message>
    <message>
        <source>Sweden</source>
        <translation>Sweden</translation>
    </message>
    <message>
        <source>Switzerland</source>
        <translation>Switzerland</translation>
    </message>
    <message>
        <source>Cyprus</source>
        <translation>Cyprus</translation>
    </message>
    <message>
        <source>Turkey</source>
        <translation>Turkey</translation>
    </message>
    <message>
        <source>Slovenia</source>
        <translation>Slovenia</translation>
    </message>
    <message>
        <source>Montenegro</source>
        <translation>Montenegro</translation>
    </message>
    <message>
        <source>Kosovo</source>
        <translation>Kosovo</translation>
    </message>
    <message>
        <source>Andorra</source>
        <translation>Andorra</translation>
    </message>
    <message>
        <source>Armenia</source>
        <translation>Armenia</translation>
    </message>
    <message>
        <source>Monaco</source>
        <translation>Monaco</translation>
    </message>
    <message>
        <source>Liechtenstein</source>
        <translation>Liechtenstein</translation>
    </message>
    <message>
        <source>San Marino</source>
        <translation>San Marino</translation>
    </message>
    <message>
        <source>China</source>
        <translation>China</translation>
    </message>
    <message>
        <source>South Korea</source>
        <translation>South Korea</translation>
    </message>
    <message>
        <source>Lebanon</source>
        <translation>Lebanon</translation>
    </message>
    <message>
        <source>Nepal</source>
        <translation>Nepal</translation>
    </message>
    <message>
        <source>Thailand</source>
        <translation>Thailand</translation>
    </message>
    <message>
        <source>Pakistan</source>
        <translation>Pakistan</translation>
    </message>
    <message>
        <source>Bhutan</source>
        <translation>Bhutan</translation>
    </message>
    <message>
        <source>Oman</source>
        <translation>Oman</translation>
    </message>
    <message>
        <source>North Korea</source>
        <translation>North Korea</translation>
    </message>
    <message>
        <source>The Philippines</source>
        <translation>The Philippines</translation>
    </message>
    <message>
        <source>Cambodia</source>
        <translation>Cambodia</translation>
    </message>
    <message>
        <source>Qatar</source>
        <translation>Qatar</translation>
    </message>
    <message>
        <source>Kyrgyzstan</source>
        <translation>Kyrgyzstan</translation>
    </message>
    <message>
        <source>Malaysia</source>
        <translation>Malaysia</translation>
    </message>
    <message>
        <source>Mongolia</source>
        <translation>Mongolia</translation>
    </message>
    <message>
        <source>Saudi Arabia</source>
        <translation>Saudi Arabia</translation>
    </message>
    <message>
        <source>Laos</source>
        <translation>Laos</translation>
    </message>
    <message>
        <source>Japan</source>
        <translation>Japan</translation>
    </message>
    <message>
        <source>Palestinian state</source>
        <translation>Palestinian state</translation>
    </message>
    <message>
        <source>Tajikistan</source>
        <translation>Tajikistan</translation>
    </message>
    <message>
        <source>Kuwait</source>
        <translation>Kuwait</translation>
    </message>
    <message>
        <source>Syria</source>
        <translation>Syria</translation>
    </message>
    <message>
        <source>India</source>
        <translation>India</translation>
    </message>
    <message>
        <source>Indonesia</source>
        <translation>Indonesia</translation>
    </message>
    <message>
        <source>Afghanistan</source>
        <translation>Afghanistan</translation>
    </message>
    <message>
        <source>Sri Lanka</source>
        <translation>Sri Lanka</translation>
    </message>
    <message>
        <source>Iraq</source>
        <translation>Iraq</translation>
    </message>
    <message>
        <source>Vietnam</source>
        <translation>Vietnam</translation>
    </message>
    <message>
        <source>Iran</source>
        <translation>Iran</translation>
    </message>
    <message>
        <source>Jordan</source>
        <translation>Jordan</translation>
    </message>
    <message>
        <source>Burma</source>
        <translation>Burma</translation>
    </message>
    <message>
        <source>Sikkim</source>
        <translation>Sikkim</translation>
    </message>
    <message>
        <source>Bangladesh</source>
        <translation>Bangladesh</translation>
    </message>
    <message>
        <source>Singapore</source>
        <translation>Singapore</translation>
    </message>
    <message>
        <source>Egypt</source>
        <translation>Egypt</translation>
    </message>
    <message>
        <source>Libya</source>
        <translation>Libya</translation>
    </message>
    <message>
        <source>Sudan</source>
        <translation>Sudan</translation>
    </message>
    <message>
        <source>Tunisia</source>
        <translation>Tunisia</translation>
    </message>
    <message>
        <source>Algeria</source>
        <translation>Algeria</translation>
    </message>
    <message>
        <source>Morocco</source>
        <translation>Morocco</translation>
    </message>
    <message>
        <source>Ethiopia</source>
        <translation>Ethiopia</translation>
    </message>
    <message>
        <source>Eritrea</source>
        <translation>Eritrea</translation>
    </message>
    <message>
        <source>Somalia</source>
        <translation>Somalia</translation>
    </message>
    <message>
        <source>Djibouti</source>
        <translation>Djibouti</translation>
    </message>
    <message>
        <source>Kenya</source>
        <translation>Kenya</translation>
    </message>
    <message>
        <source>Tanzania</source>
        <translation>Tanzania</translation>
    </message>
    <message>
        <source>Uganda</source>
        <translation>Uganda</translation>
    </message>
    <message>
        <source>Rwanda</source>
        <translation>Rwanda</translation>
    </message>
    <message>
        <source>Burundi</source>
        <translation>Burundi</translation>
    </message>
    <message>
        <source>Seychelles</source>
        <translation>Seychelles</translation>
    </message>
    <message>
        <source>Chad</source>
        <translation>Chad</translation>
    </message>
    <message>
        <source>Cameroon</source>
        <translation>Cameroon</translation>
    </message>
    <message>
        <source>Equatorial Guinea</source>
        <translation>Equatorial Guinea</translation>
    </message>
    <message>
        <source>Gabon</source>
        <translation>Gabon</translation>
    </message>
    <message>
        <source>the Congo</source>
        <translation>the Congo</translation>
    </message>
    <message>
        <source>Democratic Republic of the Congo</source>
        <translation>Democratic Republic of the Congo</translation>
    </message>
    <message>
        <source>Sao Tome and Principe</source>
        <translation>Sao Tome and Principe</translation>
    </message>
    <message>
        <source>Mauritania</source>
        <translation>Mauritania</translation>
    </message>
    <message>
        <source>Western Sahara</source>
        <translation>Western Sahara</translation>
    </message>
    <message>
        <source>Senegal</source>
        <translation>Senegal</translation>
    </message>
    <message>
        <source>the Gambia</source>
        <translation>the Gambia</translation>
    </message>
    <message>
        <source>Mali</source>
        <translation>Mali</translation>
    </message>
    <message>
        <source>Burkina Faso</source>
        <translation>Burkina Faso</translation>
    </message>
    <message>
        <source>Guinea</source>
        <translation>Guinea</translation>
    </message>
    <message>
        <source>Guinea-Bissau</source>
        <translation>Guinea-Bissau</translation>
    </message>
    <message>
        <source>Cape Verde</source>
        <translation>Cape Verde</translation>
    </message>
    <message>
        <source>Sierra Leone</source>
        <translation>Sierra Leone</translation>
    </message>
    <message>
        <source>Liberia</source>
        <translation>Liberia</translation>
    </message>
    <message>
        <source>Ivory Coast</source>
        <translation>Ivory Coast</translation>
    </message>
    <message>
        <source>Ghana</source>
        <translation>Ghana</translation>
    </message>
    <message>
        <source>Togo</source>
        <translation>Togo</translation>
    </message>
    <message>
        <source>Benin</source>
        <translation>Benin</translation>
    </message>
    <message>
        <source>Niger</source>
        <translation>Niger</translation>
    </message>
    <message>
        <source>Zambia</source>
        <translation>Zambia</translation>
    </message>
    <message>
        <source>Angola</source>
        <translation>Angola</translation>
    </message>
    <message>
        <source>Zimbabwe</source>
        <translation>Zimbabwe</translation>
    </message>
    <message>
        <source>Malawi</source>
        <translation>Malawi</translation>
    </message>
    <message>
        <source>Mozambique</source>
        <translation>Mozambique</translation>
    </message>
    <message>
        <source>Botswana</source>
        <translation>Botswana</translation>
    </message>
    <message>
        <source>Namibia</source>
        <translation>Namibia</translation>
    </message>
    <message>
        <source>South Africa</source>
        <translation>South Africa</translation>
    </message>
    <message>
        <source>Swaziland</source>
        <translation>Swaziland</translation>
    </message>
    <message>
        <source>Lesotho</source>
        <translation>Lesotho</translation>
    </message>
    <message>
        <source>Union of Comoros</source>
        <translation>Union of Comoros</translation>
    </message>
    <message>
        <source>Mauritius</source>
        <translation>Mauritius</translation>
    </message>
    <message>
        <source>Nigeria</source>
        <translation>Nigeria</translation>
    </message>
    <message>
        <source>South Sudan</source>
        <translation>South Sudan</translation>
    </message>
    <message>
        <source>Saint Helena</source>
        <translation>Saint Helena</translation>
    </message>
    <message>
        <source>Mayotte</source>
        <translation>Mayotte</translation>
    </message>
    <message>
        <source>Reunion</source>
        <translation>Reunion</translation>
    </message>
    <message>
        <source>Canary Islands</source>
        <translation>Canary Islands</translation>
    </message>
    <message>
        <source>AZORES</source>
        <translation>Azores</translation>
    </message>
    <message>
        <source>Madeira</source>
        <translation>Madeira</translation>
    </message>
    <message>
        <source>Canada</source>
        <translation>Canada</translation>
    </message>
    <message>
        <source>United States</source>
        <translation>United States</translation>
    </message>
    <message>
        <source>Bermuda</source>
        <translation>Bermuda</translation>
    </message>
    <message>
        <source>Mexico</source>
        <translation>Mexico</translation>
    </message>
    <message>
        <source>Guatemala</source>
        <translation>Guatemala</translation>
    </message>
    <message>
        <source>Belize</source>
        <translation>Belize</translation>
    </message>
    <message>
        <source>El Salvador</source>
        <translation>El Salvador</translation>
    </message>
    <message>
        <source>Honduras</source>
        <translation>Honduras</translation>
    </message>
    <message>
        <source>Nicaragua</source>
        <translation>Nicaragua</translation>
    </message>
    <message>
        <source>Costa Rica</source>
        <translation>Costa Rica</translation>
    </message>
    <message>
        <source>Panama</source>
        <translation>Panama</translation>
    </message>
    <message>
        <source>The Bahamas</source>
        <translation>The Bahamas</translation>
    </message>
    <message>
        <source>The Turks and Caicos Islands</source>
        <translation>The Turks and Caicos Islands</translation>
    </message>
    <message>
        <source>Cuba</source>
        <translation>Cuba</translation>
    </message>
    <message>
        <source>Jamaica</source>
        <translation>Jamaica</translation>
    </message>
    <message>
        <source>Cayman Islands</source>
        <translation>Cayman Islands</translation>
    </message>
    <message>
        <source>Haiti</source>
        <translation>Haiti</translation>
    </message>
    <message>
        <source>Puerto Rico</source>
        <translation>Puerto Rico</translation>
    </message>
    <message>
        <source>The United States Virgin Islands</source>
        <translation>The United States Virgin Islands</translation>
    </message>
    <message>
        <source>The British Virgin Islands</source>
        <translation>The British Virgin Islands</translation>
    </message>
    <message>
        <source>Antigua and Barbuda</source>
        <translation>Antigua and Barbuda</translation>
    </message>
    <message>
        <source>Collectivite de Saint-Martin</source>
        <translation>Saint Martin</translation>
    </message>
    <message>
        <source>Autonomous country</source>
        <translation>Autonomous country</translation>
    </message>
    <message>
        <source>Saint-Barthelemy</source>
        <translation>Saint-Barthelemy</translation>
    </message>
    <message>
        <source>Saint Kitts and Nevis</source>
        <translation>Saint Kitts and Nevis</translation>
    </message>
    <message>
        <source>Montserrat</source>
        <translation>Montserrat</translation>
    </message>
    <message>
        <source>Guadeloupe</source>
        <translation>Guadeloupe</translation>
    </message>
    <message>
        <source>Dominica</source>
        <translation>Dominica</translation>
    </message>
    <message>
        <source>Martinique</source>
        <translation>Martinique</translation>
    </message>
    <message>
        <source>St. Lucia</source>
        <translation>St. Lucia</translation>
    </message>
    <message>
        <source>Saint Vincent and the Grenadines</source>
        <translation>Saint Vincent and the Grenadines</translation>
    </message>
    <message>
        <source>Grenada</source>
        <translation>Grenada</translation>
    </message>
    <message>
        <source>Barbados</source>
        <translation>Barbados</translation>
    </message>
    <message>
        <source>Trinidad and Tobago</source>
        <translation>Trinidad and Tobago</translation>
    </message>
    <message>
        <source>Curacao</source>
        <translation>Curacao</translation>
    </message>
    <message>
        <source>Aruba</source>
        <translation>Aruba</translation>
    </message>
    <message>
        <source>Netherlands Antilles</source>
        <translation>Netherlands Antilles</translation>
    </message>
    <message>
        <source>Colombia</source>
        <translation>Colombia</translation>
    </message>
    <message>
        <source>Venezuela</source>
        <translation>Venezuela</translation>
    </message>
    <message>
        <source>Guyana</source>
        <translation>Guyana</translation>
    </message>
    <message>
        <source>Suriname</source>
        <translation>Suriname</translation>
    </message>
    <message>
        <source>Guyane Francaise</source>
        <translation>French Guiana</translation>
    </message>
    <message>
        <source>Ecuador</source>
        <translation>Ecuador</translation>
    </message>
    <message>
        <source>Peru</source>
        <translation>Peru</translation>
    </message>
    <message>
        <source>Bolivia</source>
        <translation>Bolivia</translation>
    </message>
    <message>
        <source>Paraguay</source>
        <translation>Paraguay</translation>
    </message>
    <message>
        <source>Chile</source>
        <translation>Chile</translation>
    </message>
    <message>
        <source>Brazil</source>
        <translation>Brazil</translation>
    </message>
    <message>
        <source>Uruguay</source>
        <translation>Uruguay</translation>
    </message>
    <message>
        <source>Argentina</source>
        <translation>Argentina</translation>
    </message>
    <message>
        <source>Papua New Guinea</source>
        <translation>Papua New Guinea</translation>
    </message>
    <message>
        <source>Vanuatu</source>
        <translation>Vanuatu</translation>
    </message>
    <message>
        <source>New Caledonia</source>
        <translation>New Caledonia</translation>
    </message>
    <message>
        <source>Palau</source>
        <translation>Palau</translation>
    </message>
    <message>
        <source>Federated States of Micronesia</source>
        <translation>Federated States of Micronesia</translation>
    </message>
    <message>
        <source>Marshall Island</source>
        <translation>Marshall Islands</translation>
    </message>
    <message>
        <source>Commonwealth of the Northern Mariana Islands</source>
        <translation>Commonwealth of the Northern Mariana Islands</translation>
    </message>
    <message>
        <source>The Territory of Guahan</source>
        <translation>Guam</translation>
    </message>
    <message>
        <source>Nauru</source>
        <translation>Nauru</translation>
    </message>
    <message>
        <source>Kiribati</source>
        <translation>Kiribati</translation>
    </message>
    <message>
        <source>Tonga</source>
        <translation>Tonga</translation>
    </message>
    <message>
        <source>Tuvalu</source>
        <translation>Tuvalu</translation>
    </message>
    <message>
        <source>Wallis et Futuna</source>
        <translation>Wallis and Futuna</translation>
    </message>
    <message>
        <source>The Independent State of Samoa</source>
        <translation>The Independent State of Samoa</translation>
    </message>
    <message>
        <source>Eastern Samoa</source>
        <translation>American Samoa</translation>
    </message>
    <message>
        <source>Tokelau</source>
        <translation>Tokelau</translation>
    </message>
    <message>
        <source>Niue</source>
        <translation>Niue</translation>
    </message>
    <message>
        <source>The Cook Islands</source>
        <translation>The Cook Islands</translation>
    </message>
    <message>
        <source>Pitcairn Islands</source>
        <translation>Pitcairn Islands</translation>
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
        <source>Huizhong</source>
        <translation>Huizhong</translation>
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
    <name>CPTZAddPatrolPath</name>
    <message>
        <source>Preset:</source>
        <translation>Preset:</translation>
    </message>
    <message>
        <source>Patrol Time:</source>
        <translation>Patrol Time:</translation>
    </message>
    <message>
        <source>Patrol Speed:</source>
        <translation>Patrol Speed:</translation>
    </message>
</context>
<context>
    <name>CPTZControlClass</name>
    <message>
        <source>CPTZControlWnd</source>
        <translation>PTZ Control</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Patrol</source>
        <translation>Patrol</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Pattern</translation>
    </message>
</context>
<context>
    <name>CParkingLotBarWidget</name>
    <message>
        <source>Surplus Carport</source>
        <translation>Free Spaces</translation>
    </message>
</context>
<context>
    <name>CParsePlaybackFile</name>
    <message>
        <source>Schedule</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Motion Detection</source>
        <translation>Motion Detection</translation>
    </message>
    <message>
        <source>Alarm | Motion</source>
        <translation>Alarm | Motion</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Alarm &amp; Motion</source>
        <translation>Alarm &amp; Motion</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Event</translation>
    </message>
</context>
<context>
    <name>CPictureBrowseUI</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>CPlayControllBar</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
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
    <name>CQuitClass</name>
    <message>
        <source>Exit the parking lot client?</source>
        <translation>Exit the parking lot client?</translation>
    </message>
</context>
<context>
    <name>CStatusDetectionWidgetClass</name>
    <message>
        <source>Status Overview</source>
        <translation>Status Overview</translation>
    </message>
    <message>
        <source>Server Health</source>
        <translation>Server Health</translation>
    </message>
    <message>
        <source>Device Health</source>
        <translation>Device Health</translation>
    </message>
    <message>
        <source>Camera Health</source>
        <translation>Camera Health</translation>
    </message>
</context>
<context>
    <name>CStreamPlayWindow</name>
    <message>
        <source>Convert stream type failed.</source>
        <translation>Switching the stream type failed.</translation>
    </message>
    <message>
        <source>no answer from mobile phone.</source>
        <translation>No answer from the mobile phone.</translation>
    </message>
    <message>
        <source>connect failed for network exception reason.</source>
        <translation>The connection failed because of a network error.</translation>
    </message>
    <message>
        <source>refused by mobile phone.</source>
        <translation>Refused by the mobile phone.</translation>
    </message>
    <message>
        <source>stopped by mobile phone.</source>
        <translation>Stopped by the mobile phone.</translation>
    </message>
    <message>
        <source>retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>connecting, please wait...</source>
        <translation>Connecting, please wait...</translation>
    </message>
    <message>
        <source>Preview failed. %1 Reconnecting.</source>
        <translation>Preview failed. %1 Reconnecting.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>connecting to device.</source>
        <translation>Connecting to the device.</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Processing...</translation>
    </message>
</context>
<context>
    <name>CStringConverter</name>
    <message>
        <source>SwitchOn</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>SwitchOff</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>AlwaysOn</source>
        <translation>Always Open</translation>
    </message>
    <message>
        <source>AlwaysOff</source>
        <translation>Always Closed</translation>
    </message>
</context>
<context>
    <name>CSystemConfig</name>
    <message>
        <source>EntranceGateway</source>
        <translation>Entrance Gateway</translation>
    </message>
    <message>
        <source>ExitGateway</source>
        <translation>Exit Gateway</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Auto-Login</source>
        <translation>Auto-Login</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Saving Path of Video File:</source>
        <translation>Saving Path of Video File:</translation>
    </message>
    <message>
        <source>File Path:</source>
        <translation>File Path:</translation>
    </message>
    <message>
        <source>Alarm sound</source>
        <translation>Alarm Sound</translation>
    </message>
    <message>
        <source>Voice Engine(The OS must support Voice Engine)</source>
        <translation>Voice Engine (the system must support speech)</translation>
    </message>
    <message>
        <source>Local Audio Files</source>
        <translation>Local Audio Files</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Show the Entrance video</source>
        <translation>Show the Entrance video</translation>
    </message>
    <message>
        <source>Show the Exit video</source>
        <translation>Show the Exit video</translation>
    </message>
    <message>
        <source>Highlight</source>
        <translation>Highlight</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
</context>
<context>
    <name>CSystemFrameWidget</name>
    <message>
        <source>Log Search</source>
        <translation>Log Search</translation>
    </message>
    <message>
        <source>System Settings</source>
        <translation>System Settings</translation>
    </message>
</context>
<context>
    <name>CToolMenuWidget</name>
    <message>
        <source>CDefaultValue</source>
        <translation>Search Tools</translation>
    </message>
</context>
<context>
    <name>CVehicleBrowseUI</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
</context>
<context>
    <name>CVehicleMonitoringWidgetUI</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>CVehiclePassUI</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Playback</translation>
    </message>
</context>
<context>
    <name>CVehicleUI</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
</context>
<context>
    <name>CorvelGUIToolkit::CBaseDialog</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>CorvelGUIToolkit::CBaseDialogWithBottom</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CorvelGUIToolkit::CCalendarTimeWidget</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CorvelGUIToolkit::CChaseDialog</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>CorvelGUIToolkit::CInformationDlg</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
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
    <name>CorvelGUIToolkit::CPathComboBox</name>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
</context>
<context>
    <name>CorvelGUIToolkit::CPrintCaptureDialog</name>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>The picture cannot be read.</source>
        <translation>The picture cannot be read.</translation>
    </message>
</context>
<context>
    <name>CorvelGUIToolkit::CTagEditDialog</name>
    <message>
        <source>Edit Tag</source>
        <translation>Edit Tag</translation>
    </message>
    <message>
        <source>Add Tag</source>
        <translation>Add Tag</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Tag Name</source>
        <translation>Tag Name</translation>
    </message>
</context>
<context>
    <name>CorvelGUIToolkit::CWarningDlg</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CorvelPlayWindow::CBaseCameraPlaybackController</name>
    <message>
        <source>is storing playback files, wait a moment.</source>
        <translation>is storing playback files, wait a moment.</translation>
    </message>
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
        <source>Capture failed.</source>
        <translation>Capture failed.</translation>
    </message>
    <message>
        <source>start recording failed.</source>
        <translation>Starting the recording failed.</translation>
    </message>
    <message>
        <source>open sound failed.</source>
        <translation>Turning on the sound failed.</translation>
    </message>
    <message>
        <source>set volume failed.</source>
        <translation>Setting the volume failed.</translation>
    </message>
    <message>
        <source>Set volume failed!</source>
        <translation>Set volume failed!</translation>
    </message>
    <message>
        <source>Clipping failed.</source>
        <translation>Clipping failed.</translation>
    </message>
</context>
<context>
    <name>CorvelPlayWindow::CBasePTZControlWnd</name>
    <message>
        <source>Call Preset</source>
        <translation>Call Preset</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Preset Position Information and Name</source>
        <translation>Preset Position Information and Name</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Call Pattern</source>
        <translation>Call Pattern</translation>
    </message>
    <message>
        <source>Stop Pattern</source>
        <translation>Stop Pattern</translation>
    </message>
    <message>
        <source>Start Recording Pattern</source>
        <translation>Start Recording Pattern</translation>
    </message>
    <message>
        <source>Stop Recording Pattern</source>
        <translation>Stop Recording Pattern</translation>
    </message>
    <message>
        <source>Call Patrol</source>
        <translation>Call Patrol</translation>
    </message>
    <message>
        <source>Stop Patrol</source>
        <translation>Stop Patrol</translation>
    </message>
    <message>
        <source>Modify patrol point</source>
        <translation>Modify patrol point</translation>
    </message>
</context>
<context>
    <name>CorvelPlayWindow::CBasePlaybackDisplayWnd</name>
    <message>
        <source>Important Fragment</source>
        <translation>Important Fragment</translation>
    </message>
    <message>
        <source>The camera is not support synchronous playback.</source>
        <translation>The camera does not support synchronous playback.</translation>
    </message>
    <message>
        <source>Do you want to stop synchronous playback?</source>
        <translation>Do you want to stop synchronous playback?</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Add Custom Tag</source>
        <translation>Add Custom Tag</translation>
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
    <name>CorvelPlayWindow::CCameraPreviewControllor</name>
    <message>
        <source>Playback failed!</source>
        <translation>Playback failed!</translation>
    </message>
    <message>
        <source>Reconnecting.</source>
        <translation>Reconnecting.</translation>
    </message>
    <message>
        <source>connecting to device.</source>
        <translation>Connecting to the device.</translation>
    </message>
</context>
<context>
    <name>CorvelPlayWindow::CLiveViewTitleWnd</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Switch to Live View</source>
        <translation>Switch to Live View</translation>
    </message>
    <message>
        <source>Switch to Picture</source>
        <translation>Switch to Picture</translation>
    </message>
</context>
<context>
    <name>CorvelPlayWindow::CPTZControlWnd</name>
    <message>
        <source>Patten</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>3D Positioning</source>
        <translation>3D Positioning</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Wiper</source>
        <translation>Wiper</translation>
    </message>
    <message>
        <source>One-Touch Focus</source>
        <translation>One-Touch Focus</translation>
    </message>
    <message>
        <source>Lens Initialization</source>
        <translation>Lens Initialization</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>Focus Near</source>
        <translation>Focus Near</translation>
    </message>
    <message>
        <source>Focus Far</source>
        <translation>Focus Far</translation>
    </message>
    <message>
        <source>Iris Open</source>
        <translation>Iris Open</translation>
    </message>
    <message>
        <source>Iris Close</source>
        <translation>Iris Close</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Please stop recording pattern!</source>
        <translation>Please stop recording pattern!</translation>
    </message>
    <message>
        <source>Preset </source>
        <translation>Preset </translation>
    </message>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>Please select a Preset!</source>
        <translation>Please select a preset!</translation>
    </message>
    <message>
        <source>Preset %1</source>
        <translation>Preset %1</translation>
    </message>
    <message>
        <source>Modify Preset</source>
        <translation>Modify Preset</translation>
    </message>
    <message>
        <source>This preset name already exist.</source>
        <translation>This preset name already exists.</translation>
    </message>
    <message>
        <source>Are you sure want to delete?</source>
        <translation>Are you sure you want to delete it?</translation>
    </message>
    <message>
        <source>Delete preset failed: </source>
        <translation>Delete preset failed: </translation>
    </message>
    <message>
        <source>Delete preset success.</source>
        <translation>Preset deleted.</translation>
    </message>
    <message>
        <source>Please select a Patrol NO.!</source>
        <translation>Please select a patrol!</translation>
    </message>
    <message>
        <source>Modify patrol point</source>
        <translation>Modify patrol point</translation>
    </message>
    <message>
        <source>Add patrol point</source>
        <translation>Add patrol point</translation>
    </message>
</context>
<context>
    <name>CorvelPlayWindow::CPTZLockWnd</name>
    <message>
        <source>Locking Time</source>
        <translation>Locking Time</translation>
    </message>
    <message>
        <source>min.</source>
        <translation>min.</translation>
    </message>
    <message>
        <source>PTZ lock failed.</source>
        <translation>PTZ lock failed.</translation>
    </message>
    <message>
        <source>PTZ unlock failed.</source>
        <translation>PTZ unlock failed.</translation>
    </message>
</context>
<context>
    <name>CorvelPlayWindow::CPlaybackEditTag</name>
    <message>
        <source>Edit Tag</source>
        <translation>Edit Tag</translation>
    </message>
</context>
<context>
    <name>CorvelPlayWindow::CPlaybackMenuManager</name>
    <message>
        <source>FishEye Expansion</source>
        <translation>Fisheye Expansion</translation>
    </message>
    <message>
        <source>Reverse Play</source>
        <translation>Reverse Play</translation>
    </message>
    <message>
        <source>Sequence Play</source>
        <translation>Sequence Play</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>Reverse Single Frame</source>
        <translation>Reverse Single Frame</translation>
    </message>
    <message>
        <source>Quick Add Tag</source>
        <translation>Quick Add Tag</translation>
    </message>
    <message>
        <source>Custom Add Tag</source>
        <translation>Custom Add Tag</translation>
    </message>
    <message>
        <source>Switch Channel</source>
        <translation>Switch Channel</translation>
    </message>
    <message>
        <source>Reverse Frame</source>
        <translation>Reverse Frame</translation>
    </message>
    <message>
        <source>Add Default Tag</source>
        <translation>Add Default Tag</translation>
    </message>
    <message>
        <source>Add Customized Tag</source>
        <translation>Add Customized Tag</translation>
    </message>
    <message>
        <source>Switch channel</source>
        <translation>Switch channel</translation>
    </message>
    <message>
        <source>Single Frame play</source>
        <translation>Single Frame Play</translation>
    </message>
    <message>
        <source>Tag Control</source>
        <translation>Tag Control</translation>
    </message>
    <message>
        <source>Edit Tag</source>
        <translation>Edit Tag</translation>
    </message>
    <message>
        <source>Precise Position</source>
        <translation>Precise Position</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Snapshot</translation>
    </message>
    <message>
        <source>Print Snapshot</source>
        <translation>Print Snapshot</translation>
    </message>
    <message>
        <source>Email Snapshot</source>
        <translation>Email Snapshot</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Close Zoom</source>
        <translation>Close Zoom</translation>
    </message>
    <message>
        <source>Open Zoom</source>
        <translation>Open Zoom</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>Stop Recording</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Start Recording</translation>
    </message>
    <message>
        <source>Close Sound</source>
        <translation>Close Sound</translation>
    </message>
    <message>
        <source>Open Sound</source>
        <translation>Open Sound</translation>
    </message>
</context>
<context>
    <name>CorvelPlayWindow::CSDKPTZControl</name>
    <message>
        <source>Linkage failed.</source>
        <translation>Linkage failed.</translation>
    </message>
    <message>
        <source>Delete preset failed.</source>
        <translation>Delete preset failed.</translation>
    </message>
</context>
<context>
    <name>CorvelPlayWindow::CSearchCameraFileController</name>
    <message>
        <source>Lock file failed.</source>
        <translation>Lock file failed.</translation>
    </message>
    <message>
        <source>Unlock file failed.</source>
        <translation>Unlock file failed.</translation>
    </message>
    <message>
        <source>Failed to search file.</source>
        <translation>Failed to search file.</translation>
    </message>
</context>
<context>
    <name>CorvelPlayWindow::CSearchLabelFileController</name>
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
        <source>Failed to search label file.</source>
        <translation>Failed to search label file.</translation>
    </message>
    <message>
        <source>insert label successful.</source>
        <translation>insert label successful.</translation>
    </message>
    <message>
        <source>delete label successful.</source>
        <translation>delete label successful.</translation>
    </message>
    <message>
        <source>modify label successful.</source>
        <translation>modify label successful.</translation>
    </message>
</context>
<context>
    <name>CorvelPlayWindow::CStreamPlayStateBar</name>
    <message>
        <source>Schedule Record</source>
        <translation>Schedule Record</translation>
    </message>
    <message>
        <source>Motion Record</source>
        <translation>Motion Record</translation>
    </message>
    <message>
        <source>Alarm Record</source>
        <translation>Alarm Record</translation>
    </message>
    <message>
        <source>Manual Record</source>
        <translation>Manual Record</translation>
    </message>
    <message>
        <source>Event Record</source>
        <translation>Event Record</translation>
    </message>
</context>
<context>
    <name>DetailVehicleInfo</name>
    <message>
        <source>VehicleInfo</source>
        <translation>Vehicle Information</translation>
    </message>
    <message>
        <source>Car Owner Infromation</source>
        <translation>Car Owner Information</translation>
    </message>
    <message>
        <source>NameOwner</source>
        <translation>Owner Name</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Telephone</translation>
    </message>
    <message>
        <source>Sex Radio</source>
        <translation>Gender</translation>
    </message>
    <message>
        <source>StopType</source>
        <translation>Parking Type</translation>
    </message>
    <message>
        <source>ChargeAmount</source>
        <translation>Charge Amount</translation>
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
        <source>In Out Information</source>
        <translation>Passage Information</translation>
    </message>
    <message>
        <source>Parking Lot</source>
        <translation>Parking Lot</translation>
    </message>
    <message>
        <source>In Out Place</source>
        <translation>Entrance/Exit</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Opening Time</source>
        <translation>Opening Time</translation>
    </message>
    <message>
        <source>Release Rules</source>
        <translation>Pass Rule</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Plate Recognition Information</source>
        <translation>Plate Recognition Information</translation>
    </message>
    <message>
        <source>Plate Number</source>
        <translation>Plate Number</translation>
    </message>
    <message>
        <source>Plate Type</source>
        <translation>Plate Type</translation>
    </message>
    <message>
        <source>Capture Time</source>
        <translation>Capture Time</translation>
    </message>
</context>
<context>
    <name>ExceptionRecordFilterCondWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Plate Number</source>
        <translation>Plate Number</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Country:</translation>
    </message>
    <message>
        <source>Direction:</source>
        <translation>Direction:</translation>
    </message>
    <message>
        <source>Entry Rule</source>
        <translation>Entry Rule</translation>
    </message>
    <message>
        <source>Upload Status</source>
        <translation>Upload Status</translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation>Start Time:</translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation>End Time:</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
</context>
<context>
    <name>ExceptionRecordWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>FilterWidgetUi</name>
    <message>
        <source>CFilterFrame</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Filter by Keyword:</source>
        <translation>Filter by Keyword:</translation>
    </message>
    <message>
        <source>Filter by Condition:</source>
        <translation>Filter by Condition:</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Clear Filter</source>
        <translation>Clear Filter</translation>
    </message>
    <message>
        <source>More...</source>
        <translation>More...</translation>
    </message>
</context>
<context>
    <name>HealthMutiPageWidgetUi</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Abnormal Only</source>
        <translation>Abnormal Only</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Record(s)</source>
        <translation>Record(s)</translation>
    </message>
    <message>
        <source>First Page</source>
        <translation>First Page</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>Prev Page</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Next Page</translation>
    </message>
    <message>
        <source>Last Page</source>
        <translation>Last Page</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Go</translation>
    </message>
</context>
<context>
    <name>LockPTZUI</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>LogDataConverter</name>
    <message>
        <source>User Login</source>
        <translation>User Login</translation>
    </message>
    <message>
        <source>User log off</source>
        <translation>User Logout</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>Turn Off System</source>
        <translation>Turn Off System</translation>
    </message>
    <message>
        <source>System Restart</source>
        <translation>System Restart</translation>
    </message>
</context>
<context>
    <name>LogSearchConditionWidget</name>
    <message>
        <source>Log Type:</source>
        <translation>Log Type:</translation>
    </message>
    <message>
        <source>Alarm Type:</source>
        <translation>Alarm Type:</translation>
    </message>
    <message>
        <source>User Name:</source>
        <translation>User Name:</translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation>Start Time:</translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation>End Time:</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
</context>
<context>
    <name>MatchImageShow</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>PLSearchWidget</name>
    <message>
        <source>Parking Lot Search</source>
        <translation>Parking Lot Search</translation>
    </message>
    <message>
        <source>VUZI Search</source>
        <translation>VUZI Search</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CADLoginWidget</name>
    <message>
        <source>Other User</source>
        <translation>Other User</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>User Name</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Get domain information failed.</source>
        <translation>Getting the domain information failed.</translation>
    </message>
    <message>
        <source>Please select a kind of login mode.</source>
        <translation>Please select a kind of login mode.</translation>
    </message>
    <message>
        <source>cannot be empty.</source>
        <translation>cannot be empty.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CALarmInfoWidget</name>
    <message>
        <source>AlarmInfo</source>
        <translation>Alarm Information</translation>
    </message>
    <message>
        <source>NameOwner</source>
        <translation>Owner Name</translation>
    </message>
    <message>
        <source>StopType</source>
        <translation>Parking Type</translation>
    </message>
    <message>
        <source>UnConfirmed</source>
        <translation>Unconfirmed</translation>
    </message>
    <message>
        <source>Parking Lot</source>
        <translation>Parking Lot</translation>
    </message>
    <message>
        <source>In Out Place</source>
        <translation>Entrance/Exit</translation>
    </message>
    <message>
        <source>Plate Number</source>
        <translation>Plate Number</translation>
    </message>
    <message>
        <source>Vehicle List</source>
        <translation>Vehicle List</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Alarm Status</source>
        <translation>Alarm Status</translation>
    </message>
    <message>
        <source>Alarm Level</source>
        <translation>Alarm Level</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Event Time</source>
        <translation>Event Time</translation>
    </message>
    <message>
        <source>Event Type</source>
        <translation>Event Type</translation>
    </message>
    <message>
        <source>Source Name</source>
        <translation>Source Name</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>Alarm Time</translation>
    </message>
    <message>
        <source>Alarm Type</source>
        <translation>Alarm Type</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ended</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>Confirmed</translation>
    </message>
    <message>
        <source>Unconfirmed</source>
        <translation>Unconfirmed</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Event Information</source>
        <translation>Event Information</translation>
    </message>
    <message>
        <source>Parking Lot:</source>
        <translation>Parking Lot:</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Alarm Input:</source>
        <translation>Alarm Input:</translation>
    </message>
    <message>
        <source>Device:</source>
        <translation>Device:</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Camera:</source>
        <translation>Camera:</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CANPRSearchConditionWidget</name>
    <message>
        <source>Plate Number</source>
        <translation>Plate Number</translation>
    </message>
    <message>
        <source>Vehicle Color</source>
        <translation>Vehicle Color</translation>
    </message>
    <message>
        <source>Vehicle Type</source>
        <translation>Vehicle Type</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Vehicle List</source>
        <translation>Vehicle List</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>End Time</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CAboutDialog</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>%1 %2, the operator console of the car park</source>
        <translation>%1 %2, the operator console of the car park</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CAbstractPhysicalResTabWidget</name>
    <message>
        <source>adaptive</source>
        <translation>Auto</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CAbstractPyhsicalResourceWidget</name>
    <message>
        <source>Encoding Device</source>
        <translation>Encoding Device</translation>
    </message>
    <message>
        <source>Stream Media Server</source>
        <translation>Stream Media Server</translation>
    </message>
    <message>
        <source>Central Storage Server</source>
        <translation>Central Storage Server</translation>
    </message>
    <message>
        <source>Parking Event Server</source>
        <translation>Parking Event Server</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CAlarmModuleWidget</name>
    <message>
        <source>Audio On</source>
        <translation>Audio On</translation>
    </message>
    <message>
        <source>Mute       </source>
        <translation>Mute       </translation>
    </message>
    <message>
        <source>Pop-up Window Enabled  </source>
        <translation>Pop-up Window Enabled  </translation>
    </message>
    <message>
        <source>Pop-up Window Disabled</source>
        <translation>Pop-up Window Disabled</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CAlarmSearchConditionWidget</name>
    <message>
        <source>ParkingLot</source>
        <translation>Parking Lot</translation>
    </message>
    <message>
        <source>UnConfirmed</source>
        <translation>Unconfirmed</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Alarm Input</source>
        <translation>Alarm Input</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Linkage Alarm</source>
        <translation>Linkage Alarm</translation>
    </message>
    <message>
        <source>Parking Lot</source>
        <translation>Parking Lot</translation>
    </message>
    <message>
        <source>Module Alarm</source>
        <translation>Module Alarm</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>Confirmed</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Vehicle List Expired Alarm</source>
        <translation>Vehicle List Expired Alarm</translation>
    </message>
    <message>
        <source>Vehicle List Alarm</source>
        <translation>Vehicle List Alarm</translation>
    </message>
    <message>
        <source>Insufficient Free Spaces Alarm</source>
        <translation>Insufficient Free Spaces Alarm</translation>
    </message>
    <message>
        <source>Forbidden Period</source>
        <translation>Forbidden Period</translation>
    </message>
    <message>
        <source>Parking Overstaying Alarm</source>
        <translation>Parking Overstaying Alarm</translation>
    </message>
    <message>
        <source>Parking After Closing Time Alarm</source>
        <translation>Parking After Closing Time Alarm</translation>
    </message>
    <message>
        <source>Vehicle List Expired Event</source>
        <translation>Vehicle List Expired Event</translation>
    </message>
    <message>
        <source>Vehicle List Event</source>
        <translation>Vehicle List Event</translation>
    </message>
    <message>
        <source>Insufficient Free Spaces Event</source>
        <translation>Insufficient Free Spaces Event</translation>
    </message>
    <message>
        <source>Parking Overstaying Event</source>
        <translation>Parking Overstaying Event</translation>
    </message>
    <message>
        <source>Parking After Closing Time Event</source>
        <translation>Parking After Closing Time Event</translation>
    </message>
    <message>
        <source>Device Whitelist Alarm</source>
        <translation>Device Whitelist Alarm</translation>
    </message>
    <message>
        <source>Device Blacklist Alarm</source>
        <translation>Device Blacklist Alarm</translation>
    </message>
    <message>
        <source>System Vehicle List Alarm</source>
        <translation>System Vehicle List Alarm</translation>
    </message>
    <message>
        <source>Video Loss Alarm</source>
        <translation>Video Loss Alarm</translation>
    </message>
    <message>
        <source>Device Whitelist Event</source>
        <translation>Device Whitelist Event</translation>
    </message>
    <message>
        <source>Device Blacklist Event</source>
        <translation>Device Blacklist Event</translation>
    </message>
    <message>
        <source>System Vehicle List Event</source>
        <translation>System Vehicle List Event</translation>
    </message>
    <message>
        <source>Video Loss Event</source>
        <translation>Video Loss Event</translation>
    </message>
    <message>
        <source>Alarm Source</source>
        <translation>Alarm Source</translation>
    </message>
    <message>
        <source>Alarm Name</source>
        <translation>Alarm Name</translation>
    </message>
    <message>
        <source>Alarm Level</source>
        <translation>Alarm Level</translation>
    </message>
    <message>
        <source>Alarm Type</source>
        <translation>Alarm Type</translation>
    </message>
    <message>
        <source>Confirm Status</source>
        <translation>Confirm Status</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>End Time</translation>
    </message>
    <message>
        <source>Event Source</source>
        <translation>Event Source</translation>
    </message>
    <message>
        <source>Event Name</source>
        <translation>Event Name</translation>
    </message>
    <message>
        <source>Event Type</source>
        <translation>Event Type</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>From:</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CAlarmSearchResultModel</name>
    <message>
        <source>Alarm Name</source>
        <translation>Alarm Name</translation>
    </message>
    <message>
        <source>Alarm Source</source>
        <translation>Alarm Source</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>Alarm Time</translation>
    </message>
    <message>
        <source>Alarm Type</source>
        <translation>Alarm Type</translation>
    </message>
    <message>
        <source>Alarm Level</source>
        <translation>Alarm Level</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Vehicle List</source>
        <translation>Vehicle List</translation>
    </message>
    <message>
        <source>Confirm Status</source>
        <translation>Confirm Status</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CAlarmSearchWidget</name>
    <message>
        <source>Processing...</source>
        <translation>Processing...</translation>
    </message>
    <message>
        <source>There is no available results.</source>
        <translation>No results.</translation>
    </message>
    <message>
        <source>Log search failed.</source>
        <translation>Log search failed.</translation>
    </message>
    <message>
        <source>No log to backup.</source>
        <translation>No logs to back up.</translation>
    </message>
    <message>
        <source>Backup items can&apos;t more than %1. Please search again</source>
        <translation>At most %1 items can be backed up. Please narrow the search.</translation>
    </message>
    <message>
        <source>Create folder failed.</source>
        <translation>Creating the folder failed.</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Directory</translation>
    </message>
    <message>
        <source>Export failed.</source>
        <translation>Export failed.</translation>
    </message>
    <message>
        <source>Export successful.</source>
        <translation>Export successful.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CAuxiliaryDragFrame</name>
    <message>
        <source>License Plate Recognition</source>
        <translation>License Plate Recognition</translation>
    </message>
    <message>
        <source>Vehicle Tracking</source>
        <translation>Vehicle Tracking</translation>
    </message>
    <message>
        <source>Vehicle Search</source>
        <translation>Vehicle Search</translation>
    </message>
    <message>
        <source>Alarm Center</source>
        <translation>Alarm Center</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>Health</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CBackupAlarmSearchObject</name>
    <message>
        <source>Other System</source>
        <translation>Other System</translation>
    </message>
    <message>
        <source>Alarm Name</source>
        <translation>Alarm Name</translation>
    </message>
    <message>
        <source>Alarm Source</source>
        <translation>Alarm Source</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>Alarm Time</translation>
    </message>
    <message>
        <source>Alarm Type</source>
        <translation>Alarm Type</translation>
    </message>
    <message>
        <source>Alarm Level</source>
        <translation>Alarm Level</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Vehicle List</source>
        <translation>Vehicle List</translation>
    </message>
    <message>
        <source>Acknowledged</source>
        <translation>Acknowledged</translation>
    </message>
    <message>
        <source>Event Name</source>
        <translation>Event Name</translation>
    </message>
    <message>
        <source>Event Source</source>
        <translation>Event Source</translation>
    </message>
    <message>
        <source>Event Time</source>
        <translation>Event Time</translation>
    </message>
    <message>
        <source>Event Type</source>
        <translation>Event Type</translation>
    </message>
    <message>
        <source>Export Alarm Log</source>
        <translation>Export Alarm Log</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CBackupLogObjectBase</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Some files are already exist, do you want overwrite them?</source>
        <translation>Some files already exist. Do you want to overwrite them?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>The format is not supported.</source>
        <translation>The format is not supported.</translation>
    </message>
    <message>
        <source>Opening file failed.</source>
        <translation>Opening file failed.</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Export incomplete: %1 of %2 entries were not received from the server.</source>
        <translation>Export incomplete: %1 of %2 entries were not received from the server.</translation>
    </message>
    <message>
        <source>Export failed. The CSV file could not be written.</source>
        <translation>Export failed. The CSV file could not be written.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CBackupLogSearchObject</name>
    <message>
        <source>Operation Time</source>
        <translation>Operation Time</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>User Name</translation>
    </message>
    <message>
        <source>Operation Type</source>
        <translation>Operation Type</translation>
    </message>
    <message>
        <source>System Type</source>
        <translation>System Type</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Client IP</source>
        <translation>Client IP</translation>
    </message>
    <message>
        <source>Export Operate Log</source>
        <translation>Export Operate Log</translation>
    </message>
    <message>
        <source>Export System Log</source>
        <translation>Export System Log</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CBackupProgressBar</name>
    <message>
        <source>Has back up %1/%2,%3%</source>
        <translation>Backed up %1 of %2 (%3%)</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Backuping, Stop it now?</source>
        <translation>A backup is running. Stop it now?</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CBackupVehicleInfoObject</name>
    <message>
        <source>VUZI Search Data.csv</source>
        <translation>VUZI Search Data.csv</translation>
    </message>
    <message>
        <source>Entrance Exit Data.csv</source>
        <translation>Entrance Exit Data.csv</translation>
    </message>
    <message>
        <source>Parking Duration Data.csv</source>
        <translation>Parking Duration Data.csv</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>A file with the same name exists in the directory, Replace it?</source>
        <translation>A file of the same name exists in the folder. Replace it?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>The format is not supported.</source>
        <translation>The format is not supported.</translation>
    </message>
    <message>
        <source>Opening file failed.</source>
        <translation>Opening file failed.</translation>
    </message>
    <message>
        <source>--</source>
        <translation>--</translation>
    </message>
    <message>
        <source>Copy Clipview Failed</source>
        <translation>Copying the video player failed.</translation>
    </message>
    <message>
        <source>Export successful.</source>
        <translation>Export successful.</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>no picture</source>
        <translation>no picture</translation>
    </message>
    <message>
        <source>no recording</source>
        <translation>no recording</translation>
    </message>
    <message>
        <source>camera unknown</source>
        <translation>camera unknown</translation>
    </message>
    <message>
        <source>recorder log-in failed</source>
        <translation>recorder log-in failed</translation>
    </message>
    <message>
        <source>recording search failed</source>
        <translation>recording search failed</translation>
    </message>
    <message>
        <source>download failed</source>
        <translation>download failed</translation>
    </message>
    <message>
        <source>write failed</source>
        <translation>write failed</translation>
    </message>
    <message>
        <source>Export failed. The CSV file could not be written.</source>
        <translation>Export failed. The CSV file could not be written.</translation>
    </message>
    <message>
        <source>%1 of %2 pictures could not be saved (%3)</source>
        <translation>%1 of %2 pictures could not be saved (%3)</translation>
    </message>
    <message>
        <source>%1 of %2 clips could not be saved (%3)</source>
        <translation>%1 of %2 clips could not be saved (%3)</translation>
    </message>
    <message>
        <source>the player could not be copied</source>
        <translation>the player could not be copied</translation>
    </message>
    <message>
        <source>Export incomplete: %1.</source>
        <translation>Export incomplete: %1.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CBaseWidget</name>
    <message>
        <source>SeriesDevQRcode</source>
        <translation>Device QR Code</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>Server Address</translation>
    </message>
    <message>
        <source>The verification code cannot be empty.</source>
        <translation>The verification code cannot be empty.</translation>
    </message>
    <message>
        <source>Quillon</source>
        <translation>Quillon</translation>
    </message>
    <message>
        <source>Connecting to CMS... Wait a moment...</source>
        <translation>Connecting to CMS... Wait a moment...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Password strength is too weak, please use more than 8 characters, at least contains uppercase letters, lowercase letters, numbers.</source>
        <translation>The password is too weak: use more than 8 characters with upper-case and lower-case letters and digits.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CBasicLoginWidget</name>
    <message>
        <source>User Name</source>
        <translation>User Name</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>cannot be empty.</source>
        <translation>cannot be empty.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CCSVParser</name>
    <message>
        <source>Processing...</source>
        <translation>Processing...</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CCameraDownloadController</name>
    <message>
        <source>Start remote download failed!</source>
        <translation>Starting the remote download failed!</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CChargingWidget</name>
    <message>
        <source>EntranceTime</source>
        <translation>Entrance Time</translation>
    </message>
    <message>
        <source>ExitTime</source>
        <translation>Exit Time</translation>
    </message>
    <message>
        <source>StopTime</source>
        <translation>Parking Duration</translation>
    </message>
    <message>
        <source>StopType</source>
        <translation>Parking Type</translation>
    </message>
    <message>
        <source>ChargeRule</source>
        <translation>Charge Rule</translation>
    </message>
    <message>
        <source>ChargeAmount</source>
        <translation>Charge Amount</translation>
    </message>
    <message>
        <source>VehiclePicture mount failed!</source>
        <translation>Loading the vehicle picture failed!</translation>
    </message>
    <message>
        <source>Get Plate No failed!</source>
        <translation>Getting the plate number failed!</translation>
    </message>
    <message>
        <source>Incorrect parameter.</source>
        <translation>Incorrect parameter.</translation>
    </message>
    <message>
        <source>Search entrance info failed!</source>
        <translation>Searching the entry record failed!</translation>
    </message>
    <message>
        <source>No match picture!</source>
        <translation>No matching entry picture found.</translation>
    </message>
    <message>
        <source>Down load image failed.</source>
        <translation>Downloading the picture failed.</translation>
    </message>
    <message>
        <source>The Content can not be empty.</source>
        <translation>The content cannot be empty.</translation>
    </message>
    <message>
        <source>One or more picture download failed.</source>
        <translation>One or more pictures failed to download.</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Downloading...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CComboBoxEx</name>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>(Blank)</source>
        <translation>(Blank)</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CComboBoxModel</name>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>(Blank)</source>
        <translation>(Blank)</translation>
    </message>
</context>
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
<context>
    <name>ParkingLot::CDetailVehicleInfoWidget</name>
    <message>
        <source>NameOwner</source>
        <translation>Owner Name</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Telephone</translation>
    </message>
    <message>
        <source>Sex Radio</source>
        <translation>Gender</translation>
    </message>
    <message>
        <source>StopType</source>
        <translation>Parking Type</translation>
    </message>
    <message>
        <source>ChargeAmount</source>
        <translation>Charge Amount</translation>
    </message>
    <message>
        <source>Parking Lot</source>
        <translation>Parking Lot</translation>
    </message>
    <message>
        <source>In Out Place</source>
        <translation>Entrance/Exit</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Pass Time</source>
        <translation>Pass Time</translation>
    </message>
    <message>
        <source>Release Rules</source>
        <translation>Pass Rule</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Money Unit</source>
        <translation>Money Unit</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CEncDeviceStatusNickNameItem</name>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Server Address:</source>
        <translation>Server Address:</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Login mode:</source>
        <translation>Login mode:</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Total Capacity:</source>
        <translation>Total Capacity:</translation>
    </message>
    <message>
        <source>Free Space:</source>
        <translation>Free Space:</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CEncodeDeviceResourceModel</name>
    <message>
        <source>Device Name</source>
        <translation>Device Name</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Domain</source>
        <translation>Domain</translation>
    </message>
    <message>
        <source>Device Serial No.</source>
        <translation>Device Serial No.</translation>
    </message>
    <message>
        <source>Net Status</source>
        <translation>Net Status</translation>
    </message>
    <message>
        <source>HD Status</source>
        <translation>HD Status</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CErrorInfoMgr</name>
    <message>
        <source>Low HDD space.</source>
        <translation>Low HDD space.</translation>
    </message>
    <message>
        <source>The camera is not configured record schedule.</source>
        <translation>The camera has no recording schedule.</translation>
    </message>
    <message>
        <source>Not configured stream media server.</source>
        <translation>No stream media server is configured.</translation>
    </message>
    <message>
        <source>This user does not exist.</source>
        <translation>This user does not exist.</translation>
    </message>
    <message>
        <source>Incorrect password.</source>
        <translation>Incorrect password.</translation>
    </message>
    <message>
        <source>User has expired.</source>
        <translation>User has expired.</translation>
    </message>
    <message>
        <source>User has been frozen.</source>
        <translation>User has been frozen.</translation>
    </message>
    <message>
        <source>User has no right.</source>
        <translation>User has no right.</translation>
    </message>
    <message>
        <source>User right has expired.</source>
        <translation>User right has expired.</translation>
    </message>
    <message>
        <source>The number of user logged in has reached the system&apos;s limits.</source>
        <translation>The number of logged-in users has reached the system&apos;s limit.</translation>
    </message>
    <message>
        <source>Domain name is not consistent.</source>
        <translation>Domain name is not consistent.</translation>
    </message>
    <message>
        <source>Domain user name or password is error.</source>
        <translation>The domain user name or password is wrong.</translation>
    </message>
    <message>
        <source>Domain configuration is error, can not be connected.</source>
        <translation>The domain configuration is wrong: no connection.</translation>
    </message>
    <message>
        <source>Domain has not configured yet.</source>
        <translation>No domain is configured yet.</translation>
    </message>
    <message>
        <source>Verification code error</source>
        <translation>Wrong verification code.</translation>
    </message>
    <message>
        <source>Verification code failure</source>
        <translation>Verification code failure</translation>
    </message>
    <message>
        <source>Please enter the Identify Code</source>
        <translation>Please enter the verification code.</translation>
    </message>
    <message>
        <source>fail to connect with cms.</source>
        <translation>Failed to connect to the central server.</translation>
    </message>
    <message>
        <source>Name exist.</source>
        <translation>The name exists.</translation>
    </message>
    <message>
        <source>The resource is not exist.</source>
        <translation>The resource does not exist.</translation>
    </message>
    <message>
        <source>number has reached the maximum.</source>
        <translation>number has reached the maximum.</translation>
    </message>
    <message>
        <source>Failed to connect to the VRM server.</source>
        <translation>Failed to connect to the VRM server.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CEventSearchResultModel</name>
    <message>
        <source>Event Name</source>
        <translation>Event Name</translation>
    </message>
    <message>
        <source>Event Source</source>
        <translation>Event Source</translation>
    </message>
    <message>
        <source>Event Time</source>
        <translation>Event Time</translation>
    </message>
    <message>
        <source>Event Type</source>
        <translation>Event Type</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Vehicle List</source>
        <translation>Vehicle List</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CExceptionRecordModel</name>
    <message>
        <source>NameOwner</source>
        <translation>Owner Name</translation>
    </message>
    <message>
        <source>Plate Number</source>
        <translation>Plate Number</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Pass Time</source>
        <translation>Pass Time</translation>
    </message>
    <message>
        <source>Release Rules</source>
        <translation>Pass Rule</translation>
    </message>
    <message>
        <source>Upload Status</source>
        <translation>Upload Status</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CExceptionRecordWidget</name>
    <message>
        <source>Exception Record</source>
        <translation>Exception Record</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CExitWidget</name>
    <message>
        <source>ExitPic</source>
        <translation>Exit Picture</translation>
    </message>
    <message>
        <source>EntrancePic</source>
        <translation>Entrance Picture</translation>
    </message>
    <message>
        <source>VehiclePicture mount failed!</source>
        <translation>Loading the vehicle picture failed!</translation>
    </message>
    <message>
        <source>LicensePlatePicture mount failed!</source>
        <translation>Loading the plate picture failed!</translation>
    </message>
    <message>
        <source>UpdatePassType failed!</source>
        <translation>Updating the pass type failed!</translation>
    </message>
    <message>
        <source>Incorrect parameter.</source>
        <translation>Incorrect parameter.</translation>
    </message>
    <message>
        <source>Operate failed!</source>
        <translation>The operation failed!</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>Manual Snap failed!</source>
        <translation>The manual snapshot failed!</translation>
    </message>
    <message>
        <source>Device Snap failed!</source>
        <translation>The device snapshot failed!</translation>
    </message>
    <message>
        <source>Manual Snap Confirm failed!</source>
        <translation>Confirming the manual snapshot failed!</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CFilterWidgetEx</name>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CGatewayControl</name>
    <message>
        <source>GatewayControl</source>
        <translation>Gateway Control</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>Barrier control is unavailable. Modify the barrier parameters via Web Client.</source>
        <translation>Barrier control is unavailable. Modify the barrier parameters via Web Client.</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>Operate failed!</source>
        <translation>The operation failed!</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CGroupListModel</name>
    <message>
        <source>Alias</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Device Serial No.</source>
        <translation>Device Serial No.</translation>
    </message>
    <message>
        <source>Net Status</source>
        <translation>Net Status</translation>
    </message>
    <message>
        <source>Signal Status</source>
        <translation>Signal Status</translation>
    </message>
    <message>
        <source>Record Status</source>
        <translation>Record Status</translation>
    </message>
    <message>
        <source>Login mode:</source>
        <translation>Login mode:</translation>
    </message>
    <message>
        <source>Server Address:</source>
        <translation>Server Address:</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CLicensePlate</name>
    <message>
        <source>UpdatePlateNo failed!</source>
        <translation>Updating the plate number failed!</translation>
    </message>
    <message>
        <source>New PlateLicense</source>
        <translation>New Plate Number</translation>
    </message>
    <message>
        <source>Old PlateLicense</source>
        <translation>Old Plate Number</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>cannot be empty.</source>
        <translation>cannot be empty.</translation>
    </message>
    <message>
        <source>Plate License is equal.</source>
        <translation>The new plate number is the same as the old one.</translation>
    </message>
    <message>
        <source>Another vehicle is shown: the plate edit of %1 was closed.</source>
        <translation>Another vehicle is shown: the plate edit of %1 was closed.</translation>
    </message>
    <message>
        <source>Another vehicle is shown: the plate correction %1 for %2 was not saved.</source>
        <translation>Another vehicle is shown: the plate correction %1 for %2 was not saved.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CLineEditShortcut</name>
    <message>
        <source>Accept Input: 0~9 , F2~F12 , + , - , Home , End </source>
        <translation>Accepted keys: 0-9, F2-F12, +, -, Home, End</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CLiveViewController</name>
    <message>
        <source>No permission to preview.</source>
        <translation>No permission to preview.</translation>
    </message>
    <message>
        <source>Reconnect successful.</source>
        <translation>Reconnect successful.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CLockDialog</name>
    <message>
        <source>click to unlock</source>
        <translation>Click to unlock</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CLockWnd</name>
    <message>
        <source>Unlock</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>User name cannot be empty.</source>
        <translation>User name cannot be empty.</translation>
    </message>
    <message>
        <source>Password cannot be empty!</source>
        <translation>Password cannot be empty!</translation>
    </message>
    <message>
        <source>Please wait a moment and try again.</source>
        <translation>Please wait a moment and try again.</translation>
    </message>
    <message>
        <source>Incorrect password.</source>
        <translation>Incorrect password.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CLogSearchConditionWidget</name>
    <message>
        <source>Save Record Plan</source>
        <translation>Save Record Plan</translation>
    </message>
    <message>
        <source>Remove Record Plan</source>
        <translation>Remove Record Plan</translation>
    </message>
    <message>
        <source>Save Picture Schedule</source>
        <translation>Save Picture Schedule</translation>
    </message>
    <message>
        <source>Modify Ftp Config</source>
        <translation>Modify Ftp Config</translation>
    </message>
    <message>
        <source>Add BI Timing Send Template</source>
        <translation>Add BI Timing Send Template</translation>
    </message>
    <message>
        <source>Modify BI Timing Send Template</source>
        <translation>Modify BI Timing Send Template</translation>
    </message>
    <message>
        <source>Remove BI Timing Send Template</source>
        <translation>Remove BI Timing Send Template</translation>
    </message>
    <message>
        <source>Enabled Camera</source>
        <translation>Enabled Camera</translation>
    </message>
    <message>
        <source>Disabled Camera</source>
        <translation>Disabled Camera</translation>
    </message>
    <message>
        <source>Save Display Settings of Vehicle Information</source>
        <translation>Save Display Settings of Vehicle Information</translation>
    </message>
    <message>
        <source>Save Information Settings of No Exit Record Vehicle</source>
        <translation>Save Information Settings of No Exit Record Vehicle</translation>
    </message>
    <message>
        <source>Edit License Plate Number</source>
        <translation>Edit License Plate Number</translation>
    </message>
    <message>
        <source>Enable Parking Lot Alarm</source>
        <translation>Enable Parking Lot Alarm</translation>
    </message>
    <message>
        <source>Disable Parking Lot Alarm</source>
        <translation>Disable Parking Lot Alarm</translation>
    </message>
    <message>
        <source>Enable Basic Alarm</source>
        <translation>Enable Basic Alarm</translation>
    </message>
    <message>
        <source>Disable Basic Alarm</source>
        <translation>Disable Basic Alarm</translation>
    </message>
    <message>
        <source>Add Parking Lot Alarm</source>
        <translation>Add Parking Lot Alarm</translation>
    </message>
    <message>
        <source>Edit Parking Lot Alarm</source>
        <translation>Edit Parking Lot Alarm</translation>
    </message>
    <message>
        <source>Delete Parking Lot Alarm</source>
        <translation>Delete Parking Lot Alarm</translation>
    </message>
    <message>
        <source>Add Basic Alarm</source>
        <translation>Add Basic Alarm</translation>
    </message>
    <message>
        <source>Edit Basic Alarm</source>
        <translation>Edit Basic Alarm</translation>
    </message>
    <message>
        <source>Delete Basic Alarm</source>
        <translation>Delete Basic Alarm</translation>
    </message>
    <message>
        <source>Operation Type</source>
        <translation>Operation Type</translation>
    </message>
    <message>
        <source>System Type</source>
        <translation>System Type</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>The start time should be earlier than the end time.</source>
        <translation>The start time should be earlier than the end time.</translation>
    </message>
    <message>
        <source>Search for logs within Max. one month!</source>
        <translation>Search for logs within Max. one month!</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CLogSearchOperateResultModel</name>
    <message>
        <source>Operation Time</source>
        <translation>Operation Time</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>User Name</translation>
    </message>
    <message>
        <source>Operation Type</source>
        <translation>Operation Type</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Client IP</source>
        <translation>Client IP</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CLogSearchSystemResultModel</name>
    <message>
        <source>Operation Time</source>
        <translation>Operation Time</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>User Name</translation>
    </message>
    <message>
        <source>System Type</source>
        <translation>System Type</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Client IP</source>
        <translation>Client IP</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CLogSearchWidget</name>
    <message>
        <source>Processing...</source>
        <translation>Processing...</translation>
    </message>
    <message>
        <source>There is no available results.</source>
        <translation>No results.</translation>
    </message>
    <message>
        <source>Log search failed.</source>
        <translation>Log search failed.</translation>
    </message>
    <message>
        <source>No log to backup.</source>
        <translation>No logs to back up.</translation>
    </message>
    <message>
        <source>Backup items can&apos;t more than %1. Please search again</source>
        <translation>At most %1 items can be backed up. Please narrow the search.</translation>
    </message>
    <message>
        <source>Create folder failed.</source>
        <translation>Creating the folder failed.</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Directory</translation>
    </message>
    <message>
        <source>Export failed.</source>
        <translation>Export failed.</translation>
    </message>
    <message>
        <source>Export successful.</source>
        <translation>Export successful.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CLogicalResourceWidget</name>
    <message>
        <source>adaptive</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Camera Health</source>
        <translation>Camera Health</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CMainWindow</name>
    <message>
        <source>Quillon</source>
        <translation>Quillon</translation>
    </message>
    <message>
        <source>User is forced logout by %1.</source>
        <translation>You were logged out by %1.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CMainWindowManager</name>
    <message>
        <source>Stop it now?</source>
        <translation>Stop it now?</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Loading new user data...</source>
        <translation>Loading new user data...</translation>
    </message>
    <message>
        <source>Resource download failed.</source>
        <translation>Resource download failed.</translation>
    </message>
    <message>
        <source>Logging in...</source>
        <translation>Logging in...</translation>
    </message>
    <message>
        <source>Logins failed.</source>
        <translation>Login failed.</translation>
    </message>
    <message>
        <source>Logout failed.</source>
        <translation>Logout failed.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CPESResourceModel</name>
    <message>
        <source>Alias</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>Command Port</source>
        <translation>Command Port</translation>
    </message>
    <message>
        <source>Control Port</source>
        <translation>Control Port</translation>
    </message>
    <message>
        <source>Net Status</source>
        <translation>Net Status</translation>
    </message>
    <message>
        <source>CPU Load</source>
        <translation>CPU Load</translation>
    </message>
    <message>
        <source>RAM Usage</source>
        <translation>RAM Usage</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CPLSearchResultModel</name>
    <message>
        <source>Plate Picture</source>
        <translation>Plate Picture</translation>
    </message>
    <message>
        <source>Plate Number</source>
        <translation>Plate Number</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Parking Type</source>
        <translation>Parking Type</translation>
    </message>
    <message>
        <source>Parking Lot -- Entrance/Exit</source>
        <translation>Parking Lot -- Entrance/Exit</translation>
    </message>
    <message>
        <source>Vehicle List</source>
        <translation>Vehicle List</translation>
    </message>
    <message>
        <source>Pass Rule</source>
        <translation>Pass Rule</translation>
    </message>
    <message>
        <source>Passing Time</source>
        <translation>Passing Time</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CPLSearchWidget</name>
    <message>
        <source>adaptive</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Processing...</translation>
    </message>
    <message>
        <source>Search failed.</source>
        <translation>Search failed.</translation>
    </message>
    <message>
        <source>There is no available results.</source>
        <translation>No results.</translation>
    </message>
    <message>
        <source>Loading the vehicle picture failed.</source>
        <translation>Loading the vehicle picture failed.</translation>
    </message>
    <message>
        <source>Download vehicle image failed.</source>
        <translation>Download vehicle image failed.</translation>
    </message>
    <message>
        <source>Loading the license plate picture failed.</source>
        <translation>Loading the license plate picture failed.</translation>
    </message>
    <message>
        <source>Download plate image failed.</source>
        <translation>Download plate image failed.</translation>
    </message>
    <message>
        <source>Had no choice.</source>
        <translation>Nothing is selected.</translation>
    </message>
    <message>
        <source>Create folder failed.</source>
        <translation>Creating the folder failed.</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Directory</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CPagingWidgetBase</name>
    <message>
        <source>adaptive</source>
        <translation>Auto</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CParkEventServerStatusItem</name>
    <message>
        <source>Disconnected</source>
        <translation>Disconnected</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CParkingDurationBackupResultModel</name>
    <message>
        <source>Plate Number</source>
        <translation>Plate Number</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Counrty</source>
        <translation>Counrty</translation>
    </message>
    <message>
        <source>Parking Type</source>
        <translation>Parking Type</translation>
    </message>
    <message>
        <source>Parking Lot</source>
        <translation>Parking Lot</translation>
    </message>
    <message>
        <source>Vehicle List</source>
        <translation>Vehicle List</translation>
    </message>
    <message>
        <source>Pass Rule</source>
        <translation>Pass Rule</translation>
    </message>
    <message>
        <source>Enter Time</source>
        <translation>Enter Time</translation>
    </message>
    <message>
        <source>Exit Time</source>
        <translation>Exit Time</translation>
    </message>
    <message>
        <source>Parking Duration</source>
        <translation>Parking Duration</translation>
    </message>
    <message>
        <source>License Plate Picture</source>
        <translation>License Plate Picture</translation>
    </message>
    <message>
        <source>Vehicle Picture</source>
        <translation>Vehicle Picture</translation>
    </message>
    <message>
        <source>Record File</source>
        <translation>Record File</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CParkingDurationSearchResultModel</name>
    <message>
        <source>Plate Picture</source>
        <translation>Plate Picture</translation>
    </message>
    <message>
        <source>Plate Number</source>
        <translation>Plate Number</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Parking Type</source>
        <translation>Parking Type</translation>
    </message>
    <message>
        <source>Parking Lot</source>
        <translation>Parking Lot</translation>
    </message>
    <message>
        <source>Vehicle List</source>
        <translation>Vehicle List</translation>
    </message>
    <message>
        <source>Pass Rule</source>
        <translation>Pass Rule</translation>
    </message>
    <message>
        <source>Enter Time</source>
        <translation>Enter Time</translation>
    </message>
    <message>
        <source>Exit Time</source>
        <translation>Exit Time</translation>
    </message>
    <message>
        <source>Parking Duration</source>
        <translation>Parking Duration</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CParkingLotBackupResultModel</name>
    <message>
        <source>License Plate Number</source>
        <translation>License Plate Number</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Counrty</source>
        <translation>Counrty</translation>
    </message>
    <message>
        <source>Parking Type</source>
        <translation>Parking Type</translation>
    </message>
    <message>
        <source>Parking Lot -- Entrance/Exit</source>
        <translation>Parking Lot -- Entrance/Exit</translation>
    </message>
    <message>
        <source>Vehicle List</source>
        <translation>Vehicle List</translation>
    </message>
    <message>
        <source>Pass Rule</source>
        <translation>Pass Rule</translation>
    </message>
    <message>
        <source>Passing Time</source>
        <translation>Passing Time</translation>
    </message>
    <message>
        <source>License Plate Picture</source>
        <translation>License Plate Picture</translation>
    </message>
    <message>
        <source>Vehicle Picture</source>
        <translation>Vehicle Picture</translation>
    </message>
    <message>
        <source>Record File</source>
        <translation>Record File</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CParkingLotBarWidget</name>
    <message>
        <source>GatewayControl</source>
        <translation>Gateway Control</translation>
    </message>
    <message>
        <source>QueryParkingSpace failed!</source>
        <translation>Querying the parking spaces failed!</translation>
    </message>
    <message>
        <source>Barrier control is unavailable. Modify the barrier parameters via Web Client.</source>
        <translation>Barrier control is unavailable. Modify the barrier parameters via Web Client.</translation>
    </message>
    <message>
        <source>Login PES failed!</source>
        <translation>Logging in to the parking event server failed!</translation>
    </message>
    <message>
        <source>set armed failed.</source>
        <translation>Arming failed.</translation>
    </message>
    <message>
        <source>set unarmed failed.</source>
        <translation>Disarming failed.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CParkingLotWidget</name>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Vehicle Tracking</source>
        <translation>Vehicle Tracking</translation>
    </message>
    <message>
        <source>Back up Plate Log.</source>
        <translation>A plate log backup is running.</translation>
    </message>
    <message>
        <source>Current is previewing.</source>
        <translation>Live view is running.</translation>
    </message>
    <message>
        <source>Currently being playback.</source>
        <translation>Playback is running.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CParkingMgrHelp</name>
    <message>
        <source>Incorrect parameter.</source>
        <translation>Incorrect parameter.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CPlateRecgnitionBackupResultModel</name>
    <message>
        <source>License Plate Number</source>
        <translation>License Plate Number</translation>
    </message>
    <message>
        <source>Vehicle Color</source>
        <translation>Vehicle Color</translation>
    </message>
    <message>
        <source>Vehicle Type</source>
        <translation>Vehicle Type</translation>
    </message>
    <message>
        <source>Vehicle Brand</source>
        <translation>Vehicle Brand</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Vehicle List</source>
        <translation>Vehicle List</translation>
    </message>
    <message>
        <source>Enter/Exit Time</source>
        <translation>Enter/Exit Time</translation>
    </message>
    <message>
        <source>Vehicle Picture</source>
        <translation>Vehicle Picture</translation>
    </message>
    <message>
        <source>Record File</source>
        <translation>Record File</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CPlateRecgnitionSearchResultModel</name>
    <message>
        <source>Plate Number</source>
        <translation>Plate Number</translation>
    </message>
    <message>
        <source>Vehicle Color</source>
        <translation>Vehicle Color</translation>
    </message>
    <message>
        <source>Vehicle Type</source>
        <translation>Vehicle Type</translation>
    </message>
    <message>
        <source>Vehicle Brand</source>
        <translation>Vehicle Brand</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Vehicle List</source>
        <translation>Vehicle List</translation>
    </message>
    <message>
        <source>Enter/Exit Time</source>
        <translation>Enter/Exit Time</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CPlateSearchConditionWidget</name>
    <message>
        <source>NameOwner</source>
        <translation>Owner Name</translation>
    </message>
    <message>
        <source>StopType</source>
        <translation>Parking Type</translation>
    </message>
    <message>
        <source>Extrance/Exit</source>
        <translation>Entrance/Exit</translation>
    </message>
    <message>
        <source>Plate Number</source>
        <translation>Plate Number</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Parking Lot(s)</source>
        <translation>Parking Lot(s)</translation>
    </message>
    <message>
        <source>Vehicle List</source>
        <translation>Vehicle List</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Release Rules</source>
        <translation>Pass Rule</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>End Time</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CPlaybackWnd</name>
    <message>
        <source>Save as</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Video Files</source>
        <translation>Video Files</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>Exporting...</translation>
    </message>
    <message>
        <source>Export successful.</source>
        <translation>Export successful.</translation>
    </message>
    <message>
        <source>Export failed.</source>
        <translation>Export failed.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CQuillonLoginWidget</name>
    <message>
        <source>Access code verification failed</source>
        <translation>Access code verification failed</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CQuillonSwitchWidget</name>
    <message>
        <source>Switch user</source>
        <translation>Switch user</translation>
    </message>
    <message>
        <source>Stop it now?</source>
        <translation>Stop it now?</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Access code verification failed</source>
        <translation>Access code verification failed</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CQuitDialog</name>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CRTAlarmFilterConditionWidget</name>
    <message>
        <source>ParkingLot</source>
        <translation>Parking Lot</translation>
    </message>
    <message>
        <source>UnConfirmed</source>
        <translation>Unconfirmed</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>All</source>
        <comment>source field</comment>
        <translation>Source</translation>
    </message>
    <message>
        <source>Parking Lot</source>
        <comment>source field</comment>
        <translation>Parking Lot</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Camera</source>
        <comment>source field</comment>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Server</source>
        <comment>source field</comment>
        <translation>Server</translation>
    </message>
    <message>
        <source>Alarm Input</source>
        <translation>Alarm Input</translation>
    </message>
    <message>
        <source>Alarm Input</source>
        <comment>source field</comment>
        <translation>Alarm Input</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Device</source>
        <comment>source field</comment>
        <translation>Device</translation>
    </message>
    <message>
        <source>Linkage Alarm</source>
        <translation>Linkage Alarm</translation>
    </message>
    <message>
        <source>Module Alarm</source>
        <comment>source field</comment>
        <translation>Module Alarm</translation>
    </message>
    <message>
        <source>Vehicle List Expired Alarm</source>
        <translation>Vehicle List Expired Alarm</translation>
    </message>
    <message>
        <source>Vehicle List Alarm</source>
        <translation>Vehicle List Alarm</translation>
    </message>
    <message>
        <source>Insufficient Free Spaces Alarm</source>
        <translation>Insufficient Free Spaces Alarm</translation>
    </message>
    <message>
        <source>Forbidden Period</source>
        <translation>Forbidden Period</translation>
    </message>
    <message>
        <source>Parking Overstaying Alarm</source>
        <translation>Parking Overstaying Alarm</translation>
    </message>
    <message>
        <source>Parking After Closing Time Alarm</source>
        <translation>Parking After Closing Time Alarm</translation>
    </message>
    <message>
        <source>Device Whitelist Alarm</source>
        <translation>Device Whitelist Alarm</translation>
    </message>
    <message>
        <source>Device Blacklist Alarm</source>
        <translation>Device Blacklist Alarm</translation>
    </message>
    <message>
        <source>System Vehicle List Alarm</source>
        <translation>System Vehicle List Alarm</translation>
    </message>
    <message>
        <source>Video Loss Alarm</source>
        <translation>Video Loss Alarm</translation>
    </message>
    <message>
        <source>Server Exception Alarm</source>
        <translation>Server Exception Alarm</translation>
    </message>
    <message>
        <source>Device Offline Alarm</source>
        <translation>Device Offline Alarm</translation>
    </message>
    <message>
        <source>Function Module Alarm</source>
        <translation>Function Module Alarm</translation>
    </message>
    <message>
        <source>Alarm Source</source>
        <translation>Alarm Source</translation>
    </message>
    <message>
        <source>Alarm Name</source>
        <translation>Alarm Name</translation>
    </message>
    <message>
        <source>Alarm Type</source>
        <translation>Alarm Type</translation>
    </message>
    <message>
        <source>Confirm Status</source>
        <translation>Confirm Status</translation>
    </message>
    <message>
        <source>Alarm Level</source>
        <translation>Alarm Level</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>Confirmed</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Low</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CRTAlarmResultModel</name>
    <message>
        <source>Alarm Name</source>
        <translation>Alarm Name</translation>
    </message>
    <message>
        <source>Alarm Source</source>
        <translation>Alarm Source</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>Alarm Time</translation>
    </message>
    <message>
        <source>Alarm Type</source>
        <translation>Alarm Type</translation>
    </message>
    <message>
        <source>Alarm Level</source>
        <translation>Alarm Level</translation>
    </message>
    <message>
        <source>Parking Lot</source>
        <translation>Parking Lot</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Vehicle List</source>
        <translation>Vehicle List</translation>
    </message>
    <message>
        <source>Confirm Status</source>
        <translation>Confirm Status</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CRTAlarmWidget</name>
    <message>
        <source>This Operation will clear all the real-time alarms of current GateWay, would you like to continue?</source>
        <translation>This operation will clear all the real-time alarms of the current gateway. Do you want to continue?</translation>
    </message>
    <message>
        <source>Other System</source>
        <translation>Other System</translation>
    </message>
    <message>
        <source>Confirm alarm success!</source>
        <translation>Alarm acknowledged.</translation>
    </message>
    <message>
        <source>Confirm alarm failed!</source>
        <translation>Acknowledging the alarm failed!</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>Confirmed</translation>
    </message>
    <message>
        <source>Unconfirmed</source>
        <translation>Unconfirmed</translation>
    </message>
    <message>
        <source>Free Parking Space Number: %1.</source>
        <translation>Free parking spaces: %1.</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ended</translation>
    </message>
    <message>
        <source>There is no available results.</source>
        <translation>No results.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CResolutionLabel</name>
    <message>
        <source>1024*768</source>
        <translation>1024*768</translation>
    </message>
    <message>
        <source>1280*1024</source>
        <translation>1280*1024</translation>
    </message>
    <message>
        <source>1440*900</source>
        <translation>1440*900</translation>
    </message>
    <message>
        <source>1680*1050</source>
        <translation>1680*1050</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>User Manual</source>
        <translation>User Manual</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Cannot find the user manual.</source>
        <translation>Cannot find the user manual.</translation>
    </message>
    <message>
        <source>Opening file failed!</source>
        <translation>Opening file failed!</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Switch Language will take effect after rebooting, do you want to continue?</source>
        <translation>The new language takes effect after a restart. Do you want to continue?</translation>
    </message>
    <message>
        <source>Switch Language succeeded.</source>
        <translation>The language was switched.</translation>
    </message>
    <message>
        <source>Switch Language failed!</source>
        <translation>Switching the language failed!</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CResolutionMenu</name>
    <message>
        <source>Maximize</source>
        <translation>Maximize</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CSMSResourceModel</name>
    <message>
        <source>Alias</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>Total Streams</source>
        <translation>Total Streams</translation>
    </message>
    <message>
        <source>In Streams</source>
        <translation>In Streams</translation>
    </message>
    <message>
        <source>Out Streams</source>
        <translation>Out Streams</translation>
    </message>
    <message>
        <source>Net Status</source>
        <translation>Net Status</translation>
    </message>
    <message>
        <source>CPU Load</source>
        <translation>CPU Load</translation>
    </message>
    <message>
        <source>RAM Usage</source>
        <translation>RAM Usage</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CSPMInfoWidget</name>
    <message>
        <source>Server Name</source>
        <translation>Server Name</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>Server Address</translation>
    </message>
    <message>
        <source>Server Port</source>
        <translation>Server Port</translation>
    </message>
    <message>
        <source>cannot be empty.</source>
        <translation>cannot be empty.</translation>
    </message>
    <message>
        <source>Invalid IP address or domain name.</source>
        <translation>Invalid IP address or domain name.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CStateDetectCVRNickNameItem</name>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Central Video Recorder</source>
        <translation>Central Video Recorder</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Exception</source>
        <translation>Exception</translation>
    </message>
    <message>
        <source>No Recording</source>
        <translation>No Recording</translation>
    </message>
    <message>
        <source>Click to view more information.</source>
        <translation>Click to view more information.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CStateDetectNVRNickNameItem</name>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>NVR Server</source>
        <translation>NVR Server</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Exception</source>
        <translation>Exception</translation>
    </message>
    <message>
        <source>No Recording</source>
        <translation>No Recording</translation>
    </message>
    <message>
        <source>Click to view more information.</source>
        <translation>Click to view more information.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CStateDetectStorageServerNickNameItem</name>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Storage Server</source>
        <translation>Storage Server</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Exception</source>
        <translation>Exception</translation>
    </message>
    <message>
        <source>No Recording</source>
        <translation>No Recording</translation>
    </message>
    <message>
        <source>Click to view more information.</source>
        <translation>Click to view more information.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CStatusDetectionWidget</name>
    <message>
        <source>Configed</source>
        <translation>Configured</translation>
    </message>
    <message>
        <source>UnConfig</source>
        <translation>Not Configured</translation>
    </message>
    <message>
        <source>Smart Parking Management Service</source>
        <translation>Smart Parking Management Service</translation>
    </message>
    <message>
        <source>Stream Media Server Status</source>
        <translation>Stream Media Server Status</translation>
    </message>
    <message>
        <source>Parking Event Server</source>
        <translation>Parking Event Server</translation>
    </message>
    <message>
        <source>Central Storage Server Status</source>
        <translation>Central Storage Server Status</translation>
    </message>
    <message>
        <source>Device Online State</source>
        <translation>Device Online State</translation>
    </message>
    <message>
        <source>Camera Online Ratio</source>
        <translation>Camera Online Ratio</translation>
    </message>
    <message>
        <source>Record Schedule Settings</source>
        <translation>Record Schedule Settings</translation>
    </message>
    <message>
        <source>Record Status</source>
        <translation>Record Status</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Exception</source>
        <translation>Exception</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CStorageServerResourceModel</name>
    <message>
        <source>Alias</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Net Status</source>
        <translation>Net Status</translation>
    </message>
    <message>
        <source>Record Status</source>
        <translation>Record Status</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CStreamMediaServerStatusItem</name>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Disconnected</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CStreamPlayWindow</name>
    <message>
        <source>connecting, please wait...</source>
        <translation>Connecting, please wait...</translation>
    </message>
    <message>
        <source>Reconnecting.</source>
        <translation>Reconnecting.</translation>
    </message>
    <message>
        <source>connecting to device.</source>
        <translation>Connecting to the device.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CSystemSetting</name>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>The voice file can&apos;t over than %1!</source>
        <translation>The sound file cannot be larger than %1!</translation>
    </message>
    <message>
        <source>Video files directory space is not enough.</source>
        <translation>The video folder does not have enough space.</translation>
    </message>
    <message>
        <source>Picture files directory space is not enough.</source>
        <translation>The picture folder does not have enough space.</translation>
    </message>
    <message>
        <source>Do you still want to save the path(s)?</source>
        <translation>Do you still want to save the path(s)?</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>cannot be empty.</source>
        <translation>cannot be empty.</translation>
    </message>
    <message>
        <source>The shortcuts can&apos;t be same!</source>
        <translation>The shortcuts must differ!</translation>
    </message>
    <message>
        <source>Save successful.</source>
        <translation>Save successful.</translation>
    </message>
    <message>
        <source>Save failed.</source>
        <translation>Save failed.</translation>
    </message>
    <message>
        <source>Do you want to recover default system settings?</source>
        <translation>Do you want to recover default system settings?</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CSystemStateWidget</name>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>RAM</source>
        <translation>RAM</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Network</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CSystemUserInfoWidget</name>
    <message>
        <source>User name:</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>Login Time:</source>
        <translation>Login Time:</translation>
    </message>
    <message>
        <source>VUZI CMS:</source>
        <translation>VUZI CMS:</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CSystemUserWidget</name>
    <message>
        <source>Switch user</source>
        <translation>Switch user</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CToolMenuWidget</name>
    <message>
        <source>Open AutoPreview</source>
        <translation>Open Auto Preview</translation>
    </message>
    <message>
        <source>Close AutoPreview</source>
        <translation>Close Auto Preview</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Show Search Conditions</source>
        <translation>Show Search Conditions</translation>
    </message>
    <message>
        <source>Hide Search Conditions</source>
        <translation>Hide Search Conditions</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Exception Record</source>
        <translation>Exception Record</translation>
    </message>
    <message>
        <source>Enable Audio</source>
        <translation>Enable Audio</translation>
    </message>
    <message>
        <source>Disable Audio</source>
        <translation>Disable Audio</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CUpdateInfoWarnWnd</name>
    <message>
        <source>Synchronize SPM configuration information</source>
        <translation>Synchronize the central server&apos;s configuration</translation>
    </message>
    <message>
        <source>Data updated successfully.</source>
        <translation>Data updated successfully.</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CUserComboBox</name>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CVehicle</name>
    <message>
        <source>VehicleInfo</source>
        <translation>Vehicle Information</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CVehicleBrowse</name>
    <message>
        <source>Prev Page</source>
        <translation>Prev Page</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Next Page</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CVehiclePass</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source>Playback failed!</source>
        <translation>Playback failed!</translation>
    </message>
    <message>
        <source>Saving the picture failed: %1</source>
        <translation>Saving the picture failed: %1</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CWindowTitle</name>
    <message>
        <source>Lock</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximize</translation>
    </message>
</context>
<context>
    <name>ParkingLot::LogicResMgrCameraItem</name>
    <message>
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>Luma</source>
        <translation>Luma</translation>
    </message>
    <message>
        <source>Chroma</source>
        <translation>Chroma</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Snow</translation>
    </message>
    <message>
        <source>Streak</source>
        <translation>Streak</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>Freeze</translation>
    </message>
    <message>
        <source>Siglose</source>
        <translation>Signal Loss</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Exception</source>
        <translation>Exception</translation>
    </message>
    <message>
        <source>Video Lost</source>
        <translation>Video Lost</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Storage Server</source>
        <translation>Storage Server</translation>
    </message>
    <message>
        <source>Central Video Recorder</source>
        <translation>Central Video Recorder</translation>
    </message>
    <message>
        <source>NVR Server</source>
        <translation>NVR Server</translation>
    </message>
    <message>
        <source>No Recording</source>
        <translation>No Recording</translation>
    </message>
</context>
<context>
    <name>PlateSearchConditionWidgetUI</name>
    <message>
        <source>NameOwner</source>
        <translation>Owner Name</translation>
    </message>
    <message>
        <source>StopType</source>
        <translation>Parking Type</translation>
    </message>
    <message>
        <source>Extrance/Exit</source>
        <translation>Entrance/Exit</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>Entrance/Exit</source>
        <translation>Entrance/Exit</translation>
    </message>
    <message>
        <source>Parking Duration</source>
        <translation>Parking Duration</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Plate Number</source>
        <translation>Plate Number</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Parking Lot(s)</source>
        <translation>Parking Lot(s)</translation>
    </message>
    <message>
        <source>Vehicle List</source>
        <translation>Vehicle List</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Release Rules</source>
        <translation>Pass Rule</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>End Time</translation>
    </message>
</context>
<context>
    <name>PlaybackControlToolBarUI</name>
    <message>
        <source>Reverse Play</source>
        <translation>Reverse Play</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Reverse Frame</source>
        <translation>Reverse Frame</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Speed Down</source>
        <translation>Speed Down</translation>
    </message>
    <message>
        <source>Speed Up</source>
        <translation>Speed Up</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>UnConfirmed</source>
        <translation>Unconfirmed</translation>
    </message>
    <message>
        <source>VehicleList</source>
        <translation>Vehicle List</translation>
    </message>
    <message>
        <source>WhiteList</source>
        <translation>Whitelist</translation>
    </message>
    <message>
        <source>BlackList</source>
        <translation>Blacklist</translation>
    </message>
    <message>
        <source>ModifyPES</source>
        <translation>Modify Parking Event Server</translation>
    </message>
    <message>
        <source>AddPES</source>
        <translation>Add Parking Event Server</translation>
    </message>
    <message>
        <source>DelPES</source>
        <translation>Delete Parking Event Server</translation>
    </message>
    <message>
        <source>Unknow Vehicle</source>
        <translation>Unknown Vehicle</translation>
    </message>
    <message>
        <source>Download Vehicle List Tempalte</source>
        <translation>Download Vehicle List Template</translation>
    </message>
    <message>
        <source>starts preview failed.</source>
        <translation>Starting the live view failed.</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>Confirmed</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Reserve</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>Exception Vehicle</source>
        <translation>Exception Vehicle</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Function Module Alarm</source>
        <translation>Function Module Alarm</translation>
    </message>
    <message>
        <source>Video Loss Alarm</source>
        <translation>Video Loss Alarm</translation>
    </message>
    <message>
        <source>Device Whitelist Alarm</source>
        <translation>Device Whitelist Alarm</translation>
    </message>
    <message>
        <source>Device Blacklist Alarm</source>
        <translation>Device Blacklist Alarm</translation>
    </message>
    <message>
        <source>System Whitelist Alarm</source>
        <translation>System Whitelist Alarm</translation>
    </message>
    <message>
        <source>System Blacklist Alarm</source>
        <translation>System Blacklist Alarm</translation>
    </message>
    <message>
        <source>System Vehicle List Alarm</source>
        <translation>System Vehicle List Alarm</translation>
    </message>
    <message>
        <source>Alarm Input</source>
        <translation>Alarm Input</translation>
    </message>
    <message>
        <source>Server Exception Alarm</source>
        <translation>Server Exception Alarm</translation>
    </message>
    <message>
        <source>Device Offline Alarm</source>
        <translation>Device Offline Alarm</translation>
    </message>
    <message>
        <source>White List Alarm</source>
        <translation>White List Alarm</translation>
    </message>
    <message>
        <source>Black List Alarm</source>
        <translation>Black List Alarm</translation>
    </message>
    <message>
        <source>Forbidden Period</source>
        <translation>Forbidden Period</translation>
    </message>
    <message>
        <source>Parking After Closing Time Alarm</source>
        <translation>Parking After Closing Time Alarm</translation>
    </message>
    <message>
        <source>Parking Overstaying Alarm</source>
        <translation>Parking Overstaying Alarm</translation>
    </message>
    <message>
        <source>Vehicle List Expired Alarm</source>
        <translation>Vehicle List Expired Alarm</translation>
    </message>
    <message>
        <source>Vehicle List Alarm</source>
        <translation>Vehicle List Alarm</translation>
    </message>
    <message>
        <source>Insufficient Free Spaces Alarm</source>
        <translation>Insufficient Free Spaces Alarm</translation>
    </message>
    <message>
        <source>Add Parking Lot</source>
        <translation>Add Parking Lot</translation>
    </message>
    <message>
        <source>Modify Parking Lot</source>
        <translation>Modify Parking Lot</translation>
    </message>
    <message>
        <source>Remove Parking Lot</source>
        <translation>Remove Parking Lot</translation>
    </message>
    <message>
        <source>Add Gateway</source>
        <translation>Add Gateway</translation>
    </message>
    <message>
        <source>Modify Gateway</source>
        <translation>Modify Gateway</translation>
    </message>
    <message>
        <source>Remove Gateway</source>
        <translation>Remove Gateway</translation>
    </message>
    <message>
        <source>Modify Alarm Rule</source>
        <translation>Modify Alarm Rule</translation>
    </message>
    <message>
        <source>Delete Alarm Rule</source>
        <translation>Delete Alarm Rule</translation>
    </message>
    <message>
        <source>Export Vehicle Pass</source>
        <translation>Export Vehicle Pass</translation>
    </message>
    <message>
        <source>Modify Vehicle License</source>
        <translation>Modify Vehicle License</translation>
    </message>
    <message>
        <source>Save Email Template</source>
        <translation>Save Email Template</translation>
    </message>
    <message>
        <source>Modify Email Template</source>
        <translation>Modify Email Template</translation>
    </message>
    <message>
        <source>Delete Email Template</source>
        <translation>Delete Email Template</translation>
    </message>
    <message>
        <source>Modify Email Settings</source>
        <translation>Modify Email Settings</translation>
    </message>
    <message>
        <source>Modify Log Config</source>
        <translation>Modify Log Config</translation>
    </message>
    <message>
        <source>Delete Error Vehicle</source>
        <translation>Delete Error Vehicle</translation>
    </message>
    <message>
        <source>Add Fuzzy Match Rule</source>
        <translation>Add Fuzzy Match Rule</translation>
    </message>
    <message>
        <source>Delete Fuzzy Match Rule</source>
        <translation>Delete Fuzzy Match Rule</translation>
    </message>
    <message>
        <source>Modify Fuzzy Match Rule</source>
        <translation>Modify Fuzzy Match Rule</translation>
    </message>
    <message>
        <source>Reset Fuzzy Match Rule</source>
        <translation>Reset Fuzzy Match Rule</translation>
    </message>
    <message>
        <source>Add Stream Media Server</source>
        <translation>Add Stream Media Server</translation>
    </message>
    <message>
        <source>Modify Stream Media Server</source>
        <translation>Modify Stream Media Server</translation>
    </message>
    <message>
        <source>Delete Stream Media Server</source>
        <translation>Delete Stream Media Server</translation>
    </message>
    <message>
        <source>Add CVR</source>
        <translation>Add CVR</translation>
    </message>
    <message>
        <source>Modify CVR</source>
        <translation>Modify CVR</translation>
    </message>
    <message>
        <source>Remove CVR</source>
        <translation>Remove CVR</translation>
    </message>
    <message>
        <source>One Key Config CVR</source>
        <translation>One Key Config CVR</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Add Group</translation>
    </message>
    <message>
        <source>Modify Group</source>
        <translation>Modify Group</translation>
    </message>
    <message>
        <source>Del Group</source>
        <translation>Del Group</translation>
    </message>
    <message>
        <source>Modify Camera</source>
        <translation>Modify Camera</translation>
    </message>
    <message>
        <source>Add Storage Device</source>
        <translation>Add Storage Device</translation>
    </message>
    <message>
        <source>Modify Storage Device</source>
        <translation>Modify Storage Device</translation>
    </message>
    <message>
        <source>Delete Storage Device</source>
        <translation>Delete Storage Device</translation>
    </message>
    <message>
        <source>Add NVR</source>
        <translation>Add NVR</translation>
    </message>
    <message>
        <source>Modify NVR</source>
        <translation>Modify NVR</translation>
    </message>
    <message>
        <source>Remove NVR</source>
        <translation>Remove NVR</translation>
    </message>
    <message>
        <source>Stop One Key Config CVR</source>
        <translation>Stop One Key Config CVR</translation>
    </message>
    <message>
        <source>One Key Config NVR</source>
        <translation>One Key Config NVR</translation>
    </message>
    <message>
        <source>Add encode device</source>
        <translation>Add encode device</translation>
    </message>
    <message>
        <source>Modify encode device</source>
        <translation>Modify encode device</translation>
    </message>
    <message>
        <source>Remove encode device</source>
        <translation>Remove encode device</translation>
    </message>
    <message>
        <source>Download Device List Template</source>
        <translation>Download Device List Template</translation>
    </message>
    <message>
        <source>Export Device List</source>
        <translation>Export Device List</translation>
    </message>
    <message>
        <source>Import Device List</source>
        <translation>Import Device List</translation>
    </message>
    <message>
        <source>Export System Log</source>
        <translation>Export System Log</translation>
    </message>
    <message>
        <source>Export Operate Log</source>
        <translation>Export Operate Log</translation>
    </message>
    <message>
        <source>Export Alarm Log</source>
        <translation>Export Alarm Log</translation>
    </message>
    <message>
        <source>Import Vehicle List</source>
        <translation>Import Vehicle List</translation>
    </message>
    <message>
        <source>Modify Vehicle List</source>
        <translation>Modify Vehicle List</translation>
    </message>
    <message>
        <source>Remove Vehicle List</source>
        <translation>Remove Vehicle List</translation>
    </message>
    <message>
        <source>Copy To Vehicle List Info</source>
        <translation>Copy To Vehicle List Info</translation>
    </message>
    <message>
        <source>Add Vehicle Info</source>
        <translation>Add Vehicle Info</translation>
    </message>
    <message>
        <source>Modify Vehicle Info</source>
        <translation>Modify Vehicle Info</translation>
    </message>
    <message>
        <source>Remove Vehicle Info</source>
        <translation>Remove Vehicle Info</translation>
    </message>
    <message>
        <source>Import Vehicle Info</source>
        <translation>Import Vehicle Info</translation>
    </message>
    <message>
        <source>Export Vehicle Info</source>
        <translation>Export Vehicle Info</translation>
    </message>
    <message>
        <source>Add Parking Vehicle Info</source>
        <translation>Add Parking Vehicle Info</translation>
    </message>
    <message>
        <source>Modify Parking Vehicle Info</source>
        <translation>Modify Parking Vehicle Info</translation>
    </message>
    <message>
        <source>Remove Parking Vehicle Info</source>
        <translation>Remove Parking Vehicle Info</translation>
    </message>
    <message>
        <source>Enable Parking Vehicle Info</source>
        <translation>Enable Parking Vehicle Info</translation>
    </message>
    <message>
        <source>Disable Parking Vehicle Info</source>
        <translation>Disable Parking Vehicle Info</translation>
    </message>
    <message>
        <source>Export Parking Vehicle Info</source>
        <translation>Export Parking Vehicle Info</translation>
    </message>
    <message>
        <source>Modify Parking Vehicle</source>
        <translation>Modify Parking Vehicle</translation>
    </message>
    <message>
        <source>Add Vehicle to Vehicle List</source>
        <translation>Add Vehicle to Vehicle List</translation>
    </message>
    <message>
        <source>Remove Vehicle from Vehicle List</source>
        <translation>Remove Vehicle from Vehicle List</translation>
    </message>
    <message>
        <source>Save Record Plan</source>
        <translation>Save Record Plan</translation>
    </message>
    <message>
        <source>Remove Record Plan</source>
        <translation>Remove Record Plan</translation>
    </message>
    <message>
        <source>Save Picture Schedule</source>
        <translation>Save Picture Schedule</translation>
    </message>
    <message>
        <source>Modify Ftp Config</source>
        <translation>Modify Ftp Config</translation>
    </message>
    <message>
        <source>Add BI Timing Send Template</source>
        <translation>Add BI Timing Send Template</translation>
    </message>
    <message>
        <source>Modify BI Timing Send Template</source>
        <translation>Modify BI Timing Send Template</translation>
    </message>
    <message>
        <source>Remove BI Timing Send Template</source>
        <translation>Remove BI Timing Send Template</translation>
    </message>
    <message>
        <source>Enabled Camera</source>
        <translation>Enabled Camera</translation>
    </message>
    <message>
        <source>Disabled Camera</source>
        <translation>Disabled Camera</translation>
    </message>
    <message>
        <source>Save Display Settings of Vehicle Information</source>
        <translation>Save Display Settings of Vehicle Information</translation>
    </message>
    <message>
        <source>Save Information Settings of No Exit Record Vehicle</source>
        <translation>Save Information Settings of No Exit Record Vehicle</translation>
    </message>
    <message>
        <source>Edit License Plate Number</source>
        <translation>Edit License Plate Number</translation>
    </message>
    <message>
        <source>Enable Parking Lot Alarm</source>
        <translation>Enable Parking Lot Alarm</translation>
    </message>
    <message>
        <source>Disable Parking Lot Alarm</source>
        <translation>Disable Parking Lot Alarm</translation>
    </message>
    <message>
        <source>Enable Basic Alarm</source>
        <translation>Enable Basic Alarm</translation>
    </message>
    <message>
        <source>Disable Basic Alarm</source>
        <translation>Disable Basic Alarm</translation>
    </message>
    <message>
        <source>Add Parking Lot Alarm</source>
        <translation>Add Parking Lot Alarm</translation>
    </message>
    <message>
        <source>Edit Parking Lot Alarm</source>
        <translation>Edit Parking Lot Alarm</translation>
    </message>
    <message>
        <source>Delete Parking Lot Alarm</source>
        <translation>Delete Parking Lot Alarm</translation>
    </message>
    <message>
        <source>Add Basic Alarm</source>
        <translation>Add Basic Alarm</translation>
    </message>
    <message>
        <source>Edit Basic Alarm</source>
        <translation>Edit Basic Alarm</translation>
    </message>
    <message>
        <source>Delete Basic Alarm</source>
        <translation>Delete Basic Alarm</translation>
    </message>
    <message>
        <source>Operation Log</source>
        <translation>Operation Log</translation>
    </message>
    <message>
        <source>System Logs</source>
        <translation>System Logs</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Processing...</translation>
    </message>
    <message>
        <source>logins store failed.</source>
        <translation>Logging in to the storage server failed.</translation>
    </message>
    <message>
        <source>logins failed.</source>
        <translation>Login failed.</translation>
    </message>
    <message>
        <source>No preview privilege.</source>
        <translation>No preview privilege.</translation>
    </message>
    <message>
        <source>No record privilege.</source>
        <translation>No record privilege.</translation>
    </message>
    <message>
        <source>No PTZ control privilege.</source>
        <translation>No PTZ control privilege.</translation>
    </message>
    <message>
        <source>No remote playback privilege.</source>
        <translation>No remote playback privilege.</translation>
    </message>
    <message>
        <source>No remote download privilege.</source>
        <translation>No remote download privilege.</translation>
    </message>
    <message>
        <source>No voice talk privilege.</source>
        <translation>No voice talk privilege.</translation>
    </message>
    <message>
        <source>No snapshot privilege.</source>
        <translation>No snapshot privilege.</translation>
    </message>
    <message>
        <source>No camera configure privilege.</source>
        <translation>No camera configure privilege.</translation>
    </message>
    <message>
        <source>No Barrier Operation Privilege.</source>
        <translation>No Barrier Operation Privilege.</translation>
    </message>
    <message>
        <source>No alarm output privilege.</source>
        <translation>No alarm output privilege.</translation>
    </message>
    <message>
        <source>No recive alarm privilege.</source>
        <translation>No receive alarm privilege.</translation>
    </message>
    <message>
        <source>No remote config privilege.</source>
        <translation>No remote config privilege.</translation>
    </message>
    <message>
        <source>No audio broadcast privilege.</source>
        <translation>No audio broadcast privilege.</translation>
    </message>
    <message>
        <source>No user management privilege.</source>
        <translation>No user management privilege.</translation>
    </message>
    <message>
        <source>No event config privilege.</source>
        <translation>No event config privilege.</translation>
    </message>
    <message>
        <source>No Emap config privilege.</source>
        <translation>No Emap config privilege.</translation>
    </message>
    <message>
        <source>No param setting privilege.</source>
        <translation>No param setting privilege.</translation>
    </message>
    <message>
        <source>No close software privilege.</source>
        <translation>No close software privilege.</translation>
    </message>
    <message>
        <source>No Add Report privilege.</source>
        <translation>No Add Report privilege.</translation>
    </message>
    <message>
        <source>No Modify Report privilege.</source>
        <translation>No Modify Report privilege.</translation>
    </message>
    <message>
        <source>No Delete Report privilege.</source>
        <translation>No Delete Report privilege.</translation>
    </message>
    <message>
        <source>No Export Report privilege.</source>
        <translation>No Export Report privilege.</translation>
    </message>
    <message>
        <source>No Print Report privilege.</source>
        <translation>No Print Report privilege.</translation>
    </message>
    <message>
        <source>No Email Send Report privilege.</source>
        <translation>No Email Send Report privilege.</translation>
    </message>
    <message>
        <source>No POS event search privilege.</source>
        <translation>No POS event search privilege.</translation>
    </message>
    <message>
        <source>No POS seach by receipt no. privilege.</source>
        <translation>No POS search by receipt number privilege.</translation>
    </message>
    <message>
        <source>No POS advanced search privilege.</source>
        <translation>No POS advanced search privilege.</translation>
    </message>
    <message>
        <source>No POS event record search privilege.</source>
        <translation>No POS event record search privilege.</translation>
    </message>
    <message>
        <source>The current user does not have permission to playback history track.</source>
        <translation>The current user does not have permission to playback history track.</translation>
    </message>
    <message>
        <source>The current user does not have permission to real time track.</source>
        <translation>The current user does not have permission to real time track.</translation>
    </message>
    <message>
        <source>No POS preview privilege.</source>
        <translation>No POS preview privilege.</translation>
    </message>
    <message>
        <source>No POS playback privilege.</source>
        <translation>No POS playback privilege.</translation>
    </message>
    <message>
        <source>No POS playback export privilege.</source>
        <translation>No POS playback export privilege.</translation>
    </message>
    <message>
        <source>No Alarm Log Export Privilege.</source>
        <translation>No Alarm Log Export Privilege.</translation>
    </message>
    <message>
        <source>No System Log Export Privilege.</source>
        <translation>No System Log Export Privilege.</translation>
    </message>
    <message>
        <source>No Vehicle Log Export Privilege.</source>
        <translation>No Vehicle Log Export Privilege.</translation>
    </message>
    <message>
        <source>Function call error, including the function call sequence error.</source>
        <translation>Function call error, including the function call sequence error.</translation>
    </message>
    <message>
        <source>The input parameter errors, including input parameter bounds, the input value is illegal and so on.</source>
        <translation>The input parameter errors, including input parameter bounds, the input value is illegal and so on.</translation>
    </message>
    <message>
        <source>Not initialized.</source>
        <translation>Not initialized.</translation>
    </message>
    <message>
        <source>This operation is not supported.</source>
        <translation>This operation is not supported.</translation>
    </message>
    <message>
        <source>The operation is canceled by user.</source>
        <translation>The operation is canceled by user.</translation>
    </message>
    <message>
        <source>Device type not matched.</source>
        <translation>Device type not matched.</translation>
    </message>
    <message>
        <source>DNS of Device failure.</source>
        <translation>DNS of Device failure.</translation>
    </message>
    <message>
        <source>Login the Device failed.</source>
        <translation>Login the Device failed.</translation>
    </message>
    <message>
        <source>The device does not exist.</source>
        <translation>The device does not exist.</translation>
    </message>
    <message>
        <source>Server is removed;.</source>
        <translation>The server was removed.</translation>
    </message>
    <message>
        <source>Device name is exist.</source>
        <translation>Device name is exist.</translation>
    </message>
    <message>
        <source>Device is exist.</source>
        <translation>Device is exist.</translation>
    </message>
    <message>
        <source>Device type is not match.</source>
        <translation>Device type is not match.</translation>
    </message>
    <message>
        <source>Device is login.</source>
        <translation>Device is login.</translation>
    </message>
    <message>
        <source>Device is not login.</source>
        <translation>Device is not login.</translation>
    </message>
    <message>
        <source>Device is logining.</source>
        <translation>The device is logging in.</translation>
    </message>
    <message>
        <source>Channel is not exist.</source>
        <translation>Channel is not exist.</translation>
    </message>
    <message>
        <source>Alarm Input is not exist.</source>
        <translation>Alarm Input is not exist.</translation>
    </message>
    <message>
        <source>Decode output is not exist.</source>
        <translation>Decode output is not exist.</translation>
    </message>
    <message>
        <source>Number of devices has reached its limit.</source>
        <translation>Number of devices has reached its limit.</translation>
    </message>
    <message>
        <source>The device DNS error.</source>
        <translation>The device DNS error.</translation>
    </message>
    <message>
        <source>Number of groups has reached its limit.</source>
        <translation>Number of groups has reached its limit.</translation>
    </message>
    <message>
        <source>Number of cameras has reached its limit.</source>
        <translation>Number of cameras has reached its limit.</translation>
    </message>
    <message>
        <source>Number of alarm inputs has reached its limit.</source>
        <translation>Number of alarm inputs has reached its limit.</translation>
    </message>
    <message>
        <source>Number of decode outputs has reached its limit.</source>
        <translation>Number of decode outputs has reached its limit.</translation>
    </message>
    <message>
        <source>Camera exist.</source>
        <translation>Camera exist.</translation>
    </message>
    <message>
        <source>Alarm input exist.</source>
        <translation>Alarm input exist.</translation>
    </message>
    <message>
        <source>Decode output exist.</source>
        <translation>Decode output exist.</translation>
    </message>
    <message>
        <source>Camera is not exist.</source>
        <translation>Camera is not exist.</translation>
    </message>
    <message>
        <source>Decode Output is not exist.</source>
        <translation>Decode Output is not exist.</translation>
    </message>
    <message>
        <source>Group exist.</source>
        <translation>Group exist.</translation>
    </message>
    <message>
        <source>Group is not exist.</source>
        <translation>Group is not exist.</translation>
    </message>
    <message>
        <source>Number of cameras in one group has reached its limit.</source>
        <translation>Number of cameras in one group has reached its limit.</translation>
    </message>
    <message>
        <source>Number of alarm inputs in one group has reached its limit.</source>
        <translation>Number of alarm inputs in one group has reached its limit.</translation>
    </message>
    <message>
        <source>Number of decode outputs in one group has reached its limit.</source>
        <translation>Number of decode outputs in one group has reached its limit.</translation>
    </message>
    <message>
        <source>Camera is offline.</source>
        <translation>Camera is offline.</translation>
    </message>
    <message>
        <source>This window has been previewing.</source>
        <translation>This window has been previewing.</translation>
    </message>
    <message>
        <source>This window has been playback.</source>
        <translation>This window has been playback.</translation>
    </message>
    <message>
        <source>Camera disable or not exists.</source>
        <translation>Camera disable or not exists.</translation>
    </message>
    <message>
        <source>Alarm input disable or not exists.</source>
        <translation>Alarm input disable or not exists.</translation>
    </message>
    <message>
        <source>Open file failed.</source>
        <translation>Open file failed.</translation>
    </message>
    <message>
        <source>Analyze data no resource.</source>
        <translation>Analyze data no resource.</translation>
    </message>
    <message>
        <source>The user to cancel the operation.</source>
        <translation>The user to cancel the operation.</translation>
    </message>
    <message>
        <source>Insert the record label failed.</source>
        <translation>Insert the record label failed.</translation>
    </message>
    <message>
        <source>Get play ctrl resource failed.</source>
        <translation>Get play ctrl resource failed.</translation>
    </message>
    <message>
        <source>Find the video file fails.</source>
        <translation>Find the video file fails.</translation>
    </message>
    <message>
        <source>Not enough memory.</source>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <source>Getting data from media device is failed.</source>
        <translation>Getting data from media device is failed.</translation>
    </message>
    <message>
        <source>Server not support reverse playback.</source>
        <translation>Server not support reverse playback.</translation>
    </message>
    <message>
        <source>Don&apos;t support clip when reverse playback.</source>
        <translation>Don&apos;t support clip when reverse playback.</translation>
    </message>
    <message>
        <source>Download file failed.</source>
        <translation>Download file failed.</translation>
    </message>
    <message>
        <source>No more files.</source>
        <translation>No more files.</translation>
    </message>
    <message>
        <source>Has not get stream.</source>
        <translation>No stream received yet.</translation>
    </message>
    <message>
        <source>Get stream from NAS don&apos;t support set speed.</source>
        <translation>Get stream from NAS don&apos;t support set speed.</translation>
    </message>
    <message>
        <source>Invalid setting in the SMTP server address.</source>
        <translation>Invalid setting in the SMTP server address.</translation>
    </message>
    <message>
        <source>Invalid SMTP server login user name.</source>
        <translation>Invalid SMTP server login user name.</translation>
    </message>
    <message>
        <source>Invalid SMTP server password.</source>
        <translation>Invalid SMTP server password.</translation>
    </message>
    <message>
        <source>Invalid email to address.</source>
        <translation>Invalid email to address.</translation>
    </message>
    <message>
        <source>Invalid email from address.</source>
        <translation>Invalid email from address.</translation>
    </message>
    <message>
        <source>Construct mail failed.</source>
        <translation>Construct mail failed.</translation>
    </message>
    <message>
        <source>Add accessories failed.</source>
        <translation>Add accessories failed.</translation>
    </message>
    <message>
        <source>Send email failed.</source>
        <translation>Send email failed.</translation>
    </message>
    <message>
        <source>Invalid video file path.</source>
        <translation>Invalid video file path.</translation>
    </message>
    <message>
        <source>Invalid snapshot file path.</source>
        <translation>Invalid snapshot file path.</translation>
    </message>
    <message>
        <source>Invalid remote configuration file path.</source>
        <translation>Invalid remote configuration file path.</translation>
    </message>
    <message>
        <source>Invalid motion detection sound file path.</source>
        <translation>Invalid motion detection sound file path.</translation>
    </message>
    <message>
        <source>Invalid video abnormal alarm sound file path.</source>
        <translation>Invalid video abnormal alarm sound file path.</translation>
    </message>
    <message>
        <source>Invalid alarm input alarm sound file path.</source>
        <translation>Invalid alarm input alarm sound file path.</translation>
    </message>
    <message>
        <source>Invalid device abnormal alarm sound file path.</source>
        <translation>Invalid device abnormal alarm sound file path.</translation>
    </message>
    <message>
        <source>Invalid user name.</source>
        <translation>Invalid user name.</translation>
    </message>
    <message>
        <source>Invalid password.</source>
        <translation>Invalid password.</translation>
    </message>
    <message>
        <source>Invalid input user permission.</source>
        <translation>Invalid input user permission.</translation>
    </message>
    <message>
        <source>Input user-level error.</source>
        <translation>Input user-level error.</translation>
    </message>
    <message>
        <source>Without the permission of the user-level.</source>
        <translation>Without the permission of the user-level.</translation>
    </message>
    <message>
        <source>This user does not exist.</source>
        <translation>This user does not exist.</translation>
    </message>
    <message>
        <source>The username or password is incorrect.</source>
        <translation>The username or password is incorrect.</translation>
    </message>
    <message>
        <source>Number of users has reached its limit.</source>
        <translation>Number of users has reached its limit.</translation>
    </message>
    <message>
        <source>User name already exists.</source>
        <translation>User name already exists.</translation>
    </message>
    <message>
        <source>Delete the snapshot file failed!</source>
        <translation>Delete the snapshot file failed!</translation>
    </message>
    <message>
        <source>Delete the download/clip file failed!</source>
        <translation>Delete the download/clip file failed!</translation>
    </message>
    <message>
        <source>The SMS server does not exist.</source>
        <translation>The SMS server does not exist.</translation>
    </message>
    <message>
        <source>The Storage server does not exist.</source>
        <translation>The Storage server does not exist.</translation>
    </message>
    <message>
        <source>The VRM server does not exist.</source>
        <translation>The VRM server does not exist.</translation>
    </message>
    <message>
        <source>Have not logined CMS.</source>
        <translation>Have not logined CMS.</translation>
    </message>
    <message>
        <source>Username and password error. Please check the username or password.</source>
        <translation>Username and password error. Please check the username or password.</translation>
    </message>
    <message>
        <source>No privilege. The registered user has no permission to perform the current operation of the device.</source>
        <translation>No privilege. The registered user has no permission to perform the current operation of the device.</translation>
    </message>
    <message>
        <source>SDK is uninitialized. Please call the VNS_Init() interface before calling other interfaces.</source>
        <translation>SDK is uninitialized. Please call the VNS_Init() interface before calling other interfaces.</translation>
    </message>
    <message>
        <source>Channel number error. The device doesn&apos;t have corresponded channel, or this channel has been disabled.</source>
        <translation>Channel number error. The device doesn&apos;t have corresponded channel, or this channel has been disabled.</translation>
    </message>
    <message>
        <source>The number of users connected to the device exceeds the maximum.</source>
        <translation>The number of users connected to the device exceeds the maximum.</translation>
    </message>
    <message>
        <source>Version not match between SDK and device.</source>
        <translation>Version not match between SDK and device.</translation>
    </message>
    <message>
        <source>Failed to connect to the device.</source>
        <translation>Failed to connect to the device.</translation>
    </message>
    <message>
        <source>Failed to send data to the device.</source>
        <translation>Failed to send data to the device.</translation>
    </message>
    <message>
        <source>Failed to receive the data from the device.</source>
        <translation>Failed to receive the data from the device.</translation>
    </message>
    <message>
        <source>Due to a busy device or network, response to the request timeout.</source>
        <translation>Due to a busy device or network, response to the request timeout.</translation>
    </message>
    <message>
        <source>The data transmitted is incorrect. The data send to equipment or received from the device error.</source>
        <translation>The data transmitted is incorrect. The data send to equipment or received from the device error.</translation>
    </message>
    <message>
        <source>The called order error.</source>
        <translation>The called order error.</translation>
    </message>
    <message>
        <source>Device command time out.</source>
        <translation>Device command time out.</translation>
    </message>
    <message>
        <source>Serial port number error. When send data to the serial port, the specified serial port does not exist.</source>
        <translation>Serial port number error. When send data to the serial port, the specified serial port does not exist.</translation>
    </message>
    <message>
        <source>Alarm port number error.</source>
        <translation>Alarm port number error.</translation>
    </message>
    <message>
        <source>Parameter error.</source>
        <translation>Parameter error.</translation>
    </message>
    <message>
        <source>Channel is in error status.</source>
        <translation>Channel is in error status.</translation>
    </message>
    <message>
        <source>There is no hard disk.</source>
        <translation>There is no hard disk.</translation>
    </message>
    <message>
        <source>HDD number error. The HDD number does not exist when format the HDD.</source>
        <translation>HDD number error. The HDD number does not exist when format the HDD.</translation>
    </message>
    <message>
        <source>Device hark disk is full.</source>
        <translation>The device&apos;s hard disk is full.</translation>
    </message>
    <message>
        <source>Device HDD error.</source>
        <translation>Device HDD error.</translation>
    </message>
    <message>
        <source>Device doesn&apos;t support this function.</source>
        <translation>Device doesn&apos;t support this function.</translation>
    </message>
    <message>
        <source>Device is busy. Multi-decoder-dedicated.</source>
        <translation>Device is busy. Multi-decoder-dedicated.</translation>
    </message>
    <message>
        <source>Failed to modify in the device.</source>
        <translation>Failed to modify in the device.</translation>
    </message>
    <message>
        <source>The password inputting format is not correct.</source>
        <translation>The password inputting format is not correct.</translation>
    </message>
    <message>
        <source>Hard disk is formatting, operation cannot be done.</source>
        <translation>Hard disk is formatting, operation cannot be done.</translation>
    </message>
    <message>
        <source>Resources allocation error. Device&apos;s memory may be not enough.</source>
        <translation>Resources allocation error. Device&apos;s memory may be not enough.</translation>
    </message>
    <message>
        <source>Device operation failed.</source>
        <translation>Device operation failed.</translation>
    </message>
    <message>
        <source>The software failed to capture voice or open audio output while doing voice talk or voice broadcasting.</source>
        <translation>The software failed to capture voice or open audio output while doing voice talk or voice broadcasting.</translation>
    </message>
    <message>
        <source>Device is doing voice talk  with other client software.</source>
        <translation>Device is doing voice talk  with other client software.</translation>
    </message>
    <message>
        <source>Time input is not correct.</source>
        <translation>Time input is not correct.</translation>
    </message>
    <message>
        <source>There is no appointed file when playback.</source>
        <translation>There is no appointed file when playback.</translation>
    </message>
    <message>
        <source>Failed to create a file.</source>
        <translation>Failed to create a file.</translation>
    </message>
    <message>
        <source>Failed to open a file.</source>
        <translation>Failed to open a file.</translation>
    </message>
    <message>
        <source>The last operation is not finished.</source>
        <translation>The last operation is not finished.</translation>
    </message>
    <message>
        <source>Failed to get the current play time.</source>
        <translation>Failed to get the current play time.</translation>
    </message>
    <message>
        <source>Failed to play.</source>
        <translation>Failed to play.</translation>
    </message>
    <message>
        <source>The file input format is not correct.</source>
        <translation>The file input format is not correct.</translation>
    </message>
    <message>
        <source>The path is error.</source>
        <translation>The path is error.</translation>
    </message>
    <message>
        <source>Resources allocation error. PC&apos;s memory may be not enough.</source>
        <translation>Resources allocation error. PC&apos;s memory may be not enough.</translation>
    </message>
    <message>
        <source>Sound card mode error. The audio play mode in use does not match the one in configuration.</source>
        <translation>Sound card mode error. The audio play mode in use does not match the one in configuration.</translation>
    </message>
    <message>
        <source>Buffer is not enough.</source>
        <translation>Buffer is not enough.</translation>
    </message>
    <message>
        <source>Failed to establish socket.</source>
        <translation>Failed to establish socket.</translation>
    </message>
    <message>
        <source>Failed to set socket.</source>
        <translation>Failed to set socket.</translation>
    </message>
    <message>
        <source>The number of registration connections or the number of  preview connections exceeds the maximum number of SDK supports.</source>
        <translation>The number of registration connections or the number of  preview connections exceeds the maximum number of SDK supports.</translation>
    </message>
    <message>
        <source>The user does not exist. Registered User ID has written off or not available.</source>
        <translation>The user does not exist. Registered User ID has written off or not available.</translation>
    </message>
    <message>
        <source>Failed to write on the device&apos;s flash during upgrade.</source>
        <translation>Failed to write on the device&apos;s flash during upgrade.</translation>
    </message>
    <message>
        <source>Failed to upgrade device.</source>
        <translation>Failed to upgrade device.</translation>
    </message>
    <message>
        <source>The decode card is initialed.</source>
        <translation>The decode card is initialed.</translation>
    </message>
    <message>
        <source>The number of login users has reached the maximum number.</source>
        <translation>The number of login users has reached the maximum number.</translation>
    </message>
    <message>
        <source>Failed to get the local PC&apos;s IP or MAC.</source>
        <translation>Failed to get the local PC&apos;s IP or MAC.</translation>
    </message>
    <message>
        <source>The channel of the device did not start coding.</source>
        <translation>The channel of the device did not start coding.</translation>
    </message>
    <message>
        <source>IP address does not match.</source>
        <translation>IP address does not match.</translation>
    </message>
    <message>
        <source>MAC address does not match.</source>
        <translation>MAC address does not match.</translation>
    </message>
    <message>
        <source>Language mismatch. Language of the firmware does not match the language of the device.</source>
        <translation>Language mismatch. Language of the firmware does not match the language of the device.</translation>
    </message>
    <message>
        <source>The number of play channel has reached the maximum number.</source>
        <translation>The number of play channel has reached the maximum number.</translation>
    </message>
    <message>
        <source>There is no enough space to backup file.</source>
        <translation>There is no enough space to backup file.</translation>
    </message>
    <message>
        <source>There is no backup device.</source>
        <translation>There is no backup device.</translation>
    </message>
    <message>
        <source>The bits of picture does not match.</source>
        <translation>The bits of picture does not match.</translation>
    </message>
    <message>
        <source>The dimension is over 128*256.</source>
        <translation>The dimension is over 128*256.</translation>
    </message>
    <message>
        <source>The size of picture is over 100K.</source>
        <translation>The size of picture is over 100K.</translation>
    </message>
    <message>
        <source>Failed to load to the current directory Player SDK.</source>
        <translation>Failed to load to the current directory Player SDK.</translation>
    </message>
    <message>
        <source>Failed to load Yelmik.</source>
        <translation>Failed to load Yelmik.</translation>
    </message>
    <message>
        <source>Sound card is used exclusively by other application.</source>
        <translation>Sound card is used exclusively by other application.</translation>
    </message>
    <message>
        <source>Failed to join the multicast group.</source>
        <translation>Failed to join the multicast group.</translation>
    </message>
    <message>
        <source>Failed to create log file.</source>
        <translation>Failed to create log file.</translation>
    </message>
    <message>
        <source>Failed to bind socket.</source>
        <translation>Failed to bind socket.</translation>
    </message>
    <message>
        <source>Socket is closed.</source>
        <translation>Socket is closed.</translation>
    </message>
    <message>
        <source>The user ID is operating.</source>
        <translation>The user ID is operating.</translation>
    </message>
    <message>
        <source>Failed to listen.</source>
        <translation>Failed to listen.</translation>
    </message>
    <message>
        <source>SDK program exception.</source>
        <translation>SDK program exception.</translation>
    </message>
    <message>
        <source>Write file failed.</source>
        <translation>Write file failed.</translation>
    </message>
    <message>
        <source>Formating read-only HDD is forbidden.</source>
        <translation>Formating read-only HDD is forbidden.</translation>
    </message>
    <message>
        <source>There exist a user with the same name as in the remote user configuration structures.</source>
        <translation>There exist a user with the same name as in the remote user configuration structures.</translation>
    </message>
    <message>
        <source>Device model does not match when importing parameters.</source>
        <translation>Device model does not match when importing parameters.</translation>
    </message>
    <message>
        <source>The language does not match when importing parameters.</source>
        <translation>The language does not match when importing parameters.</translation>
    </message>
    <message>
        <source>The software version does not match when importing parameter.</source>
        <translation>The software version does not match when importing parameter.</translation>
    </message>
    <message>
        <source>IP channel isn&apos;t online when previewing.</source>
        <translation>IP channel isn&apos;t online when previewing.</translation>
    </message>
    <message>
        <source>This record file insert the record label to limit.</source>
        <translation>This record file insert the record label to limit.</translation>
    </message>
    <message>
        <source>Existing name.</source>
        <translation>Existing name.</translation>
    </message>
    <message>
        <source>Number of arrays has reached its limit.</source>
        <translation>Number of arrays has reached its limit.</translation>
    </message>
    <message>
        <source>Number of virtual disks has reached its limit.</source>
        <translation>Number of virtual disks has reached its limit.</translation>
    </message>
    <message>
        <source>Virtual disk slot is full.</source>
        <translation>Virtual disk slot is full.</translation>
    </message>
    <message>
        <source>Physical disk for rebuilding array is with error status.</source>
        <translation>Physical disk for rebuilding array is with error status.</translation>
    </message>
    <message>
        <source>Physical disk for rebuilding array is specified as spare drive.</source>
        <translation>Physical disk for rebuilding array is specified as spare drive.</translation>
    </message>
    <message>
        <source>Physical disk for rebuilding array is not idle.</source>
        <translation>Physical disk for rebuilding array is not idle.</translation>
    </message>
    <message>
        <source>Unable to migrate from the current array type to the new array type.</source>
        <translation>Unable to migrate from the current array type to the new array type.</translation>
    </message>
    <message>
        <source>The migration operation has been paused.</source>
        <translation>The migration operation has been paused.</translation>
    </message>
    <message>
        <source>The migration operation has been canceled.</source>
        <translation>The migration operation has been canceled.</translation>
    </message>
    <message>
        <source>Operation failed! Please delete the virtual disk existed in the array first.</source>
        <translation>Operation failed! Please delete the virtual disk existed in the array first.</translation>
    </message>
    <message>
        <source>Target physical disk is part of the virtual disk and is functional.</source>
        <translation>Target physical disk is part of the virtual disk and is functional.</translation>
    </message>
    <message>
        <source>Specified physical disk is assigned to a virtual disk.</source>
        <translation>Specified physical disk is assigned to a virtual disk.</translation>
    </message>
    <message>
        <source>Number of physical disks doesn&apos;t fit the specified RAID level.</source>
        <translation>Number of physical disks doesn&apos;t fit the specified RAID level.</translation>
    </message>
    <message>
        <source>Specified virtual disk is functional.</source>
        <translation>Specified virtual disk is functional.</translation>
    </message>
    <message>
        <source>BGA is running.</source>
        <translation>BGA is running.</translation>
    </message>
    <message>
        <source>Can not create virtual disk with ATAPI drive.</source>
        <translation>Can not create virtual disk with ATAPI drive.</translation>
    </message>
    <message>
        <source>Migration is not necessary.</source>
        <translation>Migration is not necessary.</translation>
    </message>
    <message>
        <source>Physical disks are not of the same type.</source>
        <translation>Physical disks are not of the same type.</translation>
    </message>
    <message>
        <source>No virtual disk exist on the specified array.</source>
        <translation>No virtual disk exist on the specified array.</translation>
    </message>
    <message>
        <source>Disk space is too small to be assigned as spare drive.</source>
        <translation>Disk space is too small to be assigned as spare drive.</translation>
    </message>
    <message>
        <source>Disk is already assigned as a spare drive for an array.</source>
        <translation>Disk is already assigned as a spare drive for an array.</translation>
    </message>
    <message>
        <source>Disk is missing from an array.</source>
        <translation>Disk is missing from an array.</translation>
    </message>
    <message>
        <source>Not enough permissions.</source>
        <translation>Not enough permissions.</translation>
    </message>
    <message>
        <source>Camera can not be used.</source>
        <translation>Camera can not be used.</translation>
    </message>
    <message>
        <source>Window channel No. error.</source>
        <translation>Window channel No. error.</translation>
    </message>
    <message>
        <source>Window layer error.</source>
        <translation>Window layer error.</translation>
    </message>
    <message>
        <source>Incorrect window number! The number of the screens that can be covered by a single window has exceeded the limitation (maximum 16 for horizontal and maximum 8 for vertical).</source>
        <translation>Incorrect window number! The number of the screens that can be covered by a single window has exceeded the limitation (maximum 16 for horizontal and maximum 8 for vertical).</translation>
    </message>
    <message>
        <source>Output resolution error.</source>
        <translation>Output resolution error.</translation>
    </message>
    <message>
        <source>Layout No. error.</source>
        <translation>Layout No. error.</translation>
    </message>
    <message>
        <source>Input resolution not supported.</source>
        <translation>Input resolution not supported.</translation>
    </message>
    <message>
        <source>Sub-device is offline.</source>
        <translation>Sub-device is offline.</translation>
    </message>
    <message>
        <source>No idle decoding channel is available.</source>
        <translation>No idle decoding channel is available.</translation>
    </message>
    <message>
        <source>Max. number of windows can be opened.</source>
        <translation>Max. number of windows can be opened.</translation>
    </message>
    <message>
        <source>The display processor is not linked.</source>
        <translation>The display processor is not linked.</translation>
    </message>
    <message>
        <source>Executing plan...please stop it first.</source>
        <translation>Executing plan...please stop it first.</translation>
    </message>
    <message>
        <source>The decoding board is in use.</source>
        <translation>The decoding board is in use.</translation>
    </message>
    <message>
        <source>The video data volume of the output board has reached the limit.</source>
        <translation>The video data volume of the output board has reached the limit.</translation>
    </message>
    <message>
        <source>Duplicate Username.</source>
        <translation>Duplicate Username.</translation>
    </message>
    <message>
        <source>Invalid Username.</source>
        <translation>Invalid Username.</translation>
    </message>
    <message>
        <source>The input matrix is in use. The matrix signal is displayed.</source>
        <translation>The input matrix is in use. The matrix signal is displayed.</translation>
    </message>
    <message>
        <source>Different channel type (the channel type of matrix output and controller input is unmatched).</source>
        <translation>Different channel type (the channel type of matrix output and controller input is unmatched).</translation>
    </message>
    <message>
        <source>The input channel is bound by other matrix.</source>
        <translation>The input channel is bound by other matrix.</translation>
    </message>
    <message>
        <source>No more matrix output channel can be used.</source>
        <translation>No more matrix output channel can be used.</translation>
    </message>
    <message>
        <source>No more video input signal source can be added.</source>
        <translation>No more video input signal source can be added.</translation>
    </message>
    <message>
        <source>The input channel is in use.</source>
        <translation>The input channel is in use.</translation>
    </message>
    <message>
        <source>The size of the base picture is unmatched.</source>
        <translation>The size of the base picture is unmatched.</translation>
    </message>
    <message>
        <source>No more windows can be opened for a single signal source.</source>
        <translation>No more windows can be opened for a single signal source.</translation>
    </message>
    <message>
        <source>The signal scaling range exceeds the limitation.</source>
        <translation>The signal scaling range exceeds the limitation.</translation>
    </message>
    <message>
        <source>Single signal source cannot repeatedly cross the screen.</source>
        <translation>Single signal source cannot repeatedly cross the screen.</translation>
    </message>
    <message>
        <source>Ultra HD sources cannot repeatedly open window.</source>
        <translation>Ultra HD sources cannot repeatedly open window.</translation>
    </message>
    <message>
        <source>Virtual LED width is greater than the limit value.</source>
        <translation>Virtual LED width is greater than the limit value.</translation>
    </message>
    <message>
        <source>Virtual LED character number is greater than the limit value.</source>
        <translation>Virtual LED character number is greater than the limit value.</translation>
    </message>
    <message>
        <source>Input parameter is invalid.</source>
        <translation>Input parameter is invalid.</translation>
    </message>
    <message>
        <source>Allocate memory failed.</source>
        <translation>Allocate memory failed.</translation>
    </message>
    <message>
        <source>Open the file failed.</source>
        <translation>Open the file failed.</translation>
    </message>
    <message>
        <source>Create thread or event failed.</source>
        <translation>Create thread or event failed.</translation>
    </message>
    <message>
        <source>The file data is unknown.</source>
        <translation>The file data is unknown.</translation>
    </message>
    <message>
        <source>Read file failed.</source>
        <translation>Read file failed.</translation>
    </message>
    <message>
        <source>Get file information failed.</source>
        <translation>Get file information failed.</translation>
    </message>
    <message>
        <source>No matching file found.</source>
        <translation>No matching file found.</translation>
    </message>
    <message>
        <source>Can&apos;t move to the specified position.</source>
        <translation>Can&apos;t move to the specified position.</translation>
    </message>
    <message>
        <source>Get stream size failed.</source>
        <translation>Get stream size failed.</translation>
    </message>
    <message>
        <source>Get stream header failed.</source>
        <translation>Get stream header failed.</translation>
    </message>
    <message>
        <source>File dir error.</source>
        <translation>File dir error.</translation>
    </message>
    <message>
        <source>No support version.</source>
        <translation>No support version.</translation>
    </message>
    <message>
        <source>Stream media server init loading error.</source>
        <translation>Stream media server init loading error.</translation>
    </message>
    <message>
        <source>Stream media server error.</source>
        <translation>Stream media server error.</translation>
    </message>
    <message>
        <source>The session is ended.</source>
        <translation>The session is ended.</translation>
    </message>
    <message>
        <source>The query sql is error.</source>
        <translation>The query sql is error.</translation>
    </message>
    <message>
        <source>The database is locked.</source>
        <translation>The database is locked.</translation>
    </message>
    <message>
        <source>Database error.</source>
        <translation>Database error.</translation>
    </message>
    <message>
        <source>Reboot stream media server failed.</source>
        <translation>Reboot stream media server failed.</translation>
    </message>
    <message>
        <source>Get steam media server status failed.</source>
        <translation>Getting the stream media server status failed.</translation>
    </message>
    <message>
        <source>Network error.</source>
        <translation>Network error.</translation>
    </message>
    <message>
        <source>Error code is</source>
        <translation>Error code is</translation>
    </message>
    <message>
        <source>controls PTZ failed.</source>
        <translation>controls PTZ failed.</translation>
    </message>
    <message>
        <source>Onekey focus failed.</source>
        <translation>Onekey focus failed.</translation>
    </message>
    <message>
        <source>Reset length failed.</source>
        <translation>Reset length failed.</translation>
    </message>
    <message>
        <source>Set Presets Name failed.</source>
        <translation>Set Presets Name failed.</translation>
    </message>
    <message>
        <source>Get Presets Name failed.</source>
        <translation>Get Presets Name failed.</translation>
    </message>
    <message>
        <source>Failed to get patrol information.</source>
        <translation>Failed to get patrol information.</translation>
    </message>
    <message>
        <source>Patrol time ranges from 1 to 30.</source>
        <translation>Patrol time ranges from 1 to 30.</translation>
    </message>
    <message>
        <source>Patrol speed ranges from 1 to 40.</source>
        <translation>Patrol speed ranges from 1 to 40.</translation>
    </message>
    <message>
        <source>Time can&apos;t be empty.</source>
        <translation>Time can&apos;t be empty.</translation>
    </message>
    <message>
        <source>Speed can&apos;t be empty.</source>
        <translation>Speed can&apos;t be empty.</translation>
    </message>
    <message>
        <source>The total patrol path number has already achieved maximum.</source>
        <translation>The total patrol path number has already achieved maximum.</translation>
    </message>
</context>
<context>
    <name>RTAlarmFilterConditionWidgetUI</name>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
</context>
<context>
    <name>SearchTimeSpan</name>
    <message>
        <source>The start time should be earlier than the end time.</source>
        <translation>The start time should be earlier than the end time.</translation>
    </message>
    <message>
        <source>Search for logs within Max. one month!</source>
        <translation>Search for logs within Max. one month!</translation>
    </message>
</context>
<context>
    <name>SimpleMutiPageWidgetUi</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Record(s)</source>
        <translation>Record(s)</translation>
    </message>
    <message>
        <source>Home Page</source>
        <translation>Home Page</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>Prev Page</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Next Page</translation>
    </message>
    <message>
        <source>Last Page</source>
        <translation>Last Page</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Go</translation>
    </message>
</context>
<context>
    <name>StatusDetFunction</name>
    <message>
        <source>Connected falied.</source>
        <translation>Connection failed.</translation>
    </message>
    <message>
        <source>Not connected.</source>
        <translation>Not connected.</translation>
    </message>
    <message>
        <source>Login failed.</source>
        <translation>Login failed.</translation>
    </message>
    <message>
        <source>Get device configuration failed.</source>
        <translation>Get device configuration failed.</translation>
    </message>
    <message>
        <source>Get device status failed.</source>
        <translation>Get device status failed.</translation>
    </message>
    <message>
        <source>Send SNMP failed.</source>
        <translation>Send SNMP failed.</translation>
    </message>
    <message>
        <source>Event Server receive SNMP failed.</source>
        <translation>Event Server receive SNMP failed.</translation>
    </message>
    <message>
        <source>Offline from VAG.</source>
        <translation>Offline from the access gateway.</translation>
    </message>
    <message>
        <source>Get device status from VAG failed.</source>
        <translation>Get device status from VAG failed.</translation>
    </message>
</context>
<context>
    <name>SystemUserInfoUI</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
</context>
<context>
    <name>VUZISearchConditionWidgetUI</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Plate Number</source>
        <translation>Plate Number</translation>
    </message>
    <message>
        <source>Vehicle Color</source>
        <translation>Vehicle Color</translation>
    </message>
    <message>
        <source>Vehicle Type</source>
        <translation>Vehicle Type</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Vehicle List</source>
        <translation>Vehicle List</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>End Time</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
</context>
<context>
    <name>VehicleInfo</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>*Plate Number</source>
        <translation>*Plate Number</translation>
    </message>
    <message>
        <source>*Time</source>
        <translation>*Time</translation>
    </message>
    <message>
        <source>*Entrance/Exit</source>
        <translation>*Entrance/Exit</translation>
    </message>
    <message>
        <source>*Direction</source>
        <translation>*Direction</translation>
    </message>
    <message>
        <source>Owner Name</source>
        <translation>Owner Name</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Country:</translation>
    </message>
    <message>
        <source>Entry Rule</source>
        <translation>Entry Rule</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>VehicleSearchWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
</TS>
