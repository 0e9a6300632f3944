#pragma once
// Interned names: a string is looked up once and then compared and hashed as an integer.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Name {
public:
    Name() = default;
    Name(std::string_view text);  // NOLINT: implicit so that "Play" reads as a name
    Name(const char* text) : Name(std::string_view(text)) {}
    Name(const std::string& text) : Name(std::string_view(text)) {}

    uint32_t id() const { return id_; }
    const std::string& str() const;
    bool empty() const { return id_ == 0; }

    friend bool operator==(Name a, Name b) { return a.id_ == b.id_; }
    friend bool operator!=(Name a, Name b) { return a.id_ != b.id_; }
    friend bool operator<(Name a, Name b) { return a.id_ < b.id_; }

private:
    uint32_t id_ = 0;
};

}  // namespace eng

template <>
struct std::hash<eng::Name> {
    size_t operator()(eng::Name n) const noexcept { return n.id(); }
};
