// Recorders and servers, and events.

#include "ConverterFixture.h"

#include "vuzi_interface.pb.h"

namespace {

namespace vi = QUILLON_VUZI_INTERFACE;
namespace vm = QUILLON_VUZI_MESSAGE;
using namespace rpc_protobuf;

// Fills the shared net-info submessage that each server kind nests inside its own net record, so
// the cases below differ only in their ports.
void SetNet(vm::ServerNetInfo* net, int nZone, const std::string& strIp, bool bInstallSite)
{
    net->set_net_zone_id(nZone);
    net->set_ip(strIp);
    net->set_install_site(bInstallSite);
}

// Each server kind is built with its own message type and checked for its id, index code,
// credentials and one local net entry per protocol net record, with that kind's port fields kept.
TEST_F(ConverterTest, ServerListsKeepIdsCredentialsAndOneNetRecordPerAddress)
{
    vi::NVRServerResp nvrs;
    vm::NVRServerInfo* nvr = nvrs.add_nvr_servers();
    nvr->set_nvr_id(4);
    nvr->set_name("NVR Nord");
    nvr->set_index_code("nvr-4");
    nvr->set_user_name("admin");
    nvr->set_password("pw");
    vm::NvrServerNetInfo* lan = nvr->add_nvr_server_net_infos();
    SetNet(lan->mutable_server_net_info(), 1, "10.0.0.4", true);
    lan->set_port(8000);
    lan->set_controlport(8001);
    vm::NvrServerNetInfo* wan = nvr->add_nvr_server_net_infos();
    SetNet(wan->mutable_server_net_info(), 2, "203.0.113.4", false);
    wan->set_port(18000);
    SPMDataList<SPMNVRServer> nvrList(nullptr);
    Convert(nvrs, nvrList);
    ASSERT_EQ(1u, nvrList.m_vecData.size());
    const SPMNVRServer& server = nvrList.m_vecData[0];
    EXPECT_EQ(4, server.m_nId);
    EXPECT_EQ("NVR Nord", server.m_strName);
    EXPECT_EQ("nvr-4", server.m_strIndexCode);
    EXPECT_EQ("admin", server.m_strUserName);
    EXPECT_EQ("pw", server.m_strPassword);
    // Two net records on the server give two local net entries, in the order they were sent.
    ASSERT_EQ(2u, server.m_vecNets.size());
    EXPECT_EQ(1, server.m_vecNets[0].m_nNetZoneId);
    EXPECT_EQ("10.0.0.4", server.m_vecNets[0].m_strIp);
    EXPECT_TRUE(server.m_vecNets[0].m_bInstallSite);
    EXPECT_EQ(8000, server.m_vecNets[0].m_nPort);
    EXPECT_EQ(8001, server.m_vecNets[0].m_nControlPort);
    EXPECT_EQ(2, server.m_vecNets[1].m_nNetZoneId);
    EXPECT_FALSE(server.m_vecNets[1].m_bInstallSite);
    EXPECT_EQ(0, server.m_vecNets[1].m_nControlPort); // not sent

    vi::ParkingEventServerResp peses;
    vm::ParkingEventServerInfo* pes = peses.add_parking_event_servers();
    pes->set_pes_id(8);
    pes->set_pes_guid("guid-8");
    pes->set_index_code("pes-8");
    pes->set_name("PES");
    vm::ParkingEventServerNetInfo* pesNet = pes->add_parking_event_server_net_infos();
    SetNet(pesNet->mutable_server_net_info(), 1, "10.0.0.8", false);
    pesNet->set_ctrl_port(7000);
    pesNet->set_cmd_port(7001);
    pesNet->set_snmp_port(161);
    SPMDataList<SPMPESServer> pesList(nullptr);
    Convert(peses, pesList);
    ASSERT_EQ(1u, pesList.m_vecData.size());
    EXPECT_EQ(8, pesList.m_vecData[0].m_nId);
    EXPECT_EQ("pes-8", pesList.m_vecData[0].m_strIndexCode);
    // The single index code is copied into both m_strIndexCode and m_strIndexCode2.
    EXPECT_EQ("pes-8", pesList.m_vecData[0].m_strIndexCode2);
    ASSERT_EQ(1u, pesList.m_vecData[0].m_vecNets.size());
    EXPECT_EQ(7000, pesList.m_vecData[0].m_vecNets[0].m_nControlPort);
    EXPECT_EQ(7001, pesList.m_vecData[0].m_vecNets[0].m_nCommandPort);

    vi::SSServerResp sss;
    vm::SSServerInfo* ss = sss.add_ss_servers();
    ss->set_ss_id(2);
    ss->set_name("Speicher");
    ss->set_index_code("ss-2");
    vm::SSServerNetInfo* ssNet = ss->add_ss_server_net_infos();
    SetNet(ssNet->mutable_server_net_info(), 1, "10.0.0.2", false);
    ssNet->set_ctrl_port(6000);
    ssNet->set_rtsp_port(554);
    ssNet->set_snmp_port(161);
    ssNet->set_http_port(80);
    SPMDataList<SPMStorageServer> ssList(nullptr);
    Convert(sss, ssList);
    ASSERT_EQ(1u, ssList.m_vecData.size());
    ASSERT_EQ(1u, ssList.m_vecData[0].m_vecNets.size());
    const SPMStorageServerNet& net = ssList.m_vecData[0].m_vecNets[0];
    EXPECT_EQ(6000, net.m_nControlPort);
    EXPECT_EQ(554, net.m_nRtspPort);
    EXPECT_EQ(161, net.m_nSnmpPort);
    EXPECT_EQ(80, net.m_nHttpPort);

    vi::StreamMediaServerResp smss;
    vm::StreamMediaServerInfo* sms = smss.add_stream_media_servers();
    sms->set_stream_media_server_id(12);
    sms->set_index_code("sms-12");
    sms->set_name("Streaming");
    vm::StreamMediaServerNetInfo* smsNet = sms->add_stream_media_server_net_infos();
    SetNet(smsNet->mutable_server_net_info(), 3, "10.0.0.12", false);
    smsNet->set_config_port(1);
    smsNet->set_rtsp_port(2);
    smsNet->set_snmp_agent_port(3);
    SPMDataList<SPMStreamMediaServer> smsList(nullptr);
    Convert(smss, smsList);
    ASSERT_EQ(1u, smsList.m_vecData.size());
    EXPECT_EQ(12, smsList.m_vecData[0].m_nId);
    // No user name is set on the stream media server, so the local user name is expected to be
    // empty.
    EXPECT_EQ("", smsList.m_vecData[0].m_strUserName);
    EXPECT_EQ(3, smsList.m_vecData[0].m_vecNets.at(0).m_nSnmpAgentPort);

    vi::CVRServerResp cvrs;
    vm::CVRServerInfo* cvr = cvrs.add_cvr_servers();
    cvr->set_cvr_id(6);
    cvr->set_user_name("cvr-user");
    // This net record sets only its port and no shared net info, yet it is still expected to give
    // a net entry. The at() calls throw if a list comes back empty.
    cvr->add_cvr_server_net_infos()->set_port(9000);
    vi::EventServerResp ess;
    vm::EventServerInfo* es = ess.add_event_server();
    es->set_event_server_id(10);
    vm::EventServerNetInfo* esNet = es->add_event_server_net_infos();
    esNet->set_http_port(8080);
    esNet->set_data_port(7777);
    SPMDataList<SPMCVRServer> cvrList(nullptr);
    SPMDataList<SPMEventServer> esList(nullptr);
    Convert(cvrs, cvrList);
    Convert(ess, esList);
    EXPECT_EQ(6, cvrList.m_vecData.at(0).m_nId);
    EXPECT_EQ("cvr-user", cvrList.m_vecData.at(0).m_strUserName);
    EXPECT_EQ(9000, cvrList.m_vecData.at(0).m_vecNets.at(0).m_nPort);
    EXPECT_EQ(10, esList.m_vecData.at(0).m_nId);
    EXPECT_EQ(8080, esList.m_vecData.at(0).m_vecNets.at(0).m_nHttpPort);
    EXPECT_EQ(7777, esList.m_vecData.at(0).m_vecNets.at(0).m_nDataPort);
}

// Two replies of different types are converted into the same list. The second Convert appends
// after the first rather than replacing it, so the order is the order of the calls.
TEST_F(ConverterTest, EventsAndParkingEventsGoIntoOneList)
{
    vi::GetEventsRsp events;
    vm::EventInfo* plain = events.add_info_array();
    plain->set_id(101);
    plain->set_name("Bewegung");
    plain->set_source_id(5);
    plain->set_event_type(9100);
    plain->set_process_level(1);
    plain->set_level(2);
    plain->mutable_trigger_client()->set_sound_text("Achtung");
    // The popup flag is reversed: trigger_image_popup 0 is expected as m_bImagePopupOff true, and
    // 1 as false.
    plain->mutable_trigger_client()->set_trigger_image_popup(0);
    vm::EventInfo* quiet = events.add_info_array();
    quiet->set_id(102);
    quiet->set_process_level(0);
    quiet->mutable_trigger_client()->set_trigger_image_popup(1);

    vi::GetParkingEventsByPageRsp parkingEvents;
    vm::ParkingEventInfo* parking = parkingEvents.add_infos_array();
    parking->set_indexcode("pev-1");
    parking->set_event_name("Schwarze Liste");
    parking->set_event_type(60106);
    parking->set_process_level(1);
    parking->set_event_level(1);
    parking->set_parking_index_code("lot-1");

    SPMDataList<SPMEvent> list(nullptr);
    Convert(events, list);
    Convert(parkingEvents, list);

    ASSERT_EQ(3u, list.m_vecData.size());
    const SPMEvent& first = list.m_vecData[0];
    // Numeric ids and source ids become strings. For the parking event, the parking index code
    // takes the place of the source.
    EXPECT_EQ("101", first.m_strId);
    EXPECT_EQ("Bewegung", first.m_strName);
    EXPECT_EQ("5", first.m_strSource);
    EXPECT_EQ(9100, first.m_nEventType);
    EXPECT_EQ(2, first.m_nLevel);
    EXPECT_EQ("Achtung", first.m_strSoundText);
    EXPECT_TRUE(first.m_bImagePopupOff);
    // Process level 1 gives m_bNeedsProcessing true and 0 gives false, for both plain and parking
    // events.
    EXPECT_TRUE(first.m_bNeedsProcessing);

    const SPMEvent& second = list.m_vecData[1];
    // With no level and no sound text sent, event 102 is expected to read level 0 and an empty
    // sound text.
    EXPECT_EQ(0, second.m_nLevel);
    EXPECT_EQ("", second.m_strSoundText);
    EXPECT_FALSE(second.m_bImagePopupOff);
    EXPECT_FALSE(second.m_bNeedsProcessing);

    const SPMEvent& third = list.m_vecData[2];
    EXPECT_EQ("pev-1", third.m_strId);
    EXPECT_EQ("Schwarze Liste", third.m_strName);
    EXPECT_EQ("lot-1", third.m_strSource);
    EXPECT_EQ(60106, third.m_nEventType);
    EXPECT_EQ(1, third.m_nLevel);
    EXPECT_TRUE(third.m_bNeedsProcessing);
}

TEST_F(ConverterTest, ServerTimeComesOnlyWhenSent)
{
    SPMDataList<tessel::SPMCurrentTime> times(nullptr);
    // An empty reply adds no entry, so a missing time stays apart from an empty one.
    Convert(vi::GetCMSCurrentTimeRsp(), times);
    EXPECT_TRUE(times.m_vecData.empty());

    vi::GetCMSCurrentTimeRsp reply;
    reply.set_data("2024-06-11 08:30:00");
    Convert(reply, times);
    ASSERT_EQ(1u, times.m_vecData.size());
    EXPECT_EQ("2024-06-11 08:30:00", times.m_vecData[0].time);
    // The spare field is expected to be 0 when a time is sent.
    EXPECT_EQ(0, times.m_vecData[0].spare);
}

TEST_F(ConverterTest, SystemConfigComesOnlyWhenTheFlagWasSent)
{
    SPMDataList<tessel::SPMSystemConfig> configs(nullptr);
    vi::GetSystemConfigRsp withoutFlag;
    withoutFlag.set_index_code("cfg-1");
    // An index code alone adds nothing. A config entry is added only when is_display_country was
    // sent.
    Convert(withoutFlag, configs);
    EXPECT_TRUE(configs.m_vecData.empty());

    vi::GetSystemConfigRsp hidden;
    hidden.set_is_display_country(false);
    Convert(hidden, configs);
    ASSERT_EQ(1u, configs.m_vecData.size());
    EXPECT_FALSE(configs.m_vecData[0].showCountry);
    // The struct's own default is true, so an explicit false must come through from the reply to
    // show it was copied.
    EXPECT_TRUE(tessel::SPMSystemConfig().showCountry);
}

TEST_F(ConverterTest, VehicleListPagesAccumulateWithTheirResultCode)
{
    SPMDataList<tessel::SPMLprVehicleList> lists(nullptr);
    const struct {
        int code;
        int expected;
    } pages[] = {{vi::CMS_SUCCESSED, 0}, {vi::CMS_SELECT_NONE, 0}};
    // The counter runs across both pages, so the indexes go vl-0 to vl-3 and show that rows from
    // different replies are not overwritten.
    int next = 0;
    for (const auto& page : pages) {
        vi::FetchVehicleListRsp reply;
        reply.mutable_response_info()->set_error_code(static_cast<vi::ErrorCode>(page.code));
        for (int i = 0; i < 2; ++i, ++next) {
            vm::VehicleList* list = reply.add_info_array();
            list->set_indexcode("vl-" + std::to_string(next));
            list->set_name("Gäste " + std::to_string(next));
            // Only the first entry has an empty color. It is expected to stay empty rather than
            // get a default.
            list->set_color(next == 0 ? "" : "#00FF00");
        }
        // Setting the error code to -7 before each call shows that Convert writes it.
        // CMS_SUCCESSED and CMS_SELECT_NONE both give 0.
        lists.m_nErrorCode = -7;
        Convert(reply, lists);
        EXPECT_EQ(page.expected, lists.m_nErrorCode);
    }
    ASSERT_EQ(4u, lists.m_vecData.size());
    EXPECT_EQ("vl-0", lists.m_vecData[0].indexCode);
    EXPECT_EQ("Gäste 0", lists.m_vecData[0].name);
    EXPECT_EQ("", lists.m_vecData[0].color);
    EXPECT_EQ("vl-3", lists.m_vecData[3].indexCode);
    EXPECT_EQ("#00FF00", lists.m_vecData[3].color);
}

} // namespace
