#include "languages/file_contents.hpp"

#include <memory>

#include <glib.h>

namespace vacillon {

std::optional<std::string> lire_fichier(const std::string& path, std::string& error)
{
    gchar* data = nullptr;
    gsize size = 0;
    GError* failure = nullptr;
    if (!g_file_get_contents(path.c_str(), &data, &size, &failure)) {
        error = failure->message;
        g_error_free(failure);
        return std::nullopt;
    }
    std::unique_ptr<gchar, decltype(&g_free)> owned(data, &g_free);
    return std::string(data, size);
}

}  // namespace vacillon
