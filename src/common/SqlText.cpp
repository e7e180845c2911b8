/*
 * Doubles each single quote so operator text cannot end an SQL literal early.
 */
#include "common/SqlText.h"

namespace sortivo
{

std::string sqlQuote(std::string_view text)
{
    std::string quoted;
    quoted.reserve(text.size());
    for (char c : text) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted;
}

} // namespace sortivo
