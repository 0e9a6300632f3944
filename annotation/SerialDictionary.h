#pragma once
// Dictionaries as lists of key-value records, so that they can stand in saved-state XML. Keys
// and values are held as text: numbers in the same form whatever the locale ("." as decimal
// separator), booleans as "true" and "false".
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/types/Type.h"
#include "engine/xml/OptionalField.h"
#include "engine/xml/XmlNumber.h"

namespace tomo {

struct DictionaryItem {
    TOMO_RECORD(DictionaryItem)
    std::optional<std::string> key;
    std::optional<std::string> value;
};

class SerialDictionary {
public:
    template <class Map>
    static std::vector<DictionaryItem> ToList(const Map& dictionary) {
        std::vector<DictionaryItem> list;
        list.reserve(dictionary.size());
        for (const auto& [key, value] : dictionary) list.push_back({ToText(key), ToText(value)});
        return list;
    }

    // Items whose key or value does not convert to the requested type are left out; of items
    // with the same key the last one counts.
    template <class K, class V>
    static std::map<K, V> ToDictionary(const std::vector<DictionaryItem>& list) {
        std::map<K, V> dictionary;
        for (const DictionaryItem& item : list) {
            auto key = FromText<K>(item.key);
            auto value = FromText<V>(item.value);
            if (key && value) dictionary.insert_or_assign(std::move(*key), std::move(*value));
        }
        return dictionary;
    }

    template <class T>
    static std::string ToText(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            return v ? "true" : "false";
        } else if constexpr (std::is_integral_v<T>) {
            char buffer[24];
            auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
            return std::string(buffer, end);
        } else if constexpr (std::is_same_v<T, float>) {
            return eng::xmlnum::FormatFloat(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            return eng::xmlnum::FormatDouble(static_cast<double>(v));
        } else {
            return std::string(v);
        }
    }

    template <class T>
    static std::optional<T> FromText(const std::optional<std::string>& text) {
        if (!text) return std::nullopt;
        const std::string& s = *text;
        if constexpr (std::is_same_v<T, bool>) {
            return eng::xmlnum::ParseBool(s);
        } else if constexpr (std::is_integral_v<T>) {
            T v{};
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
            if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
            return v;
        } else if constexpr (std::is_same_v<T, float>) {
            return eng::xmlnum::ParseFloat(s);
        } else if constexpr (std::is_floating_point_v<T>) {
            auto v = eng::xmlnum::ParseDouble(s);
            if (!v) return std::nullopt;
            return static_cast<T>(*v);
        } else {
            return T(s);
        }
    }
};

}  // namespace tomo
