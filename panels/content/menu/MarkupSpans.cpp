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

// One left-to-right search for the spans of one tag pair. The close and barrier a search finds
// stay good for every later opening tag before them (each is the first at or after any position
// up to itself), so they are kept from one opening tag to the next and from one span to the
// next: a pass over every span reads each byte a bounded number of times.
class SpanScan {
public:
    SpanScan(std::string_view text, std::string_view open, std::string_view close)
        : text_(text), open_(open), close_(close) {}

    // The first span at or after `start`, which is not before any earlier search's start.
    std::optional<MarkupSpan> Find(size_t start) {
        for (size_t at = text_.find(open_, start); at != std::string_view::npos; at = text_.find(open_, at + 1)) {
            const size_t inner = at + open_.size();
            if (inner >= text_.size()) return std::nullopt;
            if (!known_ || closeAt_ < inner + 1) closeAt_ = text_.find(close_, inner + 1);
            if (closeAt_ == std::string_view::npos) return std::nullopt;  // later tags have none either
            if (!known_ || barrier_ < inner) barrier_ = FirstBarrier(text_, inner);
            known_ = true;
            if (barrier_ >= closeAt_) return MarkupSpan{at, closeAt_ + close_.size() - at, inner, closeAt_ - inner};
        }
        return std::nullopt;
    }

private:
    std::string_view text_, open_, close_;
    size_t closeAt_ = 0, barrier_ = 0;
    bool known_ = false;
};

}  // namespace

std::optional<MarkupSpan> FindMarkupSpan(std::string_view text, std::string_view open, std::string_view close,
                                         size_t start) {
    return SpanScan(text, open, close).Find(start);
}

std::vector<MarkupSpan> FindMarkupSpans(std::string_view text, std::string_view open, std::string_view close) {
    std::vector<MarkupSpan> out;
    SpanScan scan(text, open, close);
    for (auto span = scan.Find(0); span; span = scan.Find(span->position + span->length)) out.push_back(*span);
    return out;
}

}  // namespace tomo
