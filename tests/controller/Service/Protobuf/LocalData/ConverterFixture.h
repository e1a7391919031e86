/*
 * Gives each converter test an empty list of assertion reports and empty web-client and lookup
 * hooks on the process-wide converter. After the test the previous assertion hook is put back.
 * Tests read m_asserts to see which assertion expressions a conversion reported, in order.
 */
#pragma once

#include "controller/Service/Protobuf/Protocal/ProtoBuf2Local.h"

#include <Plinth/Assert.h>
#include <Plinth/Singleton.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Records every assertion the conversion reports and leaves the converter's
// hooks empty for the next test.
class ConverterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keeps only the expression text, dropping file and line. The hook captures this, so
        // TearDown must restore the previous hook.
        m_previousHook = Plinth::AssertEx::SetReportHook(
            [this](const char* expression, const char*, int) { m_asserts.emplace_back(expression); });
        // The hooks live on a singleton, so they are emptied on both sides of every test;
        // otherwise one test's fakes would leak into the next.
        Converter().SetWebClientHooks({});
        Converter().SetLookupHooks({});
    }

    void TearDown() override
    {
        Plinth::AssertEx::SetReportHook(m_previousHook);
        Converter().SetWebClientHooks({});
        Converter().SetLookupHooks({});
    }

    static rpc_protobuf::CProtoBuf2Local& Converter()
    {
        return Plinth::CSingleton<rpc_protobuf::CProtoBuf2Local>::Instance();
    }

    template <class TReply, class TRecord>
    static void Convert(const TReply& reply, TRecord& record)
    {
        Converter().ProtobufData2SPMData(reply, record);
    }

    std::vector<std::string> m_asserts;

private:
    Plinth::AssertEx::ReportHook m_previousHook;
};
