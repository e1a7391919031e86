// The compiled schema against the lock file beside it: every message, field
// (number, label, type), enumeration value (position, number) and RPC (index,
// request, response). Client, test site and fixtures all use the same
// generated code, so only this test sees a renumbered or retyped field.

#include "vuzi_interface.pb.h"
#include "vuzi_message.pb.h"

#include <google/protobuf/descriptor.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace gp = google::protobuf;

// Key (what the item is) -> its locked properties.
using Items = std::map<std::string, std::string>;

// Every label other than required and repeated is written as "optional", so the lock cannot tell
// such fields apart by label.
const char* Label(const gp::FieldDescriptor& field)
{
    switch (field.label()) {
    case gp::FieldDescriptor::LABEL_REQUIRED:
        return "required";
    case gp::FieldDescriptor::LABEL_REPEATED:
        return "repeated";
    default:
        return "optional";
    }
}

// Message and enum fields are named by the full name of their type, so switching to another type
// with the same wire layout still shows up. Scalar fields use the descriptor's type name, such as
// "int32" or "string".
std::string TypeName(const gp::FieldDescriptor& field)
{
    if (field.message_type())
        return field.message_type()->full_name();
    if (field.enum_type())
        return field.enum_type()->full_name();
    return field.type_name();
}

// Writes an "enum" item with no properties and one "value" item per value. A value's properties
// are its position in declaration order and then its number: the third value, numbered 7, gives "2
// 7". Reordering values is therefore caught even when their numbers stay.
void AddEnum(const gp::EnumDescriptor& type, Items& items)
{
    items["enum " + type.full_name()] = "";
    for (int i = 0; i < type.value_count(); ++i) {
        const gp::EnumValueDescriptor& value = *type.value(i);
        items["value " + type.full_name() + " " + value.name()] =
            std::to_string(i) + " " + std::to_string(value.number());
    }
}

// Walks a message depth-first: its own fields, then its nested enums, then its nested messages by
// recursion. Keys use full names, so items of a nested type carry "Outer.Inner".
void AddMessage(const gp::Descriptor& type, Items& items)
{
    items["message " + type.full_name()] = "";
    for (int i = 0; i < type.field_count(); ++i) {
        const gp::FieldDescriptor& field = *type.field(i);
        // Properties are number, label and type: a field numbered 3 that is optional int32 gives
        // "3 optional int32".
        items["field " + type.full_name() + " " + field.name()] =
            std::to_string(field.number()) + " " + Label(field) + " " + TypeName(field);
    }
    for (int i = 0; i < type.enum_type_count(); ++i)
        AddEnum(*type.enum_type(i), items);
    for (int i = 0; i < type.nested_type_count(); ++i)
        AddMessage(*type.nested_type(i), items);
}

// Builds the schema side. Each generated file is reached through one message it defines. From each
// file it takes the top-level messages with everything nested in them, the top-level enums, and
// the methods of every service. Items are assigned rather than emplaced, so a key produced twice
// keeps the later properties.
Items Compiled()
{
    Items items;
    for (const gp::FileDescriptor* file :
         {QUILLON_VUZI_MESSAGE::CameraInfo::descriptor()->file(), QUILLON_VUZI_INTERFACE::LoginReq::descriptor()->file()}) {
        for (int i = 0; i < file->message_type_count(); ++i)
            AddMessage(*file->message_type(i), items);
        for (int i = 0; i < file->enum_type_count(); ++i)
            AddEnum(*file->enum_type(i), items);
        for (int s = 0; s < file->service_count(); ++s) {
            const gp::ServiceDescriptor& service = *file->service(s);
            for (int i = 0; i < service.method_count(); ++i) {
                const gp::MethodDescriptor& method = *service.method(i);
                // An rpc's properties are its index in the service, then the request and response
                // full names. This is the order Locked rebuilds after taking the index out of the
                // key.
                items["rpc " + service.full_name() + " " + method.name()] = std::to_string(i) + " "
                                                                            + method.input_type()->full_name() + " "
                                                                            + method.output_type()->full_name();
            }
        }
    }
    return items;
}

// The lock file's lines as items; the key is the kind and the names, the
// rest of the line its properties. Malformed lines are reported.
Items Locked(const std::string& path, std::vector<std::string>& errors)
{
    Items items;
    std::ifstream in(path);
    if (!in) {
        errors.push_back("cannot read " + path);
        return items;
    }
    // Words of the key per kind; the properties follow.
    const std::map<std::string, std::size_t> keyWords = {{"message", 2}, {"enum", 2}, {"field", 3}, {"value", 3},
                                                         {"rpc", 3}};
    const std::map<std::string, std::size_t> propertyWords = {{"message", 0}, {"enum", 0}, {"field", 3},
                                                              {"value", 2}, {"rpc", 3}};
    std::string line;
    // Every line read is counted, including skipped blank and comment lines, so reported numbers
    // match the file's own lines.
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        const auto kind = keyWords.find(w[0]);
        if (kind == keyWords.end() || w.size() != kind->second + propertyWords.at(w[0])) {
            errors.push_back("line " + std::to_string(number) + " is malformed: " + line);
            continue;
        }
        std::string key = w[0];
        std::string properties;
        // The value and rpc lines give the position before the name.
        std::vector<std::string> keyPart;
        std::vector<std::string> propertyPart;
        // "value P.E 2 NAME 7" gives the key "value P.E NAME" and the properties "2 7", the same
        // as AddEnum. "rpc P.S 0 Login P.Req P.Res" gives the key "rpc P.S Login" and the
        // properties "0 P.Req P.Res".
        if (w[0] == "value" || w[0] == "rpc") {
            keyPart = {w[1], w[3]};
            propertyPart = {w[2]};
            propertyPart.insert(propertyPart.end(), w.begin() + 4, w.end());
        } else {
            // For a field line the key adds w[1] and w[2] (message and name), and the three words
            // after them are the properties. Message and enum lines keep only w[1] in the key and
            // have empty properties.
            keyPart.assign(w.begin() + 1, w.begin() + static_cast<long>(kind->second));
            propertyPart.assign(w.begin() + static_cast<long>(kind->second), w.end());
        }
        for (const std::string& part : keyPart)
            key += " " + part;
        for (const std::string& part : propertyPart)
            properties += (properties.empty() ? "" : " ") + part;
        // The first line with a key is kept; later repeats are only reported.
        if (!items.emplace(key, properties).second)
            errors.push_back("line " + std::to_string(number) + " repeats " + key);
    }
    return items;
}

// Every difference between the two, named.
std::vector<std::string> Differences(const Items& locked, const Items& compiled)
{
    std::vector<std::string> differences;
    // The first pass walks the lock in key order and reports missing or changed items. The second
    // pass reports only schema items the lock lacks, so each difference is named once.
    for (const auto& [key, properties] : locked) {
        const auto it = compiled.find(key);
        if (it == compiled.end())
            differences.push_back(key + ": in the lock file, missing from the schema");
        else if (it->second != properties)
            differences.push_back(key + ": the lock file says [" + properties + "], the schema has [" + it->second
                                  + "]");
    }
    for (const auto& [key, properties] : compiled) {
        if (locked.find(key) == locked.end())
            differences.push_back(key + " [" + properties + "]: in the schema, missing from the lock file");
    }
    return differences;
}

TEST(WireFormatLockTest, CompiledSchemaMatchesTheLockFile)
{
    std::vector<std::string> errors;
    const Items locked = Locked(LW_WIRE_LOCK_FILE, errors);
    // EXPECT rather than ASSERT, so a malformed lock is still compared and its differences shown.
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
    const Items compiled = Compiled();
    for (const std::string& difference : Differences(locked, compiled))
        ADD_FAILURE() << difference;
    // The lock covers the whole protocol, not a part of it.
    std::size_t fields = 0, values = 0, rpcs = 0;
    // rfind at position 0 only tests a prefix. The counts come from the lock, so removing the same
    // items from both the schema and the lock still fails here.
    for (const auto& item : locked) {
        fields += item.first.rfind("field ", 0) == 0;
        values += item.first.rfind("value ", 0) == 0;
        rpcs += item.first.rfind("rpc ", 0) == 0;
    }
    EXPECT_EQ(fields, 857u);
    EXPECT_EQ(values, 526u);
    EXPECT_EQ(rpcs, 57u);
}

// The comparison names what changed, so a swapped pair of numbers cannot
// pass unnoticed.
TEST(WireFormatLockTest, ASwappedFieldNumberIsNamed)
{
    std::vector<std::string> errors;
    const Items locked = Locked(LW_WIRE_LOCK_FILE, errors);
    Items changed = Compiled();
    const std::string first = "field QUILLON_VUZI_MESSAGE.CameraInfo channel_no";
    ASSERT_TRUE(changed.count(first));
    // Replaces the number (the text before the first blank) with "99": "3 optional int32" would
    // become "99 optional int32".
    changed[first].replace(0, changed[first].find(' '), "99");
    changed.erase("value QUILLON_VUZI_INTERFACE.ErrorCode CMS_SELECT_NONE");
    changed["rpc QUILLON_VUZI_INTERFACE.ClientService Extra"] = "57 A B";
    const std::vector<std::string> differences = Differences(locked, changed);
    // Three differences are expected: the changed field and the removed value from the lock pass,
    // and the added rpc from the schema pass. The lock pass runs in key order and "field ..."
    // sorts before "value ...", so the field is first.
    ASSERT_EQ(differences.size(), 3u) << testing::PrintToString(differences);
    EXPECT_NE(differences[0].find(first + ": the lock file says ["), std::string::npos) << differences[0];
}

} // namespace
