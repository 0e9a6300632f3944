// A template's build plan against reading the template: the same objects, fields, ids,
// callbacks and logged errors, for clean templates and for every kind of bad one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestSupport.h"

namespace eng::test {
namespace {

// What one instance came out as: its saved tree, its objects' and components' ids counted from
// the first, its callbacks and the lines logged while it was made.
struct Outcome {
    Json saved;
    std::vector<long long> ids;
    std::vector<std::string> journal;
    std::vector<std::string> log;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << o.saved.dump() << "\nids:";
    for (auto id : o.ids) *os << ' ' << id;
    for (const auto& j : o.journal) *os << "\n  " << j;
    for (const auto& l : o.log) *os << "\n  log: " << l;
}

long long Offset(ObjectId id, ObjectId first) {
    return static_cast<long long>(id.index) - static_cast<long long>(first.index);
}

void CollectIds(const SceneObject& o, ObjectId first, std::vector<long long>& out) {
    out.push_back(Offset(o.id(), first));
    for (const auto& c : o.components()) out.push_back(Offset(c->id(), first));
    for (size_t i = 0; i < o.childCount(); ++i) CollectIds(*o.GetChild(i), first, out);
}

// Takes up every free id slot, so that the objects made next get new slots in the order they are
// made (a slot used before has a later generation than the first). The slots are held by
// components on no object, which take nothing of the engine's budget of live scene objects.
ObjectId FreshMarker(std::vector<std::unique_ptr<Object>>& held) {
    for (;;) {
        const Object* marker = held.emplace_back(new Probe()).get();
        if (marker->id().generation == 1) return marker->id();
    }
}

class PreparedTemplates : public EngineTest {
protected:
    template <class Make>
    Outcome Made(Make make) {
        Journal().clear();
        log.Clear();
        const ObjectId before = FreshMarker(markers_);
        Outcome out;
        SceneObject* o = make();
        if (o) {
            out.saved = SceneLoader::Save(*o);
            CollectIds(*o, before, out.ids);
        }
        out.journal = Journal();
        for (const auto& e : log.entries()) out.log.push_back(std::string(ToString(e.level)) + ": " + e.text);
        return out;
    }

private:
    std::vector<std::unique_ptr<Object>> markers_;
};

struct Case {
    const char* json;
    bool planned;  // built from the plan, not by reading the template
};

TEST_F(PreparedTemplates, BuildWhatReadingTheTemplateBuilds) {
    const Case cases[] = {
        // Clean templates: header keys, transform fields, component fields, references, children.
        {R"({"name": "Row", "tag": "Player", "layer": 5, "hidden": true,
             "transform": {"type": "Transform", "localPosition": [1, 2, 3]},
             "components": [{"type": "Probe", "label": "row", "speed": 2, "peer": {"ref": "Kid"},
                             "marks": [{"ref": "."}, {"ref": "Kid/Deep"}]}, {"type": "Probe", "label": "second"}],
             "children": [{"name": "Kid", "components": [{"type": "Probe", "label": "kid"}],
                           "children": [{"name": "Deep", "active": false,
                                         "components": [{"type": "Probe", "label": "deep"}]}]},
                          {"name": "Empty", "children": []}]})",
         true},
        {R"({"name": "Off", "active": false, "components": [{"type": "Probe", "label": "off"}]})", true},
        {R"({"components": [{"component": "Probe", "label": "typed"}], "transform": {"localScale": [2, 2, 2]}})", true},
        {R"({})", true},
        // Clean keys whose values or references the fields refuse: errors logged the same.
        {R"({"name": "Bad", "components": [{"type": "Probe", "speed": "fast", "peer": {"ref": "Missing"}}]})", true},
        {R"({"name": "Bad", "transform": {"localPosition": "here"}, "children": [
             {"name": "K", "components": [{"type": "Probe", "marks": 3}]}]})", true},
        // Templates the reader reports on or hands elsewhere: read as they are.
        {R"({"name": "Bad", "colour": 1, "components": [{"type": "Probe", "label": "a"}]})", false},
        {R"({"name": "Bad", "components": [{"type": "NoSuchType"}, {"type": "Probe", "label": "b"}]})", false},
        {R"({"name": "Bad", "components": [{"type": "Probe", "unknownField": 1}]})", false},
        {R"({"name": "Bad", "components": [{"label": "no type"}, 7], "children": [7, {"name": "Kid"}]})", false},
        {R"({"name": 3, "layer": 40, "hidden": "no", "active": "yes", "tag": []})", false},
        {R"({"name": "Bad", "transform": {"type": "Probe"}})", false},
        {R"({"name": "Bad", "transform": [1], "components": {}, "children": {}})", false},
        {R"({"name": "Nest", "children": [{"template": "Style/Nope"}]})", false},
        {R"([1, 2])", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto tmpl = std::make_shared<const Template>(Template{"Style/Row.tpl.json", Json::parse(c.json)});
        const PreparedTemplate plan(tmpl);
        EXPECT_EQ(plan.planned(), c.planned);
        const Outcome read = Made([&] { return Instantiate(*tmpl); });
        EXPECT_EQ(Made([&] { return plan.Instantiate(); }), read);
        // Again, and under a parent: the plan is kept and replayed.
        SceneObject* parent = SceneObject::Create("Holder");
        const Outcome readUnder = Made([&] { return Instantiate(*tmpl, parent); });
        EXPECT_EQ(Made([&] { return plan.Instantiate(parent); }), readUnder);
    }
}

TEST_F(PreparedTemplates, StopAtTheObjectCapAsReadingDoes) {
    Json root = {{"name", "Many"}, {"children", Json::array()}};
    for (size_t i = 0; i < kMaxObjectsPerLoad; ++i) root["children"].push_back(Json{{"name", "c"}});
    auto tmpl = std::make_shared<const Template>(Template{"Many", root});
    const PreparedTemplate plan(tmpl);
    ASSERT_TRUE(plan.planned());
    const Outcome read = Made([&] { return Instantiate(*tmpl); });
    ASSERT_EQ(read.log.size(), 1u);
    const Outcome planned = Made([&] { return plan.Instantiate(); });
    EXPECT_EQ(planned.log, read.log);
    EXPECT_TRUE(planned == read);  // too large to print
}

TEST_F(PreparedTemplates, NoTemplateMakesNothing) {
    const PreparedTemplate plan(nullptr);
    EXPECT_FALSE(plan.planned());
    EXPECT_EQ(plan.Instantiate(), nullptr);
}

}  // namespace
}  // namespace eng::test
