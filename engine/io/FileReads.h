#pragma once
// What the reads of Files and Folder share: reading an open file to its end, and the read
// failures a test injects with Files::FailReadsOf (kept with the engine).
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <system_error>
#include <vector>

namespace eng::file_reads {

// The failure injected in the current engine for reads of the file that st describes; none
// without an engine or a fault for that file.
std::optional<std::error_code> InjectedFault(const struct stat& st);

// The rest of the open file fd, at most maxBytes; nullopt with error set on a read error, and
// with file_too_large when the file holds more. sizeHint (its size when opened) saves regrowth.
std::optional<std::vector<uint8_t>> ReadToEnd(int fd, std::uintmax_t maxBytes, std::error_code& error,
                                              std::uintmax_t sizeHint = 0);

}  // namespace eng::file_reads
