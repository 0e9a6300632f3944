// Saved-state texts: any bytes must read (or be refused) without a crash, and a store (or an
// older saved state) that reads must write and read back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "annotation/PersistenceManager.h"
#include "annotation/XmlManipulator.h"
#include "annotation/older/SaveState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"

namespace {

struct FuzzSS {
    TOMO_RECORD(FuzzSS)
    float f = 0;
    std::vector<eng::Vector3> points;
    std::optional<std::string> text;
};
TOMO_REGISTER(FuzzSS, void, fields(f, points, text))

// Reads every state handed to it as a record with numbers, lists and texts.
struct FuzzParticipant : tomo::QorSerial {
    std::string Serialize() override { return tomo::XmlManipulator::SerializeObject(state); }
    bool Restore(const std::string& serial) override {
        auto s = tomo::XmlManipulator::DeserializeObject<FuzzSS>(serial);
        if (s) state = *s;
        return s.has_value();
    }
    bool KeepOnSceneChange() override { return true; }
    FuzzSS state;
};

template <class T>
void ExpectRoundTrip(std::string_view text) {
    auto record = tomo::XmlManipulator::DeserializeObject<T>(text);
    if (!record) return;
    std::string again = tomo::XmlManipulator::SerializeObject(*record);
    auto back = tomo::XmlManipulator::DeserializeObject<T>(again);
    if (!back || tomo::XmlManipulator::SerializeObject(*back) != again) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ExpectRoundTrip<tomo::SaveState>(text);
    auto store = tomo::PersistenceManager::GetData(text);
    if (!store) return 0;
    std::string again = tomo::XmlManipulator::SerializeObject(*store);
    auto back = tomo::PersistenceManager::GetData(again);
    if (!back || tomo::XmlManipulator::SerializeObject(*back) != again) std::abort();

    eng::Engine engine;  // a store of its own for each input
    FuzzParticipant participant;
    if (tomo::PersistenceManager::Restore(text)) {
        for (const auto& list : store->serialItens)
            for (const auto& entry : list) tomo::PersistenceManager::Register(&participant, *entry.id);
        (void)tomo::PersistenceManager::Serialize();
    }
    return 0;
}
