// The log's lists of names: "a", "a and b", "a, b and c".
#pragma once

#include <string>
#include <string_view>
#include <vector>

// `words` joined by `between`, the last two by `last` (" or " lists alternatives).
std::string host_word_list(const std::vector<std::string>& words, std::string_view last = " and ",
                           std::string_view between = ", ");
