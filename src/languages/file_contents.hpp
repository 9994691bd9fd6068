#pragma once
// Reading a small file whole, with the reason when that fails.

#include <optional>
#include <string>

namespace vacillon {

// The bytes of the file, or nothing with the failure's description put in
// `error`.
std::optional<std::string> lire_fichier(const std::string& path, std::string& error);

}  // namespace vacillon
