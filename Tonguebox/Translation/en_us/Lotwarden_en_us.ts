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
</context>
<context>
    <name>BackupOptionWidgetUI</name>
    <message>
        <source>LPimage</source>
        <translation>Plate Picture</translation>
    </message>
</context>
<context>
    <name>CChargingWidgetUI</name>
    <message>
        <source>FuzzyMatching</source>
        <translation>Fuzzy Matching</translation>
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
</context>
<context>
    <name>CExitWidgetUI</name>
    <message>
        <source>Manually</source>
        <translation>Capture</translation>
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
</context>
<context>
    <name>CLiveViewMenuMgr</name>
    <message>
        <source>FishEye Expansion</source>
        <translation>Fisheye Expansion</translation>
    </message>
</context>
<context>
    <name>CorvelPlayWindow::CPlaybackMenuManager</name>
    <message>
        <source>FishEye Expansion</source>
        <translation>Fisheye Expansion</translation>
    </message>
</context>
<context>
    <name>CPTZControlClass</name>
    <message>
        <source>CPTZControlWnd</source>
        <translation>PTZ Control</translation>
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
</context>
<context>
    <name>ParkingLot::CRTAlarmWidget</name>
    <message>
        <source>This Operation will clear all the real-time alarms of current GateWay, would you like to continue?</source>
        <translation>This operation will clear all the real-time alarms of the current gateway. Do you want to continue?</translation>
    </message>
</context>
<context>
    <name>ParkingLot::CBaseWidget</name>
    <message>
        <source>SeriesDevQRcode</source>
        <translation>Device QR Code</translation>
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
</context>
<context>
    <name>ParkingLot::CExceptionRecordModel</name>
    <message>
        <source>NameOwner</source>
        <translation>Owner Name</translation>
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
</context>
<context>
    <name>ParkingLot::CVehicle</name>
    <message>
        <source>VehicleInfo</source>
        <translation>Vehicle Information</translation>
    </message>
</context>
<context>
    <name>StatusDetFunction</name>
    <message>
        <source>Connected falied.</source>
        <translation>Connection failed.</translation>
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
</context>
</TS>
