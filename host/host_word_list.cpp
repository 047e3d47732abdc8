/*
 * Joins words into one string, the last separator differing; no words give an empty string.
 */
#include "host/host_word_list.h"

std::string host_word_list(const std::vector<std::string>& words, std::string_view last, std::string_view between) {
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i != 0) text += i + 1 == words.size() ? last : between;
        text += words[i];
    }
    return text;
}
