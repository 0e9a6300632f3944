/*
 * Reads an open descriptor to its end under a size cap, and keeps a per-engine list of files whose
 * reads should fail. FailReadsOf records a file and its error, and InjectedFault looks them up
 * from a stat result. ReadToEnd doesn't consult that list, so its caller has to ask first.
 */
#include "engine/io/FileReads.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"

namespace eng {
namespace {

// The files whose reads fail, known by device and inode so that every path to one (a relative
// one, one through a link, a name in an open Folder) fails alike.
struct ReadFaults {
    struct Fault {
        dev_t device;
        ino_t inode;
        std::error_code error;
    };
    std::vector<Fault> faults;
};

}  // namespace

namespace file_reads {

std::optional<std::error_code> InjectedFault(const struct stat& st) {
    const Engine* engine = Engine::Current();
    const ReadFaults* reads = engine ? engine->FindSubsystem<ReadFaults>() : nullptr;
    if (!reads) return std::nullopt;
    for (const auto& f : reads->faults)
        if (f.device == st.st_dev && f.inode == st.st_ino) return f.error;
    return std::nullopt;
}

// Reads from the descriptor's current position and leaves it open for the caller to close.
std::optional<std::vector<uint8_t>> ReadToEnd(int fd, std::uintmax_t maxBytes, std::error_code& error,
                                              std::uintmax_t sizeHint) {
    std::vector<uint8_t> bytes;
    // The hint only saves reallocations; capping it keeps a wrong one from reserving beyond
    // maxBytes.
    bytes.reserve(static_cast<std::size_t>(std::min(sizeHint, maxBytes)));
    uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal cut the read short before any data came, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = {errno, std::generic_category()};
            return std::nullopt;
        }
        if (n == 0) return bytes;
        // Exactly maxBytes is allowed: with a cap of 70000, reads of 65536 and 4464 pass and one
        // more byte fails.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            error = std::make_error_code(std::errc::file_too_large);
            return std::nullopt;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
}

}  // namespace file_reads

bool Files::FailReadsOf(const std::filesystem::path& path, std::error_code error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    auto& faults = Subsystem<ReadFaults>().faults;
    // InjectedFault returns the first match, so an older entry left in place would hide the new
    // error.
    std::erase_if(faults, [&](const auto& f) { return f.device == st.st_dev && f.inode == st.st_ino; });
    faults.push_back({st.st_dev, st.st_ino, error});
    return true;
}

void Files::ClearReadFaults() {
    const Engine* engine = Engine::Current();
    if (ReadFaults* reads = engine ? engine->FindSubsystem<ReadFaults>() : nullptr) reads->faults.clear();
}

}  // namespace eng
