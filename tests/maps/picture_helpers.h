// Looking into a picture: its primitives of one kind, and a text by its words.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "maps/map_picture.h"

namespace terravel::maps {

template <class T>
std::vector<T> primitivesOf(const MapPicture& picture) {
    std::vector<T> found;
    for (const Primitive& p : picture.primitives)
        if (const T* t = std::get_if<T>(&p)) found.push_back(*t);
    return found;
}

inline const TextPrimitive* findText(const MapPicture& picture, const std::string& text) {
    for (const Primitive& p : picture.primitives)
        if (const auto* t = std::get_if<TextPrimitive>(&p); t && t->text == text) return t;
    return nullptr;
}

}  // namespace terravel::maps
