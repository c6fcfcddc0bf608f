#pragma once
#include <string>
#include <vector>

namespace engine { class KeyValueStore; }

namespace app {
/// `ballquest store dump|get|set|delete ...`; returns the exit code.
int RunStoreCommand(engine::KeyValueStore& store, const std::vector<std::string>& args);
/// Checks the arguments alone (before the store is opened).
bool ValidateStoreArgs(const std::vector<std::string>& args, std::string& error);
}  // namespace app
