#pragma once

namespace sitesim {

class CRpcRegistry;

// Registers the central server's RPC handlers, one function per RPC.
void RegisterCentralRpcs(CRpcRegistry& registry);

} // namespace sitesim
