#pragma once
#include <string>
#include <vector>

// The languages the device's user prefers, most wanted first, as SDL reads them (the system's
// settings on a phone, LANGUAGE and LANG on the desktop): "de-DE", "pt-BR", "fr".
namespace tn {

std::vector<std::string> deviceLanguages();

}  // namespace tn
