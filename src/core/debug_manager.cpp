#include "core/debug_manager.h"

void DebugManager::Log(std::string_view /*message*/) {}

void DebugManager::LogWarning(std::string_view /*message*/) {}

void DebugManager::LogError(std::string_view /*message*/) {}
