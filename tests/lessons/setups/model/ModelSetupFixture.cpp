/*
 * Registers the recording highlighter with its tag as a field, and turns each highlight call into
 * one text line of tag and colour.
 */
#include "tests/lessons/setups/model/ModelSetupFixture.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/text/Culture.h"

namespace tomo::test {

TOMO_REGISTER(RecordingHighlight, MOMenuBehaviour, fields(tag))

void RecordingHighlight::Highlight(eng::Color c) {
    std::string line = tag + ".highlight";
    for (float v : {c.r, c.g, c.b, c.a}) line += " " + eng::FormatNumber(v, "G");
    calls.push_back(line);
}

}  // namespace tomo::test
