/*
 * Holds the keyboard table in memory, starting from the defaults, and maps between key types,
 * their operation codes and their display names. Load replaces the table with the stored rows and
 * falls back to the defaults when none are read. Save writes the table in one transaction, or
 * empties the stored table when the table equals the defaults. ResetToDefaults resets memory and
 * empties storage. Names come only from m_mapKeyName, so key types without an entry have an empty
 * name.
 */
#include "logical/System/KeyboardConfig.h"

#include "logical/System/KeyboardSession.h"

#include <Plinth/Assert.h>

namespace tessel {

namespace {

bool IsKeyType(int enumKeyType)
{
    // One range check for 0 to 31, so both -1 and 32 fail.
    return enumKeyType >= 0 && enumKeyType < KeyboardStruct::kKeyCount;
}

} // namespace

CKeyboardConfig::CKeyboardConfig() : m_struKeyboard(KeyboardStruct::Default())
{
    // Key types 0 to 4, 19 and 20 have no entry here, so GetKeyTypeName returns an empty string
    // for them.
    m_mapKeyName = {
        {KeyboardStruct::Invalid, ""},
        {5, "1"}, {6, "2"}, {7, "3"}, {8, "4"}, {9, "5"}, {10, "6"}, {11, "7"}, {12, "8"}, {13, "9"}, {14, "0"},
        {15, "-"}, {16, "+"}, {17, "Home"}, {18, "End"},
        {21, "F2"}, {22, "F3"}, {23, "F4"}, {24, "F5"}, {25, "F6"}, {26, "F7"}, {27, "F8"}, {28, "F9"},
        {29, "F10"}, {30, "F11"}, {31, "F12"},
    };
}

CKeyboardConfig::~CKeyboardConfig() = default;

bool CKeyboardConfig::GetKeyTypes(std::vector<int>& keyTypes)
{
    keyTypes.assign(m_struKeyboard.KeyTypes.begin(), m_struKeyboard.KeyTypes.end());
    return true;
}

int CKeyboardConfig::GetKeyOperation(int enumKeyType)
{
    (void)PLINTH_ASSERT(enumKeyType != KeyboardStruct::Invalid);
    (void)PLINTH_ASSERT(enumKeyType > 0);
    // A key type outside 0 to 31 reads as 0 (no operation) instead of indexing past the array.
    if (!IsKeyType(enumKeyType))
        return 0;
    return m_struKeyboard.Operations[static_cast<std::size_t>(enumKeyType)];
}

int CKeyboardConfig::GetKeyType(int operation)
{
    // Several key types hold 0 (F2 to F10 by default), so 0 maps to no key at all rather than to
    // the first of them.
    if (operation == 0)
        return KeyboardStruct::Invalid;
    // The ascending scan makes the lowest key type win when an operation is assigned twice; with
    // the defaults, code 101 gives key type 5.
    for (int keyType = 0; keyType < KeyboardStruct::kKeyCount; ++keyType) {
        if (m_struKeyboard.Operations[static_cast<std::size_t>(keyType)] == operation)
            return keyType;
    }
    return KeyboardStruct::Invalid;
}

std::string CKeyboardConfig::GetKeyName(int operation)
{
    // Code 101 gives key type 5 and then the name "1"; an unassigned code, or a key type without a
    // name, gives an empty string.
    return GetKeyTypeName(GetKeyType(operation));
}

std::string CKeyboardConfig::GetKeyTypeName(int enumKeyType) const
{
    const auto it = m_mapKeyName.find(enumKeyType);
    return it == m_mapKeyName.end() ? std::string() : it->second;
}

int CKeyboardConfig::FindKeyType(const std::string& name) const
{
    if (name.empty())
        return KeyboardStruct::Invalid;
    // The map iterates in ascending key order, so a duplicated name resolves to its lowest key
    // type.
    for (const auto& entry : m_mapKeyName) {
        if (entry.second == name)
            return entry.first;
    }
    return KeyboardStruct::Invalid;
}

bool CKeyboardConfig::SetKeyOperation(int enumKeyType, int operation)
{
    if (enumKeyType < KeyboardStruct::Invalid) {
        (void)PLINTH_ASSERT(enumKeyType > 0);
        return false;
    }
    // For example, 2 is a fixed key and 32 is out of range, so both return false.
    if (enumKeyType < KeyboardStruct::kFixedKeyCount || enumKeyType >= KeyboardStruct::kKeyCount)
        return false;
    m_struKeyboard.Operations[static_cast<std::size_t>(enumKeyType)] = operation;
    return true;
}

void CKeyboardConfig::Load()
{
    // Query returns false both when no row is stored and when the read fails, and the defaults are
    // then put back explicitly.
    if (!ParkingLot::KeyboardSession::Query(m_struKeyboard))
        m_struKeyboard = KeyboardStruct::Default();
}

void CKeyboardConfig::Unload() {}

bool CKeyboardConfig::Save()
{
    // A table equal to the defaults is stored as no rows; Query then returns false, so Load falls
    // back to the same defaults.
    if (m_struKeyboard == KeyboardStruct::Default())
        return ParkingLot::KeyboardSession::Clear();
    // The delete and the 32 inserts stand or fall together.
    if (!ParkingLot::KeyboardSession::Begin())
        return false;
    // Either a failed write or a failed commit rolls back, so the stored rows stay as they were.
    if (!ParkingLot::KeyboardSession::Save(m_struKeyboard) || !ParkingLot::KeyboardSession::Commit()) {
        ParkingLot::KeyboardSession::Rollback();
        return false;
    }
    return true;
}

bool CKeyboardConfig::ResetToDefaults()
{
    m_struKeyboard = KeyboardStruct::Default();
    // Memory is reset even when Clear fails; the result reports only the storage step.
    return ParkingLot::KeyboardSession::Clear();
}

} // namespace tessel
