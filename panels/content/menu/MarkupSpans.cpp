#include "panels/content/menu/MarkupSpans.h"

namespace tomo {
namespace {

// The length of the valid UTF-8 character at `i`, 0 when the bytes there are not one.
size_t CharLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    // The allowed range of the second byte by lead byte; later bytes are any continuation.
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) n = 2;
    else if (lead == 0xE0) n = 3, lo = 0xA0;
    else if (lead == 0xED) n = 3, hi = 0x9F;
    else if (lead >= 0xE1 && lead <= 0xEF) n = 3;
    else if (lead == 0xF0) n = 4, lo = 0x90;
    else if (lead == 0xF4) n = 4, hi = 0x8F;
    else if (lead >= 0xF1 && lead <= 0xF3) n = 4;
    else return 0;
    if (i + n > text.size() || byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = i + 2; k < i + n; ++k)
        if ((byte(k) & 0xC0) != 0x80) return 0;
    return n;
}

// The first byte at or after `i` that no span may hold: a line end or a byte that begins no
// valid character; the text's size when there is none. `i` is at a character's start.
size_t FirstBarrier(std::string_view text, size_t i) {
    while (i < text.size()) {
        if (text[i] == '\n') return i;
        const size_t n = CharLength(text, i);
        if (n == 0) return i;
        i += n;
    }
    return text.size();
}

}  // namespace

std::optional<MarkupSpan> FindMarkupSpan(std::string_view text, std::string_view open, std::string_view close,
                                         size_t start) {
    // A failed opening tag leaves the close and barrier it found good for every later opening
    // tag before them: both are the first at or after any position up to themselves.
    size_t closeAt = 0, barrier = 0;
    bool known = false;
    for (size_t at = text.find(open, start); at != std::string_view::npos; at = text.find(open, at + 1)) {
        const size_t inner = at + open.size();
        if (inner >= text.size()) return std::nullopt;
        if (!known || closeAt < inner + 1) closeAt = text.find(close, inner + 1);
        if (closeAt == std::string_view::npos) return std::nullopt;  // later tags have none either
        if (!known || barrier < inner) barrier = FirstBarrier(text, inner);
        known = true;
        if (barrier >= closeAt) return MarkupSpan{at, closeAt + close.size() - at, inner, closeAt - inner};
    }
    return std::nullopt;
}

std::vector<MarkupSpan> FindMarkupSpans(std::string_view text, std::string_view open, std::string_view close) {
    std::vector<MarkupSpan> out;
    for (auto span = FindMarkupSpan(text, open, close); span;
         span = FindMarkupSpan(text, open, close, span->position + span->length))
        out.push_back(*span);
    return out;
}

}  // namespace tomo
