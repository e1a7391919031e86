/*
 * Turns a (module, code) error pair into one translated line for the user. Constant tables map
 * each module to rows of code, translation context and source text, and a separate list maps
 * modules to display names. GetErrorInfoByCode searches both linearly and joins a translated
 * prefix, the module name, the code in brackets and, when a row matches, the translated
 * description in parentheses. GetErrorInfo does the same for the last error recorded through
 * Plinth::Error, such as the pair SetLoginResult stores. The object itself holds no state; every
 * lookup reads the read-only file-level arrays.
 */
#include "controller/Public/ErrorInfoMgr.h"

#include <Plinth/Error.h>

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace ParkingLot {

namespace {

// The texts are translation keys: they stay exactly as the translation files
// know them, spelling included.
struct ErrorRow {
    // Compared with == against the signed code as given, so negative codes such as module 102's -2
    // match too. If two rows in one table shared a code, the earlier row would always win, because
    // the search stops at the first match.
    int code;
    // Must equal the context given to QT_TRANSLATE_NOOP in the same row, because translate looks
    // the text up under this context. On a mismatch, or with no translation loaded, translate
    // returns the English source text unchanged. Most rows use QObject; the rows for module 0
    // codes 320 to 322 and for modules 100 and 102 use the class's own context, so their
    // translations must be filed under that context.
    const char* context;
    // QT_TRANSLATE_NOOP only marks the literal for extraction and yields it unchanged. Translation
    // happens later, in GetErrorDescription, so the language installed at call time is used, not
    // the one at start-up.
    const char* text;
};

// Module 0.
const ErrorRow kModule0[] = {
    {2, "QObject", QT_TRANSLATE_NOOP("QObject", "Function call error, including the function call sequence error.")},
    {3, "QObject", QT_TRANSLATE_NOOP("QObject", "The input parameter errors, including input parameter bounds, the input value is illegal and so on.")},
    {4, "QObject", QT_TRANSLATE_NOOP("QObject", "Not initialized.")},
    {5, "QObject", QT_TRANSLATE_NOOP("QObject", "This operation is not supported.")},
    {51, "QObject", QT_TRANSLATE_NOOP("QObject", "The operation is canceled by user.")},
    {100, "QObject", QT_TRANSLATE_NOOP("QObject", "Device type not matched.")},
    {101, "QObject", QT_TRANSLATE_NOOP("QObject", "DNS of Device failure.")},
    {102, "QObject", QT_TRANSLATE_NOOP("QObject", "Login the Device failed.")},
    {103, "QObject", QT_TRANSLATE_NOOP("QObject", "The device does not exist.")},
    {106, "QObject", QT_TRANSLATE_NOOP("QObject", "Server is removed;.")},
    {107, "QObject", QT_TRANSLATE_NOOP("QObject", "Device name is exist.")},
    {108, "QObject", QT_TRANSLATE_NOOP("QObject", "Device is exist.")},
    {109, "QObject", QT_TRANSLATE_NOOP("QObject", "Device type is not match.")},
    {110, "QObject", QT_TRANSLATE_NOOP("QObject", "Device type is not match.")},
    {111, "QObject", QT_TRANSLATE_NOOP("QObject", "Device type is not match.")},
    {112, "QObject", QT_TRANSLATE_NOOP("QObject", "Device is login.")},
    {113, "QObject", QT_TRANSLATE_NOOP("QObject", "Device is not login.")},
    {114, "QObject", QT_TRANSLATE_NOOP("QObject", "Device is logining.")},
    {115, "QObject", QT_TRANSLATE_NOOP("QObject", "Channel is not exist.")},
    {116, "QObject", QT_TRANSLATE_NOOP("QObject", "Alarm Input is not exist.")},
    {117, "QObject", QT_TRANSLATE_NOOP("QObject", "Decode output is not exist.")},
    {118, "QObject", QT_TRANSLATE_NOOP("QObject", "Number of devices has reached its limit.")},
    {119, "QObject", QT_TRANSLATE_NOOP("QObject", "The device DNS error.")},
    {200, "QObject", QT_TRANSLATE_NOOP("QObject", "Number of groups has reached its limit.")},
    {201, "QObject", QT_TRANSLATE_NOOP("QObject", "Number of cameras has reached its limit.")},
    {202, "QObject", QT_TRANSLATE_NOOP("QObject", "Number of alarm inputs has reached its limit.")},
    {203, "QObject", QT_TRANSLATE_NOOP("QObject", "Number of decode outputs has reached its limit.")},
    {204, "QObject", QT_TRANSLATE_NOOP("QObject", "Camera exist.")},
    {205, "QObject", QT_TRANSLATE_NOOP("QObject", "Alarm input exist.")},
    {206, "QObject", QT_TRANSLATE_NOOP("QObject", "Decode output exist.")},
    {207, "QObject", QT_TRANSLATE_NOOP("QObject", "Camera is not exist.")},
    {208, "QObject", QT_TRANSLATE_NOOP("QObject", "Alarm Input is not exist.")},
    {209, "QObject", QT_TRANSLATE_NOOP("QObject", "Decode Output is not exist.")},
    {210, "QObject", QT_TRANSLATE_NOOP("QObject", "Group exist.")},
    {211, "QObject", QT_TRANSLATE_NOOP("QObject", "Group is not exist.")},
    {212, "QObject", QT_TRANSLATE_NOOP("QObject", "Number of cameras in one group has reached its limit.")},
    {213, "QObject", QT_TRANSLATE_NOOP("QObject", "Number of alarm inputs in one group has reached its limit.")},
    {214, "QObject", QT_TRANSLATE_NOOP("QObject", "Number of decode outputs in one group has reached its limit.")},
    {215, "QObject", QT_TRANSLATE_NOOP("QObject", "Camera is offline.")},
    {300, "QObject", QT_TRANSLATE_NOOP("QObject", "This window has been previewing.")},
    {301, "QObject", QT_TRANSLATE_NOOP("QObject", "This window has been playback.")},
    {302, "QObject", QT_TRANSLATE_NOOP("QObject", "Camera disable or not exists.")},
    {303, "QObject", QT_TRANSLATE_NOOP("QObject", "Alarm input disable or not exists.")},
    {304, "QObject", QT_TRANSLATE_NOOP("QObject", "Open file failed.")},
    {305, "QObject", QT_TRANSLATE_NOOP("QObject", "Analyze data no resource.")},
    {306, "QObject", QT_TRANSLATE_NOOP("QObject", "The user to cancel the operation.")},
    {307, "QObject", QT_TRANSLATE_NOOP("QObject", "Insert the record label failed.")},
    {308, "QObject", QT_TRANSLATE_NOOP("QObject", "Get play ctrl resource failed.")},
    {309, "QObject", QT_TRANSLATE_NOOP("QObject", "Find the video file fails.")},
    {310, "QObject", QT_TRANSLATE_NOOP("QObject", "Not enough memory.")},
    {311, "QObject", QT_TRANSLATE_NOOP("QObject", "Getting data from media device is failed.")},
    {314, "QObject", QT_TRANSLATE_NOOP("QObject", "Server not support reverse playback.")},
    {315, "QObject", QT_TRANSLATE_NOOP("QObject", "Don't support clip when reverse playback.")},
    {316, "QObject", QT_TRANSLATE_NOOP("QObject", "Download file failed.")},
    {317, "QObject", QT_TRANSLATE_NOOP("QObject", "No more files.")},
    {318, "QObject", QT_TRANSLATE_NOOP("QObject", "Has not get stream.")},
    {319, "QObject", QT_TRANSLATE_NOOP("QObject", "Get stream from NAS don't support set speed.")},
    {320, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "Low HDD space.")},
    {321, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "The camera is not configured record schedule.")},
    {322, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "Not configured stream media server.")},
    {500, "QObject", QT_TRANSLATE_NOOP("QObject", "Invalid setting in the SMTP server address.")},
    {501, "QObject", QT_TRANSLATE_NOOP("QObject", "Invalid SMTP server login user name.")},
    {502, "QObject", QT_TRANSLATE_NOOP("QObject", "Invalid SMTP server password.")},
    {503, "QObject", QT_TRANSLATE_NOOP("QObject", "Invalid email to address.")},
    {504, "QObject", QT_TRANSLATE_NOOP("QObject", "Invalid email from address.")},
    {505, "QObject", QT_TRANSLATE_NOOP("QObject", "Construct mail failed.")},
    {506, "QObject", QT_TRANSLATE_NOOP("QObject", "Add accessories failed.")},
    {507, "QObject", QT_TRANSLATE_NOOP("QObject", "Send email failed.")},
    {510, "QObject", QT_TRANSLATE_NOOP("QObject", "Invalid video file path.")},
    {511, "QObject", QT_TRANSLATE_NOOP("QObject", "Invalid snapshot file path.")},
    {512, "QObject", QT_TRANSLATE_NOOP("QObject", "Invalid remote configuration file path.")},
    {513, "QObject", QT_TRANSLATE_NOOP("QObject", "Invalid motion detection sound file path.")},
    {514, "QObject", QT_TRANSLATE_NOOP("QObject", "Invalid video abnormal alarm sound file path.")},
    {515, "QObject", QT_TRANSLATE_NOOP("QObject", "Invalid alarm input alarm sound file path.")},
    {516, "QObject", QT_TRANSLATE_NOOP("QObject", "Invalid device abnormal alarm sound file path.")},
    {520, "QObject", QT_TRANSLATE_NOOP("QObject", "Invalid user name.")},
    {521, "QObject", QT_TRANSLATE_NOOP("QObject", "Invalid password.")},
    {522, "QObject", QT_TRANSLATE_NOOP("QObject", "Invalid input user permission.")},
    {523, "QObject", QT_TRANSLATE_NOOP("QObject", "Input user-level error.")},
    {524, "QObject", QT_TRANSLATE_NOOP("QObject", "Without the permission of the user-level.")},
    {525, "QObject", QT_TRANSLATE_NOOP("QObject", "This user does not exist.")},
    {526, "QObject", QT_TRANSLATE_NOOP("QObject", "The username or password is incorrect.")},
    {527, "QObject", QT_TRANSLATE_NOOP("QObject", "Number of users has reached its limit.")},
    {528, "QObject", QT_TRANSLATE_NOOP("QObject", "User name already exists.")},
    {530, "QObject", QT_TRANSLATE_NOOP("QObject", "Delete the snapshot file failed!")},
    {531, "QObject", QT_TRANSLATE_NOOP("QObject", "Delete the download/clip file failed!")},
    {601, "QObject", QT_TRANSLATE_NOOP("QObject", "The SMS server does not exist.")},
    {602, "QObject", QT_TRANSLATE_NOOP("QObject", "The Storage server does not exist.")},
    {605, "QObject", QT_TRANSLATE_NOOP("QObject", "The VRM server does not exist.")},
    {650, "QObject", QT_TRANSLATE_NOOP("QObject", "Have not logined CMS.")},
};

// Module 1.
const ErrorRow kModule1[] = {
    {1, "QObject", QT_TRANSLATE_NOOP("QObject", "Username and password error. Please check the username or password.")},
    {2, "QObject", QT_TRANSLATE_NOOP("QObject", "No privilege. The registered user has no permission to perform the current operation of the device.")},
    {3, "QObject", QT_TRANSLATE_NOOP("QObject", "SDK is uninitialized. Please call the VNS_Init() interface before calling other interfaces.")},
    {4, "QObject", QT_TRANSLATE_NOOP("QObject", "Channel number error. The device doesn't have corresponded channel, or this channel has been disabled.")},
    {5, "QObject", QT_TRANSLATE_NOOP("QObject", "The number of users connected to the device exceeds the maximum.")},
    {6, "QObject", QT_TRANSLATE_NOOP("QObject", "Version not match between SDK and device.")},
    {7, "QObject", QT_TRANSLATE_NOOP("QObject", "Failed to connect to the device.")},
    {8, "QObject", QT_TRANSLATE_NOOP("QObject", "Failed to send data to the device.")},
    {9, "QObject", QT_TRANSLATE_NOOP("QObject", "Failed to receive the data from the device.")},
    {10, "QObject", QT_TRANSLATE_NOOP("QObject", "Due to a busy device or network, response to the request timeout.")},
    {11, "QObject", QT_TRANSLATE_NOOP("QObject", "The data transmitted is incorrect. The data send to equipment or received from the device error.")},
    {12, "QObject", QT_TRANSLATE_NOOP("QObject", "The called order error.")},
    {13, "QObject", QT_TRANSLATE_NOOP("QObject", "No privilege. The registered user has no permission to perform the current operation of the device.")},
    {14, "QObject", QT_TRANSLATE_NOOP("QObject", "Device command time out.")},
    {15, "QObject", QT_TRANSLATE_NOOP("QObject", "Serial port number error. When send data to the serial port, the specified serial port does not exist.")},
    {16, "QObject", QT_TRANSLATE_NOOP("QObject", "Alarm port number error.")},
    {17, "QObject", QT_TRANSLATE_NOOP("QObject", "Parameter error.")},
    {18, "QObject", QT_TRANSLATE_NOOP("QObject", "Channel is in error status.")},
    {19, "QObject", QT_TRANSLATE_NOOP("QObject", "There is no hard disk.")},
    {20, "QObject", QT_TRANSLATE_NOOP("QObject", "HDD number error. The HDD number does not exist when format the HDD.")},
    {21, "QObject", QT_TRANSLATE_NOOP("QObject", "Device hark disk is full.")},
    {22, "QObject", QT_TRANSLATE_NOOP("QObject", "Device HDD error.")},
    {23, "QObject", QT_TRANSLATE_NOOP("QObject", "Device doesn't support this function.")},
    {24, "QObject", QT_TRANSLATE_NOOP("QObject", "Device is busy. Multi-decoder-dedicated.")},
    {25, "QObject", QT_TRANSLATE_NOOP("QObject", "Failed to modify in the device.")},
    {26, "QObject", QT_TRANSLATE_NOOP("QObject", "The password inputting format is not correct.")},
    {27, "QObject", QT_TRANSLATE_NOOP("QObject", "Hard disk is formatting, operation cannot be done.")},
    {28, "QObject", QT_TRANSLATE_NOOP("QObject", "Resources allocation error. Device's memory may be not enough.")},
    {29, "QObject", QT_TRANSLATE_NOOP("QObject", "Device operation failed.")},
    {30, "QObject", QT_TRANSLATE_NOOP("QObject", "The software failed to capture voice or open audio output while doing voice talk or voice broadcasting.")},
    {31, "QObject", QT_TRANSLATE_NOOP("QObject", "Device is doing voice talk  with other client software.")},
    {32, "QObject", QT_TRANSLATE_NOOP("QObject", "Time input is not correct.")},
    {33, "QObject", QT_TRANSLATE_NOOP("QObject", "There is no appointed file when playback.")},
    {34, "QObject", QT_TRANSLATE_NOOP("QObject", "Failed to create a file.")},
    {35, "QObject", QT_TRANSLATE_NOOP("QObject", "Failed to open a file.")},
    {36, "QObject", QT_TRANSLATE_NOOP("QObject", "The last operation is not finished.")},
    {37, "QObject", QT_TRANSLATE_NOOP("QObject", "Failed to get the current play time.")},
    {38, "QObject", QT_TRANSLATE_NOOP("QObject", "Failed to play.")},
    {39, "QObject", QT_TRANSLATE_NOOP("QObject", "The file input format is not correct.")},
    {40, "QObject", QT_TRANSLATE_NOOP("QObject", "The path is error.")},
    {41, "QObject", QT_TRANSLATE_NOOP("QObject", "Resources allocation error. PC's memory may be not enough.")},
    {42, "QObject", QT_TRANSLATE_NOOP("QObject", "Sound card mode error. The audio play mode in use does not match the one in configuration.")},
    {43, "QObject", QT_TRANSLATE_NOOP("QObject", "Buffer is not enough.")},
    {44, "QObject", QT_TRANSLATE_NOOP("QObject", "Failed to establish socket.")},
    {45, "QObject", QT_TRANSLATE_NOOP("QObject", "Failed to set socket.")},
    {46, "QObject", QT_TRANSLATE_NOOP("QObject", "The number of registration connections or the number of  preview connections exceeds the maximum number of SDK supports.")},
    {47, "QObject", QT_TRANSLATE_NOOP("QObject", "The user does not exist. Registered User ID has written off or not available.")},
    {48, "QObject", QT_TRANSLATE_NOOP("QObject", "Failed to write on the device's flash during upgrade.")},
    {49, "QObject", QT_TRANSLATE_NOOP("QObject", "Failed to upgrade device.")},
    {50, "QObject", QT_TRANSLATE_NOOP("QObject", "The decode card is initialed.")},
    {52, "QObject", QT_TRANSLATE_NOOP("QObject", "The number of login users has reached the maximum number.")},
    {53, "QObject", QT_TRANSLATE_NOOP("QObject", "Failed to get the local PC's IP or MAC.")},
    {54, "QObject", QT_TRANSLATE_NOOP("QObject", "The channel of the device did not start coding.")},
    {55, "QObject", QT_TRANSLATE_NOOP("QObject", "IP address does not match.")},
    {56, "QObject", QT_TRANSLATE_NOOP("QObject", "MAC address does not match.")},
    {57, "QObject", QT_TRANSLATE_NOOP("QObject", "Language mismatch. Language of the firmware does not match the language of the device.")},
    {58, "QObject", QT_TRANSLATE_NOOP("QObject", "The number of play channel has reached the maximum number.")},
    {59, "QObject", QT_TRANSLATE_NOOP("QObject", "There is no enough space to backup file.")},
    {60, "QObject", QT_TRANSLATE_NOOP("QObject", "There is no backup device.")},
    {61, "QObject", QT_TRANSLATE_NOOP("QObject", "The bits of picture does not match.")},
    {62, "QObject", QT_TRANSLATE_NOOP("QObject", "The dimension is over 128*256.")},
    {63, "QObject", QT_TRANSLATE_NOOP("QObject", "The size of picture is over 100K.")},
    {64, "QObject", QT_TRANSLATE_NOOP("QObject", "Failed to load to the current directory Player SDK.")},
    {66, "QObject", QT_TRANSLATE_NOOP("QObject", "Failed to load Yelmik.")},
    {69, "QObject", QT_TRANSLATE_NOOP("QObject", "Sound card is used exclusively by other application.")},
    {70, "QObject", QT_TRANSLATE_NOOP("QObject", "Failed to join the multicast group.")},
    {71, "QObject", QT_TRANSLATE_NOOP("QObject", "Failed to create log file.")},
    {72, "QObject", QT_TRANSLATE_NOOP("QObject", "Failed to bind socket.")},
    {73, "QObject", QT_TRANSLATE_NOOP("QObject", "Socket is closed.")},
    {74, "QObject", QT_TRANSLATE_NOOP("QObject", "The user ID is operating.")},
    {75, "QObject", QT_TRANSLATE_NOOP("QObject", "Failed to listen.")},
    {76, "QObject", QT_TRANSLATE_NOOP("QObject", "SDK program exception.")},
    {77, "QObject", QT_TRANSLATE_NOOP("QObject", "Write file failed.")},
    {78, "QObject", QT_TRANSLATE_NOOP("QObject", "Formating read-only HDD is forbidden.")},
    {79, "QObject", QT_TRANSLATE_NOOP("QObject", "There exist a user with the same name as in the remote user configuration structures.")},
    {80, "QObject", QT_TRANSLATE_NOOP("QObject", "Device model does not match when importing parameters.")},
    {81, "QObject", QT_TRANSLATE_NOOP("QObject", "The language does not match when importing parameters.")},
    {82, "QObject", QT_TRANSLATE_NOOP("QObject", "The software version does not match when importing parameter.")},
    {83, "QObject", QT_TRANSLATE_NOOP("QObject", "IP channel isn't online when previewing.")},
    {87, "QObject", QT_TRANSLATE_NOOP("QObject", "This record file insert the record label to limit.")},
    {200, "QObject", QT_TRANSLATE_NOOP("QObject", "Existing name.")},
    {201, "QObject", QT_TRANSLATE_NOOP("QObject", "Number of arrays has reached its limit.")},
    {202, "QObject", QT_TRANSLATE_NOOP("QObject", "Number of virtual disks has reached its limit.")},
    {203, "QObject", QT_TRANSLATE_NOOP("QObject", "Virtual disk slot is full.")},
    {204, "QObject", QT_TRANSLATE_NOOP("QObject", "Physical disk for rebuilding array is with error status.")},
    {205, "QObject", QT_TRANSLATE_NOOP("QObject", "Physical disk for rebuilding array is specified as spare drive.")},
    {206, "QObject", QT_TRANSLATE_NOOP("QObject", "Physical disk for rebuilding array is not idle.")},
    {207, "QObject", QT_TRANSLATE_NOOP("QObject", "Unable to migrate from the current array type to the new array type.")},
    {208, "QObject", QT_TRANSLATE_NOOP("QObject", "The migration operation has been paused.")},
    {209, "QObject", QT_TRANSLATE_NOOP("QObject", "The migration operation has been canceled.")},
    {210, "QObject", QT_TRANSLATE_NOOP("QObject", "Operation failed! Please delete the virtual disk existed in the array first.")},
    {211, "QObject", QT_TRANSLATE_NOOP("QObject", "Target physical disk is part of the virtual disk and is functional.")},
    {212, "QObject", QT_TRANSLATE_NOOP("QObject", "Specified physical disk is assigned to a virtual disk.")},
    {213, "QObject", QT_TRANSLATE_NOOP("QObject", "Number of physical disks doesn't fit the specified RAID level.")},
    {214, "QObject", QT_TRANSLATE_NOOP("QObject", "Specified virtual disk is functional.")},
    {215, "QObject", QT_TRANSLATE_NOOP("QObject", "BGA is running.")},
    {216, "QObject", QT_TRANSLATE_NOOP("QObject", "Can not create virtual disk with ATAPI drive.")},
    {217, "QObject", QT_TRANSLATE_NOOP("QObject", "Migration is not necessary.")},
    {218, "QObject", QT_TRANSLATE_NOOP("QObject", "Physical disks are not of the same type.")},
    {219, "QObject", QT_TRANSLATE_NOOP("QObject", "No virtual disk exist on the specified array.")},
    {220, "QObject", QT_TRANSLATE_NOOP("QObject", "Disk space is too small to be assigned as spare drive.")},
    {221, "QObject", QT_TRANSLATE_NOOP("QObject", "Disk is already assigned as a spare drive for an array.")},
    {222, "QObject", QT_TRANSLATE_NOOP("QObject", "Disk is missing from an array.")},
    {401, "QObject", QT_TRANSLATE_NOOP("QObject", "Not enough permissions.")},
    {404, "QObject", QT_TRANSLATE_NOOP("QObject", "Camera can not be used.")},
    {901, "QObject", QT_TRANSLATE_NOOP("QObject", "Window channel No. error.")},
    {902, "QObject", QT_TRANSLATE_NOOP("QObject", "Window layer error.")},
    {903, "QObject", QT_TRANSLATE_NOOP("QObject", "Incorrect window number! The number of the screens that can be covered by a single window has exceeded the limitation (maximum 16 for horizontal and maximum 8 for vertical).")},
    {904, "QObject", QT_TRANSLATE_NOOP("QObject", "Output resolution error.")},
    {905, "QObject", QT_TRANSLATE_NOOP("QObject", "Layout No. error.")},
    {906, "QObject", QT_TRANSLATE_NOOP("QObject", "Input resolution not supported.")},
    {907, "QObject", QT_TRANSLATE_NOOP("QObject", "Sub-device is offline.")},
    {908, "QObject", QT_TRANSLATE_NOOP("QObject", "No idle decoding channel is available.")},
    {909, "QObject", QT_TRANSLATE_NOOP("QObject", "Max. number of windows can be opened.")},
    {910, "QObject", QT_TRANSLATE_NOOP("QObject", "The display processor is not linked.")},
    {911, "QObject", QT_TRANSLATE_NOOP("QObject", "Executing plan...please stop it first.")},
    {912, "QObject", QT_TRANSLATE_NOOP("QObject", "The decoding board is in use.")},
    {913, "QObject", QT_TRANSLATE_NOOP("QObject", "The video data volume of the output board has reached the limit.")},
    {914, "QObject", QT_TRANSLATE_NOOP("QObject", "Duplicate Username.")},
    {915, "QObject", QT_TRANSLATE_NOOP("QObject", "Invalid Username.")},
    {916, "QObject", QT_TRANSLATE_NOOP("QObject", "The input matrix is in use. The matrix signal is displayed.")},
    {917, "QObject", QT_TRANSLATE_NOOP("QObject", "Different channel type (the channel type of matrix output and controller input is unmatched).")},
    {918, "QObject", QT_TRANSLATE_NOOP("QObject", "The input channel is bound by other matrix.")},
    {919, "QObject", QT_TRANSLATE_NOOP("QObject", "No more matrix output channel can be used.")},
    {920, "QObject", QT_TRANSLATE_NOOP("QObject", "No more video input signal source can be added.")},
    {921, "QObject", QT_TRANSLATE_NOOP("QObject", "The input channel is in use.")},
    {925, "QObject", QT_TRANSLATE_NOOP("QObject", "The size of the base picture is unmatched.")},
    {927, "QObject", QT_TRANSLATE_NOOP("QObject", "No more windows can be opened for a single signal source.")},
    {928, "QObject", QT_TRANSLATE_NOOP("QObject", "The signal scaling range exceeds the limitation.")},
    {929, "QObject", QT_TRANSLATE_NOOP("QObject", "Single signal source cannot repeatedly cross the screen.")},
    {930, "QObject", QT_TRANSLATE_NOOP("QObject", "Ultra HD sources cannot repeatedly open window.")},
    {931, "QObject", QT_TRANSLATE_NOOP("QObject", "Virtual LED width is greater than the limit value.")},
    {932, "QObject", QT_TRANSLATE_NOOP("QObject", "Virtual LED character number is greater than the limit value.")},
};

// Module 2.
const ErrorRow kModule2[] = {
    {1, "QObject", QT_TRANSLATE_NOOP("QObject", "Input parameter is invalid.")},
    {3, "QObject", QT_TRANSLATE_NOOP("QObject", "Allocate memory failed.")},
    {4, "QObject", QT_TRANSLATE_NOOP("QObject", "Open the file failed.")},
    {5, "QObject", QT_TRANSLATE_NOOP("QObject", "Create thread or event failed.")},
    {6, "QObject", QT_TRANSLATE_NOOP("QObject", "The file data is unknown.")},
    {7, "QObject", QT_TRANSLATE_NOOP("QObject", "The number of registration connections or the number of  preview connections exceeds the maximum number of SDK supports.")},
    {8, "QObject", QT_TRANSLATE_NOOP("QObject", "Read file failed.")},
    {9, "QObject", QT_TRANSLATE_NOOP("QObject", "Get file information failed.")},
    {10, "QObject", QT_TRANSLATE_NOOP("QObject", "No matching file found.")},
    {11, "QObject", QT_TRANSLATE_NOOP("QObject", "Can't move to the specified position.")},
    {12, "QObject", QT_TRANSLATE_NOOP("QObject", "Get stream size failed.")},
    {13, "QObject", QT_TRANSLATE_NOOP("QObject", "Get stream header failed.")},
    {14, "QObject", QT_TRANSLATE_NOOP("QObject", "File dir error.")},
    {15, "QObject", QT_TRANSLATE_NOOP("QObject", "No support version.")},
};

// Module 3.
const ErrorRow kModule3[] = {
    {60, "QObject", QT_TRANSLATE_NOOP("QObject", "Stream media server init loading error.")},
    {80, "QObject", QT_TRANSLATE_NOOP("QObject", "Stream media server error.")},
    {91, "QObject", QT_TRANSLATE_NOOP("QObject", "Input parameter is invalid.")},
    {100, "QObject", QT_TRANSLATE_NOOP("QObject", "The session is ended.")},
    {202, "QObject", QT_TRANSLATE_NOOP("QObject", "The query sql is error.")},
    {203, "QObject", QT_TRANSLATE_NOOP("QObject", "The database is locked.")},
    {204, "QObject", QT_TRANSLATE_NOOP("QObject", "Database error.")},
    {205, "QObject", QT_TRANSLATE_NOOP("QObject", "Reboot stream media server failed.")},
    {206, "QObject", QT_TRANSLATE_NOOP("QObject", "Get steam media server status failed.")},
    {210, "QObject", QT_TRANSLATE_NOOP("QObject", "Network error.")},
};

// Module 100.
const ErrorRow kModule100[] = {
    {10001, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "This user does not exist.")},
    {10002, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "Incorrect password.")},
    {10005, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "User has expired.")},
    {10008, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "User has been frozen.")},
    {10009, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "User has no right.")},
    {10011, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "User right has expired.")},
    {10012, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "The number of user logged in has reached the system's limits.")},
    {10013, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "Domain name is not consistent.")},
    {10014, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "Domain user name or password is error.")},
    {10015, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "Domain configuration is error, can not be connected.")},
    {10016, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "Domain has not configured yet.")},
    {10018, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "Verification code error")},
    {10019, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "Verification code failure")},
    {10020, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "Please enter the Identify Code")},
    {10051, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "fail to connect with cms.")},
    {20008, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "Name exist.")},
    {80008, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "The resource is not exist.")},
    {90000, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "Name exist.")},
    {90001, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "number has reached the maximum.")},
};

// Module 102.
const ErrorRow kModule102[] = {
    {-2, "ParkingLot::CErrorInfoMgr", QT_TRANSLATE_NOOP("ParkingLot::CErrorInfoMgr", "Failed to connect to the VRM server.")},
};
// One entry per module that has a description table. begin and end bound that module's row array,
// the usual half-open range that std::begin and std::end give.
struct ModuleTable {
    unsigned int module;
    // Null in both bounds for modules 8 and 104 to 107; GetErrorDescription checks begin and
    // returns an empty description for them, just as for a module that has no entry at all.
    const ErrorRow* begin;
    const ErrorRow* end;
};

// Modules 8 and 104 to 107 have tables without rows.
const ModuleTable kTables[] = {
    {0, std::begin(kModule0), std::end(kModule0)},
    {1, std::begin(kModule1), std::end(kModule1)},
    {2, std::begin(kModule2), std::end(kModule2)},
    {3, std::begin(kModule3), std::end(kModule3)},
    {8, nullptr, nullptr},
    {100, std::begin(kModule100), std::end(kModule100)},
    {102, std::begin(kModule102), std::end(kModule102)},
    {104, nullptr, nullptr},
    {105, nullptr, nullptr},
    {106, nullptr, nullptr},
    {107, nullptr, nullptr},
};

// Names come from this list alone, independent of kTables. Modules 4 to 7, 9 and 10 are named here
// but have no table, so they get a name and never a description. A module in neither list, such as
// 101 or 103, gets an empty name and no description.
struct ModuleName {
    unsigned int module;
    const char* name;
};

// The names are plain ASCII literals, turned into QString by fromLatin1 in GetModuleName and never
// translated. Lookup is linear and stops at the first matching module number, so the order of
// entries does not matter as long as each number appears once.
const ModuleName kModuleNames[] = {
    {0, "Lotwarden.exe"},
    {1, "VexaNetSDK.dll"},
    {2, "Diskfen.dll"},
    {3, "SMS"},
    {4, "SQLite"},
    {5, "Vidrune.dll"},
    {6, "ZRT.dll"},
    {7, "Morquist.dll"},
    {8, "LocalStorage"},
    {9, "Playmoss.dll"},
    {10, "Gatrell.dll"},
    {100, "Central Management System"},
    {102, "VRM Server"},
    {104, "Storage Server"},
    {105, "VAG Server"},
    {106, "Event Server"},
    {107, "NVR Server"},
};

} // namespace

// No members to set up or release: both lookups read only the file-level arrays, so any number of
// instances give identical texts.
CErrorInfoMgr::CErrorInfoMgr() = default;

CErrorInfoMgr::~CErrorInfoMgr() = default;

// Worked example with no translation loaded: (3, 203) gives "Error code is SMS[203](The database
// is locked.)". (4, 5) gives "Error code is SQLite[5]", because module 4 is named but has no
// table. (101, 7) gives "Error code is [7]", with neither a name nor a description. The result for
// module 0 with code 106 or 51, the codes the log-in manager records, ends with that module's
// texts for a removed server and a cancelled operation.
QString CErrorInfoMgr::GetErrorInfoByCode(int module, int code) const
{
    // The int module is cast to unsigned for both lookups, so a negative module such as -1 becomes
    // 4294967295, matches no entry, and yields an empty name and an empty description.
    const QString description = GetErrorDescription(static_cast<unsigned int>(module), code);
    // Starts with a space that separates it from the prefix. The two-argument arg fills %1 and %2
    // in a single pass, so a module name containing a percent marker is not substituted again.
    // QString::number keeps the sign, so module 102 with code -2 reads "VRM Server[-2]".
    const QString tail =
        QStringLiteral(" %1[%2]").arg(GetModuleName(static_cast<unsigned int>(module)), QString::number(code));
    // The prefix is translated under the QObject context at each call, so it follows the language
    // loaded at that moment like the descriptions do.
    QString text = QCoreApplication::translate("QObject", "Error code is") + tail;
    // An unknown code, a module without rows or an unknown module all leave the description empty,
    // and then the parentheses are left out entirely. No space separates the closing bracket from
    // the opening parenthesis.
    if (!description.isEmpty())
        text += QLatin1Char('(') + description + QLatin1Char(')');
    return text;
}

QString CErrorInfoMgr::GetErrorInfo() const
{
    // Reads the pair most recently stored through Plinth::Error::SetLastError, for example by
    // SetLoginResult after a failed device log-in, and formats it exactly as GetErrorInfoByCode
    // would.
    const Plinth::Error::ErrorCode error = Plinth::Error::GetLastError();
    return GetErrorInfoByCode(error.module, error.code);
}

// Two linear searches: first the module's entry in kTables, then the row with the code inside that
// entry's range. With about a dozen modules and a few hundred rows, the cost is trivial for an
// error message.
QString CErrorInfoMgr::GetErrorDescription(unsigned int module, int code) const
{
    const auto table = std::find_if(std::begin(kTables), std::end(kTables),
                                    [module](const ModuleTable& t) { return t.module == module; });
    // Both a missing module and an entry with null bounds end here with an empty string. The null
    // check is needed because find_if over a null range would find nothing anyway, but end would
    // then be compared to a null pointer.
    if (table == std::end(kTables) || !table->begin)
        return QString();
    // Search stops at the first row whose code matches. For module 1, code 13 finds its own row
    // even though code 2 carries the same text, since only the code is compared.
    const auto row = std::find_if(table->begin, table->end, [code](const ErrorRow& r) { return r.code == code; });
    if (row == table->end)
        return QString();
    // Uses the row's own context and text, so the key looked up is exactly the pair lupdate
    // extracted from the QT_TRANSLATE_NOOP in that row. Without a matching translation the English
    // text is returned as written in the table, spelling included.
    return QCoreApplication::translate(row->context, row->text);
}

QString CErrorInfoMgr::GetModuleName(unsigned int module) const
{
    // Linear search by module number; for example, module 107 yields "NVR Server" and module 4
    // yields "SQLite".
    const auto entry = std::find_if(std::begin(kModuleNames), std::end(kModuleNames),
                                    [module](const ModuleName& m) { return m.module == module; });
    // An unknown module yields an empty QString, which still leaves the surrounding brackets in
    // GetErrorInfoByCode's tail, as in " [7]".
    return entry == std::end(kModuleNames) ? QString() : QString::fromLatin1(entry->name);
}

} // namespace ParkingLot
