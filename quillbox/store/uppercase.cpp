/*
 * Works on a copy, moving each small ASCII letter to its capital.
 */
#include "quillbox/store/uppercase.h"

std::string UpperCase(std::string_view s) {
    std::string result(s);
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}
