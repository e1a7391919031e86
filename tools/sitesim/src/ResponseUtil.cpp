/*
 * Fills unset required fields of a protobuf message with defaults, then writes an error code and
 * an optional total into a response's response_info. FillRequired walks the message by reflection,
 * descending into sub-messages, so SetResponseError calls it first and then overwrites error_code
 * and total on a message whose required fields are all present.
 */
#include "sitesim/ResponseUtil.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace sitesim {

using google::protobuf::FieldDescriptor;

void FillRequired(google::protobuf::Message& message)
{
    const google::protobuf::Descriptor* type = message.GetDescriptor();
    const google::protobuf::Reflection* reflection = message.GetReflection();
    for (int i = 0; i < type->field_count(); ++i) {
        const FieldDescriptor* field = type->field(i);
        // Repeated sub-messages are visited element by element; a singular one is entered only if
        // required or already set, and MutableMessage creates a missing required one.
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            if (field->is_repeated()) {
                for (int j = 0; j < reflection->FieldSize(message, field); ++j)
                    FillRequired(*reflection->MutableRepeatedMessage(&message, field, j));
            } else if (field->is_required() || reflection->HasField(message, field)) {
                FillRequired(*reflection->MutableMessage(&message, field));
            }
            continue;
        }
        // Repeated scalars are never required, so only unset required scalars reach the switch.
        if (!field->is_required() || reflection->HasField(message, field))
            continue;
        switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: reflection->SetInt32(&message, field, 0); break;
        case FieldDescriptor::CPPTYPE_INT64: reflection->SetInt64(&message, field, 0); break;
        case FieldDescriptor::CPPTYPE_UINT32: reflection->SetUInt32(&message, field, 0); break;
        case FieldDescriptor::CPPTYPE_UINT64: reflection->SetUInt64(&message, field, 0); break;
        case FieldDescriptor::CPPTYPE_DOUBLE: reflection->SetDouble(&message, field, 0); break;
        case FieldDescriptor::CPPTYPE_FLOAT: reflection->SetFloat(&message, field, 0); break;
        case FieldDescriptor::CPPTYPE_BOOL: reflection->SetBool(&message, field, false); break;
        case FieldDescriptor::CPPTYPE_STRING: reflection->SetString(&message, field, std::string()); break;
        // Enums get their first declared value, which need not be number 0.
        case FieldDescriptor::CPPTYPE_ENUM: reflection->SetEnum(&message, field, field->enum_type()->value(0)); break;
        case FieldDescriptor::CPPTYPE_MESSAGE: break;
        }
    }
}

void SetResponseError(google::protobuf::Message& response, int code, std::optional<int> total)
{
    FillRequired(response);
    const FieldDescriptor* infoField = response.GetDescriptor()->FindFieldByName("response_info");
    if (infoField && infoField->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
        google::protobuf::Message* info = response.GetReflection()->MutableMessage(&response, infoField);
        const google::protobuf::Reflection* reflection = info->GetReflection();
        const FieldDescriptor* codeField = info->GetDescriptor()->FindFieldByName("error_code");
        if (codeField) {
            // Clearing first drops any value FillRequired or earlier code stored before the new
            // code is set.
            reflection->ClearField(info, codeField);
            // An undeclared number lands among the unknown fields and goes out
            // on the wire as it is.
            reflection->SetEnumValue(info, codeField, code);
        }
        const FieldDescriptor* totalField = info->GetDescriptor()->FindFieldByName("total");
        // total is written only when the caller passes one and response_info declares it.
        if (totalField && total)
            reflection->SetInt32(info, totalField, *total);
    }
}

} // namespace sitesim
