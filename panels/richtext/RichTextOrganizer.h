#pragma once
// Converts text between two rich-text tag vocabularies ("In" and "Out"), keeping the output
// properly nested: overlapping tags are split, stray closing tags vanish and unclosed tags are
// closed at the end.
// At most `maxDepth` tags are open at once: deeper opening tags are dropped.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace tomo {

class RichTextOrganizer {
public:
    // One tag in both vocabularies. Tag k of a list (counted from 1) is +k opening, -k closing.
    struct TagHolder {
        TOMO_RECORD(TagHolder)
        std::string openIn, closeIn;
        std::string openOut, closeOut;

        TagHolder() = default;
        TagHolder(std::string open, std::string close) : openIn(std::move(open)), closeIn(std::move(close)) {}
        TagHolder(std::string oIn, std::string cIn, std::string oOut, std::string cOut)
            : openIn(std::move(oIn)), closeIn(std::move(cIn)), openOut(std::move(oOut)), closeOut(std::move(cOut)) {}
        const std::string& OpenTag(bool outTag) const { return outTag ? openOut : openIn; }
        const std::string& CloseTag(bool outTag) const { return outTag ? closeOut : closeIn; }
    };

    // Tags open at once; deeper opening tags are dropped.
    static constexpr size_t maxDepth = 64;

    std::vector<TagHolder> tags;

    RichTextOrganizer() = default;
    explicit RichTextOrganizer(std::vector<TagHolder> list) : tags(std::move(list)) {}

    // With pIn, reads the In vocabulary and writes the Out one; otherwise the reverse.
    std::string Process(std::string_view targetText, bool pIn) const;
    std::string ProcessIn(std::string_view text) const { return Process(text, true); }
    // The opening (index > 0) or closing (index < 0) form of tag |index|; empty for 0 or beyond.
    std::string GetTag(int index, bool outTag) const;

private:
    struct Found {
        int index = 0;        // +k / -k, or 0 for none
        bool outForm = false;  // the vocabulary it was read in
    };
    // The tag the pending text (reversed: next character last) starts with. Forms of the read
    // vocabulary are tried first, then forms of the written one, so tags already in the written
    // form are read as the same tags and stay nested too. Empty forms never match.
    Found TagAt(const std::string& pendingReversed, bool readOut) const;
    const std::string& Form(int index, bool outTag) const;
    size_t LongestForm() const;
};

}  // namespace tomo
