// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/resource_folder.hpp"

#include <filesystem>
#include <system_error>

namespace vacillon {

std::string _dossier_ressources()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return ".";
    return exe.parent_path().string();
}

const std::string& LOGO_PATH()
{
    static const std::string path = _dossier_ressources() + "/ormane_logo.png";
    return path;
}

std::string catalogue_folder()
{
    return _dossier_ressources() + "/locales";
}

}  // namespace vacillon
