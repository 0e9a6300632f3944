// Rich-text tag conversion: any text (typed text reaches it) converts both ways without a crash,
// and the result, read in the vocabulary written, is always properly nested and stays within a
// linear bound of the text's length.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "panels/richtext/RichTextOrganizer.h"

namespace {

using tomo::RichTextOrganizer;

// Reads the text in one vocabulary, the tags tried in list order as the converter does.
bool Nested(const RichTextOrganizer& org, const std::string& text, bool outTags) {
    std::vector<int> open;
    size_t pos = 0;
    while (pos < text.size()) {
        int found = 0;
        for (int k = 1; k <= static_cast<int>(org.tags.size()) && !found; ++k)
            for (int index : {k, -k})
                if (const std::string f = org.GetTag(index, outTags); !f.empty() && text.compare(pos, f.size(), f) == 0) {
                    found = index;
                    break;
                }
        if (!found) {
            ++pos;
            continue;
        }
        pos += org.GetTag(found, outTags).size();
        if (found > 0) {
            open.push_back(found);
        } else {
            if (open.empty() || open.back() != -found) return false;
            open.pop_back();
        }
    }
    return open.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const RichTextOrganizer org({{"[b]", "[/b]", "<b>", "</b>"},
                                        {"[i]", "[/i]", "<i>", "</i>"},
                                        {"[c]", "[/c]", "<color=#FF0000>", "</color>"}});
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t bound = 64 + size * 2 * (RichTextOrganizer::maxDepth + 1) * 16;
    for (bool in : {true, false}) {
        const std::string out = org.Process(text, in);
        if (!Nested(org, out, in) || out.size() > bound) __builtin_trap();
        if (org.Process(out, !in).size() > bound * 3) __builtin_trap();
    }
    return 0;
}
