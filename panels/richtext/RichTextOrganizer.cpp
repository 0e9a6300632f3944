#include "panels/richtext/RichTextOrganizer.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(RichTextOrganizer::TagHolder, void, fields(openIn, closeIn, openOut, closeOut))

namespace {
const std::string kNoTag;
}

const std::string& RichTextOrganizer::Form(int index, bool outTag) const {
    const int k = std::abs(index);
    if (k == 0 || k > static_cast<int>(tags.size())) return kNoTag;
    const TagHolder& t = tags[k - 1];
    return index > 0 ? t.OpenTag(outTag) : t.CloseTag(outTag);
}

std::string RichTextOrganizer::GetTag(int index, bool outTag) const { return Form(index, outTag); }

namespace {
bool StartsWith(const std::string& reversed, const std::string& form) {
    if (form.empty() || form.size() > reversed.size()) return false;
    for (size_t j = 0; j < form.size(); ++j)
        if (reversed[reversed.size() - 1 - j] != form[j]) return false;
    return true;
}
}  // namespace

RichTextOrganizer::Found RichTextOrganizer::TagAt(const std::string& pendingReversed, bool readOut) const {
    for (bool vocabulary : {readOut, !readOut})
        for (int k = 1; k <= static_cast<int>(tags.size()); ++k)
            for (int index : {k, -k})
                if (StartsWith(pendingReversed, Form(index, vocabulary))) return {index, vocabulary};
    return {};
}

size_t RichTextOrganizer::LongestForm() const {
    size_t longest = 0;
    for (const TagHolder& t : tags)
        for (const std::string* f : {&t.openIn, &t.closeIn, &t.openOut, &t.closeOut}) longest = std::max(longest, f->size());
    return longest;
}

std::string RichTextOrganizer::Process(std::string_view targetText, bool pIn) const {
    const bool readOut = !pIn, writeOut = pIn;
    const size_t longest = LongestForm();
    std::string pending(targetText.rbegin(), targetText.rend());  // next character last
    std::string out;
    out.reserve(targetText.size() + targetText.size() / 2);
    std::vector<int> open;          // tag numbers, outermost first
    size_t copiedSinceTag = 0;      // plain characters at the end of out
    while (!pending.empty()) {
        const Found found = TagAt(pending, readOut);
        if (found.index == 0) {
            out += pending.back();
            pending.pop_back();
            ++copiedSinceTag;
            continue;
        }
        const std::string& read = Form(found.index, found.outForm);
        pending.resize(pending.size() - read.size());
        size_t at = open.size();
        if (found.index < 0)
            while (at > 0 && Form(-open[at - 1], found.outForm) != read) --at;
        // A closing tag with nothing to close is dropped, and so is an opening tag beyond the
        // nesting limit (which keeps the output of hostile text linear in its length).
        if ((found.index < 0 && at == 0) || (found.index > 0 && open.size() >= maxDepth)) {
            // The text on both sides of a dropped tag may now spell a tag: the last plain
            // characters are read again.
            const size_t back = std::min(copiedSinceTag, longest > 0 ? longest - 1 : 0);
            for (size_t i = 0; i < back; ++i) {
                pending += out.back();
                out.pop_back();
            }
            copiedSinceTag -= back;
            continue;
        }
        copiedSinceTag = 0;
        if (found.index > 0) {
            open.push_back(found.index);
            out += Form(found.index, writeOut);
            continue;
        }
        // Closing tag k: the tags opened inside it are closed, k is closed, and they reopen.
        for (size_t i = open.size(); i > at; --i) out += Form(-open[i - 1], writeOut);
        out += Form(-open[at - 1], writeOut);
        for (size_t i = at; i < open.size(); ++i) out += Form(open[i], writeOut);
        open.erase(open.begin() + static_cast<long>(at - 1));
    }
    for (size_t i = open.size(); i > 0; --i) out += Form(-open[i - 1], writeOut);
    return out;
}

}  // namespace tomo
