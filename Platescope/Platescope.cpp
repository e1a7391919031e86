/*
 * Implements the plug-in root object. Each manager setter passes the host's interface into the
 * shared interface set. The system, user and central-server managers are also kept here, and
 * CreateUI reads the user and central-server copies. CreateUI makes the user-interface object
 * once; DestroyUI and the destructor delete it. Uninitialize unregisters the plate data centre and
 * queues the module's close on the plate-link message loop.
 */
#include "Platescope/Platescope.h"

#include "Platescope/InterfaceSet.h"
#include "Platescope/PlatescopeUI.h"
#include "Platescope/logical/LPRDataCenter.h"

#include <CorvelGUIToolkit/RunOnLoop.h>
#include <Linkmoor/EventServerCommWrapper.h>
#include <Plinth/MessageLoop.h>

using Platescope::CInterfaceSet;

CPlatescope::CPlatescope(QObject* parent) : QObject(parent) {}

CPlatescope::~CPlatescope()
{
    delete m_pUI;
}

std::string CPlatescope::GetName()
{
    return "Platescope";
}

void CPlatescope::SetSystemManager(tessel::ISystemManager* manager)
{
    m_pSystemManager = manager;
    CInterfaceSet::Instance().SetSystemManager(manager);
}

void CPlatescope::SetUserManager(tessel::IUserManager* manager)
{
    m_pUserManager = manager;
    CInterfaceSet::Instance().SetUserManager(manager);
}

void CPlatescope::SetCmsManager(tessel::ICmsManager* manager)
{
    // CreateUI reads this copy, so the central-server manager must be set before the UI is made. A
    // later call does not reach a UI that already exists.
    m_pCmsManager = manager;
    CInterfaceSet::Instance().SetCmsManager(manager);
}

void CPlatescope::SetReservedValue(int value)
{
    m_iParam = value;
}

void CPlatescope::SetSMSManager(tessel::ISMSManager* manager)
{
    CInterfaceSet::Instance().SetSMSManager(manager);
}

void CPlatescope::SetStorageServerManager(tessel::IStorageServerManager* manager)
{
    CInterfaceSet::Instance().SetStorageServerManager(manager);
}

void CPlatescope::SetNVRServerManager(tessel::INVRServerManager* manager)
{
    CInterfaceSet::Instance().SetNVRServerManager(manager);
}

void CPlatescope::SetCVRServerManager(tessel::ICVRServerManager* manager)
{
    CInterfaceSet::Instance().SetCVRServerManager(manager);
}

void CPlatescope::SetEventServerManager(tessel::IEventServerManager* manager)
{
    CInterfaceSet::Instance().SetEventServerManager(manager);
}

tessel::IUIItemProvider* CPlatescope::GetUIItemProvider()
{
    return nullptr;
}

bool CPlatescope::Initialize()
{
    return true;
}

bool CPlatescope::Uninitialize()
{
    Platescope::CLPRDataCenter::Instance().UnRegisterEventServer();
    // Goes out even without a current central server (id -1), after the
    // module's requests asked before it (an opening still on its way): the
    // host drains the loop before the link goes.
    const unsigned cmsId = static_cast<unsigned>(CInterfaceSet::Instance().GetCurrentCmsID());
    // The close runs as a task on the plate-link loop, labelled by the text, and the second
    // callable does nothing.
    CorvelGUIToolkit::RunOnLoop(
        Plinth::CMessageLoopForPlateLink::Instance(), "closing the plate module",
        [cmsId] {
            Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance().UninitCommModule(cmsId,
                                                                                           linkmoor::kModuleLPR);
        },
        [] {});
    return true;
}

bool CPlatescope::CreateUI()
{
    // Repeated calls keep the first object. m_pParent is never assigned in this file, so the
    // object is made with no parent.
    if (!m_pUI)
        m_pUI = new Platescope::CPlatescopeUI(m_pCmsManager, m_pUserManager, m_pParent);
    return true;
}

bool CPlatescope::DestroyUI()
{
    delete m_pUI;
    // Nulled so that a later CreateUI builds a new object and the destructor's delete does
    // nothing.
    m_pUI = nullptr;
    return true;
}

tessel::IAbstractAppUI* CPlatescope::GetUI()
{
    return m_pUI;
}
