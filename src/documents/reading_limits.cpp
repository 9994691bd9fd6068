// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/reading_limits.hpp"

#include <format>

namespace vacillon {

namespace {

constexpr std::size_t MEBIBYTE = std::size_t{1} << 20;

}  // namespace

ReadError file_too_large()
{
    return ReadError(std::format("Document trop volumineux : le fichier dépasse {} Mio.",
                                 MAX_FILE_BYTES / MEBIBYTE));
}

ReadError content_too_large()
{
    return ReadError(std::format(
        "Document trop volumineux : son content.xml dépasse {} Mio une fois décompressé.",
        MAX_CONTENT_BYTES / MEBIBYTE));
}

ReadError space_run_too_long()
{
    return ReadError(std::format(
        "Document trop volumineux : une suite d'espaces dépasse {} espaces.", MAX_SPACE_RUN));
}

ReadError too_many_spaces()
{
    return ReadError(
        std::format("Document trop volumineux : ses suites d'espaces dépassent {} espaces en tout.",
                    MAX_SPACES_TOTAL));
}

ReadError nested_too_deeply()
{
    return ReadError(
        std::format("Document trop imbriqué : ses éléments dépassent {} niveaux.", MAX_DEPTH));
}

ReadError too_many_names()
{
    return ReadError(std::format(
        "Document trop complexe : ses éléments et attributs portent plus de {} noms différents.",
        MAX_NAMES));
}

ReadError text_too_long()
{
    return ReadError(std::format("Document trop volumineux : son texte dépasse {} caractères.",
                                 MAX_TEXT_LENGTH));
}

ReadError entities_too_large()
{
    return ReadError(
        std::format("Document trop volumineux : ses entités XML le font grossir plus de {} fois.",
                    MAX_ENTITY_AMPLIFICATION));
}

}  // namespace vacillon
