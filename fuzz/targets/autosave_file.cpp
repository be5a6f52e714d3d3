// An autosave file from the fuzz data, as a player reads it back from disk or
// the browser's storage. What decodes must keep within the limits, and its
// encoding must decode and encode again to the same bytes.
//   data: the file's bytes
// OMBRICE_FUZZ_LINK: fuzz_shell
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "shell/autosave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AutosaveRecord record;
    if (!autosave_decode(data, size, &record)) return 0;
    if (record.lines.size() > AUTOSAVE_TEXT_LINES || record.game_path.empty() || record.game_path.back() != 0)
        std::abort();
    const std::vector<uint8_t> again = autosave_encode(record);
    AutosaveRecord second;
    if (!autosave_decode(again.data(), again.size(), &second) || autosave_encode(second) != again) std::abort();
    return 0;
}
