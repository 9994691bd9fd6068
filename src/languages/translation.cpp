#include "languages/translation.hpp"

namespace vacillon {

std::string _(const std::string& message)
{
    return message;
}

}  // namespace vacillon
