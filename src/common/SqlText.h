#pragma once
// The one way operator text enters an SQL literal.

#include <string>
#include <string_view>

namespace sortivo
{

// The text with every single quote doubled, so it cannot end a '...' literal early. No quotes are added:
// callers write "...='" + sqlQuote(x) + "'".
std::string sqlQuote(std::string_view text);

} // namespace sortivo
