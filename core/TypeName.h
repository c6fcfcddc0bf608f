#pragma once
// The unqualified name of a type ("DataHolder" for game::DataHolder): the
// singletons name their objects and data files after it.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace game {

template <typename T>
std::string TypeName() {
  int status = 0;
  char* raw = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && raw ? raw : typeid(T).name();
  std::free(raw);
  if (auto lt = name.find('<'); lt != std::string::npos) name.resize(lt);
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace game
